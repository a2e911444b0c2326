/*
 * Builds the main window from its stored description and handles its events. The constructor
 * registers the handlers by name before ReadDescription, so the description can link them, and
 * BindFields ties the named controls to the form's fields. FormCreate sets the captions from
 * scrambled bytes. The start button turns the input into art plus a failure list, and the copy
 * button puts the memo's text on the clipboard.
 */
#include "Unit1.h"

#include "Application.h"
#include "Conversion.h"

namespace app {
namespace {

// Window caption, link caption and link address, stored scrambled.
constexpr unsigned char kCaption[21] = {0x06, 0x3F, 0x23, 0x24, 0x22, 0x35, 0x3C, 0xEF, 0xB1, 0x87, 0x86,
                                        0x87, 0xFA, 0xEB, 0xEB, 0x96, 0xA7, 0x06, 0x61, 0x7E, 0x62};
constexpr unsigned char kLinkCaption[22] = {0xE9, 0x89, 0xE7, 0xED, 0x9D, 0xA8, 0x85, 0xEE, 0x6A, 0x70, 0x20,
                                            0x35, 0x3C, 0x25, 0x3E, 0x31, 0x22, 0x7E, 0x24, 0x35, 0x23, 0x24};
constexpr unsigned char kLinkAddress[19] = {0x38, 0x24, 0x24, 0x20, 0x6A, 0x7F, 0x7F, 0x20, 0x35, 0x3C,
                                            0x25, 0x3E, 0x31, 0x22, 0x7E, 0x24, 0x35, 0x23, 0x24};

}  // namespace

std::string Unscramble(const unsigned char* stored, size_t n) {
  std::string out(n, '\0');
  // XOR with 0x50 is its own inverse, so the same loop scrambles and unscrambles. The output has
  // exactly n bytes and no terminator is looked for.
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(stored[i] ^ 0x50);
  return out;
}

TForm1::TForm1(fw::Component* owner) : fw::Form(owner) {
  RegisterMethod("FormCreate", [this](fw::Component* s) { FormCreate(s); });
  RegisterMethod("SkinButton1Click", [this](fw::Component* s) { SkinButton1Click(s); });
  RegisterMethod("SkinButton5Click", [this](fw::Component* s) { SkinButton5Click(s); });
  ReadDescription(L"UNIT1_FORM");
}

void TForm1::BindFields() {
  Bind(SkinLinkLabel5, "SkinLinkLabel5");
  Bind(Label1, "Label1");
  Bind(Label2, "Label2");
  Bind(Label3, "Label3");
  Bind(Label4, "Label4");
  Bind(SkinMemo22, "SkinMemo22");
  Bind(SkinStatusBar1, "SkinStatusBar1");
  Bind(RadioButton1, "RadioButton1");
  Bind(SkinButton5, "SkinButton5");
  Bind(SkinButton1, "SkinButton1");
  Bind(RadioButton2, "RadioButton2");
  Bind(fgComboBox1, "fgComboBox1");
  Bind(Edit1, "Edit1");
  Bind(Edit2, "Edit2");
  Bind(SkinScrollBar8, "SkinScrollBar8");
  Bind(SkinScrollBar7, "SkinScrollBar7");
  Bind(SkinForm1, "SkinForm1");
  Bind(BalloonHints1, "BalloonHints1");
}

void TForm1::FormCreate(fw::Component*) {
  SetText(Unscramble(kCaption, sizeof kCaption));
  SkinLinkLabel5->SetText(Unscramble(kLinkCaption, sizeof kLinkCaption));
  SkinLinkLabel5->SetURL(Unscramble(kLinkAddress, sizeof kLinkAddress));
  // Reads back the caption just set, so this line must follow the SetText above.
  fw::App().SetTitle(Text());
  // The glyph table's two list boxes are not part of this window: the table is compiled in.
  SkinLinkLabel5->Show();
  SkinMemo22->Show();
  Edit1->Show();
  SkinButton1->Show();
}

void TForm1::SkinButton1Click(fw::Component*) {
  // Cleared before converting, so no earlier result survives a conversion that returns nothing.
  SkinMemo22->SetText("");
  Edit2->SetText("");
  // The layout flag is true when RadioButton1 is checked, and the combo box's current index is
  // passed as the style.
  const auto result = textart::ConvertText(Edit1->Text(), RadioButton1->Checked(), fgComboBox1->ItemIndex());
  if (!result) return;  // blank input: memo and failure list stay empty
  SkinMemo22->SetText(result->art);
  Edit2->SetText(result->failures);
}

void TForm1::SkinButton5Click(fw::Component*) {
  // Focus and select-all come first because WM_COPY copies only the edit's current selection.
  // Afterwards the memo keeps the focus and its whole text stays selected.
  SkinMemo22->SetFocus();
  SkinMemo22->SelectAll();
  SkinMemo22->Perform(WM_COPY);
}

}  // namespace app
