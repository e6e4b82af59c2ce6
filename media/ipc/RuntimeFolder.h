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

// A fresh private folder (mode 0700) for the launcher's socket when the usual one
// is refused: "nautilex-" and six random characters, in $XDG_RUNTIME_DIR when that
// is a private folder of this user, else in the temporary folder ($TMPDIR, /tmp).
// The name is chosen and made in one step (mkdtemp), so no other user can foresee
// it or take it first. Empty, with the reason in *error, when none can be made.
std::filesystem::path MakeFallbackFolder(std::string* error);

}  // namespace nx
