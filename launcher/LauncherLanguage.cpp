#include "launcher/LauncherLanguage.h"

#include <QCoreApplication>

#include "common/settings/Additions.h"
#include "launcher/EnglishTexts.h"

TLauncherLanguage::~TLauncherLanguage() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

bool TLauncherLanguage::Apply(const std::string& language) {
  const bool english = language == additions::kLanguageEnglish;
  if (english == installed_) return true;
  if (!english) {
    QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
    current_ = additions::kLanguageOriginal;
    return true;
  }
  if (translator_.isEmpty() && !translator_.load(kEnglishTexts, kEnglishTextsSize)) return false;
  installed_ = QCoreApplication::installTranslator(&translator_);
  if (installed_) current_ = additions::kLanguageEnglish;
  return installed_;
}
