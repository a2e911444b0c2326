#!/bin/sh
# bench-frame.sh: times the skinned frame under Wine on a virtual screen (Windows tree in
# build-mingw, built first): a whole frame paint of the program's window and one morph step.
set -eu
cd "$(dirname "$0")/.."
cmake --build build-mingw --target skinform_bench
exec tools/with-xvfb.sh tools/wine-run.sh build-mingw/wineprefix build-mingw/skin/skinform_bench.exe
