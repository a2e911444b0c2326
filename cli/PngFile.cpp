#include "PngFile.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace cli {
namespace {

struct PngError {
  std::jmp_buf jump;
  char message[200] = "";
};

void OnError(png_structp png, png_const_charp message) {
  auto* e = static_cast<PngError*>(png_get_error_ptr(png));
  std::snprintf(e->message, sizeof e->message, "%s", message);
  std::longjmp(e->jump, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The smallest colour type that holds every pixel: black ink on white paper needs one byte a
// pixel, not four, and so takes a quarter of the time to compress.
int ColourType(const textart::ArtImage& image) {
  bool grey = true, opaque = true;
  for (uint32_t p : image.pixels) {
    grey &= (p >> 16 & 0xFF) == (p & 0xFF) && (p >> 8 & 0xFF) == (p & 0xFF);
    opaque &= p >> 24 == 0xFF;
  }
  return grey ? (opaque ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_GRAY_ALPHA) : (opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA);
}

// The libpng calls, apart from anything with a destructor: an error jumps back into this frame.
bool Encode(png_structp png, png_infop info, const textart::ArtImage& image, std::FILE* out, std::vector<png_byte>& row,
            PngError& error) {
  const int type = ColourType(image);
  if (setjmp(error.jump)) return false;
  png_init_io(png, out);
  png_set_IHDR(png, info, image.width, image.height, 8, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const bool colour = type & PNG_COLOR_MASK_COLOR, alpha = type & PNG_COLOR_MASK_ALPHA;
  for (int y = 0; y < image.height; ++y) {
    const uint32_t* p = image.pixels.data() + static_cast<size_t>(y) * image.width;
    png_byte* b = row.data();
    for (int x = 0; x < image.width; ++x) {  // 0xAARRGGBB to (R, G, B or grey)(, A)
      if (colour) {
        *b++ = static_cast<png_byte>(p[x] >> 16);
        *b++ = static_cast<png_byte>(p[x] >> 8);
      }
      *b++ = static_cast<png_byte>(p[x]);
      if (alpha) *b++ = static_cast<png_byte>(p[x] >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool WritePng(const textart::ArtImage& image, std::FILE* out, std::string* err) {
  PngError error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    *err = "out of memory";
    return false;
  }
  // libpng takes widths up to 2^31 - 1 but refuses more than a million by default.
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  std::vector<png_byte> row(static_cast<size_t>(image.width) * 4);
  const bool ok = Encode(png, info, image, out, row, error);
  png_destroy_write_struct(&png, &info);
  if (!ok) {
    *err = error.message;
    return false;
  }
  if (std::fflush(out) != 0 || std::ferror(out)) {
    *err = std::strerror(errno);
    return false;
  }
  return true;
}

bool SavePng(const textart::ArtImage& image, const std::string& path, std::string* err) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    *err = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  const mode_t mask = umask(0);  // the mode a plain new file would get
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  std::FILE* out = fdopen(fd, "wb");
  std::string why;
  bool ok = out && WritePng(image, out, &why);
  if (out) {
    if (std::fclose(out) != 0 && ok) {
      ok = false;
      why = std::strerror(errno);
    }
  } else {
    why = std::strerror(errno);
    close(fd);
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = std::strerror(errno);
  }
  if (!ok) {
    std::remove(temp.c_str());
    *err = "cannot write " + path + ": " + why;
  }
  return ok;
}

}  // namespace cli
