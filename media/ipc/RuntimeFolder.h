#pragma once
// Where the launcher's socket lives: a private folder of the user's runtime
// directory, so no other user can reach or replace it.
#include <filesystem>
#include <string>

namespace nx {

// File name of the launcher's socket: the class name of its main window.
inline constexpr const char* kLauncherSocketName = "TNautilexfm";

// $NAUTILEX_RUNTIME_DIR when set, else $XDG_RUNTIME_DIR/nautilex, else
// /tmp/nautilex-<uid> (a machine without a runtime directory).
std::filesystem::path RuntimeFolder();

// RuntimeFolder() / kLauncherSocketName.
std::filesystem::path LauncherSocketPath();

// Creates folder (mode 0700) when missing and checks that it is a real folder
// (not a link) owned by this user; a folder of ours with looser rights is
// tightened to 0700. Returns false, with the reason in *error, otherwise.
bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string* error);

}  // namespace nx
