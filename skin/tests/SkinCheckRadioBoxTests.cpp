// Check and radio boxes driven with the real mouse and keyboard: the click rules of a radio pair,
// toggling by click and space, focus, the flat look over the parent, the skinned looks.
#include <gtest/gtest.h>

#include <memory>

#include "SkinCtrlsTestUtil.h"

namespace skintest {
namespace {

using fw::test::ClickOn;
using fw::test::MoveMouse;
using fw::test::Pump;
using skin::TSkinCheckRadioBox;

const COLORREF kFormFace = RGB(0xC8, 0xE6, 0xD2);  // TTestForm's colour

class SkinCheckRadio : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TTestForm>();
    form->Show();
    SetForegroundWindow(form->Handle());
    away = ScreenPoint(*form, 400, 280);
    MoveMouse(away);
  }
  void TearDown() override { form.reset(); }
  TSkinCheckRadioBox* Add(int left, int top, const char* caption, bool radio, int w = 100, int h = 20) {
    auto* c = new TSkinCheckRadioBox(form.get());
    c->SetParent(form.get());
    c->SetBounds(left, top, w, h);
    c->SetText(caption);
    c->SetRadio(radio);
    c->OnClick = [this](fw::Component* sender) { clicks.push_back(sender); };
    Pump(20);
    return c;
  }
  std::unique_ptr<TTestForm> form;
  POINT away{};
  std::vector<fw::Component*> clicks;
};

TEST_F(SkinCheckRadio, RadioPairClickRules) {
  TSkinCheckRadioBox* r1 = Add(20, 20, "one", true);
  TSkinCheckRadioBox* r2 = Add(20, 50, "two", true);
  for (TSkinCheckRadioBox* r : {r1, r2}) {
    r->SetGroupIndex(1);
    r->SetCanFocused(false);
    EXPECT_FALSE(r->TabStop());
  }
  r1->SetChecked(true);
  clicks.clear();

  ClickOn(*r2);  // the unchecked one of the pair: checked, the other not, only its OnClick
  EXPECT_TRUE(r2->Checked());
  EXPECT_FALSE(r1->Checked());
  EXPECT_EQ(clicks, std::vector<fw::Component*>{r2});
  ClickOn(*r2);  // a checked radio button stays checked and says nothing
  EXPECT_TRUE(r2->Checked());
  EXPECT_EQ(clicks.size(), 1u);

  MoveMouse(fw::test::CenterOnScreen(*r1));  // pressed, and let go after leaving: no change
  LeftDown();
  MoveMouse(away);
  LeftUp();
  EXPECT_FALSE(r1->Checked());
  EXPECT_EQ(clicks.size(), 1u);

  EXPECT_FALSE(r2->Focused()) << "boxes that may not have the focus never take it";
  r1->SetFocus();
  fw::test::SendKey(VK_SPACE);
  EXPECT_FALSE(r1->Checked()) << "nor answer the space key";
}

TEST_F(SkinCheckRadio, CheckBoxTogglesByClickAndSpaceAndShowsItsFocus) {
  TSkinCheckRadioBox* c = Add(20, 20, "check", false, 120, 24);
  TSkinCheckRadioBox* unfocusable = Add(20, 60, "check", false, 120, 24);
  unfocusable->SetCanFocused(false);
  c->SetCanFocused(true);
  EXPECT_TRUE(c->TabStop());

  ClickOn(*c);
  EXPECT_TRUE(c->Checked());
  EXPECT_TRUE(c->Focused());
  ClickOn(*c);
  EXPECT_FALSE(c->Checked());
  fw::test::SendKey(VK_SPACE);
  EXPECT_TRUE(c->Checked());
  EXPECT_EQ(clicks.size(), 3u) << "a check box tells every change";

  // The focus rectangle: the focused box differs from itself unfocused; a box that may not have
  // the focus looks the same either way.
  MoveMouse(away);
  const Pixels focused = Capture(*c);
  SetFocus(form->Handle());
  Pump(30);
  EXPECT_NE(Capture(*c).px, focused.px);
  unfocusable->SetFocus();
  const Pixels given = Capture(*unfocusable);
  SetFocus(form->Handle());
  Pump(30);
  EXPECT_EQ(Capture(*unfocusable).px, given.px);
}

TEST_F(SkinCheckRadio, FlatLookLiesOnTheParentAndCutsItsCaption) {
  TSkinCheckRadioBox* c = Add(20, 20, "a caption far wider than the box", false, 90, 20);
  TSkinCheckRadioBox* r = Add(20, 50, "", true, 40, 20);
  r->SetChecked(true);
  const Pixels px = Capture(*c);
  for (int y = 0; y < 20; ++y) {
    EXPECT_EQ(px.At(88, y), kFormFace) << y;  // the caption ends at W - 2
    EXPECT_EQ(px.At(89, y), kFormFace) << y;
  }
  EXPECT_EQ(px.At(1, 1), kFormFace);
  EXPECT_EQ(px.At(3, 10), GetSysColor(COLOR_BTNSHADOW));  // the box B: (3, 3) - (17, 17)
  EXPECT_EQ(px.At(16, 16), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(px.At(10, 10), kFormFace);                     // unchecked: nothing inside
  EXPECT_EQ(Capture(*r).At(10, 10), RGB(0, 0, 0));         // the radio mark
  MoveMouse(fw::test::CenterOnScreen(*c));
  EXPECT_EQ(Capture(*c).At(3, 10), skin::kNavy);
  c->SetChecked(true);
  const Pixels checked = Capture(*c);
  EXPECT_EQ(checked.At(8, 11), RGB(0, 0, 0));  // on the check mark's strokes
  EXPECT_EQ(checked.At(12, 9), RGB(0, 0, 0));

  c->SetFlat(false);  // the face of its own, framed while the mouse is on it
  const Pixels raised = Capture(*c);
  EXPECT_EQ(raised.At(88, 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(raised.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(SkinCheckRadio, SkinnedLooksTakeTheirCheckImagesFromThePicture) {
  skin::SkinDataComponent* data = AddSkinData(*form);
  HBITMAP picture = data->Pictures().ActivePicture(3);
  // Every pixel of the image at (x, y) that is not the image's transparent colour.
  auto shows_image = [&](const Pixels& px, int x, int y, skin::Rect image) {
    const COLORREF clear = PicturePixel(picture, image.left, image.bottom - 1);
    for (int iy = 0; iy < image.Height(); ++iy)
      for (int ix = 0; ix < image.Width(); ++ix) {
        const COLORREF want = PicturePixel(picture, image.left + ix, image.top + iy);
        if (want != clear && px.At(x + ix, y + iy) != want) return false;
      }
    return true;
  };
  TSkinCheckRadioBox* c = Add(20, 20, "skinned", false, 150, 30);
  c->SetFlat(false);
  c->SetSkinDataName("checkbox");
  c->SetSkinData(data);
  EXPECT_EQ(c->Height(), 18);  // the skin's height; the width follows
  EXPECT_EQ(c->Width(), 150);
  // checkimagearea 3,2,18,16 holds the 16 x 16 image centred at (2, 1)
  EXPECT_TRUE(shows_image(Capture(*c), 2, 1, {2, 130, 18, 146}));
  c->SetChecked(true);
  EXPECT_TRUE(shows_image(Capture(*c), 2, 1, {20, 130, 36, 146}));
  MoveMouse(fw::test::CenterOnScreen(*c));
  EXPECT_TRUE(shows_image(Capture(*c), 2, 1, {56, 130, 72, 146}));  // the hot one
  c->SetEnabled(false);
  EXPECT_TRUE(shows_image(Capture(*c), 2, 1, {92, 130, 108, 146}));

  TSkinCheckRadioBox* flat = Add(20, 60, "flat", true, 120, 30);
  flat->SetSkinDataName("radiobox");
  flat->SetSkinData(data);
  EXPECT_EQ(flat->Height(), 30) << "a flat box keeps its size";
  const Pixels px = Capture(*flat);
  EXPECT_TRUE(shows_image(px, 3, 15 - 8, {109, 87, 125, 103}));
  EXPECT_EQ(px.At(118, 2), kFormFace);
}

}  // namespace
}  // namespace skintest
