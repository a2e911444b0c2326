// Balloon hints under Wine: the drawn shape and the window region agree pixel for pixel, the
// component takes over the application's hint window and hands it back, and on the screen, driven
// by real pointer moves and clicks, the balloon shows beside the pointer, turns near the edges,
// closes when the pointer moves away and passes clicks to its control.
#include <gtest/gtest.h>

#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "BalloonHints.h"
#include "Form.h"
#include "Gbk.h"
#include "HintGraphics.h"
#include "Properties.h"
#include "ResourceCounts.h"
#include "Screenshot.h"
#include "StdCtrls.h"
#include "TestInput.h"

namespace hints {
namespace {

using testsupport::Image;

// kKey is neither the fill nor the frame colour, so any pixel still of kKey after drawing was not
// drawn.
constexpr COLORREF kFill = RGB(255, 255, 225), kFrame = RGB(0, 0, 0), kKey = RGB(1, 2, 3);

const char* Name(THintCorner c) {
  // Indexed by the enum's value, so it covers only the five corners.
  static const char* const kNames[] = {"hcLowerRight", "hcLowerLeft", "hcUpperLeft", "hcUpperRight", "hcNone"};
  return kNames[c];
}

// ---- drawing, in memory

TEST(BalloonDrawing, TheRegionHoldsExactlyThePixelsDrawn) {
  const int w = 120, h = 60;
  const struct {
    THintCorner corner;
    HintShape shape;
  } cases[] = {{hcLowerRight, {true, false}}, {hcLowerLeft, {true, false}}, {hcUpperLeft, {true, false}},
               {hcUpperRight, {true, false}}, {hcNone, {true, false}},      {hcUpperRight, {true, true}},
               {hcLowerLeft, {true, true}},   {hcLowerRight, {false, false}}, {hcLowerRight, {false, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Name(c.corner)) + (c.shape.balloon ? " balloon" : " plain") +
                 (c.shape.shadow ? " shadow" : ""));
    // The same height h goes to BalloonBodyRect, DrawHintShape and HintShapeRegion, so the tail
    // tip is placed alike in drawing and region.
    const Rect body = BalloonBodyRect({0, 0, w, h}, c.corner, c.shape);
    const Image img = testsupport::DrawToImage(w, h, [&](HDC dc) {
      SetDCBrushColor(dc, kKey);
      SelectObject(dc, GetStockObject(DC_BRUSH));
      PatBlt(dc, 0, 0, w, h, PATCOPY);
      DrawHintShape(dc, body, h, c.corner, c.shape, {kFill, kFrame});
    });
    fw::RgnPtr rgn = HintShapeRegion(w, h, body, c.corner, c.shape);
    ASSERT_TRUE(rgn);
    int mismatches = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((img.At(x, y) != kKey) != static_cast<bool>(PtInRegion(rgn.get(), x, y))) ++mismatches;
    EXPECT_EQ(mismatches, 0);
    const Point mid{(body.left + body.right) / 2, (body.top + body.bottom) / 2};
    EXPECT_EQ(img.At(mid.x, mid.y), kFill);
    // For a 120-pixel client the middle x (about 59 or 60) lies outside every tail base (10 to 30
    // or 88 to 110), so this pixel is always body outline.
    EXPECT_EQ(img.At(mid.x, body.top), kFrame);  // the outline away from the tail
    if (!c.shape.balloon) {
      EXPECT_EQ(img.At(body.left, body.top), kFrame);  // square corners
      continue;
    }
    // RoundRect with a 10-pixel ellipse leaves the body's corner pixel undrawn.
    EXPECT_EQ(img.At(body.left, body.top), kKey);  // rounded corners
    if (c.corner == hcNone) continue;
    const BalloonTail tail = TailOf(body, h, c.corner);
    EXPECT_EQ(img.At(tail.points[1].x, tail.points[1].y), kFrame) << "the tip";
    // Where the tail meets the body the body's outline is gone: one outline round both.
    const int edge_row = IsLowerCorner(c.corner) ? body.top : body.bottom - 1;
    const int between = (tail.points[0].x + tail.points[2].x) / 2;
    EXPECT_EQ(img.At(between, edge_row), kFill);
    // The strip's first row must be fill too, or a line would remain across the tail's base.
    EXPECT_EQ(img.At(between, tail.strip.top), kFill);
  }
}

// Stored in the section's 0x00RRGGBB order, 0x808000 is RGB(128,128,0), the TransparentColor the
// test expects. Every other pixel has blue 77, so it never matches that colour. Red x*5 and green
// y*9 differ from column to column and row to row, so a wrong mirror shows; at 30 x 20 they stay
// below 256.
fw::BitmapPtr CodedPicture(int w, int h) {  // olive (the transparent colour) on the left third
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  fw::BitmapPtr bmp(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  auto* p = static_cast<uint32_t*>(bits);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[y * w + x] = x < w / 3 ? 0x808000 : static_cast<uint32_t>(x * 5 << 16 | y * 9 << 8 | 77);
  return bmp;
}

TEST(BalloonPictures, MissingCornersAreMirroredAndTheTransparentColourIsNotPartOfTheBalloon) {
  const int w = 30, h = 20;
  // Picture returns only what was set; PictureFor also returns the mirror of another corner's
  // picture. OnChange counts the settings made.
  TBalloonBitmaps bitmaps;
  int changes = 0;
  bitmaps.OnChange = [&](TBalloonBitmaps*) { ++changes; };
  EXPECT_TRUE(bitmaps.Empty());
  EXPECT_EQ(bitmaps.PictureFor(hcUpperLeft), nullptr);
  bitmaps.SetPicture(hcLowerRight, CodedPicture(w, h));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(bitmaps.TransparentColor(), RGB(128, 128, 0));

  auto pixels = [&](HBITMAP bmp) {
    return testsupport::DrawToImage(w, h, [&](HDC dc) {
      fw::MemoryDc src(bmp);
      BitBlt(dc, 0, 0, w, h, src.get(), 0, 0, SRCCOPY);
    });
  };
  const Image lr = pixels(bitmaps.Picture(hcLowerRight));
  const struct {
    THintCorner corner;
    bool left_right, top_bottom;
  } cases[] = {{hcLowerLeft, true, false}, {hcUpperRight, false, true}, {hcUpperLeft, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(bitmaps.Picture(c.corner), nullptr);
    const Image made = pixels(bitmaps.PictureFor(c.corner));
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (made.At(x, y) != lr.At(c.left_right ? w - 1 - x : x, c.top_bottom ? h - 1 - y : y)) ++wrong;
    EXPECT_EQ(wrong, 0) << Name(c.corner);
  }

  // Drawn at twice its size: the olive third stays as it was, and is not in the region.
  const Image drawn = testsupport::DrawToImage(2 * w, 2 * h, [&](HDC dc) {
    SetDCBrushColor(dc, kKey);
    SelectObject(dc, GetStockObject(DC_BRUSH));
    PatBlt(dc, 0, 0, 2 * w, 2 * h, PATCOPY);
    DrawHintPicture(dc, {0, 0, 2 * w, 2 * h}, bitmaps.Picture(hcLowerRight), bitmaps.TransparentColor());
  });
  fw::RgnPtr rgn = HintPictureRegion(2 * w, 2 * h, bitmaps.Picture(hcLowerRight), bitmaps.TransparentColor());
  ASSERT_TRUE(rgn);
  int mismatches = 0;
  for (int y = 0; y < 2 * h; ++y)
    for (int x = 0; x < 2 * w; ++x)
      if ((drawn.At(x, y) != kKey) != static_cast<bool>(PtInRegion(rgn.get(), x, y))) ++mismatches;
  EXPECT_EQ(mismatches, 0);
  // (5,5) at twice the size comes from column 2 of the picture, inside the olive third, so nothing
  // is drawn there. (57,5) comes from the coloured part.
  EXPECT_EQ(drawn.At(5, 5), kKey);
  EXPECT_NE(drawn.At(2 * w - 3, 5), kKey);

  bitmaps.SetPicture(hcLowerRight, nullptr);  // a picture taken away takes its mirrors with it
  EXPECT_EQ(bitmaps.PictureFor(hcLowerLeft), nullptr);
  // Taking the picture away fires OnChange a second time.
  EXPECT_EQ(changes, 2);
}

// ---- the component and its window

class THintForm : public fw::Form {
 public:
  explicit THintForm(fw::Component* owner = nullptr) : fw::Form(owner) {}
  const char* ClassName() const override { return "THintForm"; }
  using fw::Form::ReadDescriptionText;
};

// Records the presses that reach it, in its own client coordinates.
class TClickProbe : public fw::Control {
 public:
  explicit TClickProbe(fw::Component* owner) : fw::Control(owner) { SetSelfPainting(true); }
  const char* ClassName() const override { return "TClickProbe"; }
  std::vector<POINT> presses;

 protected:
  void WndProc(fw::Message& m) override {
    // Coordinates are read from lParam as the control's client coordinates and recorded before the
    // base handles the press.
    if (m.msg == WM_LBUTTONDOWN) presses.push_back({GET_X_LPARAM(m.lp), GET_Y_LPARAM(m.lp)});
    fw::Control::WndProc(m);
  }
  void Paint(HDC dc, const Rect& r) override {
    SetDCBrushColor(dc, RGB(200, 220, 240));
    SelectObject(dc, GetStockObject(DC_BRUSH));
    PatBlt(dc, r.left, r.top, r.Width(), r.Height(), PATCOPY);
  }
};

// The values the main window stores, and the old property it no longer uses.
const char kMainWindowBalloons[] =
    "  object BalloonHints1: TBalloonHints\n"
    "    BalloonStyle = bsBalloon\n"
    "    Bitmaps.TransparentColor = clOlive\n"
    "    CaptionWidth = 200\n"
    "    Color = clInfoBk\n"
    "    FrameColor = clBlack\n"
    "    Font.Charset = DEFAULT_CHARSET\n"
    "    Font.Color = clInfoText\n"
    "    Font.Height = -11\n"
    "    Font.Name = 'MS Sans Serif'\n"
    "    Font.Style = []\n"
    "    HintPause = 600\n"
    "  end\n";

// Every test form has its client area at 300,250, 400 x 220, with the given components inside.
std::unique_ptr<THintForm> ReadForm(const std::string& body) {
  auto form = std::make_unique<THintForm>();
  form->ReadDescriptionText("object Form1: THintForm\n  Left = 300\n  Top = 250\n  ClientWidth = 400\n"
                            "  ClientHeight = 220\n" + body + "end\n");
  return form;
}

// Null whenever the application's hint window is not of the balloon class.
TBalloonHintWindow* BalloonWindow() { return dynamic_cast<TBalloonHintWindow*>(fw::App().CurrentHintWindow()); }

TEST(BalloonHintsComponent, ReadsItsSettingsAndTakesOverTheApplicationsHintWindow) {
  // No form holds a TBalloonHints yet, so the hint window is still of the class in force before.
  ASSERT_EQ(BalloonWindow(), nullptr);
  {
    auto form = ReadForm(kMainWindowBalloons);
    auto* balloons = dynamic_cast<TBalloonHints*>(form->FindComponent("BalloonHints1"));
    ASSERT_NE(balloons, nullptr);
    EXPECT_EQ(balloons->CaptionWidth(), 200);
    EXPECT_EQ(balloons->Font().height, -11);
    EXPECT_EQ(balloons->Font().name, L"MS Sans Serif");
    EXPECT_EQ(balloons->Corner(), hcUpperRight);
    EXPECT_TRUE(balloons->ShowBalloon());
    EXPECT_FALSE(balloons->Shadow());
    EXPECT_EQ(balloons->HintPause(), 600);
    // The application keeps its own pause timings after reading the component's HintPause of 600.
    EXPECT_EQ(fw::App().HintPause, 500);  // the stored pause is the component's alone
    EXPECT_EQ(fw::App().HintShortPause, 0);
    EXPECT_EQ(fw::App().HintHidePause, 2500);

    TBalloonHintWindow* window = BalloonWindow();
    ASSERT_NE(window, nullptr) << "the application made its hint window anew from the balloon class";
    EXPECT_EQ(window->Balloons(), balloons);
    EXPECT_EQ(balloons->HintWindow(), window);
    EXPECT_EQ(window->MaxTextWidth(), 200);
    EXPECT_EQ(window->Font().height, -11);
    EXPECT_EQ(window->Corner(), hcUpperRight);
    {  // the hints are Chinese text: the font draws every character of one, on any locale
      HDC screen = GetDC(nullptr);
      HGDIOBJ old = SelectObject(screen, window->FontHandle());
      // GGI_MARK_NONEXISTING_GLYPHS returns 0xFFFF for each character the font lacks, so a count
      // of 0 means every character of the hint has a glyph.
      const std::wstring hint = L"本输入框限制输入40个字节，不支持数字转换！";
      std::vector<WORD> glyphs(hint.size());
      GetGlyphIndicesW(screen, hint.c_str(), static_cast<int>(hint.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
      SelectObject(screen, old);
      ReleaseDC(nullptr, screen);
      EXPECT_EQ(std::count(glyphs.begin(), glyphs.end(), WORD{0xFFFF}), 0);
    }
  }
  // The form and its component were destroyed at the end of the scope.
  EXPECT_EQ(BalloonWindow(), nullptr) << "the class in force before is back";
  ASSERT_NE(fw::App().CurrentHintWindow(), nullptr);

  const struct {
    const char* value;
    const char* error;
  } bad[] = {{"    Corner = hcMiddle\n", "Corner"},
             {"    Alignment = taJustify\n", "Alignment"},
             {"    Bitmaps.UpperLeft.Data = {424D0100}\n", "Bitmaps.UpperLeft.Data"},
             {"    BalloonStyle = 'round'\n", "BalloonStyle"},
             {"    Shaddow = True\n", "Shaddow"}};
  // Each bad value must raise a FormError naming the property. It must also leave no balloon
  // window behind, though the failed read began a component.
  for (const auto& b : bad) {
    std::string what = "no error";
    try {
      ReadForm(std::string("  object BalloonHints1: TBalloonHints\n") + b.value + "  end\n");
    } catch (const fw::FormError& e) {
      what = e.what();
    }
    EXPECT_NE(what.find(b.error), std::string::npos) << what;
    EXPECT_EQ(BalloonWindow(), nullptr) << b.error;
  }
}

TEST(BalloonHintsComponent, SettingsReachTheLiveWindowAndAWindowMadeAnew) {
  auto form = ReadForm("  object BalloonHints1: TBalloonHints\n  end\n");
  auto* balloons = dynamic_cast<TBalloonHints*>(form->FindComponent("BalloonHints1"));
  TBalloonHintWindow* window = BalloonWindow();
  ASSERT_NE(window, nullptr);
  // With nothing stored, the window starts 100 pixels wide with the info-text colour as outline.
  EXPECT_EQ(window->MaxTextWidth(), 100);
  EXPECT_EQ(window->FrameColor(), GetSysColor(COLOR_INFOTEXT));
  fw::FontInfo font = balloons->Font();
  font.height = -15;
  int rects = 0;
  balloons->SetCaptionWidth(150);
  balloons->SetColor({RGB(10, 20, 30)});
  balloons->SetFrameColor({RGB(200, 0, 0)});
  balloons->SetAlignment(THintAlignment::taCenter);
  balloons->SetCorner(hcLowerLeft);
  balloons->SetFont(font);
  // The handler only counts calls, showing that ActivateHint goes through the component's
  // OnSetHintRect.
  balloons->SetOnSetHintRect([&](TBalloonHints*, TBalloonHintWindow*, HDC, THintCorner, const std::string&, Rect&) { ++rects; });
  auto check = [&](TBalloonHintWindow* w) {
    EXPECT_EQ(w->MaxTextWidth(), 150);
    EXPECT_EQ(w->hint_color, RGB(10, 20, 30));
    EXPECT_EQ(w->FrameColor(), RGB(200, 0, 0));
    EXPECT_EQ(w->Alignment(), THintAlignment::taCenter);
    EXPECT_EQ(w->Corner(), hcLowerLeft);
    EXPECT_EQ(w->Font().height, -15);
    ASSERT_TRUE(w->OnSetHintRect);
  };
  check(window);
  fw::App().SetShowHint(false);
  // Turning hints off and on makes the application create its hint window anew. That new window
  // must receive the component's settings too, not just the old one.
  fw::App().SetShowHint(true);
  ASSERT_NE(BalloonWindow(), nullptr);
  EXPECT_NE(BalloonWindow(), window);
  check(BalloonWindow());
  EXPECT_EQ(balloons->HintWindow(), BalloonWindow());
  BalloonWindow()->ActivateHint({400, 300, 460, 317}, "abc");
  EXPECT_GE(rects, 1);
  BalloonWindow()->ReleaseHint();
}

TEST(BalloonHintWindow, WithoutAComponentAPlainRectangleInTheFrameColour) {
  const fw::HintWindowClass saved = fw::App().GetHintWindowClass();
  // The factory makes a balloon window with no TBalloonHints behind it. The ShowHint toggle is
  // what creates a window from it.
  fw::App().SetHintWindowClass([](fw::Component* o) { return std::make_unique<TBalloonHintWindow>(o); });
  fw::App().SetShowHint(false);  // and on again: the window is made now, of the new class
  fw::App().SetShowHint(true);
  TBalloonHintWindow* window = BalloonWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Balloons(), nullptr);
  window->ActivateHint({400, 300, 460, 317}, "plain");
  HWND h = window->Handle();
  RECT r{};
  GetWindowRect(h, &r);
  // ActivateHint's 60 x 17 rectangle through BalloonWindowRect with no balloon and no shadow:
  // {398,298,462,319}, 64 x 21, the margin alone.
  EXPECT_EQ(r.right - r.left, 64);  // 60 and the margin; no tail
  EXPECT_EQ(r.bottom - r.top, 21);
  EXPECT_EQ(GetWindowLongW(h, GWL_STYLE) & (WS_BORDER | WS_CAPTION | WS_THICKFRAME), 0);
  EXPECT_EQ(GetClassLongW(h, GCL_STYLE) & CS_DROPSHADOW, 0u);
  EXPECT_NE(GetClassLongW(h, GCL_STYLE) & CS_SAVEBITS, 0u);
  const Image img = testsupport::DrawToImage(64, 21, [&](HDC dc) { SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT); });
  // Frame colour in the two opposite corners and fill just inside, so the plain rectangle has a
  // one-pixel square outline.
  EXPECT_EQ(img.At(0, 0), GetSysColor(COLOR_INFOTEXT));
  EXPECT_EQ(img.At(63, 20), GetSysColor(COLOR_INFOTEXT));
  EXPECT_EQ(img.At(1, 1), GetSysColor(COLOR_INFOBK));
  window->ReleaseHint();
  fw::App().SetHintWindowClass(saved);
}

// ---- on the screen, with real pointer moves

class HintsOnScreen : public ::testing::Test {
 protected:
  // 10 s before a hint hides, long enough for each test's checks.
  void SetUp() override { fw::App().HintHidePause = 10000; }  // no hiding while a test looks
  void TearDown() override {
    form.reset();
    // Back to 2500, the value test ReadsItsSettings expects after a form is gone.
    fw::App().HintHidePause = 2500;
  }
  void Show(const std::string& body, int left = 300, int top = 250) {
    form = ReadForm(body);
    form->SetBounds(left, top, form->Width(), form->Height());
    form->Show();
    // The form is made foreground and the queue pumped for 50 ms before pointer moves.
    SetForegroundWindow(form->Handle());
    fw::test::Pump(50);
  }
  // Assumes the named component exists and is a Control; a missing name dereferences null.
  fw::Control& Get(const char* name) { return *dynamic_cast<fw::Control*>(form->FindComponent(name)); }
  // The pointer to a spot of the form with no hint (the application forgets the last control),
  // then to p; waits for the balloon.
  TBalloonHintWindow* Hover(POINT p) {
    RECT client{};
    GetClientRect(form->Handle(), &client);
    POINT neutral{client.right - 3, client.bottom - 3};
    ClientToScreen(form->Handle(), &neutral);
    fw::test::MoveMouse(neutral);
    fw::test::MoveMouse(p);
    // Waits up to 4 s for a balloon to show; null if none does.
    if (!fw::test::PumpUntil([] { return BalloonWindow() && BalloonWindow()->Showing(); }, 4000)) return nullptr;
    fw::test::Pump(60);  // painted
    return BalloonWindow();
  }
  static RECT WindowRect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
  }
  static POINT Below(const fw::Control& c, int dx, int dy) {  // a point inside c
    // dx and dy are from the control's top-left in screen coordinates.
    RECT r = WindowRect(c.Handle());
    return {r.left + dx, r.top + dy};
  }
  std::unique_ptr<THintForm> form;
};

const char kTwoButtons[] =
    "  object B: TButton\n    Left = 20\n    Top = 150\n    Width = 150\n    Height = 40\n"
    "    Hint = 'Copy the art'\n  end\n"
    "  object One: TButton\n    Left = 200\n    Top = 150\n    Width = 80\n    Height = 40\n    Hint = 'x'\n  end\n"
    "  object Long: TButton\n    Left = 300\n    Top = 150\n    Width = 80\n    Height = 40\n"
    "    Hint = 'A hint that is far longer than the two hundred pixels a line of the balloon may take, so it wraps'\n"
    "  end\n";

TEST_F(HintsOnScreen, TheBalloonShowsAboveRightOfThePointerAfterTheApplicationsPause) {
  // A stored pause of 3 s would be plain to see: the application's 500 ms stay in force.
  Show(std::string(kTwoButtons) + "  object BalloonHints1: TBalloonHints\n    CaptionWidth = 200\n"
       "    HintPause = 3000\n    HintShortPause = 2000\n  end\n");
  fw::Control& b = Get("B");
  const POINT p = Below(b, 30, 25);
  RECT client{};
  GetClientRect(form->Handle(), &client);
  POINT neutral{client.right - 3, client.bottom - 3};
  ClientToScreen(form->Handle(), &neutral);
  fw::test::MoveMouse(neutral);
  // The move to a neutral spot first makes the application treat B as newly entered.
  fw::test::MoveMouse(p);
  const DWORD start = GetTickCount();
  // The screen is captured before the balloon appears, so the pixels around it can later be
  // compared with what lay beneath.
  const Image before = testsupport::CaptureScreenRect({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  ASSERT_TRUE(fw::test::PumpUntil([] { return BalloonWindow() && BalloonWindow()->Showing(); }, 4000));
  const DWORD waited = GetTickCount() - start;
  // At least 400 ms (the application's 500 with timer slack) and below 2 s, so neither the stored
  // HintPause of 3000 nor HintShortPause of 2000 was used.
  EXPECT_GE(waited, 400u);
  EXPECT_LT(waited, 2000u) << "shown after the component's pause, not the application's";
  fw::test::Pump(60);

  TBalloonHintWindow* w = BalloonWindow();
  HWND h = w->Handle();
  EXPECT_EQ(fw::WindowText(h), L"Copy the art");  // the caption is the hint, for screen readers
  EXPECT_EQ(w->CurrentCorner(), hcUpperRight);
  EXPECT_EQ(w->HintPoint(), (Point{p.x, p.y}));
  const RECT r = WindowRect(h);
  // As PlaceBalloon puts hcUpperRight: x = p.x + 1, y = p.y - height, so the bottom is at the
  // pointer.
  EXPECT_EQ(r.left, p.x + 1);    // right of the pointer...
  EXPECT_EQ(r.bottom, p.y);      // ...and above it
  const int ww = r.right - r.left, wh = r.bottom - r.top;
  EXPECT_GE(ww, kMinHintWidth);
  EXPECT_LT(ww, 120);

  // On the screen: the balloon's own image inside its shape, the window beneath everywhere else.
  const Image after = testsupport::CaptureScreenRect(r);
  const Image own = testsupport::DrawToImage(ww, wh, [&](HDC dc) { SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT); });
  fw::RgnPtr shape(CreateRectRgn(0, 0, 0, 0));
  // The window region must be a complex region, not a rectangle, for the corners and tail to be
  // cut out.
  ASSERT_EQ(GetWindowRgn(h, shape.get()), COMPLEXREGION);
  int inside = 0, outside = 0, wrong_inside = 0, wrong_outside = 0;
  for (int y = 0; y < wh; ++y) {
    for (int x = 0; x < ww; ++x) {
      if (PtInRegion(shape.get(), x, y)) {
        ++inside;
        if (after.At(x, y) != own.At(x, y)) ++wrong_inside;
      } else {
        ++outside;
        if (after.At(x, y) != before.At(r.left + x, r.top + y)) ++wrong_outside;
      }
    }
  }
  // More than 200 pixels lie outside the shape, as the comment gives: above the tail, beside it
  // and at the rounded corners.
  EXPECT_GT(outside, 200);  // above the tail, around it and at the rounded corners
  EXPECT_EQ(wrong_outside, 0) << "pixels outside the balloon that are not those of the window beneath";
  EXPECT_EQ(wrong_inside, 0) << "of " << inside;
  // The tail at the lower left: its tip on the last rows, 10 pixels in from the left.
  const Rect body = BalloonBodyRect({0, 0, ww, wh}, hcUpperRight, {true, false});
  const BalloonTail tail = TailOf(body, wh, hcUpperRight);
  EXPECT_EQ(after.At(tail.points[1].x, tail.points[1].y), GetSysColor(COLOR_INFOTEXT));
  // 20 right of the body's middle and 4 rows above its bottom: inside the body and clear of the
  // tail, which for hcUpperRight sits at the left.
  EXPECT_EQ(after.At((body.left + body.right) / 2 + 20, body.bottom - 4), GetSysColor(COLOR_INFOBK));
  testsupport::SaveScreenshot(testsupport::CaptureScreenRect({r.left - 40, r.top - 20, r.right + 40, r.bottom + 30}), L"BalloonAboveRight");

  // A new caption (as a tool may set it) measures the balloon anew, its tail still at the pointer.
  const std::wstring longer = L"Copy the art to the clipboard, every line of it, as text the other programs read";
  // Setting the caption directly must re-measure and re-place the window. Its left and bottom stay
  // at the pointer and its text becomes the GBK form of the new caption.
  SetWindowTextW(h, longer.c_str());
  fw::test::Pump(30);
  const RECT r2 = WindowRect(h);
  EXPECT_GT(r2.right - r2.left, ww);
  EXPECT_GT(r2.bottom - r2.top, wh);
  EXPECT_EQ(r2.left, p.x + 1);
  EXPECT_EQ(r2.bottom, p.y);
  EXPECT_EQ(w->HintText(), fw::GbkFromWide(longer));

  // The focus never stays on the balloon.
  SetFocus(form->Handle());
  // The balloon passes focus away, so the form keeps it.
  SetFocus(h);
  EXPECT_EQ(GetFocus(), form->Handle());
}

TEST_F(HintsOnScreen, AOneCharacterHintIs55PixelsWideAndALongOneWraps) {
  Show(std::string(kTwoButtons) + kMainWindowBalloons);
  TBalloonHintWindow* w = Hover(Below(Get("One"), 20, 20));
  ASSERT_NE(w, nullptr);
  const RECT one = WindowRect(w->Handle());
  // A one-character text measures narrower than kMinHintWidth, so the window width is the minimum
  // itself.
  EXPECT_EQ(one.right - one.left, kMinHintWidth);
  const int one_line = one.bottom - one.top;

  w = Hover(Below(Get("Long"), 20, 20));
  ASSERT_NE(w, nullptr);
  const RECT wrapped = WindowRect(w->Handle());
  // At most the caption width 200 plus the 6 added to the text and the 2-pixel margin on both
  // sides: 210.
  EXPECT_LE(wrapped.right - wrapped.left, 200 + 6 + 2 * kBalloonMargin);
  EXPECT_GT(wrapped.right - wrapped.left, 150);
  EXPECT_GE(wrapped.bottom - wrapped.top, one_line + 2 * 10) << "at least three lines";
  testsupport::SaveScreenshot(testsupport::CaptureScreenRect({wrapped.left - 20, wrapped.top - 20, wrapped.right + 20, wrapped.bottom + 30}),
                       L"BalloonWrapped");
}

TEST_F(HintsOnScreen, ScreenshotBalloonsTurnAwayFromTheScreensEdges) {
  const int sw = GetSystemMetrics(SM_CXSCREEN);
  const struct {
    const char* name;
    int left, top;       // of the form
    THintCorner corner;  // the corner the balloon takes
  } cases[] = {{"BalloonUpperRight", 300, 250, hcUpperRight},
               {"BalloonLowerRight", 300, 0, hcLowerRight},      // near the top: below the pointer
               {"BalloonUpperLeft", sw - 190, 250, hcUpperLeft},  // near the right edge: left of it
               {"BalloonLowerLeft", sw - 190, 0, hcLowerLeft}};
  Show("  object T: TButton\n    Left = 20\n    Top = 0\n    Width = 150\n    Height = 30\n"
       "    Hint = 'Copy the art'\n  end\n" + std::string(kMainWindowBalloons));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form->SetBounds(c.left, c.top, form->Width(), form->Height());
    fw::test::Pump(50);
    const POINT p = Below(Get("T"), 140, 10);
    TBalloonHintWindow* w = Hover(p);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurrentCorner(), c.corner);
    const RECT r = WindowRect(w->Handle());
    // Lower corners have their top at the pointer, upper ones their bottom. Right-hand corners
    // start at p.x + 1, and left-hand ones end at p.x - 1, as PlaceBalloon gives x = a.x - width -
    // 1.
    EXPECT_EQ(IsLowerCorner(c.corner) ? r.top : r.bottom, p.y);
    EXPECT_EQ(c.corner == hcUpperRight || c.corner == hcLowerRight ? r.left : r.right, c.corner == hcUpperRight || c.corner == hcLowerRight ? p.x + 1 : p.x - 1);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= sw) << "inside the screen";
    // The tail's tip is the outline colour, on the pointer's side.
    const int ww = r.right - r.left, wh = r.bottom - r.top;
    const BalloonTail tail = TailOf(BalloonBodyRect({0, 0, ww, wh}, c.corner, {true, false}), wh, c.corner);
    const Image shot = testsupport::CaptureScreenRect(r);
    EXPECT_EQ(shot.At(tail.points[1].x, tail.points[1].y), GetSysColor(COLOR_INFOTEXT));
    // The capture rectangle is clamped to the screen's left, top and right.
    testsupport::SaveScreenshot(testsupport::CaptureScreenRect({std::max(0L, r.left - 40), std::max(0L, r.top - 30),
                                              std::min<LONG>(sw, r.right + 40), r.bottom + 30}),
                         std::wstring(c.name, c.name + strlen(c.name)));
  }
}

TEST_F(HintsOnScreen, MovingThreePixelsAwayClosesTheBalloon) {
  Show(std::string(kTwoButtons) + kMainWindowBalloons);
  const POINT p = Below(Get("B"), 30, 25);
  const struct {
    const char* what;
    int dx, dy;
    bool closes;
  } moves[] = {{"two right, two up", 2, -2, false},
               {"three right, over the button", 3, 0, true},
               {"three down", 0, 3, true},
               {"onto the balloon", 40, -30, true}};
  for (const auto& m : moves) {
    SCOPED_TRACE(m.what);
    // Hover shows the balloon afresh for each move, since the previous move may have closed it.
    TBalloonHintWindow* w = Hover(p);
    ASSERT_NE(w, nullptr);
    HWND h = w->Handle();
    fw::test::MoveMouse({p.x + m.dx, p.y + m.dy});
    fw::test::Pump(80);
    EXPECT_EQ(IsWindowVisible(h) != FALSE, !m.closes);
    EXPECT_EQ(w->Showing(), !m.closes);
  }
}

TEST_F(HintsOnScreen, AClickOnTheBalloonReachesItsControl) {
  Show(std::string("  object Probe: TClickProbe\n    Left = 10\n    Top = 10\n    Width = 380\n    Height = 200\n"
                   "    Hint = 'Click me through the balloon'\n  end\n") + kMainWindowBalloons);
  auto& probe = dynamic_cast<TClickProbe&>(Get("Probe"));
  const POINT p = Below(probe, 30, 150);
  TBalloonHintWindow* w = Hover(p);
  ASSERT_NE(w, nullptr);
  const RECT r = WindowRect(w->Handle());
  // The probe fills the form, so the balloon shown above the pointer lies over it. 8 rows below
  // the top is inside an upper-corner balloon's body.
  const POINT on_body{(r.left + r.right) / 2, r.top + 8};  // the balloon lies over the probe
  ASSERT_EQ(WindowFromPoint(on_body), w->Handle());
  fw::test::ClickAt(on_body);
  ASSERT_EQ(probe.presses.size(), 1u);
  POINT want = on_body;
  ScreenToClient(probe.Handle(), &want);
  EXPECT_EQ(probe.presses[0].x, want.x);
  // The press reaches the probe exactly once, at the same screen point converted to its client
  // coordinates.
  EXPECT_EQ(probe.presses[0].y, want.y);
  EXPECT_FALSE(IsWindowVisible(w->Handle())) << "a press ends the hint";
}

// ---- resources

TEST(BalloonResources, AThousandHintsLeaveNoGdiOrUserObjectsBehind) {
  auto form = ReadForm(std::string(kTwoButtons) + kMainWindowBalloons);
  form->Show();
  auto* b = dynamic_cast<fw::Control*>(form->FindComponent("B"));
  auto show = [&](int i) {
    TBalloonHintWindow* w = BalloonWindow();
    fw::HintInfo info;
    info.control = b;
    info.cursor_pos = {10 + i % 7, 10};
    // Alternating a one-line and a two-line text, with seven cursor positions, changes the
    // window's size and so makes a new region on most shows.
    info.text = i % 2 ? "Copy the art" : "A hint long enough to wrap onto a second line of the balloon window";
    w->ShowNotification(info);
    const Rect m = w->CalcHintRect(info.max_width, info.text);
    w->ActivateHint({500, 400, 500 + m.Width(), 400 + m.Height()}, info.text);
    UpdateWindow(w->Handle());
    w->ReleaseHint();
  };
  // Ten warm-up hints first, so objects made once, at the first shows, are already in the counts
  // taken before the thousand.
  for (int i = 0; i < 10; ++i) show(i);
  fw::test::Pump(20);
  const testsupport::ResourceCounts before = testsupport::CountResources();
  for (int i = 0; i < 1000; ++i) show(i);
  fw::test::Pump(20);
  const testsupport::ResourceCounts after = testsupport::CountResources();
  EXPECT_EQ(after.gdi, before.gdi) << "GDI objects left behind by 1,000 hints";
  EXPECT_EQ(after.user, before.user);
  // GDI, USER and window counts must come back to the same numbers after 1,000 shows.
  EXPECT_EQ(after.windows, before.windows);
}

}  // namespace
}  // namespace hints

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fw::App().Initialize();
  fw::RegisterStandardControls();
  hints::RegisterBalloonHints();
  // Registering TClickProbe by name lets form descriptions create it, as
  // AClickOnTheBalloonReachesItsControl does.
  fw::RegisterComponentClass<hints::TClickProbe>("TClickProbe");
  return RUN_ALL_TESTS();
}
