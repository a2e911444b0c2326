// The one error type of the skin readers and the packer.
#pragma once

#include <stdexcept>

namespace skin {

// Every failure of a load or a pack: damaged stream, bad picture, malformed point or rectangle.
class SkinError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace skin
