// Writing the art's picture as a PNG file (libpng).
#pragma once

#include <cstdio>
#include <string>

#include "ArtRender.h"

namespace cli {

// Encodes image as an 8-bit PNG onto out, grey or colour, with alpha where a pixel needs it.
// False, with a message in *err, when libpng fails or the stream cannot be written.
bool WritePng(const textart::ArtImage& image, std::FILE* out, std::string* err);

// Writes the PNG to path through a new file beside it that replaces path only once it is
// complete, so a failed write never leaves a half-written picture behind.
bool SavePng(const textart::ArtImage& image, const std::string& path, std::string* err);

}  // namespace cli
