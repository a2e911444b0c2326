#!/bin/sh
# update-form-art.sh: rewrites the default art that the main window's description stores in
# SkinMemo22 (the art of Edit1's default text, side by side, heavy lines) from the current glyph
# table. Run it after resources/glyphs.txt changes; the window tests check the two agree.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-native -G Ninja >/dev/null
cmake --build build-native --target vostrel >/dev/null
form=resources/Unit1.form
text=$(sed -n "s/^ *Text = '\(.*\)'$/\1/p" "$form" | sed -n 1p)  # Edit1 comes first with a Text
art=$(mktemp); trap 'rm -f "$art" "$art.form"' EXIT
build-native/cli/vostrel -- "$text" >"$art" 2>/dev/null
awk -v artfile="$art" '
  BEGIN { n = 0; while ((getline line < artfile) > 0) rows[++n] = line }
  skip && /\)$/ { skip = 0; next }
  skip { next }
  { print }
  /object SkinMemo22:/ { in_memo = 1 }
  in_memo && /Lines.Strings = \(/ {
    for (i = 1; i <= n; i++) printf "      '"'"'%s'"'"'%s\n", rows[i], (i == n ? ")" : "")
    skip = 1; in_memo = 0
  }' "$form" >"$art.form"
mv "$art.form" "$form"
echo "update-form-art.sh: $form now holds the art of '$text'"
