#include "tools/sim/SimOptions.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace nx {

namespace {

template <typename T>
T ReadWhole(const std::string& option, const std::string& text, T low, T high) {
  T value{};
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      value < low || value > high) {
    throw ESimUsage(option + " needs a whole number from " + std::to_string(low) + " to " +
                    std::to_string(high) + ", not \"" + text + "\"");
  }
  return value;
}

long double ReadCoordinate(const std::string& text, const std::string& whole) {
  char* end = nullptr;
  errno = 0;
  const long double value = std::strtold(text.c_str(), &end);
  if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value)) {
    throw ESimUsage("--at needs X,Z in metres, not \"" + whole + "\"");
  }
  return value;
}

TSimPoint ReadPoint(const std::string& text) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) throw ESimUsage("--at needs X,Z in metres, not \"" + text + "\"");
  return {ReadCoordinate(text.substr(0, comma), text),
          ReadCoordinate(text.substr(comma + 1), text)};
}

}  // namespace

const char* SimUsage() {
  return "usage: nautilex-sim [--data DIR] [--stage Stage1] [--p1 SHIP] [--p2 SHIP]\n"
         "                    [--p1-level N] [--p2-level N] [--seed N] [--rate R]\n"
         "                    [--max-seconds S] [--keys FILE] [--trace] [--record FILE]\n"
         "       nautilex-sim [--data DIR] --replay FILE --verify\n"
         "       nautilex-sim --dump-ssx FILE\n"
         "       nautilex-sim [--data DIR] --dump-map FILE [--at X,Z ...]\n"
         "A SHIP is a name of the ship list (\"SSN_01\") or a path to a \".ssx\" file.\n"
         "Levels: 1 to 3 for the computer opponent; 0 is a boat driven by keys: the key\n"
         "script for P1, none (an idle boat) for P2.\n"
         "--record writes the battle's replay; --replay FILE --verify re-simulates a\n"
         "replay (the battle program's or this tool's) and compares every checksum:\n"
         "exit 0 when all match, 1 at the first tick that differs, 3 when the replay\n"
         "cannot be played (damaged, or its data files differ from those in DIR).\n";
}

TSimOptions ParseSimOptions(const std::vector<std::string>& args) {
  TSimOptions options;
  bool dumpSsx = false;
  bool dumpMap = false;
  bool verify = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    const auto next = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw ESimUsage(option + " needs a value");
      return args[++i];
    };
    if (option == "--help" || option == "-h") {
      options.mode = TSimOptions::TMode::Help;
      return options;
    } else if (option == "--data") {
      options.dataDir = next();
    } else if (option == "--stage") {
      options.stage = next();
    } else if (option == "--p1") {
      options.p1 = next();
    } else if (option == "--p2") {
      options.p2 = next();
    } else if (option == "--p1-level") {
      options.p1Level = ReadWhole(option, next(), 0, 3);
    } else if (option == "--p2-level") {
      options.p2Level = ReadWhole(option, next(), 0, 3);
    } else if (option == "--seed") {
      options.seed = ReadWhole<uint32_t>(option, next(), 0, std::numeric_limits<uint32_t>::max());
    } else if (option == "--rate") {
      options.rate = ReadWhole(option, next(), 1, 1000);
    } else if (option == "--max-seconds") {
      options.maxSeconds = ReadWhole<int64_t>(option, next(), 1, 24 * 3600);
    } else if (option == "--keys") {
      options.keysFile = next();
    } else if (option == "--trace") {
      options.trace = true;
    } else if (option == "--record") {
      options.recordFile = next();
    } else if (option == "--replay") {
      options.replayFile = next();
    } else if (option == "--verify") {
      verify = true;
    } else if (option == "--dump-ssx") {
      options.dumpFile = next();
      dumpSsx = true;
    } else if (option == "--dump-map") {
      options.dumpFile = next();
      dumpMap = true;
    } else if (option == "--at") {
      options.heightsAt.push_back(ReadPoint(next()));
    } else {
      throw ESimUsage("unknown argument \"" + option + "\"");
    }
  }
  if (dumpSsx && dumpMap) throw ESimUsage("--dump-ssx and --dump-map cannot be combined");
  if (!options.heightsAt.empty() && !dumpMap) throw ESimUsage("--at belongs to --dump-map");
  if (verify != !options.replayFile.empty())
    throw ESimUsage("--replay FILE goes with --verify: it re-simulates the replay to check it");
  if (verify && (dumpSsx || dumpMap || !options.recordFile.empty()))
    throw ESimUsage("--verify checks a replay; it makes no battle of its own");
  if (verify) options.mode = TSimOptions::TMode::Verify;
  if (dumpSsx) options.mode = TSimOptions::TMode::DumpSsx;
  if (dumpMap) options.mode = TSimOptions::TMode::DumpMap;
  if (!options.keysFile.empty() && options.p1Level != 0) {
    throw ESimUsage("--keys drives the P1 boat: give --p1-level 0 with it");
  }
  return options;
}

}  // namespace nx
