#!/bin/sh
# test.sh: installs what is missing, builds the native and the Windows trees, runs every test.
# Native tests run directly; Windows tests run under Wine on a private Xvfb screen.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-native -G Ninja
cmake --build build-native
ctest --test-dir build-native --output-on-failure
cmake -S . -B build-mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
cmake --build build-mingw
tools/with-xvfb.sh ctest --test-dir build-mingw --output-on-failure
