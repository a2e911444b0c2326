// Test skins made in memory and a form that carries a TSkinForm, for the frame's tests and timings.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Form.h"
#include "SkinComponents.h"
#include "SkinForm.h"

namespace skintest {

using Bytes = std::vector<std::uint8_t>;

// A 24-bit BMP file of w x h whose pixel (x, y) is px(x, y).
Bytes Bmp24(int w, int h, const std::function<COLORREF(int, int)>& px);

struct TestSkin {
  Bytes main, inactive, mask;   // empty: none
  std::vector<Bytes> active;    // active pictures 0, 1, ...
  std::string text;             // the description
};
// The package as the skin data reads it (format 3), deflated.
Bytes PackSkin(const TestSkin& skin);

// Colours of the small test skin.
constexpr COLORREF kBorder = RGB(40, 60, 90);
constexpr COLORREF kCaption = RGB(60, 100, 160);
constexpr COLORREF kClient = RGB(230, 232, 236);
constexpr COLORREF kButton = RGB(10, 120, 10);
constexpr COLORREF kButtonHot = RGB(250, 200, 0);

// A 60 x 50 skin: caption band 3..17, client 5,20,55,45, buttons close, maximise, roll-up and system
// menu (12 x 12, from active picture 0), sizing border 3. With a mask, the four corners of the
// window are cut off (a 3-pixel triangle each).
TestSkin SmallSkin(bool with_mask);
// The same description with `extra` appended to [FORMINFO] and `objects` in place of its objects.
std::string SmallSkinText(const std::string& forminfo_extra = "", const std::string& objects = "");

// A form with the stored skin, the skin data and the frame component, as the program's window has.
class SkinnedForm : public fw::Form {
 public:
  // Made with its window, border style and client size; its caption buttons are those of the
  // program's window (system menu, minimise, roll-up).
  SkinnedForm(fw::BorderStyle style, int client_w, int client_h);
  const char* ClassName() const override { return "TSkinnedTestForm"; }
  // Loads a package (deflated) into the skin data; the frame follows through the skin messages.
  void Load(const Bytes& package);
  void LoadProgramSkin();

  skin::StoredSkinComponent* stored = nullptr;
  skin::SkinDataComponent* data = nullptr;
  skin::TSkinForm* frame = nullptr;
};

// Shows the form, brings it to the front and lets it paint.
void ShowActive(fw::Form& form);

// Window-relative point to screen coordinates of form's window.
POINT ScreenPoint(const fw::Form& form, int x, int y);
LRESULT HitTestAt(const fw::Form& form, int x, int y);

// The window's own pixels as painted (read back from its window DC).
COLORREF WindowPixel(const fw::Form& form, int x, int y);

}  // namespace skintest
