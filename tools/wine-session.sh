#!/bin/sh
# wine-session.sh PREFIX CMD [ARGS...]: runs CMD (for instance ctest) in a Wine session on PREFIX:
# one wineserver, started here and kept for the whole of CMD, stopped at its end.
#
# Why: a wineserver ends itself about 2 s after its last program exits and the next program
# starts a new one; a server is also tied to the X display it first drew on. Test programs that
# come and go must not race a server that is shutting down, and two runs on different displays
# must not share, or kill, one server. So a session holds the prefix's lock from start to end
# (a second session waits), stops whatever server an earlier session left, and starts its own
# persistent one (wineserver -p) on its own display. tools/wine-run.sh runs programs in it, with
# the address space laid out without randomness (see there).
set -eu
export WINEPREFIX="$(realpath -m "$1")"; shift
export WINEDEBUG="${WINEDEBUG:--all,err+all}" WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono/Gecko prompts
export VOSTREL_WINE_SESSION="$WINEPREFIX"
log="$WINEPREFIX.log"
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
if ! flock -n 9; then
  echo "wine-session.sh: waiting for another session on $WINEPREFIX to end" >&2
  flock 9
fi
# Wine's own processes must not keep the lock, nor the caller's stdout and stderr (CTest waits
# for every holder of a test's output pipe): they get the log instead.
quiet() { "$@" </dev/null >>"$log" 2>&1 9>&-; }
fixed() { setarch "$(uname -m)" -R "$@"; }  # the address space as wine-run.sh lays it out
stop_server() { quiet wineserver -k || true; quiet wineserver -w || true; }
stop_server  # left by an earlier session, perhaps on another display
if [ ! -e "$WINEPREFIX/.ready" ]; then
  # A new 64-bit prefix, with the Chinese font replacements the program needs and the display
  # drivers in the order x11 (under Xvfb or a desktop), then null (no display at all).
  quiet fixed wineboot -i || { echo "wine-session.sh: making the prefix failed, see $log" >&2; exit 1; }
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"宋体"="AR PL UMing CN"' '"SimSun"="AR PL UMing CN"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Drivers]' '"Graphics"="x11,null"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' \
    | iconv -f UTF-8 -t UTF-16 >"$WINEPREFIX/setup.reg"   # UTF-16 .reg: right in any locale
  (cd "$WINEPREFIX" && quiet fixed wine regedit /S setup.reg) ||
    { echo "wine-session.sh: setting up the prefix failed, see $log" >&2; exit 1; }
  stop_server  # the desktop keeps the driver it started with
  touch "$WINEPREFIX/.ready"
fi
if [ ! -e "$WINEPREFIX/.arial-link" ]; then
  # Captions in the skinned controls' default font, Arial, hold Chinese characters, which Windows
  # draws from a Chinese font in their place. Wine does that only for fonts linked to another:
  # link Arial to the Chinese font (also in prefixes made before this step).
  quiet fixed wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Arial /t REG_MULTI_SZ /d 'uming.ttc,AR PL UMing CN' /f ||
    { echo "wine-session.sh: linking Arial to the Chinese font failed, see $log" >&2; exit 1; }
  stop_server
  touch "$WINEPREFIX/.arial-link"
fi
quiet wineserver -p
trap 'stop_server' EXIT
trap 'exit 130' INT TERM
rc=0; "$@" 9>&- || rc=$?
exit $rc
