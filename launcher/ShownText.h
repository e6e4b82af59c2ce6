#pragma once
// The texts the launcher shows that other parts of the game raise (the settings
// store's errors, the package's, the session's), in the launcher's language. Their
// sources are the game's own texts, kept where they are raised; a text this does not
// know is shown as it is.
#include <QString>
#include <string>

QString ShownText(const QString& text);
QString ShownText(const std::string& text);
inline QString ShownText(const char* text) { return ShownText(QString::fromUtf8(text)); }
