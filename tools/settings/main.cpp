// nautilex-settings: reads and writes the settings store from the shell.
// Honours NAUTILEX_SETTINGS like both programs do.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/settings/RegUty.h"

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: nautilex-settings COMMAND\n"
               "  list                    every value with its type\n"
               "  get NAME                a string value\n"
               "  get-number NAME         a whole number\n"
               "  get-flag NAME           a flag (0 or 1)\n"
               "  set-string NAME VALUE\n"
               "  set-number NAME N\n"
               "  set-flag NAME 0|1\n"
               "  path                    where the store lives\n");
  return 2;
}

// Decimal ("08" is eight), or hexadecimal after "0x"; -2^31 to 2^32 - 1.
bool ParseNumber(const char* text, int32_t& out) {
  const char* digits = text;
  if (*digits == '-' || *digits == '+') ++digits;
  const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, hex ? 16 : 10);
  if (errno != 0 || end == text || *end != '\0' || value < INT32_MIN || value > UINT32_MAX)
    return false;
  out = static_cast<int32_t>(static_cast<uint32_t>(value));
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  try {
    if (command == "path" && argc == 2) {
      std::printf("%s\n", TRegUty::DefaultPath().c_str());
    } else if (command == "list" && argc == 2) {
      if (!RegUty().IsOpen()) {
        std::fprintf(stderr, "nautilex-settings: cannot open the settings store %s\n",
                     RegUty().Path().c_str());
        return 1;
      }
      for (const auto& value : RegUty().List()) {
        if (value.type == TRegUty::ValueType::DWord)
          std::printf("%s\tREG_DWORD\t%d\n", value.name.c_str(),
                      static_cast<int32_t>(value.number));
        else
          std::printf("%s\tREG_SZ\t%s\n", value.name.c_str(), value.text.c_str());
      }
    } else if (command == "get" && argc == 3) {
      if (!RegUty().IsOpen()) throw ERegistryError(RegistryMessage(kRegReadError, argv[2]));
      std::printf("%s\n", RegUty().ReadString(argv[2]).c_str());
    } else if (command == "get-number" && argc == 3) {
      std::printf("%d\n", RegUty().ReadInteger(argv[2]));
    } else if (command == "get-flag" && argc == 3) {
      std::printf("%d\n", RegUty().ReadBool(argv[2]) ? 1 : 0);
    } else if (command == "set-string" && argc == 4) {
      RegUty().WriteString(argv[2], argv[3]);
    } else if (command == "set-number" && argc == 4) {
      int32_t number = 0;
      if (!ParseNumber(argv[3], number)) {
        std::fprintf(stderr, "nautilex-settings: not a whole number: %s\n", argv[3]);
        return 1;
      }
      RegUty().WriteInteger(argv[2], number);
    } else if (command == "set-flag" && argc == 4) {
      if (std::strcmp(argv[3], "0") != 0 && std::strcmp(argv[3], "1") != 0) {
        std::fprintf(stderr, "nautilex-settings: a flag is 0 or 1: %s\n", argv[3]);
        return 1;
      }
      RegUty().WriteBool(argv[2], argv[3][0] == '1');
    } else {
      return Usage();
    }
  } catch (const ERegistryError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
