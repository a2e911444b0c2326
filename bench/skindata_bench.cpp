// Loading the program's skin: inflating the stored package and reading everything in it.
#include <benchmark/benchmark.h>

#include "SkinData.h"
#include "SkinPackage.h"

namespace {

void BM_LoadStoredSkin(benchmark::State& state) {  // what start-up pays: inflate and read
  for (auto _ : state) {
    skin::TSkinData data;
    data.LoadFromCompressedData(skin::StoredSkinPackage());
    benchmark::DoNotOptimize(data.ControlList().size());
  }
}
BENCHMARK(BM_LoadStoredSkin)->Unit(benchmark::kMillisecond);

void BM_InflateOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(skin::InflateStream(skin::StoredSkinPackage()));
}
BENCHMARK(BM_InflateOnly)->Unit(benchmark::kMillisecond);

void BM_ReadInflatedPackage(benchmark::State& state) {
  const auto package = skin::InflateStream(skin::StoredSkinPackage());
  for (auto _ : state) {
    skin::TSkinData data;
    data.LoadFromPackage(package);
    benchmark::DoNotOptimize(data.ControlList().size());
  }
}
BENCHMARK(BM_ReadInflatedPackage)->Unit(benchmark::kMillisecond);

}  // namespace
