// The main window made in this process and driven as a user would: mouse presses on its buttons,
// keystrokes and pastes into its edits, the clipboard read back in both forms.
#include <gtest/gtest.h>

#include <memory>

#include "Application.h"
#include "Conversion.h"
#include "Properties.h"
#include "Gbk.h"
#include "LineStyle.h"
#include "PlainSkinControls.h"
#include "Screenshot.h"
#include "TestInput.h"
#include "Unit1.h"

namespace app {
namespace {

using namespace fw::test;

std::string Gbk(const std::wstring& w) { return fw::GbkFromWide(w); }
std::string AsBytes(const std::wstring& w) {
  return std::string(reinterpret_cast<const char*>(w.data()), w.size() * sizeof(wchar_t));
}

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    SetForegroundWindow(form->Handle());
    Pump(50);
  }
  void TearDown() override { form.reset(); }
  std::unique_ptr<TForm1> form;
};

TEST_F(MainWindow, StartsAsStored) {
  const std::string caption = Gbk(L"Vostrel酷字转换器V1.2");
  EXPECT_EQ(form->Text(), caption);
  EXPECT_EQ(fw::App().Title(), caption);
  EXPECT_EQ(form->SkinLinkLabel5->Text(), Gbk(L"官方网站: pelunar.test"));
  EXPECT_EQ(form->SkinLinkLabel5->URL(), "http://pelunar.test");

  const std::string input = Gbk(L"Pelunar酷字转换器");
  EXPECT_EQ(form->Edit1->Text(), input);
  const auto art = textart::ConvertText(input, true, 0);
  ASSERT_TRUE(art);
  EXPECT_EQ(form->SkinMemo22->Text(), art->art);  // six lines of the default text's art
  EXPECT_EQ(form->Edit2->Text(), "");
  EXPECT_TRUE(form->RadioButton1->Checked());
  EXPECT_FALSE(form->RadioButton2->Checked());

  HWND combo = form->fgComboBox1->Handle();
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), textart::kLineStyleCount);
  for (int i = 0; i < textart::kLineStyleCount; ++i) {
    wchar_t item[64] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
    EXPECT_EQ(Gbk(item), textart::LineStyleName(i)) << i;
  }

  RECT work{}, window{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(form->Handle(), &window);
  EXPECT_NEAR(window.left + window.right, work.left + work.right, 1);  // centred, not at 251, 128
  EXPECT_NEAR(window.top + window.bottom, work.top + work.bottom, 1);
  RECT client{};
  GetClientRect(form->Handle(), &client);
  EXPECT_EQ(client.right, 641);
  EXPECT_EQ(client.bottom, 339);
  const struct {
    fw::Control* c;
    int left, top, width, height;
  } layout[] = {
      {form->SkinLinkLabel5, 488, 262, 132, 12}, {form->Label1, 8, 268, 48, 12},
      {form->Label3, 240, 296, 54, 12},          {form->SkinMemo22, 8, 4, 610, 230},
      {form->SkinStatusBar1, 0, 318, 641, 21},   {form->RadioButton1, 64, 293, 81, 20},
      {form->SkinButton5, 584, 200, 22, 22},     {form->SkinButton1, 490, 284, 135, 24},
      {form->RadioButton2, 152, 293, 73, 20},    {form->Edit1, 64, 264, 168, 16},
      {form->Edit2, 296, 264, 168, 16},          {form->SkinScrollBar8, 8, 234, 610, 19},
      {form->SkinScrollBar7, 620, 4, 19, 230},
  };
  for (const auto& l : layout) {
    RECT r{};
    GetWindowRect(l.c->Handle(), &r);
    MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ((std::vector<long>{r.left, r.top, r.right - r.left, r.bottom - r.top}),
              (std::vector<long>{l.left, l.top, l.width, l.height}))
        << l.c->Name();
    EXPECT_TRUE(IsWindowVisible(l.c->Handle())) << l.c->Name();
  }
  EXPECT_FALSE(IsWindowEnabled(form->SkinScrollBar7->Handle()));
  // The copy button lies above the memo's corner.
  EXPECT_EQ(WindowFromPoint(CenterOnScreen(*form->SkinButton5)), form->SkinButton5->Handle());
}

// The buttons, the layout choice and the memo's bars are the program's own skinned controls,
// with the settings the description gives them; none names the skin data, so all show the
// default look.
TEST_F(MainWindow, ButtonsRadioBoxesAndBarsAreTheProgramsOwnControls) {
  for (fw::Control* c : std::initializer_list<fw::Control*>{form->SkinButton1, form->SkinButton5, form->RadioButton1,
                                                            form->RadioButton2, form->SkinScrollBar7, form->SkinScrollBar8}) {
    wchar_t cls[64] = {};
    GetClassNameW(c->Handle(), cls, 64);
    EXPECT_EQ(std::wstring(cls), fw::kControlClass) << c->Name();
    EXPECT_EQ(dynamic_cast<skin::TSkinControl*>(c)->SkinData(), nullptr) << c->Name();
  }
  EXPECT_EQ(form->SkinButton1->Text(), Gbk(L" 开始转换"));
  EXPECT_EQ(fw::BitmapSize(form->SkinButton1->Glyph()), (fw::Point{16, 16}));
  EXPECT_EQ(fw::BitmapSize(form->SkinButton5->Glyph()), (fw::Point{20, 20}));
  EXPECT_EQ(form->SkinButton5->Text(), "");
  EXPECT_EQ(form->SkinButton5->Hint(), Gbk(L"复制转换结果。"));
  EXPECT_EQ(form->SkinButton1->Spacing(), 1);
  // The copy button's glyph, centred, with its white background left out.
  MoveMouse({0, 0});
  fw::MemoryDc shot(nullptr, 22, 22);
  SendMessageW(form->SkinButton5->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shot.get()), PRF_CLIENT);
  EXPECT_EQ(GetPixel(shot.get(), 0, 0), GetSysColor(COLOR_BTNSHADOW));  // the frame of the normal look
  EXPECT_EQ(GetPixel(shot.get(), 1, 1), GetSysColor(COLOR_BTNFACE));    // glyph (0, 0): white, left out
  EXPECT_EQ(GetPixel(shot.get(), 3, 3), RGB(0, 0, 0));                  // glyph (2, 2): the page's outline
  for (skin::TSkinCheckRadioBox* r : {form->RadioButton1, form->RadioButton2}) {
    EXPECT_TRUE(r->Radio() && r->Flat()) << r->Name();
    EXPECT_FALSE(r->CanFocused()) << r->Name();
    EXPECT_EQ(r->GroupIndex(), 1) << r->Name();
    EXPECT_EQ(r->SkinDataName(), "radiobox") << r->Name();
  }
  for (skin::TSkinScrollBar* bar : {form->SkinScrollBar7, form->SkinScrollBar8}) {
    EXPECT_EQ((std::vector<int>{bar->Min(), bar->Max(), bar->Position(), bar->PageSize(), bar->SmallChange(),
                                bar->LargeChange()}),
              (std::vector<int>{0, 0, 0, 0, 1, 1}))
        << bar->Name();
    EXPECT_FALSE(bar->Enabled() || bar->CanFocused() || bar->Both()) << bar->Name();
  }
  EXPECT_EQ(form->SkinScrollBar7->Kind(), skin::sbVertical);
  EXPECT_EQ(form->SkinScrollBar7->DefaultWidth(), 19);
  EXPECT_EQ(form->SkinScrollBar8->DefaultHeight(), 19);
  EXPECT_EQ(form->SkinScrollBar8->SkinDataName(), "hscrollbar");

  // The layout choice by the mouse: the other one checked, only its OnClick, the focus stays put.
  int clicked1 = 0, clicked2 = 0;
  form->RadioButton1->OnClick = [&](fw::Component*) { ++clicked1; };
  form->RadioButton2->OnClick = [&](fw::Component*) { ++clicked2; };
  form->Edit1->SetFocus();
  ClickOn(*form->RadioButton2);
  EXPECT_TRUE(form->RadioButton2->Checked());
  EXPECT_FALSE(form->RadioButton1->Checked());
  EXPECT_EQ(clicked2, 1);
  EXPECT_EQ(clicked1, 0);
  ClickOn(*form->RadioButton2);
  EXPECT_EQ(clicked2, 1);
  EXPECT_TRUE(form->Edit1->Focused());
}

TEST_F(MainWindow, StartsWithItsSkinLoaded) {
  auto* skin_data = dynamic_cast<skin::SkinDataComponent*>(form->FindComponent("SkinData1"));
  auto* stored = dynamic_cast<skin::StoredSkinComponent*>(form->FindComponent("CompressedStoredSkin1"));
  ASSERT_TRUE(skin_data && stored);
  EXPECT_EQ(skin_data->CompressedStoredSkin(), stored);
  EXPECT_EQ(stored->Stored().FileName, "skin.ini");
  const std::string_view packed = fw::ResourceBytes(L"SKINPACKAGE");
  ASSERT_GT(packed.size(), 2u);
  EXPECT_EQ(stored->Stored().CompressedData().size(), packed.size());
  EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);  // a zlib stream at level 9: 78 DA
  EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0xDA);

  const skin::TSkinData& data = skin_data->Data();
  ASSERT_FALSE(data.Empty());
  EXPECT_EQ(data.ObjectList().size(), 13u);
  EXPECT_EQ(data.ControlList().size(), 59u);
  EXPECT_EQ(data.ActivePictures().size(), 5u);
  BITMAP bm = {};
  ASSERT_TRUE(GetObjectW(skin_data->Pictures().Picture(), sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 160);
  EXPECT_EQ(bm.bmHeight, 145);
  EXPECT_NE(data.GetControlIndex("memo"), -1);

  // The controls that name the skin data hold it; the others name only their skin object.
  EXPECT_EQ(dynamic_cast<TSkinEdit*>(form->Edit1)->SkinData(), skin_data);
  EXPECT_EQ(dynamic_cast<TSkinStatusBar*>(form->SkinStatusBar1)->SkinData(), skin_data);
  EXPECT_EQ(dynamic_cast<TSkinMemo2*>(form->SkinMemo22)->SkinData(), nullptr);

  delete stored;  // a removed stored skin is forgotten, the loaded skin stays
  EXPECT_EQ(skin_data->CompressedStoredSkin(), nullptr);
  EXPECT_FALSE(skin_data->Data().Empty());
}

TEST_F(MainWindow, StartButtonConvertsWithTheChosenLayoutAndStyle) {
  const struct {
    std::wstring input;
    bool vertical;
    int style;
  } cases[] = {
      {L"a1工", false, 0},
      {L"a1工", true, 1},
      {L"Hi 2026!", false, 8},
      {L"1234567890abc", false, 3},  // the failure list is longer than Edit2's typing limit
      {L"   ", true, 0},             // blank: memo and failure list stay empty
  };
  for (const auto& c : cases) {
    form->Edit1->SetText(Gbk(c.input));
    ClickOn(c.vertical ? *form->RadioButton2 : *form->RadioButton1);
    SendMessageW(form->fgComboBox1->Handle(), CB_SETCURSEL, static_cast<WPARAM>(c.style), 0);
    form->SkinMemo22->SetText("stale");
    ClickOn(*form->SkinButton1);
    ASSERT_TRUE(PumpUntil([&] { return form->SkinMemo22->Text() != "stale"; })) << Gbk(c.input);
    const auto want = textart::ConvertText(Gbk(c.input), !c.vertical, c.style);
    EXPECT_EQ(form->SkinMemo22->Text(), want ? want->art : "") << Gbk(c.input);
    EXPECT_EQ(form->Edit2->Text(), want ? want->failures : "") << Gbk(c.input);
  }
  EXPECT_EQ(form->Edit2->Text(), "");
  form->Edit1->SetText(Gbk(L"1234567890abc"));
  ClickOn(*form->SkinButton1);
  EXPECT_EQ(form->Edit2->Text(), "1,2,3,4,5,6,7,8,9,0");
}

TEST_F(MainWindow, InputTakesAtMostFortyGbkBytesTypedOrPasted) {
  auto start_empty = [&](const std::wstring& text = L"") {
    form->Edit1->SetText(Gbk(text));
    ClickOn(*form->Edit1);
    SendMessageW(form->Edit1->Handle(), EM_SETSEL, text.size(), text.size());  // caret at the end
  };
  const std::wstring han20(20, L'汉');
  const std::wstring a39(39, L'a');

  start_empty();
  Type(std::wstring(25, L'汉'));
  EXPECT_EQ(form->Edit1->Text(), Gbk(han20));  // 20 Chinese characters, and no further one

  start_empty(a39);
  Type(L"汉");  // two bytes do not fit in one
  EXPECT_EQ(form->Edit1->Text(), Gbk(a39));
  Type(L"bc");
  EXPECT_EQ(form->Edit1->Text(), Gbk(a39 + L"b"));
  SendKey(VK_BACK);  // editing keys still work at the limit
  EXPECT_EQ(form->Edit1->Text(), Gbk(a39));

  const struct {
    std::wstring before, clip, after;
  } pastes[] = {
      {L"", std::wstring(30, L'汉'), han20},
      {a39, L"汉a", a39},               // the first character that does not fit ends the paste
      {L"ab", L"cd\r\nef", L"abcd"},    // one line, as the system pastes into a single-line edit
      {L"x", L"\u0E01", L"x?"},         // no GBK code: one byte, as the window gives it back
  };
  for (const auto& p : pastes) {
    start_empty(p.before);
    SetClipboardUnicode(p.clip);
    CtrlKey('V');
    EXPECT_EQ(form->Edit1->Text(), Gbk(p.after)) << Gbk(p.before) << " + " << Gbk(p.clip);
  }

  // A paste replaces the selection, so a full edit can take a new text whole.
  form->Edit1->SetText(Gbk(a39 + L"b"));
  ClickOn(*form->Edit1);
  form->Edit1->SelectAll();
  SetClipboardUnicode(han20);
  CtrlKey('V');
  EXPECT_EQ(form->Edit1->Text(), Gbk(han20));
}

TEST_F(MainWindow, MemoTypingStopsAtTwoThousandBytesButShowsLongerArt) {
  const std::string a1999 = Gbk(std::wstring(999, L'汉') + L"a");  // 1,999 bytes in 1,000 characters
  form->SkinMemo22->SetText(a1999);
  ClickOn(*form->SkinMemo22);
  SendMessageW(form->SkinMemo22->Handle(), EM_SETSEL, 1000, 1000);
  Type(L"汉");
  SendKey(VK_RETURN);  // a line break is two bytes
  EXPECT_EQ(form->SkinMemo22->Text(), a1999);
  Type(L"bc");
  EXPECT_EQ(form->SkinMemo22->Text(), a1999 + "b");

  const auto art = textart::ConvertText(std::string(40, 'A'), false, 0);  // 2,480 bytes
  form->SkinMemo22->SetText(art->art);
  EXPECT_EQ(form->SkinMemo22->Text(), art->art);
}

TEST_F(MainWindow, CopyTakesTheEditedArtForUnicodeAndAnsiReaders) {
  ClickOn(*form->SkinMemo22);
  SendMessageW(form->SkinMemo22->Handle(), EM_SETSEL, 0, 0);
  Type(L"编辑X");
  const std::string shown = form->SkinMemo22->Text();
  ASSERT_EQ(shown.substr(0, 5), Gbk(L"编辑X"));
  SetClipboardUnicode(L"old");

  ClickOn(*form->SkinButton5);
  ASSERT_TRUE(PumpUntil([] { return ClipboardBytes(CF_UNICODETEXT) != AsBytes(L"old"); }));
  EXPECT_EQ(ClipboardBytes(CF_UNICODETEXT), AsBytes(fw::WideFromGbk(shown)));
  EXPECT_EQ(ClipboardBytes(CF_TEXT), shown);  // ANSI readers get GBK on any locale
  EXPECT_TRUE(form->SkinMemo22->Focused());
  DWORD start = 1, end = 0;
  SendMessageW(form->SkinMemo22->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(form->SkinMemo22->Handle())));

  // An empty memo copies nothing: the clipboard stays as it was.
  form->SkinMemo22->SetText("");
  SetClipboardUnicode(L"kept");
  ClickOn(*form->SkinButton5);
  EXPECT_EQ(ClipboardBytes(CF_UNICODETEXT), AsBytes(L"kept"));
}

TEST_F(MainWindow, EnterInTheInputDoesNotConvert) {
  form->Edit1->SetText("AB");
  form->SkinMemo22->SetText("unchanged");
  ClickOn(*form->Edit1);
  SendKey(VK_RETURN);
  EXPECT_EQ(form->SkinMemo22->Text(), "unchanged");
}

TEST_F(MainWindow, TabFollowsTheStoredOrder) {
  form->SkinButton5->SetFocus();
  const fw::Control* want[] = {form->SkinButton1, form->fgComboBox1, form->Edit1,
                               form->Edit2,       form->SkinMemo22,  form->SkinButton5};
  for (const fw::Control* c : want) {
    SendKey(VK_TAB);
    EXPECT_EQ(GetFocus(), c->Handle()) << "expected " << c->Name();
  }
}

// Each control with a hint text shows it in a balloon above and to the right of the pointer, in
// the settings the window stores; the application's own pauses stay as they are.
TEST_F(MainWindow, ScreenshotHintsOfTheFourControlsShowAsBalloons) {
  ASSERT_NE(form->BalloonHints1, nullptr);
  EXPECT_EQ(form->BalloonHints1->HintPause(), 600);
  EXPECT_EQ(fw::App().HintPause, 500);
  EXPECT_EQ(form->BalloonHints1->CaptionWidth(), 200);
  const struct {
    fw::Control* control;
    const wchar_t* hint;
    const wchar_t* shot;
  } cases[] = {{form->Edit1, L"本输入框限制输入40个字节，不支持数字转换！", L"MainWindowHintEdit1"},
               {form->Edit2, L"该框将显示出无法转换的字。", L"MainWindowHintEdit2"},
               {form->SkinButton5, L"复制转换结果。", L"MainWindowHintSkinButton5"},
               {form->SkinLinkLabel5, L"欢迎访问Pelunar官方网站。", L"MainWindowHintSkinLinkLabel5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->Name());
    EXPECT_EQ(c.control->Hint(), Gbk(c.hint));
    POINT neutral{150, 258};  // the form itself: no hint
    ClientToScreen(form->Handle(), &neutral);
    MoveMouse(neutral);
    RECT cr{};
    GetWindowRect(c.control->Handle(), &cr);
    const POINT p{cr.left + 8, (cr.top + cr.bottom) / 2};
    MoveMouse(p);
    auto balloon = [] { return dynamic_cast<hints::TBalloonHintWindow*>(fw::App().CurrentHintWindow()); };
    ASSERT_TRUE(PumpUntil([&] { return balloon() && balloon()->Showing(); }, 4000));
    Pump(60);
    hints::TBalloonHintWindow* w = balloon();
    EXPECT_EQ(w->Balloons(), form->BalloonHints1);
    EXPECT_EQ(fw::WindowText(w->Handle()), c.hint);
    EXPECT_EQ(w->CurrentCorner(), hints::hcUpperRight);
    RECT br{};
    GetWindowRect(w->Handle(), &br);
    EXPECT_EQ(br.left, p.x + 1);
    EXPECT_EQ(br.bottom, p.y);
    EXPECT_LE(br.right - br.left, 200 + 6 + 2 * hints::kBalloonMargin);  // wrapped at 200 pixels
    RECT fr{};
    GetWindowRect(form->Handle(), &fr);
    testsupport::SaveScreenshot(testsupport::CaptureScreenRect({fr.left, std::min(fr.top, br.top), std::max(fr.right, br.right), fr.bottom}),
                                c.shot);
  }
}

// The window and its skin are drawn in fixed pixels. The manifest in Vostrel.exe leaves it
// unaware of the display's DPI, so that Windows scales the whole window at 150-200 % instead of
// showing it tiny, and asks for GDI scaling, so that text is drawn sharp at the larger size while
// the skin's pictures are stretched. (Wine 8 reads neither setting: it treats every program as
// DPI-aware and never scales, so the embedded manifest is what can be checked here.)
TEST(Program, ManifestLeavesHighDpiScalingToWindows) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring exe(path);
  exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"Vostrel.exe";
  HMODULE program = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr);
  HRSRC res = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST, the process's
  ASSERT_NE(res, nullptr);
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(program, res))),
                             SizeofResource(program, res));
  FreeLibrary(program);
  EXPECT_NE(manifest.find(">unaware</dpiAwareness>"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find(">false</dpiAware>"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find(">true</gdiScaling>"), std::string::npos) << manifest;
  EXPECT_EQ(manifest.find("PerMonitor"), std::string::npos);
}

// The program itself: starts, shows its window from the description embedded in it, and ends
// when the window is closed.
TEST(Program, StartsAndEndsWithItsWindow) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring exe(path);
  exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"Vostrel.exe";
  STARTUPINFOW si{sizeof si};
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(exe.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      << "cannot start Vostrel.exe next to the tests";
  struct Found {
    DWORD pid;
    HWND hwnd = nullptr;
  } found{pi.dwProcessId};
  const std::wstring caption = fw::WideFromGbk(Gbk(L"Vostrel酷字转换器V1.2"));
  ASSERT_TRUE(PumpUntil([&] {
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
          auto* f = reinterpret_cast<Found*>(lp);
          DWORD pid = 0;
          GetWindowThreadProcessId(h, &pid);
          if (pid == f->pid && IsWindowVisible(h)) f->hwnd = h;
          return f->hwnd == nullptr;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.hwnd != nullptr;
  }, 15000));
  wchar_t text[64] = {};
  GetWindowTextW(found.hwnd, text, 64);
  EXPECT_EQ(std::wstring(text), caption);
  PostMessageW(found.hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 15000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 0u);
  if (code == STILL_ACTIVE) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

}  // namespace
}  // namespace app

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fw::App().Initialize();
  app::RegisterWindowClasses();
  return RUN_ALL_TESTS();
}
