# cmake -DQM=launcher_en.qm -DOUT=EnglishTexts.cpp -P EmbedTranslation.cmake
# Writes the built translation as the bytes of kEnglishTexts (launcher/EnglishTexts.h).
file(READ "${QM}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}" "// Made by launcher/translations/EmbedTranslation.cmake from ${QM}.\n"
  "#include \"launcher/EnglishTexts.h\"\n\n"
  "alignas(4) const unsigned char kEnglishTexts[] = {\n${bytes}\n};\n"
  "const int kEnglishTextsSize = ${size};\n")
