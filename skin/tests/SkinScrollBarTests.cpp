// The scroll bar: its range and position rules, its layout in both looks, and the real mouse on
// its arrows (repeat timing), in its track (paging that stops at the pointer) and on its thumb,
// the keyboard and the wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "SkinCtrlsTestUtil.h"

namespace skintest {
namespace {

using fw::test::MoveMouse;
using fw::test::Pump;
using skin::ScrollPart;
using skin::TSkinScrollBar;

class SkinScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TTestForm>();
    form->Show();
    SetForegroundWindow(form->Handle());
    away = ScreenPoint(*form, 400, 280);
    MoveMouse(away);
  }
  void TearDown() override { form.reset(); }
  TSkinScrollBar* Add(int w, int h, skin::TScrollBarKind kind = skin::sbHorizontal) {
    auto* bar = new TSkinScrollBar(form.get());
    bar->SetParent(form.get());
    bar->SetKind(kind);
    bar->SetBounds(20, 20, w, h);
    bar->OnChange = [this, bar](fw::Component*) {
      positions.push_back(bar->Position());
      times.push_back(GetTickCount());
    };
    bar->OnScroll = [this](fw::Component*, int code, int) { codes.push_back(code); };
    Pump(20);
    return bar;
  }
  // The centre of a part of the bar on the screen.
  POINT At(TSkinScrollBar& bar, ScrollPart part) {
    const skin::Rect r = bar.PartRect(part);
    return ScreenPoint(bar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  std::unique_ptr<TTestForm> form;
  POINT away{};
  std::vector<int> positions;
  std::vector<DWORD> times;
  std::vector<int> codes;
};

TEST_F(SkinScrollBarTest, PositionStaysInTheRange) {
  TSkinScrollBar* bar = Add(200, 19);
  const struct {
    int min, max, page, set, want;
  } cases[] = {
      {0, 100, 0, 150, 100}, {0, 100, 0, -5, 0},  {0, 99, 10, 95, 90}, {0, 99, 10, 90, 90},
      {10, 50, 0, 5, 10},    {10, 50, 5, 49, 46}, {0, 5, 10, 3, 0},  // a page larger than the range: Min
  };
  for (const auto& c : cases) {
    bar->SetRange(c.min, c.max, c.page, c.min);
    positions.clear();
    bar->SetPosition(c.set);
    EXPECT_EQ(bar->Position(), c.want) << c.min << ".." << c.max << " page " << c.page << " set " << c.set;
    EXPECT_EQ(positions.size(), c.want == c.min ? 0u : 1u) << "OnChange only when it changed";
  }
  bar->SetRange(0, 100, 0, 40);
  positions.clear();
  bar->SetPosition(40);
  bar->SetRange(0, 100, 0, 70);  // the driving control's changes do not come back to it
  bar->SetMax(50);
  EXPECT_EQ(bar->Position(), 50);
  bar->SetMin(60);
  EXPECT_EQ(bar->Position(), 60);
  EXPECT_TRUE(positions.empty());
  bar->SetRange(0, 99, 0, 95);
  bar->SetPageSize(10);  // would reach past the end: refused
  EXPECT_EQ(bar->PageSize(), 0);
  bar->SetRange(10, 109, 0, 20);
  bar->SetPageSize(50);  // 20 - 10 + 50 <= 100: fits
  EXPECT_EQ(bar->PageSize(), 50);
}

TEST_F(SkinScrollBarTest, LayoutInTheDefaultLook) {
  const struct {
    skin::TScrollBarKind kind;
    bool both;
    skin::Rect dec, inc, track;
  } cases[] = {
      {skin::sbHorizontal, false, {1, 1, 17, 18}, {417, 1, 433, 18}, {17, 1, 417, 18}},
      {skin::sbVertical, false, {1, 1, 18, 17}, {1, 417, 18, 433}, {1, 17, 18, 417}},
      {skin::sbHorizontal, true, {1, 1, 17, 18}, {398, 1, 414, 18}, {17, 1, 398, 18}},  // room for the corner
  };
  for (const auto& c : cases) {
    TSkinScrollBar* bar = c.kind == skin::sbVertical ? Add(19, 434, c.kind) : Add(434, 19, c.kind);
    bar->SetBoth(c.both);
    bar->SetRange(0, 99, 10, 0);
    Capture(*bar);
    EXPECT_EQ(bar->PartRect(ScrollPart::kDecrease), c.dec);
    EXPECT_EQ(bar->PartRect(ScrollPart::kIncrease), c.inc);
    EXPECT_EQ(bar->TrackRect(), c.track);
    const int track = c.both ? 381 : 400;
    skin::Rect thumb = bar->PartRect(ScrollPart::kThumb);
    const int len = c.kind == skin::sbVertical ? thumb.Height() : thumb.Width();
    EXPECT_NEAR(len, track / 10, 1) << "a page of 10 in 100 is a tenth of the track";
    bar->SetPosition(1000);
    EXPECT_EQ(bar->Position(), 90);
    Capture(*bar);
    thumb = bar->PartRect(ScrollPart::kThumb);
    EXPECT_EQ(c.kind == skin::sbVertical ? thumb.bottom : thumb.right, 17 + track);
    delete bar;
  }
  TSkinScrollBar* small = Add(200, 19);
  small->SetRange(0, 999, 10, 0);
  Capture(*small);
  EXPECT_EQ(small->PartRect(ScrollPart::kThumb).Width(), 16) << "never below 16 pixels";

  // Drawn: arrows on the buttons, the thumb on the track; disabled, no thumb.
  const Pixels px = Capture(*small);
  EXPECT_EQ(px.At(8, 9), RGB(0, 0, 0));
  EXPECT_EQ(px.At(190, 9), RGB(0, 0, 0));
  EXPECT_EQ(px.At(17, 1), GetSysColor(COLOR_BTNSHADOW));  // the thumb's frame
  small->SetEnabled(false);
  EXPECT_EQ(Capture(*small).At(17, 1), GetSysColor(COLOR_BTNFACE));
}

TEST_F(SkinScrollBarTest, SkinnedLayoutFollowsTheSkin) {
  skin::SkinDataComponent* data = AddSkinData(*form);
  TSkinScrollBar* h = Add(200, 19);
  h->SetSkinData(data);
  TSkinScrollBar* v = Add(19, 150, skin::sbVertical);
  v->SetSkinDataName("vscrollbar");
  v->SetSkinData(data);
  EXPECT_EQ(h->Height(), 15);
  EXPECT_EQ(v->Width(), 15);
  const Pixels hp = Capture(*h);
  Capture(*v);
  // hscrollbar: the track 14..43 of 57 and the increasing button 43..56 move with the length.
  EXPECT_EQ(h->TrackRect(), (skin::Rect{14, 1, 186, 14}));
  EXPECT_EQ(h->PartRect(ScrollPart::kIncrease), (skin::Rect{186, 1, 199, 14}));
  EXPECT_EQ(h->PartRect(ScrollPart::kDecrease), (skin::Rect{1, 1, 14, 14}));
  EXPECT_EQ(h->PartRect(ScrollPart::kThumb), (skin::Rect{14, 1, 30, 14}));  // 16 x 13 from thumbrect
  EXPECT_EQ(v->PartRect(ScrollPart::kIncrease), (skin::Rect{1, 136, 14, 149}));
  HBITMAP picture = data->Pictures().ActivePicture(3);
  EXPECT_EQ(hp.At(20, 7), PicturePixel(picture, 243 + 6, 93 + 6));  // the thumb from its picture
  EXPECT_EQ(hp.At(190, 7), PicturePixel(picture, 243 + 47, 71 + 7));  // the button as the bar shows it

  MoveMouse(At(*h, ScrollPart::kIncrease));
  LeftDown();  // pressed: the button's pressed look from downupbuttonrect
  EXPECT_EQ(Capture(*h).At(190, 7), PicturePixel(picture, 238 + 4, 55 + 6));
  LeftUp();
}

TEST_F(SkinScrollBarTest, HeldArrowStepsAtOnceThenAfter550MsThenEvery50Ms) {
  TSkinScrollBar* bar = Add(300, 19);
  bar->SetRange(0, 10000, 0, 0);
  Capture(*bar);
  MoveMouse(At(*bar, ScrollPart::kIncrease));
  const DWORD pressed = GetTickCount();
  LeftDown();
  ASSERT_EQ(positions, std::vector<int>{1}) << "one step at once";
  Pump(900 - static_cast<int>(GetTickCount() - pressed));
  ASSERT_GE(positions.size(), 4u);
  EXPECT_NEAR(static_cast<double>(times[1] - pressed), 550.0, 80.0);
  std::vector<DWORD> gaps;
  for (size_t i = 2; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  std::sort(gaps.begin(), gaps.end());
  EXPECT_NEAR(static_cast<double>(gaps[gaps.size() / 2]), 50.0, 20.0);
  for (size_t i = 0; i < positions.size(); ++i) EXPECT_EQ(positions[i], static_cast<int>(i) + 1);

  MoveMouse(ScreenPoint(*bar, 150, 9));  // slid off the button: a pause
  const size_t off = positions.size();
  Pump(300);
  EXPECT_EQ(positions.size(), off);
  MoveMouse(At(*bar, ScrollPart::kIncrease));  // back on it: the steps resume
  Pump(300);
  EXPECT_GE(positions.size(), off + 3);
  LeftUp();
  const size_t released = positions.size();
  Pump(200);
  EXPECT_EQ(positions.size(), released);
  EXPECT_EQ(codes.back(), SB_ENDSCROLL);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), SB_LINEDOWN), static_cast<long>(released));
}

TEST_F(SkinScrollBarTest, PagingStopsWhereThePointerIs) {
  TSkinScrollBar* bar = Add(300, 19);  // track 17..283, thumb 16: its centre runs 25..275
  bar->SetRange(0, 100, 0, 0);
  bar->SetLargeChange(10);
  const struct {
    int start, x, want;
  } cases[] = {
      {0, 250, 90},   // towards Max: 10, 20, ... until the thumb (at 90: 242..258) reaches x = 250
      {100, 60, 10},  // towards Min: at 20 the thumb (67..83) is still beyond x = 60, at 10 (42..58) no more
  };
  for (const auto& c : cases) {
    bar->SetPosition(c.start);
    codes.clear();
    MoveMouse(ScreenPoint(*bar, c.x, 9));
    LeftDown();
    Pump(1500);
    EXPECT_EQ(bar->Position(), c.want) << c.x;
    const skin::Rect thumb = bar->PartRect(ScrollPart::kThumb);
    EXPECT_TRUE(c.x >= thumb.left - 10 && c.x < thumb.right + 10) << "the thumb stops at the pointer";
    LeftUp();
    EXPECT_EQ(bar->Position(), c.want);
    EXPECT_GE(std::count(codes.begin(), codes.end(), c.x > 150 ? SB_PAGEDOWN : SB_PAGEUP), 2);
  }
}

TEST_F(SkinScrollBarTest, ThumbDragsThePosition) {
  TSkinScrollBar* bar = Add(300, 19);  // thumb centres 25..275: 2.5 pixels a step
  int last = 0;
  bar->OnLastChange = [&](fw::Component*) { ++last; };
  const struct {
    int page, dx, want;
  } cases[] = {
      {0, 100, 40},
      {0, 400, 100},  // past the end: Max
      {10, 400, 91},  // with a page: Max - PageSize + 1
  };
  for (const auto& c : cases) {
    bar->SetRange(0, 100, c.page, 0);
    Capture(*bar);
    codes.clear();
    const POINT from = At(*bar, ScrollPart::kThumb);
    fw::test::Drag(from, {from.x + c.dx, from.y});
    EXPECT_EQ(bar->Position(), c.want) << c.dx;
    EXPECT_FALSE(bar->PartDown(ScrollPart::kThumb));
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[0], SB_THUMBTRACK);
    EXPECT_EQ(codes[codes.size() - 2], SB_THUMBPOSITION);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
  }
  EXPECT_EQ(last, 3) << "once for each drag, when the thumb is let go";
}

TEST_F(SkinScrollBarTest, KeysAndWheelOnlyWhenItMayHaveTheFocus) {
  for (bool can : {true, false}) {
    TSkinScrollBar* bar = Add(200, 19);
    bar->SetRange(0, 100, 0, 50);
    bar->SetCanFocused(can);
    EXPECT_EQ(bar->TabStop(), can);
    bar->SetFocus();
    MoveMouse(ScreenPoint(*bar, 100, 9));
    fw::test::SendKey(VK_RIGHT);
    fw::test::SendKey(VK_DOWN);
    fw::test::SendKey(VK_LEFT);
    fw::test::SendKey(VK_RIGHT);
    Wheel(-WHEEL_DELTA);
    EXPECT_EQ(bar->Position(), can ? 53 : 50) << can;
    Wheel(WHEEL_DELTA);
    EXPECT_EQ(bar->Position(), can ? 52 : 50) << can;
    delete bar;
  }
}

}  // namespace
}  // namespace skintest
