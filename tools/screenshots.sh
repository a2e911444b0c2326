#!/bin/sh
# screenshots.sh: builds the Windows tree, runs every test with Screenshot in its name on a private Xvfb
# screen (1280x800), turns the BMPs they save in build-mingw/screenshots/ into PNGs and lists them.
# A test saves one with testsupport::SaveScreenshot(testsupport::CaptureScreen(window), L"Name").
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build build-mingw
dir=build-mingw/screenshots
rm -rf "$dir"
tools/with-xvfb.sh tools/wine-session.sh build-mingw/wineprefix \
  ctest --test-dir build-mingw --output-on-failure -R 'Screenshot'
for bmp in "$dir"/*.bmp; do
  [ -e "$bmp" ] || { echo "screenshots.sh: no screenshot was saved" >&2; exit 1; }
  convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"
done
echo "screenshots.sh: in $dir:"
ls -1 "$PWD/$dir"/*.png
