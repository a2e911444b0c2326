// Geometry in the skin's own terms: the shared base types, named inside the skin namespace.
#pragma once

#include "Geometry.h"

namespace skin {

using base::Point;
using base::Rect;

}  // namespace skin
