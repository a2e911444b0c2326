// What this process holds of the system's resources, for tests that look for leaks: take the
// counts before and after the work and compare.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace testsupport {

struct ResourceCounts {
  long gdi = 0;      // GDI objects: DCs, bitmaps, fonts, brushes, pens, regions, palettes
  long user = 0;     // USER objects: on Windows all of them; under Wine its windows and menus
  long windows = 0;  // windows of this process: top-level, child and message-only
  size_t private_bytes = 0;  // committed memory of this process that no other process shares
};

// Counts now. Takes a few milliseconds: call it outside timed loops.
ResourceCounts CountResources();

// GDI objects by kind ("bitmap", "font", "DC", ...), from the process's GDI handle table: says
// what a changed count consists of. Empty where the table cannot be read.
std::map<std::string, long> GdiObjectKinds();

// Under Wine (where GetGuiResources gives 0 and the counts come from other sources).
bool RunningUnderWine();

}  // namespace testsupport
