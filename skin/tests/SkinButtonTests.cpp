// The push button driven with the real mouse and keyboard: its looks by state, clicks on release
// inside only, repeated clicks, groups, the space key, default and cancel keys, accelerators,
// the skinned looks with morphing, and a click handler that frees the whole form.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "SkinCtrlsTestUtil.h"
#include "StdCtrls.h"

namespace skintest {
namespace {

using fw::test::MoveMouse;
using fw::test::Pump;
using fw::test::PumpUntil;
using skin::TSkinButton;

TEST(SkinButtonLayout, PlacesGlyphAndCaption) {
  const skin::Rect r{0, 0, 100, 30};  // centre 50, 15
  const struct {
    int margin;
    skin::TButtonLayout layout;
    bool down;
    skin::Point glyph, text;
  } cases[] = {
      // glyph 16 x 16, caption 40 x 12, spacing 1: h = 28, v = 14
      {-1, skin::blGlyphLeft, false, {22, 7}, {38, 9}},
      {-1, skin::blGlyphRight, false, {62, 7}, {22, 9}},
      {-1, skin::blGlyphTop, false, {42, 1}, {30, 17}},
      {-1, skin::blGlyphBottom, false, {42, 13}, {30, 1}},
      {-1, skin::blGlyphLeft, true, {23, 8}, {39, 10}},  // pressed: one pixel right and down
      {4, skin::blGlyphLeft, false, {4, 7}, {21, 9}},
      {4, skin::blGlyphRight, false, {80, 7}, {39, 9}},
      {4, skin::blGlyphTop, false, {42, 4}, {30, 21}},
      {4, skin::blGlyphBottom, false, {42, 10}, {30, -3}},
  };
  for (const auto& c : cases) {
    const skin::GlyphTextPlace p = skin::PlaceGlyphAndText(r, 16, 16, 40, 12, c.margin, 1, c.layout, c.down);
    EXPECT_EQ(p.glyph, c.glyph) << c.margin << " " << c.layout << " " << c.down;
    EXPECT_EQ(p.text, c.text) << c.margin << " " << c.layout << " " << c.down;
  }
  // A glyph without a caption, centred: the copy button's 20 x 20 glyph in its 22 x 22.
  EXPECT_EQ(skin::PlaceGlyphAndText({0, 0, 22, 22}, 20, 20, 0, 0, -1, 1, skin::blGlyphLeft, false).glyph,
            (skin::Point{1, 1}));
}

TEST(SkinButtonLayout, GlyphCellByState) {
  const struct {
    bool down, active, enabled;
    int cells, want;
  } cases[] = {
      {false, false, true, 4, 1}, {false, false, false, 4, 2}, {false, false, false, 1, 1},
      {true, true, true, 4, 3},   {true, true, true, 2, 1},    {false, true, true, 4, 4},
      {false, true, true, 3, 1},  {true, true, false, 3, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(skin::GlyphCell(c.down, c.active, c.enabled, c.cells), c.want)
        << c.down << c.active << c.enabled << " of " << c.cells;
}

class SkinButtonInput : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TTestForm>();
    form->Show();
    SetForegroundWindow(form->Handle());
    away = ScreenPoint(*form, 400, 280);
    MoveMouse(away);
  }
  void TearDown() override { form.reset(); }
  TSkinButton* Add(int left, int top, int w = 100, int h = 30, const char* caption = "") {
    auto* b = new TSkinButton(form.get());
    b->SetParent(form.get());
    b->SetBounds(left, top, w, h);
    b->SetText(caption);
    b->OnClick = [this](fw::Component* sender) {
      clicks.push_back(sender);
      click_times.push_back(GetTickCount());
    };
    Pump(20);
    return b;
  }
  int ClicksOf(const fw::Component* b) const { return static_cast<int>(std::count(clicks.begin(), clicks.end(), b)); }
  POINT Center(const fw::Control& c) { return fw::test::CenterOnScreen(c); }

  std::unique_ptr<TTestForm> form;
  POINT away{};
  std::vector<fw::Component*> clicks;
  std::vector<DWORD> click_times;
};

// Frame colour and face colour of the default look.
std::pair<COLORREF, COLORREF> Look(TSkinButton& b) {
  const Pixels px = Capture(b);
  return {px.At(0, 0), px.At(2, 2)};
}
const std::pair<COLORREF, COLORREF> kNormal{GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE)};
const std::pair<COLORREF, COLORREF> kHot{skin::kNavy, skin::kHotFace};
const std::pair<COLORREF, COLORREF> kDown{skin::kNavy, skin::kDownFace};

TEST_F(SkinButtonInput, DefaultLookFollowsHoverPressAndRelease) {
  TSkinButton* b = Add(20, 20);
  int entered = 0, left = 0;
  b->OnMouseEnter = [&](fw::Component*) { ++entered; };
  b->OnMouseLeave = [&](fw::Component*) { ++left; };
  EXPECT_EQ(Look(*b), kNormal);
  MoveMouse(Center(*b));
  EXPECT_EQ(Look(*b), kHot);
  EXPECT_EQ(entered, 1);
  LeftDown();
  EXPECT_TRUE(b->Down());
  EXPECT_TRUE(b->Focused());  // a press takes the focus
  EXPECT_EQ(Look(*b), kDown);
  MoveMouse(away);  // still held: the pointer left, the button is up but focused
  EXPECT_EQ(left, 1);
  EXPECT_EQ(Look(*b), kHot);
  MoveMouse(Center(*b));
  EXPECT_EQ(Look(*b), kDown);
  MoveMouse(away);
  LeftUp();  // let go outside: no click
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(ClicksOf(b), 0);

  fw::test::ClickOn(*b);
  EXPECT_EQ(ClicksOf(b), 1);
  EXPECT_FALSE(b->Down());

  MoveMouse(away);  // pressed elsewhere, let go on the button: no click
  LeftDown();
  MoveMouse(Center(*b));
  LeftUp();
  EXPECT_EQ(ClicksOf(b), 1);
}

TEST_F(SkinButtonInput, RepeatModeClicksEveryIntervalWhileHeld) {
  TSkinButton* b = Add(20, 20);
  b->SetRepeatMode(true);
  b->SetRepeatInterval(100);
  MoveMouse(Center(*b));
  const DWORD pressed = GetTickCount();
  LeftDown();
  Pump(1000 - static_cast<int>(GetTickCount() - pressed));
  const size_t held = clicks.size();
  ASSERT_GE(held, 5u) << "clicks while held for a second";
  EXPECT_LE(held, 10u);
  EXPECT_GE(click_times[0] - pressed, 90u) << "the first repeat comes one interval after the press";
  std::vector<DWORD> gaps;
  for (size_t i = 1; i < held; ++i) gaps.push_back(click_times[i] - click_times[i - 1]);
  std::sort(gaps.begin(), gaps.end());
  EXPECT_NEAR(static_cast<double>(gaps[gaps.size() / 2]), 100.0, 30.0);

  MoveMouse(away);  // dragged off: the repeat stops
  const size_t off = clicks.size();
  Pump(400);
  EXPECT_EQ(clicks.size(), off);
  MoveMouse(Center(*b));  // back on: it resumes
  Pump(350);
  EXPECT_GE(clicks.size(), off + 2);
  const size_t before_release = clicks.size();
  LeftUp();  // once more on release, then no more
  EXPECT_EQ(clicks.size(), before_release + 1);
  Pump(300);
  EXPECT_EQ(clicks.size(), before_release + 1);

  LeftDown();  // held, dragged off and let go outside: no click on release
  Pump(250);
  MoveMouse(away);
  const size_t outside = clicks.size();
  LeftUp();
  Pump(250);
  EXPECT_EQ(clicks.size(), outside);
}

TEST_F(SkinButtonInput, GroupedButtonsClickOnPress) {
  TSkinButton* g[3] = {Add(20, 20), Add(130, 20), Add(240, 20)};
  for (TSkinButton* b : g) b->SetGroupIndex(1);
  g[0]->SetDown(true);
  for (TSkinButton* b : g) {
    EXPECT_FALSE(b->TabStop());
    EXPECT_FALSE(b->CanFocused());
  }
  MoveMouse(Center(*g[1]));
  LeftDown();
  EXPECT_EQ(ClicksOf(g[1]), 1) << "on the press";
  EXPECT_TRUE(g[1]->Down());
  EXPECT_FALSE(g[0]->Down());
  LeftUp();
  EXPECT_EQ(ClicksOf(g[1]), 1);
  EXPECT_TRUE(g[1]->Down());
  EXPECT_FALSE(g[1]->Focused());
  EXPECT_EQ(Look(*g[1]).second, skin::kDownFace);

  fw::test::ClickOn(*g[1]);  // down already, AllowAllUp off: stays down, no click
  EXPECT_TRUE(g[1]->Down());
  EXPECT_EQ(ClicksOf(g[1]), 1);

  for (TSkinButton* b : g) b->SetAllowAllUp(true);
  LeftDown();
  EXPECT_TRUE(g[1]->Down());
  LeftUp();  // a down button of a group that may be all up goes up on the release
  EXPECT_FALSE(g[1]->Down());
  EXPECT_EQ(ClicksOf(g[1]), 2);
  EXPECT_FALSE(g[0]->Down());
  EXPECT_FALSE(g[2]->Down());
}

TEST_F(SkinButtonInput, SpaceShowsDownAndClicksOnRelease) {
  TSkinButton* b = Add(20, 20);
  b->SetFocus();
  KeyDown(VK_SPACE);
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(Look(*b), kDown);
  EXPECT_EQ(clicks.size(), 0u);
  KeyUp(VK_SPACE);
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(clicks.size(), 1u);
  fw::test::SendKey(VK_RETURN);
  EXPECT_EQ(clicks.size(), 2u);

  b->SetRepeatMode(true);  // the keyboard's own repeat repeats the click
  for (int i = 0; i < 3; ++i) KeyDown(VK_SPACE);
  EXPECT_EQ(clicks.size(), 5u);
  KeyUp(VK_SPACE);
  EXPECT_EQ(clicks.size(), 6u);

  TSkinButton* plain = Add(130, 20);
  plain->SetCanFocused(false);
  EXPECT_FALSE(plain->TabStop());
  fw::test::ClickOn(*plain);
  EXPECT_EQ(ClicksOf(plain), 1);
  EXPECT_TRUE(b->Focused()) << "a button that may not have the focus leaves it where it is";
  plain->SetFocus();  // even given the focus, it ignores the keys
  fw::test::SendKey(VK_SPACE);
  fw::test::SendKey(VK_RETURN);
  EXPECT_EQ(ClicksOf(plain), 1);
}

TEST_F(SkinButtonInput, DefaultCancelAndAcceleratorKeys) {
  auto* edit = new fw::Edit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(20, 80, 120, 22);
  edit->Show();
  auto* memo = new fw::Memo(form.get());
  memo->SetParent(form.get());
  memo->SetBounds(20, 110, 120, 60);
  memo->Show();
  TSkinButton* ok = Add(200, 20, 100, 30, "OK");
  TSkinButton* cancel = Add(200, 60, 100, 30, "Cancel");
  TSkinButton* go = Add(200, 100, 100, 30, "&Go");
  ok->SetDefault(true);
  cancel->SetCancel(true);

  edit->SetFocus();
  Pump(30);
  EXPECT_EQ(Look(*ok), kHot) << "the default button is lit while a control that is no button has the focus";
  fw::test::SendKey(VK_RETURN);
  EXPECT_EQ(ClicksOf(ok), 1);
  fw::test::SendKey(VK_ESCAPE);
  EXPECT_EQ(ClicksOf(cancel), 1);
  memo->SetFocus();
  fw::test::SendKey(VK_RETURN);  // the memo takes Enter itself
  EXPECT_EQ(ClicksOf(ok), 1);

  INPUT alt_g[4]{};
  for (INPUT& i : alt_g) i.type = INPUT_KEYBOARD;
  alt_g[0].ki.wVk = VK_MENU;
  alt_g[1].ki.wVk = 'G';
  alt_g[2].ki = {'G', 0, KEYEVENTF_KEYUP, 0, 0};
  alt_g[3].ki = {VK_MENU, 0, KEYEVENTF_KEYUP, 0, 0};
  SendInput(4, alt_g, sizeof(INPUT));
  Pump(80);
  EXPECT_EQ(ClicksOf(go), 1);
  EXPECT_TRUE(go->Focused());
  fw::test::SendKey(VK_RETURN);  // the focused button is the one Enter presses
  EXPECT_EQ(ClicksOf(go), 2);
  EXPECT_EQ(ClicksOf(ok), 1);
  EXPECT_EQ(Look(*ok), kNormal) << "another button has the focus: the default one is not lit";
}

TEST_F(SkinButtonInput, SkinnedLooksComeFromThePictureAndMorph) {
  skin::SkinDataComponent* data = AddSkinData(*form);
  TSkinButton* b = Add(20, 20, 120, 40);
  b->SetSkinData(data);
  ASSERT_EQ(b->Height(), 25);
  HBITMAP picture = data->Pictures().ActivePicture(3);
  // A pixel of the left end, which every look keeps in place: skinrect, activeskinrect, downskinrect.
  auto shown = [&] { return Capture(*b).At(4, 12); };
  auto look = [&](int left) { return PicturePixel(picture, left + 4, 12); };
  ASSERT_NE(look(0), look(70));
  EXPECT_EQ(shown(), look(0));

  MoveMouse(Center(*b));
  std::vector<double> factors;
  COLORREF between = CLR_INVALID;
  ASSERT_TRUE(PumpUntil([&] {
    const double kf = b->MorphFactor();
    if (factors.empty() || factors.back() != kf) factors.push_back(kf);
    if (kf > 0 && kf < 1) between = shown();
    return kf == 1.0;
  }));
  EXPECT_GE(factors.size(), 3u) << "the hot look comes in steps";
  EXPECT_EQ(shown(), look(70));
  ASSERT_NE(between, CLR_INVALID);
  for (int shift : {0, 8, 16}) {  // each channel a blend of the two looks
    auto channel = [shift](COLORREF c) { return static_cast<int>((c >> shift) & 0xFF); };
    const int lo = std::min(channel(look(0)), channel(look(70))), hi = std::max(channel(look(0)), channel(look(70)));
    EXPECT_GE(channel(between), lo) << shift;
    EXPECT_LE(channel(between), hi) << shift;
  }
  LeftDown();
  EXPECT_EQ(shown(), look(140));
  LeftUp();
  EXPECT_EQ(ClicksOf(b), 1);
  MoveMouse(away);
  Pump(200);
  EXPECT_EQ(b->MorphFactor(), 1.0) << "focused by the click, it keeps the hot look";
  EXPECT_EQ(shown(), look(70));
  SetFocus(form->Handle());
  ASSERT_TRUE(PumpUntil([&] { return b->MorphFactor() == 0.0; }));
  EXPECT_EQ(shown(), look(0));
}

TEST(SkinButtonLifetime, ClickHandlerMayFreeTheForm) {
  auto* form = new TTestForm();
  form->Show();
  SetForegroundWindow(form->Handle());
  auto* b = new TSkinButton(form);
  b->SetParent(form);
  b->SetBounds(20, 20, 100, 30);
  bool freed = false;
  b->OnClick = [&](fw::Component*) {
    delete form;
    freed = true;
  };
  Pump(30);
  fw::test::ClickOn(*b);
  EXPECT_TRUE(freed);
  Pump(50);  // the rest of the release and whatever follows find nothing of it
}

}  // namespace
}  // namespace skintest
