// Constants of the skin engine shared by the skin data, the frame and the controls. Portable.
#pragma once

namespace skin {

// Skin messages; each carries the TSkinData as its first parameter and 1000 as its second.
constexpr unsigned kWmUser = 0x0400;
constexpr unsigned WM_SKIN_BEFORE_CHANGE = kWmUser + 201;
constexpr unsigned WM_SKIN_CHANGED = kWmUser + 202;
constexpr unsigned WM_SKIN_AFTER_CHANGE = kWmUser + 203;
constexpr unsigned WM_SKIN_MENU_CLOSED = kWmUser + 204;
constexpr unsigned WM_SKIN_STRINGS_CHANGED = kWmUser + 250;
constexpr long kSkinMessageParam = 1000;

}  // namespace skin
