// skinpack SKIN_INI OUTPUT: packs a skin description and the BMP files beside it into a skin
// package and writes its zlib stream (nothing else) to OUTPUT. Before writing, the stream is read
// back the way the program reads it, so a description that would not load is refused here.
// OUTPUT is replaced only by a complete package. Exit 1 with a message on any fault.
#include <exception>
#include <iostream>
#include <string>

#include "ReplaceFile.h"
#include "SkinData.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: skinpack SKIN_INI OUTPUT\n";
    return 2;
  }
  const std::string ini = skin::Printable(argv[1]), output = skin::Printable(argv[2]);
  try {
    skin::TCompressedStoredSkin stored;
    if (!stored.PackSkinDescription(argv[1])) {
      std::cerr << "skinpack: " << ini
                << ": needs the sections [VERSION], [PICTURES], [FORMINFO], [SKINOBJECTS] and "
                   "[SKINCONTROLS]\n";
      return 1;
    }
    skin::TSkinData check;
    check.LoadFromCompressedData(stored.CompressedData());
    if (check.Empty()) {
      std::cerr << "skinpack: " << ini << ": the package does not load\n";
      return 1;
    }
    const auto data = stored.CompressedData();
    std::string error;
    if (!tools::ReplaceFile(argv[2], {reinterpret_cast<const char*>(data.data()), data.size()},
                            &error)) {
      std::cerr << "skinpack: cannot write " << output << ": " << error << "\n";
      return 1;
    }
    std::cout << "skinpack: " << check.ObjectList().size() << " objects, "
              << check.ControlList().size() << " controls, " << check.ActivePictures().size()
              << " active pictures, " << data.size() << " bytes\n";
  } catch (const skin::SkinError& e) {
    std::cerr << "skinpack: " << ini << ": " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {  // out of memory, or a fault of the library
    std::cerr << "skinpack: " << ini << ": " << skin::Printable(e.what()) << "\n";
    return 1;
  }
  return 0;
}
