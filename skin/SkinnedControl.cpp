#include "SkinnedControl.h"

#include "SkinComponents.h"

namespace skin {

void ForEachSkinnedControl(fw::Control& root, const TSkinData* sender,
                           const std::function<void(SkinnedControl&)>& fn) {
  // A copy: a control may add or remove children while it applies a skin.
  const std::vector<fw::Control*> children = root.Controls();
  for (fw::Control* child : children) {
    if (auto* skinned = dynamic_cast<SkinnedControl*>(child)) {
      const SkinDataComponent* data = skinned->SkinDataRef();
      if (!sender || (data && &data->Data() == sender)) fn(*skinned);
    }
    ForEachSkinnedControl(*child, sender, fn);
  }
}

}  // namespace skin
