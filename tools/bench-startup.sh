#!/bin/sh
# bench-startup.sh [ROUNDS]: time from process start to the first painted main window, Vostrel.exe
# against a bare Win32 window program, both under the same Wine session on one Xvfb screen, in
# alternating starts (15 each by default), with a third program: the bare one with common controls
# 6 and the same manifest; prints the medians and their ratios.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build build-mingw --target startup_bench
exec tools/with-xvfb.sh tools/wine-session.sh build-mingw/wineprefix \
  tools/wine-run.sh build-mingw/wineprefix build-mingw/bench/startup/startup_bench.exe "${1:-15}"
