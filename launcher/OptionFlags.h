#pragma once
// The launcher's option flags: the check boxes of the Options page that travel to
// the battle program through the settings store, with their captions, defaults and
// the two orders in which they are restored and saved.
#include <array>
#include <functional>
#include <string>
#include <vector>

class TRegUty;

struct TOptionFlag {
  const char* name;     // the check box and the settings value
  const char* caption;  // shown beside the box (the source of its translation)
  bool byDefault;       // a fresh installation's state
};

// Every option flag, in the order they are saved.
const std::vector<TOptionFlag>& OptionFlags();

// The flags restored when the window opens, in order. The debug pair is never
// restored; "Windowed" comes last, so an older store still restores the rest.
const std::vector<std::string>& RestoreOrder();

// Reads the flags of RestoreOrder() into set(name, value) until the first one that
// cannot be read (a fresh or partial store); that one and all after it are left.
// Returns how many were restored.
int RestoreOptionFlags(TRegUty& settings, const std::function<void(const std::string&, bool)>& set);

// Writes every flag of OptionFlags(), in order, from get(name). Raises the store's
// error on a refused write.
void SaveOptionFlags(TRegUty& settings, const std::function<bool(const std::string&)>& get);
