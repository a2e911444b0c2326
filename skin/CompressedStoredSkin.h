// The stored skin package: zlib inflate and deflate, the packer that builds a package from a
// description file and its pictures, and the compressed skin file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "SkinError.h"

namespace skin {

// Inflates a zlib stream in 4,096-byte blocks; SkinError "compression error" when it is damaged.
std::vector<std::uint8_t> InflateStream(std::span<const std::uint8_t> source);
// Deflates at level 9; SkinError "error" on failure.
std::vector<std::uint8_t> DeflateStream(std::span<const std::uint8_t> source);

constexpr int kSkinFormatVersion = 3;

// Holds the zlib stream of a skin package.
class TCompressedStoredSkin {
 public:
  bool IsEmpty() const { return data_.empty(); }
  std::span<const std::uint8_t> CompressedData() const { return data_; }
  void SetCompressedData(std::vector<std::uint8_t> data) { data_ = std::move(data); }

  // At design time the setters run the operations below with the full path and keep the name
  // part; at any other time they only store the string.
  void SetFileName(const std::string& path);
  void SetCompressedFileName(const std::string& path);
  bool designing = false;  // design time and not loading the form

  // Builds the package from a description file and the BMP files beside it. False, with the
  // buffer unchanged, when a main section is missing; SkinError when a file cannot be read.
  bool PackSkinDescription(const std::string& path);
  // Fills the buffer from a compressed skin file (format version, length, zlib stream).
  void LoadCompressedFile(const std::string& path);

  std::string FileName, CompressedFileName, Description;

 private:
  std::vector<std::uint8_t> data_;
};

}  // namespace skin
