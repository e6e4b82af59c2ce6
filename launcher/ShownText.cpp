#include "launcher/ShownText.h"

#include <QCoreApplication>

#include "common/settings/RegUty.h"

namespace {

constexpr const char* kContext = "ShownText";

// Texts raised word for word. Each is the same bytes as where it is raised (the
// launcher's tests compare them).
constexpr const char* kExact[] = {
    // the package (launcher/Packager.cpp)
    QT_TRANSLATE_NOOP("ShownText", "ﾌｧｲﾙが見つかりません"),
    QT_TRANSLATE_NOOP("ShownText", "Scranbleでエラーが発生しました"),
    QT_TRANSLATE_NOOP("ShownText", "UnLha32.DLL でエラーが発生しました"),
    QT_TRANSLATE_NOOP("ShownText", "PackageKey: the key needs at least two characters"),
    // the session (media/session/DXPlay.h)
    QT_TRANSLATE_NOOP("ShownText", "セッションのリストを取得できません"),
    QT_TRANSLATE_NOOP("ShownText", "メッセージ形式が不正です"),
    QT_TRANSLATE_NOOP("ShownText", "現在 TDXPlay コンポーネントは接続していません"),
    QT_TRANSLATE_NOOP("ShownText", "This session needs a password"),
    QT_TRANSLATE_NOOP("ShownText", "The session password is wrong"),
    QT_TRANSLATE_NOOP("ShownText",
                      "Too many wrong passwords from this address: try again in a minute"),
};

// The settings store's messages, which name a value: the store's format ("%s") and
// its source for translation ("%1").
struct TPattern {
  const char* format;
  const char* source;
};
constexpr TPattern kPatterns[] = {
    {kRegTypeError, QT_TRANSLATE_NOOP("ShownText", "'%1' のﾃﾞｰﾀ型が不正です")},
    {kRegReadError, QT_TRANSLATE_NOOP("ShownText", "'%1' の取得に失敗しました")},
    {kRegWriteError, QT_TRANSLATE_NOOP("ShownText", "'%1' の設定に失敗しました")},
};

}  // namespace

QString ShownText(const QString& text) {
  for (const char* source : kExact)
    if (text == QString::fromUtf8(source)) return QCoreApplication::translate(kContext, source);
  for (const TPattern& pattern : kPatterns) {
    const QString format = QString::fromUtf8(pattern.format);
    const qsizetype at = format.indexOf("%s");
    const QString before = format.left(at), after = format.mid(at + 2);
    if (text.size() >= before.size() + after.size() && text.startsWith(before) &&
        text.endsWith(after)) {
      const QString name = text.mid(before.size(), text.size() - before.size() - after.size());
      return QCoreApplication::translate(kContext, pattern.source).arg(name);
    }
  }
  return text;
}

QString ShownText(const std::string& text) { return ShownText(QString::fromStdString(text)); }
