#pragma once
// The launcher's English texts: launcher/translations/launcher_en.ts as lrelease
// builds it, made part of the library by the build.
extern const unsigned char kEnglishTexts[];
extern const int kEnglishTextsSize;
