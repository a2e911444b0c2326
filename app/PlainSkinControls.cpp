/*
 * Lets the plain-control wrappers read their skin properties from a form description, and
 * registers every control class the window's description can name. SetProperty handles the two
 * skin properties itself, plus the active colour for link labels, and passes any other name on to
 * the wrapped control's own SetProperty.
 */
#include "PlainSkinControls.h"

#include "BalloonHints.h"
#include "Properties.h"
#include "SkinForm.h"

namespace app {

template <class Base, const char* kClassName>
bool PlainSkinControl<Base, kClassName>::SetProperty(std::string_view name, const fw::PropValue& v,
                                                     fw::ReadContext& ctx) {
  if (name == "SkinDataName") {
    skin_data_name_ = ctx.Str(v);
    return true;
  }
  if (name == "SkinData") {
    // The reference is resolved through ctx, and the callback checks its type. The line number is
    // copied into the callback so that the error can cite the description line.
    ctx.Reference(v, [this, line = v.line](fw::Component* c) {
      skin_data_ = dynamic_cast<skin::SkinDataComponent*>(c);
      if (!skin_data_) throw fw::FormError("line " + std::to_string(line) + ": SkinData must name a TSkinData");
    });
    return true;
  }
  // if constexpr drops this branch for every base that is not a link label, so ActiveColor is only
  // touched on classes that have it.
  if constexpr (std::is_base_of_v<fw::LinkLabel, Base>) {
    if (name == "DefaultActiveFontColor") {
      this->ActiveColor = ctx.ColorValue(v);
      return true;
    }
  }
  return Base::SetProperty(name, v, ctx);
}

void RegisterWindowClasses() {
  fw::RegisterStandardControls();
  skin::RegisterSkinComponents();
  skin::RegisterSkinFormClasses();
  skin::RegisterSkinControls();
  fw::RegisterComponentClass<TSkinComboBox>(kTSkinComboBox);
  fw::RegisterComponentClass<TSkinEdit>(kTSkinEdit);
  fw::RegisterComponentClass<TSkinMemo2>(kTSkinMemo2);
  fw::RegisterComponentClass<TSkinStatusBar>(kTSkinStatusBar);
  fw::RegisterComponentClass<TSkinLinkLabel>(kTSkinLinkLabel);
  hints::RegisterBalloonHints();
}

}  // namespace app
