#!/bin/sh
# wine-run.sh PREFIX PROGRAM.exe [ARGS...]: runs a Windows program under Wine; CTest's emulator.
# Makes the 64-bit prefix on first use, with the Chinese font replacements the program needs.
set -eu
export WINEPREFIX="$(realpath -m "$1")"; shift
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="  # quiet, no Mono/Gecko prompts
mode="${DISPLAY:-null}"        # X11 under with-xvfb.sh, else Wine's null driver (Graphics=x11,null)
if [ ! -e "$WINEPREFIX/.ready" ] || [ "$(cat "$WINEPREFIX/.display" 2>/dev/null)" != "$mode" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  ( flock 9                    # ctest -j: one process sets up, the others wait
    if [ ! -e "$WINEPREFIX/.ready" ]; then
      wineboot -i
      printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
        '"宋体"="AR PL UMing CN"' '"SimSun"="AR PL UMing CN"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Drivers]' '"Graphics"="x11,null"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' \
        | iconv -f UTF-8 -t UTF-16 >"$WINEPREFIX/setup.reg"   # UTF-16 .reg: right in any locale
      (cd "$WINEPREFIX" && wine regedit /S setup.reg); touch "$WINEPREFIX/.ready"
    fi
    if [ "$(cat "$WINEPREFIX/.display" 2>/dev/null)" != "$mode" ]; then
      wineserver -k || true; wineserver -w   # the desktop keeps its first driver: restart
      echo "$mode" >"$WINEPREFIX/.display"
    fi
  ) 9>"$WINEPREFIX.lock" </dev/null >>"$WINEPREFIX.log" 2>&1 ||
    { echo "wine-run.sh: prefix setup failed, see $WINEPREFIX.log" >&2; exit 1; }
fi
# Wine's helpers inherit stdout/stderr and outlive PROGRAM; keep them off CTest's pipes
out=$(mktemp) err=$(mktemp); trap 'rm -f "$out" "$err"' EXIT
rc=0; wine "$@" >"$out" 2>"$err" || rc=$?
cat "$out"; cat "$err" >&2; exit $rc
