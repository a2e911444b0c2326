// The program's own skin, packed at build time from resources/skin and compiled in: the zlib
// stream a TCompressedStoredSkin holds (load it with TSkinData::LoadFromCompressedData).
#pragma once

#include <cstdint>
#include <span>

namespace skin {

std::span<const std::uint8_t> StoredSkinPackage();

}  // namespace skin
