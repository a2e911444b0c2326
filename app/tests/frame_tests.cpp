// The main window's skinned frame driven with the real mouse: caption, caption buttons, roll-up,
// minimise and restore of the application, the system menu, hover looks; resource counts over many
// hovers and roll-ups; screenshots of the frame in its states.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "Gbk.h"
#include "ResourceCounts.h"
#include "Screenshot.h"
#include "SkinFormTestUtil.h"
#include "TestInput.h"
#include "Unit1.h"

namespace app {
namespace {

using namespace fw::test;
using skin::TActiveSkinObject;
using skin::TSkinForm;
using skintest::ScreenPoint;

// The outer size is the stored client plus the frame: 641 + 4 + 4 = 649 wide and 339 + 26 + 4 =
// 369 tall.
constexpr int kW = 649, kH = 369;  // 641 x 339 client in the 4, 26, 4, 4 frame

// The look of the skin's active picture 2 (active.bmp) at (x, y): what a caption button shows.
COLORREF ActivePicturePixel(const TSkinForm& f, int x, int y) {
  HBITMAP pic = f.SkinData()->Pictures().ActivePicture(2);
  // GetPixel reads only through a device context, so the picture is wrapped in one for the
  // duration of the read.
  fw::MemoryDc dc(pic);
  return GetPixel(dc.get(), x, y);
}

// The main picture's pixel at (x, y), which the frame's corners are checked against.
COLORREF MainPicturePixel(const TSkinForm& f, int x, int y) {
  fw::MemoryDc dc(f.SkinData()->Pictures().Picture());
  return GetPixel(dc.get(), x, y);
}

// The program's window, shown in front, with what the tests do to it.
struct FrameWindow {
  // Each FrameWindow owns a fresh form with no owner, already shown and in front, so every test
  // starts from an active frame.
  FrameWindow() : form(std::make_unique<TForm1>(nullptr)) { ShowFront(); }
  void ShowFront() {
    form->Show();
    // Making the form the foreground window is what gives the frame its active look, which the
    // pixel checks expect.
    SetForegroundWindow(form->Handle());
    Pump(100);
  }
  TSkinForm& frame() { return *form->SkinForm1; }
  TActiveSkinObject& Object(const char* name) { return *frame().FindObject(name); }
  // Points are in window coordinates: (0, 0) is the frame's top-left pixel and the caption band
  // spans y 0 to 25.
  POINT At(int x, int y) { return ScreenPoint(*form, x, y); }
  POINT CenterOf(const char* name) {
    const skin::Rect& r = Object(name).ObjectRect;
    // The midpoint uses integer division: a rect from 10 to 26 gives 18.
    return At((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // Both down/up pairs go in one SendInput call, so they arrive together at one spot and the
  // system reports a double click.
  void DoubleClickAt(POINT p) {
    MoveMouse(p);
    // Zero-initialised inputs carry no move flag, so each click lands where MoveMouse left the
    // cursor.
    INPUT in[4]{};
    for (INPUT& i : in) i.type = INPUT_MOUSE;
    in[0].mi.dwFlags = in[2].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = in[3].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(4, in, sizeof(INPUT));
    Pump(100);
  }
  void RightClickAt(POINT p) {
    MoveMouse(p);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, in, sizeof(INPUT));
    Pump(100);
  }
  std::unique_ptr<TForm1> form;
};

// Every TEST_F builds a new FrameWindow, and destroys it afterwards, so state such as a roll-up
// never carries into the next test.
class MainFrame : public ::testing::Test, public FrameWindow {};

TEST_F(MainFrame, SkinnedFrameAroundTheStoredClient) {
  RECT w{}, c{};
  GetWindowRect(form->Handle(), &w);
  GetClientRect(form->Handle(), &c);
  POINT o{0, 0};
  ClientToScreen(form->Handle(), &o);
  EXPECT_EQ(w.right - w.left, kW);
  EXPECT_EQ(w.bottom - w.top, kH);
  EXPECT_EQ(o.x - w.left, 4);
  EXPECT_EQ(o.y - w.top, 26);
  EXPECT_EQ(w.right - (o.x + c.right), 4);
  EXPECT_EQ(w.bottom - (o.y + c.bottom), 4);
  // With WS_CAPTION cleared the system draws no caption; the 26-pixel top band comes from the
  // skin.
  EXPECT_EQ(GetWindowLongPtrW(form->Handle(), GWL_STYLE) & WS_CAPTION, 0);
  MINMAXINFO mmi{};
  // Sending the message directly reads what the window's handling leaves in the structure; the
  // 30-pixel minimum height equals the rolled-up height checked below.
  SendMessageW(form->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.x, 160);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 30);
  EXPECT_EQ(frame().AlphaBlendValue(), 250);
  EXPECT_FALSE(frame().AlphaBlend());
  EXPECT_EQ(frame().BorderIcons(), unsigned{fw::biSystemMenu | fw::biMinimize | fw::biRollUp});
  EXPECT_EQ(form->BorderIcons(), 0u);
  // Painted from the skin: the corner of the main picture, the active caption text in white.
  EXPECT_EQ(skintest::WindowPixel(*form, 0, 0), MainPicturePixel(frame(), 0, 0));
  // The opposite corner, window pixel (648, 368), is compared with point (159, 144) of the main
  // picture.
  EXPECT_EQ(skintest::WindowPixel(*form, kW - 1, kH - 1), MainPicturePixel(frame(), 159, 144));
  // The three points 13, 33 and 53 pixels from the right edge and (10, 12) fall on caption
  // buttons; the left border and the bottom row also answer HTOBJECT rather than a sizing code.
  const struct { int x, y; LRESULT want; } hits[] = {
      {300, 12, HTCAPTION}, {kW - 13, 12, HTOBJECT}, {kW - 33, 12, HTOBJECT}, {kW - 53, 12, HTOBJECT},
      {10, 12, HTOBJECT},   {300, 200, HTCLIENT},    {0, 200, HTOBJECT},      {300, kH - 1, HTOBJECT},
  };
  // The streamed coordinates name the entry that failed.
  for (const auto& h : hits) EXPECT_EQ(skintest::HitTestAt(*form, h.x, h.y), h.want) << h.x << "," << h.y;
}

TEST_F(MainFrame, CaptionDoubleClickAndRollUpButtonRollUpAndDown) {
  // An immediately called lambda lets the starting rectangle be const.
  const RECT before = [&] { RECT r{}; GetWindowRect(form->Handle(), &r); return r; }();
  DoubleClickAt(At(300, 12));
  // The height is polled while messages are pumped, so a roll-up that completes over several
  // messages still passes.
  ASSERT_TRUE(PumpUntil([&] { return form->Height() == 30; }));
  EXPECT_TRUE(frame().RolledUp());
  EXPECT_EQ(form->Width(), kW);
  DoubleClickAt(At(300, 12));
  ASSERT_TRUE(PumpUntil([&] { return form->Height() == kH; }));
  EXPECT_FALSE(frame().RolledUp());
  RECT after{};
  GetWindowRect(form->Handle(), &after);
  EXPECT_EQ(after.left, before.left);  // a double-click does not drag the window
  EXPECT_EQ(after.top, before.top);

  ClickAt(CenterOf("rollupbutton"));
  ASSERT_TRUE(PumpUntil([&] { return form->Height() == 30; }));
  // Rolled up, the 30-pixel window is only caption and bottom border: 30 - 26 - 4 leaves a client
  // 0 pixels tall.
  EXPECT_EQ(form->ClientRect().Height(), 0);
  ClickAt(CenterOf("rollupbutton"));
  ASSERT_TRUE(PumpUntil([&] { return form->Height() == kH; }));
  EXPECT_EQ(form->ClientRect().Height(), 339);
}

TEST_F(MainFrame, CloseButtonClosesOnlyWhenReleasedOverIt) {
  HWND hwnd = form->Handle();
  // Pressed over the close button but released over the client, the press must be dropped without
  // closing.
  Drag(CenterOf("closebutton"), At(300, 200));  // pressed, then let go over the client
  Pump(150);
  EXPECT_TRUE(IsWindow(hwnd));
  // -1 means no skin object still holds the mouse after the release.
  EXPECT_EQ(frame().CaptureObject(), -1);
  // The reference dynamic_cast throws std::bad_cast if the object is not a TSkinButtonObject.
  EXPECT_FALSE(dynamic_cast<skin::TSkinButtonObject&>(Object("closebutton")).Down);
  Drag(CenterOf("closebutton"), At(kW - 33, 12));  // let go over the minimise button: no command
  Pump(150);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_FALSE(IsIconic(hwnd));
  ClickAt(CenterOf("closebutton"));
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); }));
}

TEST_F(MainFrame, HoverMorphsTheButtonAndLeavingMorphsBack) {
  // Starting over the client leaves no button hovered before the first sample.
  MoveMouse(At(300, 200));
  Pump(100);
  const skin::Rect r = Object("closebutton").ObjectRect;
  const int cx = r.left + 9, cy = r.top + 8;
  // The normal look is read from offset (43, 40) of the active picture and the hovered look from
  // (64, 41); the same point (9, 8) inside the button is sampled in both.
  EXPECT_EQ(skintest::WindowPixel(*form, cx, cy), ActivePicturePixel(frame(), 43 + 9, 40 + 8));
  const int paints = frame().FramePaints();
  std::vector<double> steps;
  MoveMouse(CenterOf("closebutton"));
  // Each distinct MorphKf value seen while pumping is kept; a jump straight to 1.0 would leave at
  // most two entries, so three or more prove an in-between step.
  ASSERT_TRUE(PumpUntil([&] {
    const double k = Object("closebutton").MorphKf;
    if (steps.empty() || steps.back() != k) steps.push_back(k);
    return k >= 1.0;
  }, 2000));
  EXPECT_GE(steps.size(), 3u);  // passed through looks in between, not a jump
  EXPECT_EQ(skintest::WindowPixel(*form, cx, cy), ActivePicturePixel(frame(), 64 + 9, 41 + 8));
  MoveMouse(At(300, 200));
  ASSERT_TRUE(PumpUntil([&] { return Object("closebutton").MorphKf <= 0.0; }, 2000));
  EXPECT_EQ(skintest::WindowPixel(*form, cx, cy), ActivePicturePixel(frame(), 43 + 9, 40 + 8));
  // An unchanged frame-paint count shows the morph redrew only the button.
  EXPECT_EQ(frame().FramePaints(), paints);  // only the button was repainted
}

TEST_F(MainFrame, MovingAcrossTheClientRepaintsNoFrame) {
  MoveMouse(At(20, 100));
  Pump(100);
  const int frames = frame().FramePaints(), objects = frame().ObjectPaints();
  // The cursor moves 25 times, x from 20 to 620 in steps of 25 and y from 102 to 162, all inside
  // the client.
  for (int x = 20; x < kW - 20; x += 25) MoveMouse(At(x, 100 + x / 10));
  Pump(100);
  EXPECT_EQ(frame().FramePaints(), frames);
  EXPECT_EQ(frame().ObjectPaints(), objects);
}

TEST_F(MainFrame, HoveringWhileInactiveChangesNothing) {
  // A second form taken to the foreground makes the main frame inactive.
  fw::Form other(nullptr);
  other.SetBounds(0, 0, 120, 80);
  other.Show();
  SetForegroundWindow(other.Handle());
  ASSERT_TRUE(PumpUntil([&] { return !frame().IsFormActive(); }));
  const int objects = frame().ObjectPaints();
  MoveMouse(CenterOf("closebutton"));
  MoveMouse(CenterOf("minbutton"));
  Pump(200);
  // Inactive, the frame tracks no object under the cursor, starts no morph and paints nothing.
  EXPECT_EQ(frame().ActiveObject(), -1);
  EXPECT_EQ(Object("minbutton").MorphKf, 0.0);
  EXPECT_EQ(frame().ObjectPaints(), objects);
  // The caption text is silver now: a pixel of the text's colour and none of white.
  const skin::Rect cap = Object("caption1").ObjectRect;
  bool silver = false, white = false;
  // Only the first 80 columns of the caption are scanned, where the caption text is expected.
  for (int y = cap.top; y < cap.bottom; ++y)
    for (int x = cap.left; x < cap.left + 80; ++x) {
      const COLORREF c = skintest::WindowPixel(*form, x, y);
      silver = silver || c == RGB(192, 192, 192);
      white = white || c == RGB(255, 255, 255);
    }
  EXPECT_TRUE(silver);
  EXPECT_FALSE(white);
}

// The system menu: where it opens and what it holds, read while it is open, then closed with Esc.
struct MenuSeen {
  bool open = false;
  RECT rect{};
  std::vector<std::wstring> items;
  int highlighted = -1;
};
// A timer callback with no window receives no context pointer, so what it reads goes through this
// global, which each use resets first.
MenuSeen g_menu;

void CALLBACK ReadMenu(HWND, UINT, UINT_PTR id, DWORD) {
  // Popup menus are windows of the system class "#32768"; the callback returns and fires again
  // until one is visible.
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (!menu || !IsWindowVisible(menu)) return;
  // The timer kills itself once the menu is read, so the menu is read only once.
  KillTimer(nullptr, id);
  g_menu.open = true;
  GetWindowRect(menu, &g_menu.rect);
  auto hmenu = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
  for (int i = 0; i < GetMenuItemCount(hmenu); ++i) {
    wchar_t text[64] = {};
    // The text buffer starts zeroed, so a separator leaves an empty string, matching the empty
    // entries expected.
    GetMenuStringW(hmenu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    g_menu.items.push_back(text);
    if (GetMenuState(hmenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) g_menu.highlighted = i;
  }
  // EndMenu ends the menu's modal loop, which lets RightClickAt or ClickAt return and the test go
  // on.
  EndMenu();
}

TEST_F(MainFrame, SystemMenuAtTheCursorAndUnderItsButton) {
  const std::vector<std::wstring> items = {L"最小化(&n)", L"向上卷拢(&l)", L"", L"关闭(&C)\tAlt+F4"};
  g_menu = {};
  // A thread timer is dispatched by the menu's own modal loop too, which is how ReadMenu runs
  // while the menu is open.
  UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadMenu);
  const POINT at = At(300, 12);
  RightClickAt(at);
  ASSERT_TRUE(PumpUntil([] { return g_menu.open; }));
  KillTimer(nullptr, timer);
  // Opened from the caption, the menu's top-left corner sits exactly at the cursor.
  EXPECT_EQ(g_menu.rect.left, at.x);
  EXPECT_EQ(g_menu.rect.top, at.y);
  EXPECT_EQ(g_menu.items, items);
  EXPECT_EQ(g_menu.highlighted, -1);

  // A right-click on the frame outside the caption opens nothing.
  g_menu = {};
  timer = SetTimer(nullptr, 0, 50, ReadMenu);
  RightClickAt(At(1, 200));
  // A fixed wait is used because nothing is expected to open.
  Pump(300);
  KillTimer(nullptr, timer);
  EXPECT_FALSE(g_menu.open);

  // The system-menu button opens it under the button and is released when it closes.
  g_menu = {};
  timer = SetTimer(nullptr, 0, 50, ReadMenu);
  const skin::Rect b = Object("sysmenubutton").ObjectRect;
  ClickAt(CenterOf("sysmenubutton"));
  ASSERT_TRUE(PumpUntil([] { return g_menu.open; }));
  KillTimer(nullptr, timer);
  // Opened by the button, the menu hangs from the button's bottom-left corner.
  EXPECT_EQ(g_menu.rect.left, At(b.left, b.bottom).x);
  EXPECT_EQ(g_menu.rect.top, At(b.left, b.bottom).y);
  EXPECT_EQ(g_menu.highlighted, 0);  // "最小化(&n)"
  Pump(100);
  // After the menu closes, the button is up, no skin object holds the mouse and no window has
  // capture.
  EXPECT_FALSE(dynamic_cast<skin::TSkinButtonObject&>(Object("sysmenubutton")).Down);
  EXPECT_EQ(frame().CaptureObject(), -1);
  EXPECT_EQ(GetCapture(), nullptr);

  // While rolled up the menu offers restore in place of roll-up.
  frame().SetRollUp(true);
  g_menu = {};
  timer = SetTimer(nullptr, 0, 50, ReadMenu);
  RightClickAt(At(300, 12));
  ASSERT_TRUE(PumpUntil([] { return g_menu.open; }));
  KillTimer(nullptr, timer);
  // The braced list is parenthesised because the EXPECT_EQ macro would otherwise split it at its
  // commas.
  EXPECT_EQ(g_menu.items, (std::vector<std::wstring>{L"最小化(&n)", L"还原(&R)", L"", L"关闭(&C)\tAlt+F4"}));
}

TEST(MainFrameApplication, MinimiseSendsTheApplicationToTheTaskbarAndRestoringBringsTheFrameBack) {
  // This test needs the application's main form, so it uses no fixture.
  TForm1* form = fw::App().CreateForm<TForm1>();  // the application's main form
  ASSERT_EQ(fw::App().MainForm(), form);
  form->Show();
  SetForegroundWindow(form->Handle());
  Pump(100);
  HWND hwnd = form->Handle();
  TSkinForm& frame = *form->SkinForm1;
  const skin::Rect min = frame.FindObject("minbutton")->ObjectRect;
  ClickAt(ScreenPoint(*form, (min.left + min.right) / 2, (min.top + min.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(hwnd) != FALSE; }));
  // Minimising hides the application, so the frame's own state stays Normal.
  EXPECT_EQ(frame.FrameState(), skin::FrameStates::Normal);  // the application's state, not the frame's
  SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);  // what the taskbar button does
  ASSERT_TRUE(PumpUntil([&] { return !IsIconic(hwnd); }));
  SetForegroundWindow(hwnd);
  Pump(150);
  RECT w{}, c{};
  GetWindowRect(hwnd, &w);
  GetClientRect(hwnd, &c);
  EXPECT_EQ(w.right - w.left, kW);
  EXPECT_EQ(w.bottom - w.top, kH);
  EXPECT_EQ(c.right, 641);
  EXPECT_EQ(c.bottom, 339);
  EXPECT_TRUE(frame.SkinInUse());
  EXPECT_EQ(frame.FrameObjects().size(), 7u);
  HDC dc = GetWindowDC(hwnd);
  const COLORREF corner = GetPixel(dc, 0, 0);
  // The close button's pixel (9, 8) lies at window point (636, 12), the button starting 22 pixels
  // from the right edge and 4 from the top.
  const COLORREF close = GetPixel(dc, kW - 22 + 9, 4 + 8);
  ReleaseDC(hwnd, dc);
  fw::MemoryDc main_pic(frame.SkinData()->Pictures().Picture());
  EXPECT_EQ(corner, GetPixel(main_pic.get(), 0, 0));
  fw::MemoryDc active_pic(frame.SkinData()->Pictures().ActivePicture(2));
  EXPECT_EQ(close, GetPixel(active_pic.get(), 43 + 9, 40 + 8));
  delete form;
  Pump(50);
}

TEST_F(MainFrame, ResourcesStayFlatOverHoversAndRollUps) {
  TSkinForm& f = frame();
  const skin::Rect r = Object("closebutton").ObjectRect;
  const skin::Point in{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  auto hover_cycles = [&](int n) {
    for (int i = 0; i < n; ++i) {
      // Tracking is driven directly, without the real mouse, so a thousand cycles run quickly.
      f.TrackObjectUnderMouse(in, true);
      for (TActiveSkinObject* o : {&Object("closebutton")}) {
        o->MorphKf = 0.6;  // a morph step drawn as the timer draws it
        f.PaintObjectNow(o);
      }
      // (-1, -1) lies above and left of the window, so the button is left.
      f.TrackObjectUnderMouse({-1, -1}, true);
    }
  };
  auto rollups = [&](int n) {
    for (int i = 0; i < n; ++i) {
      f.SetRollUp(true);
      f.SetRollUp(false);
      // Messages queued by each roll-up pair are handled before the next pair.
      fw::App().ProcessMessages();
    }
  };
  // Warm-up cycles come first, so allocations made once are in the baseline.
  hover_cycles(10);
  rollups(5);
  Pump(200);
  const testsupport::ResourceCounts before = testsupport::CountResources();
  // A zero count would mean counting failed and would make the equalities meaningless.
  ASSERT_GT(before.gdi, 0);
  hover_cycles(1000);
  rollups(100);
  Pump(200);
  const testsupport::ResourceCounts after = testsupport::CountResources();
  EXPECT_EQ(after.gdi, before.gdi);
  EXPECT_EQ(after.user, before.user);
  EXPECT_EQ(after.windows, before.windows);
  // Each cycle rolls up and back down, so the window ends at full height.
  EXPECT_EQ(form->Height(), kH);
}

// ---- screenshots: tools/screenshots.sh runs the Screenshot.* tests and lists the PNGs ------------



bool Shot(HWND window, const wchar_t* name) {
  const testsupport::Image image = testsupport::CaptureScreen(window);
  // Succeeds only when the capture holds pixels and saving returned a non-empty result.
  return !image.Empty() && !testsupport::SaveScreenshot(image, name).empty();
}

TEST(Screenshot, MainWindowFrameActiveHoveredRolledUpInactive) {
  FrameWindow w;
  auto& form = w.form;
  // The lambdas give the body the fixture's names while FrameWindow is a plain local.
  auto At = [&](int x, int y) { return w.At(x, y); };
  auto CenterOf = [&](const char* n) { return w.CenterOf(n); };
  auto Object = [&](const char* n) -> TActiveSkinObject& { return w.Object(n); };
  auto frame = [&]() -> TSkinForm& { return w.frame(); };
  MoveMouse(At(300, 200));
  Pump(200);
  EXPECT_TRUE(Shot(form->Handle(), L"frame-active"));
  MoveMouse(CenterOf("closebutton"));
  ASSERT_TRUE(PumpUntil([&] { return Object("closebutton").MorphKf >= 1.0; }, 2000));
  EXPECT_TRUE(Shot(form->Handle(), L"frame-hovered-close"));
  MoveMouse(CenterOf("rollupbutton"));
  ASSERT_TRUE(PumpUntil([&] { return Object("rollupbutton").MorphKf >= 1.0; }, 2000));
  EXPECT_TRUE(Shot(form->Handle(), L"frame-hovered-rollup"));
  ClickAt(CenterOf("rollupbutton"));
  ASSERT_TRUE(PumpUntil([&] { return form->Height() == 30; }));
  // Moving off the button keeps the rolled-up screenshot free of hover.
  MoveMouse(At(300, 100));
  Pump(300);
  EXPECT_TRUE(Shot(form->Handle(), L"frame-rolled-up"));
  ClickAt(CenterOf("rollupbutton"));
  ASSERT_TRUE(PumpUntil([&] { return form->Height() == kH; }));
  fw::Form other(nullptr);
  other.SetBounds(0, 0, 100, 60);
  other.Show();
  SetForegroundWindow(other.Handle());
  ASSERT_TRUE(PumpUntil([&] { return !frame().IsFormActive(); }));
  Pump(200);
  EXPECT_TRUE(Shot(form->Handle(), L"frame-inactive"));
  MoveMouse({0, 0});  // leaves no button hovered for the screenshots that follow
}

}  // namespace
}  // namespace app
