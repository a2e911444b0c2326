// The skinned frame on test forms: geometry, hit codes, layout, window states, region, painting,
// skin changes and bad skins. Real mouse input where a user would use the mouse.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Application.h"
#include "Gbk.h"
#include "SkinFormTestUtil.h"
#include "SkinPackage.h"
#include "SkinnedControl.h"
#include "TestInput.h"

namespace skin {
namespace {

using namespace skintest;
using fw::test::Pump;
using fw::test::PumpUntil;

// The application is initialised once per suite. Make's default client size of 641 x 339 gives a
// 649 x 369 window under the program skin, whose frame insets are 4, 26, 4, 4.
class FrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fw::App().Initialize();
  }
  std::unique_ptr<SkinnedForm> Make(fw::BorderStyle style = fw::BorderStyle::kSingle, int w = 641, int h = 339) {
    return std::make_unique<SkinnedForm>(style, w, h);
  }
};

// Closes the message boxes of this thread (the error report of a failed skin load).
int g_boxes_closed = 0;
// EnumThreadWindows callback. #32770 is the system dialog class used by message boxes. Posting
// IDOK closes a visible box without blocking, and the counter lets a test check how many boxes
// were closed. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CloseBox(HWND hwnd, LPARAM) {
  wchar_t cls[16] = {};
  GetClassNameW(hwnd, cls, 16);
  if (std::wstring(cls) == L"#32770" && IsWindowVisible(hwnd)) {
    PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    ++g_boxes_closed;
  }
  return TRUE;
}
// A thread timer still fires inside a message box's modal loop, so this closes a box that is
// raised during a synchronous Load.
void CALLBACK CloseMessageBoxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), CloseBox, 0); }

Rect WindowRectOf(const fw::Form& f) {
  RECT r{};
  GetWindowRect(f.Handle(), &r);
  return fw::FromRECT(r);
}

// Returns the frame thickness on each side (left, top, right, bottom), not a rectangle. Left and
// top are the client origin minus the window origin. Right and bottom are the window edge minus
// the client's far edge.
Rect ClientInset(const fw::Form& f) {
  RECT w{}, c{};
  GetWindowRect(f.Handle(), &w);
  GetClientRect(f.Handle(), &c);
  POINT o{0, 0};
  ClientToScreen(f.Handle(), &o);
  return {o.x - w.left, o.y - w.top, w.right - (o.x + c.right), w.bottom - (o.y + c.bottom)};
}

// ---- geometry ------------------------------------------------------------------------------------

TEST(FrameGeometryTest, ProgramSkinCarriedToTheWindowSize) {
  TSkinData d;
  d.LoadFromCompressedData(StoredSkinPackage());
  ASSERT_FALSE(d.Empty());
  // The program skin's picture is 160 x 145. The right and bottom fixed points move by the size
  // difference, while the left and top points stay. At 649 wide, FrameRT.x is 150 + 489 = 639 and
  // the client right is 649 - 4 = 645. At a height of 30 the client collapses to zero height at y
  // 26.
  const struct { int w, h; Rect client, caption; Point hit_rb; } cases[] = {
      {160, 145, {4, 26, 156, 141}, {4, 4, 156, 21}, {151, 135}},  // the picture's own size
      {649, 369, {4, 26, 645, 365}, {4, 4, 645, 21}, {640, 359}},  // the program's window
      {649, 30, {4, 26, 645, 26}, {4, 4, 645, 21}, {640, 20}},     // rolled up: no client left
  };
  for (const auto& c : cases) {
    const FrameGeometry g = ComputeFrameGeometry(d, c.w, c.h);
    EXPECT_EQ(g.FrameClientRect, c.client) << c.w << "x" << c.h;
    EXPECT_EQ(g.FrameCaptionRect, c.caption) << c.w << "x" << c.h;
    EXPECT_EQ(g.HitRB.x, c.hit_rb.x);
    EXPECT_EQ(g.HitRB.y, c.hit_rb.y);
    EXPECT_EQ(g.FrameLT.x, 8);
    EXPECT_EQ(g.FrameRT.x, 150 + c.w - 160);
    EXPECT_EQ(g.FrameRB.y, 139 + c.h - 145);
    EXPECT_TRUE(g.FrameButtonsRect.IsEmpty());
  }
}

// The snap distance is 5, for a 200 x 100 window in a 1280 x 800 work area. An edge less than 5
// pixels from the work-area edge, on either side, is pulled onto it; exactly 5 is left alone. At x
// = 1084 the right edge is 1284, 4 past 1280, so x becomes 1080. At y = 698 the bottom is 798, 2
// short, so y becomes 700.
TEST(FrameGeometryTest, MagneticSnapWithinTheDistance) {
  const Rect work{0, 0, 1280, 800};
  const struct { int x, y; Point want; } cases[] = {
      {4, 100, {0, 100}},     {5, 100, {5, 100}},      {-4, 100, {0, 100}},  {100, 3, {100, 0}},
      {1280 - 200 + 4, 100, {1080, 100}},              {1280 - 200 + 5, 100, {1085, 100}},
      {100, 800 - 100 - 2, {100, 700}},                {300, 300, {300, 300}},
  };
  for (const auto& c : cases) {
    const Point p = MagneticSnap(work, 5, c.x, c.y, 200, 100);
    EXPECT_EQ(p.x, c.want.x) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.want.y) << c.x << "," << c.y;
  }
}

// ---- the program's skin on a bsSingle form ------------------------------------------------------

TEST_F(FrameTest, ProgramSkinInsetsMinimumAndLayout) {
  auto f = Make();
  f->LoadProgramSkin();
  ShowActive(*f);
  ASSERT_TRUE(f->frame->SkinInUse());
  // With the skin in use, the insets come from the skin, the client size is kept, and WS_CAPTION
  // is removed, so the system draws no caption of its own.
  EXPECT_EQ(ClientInset(*f), (Rect{4, 26, 4, 4}));
  EXPECT_EQ(f->ClientRect().Width(), 641);  // the form keeps the client size it was given
  EXPECT_EQ(f->ClientRect().Height(), 339);
  EXPECT_EQ(f->GetBorderStyle(), fw::BorderStyle::kSingle);
  EXPECT_EQ(GetWindowLongPtrW(f->Handle(), GWL_STYLE) & WS_CAPTION, 0);

  MINMAXINFO mmi{};
  SendMessageW(f->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  // The minimum track size is 160 x 30, the picture's width and the rolled-up height used in the
  // geometry cases.
  EXPECT_EQ(mmi.ptMinTrackSize.x, 160);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 30);

  const int w = f->Width();
  ASSERT_EQ(w, 649);
  // Buttons are 18 wide with 2-pixel gaps, laid out from the right. The caption fills the space
  // from the system menu's right edge (17) to the roll-up button's left edge. maxbutton is hidden
  // because the border icons lack biMaximize.
  const struct { const char* name; Rect rect; bool visible; } objects[] = {
      {"closebutton", {w - 22, 4, w - 4, 21}, true}, {"minbutton", {w - 42, 4, w - 24, 21}, true},
      {"rollupbutton", {w - 62, 4, w - 44, 21}, true}, {"sysmenubutton", {4, 6, 17, 19}, true},
      {"caption1", {17, 4, w - 62, 21}, true},         {"maxbutton", {}, false},
      {"traybutton", {}, false},
  };
  for (const auto& o : objects) {
    TActiveSkinObject* obj = f->frame->FindObject(o.name);
    ASSERT_NE(obj, nullptr) << o.name;
    EXPECT_EQ(obj->Visible, o.visible) << o.name;
    if (o.visible) EXPECT_EQ(obj->ObjectRect, o.rect) << o.name;
  }
  EXPECT_EQ(f->frame->FindObject("MENUITEM"), nullptr);  // menu entries get no frame object
  // Seven objects: the five visible ones and the two hidden ones listed above.
  EXPECT_EQ(f->frame->FrameObjects().size(), 7u);
  // Hints are GBK-encoded, so the expected text goes through the same conversion.
  EXPECT_EQ(f->frame->FindObject("closebutton")->Hint, fw::GbkFromWide(L"关闭"));
  EXPECT_EQ(f->frame->FindObject("rollupbutton")->Hint, fw::GbkFromWide(L"向上卷拢"));

  const struct { int x, y; LRESULT want; } hits[] = {
      {100, 10, HTCAPTION}, {w - 13, 12, HTOBJECT}, {w - 33, 12, HTOBJECT}, {w - 53, 12, HTOBJECT},
      {10, 12, HTOBJECT},   {2, 2, HTOBJECT},       {1, 200, HTOBJECT},     {w - 1, 368, HTOBJECT},
      {300, 200, HTCLIENT}, {4, 26, HTCLIENT},      {644, 364, HTCLIENT},   {645, 364, HTOBJECT},
  };
  // The client spans 4,26 to 644,364 inclusive; column 645 is the first border column on the
  // right. A bsSingle form has no sizing codes, so border points answer HTOBJECT.
  for (const auto& h : hits) EXPECT_EQ(HitTestAt(*f, h.x, h.y), h.want) << h.x << "," << h.y;
}

TEST_F(FrameTest, SizeableFormHitCodesBordersAndCorners) {
  auto f = Make(fw::BorderStyle::kSizeable, 200, 100);
  f->frame->SetBorderIcons(fw::biSystemMenu | fw::biMinimize | fw::biMaximize);
  f->Load(PackSkin(SmallSkin(false)));
  ShowActive(*f);
  ASSERT_TRUE(f->frame->SkinInUse());
  const int w = f->Width(), h = f->Height();
  ASSERT_EQ(w, 210);
  // 200 + 5 + 5 = 210 and 100 + 20 + 5 = 125, because the small skin's client 5,20,55,45 leaves a
  // frame of 5, 20, 5, 5 around it in the 60 x 50 picture.
  ASSERT_EQ(h, 125);
  // HitLT 8,8; HitRT (w - 8),8; HitLB 8,(h - 8); HitRB (w - 8),(h - 8); border width 3.
  const struct { int x, y; LRESULT want; } cases[] = {
      {0, 0, HTTOPLEFT},       {2, 8, HTTOPLEFT},        {w - 1, 0, HTTOPRIGHT},     {w - 3, 8, HTTOPRIGHT},
      {0, h - 1, HTBOTTOMLEFT}, {w - 1, h - 1, HTBOTTOMRIGHT}, {100, 0, HTTOP},   {100, 2, HTTOP},
      {100, h - 1, HTBOTTOM},   {0, 60, HTLEFT},           {w - 1, 60, HTRIGHT},      {100, 3, HTCAPTION},
      {60, 10, HTCAPTION},      {w - 10, 10, HTOBJECT},    {100, 60, HTCLIENT},       {4, 60, HTOBJECT},
  };
  // Within 8 of a corner the hit points give corner codes; the 3-pixel border gives edge codes. At
  // x 100, y 3 is already past the top band, so it is caption. At 4,60 the point is beyond the
  // left band but before the client, which starts at 5, so it is an object.
  for (const auto& c : cases) EXPECT_EQ(HitTestAt(*f, c.x, c.y), c.want) << c.x << "," << c.y;

  // Maximised: no sizing codes, dragging leaves it where it is, restore brings the bounds back.
  const Rect before = WindowRectOf(*f);
  // cmMaximize toggles: this first call maximises.
  f->frame->RunCommand(cmMaximize);
  Pump(50);
  EXPECT_EQ(f->frame->FrameState(), FrameStates::Maximized);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const Rect max = WindowRectOf(*f);
  EXPECT_EQ(max, (Rect{work.left + 1, work.top + 1, work.right - 1, work.bottom - 1}));  // a screen-sized work area
  // A maximised window's corner gives no sizing code.
  EXPECT_EQ(HitTestAt(*f, 0, 0), HTOBJECT);
  RECT moving{max.left + 40, max.top + 40, max.right + 40, max.bottom + 40};
  // The frame writes the maximised bounds back into the WM_MOVING rectangle, so dragging doesn't
  // move the window.
  SendMessageW(f->Handle(), WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&moving));
  EXPECT_EQ(fw::FromRECT(moving), max);
  f->frame->RunCommand(cmMaximize);  // the button restores a maximised window
  Pump(50);
  EXPECT_EQ(f->frame->FrameState(), FrameStates::Normal);
  EXPECT_EQ(WindowRectOf(*f), before);
  EXPECT_TRUE(f->frame->RestoreBounds().IsEmpty());

  // Roll-up is refused because the border icons set above replaced the defaults, which included
  // biRollUp.
  f->frame->SetRollUp(true);
  EXPECT_FALSE(f->frame->RolledUp());  // no biRollUp
}

TEST_F(FrameTest, MagneticSnapWhileMoving) {
  auto f = Make(fw::BorderStyle::kSingle, 200, 100);
  f->Load(PackSkin(SmallSkin(false)));
  f->frame->Magnetic = true;
  ShowActive(*f);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int w = f->Width(), h = f->Height();
  // The same under-5 snap rule as the pure geometry case, applied through WM_MOVING against the
  // real work area; the width must survive the snap.
  for (const int d : {4, 5}) {
    RECT r{work.left + d, work.top + 200, work.left + d + w, work.top + 200 + h};
    SendMessageW(f->Handle(), WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, d == 4 ? work.left : work.left + d) << d;
    EXPECT_EQ(r.right - r.left, w);
  }
}

TEST_F(FrameTest, RollUpKeepsTheFrameAndEveryPointIsCaptionOrObject) {
  auto f = Make();
  f->LoadProgramSkin();
  ShowActive(*f);
  const int height = f->Height();
  // Rolled up, the window is only the 30-pixel strip. Sampling every 7th column and every 3rd row,
  // each point must be caption or object, never client and never a sizing code.
  f->frame->SetRollUp(true);
  Pump(30);
  EXPECT_TRUE(f->frame->RolledUp());
  EXPECT_EQ(f->Height(), 30);
  RECT c{};
  GetClientRect(f->Handle(), &c);
  EXPECT_EQ(c.bottom, 0);
  for (int y = 0; y < 30; y += 3) {
    for (int x = 0; x < f->Width(); x += 7) {
      const bool in_caption = x >= 17 && x < f->Width() - 62 && y >= 4 && y < 21;
      ASSERT_EQ(HitTestAt(*f, x, y), in_caption ? HTCAPTION : HTOBJECT) << x << "," << y;
    }
  }
  f->frame->SetRollUp(false);
  Pump(30);
  // Unrolling restores the window height and the 339-pixel client.
  EXPECT_EQ(f->Height(), height);
  EXPECT_EQ(f->ClientRect().Height(), 339);
}

TEST_F(FrameTest, NonMainFormMinimisesToTheBottomGridAndRestores) {
  auto a = Make(fw::BorderStyle::kSizeable, 200, 100);
  auto b = Make(fw::BorderStyle::kSizeable, 200, 100);
  // Two non-main forms minimise side by side along the bottom of the work area. Each becomes 60 x
  // 25, and the second takes the next 60-pixel slot.
  a->frame->SetBorderIcons(fw::biSystemMenu | fw::biMinimize);  // leaves the caption room at 60 pixels
  b->frame->SetBorderIcons(fw::biSystemMenu | fw::biMinimize);
  a->Load(PackSkin(SmallSkin(false)));
  b->Load(PackSkin(SmallSkin(false)));
  ShowActive(*a);
  ShowActive(*b);
  const Rect before = WindowRectOf(*a);
  a->frame->RunCommand(cmMinimize);
  b->frame->RunCommand(cmMinimize);
  Pump(30);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(a->frame->FrameState(), FrameStates::Minimized);
  EXPECT_EQ(WindowRectOf(*a), (Rect{work.left, work.bottom - 25, work.left + 60, work.bottom}));
  EXPECT_EQ(WindowRectOf(*b), (Rect{work.left + 60, work.bottom - 25, work.left + 120, work.bottom}));
  EXPECT_EQ(HitTestAt(*a, 30, 10), HTCAPTION);
  a->frame->SetRollUp(true);  // no roll-up while minimised
  EXPECT_FALSE(a->frame->RolledUp());
  // cmMinimize is a toggle: on a minimised window it restores the earlier bounds.
  a->frame->RunCommand(cmMinimize);  // pressed again: restore
  Pump(30);
  EXPECT_EQ(a->frame->FrameState(), FrameStates::Normal);
  EXPECT_EQ(WindowRectOf(*a), before);
}

// ---- region -------------------------------------------------------------------------------------

TEST_F(FrameTest, MaskGivesTheWindowItsRegionAndFollowsTheSize) {
  auto f = Make(fw::BorderStyle::kSizeable, 200, 100);
  f->Load(PackSkin(SmallSkin(true)));
  ShowActive(*f);
  ASSERT_TRUE(f->frame->HasWindowRegion());
  // GetWindowRgn copies the window's region into rgn, in window coordinates; ERROR means no region
  // is set, which counts as outside.
  auto region_has = [&](int x, int y) {
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(f->Handle(), rgn);
    const bool in = kind != ERROR && PtInRegion(rgn, x, y);
    DeleteObject(rgn);
    return in;
  };
  for (int round = 0; round < 2; ++round) {
    const int w = f->Width(), h = f->Height();
    // The corner triangles keep their picture size at every window size: (3,0) and (w - 4,0) are
    // the first pixels inside. The second round repeats the checks after resizing to 300 x 180.
    const struct { int x, y; bool in; } cases[] = {
        {0, 0, false}, {1, 1, false}, {2, 0, false}, {3, 0, true}, {w - 1, 0, false}, {w - 4, 0, true},
        {0, h - 1, false}, {w - 1, h - 1, false}, {w / 2, 0, true}, {w / 2, h / 2, true}, {0, h / 2, true},
    };
    for (const auto& c : cases) EXPECT_EQ(region_has(c.x, c.y), c.in) << w << "x" << h << " " << c.x << "," << c.y;
    // Near the cut corner the mask decides the sizing border.
    EXPECT_EQ(HitTestAt(*f, 3, 0), HTTOPLEFT);
    f->SetBounds(f->Left(), f->Top(), 300, 180);
    Pump(30);
  }
  f->Load(PackSkin(SmallSkin(false)));  // a skin without a mask: rectangular again
  Pump(30);
  EXPECT_FALSE(f->frame->HasWindowRegion());
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  // Without a region, GetWindowRgn reports ERROR.
  EXPECT_EQ(GetWindowRgn(f->Handle(), rgn), ERROR);
  DeleteObject(rgn);
}

// ---- painting ------------------------------------------------------------------------------------

TEST_F(FrameTest, FramePaintedFromTheSkinBandsAroundTheClient) {
  auto f = Make(fw::BorderStyle::kSingle, 200, 100);
  f->Load(PackSkin(SmallSkin(false)));
  ShowActive(*f);
  const int w = f->Width(), h = f->Height();
  // Into a bitmap larger than the window: nothing may land outside it, nor on the client.
  constexpr COLORREF kSentinel = RGB(1, 2, 3);
  // The bitmap is 20 pixels wider and taller than the window and filled with a sentinel colour, so
  // any stray write is visible.
  fw::MemoryDc mem(nullptr, w + 20, h + 20);
  ASSERT_TRUE(mem);
  fw::BrushPtr brush(CreateSolidBrush(kSentinel));
  RECT all{0, 0, w + 20, h + 20};
  FillRect(mem.get(), &all, brush.get());
  f->frame->PaintSkinFrame(mem.get());
  const struct { int x, y; COLORREF want; } cases[] = {
      {0, 0, kBorder},           {w - 1, h - 1, kBorder},    {30, 10, kCaption},  {w - 4, 10, kCaption},
      {w / 2, h / 2, kSentinel},  // the client is never painted over
      {w, 5, kSentinel},          {5, h, kSentinel},          {w + 10, h + 10, kSentinel},
      {w - 11, 10, kButton},      // the close button, normal look
  };
  // Expected pixels: border colour at both corners, caption colour in the band, and the sentinel
  // over the client and beyond w and h. The close button's normal look sits at w - 11.
  for (const auto& c : cases) EXPECT_EQ(GetPixel(mem.get(), c.x, c.y), c.want) << c.x << "," << c.y;
  // And on screen.
  EXPECT_EQ(WindowPixel(*f, 0, 0), kBorder);
  EXPECT_EQ(WindowPixel(*f, w - 11, 10), kButton);
  // The client background is the picture's client part, repeated from the client's corner.
  HDC dc = GetDC(f->Handle());
  EXPECT_EQ(GetPixel(dc, 3, 3), kClient);
  ReleaseDC(f->Handle(), dc);
}

TEST_F(FrameTest, EmptySkinGivesThePlainFrameWithoutClosing) {
  auto f = Make(fw::BorderStyle::kSingle, 300, 120);
  f->LoadProgramSkin();
  ShowActive(*f);
  ASSERT_TRUE(f->frame->SkinInUse());
  HWND before = f->Handle();
  // A skin data component with nothing loaded.
  auto* empty = new SkinDataComponent(f.get());
  f->frame->SetSkinData(empty);
  Pump(50);
  EXPECT_TRUE(IsWindow(before));
  EXPECT_EQ(f->Handle(), before);
  EXPECT_FALSE(f->frame->SkinInUse());
  // The plain frame has insets 3, 22, 3, 3. The width stays 308, the program skin's 8 frame pixels
  // plus the 300 client.
  EXPECT_EQ(ClientInset(*f), (Rect{3, 22, 3, 3}));
  EXPECT_EQ(f->Width(), 649 - 641 + 300);  // a skin change keeps the window's size
  ASSERT_EQ(f->frame->FrameObjects().size(), 6u);  // the fallback buttons
  const int w = f->Width();
  // The plain frame is painted in system colours.
  EXPECT_EQ(WindowPixel(*f, 0, 0), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(WindowPixel(*f, 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(WindowPixel(*f, w - 12, 6), GetSysColor(COLOR_BTNFACE));  // inside the close button
  // Plain buttons are 17 wide, 3 pixels from the right; the system menu button sits at the left.
  EXPECT_EQ(f->frame->FindObject("closebutton")->ObjectRect, (Rect{w - 20, 4, w - 3, 21}));
  EXPECT_FALSE(f->frame->FindObject("maxbutton")->Visible);
  EXPECT_TRUE(f->frame->FindObject("rollupbutton")->Visible);
  EXPECT_EQ(f->frame->FindObject("sysmenubutton")->ObjectRect, (Rect{3, 4, 20, 21}));
  EXPECT_EQ(HitTestAt(*f, 100, 10), HTCAPTION);
  EXPECT_EQ(HitTestAt(*f, w - 10, 10), HTOBJECT);
  EXPECT_EQ(HitTestAt(*f, 100, 60), HTCLIENT);
  // A damaged package for the skin data in use: the load reports its error (a message box, closed
  // here), sends no WM_SKIN_CHANGED, and the plain frame takes over; the window stays.
  f->frame->SetSkinData(f->data);
  ASSERT_TRUE(f->frame->SkinInUse());
  Bytes broken = PackSkin(SmallSkin(false));
  // Cutting the deflated stream in half damages the package.
  broken.resize(broken.size() / 2);
  // The timer fires every 50 ms during the synchronous Load and closes the error box; exactly one
  // box is expected.
  g_boxes_closed = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseMessageBoxes);
  f->Load(broken);
  KillTimer(nullptr, timer);
  EXPECT_EQ(g_boxes_closed, 1);
  Pump(50);
  EXPECT_TRUE(IsWindow(before));
  EXPECT_FALSE(f->frame->SkinInUse());
  EXPECT_EQ(f->frame->FrameObjects().size(), 6u);
  EXPECT_EQ(ClientInset(*f), (Rect{3, 22, 3, 3}));
}


}  // namespace
}  // namespace skin

namespace skin {
namespace {

using namespace skintest;
using fw::test::Pump;

// Paints the frame into a bitmap 20 pixels larger than the window, pre-filled with a colour the
// skins here never use, and counts the pixels painted outside the window or over the client.
int PixelsPaintedOutside(SkinnedForm& f) {
  // Returns -1 if the memory bitmap can't be made.
  constexpr COLORREF kSentinel = RGB(1, 2, 3);
  const int w = f.Width(), h = f.Height();
  fw::MemoryDc mem(nullptr, w + 20, h + 20);
  if (!mem) return -1;
  fw::BrushPtr brush(CreateSolidBrush(kSentinel));
  RECT all{0, 0, w + 20, h + 20};
  FillRect(mem.get(), &all, brush.get());
  // Uses whichever painter the frame would use: skin or plain.
  if (f.frame->SkinInUse())
    f.frame->PaintSkinFrame(mem.get());
  else
    f.frame->PaintPlainFrame(mem.get());
  RECT client{};
  GetClientRect(f.Handle(), &client);
  POINT o{0, 0};
  ClientToScreen(f.Handle(), &o);
  RECT wr{};
  GetWindowRect(f.Handle(), &wr);
  // Client rectangle in window coordinates: the client origin's offset from the window's top-left,
  // extended by the client size.
  const Rect c{o.x - wr.left, o.y - wr.top, o.x - wr.left + client.right, o.y - wr.top + client.bottom};
  int n = 0;
  for (int y = 0; y < h + 20; ++y)
    for (int x = 0; x < w + 20; ++x) {
      // A pixel counts if it lies beyond the window's width or height, or over the client.
      const bool outside = x >= w || y >= h || (x >= c.left && x < c.right && y >= c.top && y < c.bottom);
      if (outside && GetPixel(mem.get(), x, y) != kSentinel) ++n;
    }
  return n;
}

// Every 7th object is a caption and the rest are stdbuttons. Positions spread as (i * 37) % 700 -
// 50 and (i * 13) % 80 - 20, so some lie left of or above the picture (i = 0 gives -50,-20).
// activepictureindex cycles -1, 0, 1, and picture 1 doesn't exist in the small skin. Every 5th
// object uses cmdefault.
std::string ManyObjects(int n) {
  std::string t = "[SKINOBJECTS]\r\ncount=" + std::to_string(n) + "\r\n";
  for (int i = 0; i < n; ++i) t += std::to_string(i) + "=o" + std::to_string(i) + (i % 7 == 0 ? ":caption\r\n" : ":stdbutton\r\n");
  for (int i = 0; i < n; ++i) {
    const int x = (i * 37) % 700 - 50, y = (i * 13) % 80 - 20;
    t += "[o" + std::to_string(i) + "]\r\nactivepictureindex=" + std::to_string(i % 3 - 1) +
         "\r\nskinrectinapicture=" + std::to_string(i % 2) + "\r\nskinrect=" + std::to_string(x) + "," +
         std::to_string(y) + "," + std::to_string(x + 12) + "," + std::to_string(y + 12) +
         "\r\nactiveskinrect=12,0,24,12\r\nmorphing=1\r\ntextrect=0,0,400,14\r\ncommand=" +
         (i % 5 == 0 ? "cmdefault" : "cmrollup") + "\r\n";
  }
  return t;
}

TEST(FrameBadSkin, NoCrashNoPaintOutsideTheWindowAndTheFallbackWhereNeeded) {
  fw::App().Initialize();
  // Object rectangles lie far outside or before the 60 x 50 main picture and the 48 x 12 active
  // picture, and rollupbutton names active picture 7, which doesn't exist.
  const std::string outside_objects =
      "[SKINOBJECTS]\r\ncount=3\r\n0=caption1:caption\r\n1=closebutton:stdbutton\r\n2=rollupbutton:stdbutton\r\n"
      "[caption1]\r\nactivepictureindex=0\r\nskinrect=-40,-9,900,300\r\nactiveskinrect=300,300,900,900\r\n"
      "morphing=1\r\ntextrect=-5,-5,2000,400\r\nframerect=500,500,900,520\r\nframetextrect=1,1,300,10\r\n"
      "[closebutton]\r\nactivepictureindex=0\r\nskinrectinapicture=1\r\nskinrect=40,0,400,300\r\n"
      "activeskinrect=100,100,460,400\r\nmorphing=1\r\ndownrect=-50,-50,0,0\r\ncommand=cmclose\r\n"
      "[rollupbutton]\r\nactivepictureindex=7\r\nskinrectinapicture=1\r\nskinrect=0,0,12,12\r\ncommand=cmrollup\r\n";
  TestSkin small = SmallSkin(false);
  // skin_in_use is false where the skin is refused: with no main picture, or a zero-sized one, the
  // plain frame takes over.
  const struct {
    const char* name;
    TestSkin skin;
    bool skin_in_use;
  } cases[] = {
      {"rectangles outside the pictures",
       {small.main, {}, small.main, small.active,
        SmallSkinText("captionrect=-30,-30,900,400\r\nbuttonsrect=20,-5,2000,900\r\nmaskrectarea=-10,-10,500,500\r\n"
                      "bgpictureindex=0\r\n",
                      outside_objects)},
       true},
      {"client rectangle beyond the picture",
       {small.main, {}, {}, small.active, SmallSkinText("clientrect=-20,-30,300,400\r\n")}, true},
      {"no main picture", {{}, {}, {}, small.active, SmallSkinText()}, false},
      {"a zero-sized main picture", {Bmp24(0, 0, [](int, int) { return 0; }), {}, {}, small.active, SmallSkinText()},
       false},
      {"hundreds of frame objects", {small.main, {}, {}, small.active, SmallSkinText("", ManyObjects(600))}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = std::make_unique<SkinnedForm>(fw::BorderStyle::kSizeable, 300, 120);
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseMessageBoxes);  // a refused skin is reported
    f->Load(PackSkin(c.skin));
    KillTimer(nullptr, timer);
    ShowActive(*f);
    EXPECT_EQ(f->frame->SkinInUse(), c.skin_in_use);
    EXPECT_EQ(PixelsPaintedOutside(*f), 0);
    RECT client{};
    GetClientRect(f->Handle(), &client);
    EXPECT_LE(client.right, f->Width());
    EXPECT_LE(client.bottom, f->Height());
    // Hit tests include points 2 pixels outside the window; the results are ignored, since only
    // the absence of a crash matters.
    for (int y = -2; y < f->Height() + 2; y += 5)
      for (int x = -2; x < f->Width() + 2; x += 9) HitTestAt(*f, x, y);
    // Hover and leave every object: morphs with looks outside their pictures draw nothing wrong.
    for (const auto& o : f->frame->FrameObjects()) {
      o->MouseEnter();
      // A morph factor of 0.4 forces a partial blend between the normal and active looks, which is
      // then painted at once.
      o->MorphKf = 0.4;
      f->frame->PaintObjectNow(o.get());
      o->MouseLeave();
    }
    f->frame->RefreshFrame(true);
    Pump(60);
    EXPECT_TRUE(IsWindow(f->Handle()));
  }
}

TEST(FrameBadSkin, WindowSmallerThanTheMainPicture) {
  fw::App().Initialize();
  auto f = std::make_unique<SkinnedForm>(fw::BorderStyle::kSizeable, 20, 5);
  f->Load(PackSkin(SmallSkin(false)));
  ShowActive(*f);
  EXPECT_GE(f->Width(), 60);  // grown to the skin's minimum
  EXPECT_GE(f->Height(), 25);
  // Made smaller by the program: the system keeps it at the minimum track size the frame gives.
  f->SetBounds(f->Left(), f->Top(), 40, 20);
  Pump(30);
  // The window is held at exactly 60 x 25, the frame's minimum track size.
  EXPECT_EQ(f->Width(), 60);
  EXPECT_EQ(f->Height(), 25);
  EXPECT_EQ(PixelsPaintedOutside(*f), 0);
}

TEST(FrameAlpha, TranslucentWindowAndFadeIn) {
  fw::App().Initialize();
  ASSERT_TRUE(LayeredWindowsSupported());
  {
    auto f = std::make_unique<SkinnedForm>(fw::BorderStyle::kSingle, 200, 100);
    f->frame->SetAlphaBlend(true);
    // Once loaded, the value 250 is applied with LWA_ALPHA.
    f->frame->SetAlphaBlendValue(250);
    f->Load(PackSkin(SmallSkin(false)));
    ShowActive(*f);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_NE(GetWindowLongPtrW(f->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    ASSERT_TRUE(GetLayeredWindowAttributes(f->Handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 250);
    EXPECT_NE(flags & LWA_ALPHA, 0u);
    // Switching alpha blending off removes WS_EX_LAYERED at once.
    f->frame->SetAlphaBlend(false);
    EXPECT_EQ(GetWindowLongPtrW(f->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  }
  {
    // The fade-in alone ends opaque, without the layered style.
    auto f = std::make_unique<SkinnedForm>(fw::BorderStyle::kSingle, 200, 100);
    f->frame->AlphaBlendAnimation = true;
    f->Load(PackSkin(SmallSkin(false)));
    f->Show();
    EXPECT_NE(GetWindowLongPtrW(f->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);  // starts invisible
    // PumpUntil returns true once the layered style has cleared, which marks the end of the fade.
    EXPECT_TRUE(fw::test::PumpUntil([&] { return (GetWindowLongPtrW(f->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) == 0; }));
  }
}

}  // namespace
}  // namespace skin

namespace skin {
namespace {

using namespace skintest;
using fw::test::Pump;
using fw::test::PumpUntil;

// The frame painted into a bitmap of the window's size.
std::vector<COLORREF> PaintedFrame(SkinnedForm& f) {
  const int w = f.Width(), h = f.Height();
  fw::MemoryDc mem(nullptr, w, h);
  f.frame->PaintSkinFrame(mem.get());
  std::vector<COLORREF> px;
  // Only the top 26 rows are kept, the program skin's caption band, stored row-major at y * w + x.
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < w; ++x) px.push_back(GetPixel(mem.get(), x, y));
  return px;
}

TEST(FrameCaption, TooLongCaptionEndsInDotsInsideItsArea) {
  fw::App().Initialize();
  SkinnedForm f(fw::BorderStyle::kSingle, 300, 100);
  f.LoadProgramSkin();
  ShowActive(f);
  auto& caption = dynamic_cast<TSkinCaptionObject&>(*f.frame->FindObject("caption1"));
  const int text_width = caption.ObjectRect.Width() - 5;  // textrect 5,0,152,17 carried to the object
  f.SetText("Short");
  const std::vector<COLORREF> short_frame = PaintedFrame(f);
  // Sixty wide letters are certain to overflow the caption's text area.
  const std::wstring long_text(60, L'W');
  f.SetText(fw::GbkFromWide(long_text));
  const std::vector<COLORREF> long_frame = PaintedFrame(f);
  std::wstring cut;
  {
    fw::MemoryDc dc(nullptr, 1, 1);
    // The truncation is measured with the frame's caption font in a 1 x 1 DC, at the same width
    // the frame uses.
    const fw::SelectGuard font(dc.get(), f.frame->CaptionFont(caption));
    cut = TruncateTextToWidth(dc.get(), long_text, text_width);
  }
  ASSERT_EQ(cut.substr(cut.size() - 3), L"...");
  ASSERT_LT(cut.size(), long_text.size());
  f.SetText(fw::GbkFromWide(cut));
  // Identical frame pixels show that the frame drew exactly the truncated text.
  EXPECT_EQ(PaintedFrame(f), long_frame);  // what was drawn is the shortened text with "..."
  // Right of the caption object (the buttons) nothing changed.
  const int w = f.Width();
  // Columns right of the caption object, where the buttons are, must not change: the long text
  // doesn't spill onto them.
  for (int y = 0; y < 26; ++y)
    for (int x = caption.ObjectRect.right; x < w; ++x)
      ASSERT_EQ(long_frame[static_cast<size_t>(y * w + x)], short_frame[static_cast<size_t>(y * w + x)]) << x << "," << y;
}

TEST(FrameObjects, AnimationPlaysOnHoverAndUserObjectsPaintThemselves) {
  fw::App().Initialize();
  TestSkin s = SmallSkin(false);
  // Active picture 1: a strip of four 12 x 12 frames in four colours.
  const COLORREF strip[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255)};
  // x / 12 maps columns 0..47 to frames 0..3.
  s.active.push_back(Bmp24(48, 12, [&](int x, int) { return strip[x / 12]; }));
  s.text = SmallSkinText("",
                         "[SKINOBJECTS]\r\ncount=3\r\n0=caption1:caption\r\n1=anim1:animate\r\n2=user1:userobject\r\n"
                         "[caption1]\r\nskinrect=5,3,55,17\r\ntextrect=2,0,48,14\r\n"
                         "[anim1]\r\nactivepictureindex=1\r\nskinrectinapicture=1\r\nskinrect=0,0,12,12\r\n"
                         "activeskinrect=0,0,12,12\r\ncountframes=4\r\nbuttonstyle=1\r\ntimerinterval=25\r\n"
                         "command=cmrollup\r\n"
                         "[user1]\r\nskinrect=20,5,30,15\r\n");
  SkinnedForm f(fw::BorderStyle::kSingle, 200, 100);
  std::vector<Rect> painted;
  // Called for the userobject; it fills the rectangle with RGB(7,7,7) as a marker that can be read
  // back.
  f.frame->OnPaintEvent = [&](TSkinForm*, const std::string& id, HDC dc, const Rect& r) {
    EXPECT_EQ(id, "user1");
    fw::BrushPtr b(CreateSolidBrush(RGB(7, 7, 7)));
    const RECT rc = fw::ToRECT(r);
    FillRect(dc, &rc, b.get());
    painted.push_back(r);
  };
  f.Load(PackSkin(s));
  ShowActive(f);
  f.frame->PaintFrame();
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted.back(), (Rect{20, 5, 30, 15}));  // in the left corner area: it stays
  EXPECT_EQ(WindowPixel(f, 25, 10), RGB(7, 7, 7));

  auto& anim = dynamic_cast<TSkinAnimateObject&>(*f.frame->FindObject("anim1"));
  const int w = f.Width();
  EXPECT_EQ(anim.ObjectRect, (Rect{w - 17, 3, w - 5, 15}));  // placed in the row as the roll-up button
  const Point centre{anim.ObjectRect.left + 6, anim.ObjectRect.top + 6};
  EXPECT_EQ(WindowPixel(f, centre.x, centre.y), strip[0]);
  // countframes=4, so Frame counts from 1 to 4; frame 4 shows strip[3].
  f.frame->TrackObjectUnderMouse(centre, true);  // hovered: plays forward to the last frame
  ASSERT_TRUE(PumpUntil([&] { return anim.Frame == 4 && !anim.Playing; }));
  EXPECT_EQ(WindowPixel(f, centre.x, centre.y), strip[3]);
  f.frame->TrackObjectUnderMouse({-1, -1}, true);  // left: back to the first
  ASSERT_TRUE(PumpUntil([&] { return anim.Frame == 1 && !anim.Playing; }));
  EXPECT_EQ(WindowPixel(f, centre.x, centre.y), strip[0]);
  // As a button it runs its command when released over it.
  f.frame->TrackObjectUnderMouse(centre, true);
  // buttonstyle=1 makes the animation act as a button. Its cmrollup command works because the
  // default border icons include biRollUp.
  anim.MouseUp(centre.x, centre.y, MouseButton::Left);
  EXPECT_TRUE(f.frame->RolledUp());
}

// A skinned control of the form: counts the two steps of a skin change.
class CountingControl : public fw::Control, public SkinnedControl {
 public:
  CountingControl(fw::Component* owner, SkinDataComponent* data) : fw::Control(owner), data_(data) {}
  const char* ClassName() const override { return "TCountingControl"; }
  SkinDataComponent* SkinDataRef() const override { return data_; }
  void PrepareSkinChange() override { ++prepared; }
  void ApplySkinChange() override {
    ++applied;
    // The skin data's pictures are there when the change is applied.
    if (data_) pictures_ready = data_->Pictures().Picture() != nullptr;
  }
  int prepared = 0, applied = 0;
  bool pictures_ready = false;

 private:
  SkinDataComponent* data_;
};

TEST(FrameSkinChange, PassedOnToTheSkinnedControlsOfItsSkinData) {
  fw::App().Initialize();
  SkinnedForm f(fw::BorderStyle::kSingle, 200, 100);
  // A second skin data that stays empty. The control bound to it must not be notified when f.data
  // changes.
  auto* other = new SkinDataComponent(&f);
  auto* mine = new CountingControl(&f, f.data);
  mine->SetParent(&f);
  auto* theirs = new CountingControl(&f, other);
  theirs->SetParent(&f);
  f.LoadProgramSkin();
  EXPECT_EQ(mine->prepared, 1);
  EXPECT_EQ(mine->applied, 1);
  EXPECT_TRUE(mine->pictures_ready);
  EXPECT_EQ(theirs->prepared, 0);
  EXPECT_EQ(theirs->applied, 0);
  EXPECT_TRUE(f.frame->SkinInUse());
}

TEST(FrameLayered, EveryVersionFromWindows2000On) {
  // Under Wine GetVersion reports a later Windows: translucency must not be switched off there.
  const DWORD v = GetVersion();
  // The low byte of the low word is the major version; 5 is Windows 2000.
  EXPECT_GE(LOBYTE(LOWORD(v)), 5);
  EXPECT_TRUE(LayeredWindowsSupported());
}

}  // namespace
}  // namespace skin
