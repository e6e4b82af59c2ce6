#pragma once
// A private temporary folder for one test, removed with everything in it.
#include <stdlib.h>

#include <filesystem>
#include <string>

class TTempFolder {
 public:
  TTempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nautilex-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
