#include "ResourceCounts.h"

#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <cstdint>
#include <iterator>

namespace testsupport {
namespace {

// One entry of the GDI handle table that the PEB points to (GdiSharedHandleTable, 64-bit layout).
struct GdiTableEntry {
  uint64_t kernel_object;
  uint16_t process_id;  // Windows fills it; Wine's table is the process's own and leaves it 0
  uint16_t count;
  uint16_t upper;       // the handle's upper 16 bits
  uint8_t type;         // 0: free
  uint8_t flags;
  uint64_t user_object;
};
static_assert(sizeof(GdiTableEntry) == 24 && sizeof(void*) == 8, "64-bit PEB layout");
constexpr size_t kPebGdiTableOffset = 0xF8;
constexpr int kGdiTableEntries = 0x10000;

const GdiTableEntry* GdiHandleTable() {
  PROCESS_BASIC_INFORMATION info{};
  if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &info, sizeof info, nullptr) != 0)
    return nullptr;
  const auto* peb = reinterpret_cast<const uint8_t*>(info.PebBaseAddress);
  return *reinterpret_cast<const GdiTableEntry* const*>(peb + kPebGdiTableOffset);
}

// Calls fn(handle) for each GDI object of this process in the table. Under Wine the table holds
// only this process's objects (owner left 0); an entry in use has a type.
template <class Fn>
void ForEachGdiObject(Fn fn) {
  const GdiTableEntry* table = GdiHandleTable();
  if (!table) return;
  const uint16_t me = static_cast<uint16_t>(GetCurrentProcessId());
  for (int i = 0; i < kGdiTableEntries; ++i)
    if (table[i].type != 0 && (table[i].process_id == 0 || table[i].process_id == me))
      fn(reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(table[i].upper) << 16 | static_cast<uintptr_t>(i)));
}

BOOL CALLBACK CountOwnWindow(HWND hwnd, LPARAM lp) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == GetCurrentProcessId()) ++*reinterpret_cast<long*>(lp);
  return TRUE;
}

BOOL CALLBACK CountTopLevelAndChildren(HWND hwnd, LPARAM lp) {
  CountOwnWindow(hwnd, lp);
  EnumChildWindows(hwnd, CountOwnWindow, lp);  // every descendant, not only direct children
  return TRUE;
}

long CountWindows() {
  long n = 0;
  EnumWindows(CountTopLevelAndChildren, reinterpret_cast<LPARAM>(&n));
  for (HWND h = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); h;
       h = FindWindowExW(HWND_MESSAGE, h, nullptr, nullptr))
    CountTopLevelAndChildren(h, reinterpret_cast<LPARAM>(&n));  // EnumWindows skips message-only ones
  return n;
}

// Wine resolves a USER handle from its low word alone, and its menu handles live in a table of
// the process's own, so trying every index finds this process's menus (in well under 1 ms).
long CountMenusUnderWine() {
  long n = 0;
  for (UINT_PTR h = 0x20; h <= 0xFFFE; h += 2)
    if (IsMenu(reinterpret_cast<HMENU>(h))) ++n;
  return n;
}

// Wine 8 gives PrivateUsage as 0: sum the committed private regions instead, which is what
// PrivateUsage counts on Windows.
size_t CommittedPrivateBytes() {
  size_t total = 0;
  MEMORY_BASIC_INFORMATION mbi{};
  for (const char* p = nullptr; VirtualQuery(p, &mbi, sizeof mbi) == sizeof mbi;
       p = static_cast<const char*>(mbi.BaseAddress) + mbi.RegionSize) {
    if (mbi.State == MEM_COMMIT && mbi.Type == MEM_PRIVATE) total += mbi.RegionSize;
    if (mbi.RegionSize == 0) break;
  }
  return total;
}

}  // namespace

bool RunningUnderWine() {
  static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
}

std::map<std::string, long> GdiObjectKinds() {
  static const char* const kNames[] = {"?", "pen", "brush", "DC", "metafile DC", "palette", "font", "bitmap",
                                       "region", "metafile", "memory DC", "extended pen", "enhanced metafile DC",
                                       "enhanced metafile", "colour space"};
  std::map<std::string, long> kinds;
  ForEachGdiObject([&](HGDIOBJ h) {
    const DWORD kind = GetObjectType(h);
    ++kinds[kind < std::size(kNames) ? kNames[kind] : "?"];
  });
  return kinds;
}

ResourceCounts CountResources() {
  ResourceCounts c;
  HANDLE self = GetCurrentProcess();
  c.windows = CountWindows();
  c.gdi = static_cast<long>(GetGuiResources(self, GR_GDIOBJECTS));
  c.user = static_cast<long>(GetGuiResources(self, GR_USEROBJECTS));
  if (RunningUnderWine()) {
    c.gdi = 0;
    ForEachGdiObject([&](HGDIOBJ) { ++c.gdi; });  // GetGuiResources says 0 under Wine 8
    c.user = c.windows + CountMenusUnderWine();
  }
  PROCESS_MEMORY_COUNTERS_EX pm{};
  pm.cb = sizeof pm;
  if (GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pm), sizeof pm))
    c.private_bytes = pm.PrivateUsage;
  if (c.private_bytes == 0) c.private_bytes = CommittedPrivateBytes();
  return c;
}

}  // namespace testsupport
