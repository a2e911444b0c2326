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
