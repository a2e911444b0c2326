// The skinned control tests: one application, the skin, control and frame classes known to
// descriptions.
#include <gtest/gtest.h>

#include "Application.h"
#include "SkinComponents.h"
#include "SkinCtrls.h"
#include "SkinForm.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fw::App().Initialize();
  skin::RegisterSkinComponents();
  skin::RegisterSkinControls();
  skin::RegisterSkinFormClasses();
  return RUN_ALL_TESTS();
}
