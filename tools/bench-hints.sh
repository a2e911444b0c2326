#!/bin/sh
# bench-hints.sh: times measuring, placing and painting one balloon hint under Wine, on a virtual
# screen (Windows tree in build-mingw, built first).
set -eu
cd "$(dirname "$0")/.."
cmake --build build-mingw --target hints_bench
exec tools/with-xvfb.sh tools/wine-run.sh build-mingw/wineprefix build-mingw/hints/hints_bench.exe
