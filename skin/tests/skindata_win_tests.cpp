// The skin data on Windows: the program's skin as GDI bitmaps, and the order of the skin messages.
#include <gtest/gtest.h>

#include <windows.h>

#include <tuple>

#include "SkinComponents.h"
#include "SkinData_win.h"
#include "SkinnedControl.h"
#include "SkinPackage.h"

namespace skin {
namespace {

COLORREF PixelAt(HBITMAP bmp, int x, int y) {
  fw::MemDcPtr dc(CreateCompatibleDC(nullptr));
  fw::SelectGuard keep(dc.get(), bmp);
  return GetPixel(dc.get(), x, y);
}

TEST(SkinDataWin, ProgramSkinLoadsAsGdiBitmaps) {
  TSkinData data;
  data.LoadFromCompressedData(StoredSkinPackage());
  ASSERT_FALSE(data.Empty());
  EXPECT_EQ(data.ObjectList().size(), 13u);
  EXPECT_EQ(data.ControlList().size(), 59u);
  ASSERT_EQ(data.ActivePictures().size(), 5u);

  SkinGdiPictures pictures;
  pictures.Assign(data);
  BITMAP info{};
  ASSERT_TRUE(GetObjectW(pictures.Picture(), sizeof info, &info));
  EXPECT_EQ(info.bmWidth, 160);
  EXPECT_EQ(info.bmHeight, 145);
  EXPECT_EQ(info.bmBitsPixel, 8);  // the file's depth and colour table are kept
  EXPECT_EQ(pictures.InActivePicture(), nullptr);
  EXPECT_EQ(pictures.Mask(), nullptr);
  ASSERT_TRUE(GetObjectW(pictures.ActivePicture(3), sizeof info, &info));
  EXPECT_EQ(info.bmWidth, 382);
  EXPECT_EQ(info.bmHeight, 437);
  EXPECT_EQ(pictures.ActivePicture(5), nullptr);
  EXPECT_EQ(pictures.ActivePicture(-1), nullptr);
  // the picture stands as drawn: outline at the corner, teal rule under the caption, client face
  EXPECT_EQ(PixelAt(pictures.Picture(), 0, 0), RGB(0x1B, 0x26, 0x31));
  EXPECT_EQ(PixelAt(pictures.Picture(), 80, 21), RGB(0x3A, 0x9B, 0xC4));
  EXPECT_EQ(PixelAt(pictures.Picture(), 80, 123), RGB(0xE9, 0xEE, 0xF2));

  HBITMAP raw = pictures.Picture();
  pictures.Clear();
  EXPECT_EQ(GetObjectType(raw), 0u);  // freed with its owner
}

struct Received {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
  friend bool operator==(const Received&, const Received&) = default;
};
std::vector<Received>* g_received = nullptr;

LRESULT CALLBACK RecordProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg >= WM_USER && g_received) g_received->push_back({h, msg, wp, lp});
  return DefWindowProcW(h, msg, wp, lp);
}

HWND MakeForm() {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinDataTestForm";
    return RegisterClassW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, L"SkinDataTestForm", L"", WS_OVERLAPPED, 0, 0, 10, 10, HWND_MESSAGE,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

TEST(SkinDataWin, MessagesReachTheOwnerFormFirst) {
  HWND owner = MakeForm(), first = MakeForm(), second = MakeForm();
  ASSERT_TRUE(owner && first && second);
  std::vector<Received> got;
  g_received = &got;
  TSkinData data;
  // the application's form list holds the owner in the middle: it is told first, and only once
  data.SetNotifier(FormNotifier(owner, [&] { return std::vector<HWND>{first, owner, second}; }));
  TCompressedStoredSkin stored;
  const auto package = StoredSkinPackage();
  stored.SetCompressedData({package.begin(), package.end()});
  data.SetCompressedStoredSkin(&stored);
  data.LoadFromStoredSkin();
  g_received = nullptr;

  std::vector<Received> want;
  const auto wp = reinterpret_cast<WPARAM>(&data);
  for (int load = 0; load < 2; ++load)
    for (UINT msg : {WM_SKIN_BEFORE_CHANGE, WM_SKIN_CHANGED, WM_SKIN_AFTER_CHANGE})
      for (HWND h : {owner, first, second}) want.push_back({h, msg, wp, 1000});
  EXPECT_EQ(got, want);
  EXPECT_EQ(WM_SKIN_BEFORE_CHANGE, 1225u);
  EXPECT_EQ(WM_SKIN_STRINGS_CHANGED, 1274u);
  for (HWND h : {owner, first, second}) DestroyWindow(h);
}

// Controls of any depth that draw from the announcing skin data hear the change, depth first in
// placement order; others do not.
struct Box : fw::Control {
  using fw::Control::Control;
  const char* ClassName() const override { return "TBox"; }
};
struct Skinned : Box, SkinnedControl {
  Skinned(fw::Component* owner, SkinDataComponent* data) : Box(owner), data(data) {}
  SkinDataComponent* SkinDataRef() const override { return data; }
  void PrepareSkinChange() override {}
  void ApplySkinChange() override {}
  SkinDataComponent* data;
};

TEST(SkinnedControls, ForEachFindsNestedControlsOfTheSender) {
  SkinDataComponent one(nullptr), other(nullptr);
  Box root(nullptr);
  auto* panel = new Box(&root);
  panel->SetParent(&root);
  auto* a = new Skinned(&root, &one);
  a->SetParent(&root);
  auto* b = new Skinned(&root, &other);
  b->SetParent(panel);
  auto* c = new Skinned(&root, &one);
  c->SetParent(panel);
  auto* d = new Skinned(&root, nullptr);  // the default look: only a change of every skin reaches it
  d->SetParent(c);

  const auto names = [&](const TSkinData* sender) {
    std::vector<SkinnedControl*> got;
    ForEachSkinnedControl(root, sender, [&](SkinnedControl& s) { got.push_back(&s); });
    return got;
  };
  EXPECT_EQ(names(&one.Data()), (std::vector<SkinnedControl*>{c, a}));
  EXPECT_EQ(names(&other.Data()), (std::vector<SkinnedControl*>{b}));
  EXPECT_EQ(names(nullptr), (std::vector<SkinnedControl*>{b, c, d, a}));
}

}  // namespace
}  // namespace skin
