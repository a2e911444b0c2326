#!/bin/sh
# setup.sh: installs what the glyph tools read and run with (Debian packages, pinned stroke data)
set -eu
cd "$(dirname "$0")"
need="python3-pil python3-numpy python3-skimage fonts-noto-cjk fonts-arphic-uming fonts-droid-fallback fonts-wqy-zenhei npm"
missing=""
for p in $need; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "glyphgen/setup.sh: installing$missing" >&2
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing >/dev/null
fi
# The lock file pins the stroke data to one exact version, so the generated table does not drift.
[ -f node_modules/hanzi-writer-data/工.json ] || npm ci --no-audit --no-fund >/dev/null
