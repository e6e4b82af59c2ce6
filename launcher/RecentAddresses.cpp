#include "launcher/RecentAddresses.h"

#include <algorithm>

#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"

namespace {

constexpr qsizetype kMaxAddressChars = 255;

bool Sound(const QString& address) {
  return !address.isEmpty() && address.size() <= kMaxAddressChars &&
         std::none_of(address.begin(), address.end(),
                      [](QChar c) { return c.category() == QChar::Other_Control; });
}

}  // namespace

QStringList RecentAddresses(TRegUty& settings) {
  QStringList kept;
  std::string stored;
  try {
    stored = settings.ReadString(additions::kRecentAddresses);
  } catch (const ERegistryError&) {
    return kept;
  }
  for (const QString& line : QString::fromStdString(stored).split('\n')) {
    const QString address = line.trimmed();
    if (Sound(address) && !kept.contains(address)) kept << address;
    if (kept.size() == kRecentAddressCount) break;
  }
  return kept;
}

void RememberAddress(TRegUty& settings, const QString& typed) {
  const QString address = typed.trimmed();
  if (!Sound(address)) return;
  QStringList list = RecentAddresses(settings);
  list.removeAll(address);
  list.prepend(address);
  while (list.size() > kRecentAddressCount) list.removeLast();
  settings.WriteString(additions::kRecentAddresses, list.join('\n').toStdString());
}
