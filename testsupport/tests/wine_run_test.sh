#!/bin/sh
# wine_run_test.sh WINE-RUN PREFIX EARLY_EXIT.exe: tools/wine-run.sh tells how a program ended that
# failed without a word, and fails a test program whose output stops before its end even when
# its status is 0.
set -u
run=$1 prefix=$2 exe=$3
err=$(mktemp); trap 'rm -f "$err"' EXIT
fails=0
check() {  # check WANT_STATUS WANT_MESSAGE ARGS...: the status and a message in stderr (or none)
  want=$1 msg=$2; shift 2
  rc=0; "$run" "$prefix" "$exe" "$@" >/dev/null 2>"$err" || rc=$?
  if [ "$rc" -ne "$want" ]; then echo "FAIL: early_exit $*: status $rc, want $want"; fails=$((fails + 1)); fi
  if [ -n "$msg" ] && ! grep -qF "$msg" "$err"; then
    echo "FAIL: early_exit $*: stderr lacks '$msg':"; cat "$err"; fails=$((fails + 1))
  fi
  if [ -z "$msg" ] && grep -q "wine-run.sh:" "$err"; then
    echo "FAIL: early_exit $*: a report although it passed:"; cat "$err"; fails=$((fails + 1))
  fi
}
check 3 "ended with status 3; Wine printed nothing" 3
check 70 "its output stops before the tests finished" 0 --gtest_filter=Suite.Test
check 5 "ended with status 5" 5 --gtest_filter=Suite.Test
check 0 "" 0
[ $fails -eq 0 ] && echo "wine-run.sh reports as it should"
exit $fails
