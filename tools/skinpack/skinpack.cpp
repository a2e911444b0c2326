// skinpack SKIN_INI OUTPUT: packs a skin description and the BMP files beside it into a skin
// package and writes its zlib stream (nothing else) to OUTPUT. Before writing, the stream is read
// back the way the program reads it, so a description that would not load is refused here.
// Exit 1 with a message on any fault.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "SkinData.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: skinpack SKIN_INI OUTPUT\n";
    return 2;
  }
  try {
    skin::TCompressedStoredSkin stored;
    if (!stored.PackSkinDescription(argv[1])) {
      std::cerr << "skinpack: " << argv[1]
                << ": needs the sections [VERSION], [PICTURES], [FORMINFO], [SKINOBJECTS] and "
                   "[SKINCONTROLS]\n";
      return 1;
    }
    skin::TSkinData check;
    check.LoadFromCompressedData(stored.CompressedData());
    if (check.Empty()) {
      std::cerr << "skinpack: " << argv[1] << ": the package does not load\n";
      return 1;
    }
    const auto data = stored.CompressedData();
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    out.close();
    if (!out) {
      std::cerr << "skinpack: cannot write " << argv[2] << "\n";
      return 1;
    }
    std::cout << "skinpack: " << check.ObjectList().size() << " objects, "
              << check.ControlList().size() << " controls, " << check.ActivePictures().size()
              << " active pictures, " << data.size() << " bytes\n";
  } catch (const skin::SkinError& e) {
    std::cerr << "skinpack: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
