#!/bin/sh
# bench-bitmaps.sh: times the bitmap helpers under Wine (Windows tree in build-mingw, built first).
# GDI code has no native build, so this is a small timing program rather than Google Benchmark.
set -eu
cd "$(dirname "$0")/.."
cmake --build build-mingw --target bitmaps_bench
exec tools/wine-run.sh build-mingw/wineprefix build-mingw/skin/bitmaps_bench.exe
