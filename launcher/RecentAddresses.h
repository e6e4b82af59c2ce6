#pragma once
// The server addresses the player joined last, kept in the settings store (newest
// first, at most kRecentAddressCount) so the client page can offer them again.
#include <QString>
#include <QStringList>

class TRegUty;

inline constexpr int kRecentAddressCount = 5;

// What the store holds; a value that is missing, of another type or holds lines no
// player typed (empty, control characters, over-long) gives those that are sound.
QStringList RecentAddresses(TRegUty& settings);
// Puts an address first, once; raises the store's error on a refused write.
void RememberAddress(TRegUty& settings, const QString& address);
