#pragma once
// Where the user's replays live and how they are named and kept: one folder under
// the user's data folder, each battle a file named by its UTC start time, stage and
// ships ("20250131-140509_Stage1_SSN_01_vs_XSN_04.nxreplay"), the newest N kept.
// Only files of this program's naming that start with the replay mark count as ours;
// nothing else in the folder is ever deleted.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/replay/ReplayHeader.h"

namespace nx {

class TReplayWriter;

inline constexpr const char* kReplayExtension = ".nxreplay";

// $XDG_DATA_HOME/nautilex/replays (when XDG_DATA_HOME is an absolute path), else
// $HOME/.local/share/nautilex/replays; empty when neither is known.
std::filesystem::path DefaultReplayFolder();

// Creates the folder (and its parents) when missing, private to the user. Throws
// EReplayError when it cannot be made.
void EnsureReplayFolder(const std::filesystem::path& folder);

// A name part from outside text (ship names come from data): letters, digits, "-"
// and "_" kept, any other byte made "_", at most maxSize bytes, "unknown" when empty.
std::string SafeNamePart(std::string_view text, size_t maxSize = 32);

// The file name of a battle started at startTime (UTC); counter > 0 tells apart two
// battles of the same second.
std::string ReplayFileName(int64_t startTime, const TReplayHeader& header, int counter = 0);

// Whether a file name is of this program's naming.
bool IsReplayFileName(std::string_view name);

// Starts recording into the folder under a name no file has yet. Throws EReplayError.
std::unique_ptr<TReplayWriter> CreateReplay(const std::filesystem::path& folder,
                                            const TReplayHeader& header);

// Deletes our oldest replays until keep remain (never the file spared, which is the
// one being recorded). Returns the files deleted.
std::vector<std::filesystem::path> PruneReplays(const std::filesystem::path& folder, int keep,
                                                const std::filesystem::path& spared = {});

}  // namespace nx
