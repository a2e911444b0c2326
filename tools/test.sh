#!/bin/sh
# test.sh: installs what is missing, builds the native and the Windows trees, runs every test.
# Native tests run directly; Windows tests run under Wine on a private Xvfb screen, in one Wine
# session (one wineserver for the whole run, see tools/wine-session.sh).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-native -G Ninja
cmake --build build-native
ctest --test-dir build-native --output-on-failure
# The portable tests again under AddressSanitizer and UndefinedBehaviorSanitizer (about 25 s).
san="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$san" -DCMAKE_C_FLAGS="$san" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined
cmake --build build-asan
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --test-dir build-asan --output-on-failure
cmake -S . -B build-mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
cmake --build build-mingw
tools/with-xvfb.sh tools/wine-session.sh build-mingw/wineprefix ctest --test-dir build-mingw --output-on-failure
