#pragma once
// The summary of one battle that the battle program leaves for the launcher at its
// end: how long it lasted, the shots and hits, the hull left and how it ended. It is
// one short line of text (the same line the battle history keeps), written as a file
// beside the launcher's socket in the private runtime folder just before the
// end-of-battle message. Whoever reads it takes it as outside input: a line that is
// too long, has a field missing, twice, unknown or out of bounds is refused whole.
//
//   NXB1 result=won cause=torpedo seconds=312 shots=8 hits=2 hull=57 stage=2 level=1
//        net=0 own=SSN_01 enemy=XSN_02 ended=1766600000        (on one line)
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nx {

// How the battle ended for the own boat.
enum class TBattleResult : uint8_t {
  Won,       // the other boat was sunk
  Lost,      // the own boat was sunk
  Left,      // the player left the battle before it was decided
  PeerGone,  // a network battle whose other player left or was lost
};

// What sank the boat that sank (the other one when won, the own one when lost).
enum class TBattleCause : uint8_t {
  None,     // nobody sank
  Torpedo,  // a blast and the shock after it
  Crushed,  // the hull gave way below the boat's crush depth
};

// Bounds every field keeps, on writing and on reading.
inline constexpr size_t kBattleSummaryMaxBytes = 400;
inline constexpr int32_t kSummaryMaxSeconds = 7 * 24 * 3600;
inline constexpr int32_t kSummaryMaxShots = 100000;
inline constexpr size_t kSummaryMaxShipName = 32;  // letters, digits, "_", "-" and "."

struct TBattleSummary {
  TBattleResult Result = TBattleResult::Left;
  TBattleCause Cause = TBattleCause::None;
  int32_t Seconds = 0;      // from the match set-up to the end, 0 .. kSummaryMaxSeconds
  int32_t Shots = 0;        // attacking weapons the own boat fired, 0 .. kSummaryMaxShots
  int32_t Hits = 0;         // of them, those whose blast reached the other boat, 0 .. Shots
  int32_t HullPercent = 0;  // own hull left, 0 .. 100
  int32_t Stage = 0;        // 0 .. 99
  int32_t Level = 0;        // the opponent's computer level, 0 (a person) .. 3
  bool Network = false;
  std::string OwnShip;    // the own boat's ship name ("SSN_01"); may be empty
  std::string EnemyShip;  // the other boat's
  int64_t EndedAt = 0;    // seconds since 1970 (UTC), 0 .. 2^40
  bool operator==(const TBattleSummary&) const = default;
};

// The token of each value in the line ("won", "peer-gone", "crushed", ...).
const char* ResultToken(TBattleResult result);
const char* CauseToken(TBattleCause cause);

// A ship name as the line may carry it: the allowed characters only, cut to the bound.
std::string SummaryShipName(std::string_view name);

// The one-line text (no newline). Values out of bounds are held to them.
std::string EncodeBattleSummary(const TBattleSummary& summary);
// The summary of a line (a trailing newline allowed); none for anything damaged.
std::optional<TBattleSummary> DecodeBattleSummary(std::string_view text);

// RuntimeFolder() / "BattleSummary", beside the launcher's socket.
std::filesystem::path BattleSummaryPath();
// Writes the file whole or not at all (a temporary file renamed over it), mode 0600,
// only into an existing private folder of this user. false when it could not.
bool WriteBattleSummary(const std::filesystem::path& file, const TBattleSummary& summary);
// Reads a regular file of this user (not a link), at most kBattleSummaryMaxBytes.
std::optional<TBattleSummary> ReadBattleSummary(const std::filesystem::path& file);
// Reads the file and removes it, so a summary is shown once.
std::optional<TBattleSummary> TakeBattleSummary(
    const std::filesystem::path& file = BattleSummaryPath());
// Removes a summary left over (before a battle starts).
void RemoveBattleSummary(const std::filesystem::path& file = BattleSummaryPath());

}  // namespace nx
