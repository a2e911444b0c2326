#!/bin/sh
# bench.sh: the native benchmarks. ConvertText, drawing art as a picture and loading the skin
# package with Google Benchmark; then whole vostrel processes on a 40-letter text: against figlet
# with hyperfine, and against a static hello-world built here, started in turn with it (spawnpair),
# as text, SVG and PNG.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-native -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-native --target textart_bench skindata_bench vostrel spawnpair
build-native/bench/textart_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
build-native/bench/skindata_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
text="VOSTRELturnsTEXTintoARTwithBOXLINESabcde"
hyperfine -N --warmup 20 --runs 300 \
  "build-native/cli/vostrel $text" \
  "figlet -w 1000 $text"
# The floor of a process start on this machine: a static C hello-world, against which vostrel's
# own start is measured; the pictures against the text.
dir=$(mktemp -d)
printf '#include <stdio.h>\nint main(void) { puts("hello"); return 0; }\n' >"$dir/hello.c"
cc -O2 -static "$dir/hello.c" -o "$dir/hello"
build-native/bench/spawnpair 2000 "$dir/hello" -- build-native/cli/vostrel "$text" -- \
  /usr/bin/figlet -w 1000 "$text"
build-native/bench/spawnpair 1000 build-native/cli/vostrel "$text" -- build-native/cli/vostrel --svg "$text" -- \
  build-native/cli/vostrel --png "$dir/art.png" "$text"
rm -rf "$dir"
# Peak memory of the tool whatever its input: one line of 100 MB (refused, read through), and
# 100,000 ordinary lines.
dir=$(mktemp -d)
python3 -c "import sys; sys.stdout.write('a' * 100_000_000 + '\n')" >"$dir/long"
seq 100000 | sed 's/.*/Hello/' >"$dir/lines"
/usr/bin/time -f "vostrel, one 100 MB line: %e s, peak %M KB" build-native/cli/vostrel <"$dir/long" >/dev/null 2>"$dir/err" || true
tail -1 "$dir/err"
/usr/bin/time -f "vostrel, 100,000 lines: %e s, peak %M KB" build-native/cli/vostrel <"$dir/lines" >/dev/null
rm -rf "$dir"
