// The window over a long session: many conversions and copies must leave its GDI and USER
// objects and its private memory where they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "Application.h"
#include "Conversion.h"
#include "GlyphTable.h"
#include "LineStyle.h"
#include "ResourceCounts.h"
#include "TestInput.h"
#include "Unit1.h"

namespace app {
namespace {

using namespace fw::test;
using testsupport::CountResources;
using testsupport::ResourceCounts;

// A GBK text of 0..40 bytes: capitals and lower-case letters, characters with a glyph, digits,
// spaces and punctuation, Chinese characters without one, box-drawing characters.
std::string RandomText(std::mt19937& rng) {
  static const std::string kOthers[] = {"1", "9", " ", "!", ",", "\xD8\xA1" /* level 2 */, "\xA9\xA5" /* box */,
                                        "\xA3\xC1" /* full-width A */};
  const size_t length = std::uniform_int_distribution<size_t>(0, 40)(rng);
  std::string text;
  for (;;) {
    std::string ch;
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
      case 0: ch = std::string(1, static_cast<char>('A' + rng() % 26 + (rng() % 2 ? 32 : 0))); break;
      case 1:
      case 2: ch = std::string(textart::KeyAt(26 + static_cast<int>(rng() % (textart::kGlyphCount - 26)))); break;
      default: ch = kOthers[rng() % std::size(kOthers)];
    }
    if (text.size() + ch.size() > length) return text;
    text += ch;
  }
}

constexpr int kConversions = 10000;
constexpr int kCopies = 1000;
constexpr int kPressedEvery = 250;  // these go through a real click on the start button
constexpr int kCopiedEvery = kConversions / kCopies;
constexpr int kWarmUp = 500;  // first fills of caches and buffers, not counted

std::string Describe(const std::map<std::string, long>& kinds) {
  std::string out;
  for (const auto& [kind, n] : kinds) out += kind + " " + std::to_string(n) + ", ";
  return out;
}

// Conversions with a random text, layout and style. Every 250th is a real click on the start
// button of the shown window; the others call the handler directly while the window is
// minimised, since Wine's native edit, which stands in for the memo, repaints its scroll bars
// at each new text (some 20 ms shown, under 1 ms minimised). The clicks repaint every control,
// so a leak in painting shows up too.
TEST(LongRun, TenThousandConversionsAndAThousandCopiesLeaveTheCountsFlat) {
  auto form = std::make_unique<TForm1>(nullptr);
  form->Show();
  SetForegroundWindow(form->Handle());
  Pump(50);
  std::mt19937 rng(20261212);
  int pressed = 0, copied = 0, failed_checks = 0;

  auto convert = [&](int i) {
    const std::string text = RandomText(rng);
    const bool vertical = rng() % 2;
    const int style = static_cast<int>(rng() % textart::kLineStyleCount);
    form->Edit1->SetText(text);
    (vertical ? form->RadioButton2 : form->RadioButton1)->SetChecked(true);
    form->fgComboBox1->SetItemIndex(style);
    if (i % kPressedEvery == 0) {
      ShowWindow(form->Handle(), SW_RESTORE);
      SetForegroundWindow(form->Handle());
      form->SkinMemo22->SetText("stale");
      ClickOn(*form->SkinButton1);
      PumpUntil([&] { return form->SkinMemo22->Text() != "stale"; });
      ShowWindow(form->Handle(), SW_SHOWMINNOACTIVE);
      ++pressed;
    } else {
      form->SkinButton1Click(form->SkinButton1);
    }
    const auto want = textart::ConvertText(text, !vertical, style);
    if (form->SkinMemo22->Text() != (want ? want->art : "") || form->Edit2->Text() != (want ? want->failures : "")) {
      ADD_FAILURE() << "conversion " << i << " of '" << text << "', vertical " << vertical << ", style " << style;
      ++failed_checks;
    }
    if (i % kCopiedEvery == 0) {
      form->SkinButton5Click(form->SkinButton5);
      ++copied;
    }
    if (i % 50 == 0) fw::App().ProcessMessages();
  };

  ShowWindow(form->Handle(), SW_SHOWMINNOACTIVE);
  for (int i = 0; i < kWarmUp; ++i) convert(i);
  Pump(100);
  const ResourceCounts before = CountResources();
  const auto kinds_before = testsupport::GdiObjectKinds();
  pressed = copied = 0;
  const DWORD start = GetTickCount();
  for (int i = 0; i < kConversions && failed_checks < 5; ++i) convert(i);
  const DWORD took = GetTickCount() - start;
  Pump(100);
  const ResourceCounts after = CountResources();

  EXPECT_EQ(pressed, kConversions / kPressedEvery);
  EXPECT_EQ(copied, kCopies);
  printf("%d conversions (%d by a click) and %d copies in %lu ms\n", kConversions, pressed, copied, took);
  printf("GDI objects %ld -> %ld, USER objects %ld -> %ld, windows %ld -> %ld, private memory %zu -> %zu KiB\n",
         before.gdi, after.gdi, before.user, after.user, before.windows, after.windows, before.private_bytes / 1024,
         after.private_bytes / 1024);
  // Whatever a conversion, a copy or a click makes it frees: no drift in any kind of object that
  // the window's code makes. Wine keeps window DCs in a cache that grows by one entry (a DC, its
  // visible region and one inner object: 3) the first time more of them are out at once than
  // before, which a long run may meet once; a leaked DC would show once per paint instead.
  auto kinds_after = testsupport::GdiObjectKinds();
  for (const char* kind : {"bitmap", "brush", "font", "pen", "palette", "memory DC", "extended pen"})
    EXPECT_EQ(kinds_after[kind], kinds_before.count(kind) ? kinds_before.at(kind) : 0) << kind;
  EXPECT_LE(after.gdi, before.gdi + 3) << "before: " << Describe(kinds_before) << "\nafter: " << Describe(kinds_after);
  EXPECT_EQ(after.user, before.user);
  EXPECT_EQ(after.windows, before.windows);
  // The heap may keep freed blocks for reuse; 512 KiB over 11,000 operations still catches a
  // leak of 48 bytes per operation.
  EXPECT_LT(static_cast<long long>(after.private_bytes) - static_cast<long long>(before.private_bytes), 512 * 1024);
}

}  // namespace
}  // namespace app
