// GBK (code page 936) <-> Unicode for the command-line tool's input and output, from tables that
// tools/gbkgen makes at build time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cli::gbk {

inline constexpr int kFirstLead = 0x81, kLeads = 0xFE - 0x81 + 1;
inline constexpr int kFirstTrail = 0x40, kTrails = 0xFE - 0x40 + 1;

// Code point of each byte 0x80..0xFF standing alone, and of each lead byte 0x81..0xFE with a
// trail byte 0x40..0xFE (row by lead); 0 where there is none.
extern const uint16_t kSingle[128];
extern const uint16_t kDouble[kLeads * kTrails];

// Every code point from U+0080 that has a GBK code, in code point order; `gbk` is one byte
// (below 0x100) or a lead byte and a trail byte.
struct Mapping {
  uint16_t unicode, gbk;
};
extern const Mapping kFromUnicode[];
extern const size_t kFromUnicodeCount;

}  // namespace cli::gbk
