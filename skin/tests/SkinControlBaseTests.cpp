// The control base on real windows: which skin object a control finds, how it fits its size to
// it, what it paints from the picture, the window region from a mask, skin changes announced to
// the form, and the default look without a skin.
#include <gtest/gtest.h>

#include <memory>

#include "ResourceCounts.h"
#include "SkinCtrlsTestUtil.h"
#include "SkinPackage.h"

namespace skintest {
namespace {

using skin::TSkinButton;
using skin::TSkinScrollBar;

// A 40 x 20 picture whose pixels tell where they came from, a mask with its 3 x 3 corners cut
// off, and one object per way of fitting.
const char kTestSkin[] =
    "[VERSION]\r\nskinname=test\r\n[PICTURES]\r\n[FORMINFO]\r\n[SKINOBJECTS]\r\ncount=0\r\n"
    "[SKINCONTROLS]\r\ncount=6\r\n0=fixed:button\r\n1=band:button\r\n2=nine:button\r\n3=tall:button\r\n"
    "4=empty:button\r\n5=wrongkind:stdlabel\r\n"
    "[fixed]\r\npictureindex=0\r\nmaskpictureindex=1\r\nskinrect=0,0,40,20\r\nclientrect=2,2,38,18\r\n"
    "[band]\r\npictureindex=0\r\nmaskpictureindex=1\r\nskinrect=0,0,40,20\r\nlefttoppoint=10,5\r\n"
    "righttoppoint=30,5\r\nclientrect=2,2,38,18\r\n"
    "[nine]\r\npictureindex=0\r\nskinrect=0,0,40,20\r\nlefttoppoint=8,6\r\nrighttoppoint=32,6\r\n"
    "leftbottompoint=8,14\r\nrightbottompoint=32,14\r\nclientrect=8,6,32,14\r\n"
    "[tall]\r\npictureindex=0\r\nskinrect=0,0,40,20\r\nlefttoppoint=5,6\r\nleftbottompoint=5,14\r\n"
    "clientrect=2,2,38,18\r\n"
    "[empty]\r\npictureindex=0\r\nskinrect=0,0,0,0\r\n"
    "[wrongkind]\r\nfontcolor=255\r\n";

COLORREF Coded(int x, int y) { return RGB(x * 6, y * 12, 77); }
bool MaskBlack(int x, int y) { return !((x < 3 || x >= 37) && (y < 3 || y >= 17)); }

const std::vector<std::uint8_t>& TestSkin() {
  static const std::vector<std::uint8_t> packed =
      PackSkin(kTestSkin, {BmpFile(40, 20, Coded),
                           BmpFile(40, 20, [](int x, int y) { return MaskBlack(x, y) ? RGB(0, 0, 0) : RGB(255, 255, 255); })});
  return packed;
}

class SkinControlBase : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TTestForm>();
    form->Show();
    own = AddSkinData(*form);
    test = AddSkinData(*form, &TestSkin());
    fw::test::Pump(30);
  }
  void TearDown() override { form.reset(); }
  TSkinButton* Button(skin::SkinDataComponent* data, const std::string& name, int w, int h) {
    auto* b = new TSkinButton(form.get());
    b->SetParent(form.get());
    b->SetBounds(10, 10, w, h);
    b->SetSkinDataName(name);
    b->SetSkinData(data);
    return b;
  }
  std::unique_ptr<TTestForm> form;
  skin::SkinDataComponent *own = nullptr, *test = nullptr;
};

TEST_F(SkinControlBase, FitsItsSizeToTheSkinObject) {
  const struct {
    const char* name;
    bool own_skin, bar;  // this program's skin; a vertical scroll bar, not a button
    int mode;            // -2: no object it can draw, the default look
    int want_w, want_h;  // asked for 100 x 40
  } cases[] = {
      {"button", true, false, 2, 100, 25},  // this program's button: its height stays the skin's 25
      {"vscrollbar", true, true, 3, 15, 40},
      {"fixed", false, false, 0, 40, 20},
      {"band", false, false, 2, 100, 20},
      {"nine", false, false, 1, 100, 40},
      {"tall", false, false, 3, 40, 40},
      {"empty", false, false, -1, 100, 40},  // no geometry: nothing to fit
      {"wrongkind", false, false, -2, 100, 40},
      {"vscrollbar", true, false, -2, 100, 40},  // a scroll bar's object is not a button's
      {"nosuch", false, false, -2, 100, 40},
  };
  for (const auto& c : cases) {
    std::unique_ptr<skin::TSkinCustomControl> control;
    if (c.bar) {
      auto* bar = new TSkinScrollBar(form.get());
      bar->SetKind(skin::sbVertical);
      bar->SetParent(form.get());
      bar->SetSkinDataName(c.name);
      bar->SetSkinData(own);
      control.reset(bar);
    } else {
      control.reset(Button(c.own_skin ? own : test, c.name, 60, 30));
    }
    control->SetBounds(10, 10, 100, 40);
    EXPECT_EQ(control->Width(), c.want_w) << c.name;
    EXPECT_EQ(control->Height(), c.want_h) << c.name;
    RECT r{};
    GetWindowRect(control->Handle(), &r);
    EXPECT_EQ(r.right - r.left, c.want_w) << c.name << ": the window has the size too";
    EXPECT_EQ(r.bottom - r.top, c.want_h) << c.name << ": the window has the size too";
    EXPECT_EQ(control->SkinIndex() != -1, c.mode != -2) << c.name;
    if (c.mode != -2) EXPECT_EQ(control->ResizeMode(), c.mode) << c.name;
  }
}

TEST_F(SkinControlBase, DrawsThePictureFittedToItsSize) {
  // Control pixel -> the picture pixel it must show (the button has no caption and no glyph).
  const struct {
    const char* name;
    int w, h;
    std::vector<std::pair<POINT, POINT>> at;
  } cases[] = {
      {"fixed", 40, 20, {{{0, 0}, {0, 0}}, {{39, 19}, {39, 19}}, {{20, 10}, {20, 10}}}},
      // the ends keep their size, the middle (10..30) repeats
      {"band", 100, 20, {{{5, 3}, {5, 3}}, {{95, 3}, {35, 3}}, {{99, 19}, {39, 19}}, {{45, 7}, {25, 7}}}},
      {"tall", 40, 50, {{{3, 2}, {3, 2}}, {{3, 49}, {3, 19}}, {{20, 44}, {20, 14}}}},
      // nine parts: the corners stay at their corners, the client area repeats
      {"nine", 100, 40, {{{2, 2}, {2, 2}}, {{98, 38}, {38, 18}}, {{99, 0}, {39, 0}}, {{0, 39}, {0, 19}}}},
  };
  for (const auto& c : cases) {
    TSkinButton* b = Button(test, c.name, c.w, c.h);
    b->SetBounds(10, 10, c.w, c.h);
    const Pixels px = Capture(*b);
    ASSERT_EQ(px.w, c.w) << c.name;
    for (const auto& [control, picture] : c.at)
      EXPECT_EQ(px.At(control.x, control.y), Coded(picture.x, picture.y))
          << c.name << " at " << control.x << "," << control.y;
    delete b;
  }
}

TEST_F(SkinControlBase, ClipsItselfToTheMask) {
  const struct {
    const char* name;
    int w;
    std::vector<POINT> out, in;
  } cases[] = {
      {"fixed", 40, {{0, 0}, {39, 19}, {2, 18}}, {{3, 0}, {20, 10}, {39, 3}}},
      {"band", 120, {{0, 0}, {119, 0}, {118, 19}}, {{60, 0}, {3, 0}, {116, 10}}},  // the mask fitted like the picture
  };
  for (const auto& c : cases) {
    TSkinButton* b = Button(test, c.name, c.w, 20);
    fw::RgnPtr rgn(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(b->Handle(), rgn.get()), ERROR) << c.name;
    for (POINT p : c.out) EXPECT_FALSE(PtInRegion(rgn.get(), p.x, p.y)) << c.name << " " << p.x << "," << p.y;
    for (POINT p : c.in) EXPECT_TRUE(PtInRegion(rgn.get(), p.x, p.y)) << c.name << " " << p.x << "," << p.y;
    b->SetSkinDataName("nine");  // no mask: the region goes
    b->ApplySkinChange();
    EXPECT_EQ(GetWindowRgn(b->Handle(), rgn.get()), ERROR) << c.name;
    delete b;
  }
}

TEST_F(SkinControlBase, FollowsSkinChangesAnnouncedToItsForm) {
  TSkinButton* b = Button(own, "band", 100, 30);  // this program's skin has no "band"
  TSkinButton* other = Button(test, "band", 100, 30);
  EXPECT_EQ(b->SkinIndex(), -1);
  EXPECT_EQ(b->Height(), 30);
  form->skin_messages.clear();

  LoadSkin(*own, TestSkin());
  EXPECT_EQ(form->skin_messages, (std::vector<UINT>{skin::WM_SKIN_BEFORE_CHANGE, skin::WM_SKIN_CHANGED}));
  EXPECT_NE(b->SkinIndex(), -1);
  EXPECT_EQ(b->Height(), 20);
  // The region comes from the new skin's mask at once: its pictures are there before the change is told.
  fw::RgnPtr rgn(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(b->Handle(), rgn.get()), ERROR);
  EXPECT_FALSE(PtInRegion(rgn.get(), 0, 0));
  EXPECT_TRUE(PtInRegion(rgn.get(), 3, 0));
  EXPECT_TRUE(PtInRegion(rgn.get(), 50, 10));
  EXPECT_EQ(Capture(*b).At(95, 3), Coded(35, 3));

  const auto own_skin = skin::StoredSkinPackage();
  LoadSkin(*own, std::vector<std::uint8_t>(own_skin.begin(), own_skin.end()));
  EXPECT_EQ(b->SkinIndex(), -1);                        // back to the default look
  EXPECT_EQ(GetWindowRgn(b->Handle(), rgn.get()), ERROR);  // without the old region
  EXPECT_EQ(Capture(*b).At(50, 10), GetSysColor(COLOR_BTNFACE));
  EXPECT_NE(other->SkinIndex(), -1) << "a control of the other skin data was left alone";
}

TEST_F(SkinControlBase, RemovedSkinDataBringsBackTheDefaultLook) {
  TSkinButton* b = Button(test, "band", 100, 30);
  EXPECT_EQ(b->Height(), 20);
  delete test;
  test = nullptr;
  EXPECT_EQ(b->SkinData(), nullptr);
  fw::RgnPtr rgn(CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(GetWindowRgn(b->Handle(), rgn.get()), ERROR);
  const Pixels px = Capture(*b);
  EXPECT_EQ(px.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(px.At(50, 10), GetSysColor(COLOR_BTNFACE));
}

TEST_F(SkinControlBase, DefaultSizeWithoutASkinObject) {
  auto* bar = new TSkinScrollBar(form.get());
  bar->SetParent(form.get());
  EXPECT_EQ(bar->Height(), 19);  // its DefaultHeight from the start
  bar->SetBounds(10, 10, 150, 40);
  bar->SetDefaultWidth(120);
  EXPECT_EQ(bar->Width(), 120);
  bar->SetBounds(10, 10, 150, 40);
  bar->SetSkinDataName("nosuch");
  bar->SetSkinData(own);  // a skin without the object: the default size comes back
  EXPECT_EQ(bar->Width(), 120);
  EXPECT_EQ(bar->Height(), 19);
  bar->SetSkinDataName("hscrollbar");
  bar->ApplySkinChange();  // this skin's bar is 15 high
  EXPECT_EQ(bar->Height(), 15);
  EXPECT_EQ(bar->Width(), 120);
}

TEST_F(SkinControlBase, ZeroSizedControlPaintsNothing) {
  for (auto [w, h] : {std::pair{0, 0}, {0, 25}, {75, 0}}) {
    TSkinButton* b = Button(nullptr, "button", w, h);
    b->SetBounds(10, 10, w, h);
    b->Show();
    UpdateWindow(b->Handle());
    const Pixels px = Capture(*b);
    EXPECT_EQ(px.At(0, 0), RGB(1, 2, 3)) << w << " x " << h;  // the canvas as it was
    delete b;
  }
}

// Hovering and pressing the controls 10,000 times, in both looks (the skinned button morphing),
// leaves the GDI and USER object counts where they were once every look has been drawn.
TEST_F(SkinControlBase, ResourcesStayFlatOverTenThousandHoverAndPressCycles) {
  TSkinButton* plain = Button(nullptr, "button", 135, 24);
  plain->SetText("Start");
  TSkinButton* skinned = Button(own, "button", 135, 24);
  skinned->SetBounds(10, 50, 135, 24);
  skinned->SetText("Start");
  auto* check = new skin::TSkinCheckRadioBox(form.get());
  check->SetParent(form.get());
  check->SetBounds(10, 90, 120, 20);
  check->SetText("check");
  auto* bar = new TSkinScrollBar(form.get());
  bar->SetParent(form.get());
  bar->SetBounds(10, 120, 200, 19);
  SetForegroundWindow(form->Handle());
  int clicks = 0;
  for (TSkinButton* b : {plain, skinned}) b->OnClick = [&](fw::Component*) { ++clicks; };
  // One hover and press: the pointer comes, presses, lets go and leaves, and the focus moves on;
  // every look is painted, the skinned button's morph steps too.
  bool morphing = false;
  auto morph = [&](HWND h) {
    for (int step = 0; step < 5 && morphing; ++step) {
      SendMessageW(h, WM_TIMER, 2, 0);
      UpdateWindow(h);
    }
  };
  auto cycle = [&](fw::Control& c, POINT at) {
    const HWND h = c.Handle();
    const LPARAM xy = MAKELPARAM(at.x, at.y);
    SendMessageW(h, WM_MOUSEMOVE, 0, xy);
    UpdateWindow(h);
    morph(h);
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, xy);
    UpdateWindow(h);
    SendMessageW(h, WM_LBUTTONUP, 0, xy);
    UpdateWindow(h);
    c.SetMouseInside(false);
    SetFocus(form->Handle());
    morph(h);
  };
  // The cycles go round the controls: the buttons in turn, every tenth one the box or the bar;
  // one cycle of the skinned button in four runs its morph both ways.
  auto cycles = [&](int n) {
    for (int i = 0; i < n; ++i) {
      morphing = i % 10 == 1;
      if (i % 10 == 9)
        cycle(*check, {8, 10});
      else if (i % 10 == 4)
        cycle(*bar, {190, 9});  // the increasing arrow
      else
        cycle(i % 2 ? *skinned : *plain, {60, 12});
    }
    fw::test::Pump(20);
  };
  cycles(20);
  const testsupport::ResourceCounts before = testsupport::CountResources();
  const int clicks_before = clicks;
  cycles(10000);
  const testsupport::ResourceCounts after = testsupport::CountResources();
  EXPECT_EQ(clicks - clicks_before, 8000) << "every press on a button was a click";
  EXPECT_EQ(after.gdi, before.gdi) << "GDI objects left behind";
  EXPECT_EQ(after.user, before.user) << "USER objects left behind";
  EXPECT_EQ(after.windows, before.windows);
}

}  // namespace
}  // namespace skintest
