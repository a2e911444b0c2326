#!/bin/sh
# run.sh: installs what is missing, builds, and shows the converter at work.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-native -G Ninja >/dev/null
cmake --build build-native --target vostrel
build-native/cli/vostrel "Vostrel"
build-native/cli/vostrel --style 8 "文字"
