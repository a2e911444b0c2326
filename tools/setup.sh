#!/bin/sh
# setup.sh: installs what building and testing need on a Debian 12 machine; quick when all is there
set -eu
need="g++ cmake ninja-build googletest libbenchmark-dev zlib1g-dev libpng-dev g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
wine wine64 xvfb fonts-arphic-uming imagemagick librsvg2-bin python3 hyperfine figlet time"
missing=""
for p in $need; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "setup.sh: installing$missing" >&2
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing >/dev/null
