// The main window: input, layout and style choice, the art and the failure list, copy and start.
#pragma once

#include <string>

#include "BalloonHints.h"
#include "Form.h"
#include "SkinCtrls.h"
#include "SkinForm.h"
#include "StdCtrls.h"

namespace app {

// Byte i of the result is stored byte i XOR 0x50.
std::string Unscramble(const unsigned char* stored, size_t n);

class TForm1 final : public fw::Form {
 public:
  explicit TForm1(fw::Component* owner);
  const char* ClassName() const override { return "TForm1"; }

  fw::LinkLabel* SkinLinkLabel5 = nullptr;
  fw::Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
  fw::Memo* SkinMemo22 = nullptr;
  fw::StatusBar* SkinStatusBar1 = nullptr;
  skin::TSkinCheckRadioBox *RadioButton1 = nullptr, *RadioButton2 = nullptr;
  skin::TSkinButton *SkinButton5 = nullptr, *SkinButton1 = nullptr;
  fw::ComboBox* fgComboBox1 = nullptr;
  fw::Edit *Edit1 = nullptr, *Edit2 = nullptr;
  skin::TSkinScrollBar *SkinScrollBar8 = nullptr, *SkinScrollBar7 = nullptr;
  skin::TSkinForm* SkinForm1 = nullptr;
  hints::TBalloonHints* BalloonHints1 = nullptr;

  void FormCreate(fw::Component* sender);
  void SkinButton1Click(fw::Component* sender);  // the conversion
  void SkinButton5Click(fw::Component* sender);  // copies the art

 protected:
  void BindFields() override;
};

}  // namespace app
