// Screenshots of the controls in both looks: a form made from a description as the main window
// is, whose skin data loads this program's skin and whose frame component passes the skin on to
// the controls, with each control once in the default look and once drawn from the skin. Normal,
// hovered and pressed, as the screen shows them; the pixels that matter are checked against the
// skin's picture.
#include <gtest/gtest.h>

#include <memory>

#include "Screenshot.h"
#include "SkinCtrlsTestUtil.h"
#include "SkinForm.h"

namespace skintest {
namespace {

using fw::test::MoveMouse;
using fw::test::Pump;
using fw::test::PumpUntil;

const char kForm[] = R"(object SkinnedForm: TSkinnedForm
  object Button: TSkinButton
    Left = 10
    Top = 10
    Width = 135
    Height = 24
    Caption = ' 开始转换'
    Glyph = resource STARTGLYPH
  end
  object Copy: TSkinButton
    Left = 155
    Top = 10
    Width = 22
    Height = 22
    Glyph = resource COPYGLYPH
  end
  object Disabled: TSkinButton
    Left = 10
    Top = 44
    Width = 135
    Height = 24
    Caption = 'Disabled'
    Enabled = False
  end
  object SkinnedButton: TSkinButton
    Left = 200
    Top = 10
    Width = 135
    Height = 40
    Caption = ' 开始转换'
    Glyph = resource STARTGLYPH
    SkinData = SkinData1
    SkinDataName = 'button'
  end
  object SkinnedCopy: TSkinButton
    Left = 345
    Top = 10
    Width = 22
    Height = 22
    Glyph = resource COPYGLYPH
    SkinData = SkinData1
  end
  object SkinnedDown: TSkinButton
    Left = 200
    Top = 44
    Width = 100
    Height = 24
    Caption = 'Down'
    GroupIndex = 1
    Down = True
    Layout = blGlyphRight
    Glyph = resource STARTGLYPH
    SkinData = SkinData1
  end
  object Radio1: TSkinCheckRadioBox
    Left = 10
    Top = 80
    Width = 81
    Height = 20
    Caption = '横向转换'
    Checked = True
    GroupIndex = 1
    CanFocused = False
    Radio = True
  end
  object Radio2: TSkinCheckRadioBox
    Left = 98
    Top = 80
    Width = 81
    Height = 20
    Caption = '纵向转换'
    GroupIndex = 1
    CanFocused = False
    Radio = True
  end
  object Check: TSkinCheckRadioBox
    Left = 10
    Top = 106
    Width = 81
    Height = 20
    Caption = 'Flat'
    Checked = True
  end
  object Raised: TSkinCheckRadioBox
    Left = 98
    Top = 106
    Width = 81
    Height = 20
    Caption = 'Raised'
    Flat = False
    Checked = True
  end
  object SkinnedRadio1: TSkinCheckRadioBox
    Left = 200
    Top = 80
    Width = 100
    Height = 20
    Caption = '横向转换'
    Checked = True
    GroupIndex = 1
    Radio = True
    SkinData = SkinData1
    SkinDataName = 'radiobox'
  end
  object SkinnedCheck: TSkinCheckRadioBox
    Left = 200
    Top = 106
    Width = 120
    Height = 20
    Caption = 'Raised check'
    Flat = False
    Checked = True
    SkinData = SkinData1
  end
  object SkinnedRadio2: TSkinCheckRadioBox
    Left = 330
    Top = 80
    Width = 100
    Height = 20
    Caption = 'Raised radio'
    Flat = False
    Radio = True
    GroupIndex = 2
    SkinData = SkinData1
    SkinDataName = 'radiobox'
  end
  object HBar: TSkinScrollBar
    Left = 10
    Top = 140
    Width = 170
    Height = 19
    Max = 99
    PageSize = 20
    Position = 30
  end
  object VBar: TSkinScrollBar
    Left = 10
    Top = 168
    Width = 19
    Height = 100
    Kind = sbVertical
    Max = 100
    Position = 50
    DefaultWidth = 19
    DefaultHeight = 0
  end
  object DisabledBar: TSkinScrollBar
    Left = 40
    Top = 168
    Width = 140
    Height = 19
    Enabled = False
  end
  object SkinnedHBar: TSkinScrollBar
    Left = 200
    Top = 140
    Width = 170
    Height = 19
    Max = 99
    PageSize = 20
    Position = 30
    SkinData = SkinData1
  end
  object SkinnedVBar: TSkinScrollBar
    Left = 200
    Top = 168
    Width = 19
    Height = 100
    Kind = sbVertical
    Max = 100
    Position = 50
    SkinData = SkinData1
    SkinDataName = 'vscrollbar'
  end
  object SkinForm1: TSkinForm
    SkinData = SkinData1
  end
  object SkinData1: TSkinData
    CompressedStoredSkin = CompressedStoredSkin1
  end
  object CompressedStoredSkin1: TCompressedStoredSkin
    CompressedData = resource SKINPACKAGE
  end
end
)";

// A plain form: the skin reaches its controls only through its frame component.
class TSkinnedForm : public fw::Form {
 public:
  explicit TSkinnedForm(fw::Component* owner = nullptr) : fw::Form(owner) {}
  // The same name the description's first line gives as the form's type.
  const char* ClassName() const override { return "TSkinnedForm"; }
  using fw::Form::ReadDescriptionText;
};

// Each test gets a fresh form built from kForm, shown in front with the pointer parked on an empty
// spot, and destroyed afterwards. The helpers find controls by name, capture and save the screen,
// and turn a control's client point into a pixel of that capture.
class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bounds are set before the description is read, and the controls take their own positions
    // from the text.
    form = std::make_unique<TSkinnedForm>();
    form->SetBounds(40, 40, 460, 320);
    form->ReadDescriptionText(kForm);
    form->Show();
    // Brings the form to the front, so that the SendInput events of the test reach this window.
    SetForegroundWindow(form->Handle());
    // (400, 250) of the client lies off every control. The rightmost control ends at x 430 but
    // above y 100, and the tallest end at y 268 left of x 220. No control starts hovered.
    MoveMouse(ScreenPoint(*form, 400, 250));
    Pump(100);
  }
  // Destroys the form with its controls, so no state carries over into the next test.
  void TearDown() override { form.reset(); }
  template <class T>
  T& Get(const char* name) {
    // dynamic_cast gives null when no component has this name or when it is of another type. The
    // expectation reports that with the name.
    auto* c = dynamic_cast<T*>(form->FindComponent(name));
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  // Saves what the screen shows of the form; gives it for checking.
  testsupport::Image Shot(const wchar_t* name) {
    // Lets pending paints and morph timer steps run first, so the capture shows the latest state.
    Pump(60);
    testsupport::Image img = testsupport::CaptureScreen(form->Handle());
    EXPECT_FALSE(img.Empty());
    testsupport::SaveScreenshot(img, name);
    return img;
  }
  // The pixel the screen showed at (x, y) of the control.
  COLORREF At(const testsupport::Image& img, const fw::Control& c, int x, int y) {
    RECT window{};
    GetWindowRect(form->Handle(), &window);
    const POINT p = ScreenPoint(c, x, y);
    return img.At(p.x - window.left, p.y - window.top);
  }
  std::unique_ptr<TSkinnedForm> form;
};

TEST_F(Screenshot, SkinnedControlsNormalHoveredAndPressed) {
  auto& button = Get<skin::TSkinButton>("Button");
  auto& skinned = Get<skin::TSkinButton>("SkinnedButton");
  auto& bar = Get<skin::TSkinScrollBar>("SkinnedHBar");
  auto* data = dynamic_cast<skin::SkinDataComponent*>(form->FindComponent("SkinData1"));
  ASSERT_NE(data, nullptr);
  // The description asks for 40, so a height of 25 shows the skin's own button height took over.
  // Row 12, which is sampled below, lies inside it.
  ASSERT_EQ(skinned.Height(), 25) << "the skin's height";
  HBITMAP picture = data->Pictures().ActivePicture(3);
  // Each look reads the same point (4, 12) of the button shape from the picture, shifted right by
  // `left`: 0 for normal, 70 for hovered and 140 for pressed, as the checks below use it.
  auto look = [&](int left) { return PicturePixel(picture, left + 4, 12); };  // skinrect, active, down

  testsupport::Image img = Shot(L"SkinnedControlsNormal");
  EXPECT_EQ(At(img, button, 2, 2), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(At(img, skinned, 4, 12), look(0));
  // Painting the bar once through WM_PRINTCLIENT lays out its parts for PartRect. The returned
  // image itself is not used.
  Capture(bar);  // its layout
  const skin::Rect thumb = bar.PartRect(skin::ScrollPart::kThumb);
  // With Max 99 the range holds 100 values, so a page of 20 takes 20 / 100 x 142 = 28.4 pixels,
  // which is 28.
  EXPECT_EQ(thumb.Width(), 28) << "a page of 20 in 100 of the 142-pixel track";
  // One pixel is taken from the thumb's left part and one two pixels before its right edge. Each
  // is compared with the picture at the same offset from the matching edge of the thumb's source
  // there.
  EXPECT_EQ(At(img, bar, thumb.left + 5, thumb.top + 6), PicturePixel(picture, 243 + 5, 93 + 6));  // its middle
  EXPECT_EQ(At(img, bar, thumb.right - 2, thumb.top + 6), PicturePixel(picture, 259 - 2, 93 + 6));  // its far end

  MoveMouse(fw::test::CenterOnScreen(button));
  img = Shot(L"SkinnedControlsDefaultHovered");
  EXPECT_EQ(At(img, button, 2, 2), skin::kHotFace);
  LeftDown();
  img = Shot(L"SkinnedControlsDefaultPressed");
  EXPECT_EQ(At(img, button, 2, 2), skin::kDownFace);
  // The pointer leaves before the button is let go, returning to SetUp's empty spot, so the next
  // part begins with nothing hovered.
  MoveMouse(ScreenPoint(*form, 400, 250));
  LeftUp();

  MoveMouse(fw::test::CenterOnScreen(skinned));
  // The hot look blends in over timer steps, and a capture taken earlier would show a mix. The
  // ASSERT stops the test if the factor never reaches 1.
  ASSERT_TRUE(PumpUntil([&] { return skinned.MorphFactor() == 1.0; }));
  img = Shot(L"SkinnedControlsSkinnedHovered");
  EXPECT_EQ(At(img, skinned, 4, 12), look(70));
  LeftDown();
  img = Shot(L"SkinnedControlsSkinnedPressed");
  EXPECT_EQ(At(img, skinned, 4, 12), look(140));
  MoveMouse(ScreenPoint(*form, 400, 250));
  LeftUp();

  const skin::Rect up = bar.PartRect(skin::ScrollPart::kIncrease);
  // Presses the centre of the increase arrow's rectangle, taken from the layout made above.
  MoveMouse(ScreenPoint(bar, (up.left + up.right) / 2, (up.top + up.bottom) / 2));
  LeftDown();
  img = Shot(L"SkinnedControlsScrollArrowPressed");
  EXPECT_EQ(At(img, bar, up.left + 4, up.top + 6), PicturePixel(picture, 238 + 4, 55 + 6));  // downupbuttonrect
  LeftUp();
  // The press stepped the position up from the 30 that the description gives.
  EXPECT_GT(bar.Position(), 30);

  // Raised is the non-flat check box. Hovering it draws a frame whose top left pixel is the system
  // shadow color.
  MoveMouse(fw::test::CenterOnScreen(Get<fw::Control>("Raised")));
  img = Shot(L"SkinnedControlsCheckHovered");
  EXPECT_EQ(At(img, Get<fw::Control>("Raised"), 0, 0), GetSysColor(COLOR_BTNSHADOW));  // framed while hovered
}

}  // namespace
}  // namespace skintest
