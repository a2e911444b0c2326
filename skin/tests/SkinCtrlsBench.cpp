// Timings of the skinned controls as the main window has them: one paint (WM_PAINT: compose off
// screen, one copy to the window) of the Start button, the copy button, a radio box and a scroll
// bar, and the Start button on this program's skin with one morph step (a tick of the morph
// timer and the paint it asks for). Prints the median time per call of many batches.
#include <windows.h>

#include <cstdio>
#include <memory>

#include "Application.h"
#include "BitmapTestUtil.h"
#include "SkinComponents.h"
#include "SkinCtrls.h"
#include "SkinCtrlsTestUtil.h"

namespace {

// The main window's controls as its description stores them, and the Start button once more on
// this program's skin.
const char kForm[] = R"(object BenchForm: TTestForm
  object SkinButton1: TSkinButton
    Left = 490
    Top = 284
    Width = 135
    Height = 24
    Caption = ' 开始转换'
    Glyph = resource STARTGLYPH
    SkinDataName = 'button'
  end
  object SkinButton5: TSkinButton
    Left = 584
    Top = 200
    Width = 22
    Height = 22
    Glyph = resource COPYGLYPH
    SkinDataName = 'button'
  end
  object RadioButton1: TSkinCheckRadioBox
    Left = 64
    Top = 293
    Width = 81
    Height = 20
    Caption = '横向转换'
    Checked = True
    GroupIndex = 1
    CanFocused = False
    Radio = True
    SkinDataName = 'radiobox'
  end
  object SkinScrollBar7: TSkinScrollBar
    Left = 620
    Top = 4
    Width = 19
    Height = 230
    Kind = sbVertical
    Max = 0
    DefaultWidth = 19
    DefaultHeight = 0
    SkinDataName = 'vscrollbar'
  end
  object Skinned: TSkinButton
    Left = 490
    Top = 250
    Width = 135
    Height = 24
    Caption = ' 开始转换'
    Glyph = resource STARTGLYPH
    SkinDataName = 'button'
  end
end
)";

// One paint of the whole control, as the system asks for it.
void PaintOnce(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
}

}  // namespace

int main() {
  fw::App().Initialize();
  skin::RegisterSkinComponents();
  skin::RegisterSkinControls();
  auto form = std::make_unique<skintest::TTestForm>();
  form->SetBounds(20, 20, 660, 360);
  form->ReadDescriptionText(kForm);
  form->Show();
  skin::SkinDataComponent* data = skintest::AddSkinData(*form);
  auto* skinned = dynamic_cast<skin::TSkinButton*>(form->FindComponent("Skinned"));
  skinned->SetSkinData(data);
  fw::test::Pump(4000);  // shown and settled: Wine's own start-up work (desktop, devices) is over
  const char* const names[] = {"SkinButton1", "SkinButton5", "RadioButton1", "SkinScrollBar7", "Skinned"};
  for (const char* name : names) {  // every look drawn once, every kept image made
    for (int i = 0; i < 20; ++i) PaintOnce(dynamic_cast<fw::Control*>(form->FindComponent(name))->Handle());
  }
  fw::test::Pump(200);

  for (const char* name : names) {
    auto* c = dynamic_cast<fw::Control*>(form->FindComponent(name));
    char label[64];
    std::snprintf(label, sizeof label, "paint %s %d x %d", name, c->Width(), c->Height());
    skintest::Time(label, [c] { PaintOnce(c->Handle()); });
  }

  // Morphing on the skin's button: each call runs a whole morph of 5 steps, towards the hot look
  // and back in turn (4 blended paints and 1 plain one), so a step is a fifth of it. The pointer
  // comes and goes as the control hears of it (the timer steps are sent here, at once).
  bool hot = false;
  skintest::Time("morph: 5 steps of the skinned Start button", [&] {
    hot = !hot;
    skinned->Perform(hot ? fw::CM_MOUSEENTER : fw::CM_MOUSELEAVE);
    for (int step = 0; step < 5; ++step) {
      SendMessageW(skinned->Handle(), WM_TIMER, 2, 0);
      UpdateWindow(skinned->Handle());
    }
  });
  std::printf("(a morph step is a fifth of the line above)\n");
  return 0;
}
