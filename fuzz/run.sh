#!/bin/sh
# fuzz/run.sh [SECONDS] [MAX_LEN]: builds the fuzz targets with clang and libFuzzer, then runs each for
# SECONDS (default 600), one after the other, at low priority. Corpora and findings stay in
# build-fuzz/; the script ends with each target's execution count and exits 1 on a finding.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-600}"
max_len="${2:-65536}"  # longest input tried, in bytes
# Hangs and memory blow-ups are findings: a 64 KB input must be read in well under a second even
# with the sanitizers, and a package inflates to at most 256 MiB.
timeout=2      # seconds for one input
rss_mb=1024    # peak memory of the process
malloc_mb=300  # one allocation
need="clang libclang-rt-14-dev zlib1g-dev cmake ninja-build"
missing=""
for p in $need; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing >/dev/null
fi
out=build-fuzz
cmake -S fuzz -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j2
mkdir -p "$out/corpus/package" "$out/corpus/description" "$out/findings"
"$out/make_seeds" resources/skin/skin.ini "$out/corpus/package" "$out/corpus/description"
status=0
# No allocation stacks (only a finding's own stack is wanted) and a small quarantine: both cost
# more time than the readers themselves.
export ASAN_OPTIONS="malloc_context_size=0:quarantine_size_mb=16"
for target in package description; do
  log="$out/fuzz_$target.log"
  # A description shows every feature within 4 KB; longer ones only slow the search down.
  len="$max_len"
  [ "$target" = description ] && [ "$len" -gt 4096 ] && len=4096
  nice -n 19 "$out/fuzz_$target" "$out/corpus/$target" -max_total_time="$seconds" \
    -max_len="$len" -timeout="$timeout" -rss_limit_mb="$rss_mb" -malloc_limit_mb="$malloc_mb" \
    -print_final_stats=1 \
    -artifact_prefix="$out/findings/$target-" >"$log" 2>&1 || status=1
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz_$target: $runs executions in ${seconds}s (limits: ${timeout}s per input, ${rss_mb} MB," \
    "${malloc_mb} MB per allocation, inputs up to $len bytes), exit status $status (log: $log)"
done
ls "$out/findings"
exit $status
