#!/bin/sh
# run.sh: installs what is missing, builds the Windows program and starts it under Wine.
# Without a display it runs the screenshot tests on a private Xvfb screen and lists the pictures.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build build-mingw --target Vostrel
exe="$PWD/build-mingw/app/Vostrel.exe"
prefix="$PWD/build-mingw/wineprefix"
if [ -n "${DISPLAY:-}" ]; then
  exec tools/wine-run.sh "$prefix" "$exe"
fi
# No display: the screenshot tests show the window on a virtual screen and save what it looked like.
exec tools/screenshots.sh
