# cmake -DIN=skin.pkg -DOUT=SkinPackageData.cpp -P EmbedSkin.cmake: the packed skin as a C++ array.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" n)
if(n EQUAL 0)
  message(FATAL_ERROR "EmbedSkin: ${IN} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Generated from ${IN} by EmbedSkin.cmake; do not edit.\n"
  "#include \"SkinPackage.h\"\n\nnamespace skin {\nnamespace {\n"
  "constexpr std::uint8_t kPackage[] = {\n${bytes}\n};\n}  // namespace\n\n"
  "std::span<const std::uint8_t> StoredSkinPackage() { return kPackage; }\n\n}  // namespace skin\n")
