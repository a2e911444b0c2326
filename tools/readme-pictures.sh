#!/bin/sh
# readme-pictures.sh: makes the README's pictures in docs/: the main window as the screenshot test
# catches it under Wine on a virtual screen (tools/screenshots.sh), and art drawn by vostrel --png.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
mkdir -p docs
cmake -S . -B build-native -G Ninja >/dev/null
cmake --build build-native --target vostrel
printf 'Vostrel\n文字画\n' | build-native/cli/vostrel --png docs/art.png --cell 14 --style rounded
sh tools/screenshots.sh
cp build-mingw/screenshots/MainWindow.png docs/window.png
echo "readme-pictures.sh: docs/window.png docs/art.png"
