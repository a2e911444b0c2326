// What a skinned control offers the frame component of its form, which passes the skin data's
// change announcements on to it: the skin data it draws from and the two steps of a change.
// Every skinned control implements it, whatever its base (the self-painting controls, and the
// edit and memo built on the native edit).
#pragma once

#include <functional>

#include "Control.h"
#include "SkinData.h"

namespace skin {

class SkinDataComponent;

class SkinnedControl {
 public:
  // The skin data component named by the control's SkinData property; null: the default look.
  virtual SkinDataComponent* SkinDataRef() const = 0;
  virtual void PrepareSkinChange() = 0;  // before the skin data changes: forget the skin object
  virtual void ApplySkinChange() = 0;    // after: look the skin object up again and repaint

 protected:
  ~SkinnedControl() = default;
};

// Calls `fn` for every skinned control placed on `root` or nested deeper, in placement order,
// whose skin data is `sender` (every skinned control when `sender` is null). `sender` is the
// TSkinData a skin message carries as its WPARAM.
void ForEachSkinnedControl(fw::Control& root, const TSkinData* sender,
                           const std::function<void(SkinnedControl&)>& fn);

}  // namespace skin
