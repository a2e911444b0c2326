// The skinned control tests: one application, the skin and control classes known to descriptions.
#include <gtest/gtest.h>

#include "Application.h"
#include "SkinComponents.h"
#include "SkinCtrls.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fw::App().Initialize();
  skin::RegisterSkinComponents();
  skin::RegisterSkinControls();
  return RUN_ALL_TESTS();
}
