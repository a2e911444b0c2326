#!/bin/sh
# bench.sh: the native benchmarks. ConvertText and loading the skin package with Google
# Benchmark, then the whole vostrel process against figlet on a 40-letter text with hyperfine.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-native -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-native --target textart_bench skindata_bench vostrel
build-native/bench/textart_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
build-native/bench/skindata_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
text="VOSTRELturnsTEXTintoARTwithBOXLINESabcde"
hyperfine -N --warmup 20 --runs 300 \
  "build-native/cli/vostrel $text" \
  "figlet -w 1000 $text"
# Peak memory of the tool whatever its input: one line of 100 MB (refused, read through), and
# 100,000 ordinary lines.
dir=$(mktemp -d)
python3 -c "import sys; sys.stdout.write('a' * 100_000_000 + '\n')" >"$dir/long"
seq 100000 | sed 's/.*/Hello/' >"$dir/lines"
/usr/bin/time -f "vostrel, one 100 MB line: %e s, peak %M KB" build-native/cli/vostrel <"$dir/long" >/dev/null 2>"$dir/err" || true
tail -1 "$dir/err"
/usr/bin/time -f "vostrel, 100,000 lines: %e s, peak %M KB" build-native/cli/vostrel <"$dir/lines" >/dev/null
rm -rf "$dir"
