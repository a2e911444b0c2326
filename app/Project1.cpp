// Program start: the application object, the main window from its description, the message loop.
#include <windows.h>

#include "Application.h"
#include "PlainSkinControls.h"
#include "Unit1.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    fw::App().Initialize();
    app::RegisterWindowClasses();
    fw::App().CreateForm<app::TForm1>();
    fw::App().Run();
  } catch (const std::exception& e) {
    fw::App().ShowException(e);  // a broken description: there is no window to run
    return 1;
  }
  return 0;
}
