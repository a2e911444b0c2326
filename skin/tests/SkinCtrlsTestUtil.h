// What the skinned control tests share: a form that passes skin changes on to its controls (as
// the frame component does), skin data loaded from this program's skin or from a small skin made
// in the test, the image a control paints, and the mouse and keys held down and let go.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BitmapTestUtil.h"
#include "Form.h"
#include "SkinComponents.h"
#include "SkinCtrls.h"
#include "TestInput.h"

namespace skintest {

// Passes WM_SKIN_BEFORE_CHANGE and WM_SKIN_CHANGED on to its skinned controls.
class TTestForm : public fw::Form {
 public:
  explicit TTestForm(fw::Component* owner = nullptr);
  const char* ClassName() const override { return "TTestForm"; }
  using fw::Form::ReadDescriptionText;
  // Skin messages this form received, in order.
  std::vector<UINT> skin_messages;

 protected:
  void WndProc(fw::Message& m) override;
};

// A 24-bit BMP file of w x h from a pixel function.
std::vector<std::uint8_t> BmpFile(int w, int h, const PixelFn& fn);
// A zlib-packed skin package: the description and the active pictures (BMP files), no main picture.
std::vector<std::uint8_t> PackSkin(const std::string& description, const std::vector<std::vector<std::uint8_t>>& pictures);

// A skin data component of `form` loaded from a packed skin (null: this program's own skin),
// through a stored skin component as the window's description does it.
skin::SkinDataComponent* AddSkinData(fw::Form& form, const std::vector<std::uint8_t>* packed = nullptr);
// Loads another packed skin into the skin data, announcing the change as a load does.
void LoadSkin(skin::SkinDataComponent& data, const std::vector<std::uint8_t>& packed);

// The image the control paints, read back (WM_PRINTCLIENT: the same composition as WM_PAINT).
Pixels Capture(fw::Control& control);
// The pixel of a skin picture.
COLORREF PicturePixel(HBITMAP picture, int x, int y);

// Mouse and keys as a user holds them: SendInput, then the message loop runs a little.
void LeftDown();
void LeftUp();
void KeyDown(WORD vk);
void KeyUp(WORD vk);
void Wheel(int delta);
// A point of the control in screen coordinates, from its client coordinates.
POINT ScreenPoint(const fw::Control& control, int x, int y);

}  // namespace skintest
