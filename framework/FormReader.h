// Creates a form's components from its stored description: components in order, values applied as
// read, references and event handlers resolved after all values, then Loaded on each component.
#pragma once

#include <string_view>

#include "Properties.h"

namespace fw {

class Control;

// Reads the description text into root (whose class must be the root object's class); nested
// objects become root's components, controls placed on the control they are nested in. Throws
// FormError naming the line and the fault.
void ReadForm(Control& root, std::string_view text, const MethodLookup& methods);

}  // namespace fw
