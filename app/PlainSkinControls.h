// The window's control classes that are still plain system controls, by the names its
// description uses, until the skinned ones replace them. They keep the skin object name they are
// given. The button, check and radio box and scroll bar are the skinned ones (SkinCtrls.h).
#pragma once

#include "Application.h"
#include "SkinComponents.h"
#include "SkinCtrls.h"
#include "StdCtrls.h"

namespace app {

template <class Base, const char* kClassName>
class PlainSkinControl : public Base {
 public:
  explicit PlainSkinControl(fw::Component* owner) : Base(owner) {}
  const char* ClassName() const override { return kClassName; }
  const std::string& SkinDataName() const { return skin_data_name_; }
  // The skin data it draws from; null: the default look.
  skin::SkinDataComponent* SkinData() const { return skin_data_; }
  bool SetProperty(std::string_view name, const fw::PropValue& v, fw::ReadContext& ctx) override;

 protected:
  void Notification(fw::Component* component, fw::Operation operation) override {
    Base::Notification(component, operation);
    if (operation == fw::Operation::kRemove && component == skin_data_) skin_data_ = nullptr;
  }

 private:
  std::string skin_data_name_;
  skin::SkinDataComponent* skin_data_ = nullptr;
};

inline constexpr char kTSkinComboBox[] = "TSkinComboBox";
inline constexpr char kTSkinEdit[] = "TSkinEdit";
inline constexpr char kTSkinMemo2[] = "TSkinMemo2";
inline constexpr char kTSkinStatusBar[] = "TSkinStatusBar";
inline constexpr char kTSkinLinkLabel[] = "TSkinLinkLabel";

using TSkinComboBox = PlainSkinControl<fw::ComboBox, kTSkinComboBox>;
using TSkinEdit = PlainSkinControl<fw::Edit, kTSkinEdit>;
using TSkinMemo2 = PlainSkinControl<fw::Memo, kTSkinMemo2>;
using TSkinStatusBar = PlainSkinControl<fw::StatusBar, kTSkinStatusBar>;
using TSkinLinkLabel = PlainSkinControl<fw::LinkLabel, kTSkinLinkLabel>;

using skin::TSkinButton;
using skin::TSkinCheckRadioBox;
using skin::TSkinScrollBar;

// Registers the classes above, the skinned controls, the framework's standard ones and the
// balloon hints for form descriptions.
void RegisterWindowClasses();

}  // namespace app
