#!/bin/sh
# run.sh: installs what is missing, builds the Windows program and starts it under Wine.
# Without a display it runs on a private Xvfb screen, saves a screenshot and says where.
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
shot="$PWD/build-mingw/Vostrel.png"
# Wine's own desktop window draws the window frame (Xvfb has no window manager).
tools/with-xvfb.sh sh -c '
  tools/wine-run.sh "$1" cmd /c exit 0  # a new prefix is set up before the timed start
  tools/wine-run.sh "$1" explorer /desktop=Vostrel,800x480 "$2" & app=$!
  sleep "${VOSTREL_SHOT_DELAY:-6}"
  import -window root "$3"
  WINEPREFIX="$1" wineserver -k; wait "$app" 2>/dev/null || true' sh "$prefix" "$exe" "$shot"
echo "run.sh: no display; the window ran on a virtual screen; screenshot: $shot"
