#!/bin/sh
# wine-run.sh PREFIX PROGRAM.exe [ARGS...]: runs a Windows program under Wine; CTest's emulator.
# Runs it in the Wine session on PREFIX that tools/wine-session.sh holds, or in a session of its
# own around this one program. A program that fails says how it ended and what Wine said.
set -eu
prefix="$(realpath -m "$1")"
if [ "${VOSTREL_WINE_SESSION:-}" != "$prefix" ]; then
  exec "$(dirname "$0")/wine-session.sh" "$prefix" "$0" "$@"
fi
shift
export WINEPREFIX="$prefix"
# Wine's helpers inherit stdout/stderr and outlive PROGRAM; keep them off CTest's pipes
out=$(mktemp) err=$(mktemp); trap 'rm -f "$out" "$err"' EXIT
# The Wine loader maps the shared user data at a fixed address; in an address space laid out at
# random it now and then finds that address taken and ends at once with status 1, saying only
# "failed to map the shared user data" on its error channel. A fixed layout takes the chance away.
rc=0; setarch "$(uname -m)" -R wine "$@" >"$out" 2>"$err" </dev/null || rc=$?
cat "$out"
wine_line='^[0-9a-f]{4}:(err|fixme|warn|trace):'  # Wine's own messages (WINEDEBUG=err+all)
gtest_end='^\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran'
case " $* " in *" --gtest_filter="*)
  # A test program whose Wine server goes away ends at once, often with status 0: without
  # GoogleTest's closing line the run did not finish, whatever the status says.
  if [ $rc -eq 0 ] && ! grep -Eq "$gtest_end" "$out"; then rc=70; fi ;;
esac
if [ $rc -eq 0 ]; then
  grep -Ev "$wine_line" "$err" >&2 || true
else
  cat "$err" >&2
  {
    printf 'wine-run.sh: %s ended with status %s' "$1" "$rc"
    [ $rc -eq 70 ] && printf ' (its output stops before the tests finished)'
    [ -s "$err" ] || printf '; Wine printed nothing'
    WINEPREFIX="$prefix" wineserver -k0 2>/dev/null && printf '; the wineserver is running' ||
      printf '; no wineserver is running for %s' "$prefix"
    echo
  } >&2
fi
exit $rc
