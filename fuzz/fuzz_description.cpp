// The skin description reader on arbitrary text: a package without pictures whose description is
// the input, read the way a load reads it, then every skin object written back and read again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "SkinData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> package = {3, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0};  // version 3, no pictures
  package.insert(package.end(), data, data + size);
  skin::TSkinData skin_data;
  try {
    skin_data.LoadFromPackage(package);
  } catch (const skin::SkinError&) {
    return 0;
  }
  // What a skin object writes must read back without error.
  skin::SkinDescription written;
  for (const auto& object : skin_data.ObjectList()) object->WriteToDescription(written);
  for (const auto& control : skin_data.ControlList()) control->WriteToDescription(written);
  const skin::SkinDescription reread(skin::SplitLines(written.Text()));
  for (const auto& object : skin_data.ObjectList()) {
    auto copy = skin::CreateSkinObject("userobject", object->IDName);
    copy->ReadFromDescription(reread);
  }
  return 0;
}
