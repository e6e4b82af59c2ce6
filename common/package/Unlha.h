#pragma once
// The archive command the launcher's packager runs to unpack a match's files:
//   e -n  "ARCHIVE"  "DEST/"  "NAME" "NAME" ...
// "e" extracts the named members flat into DEST (switches such as "-n" are
// accepted and change nothing). Tokens are separated by blanks, a double-quoted
// token may hold blanks. The token after the archive is the destination when it ends
// in '/' or '\\' or names an existing folder; otherwise the destination is the
// current folder and the token is the first name. Members are matched without
// regard to case and each is written under the name the command asked for.
#include <string>

namespace nx {

// Return codes: 0 only when every named member was written.
inline constexpr int kUnlhaOk = 0;
inline constexpr int kUnlhaBadCommand = 0x8001;   // not "e", no archive, no names, bad quote
inline constexpr int kUnlhaCannotOpen = 0x8002;   // archive missing or unreadable
inline constexpr int kUnlhaDamaged = 0x8003;      // corrupt or truncated archive
inline constexpr int kUnlhaNotFound = 0x8004;     // a named member is not in the archive
inline constexpr int kUnlhaRefusedName = 0x8005;  // a name that is not a bare file name
inline constexpr int kUnlhaWriteFailed = 0x8006;  // destination missing or not writable

// Runs one command; output (when given) receives a short report, one line per file
// written and the reason of a failure.
int Unlha(const std::string& command, std::string* output);

}  // namespace nx
