#pragma once
// TLauncherLanguage: the launcher's texts in the player's language. "Original" shows
// the game's own texts, which are the sources of every translation, exactly as
// written; "English" installs the English translation built into the program. Qt
// tells every window when a translation comes or goes, so a change shows at once.
// The window owns one; it takes its translation away again when it goes.
#include <QTranslator>
#include <string>

class TLauncherLanguage {
 public:
  TLauncherLanguage() = default;
  ~TLauncherLanguage();
  TLauncherLanguage(const TLauncherLanguage&) = delete;
  TLauncherLanguage& operator=(const TLauncherLanguage&) = delete;

  // Puts the language in force: "English", or anything else for the original texts.
  // False when the English translation cannot be loaded (the original texts stay).
  bool Apply(const std::string& language);
  // "Original" or "English": what is in force.
  const std::string& Current() const { return current_; }

 private:
  QTranslator translator_;
  bool installed_ = false;
  std::string current_ = "Original";
};
