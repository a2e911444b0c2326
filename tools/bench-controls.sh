#!/bin/sh
# bench-controls.sh: times the skinned controls' paints and morph steps under Wine on a virtual
# screen (Windows tree in build-mingw, built first).
set -eu
cd "$(dirname "$0")/.."
cmake --build build-mingw --target skinctrls_bench
exec tools/with-xvfb.sh tools/wine-run.sh build-mingw/wineprefix build-mingw/skin/skinctrls_bench.exe
