#!/bin/sh
# with-xvfb.sh CMD [ARGS...]: runs CMD on a private Xvfb screen; -displayfd picks a free display number
set -eu
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/log" &
XVFB_PID=$!
trap 'kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; rm -rf "$tmp"' EXIT
trap 'exit 130' INT TERM
n=0; until [ -s "$tmp/display" ]; do
  if ! kill -0 "$XVFB_PID" 2>/dev/null || [ $n -ge 100 ]; then cat "$tmp/log" >&2; exit 1; fi
  n=$((n + 1)); sleep 0.1
done
export DISPLAY=":$(cat "$tmp/display")" XVFB_PID
rc=0; "$@" || rc=$?; exit $rc
