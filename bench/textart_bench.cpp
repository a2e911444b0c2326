// ConvertText on the longest text the window takes: 40 characters; its art drawn as a picture.
#include <benchmark/benchmark.h>

#include <string>

#include "ArtRender.h"
#include "Conversion.h"

namespace {

const std::string kLetters = "VOSTRELturnsTEXTintoARTwithBOXLINESabcde";  // 40 letters
// 20 Chinese characters (40 bytes): 文字转换器工具把汉字画成大字中国人我们的
const std::string kChinese =
    "\xCE\xC4\xD7\xD6\xD7\xAA\xBB\xBB\xC6\xF7\xB9\xA4\xBE\xDF\xB0\xD1\xBA\xBA"
    "\xD7\xD6\xBB\xAD\xB3\xC9\xB4\xF3\xD7\xD6\xD6\xD0\xB9\xFA\xC8\xCB\xCE\xD2\xC3\xC7\xB5\xC4";

void BM_ConvertText(benchmark::State& state, const std::string& text, bool horizontal) {
  for (auto _ : state) benchmark::DoNotOptimize(textart::ConvertText(text, horizontal, 8));
}

}  // namespace

BENCHMARK_CAPTURE(BM_ConvertText, letters_horizontal, kLetters, true);
BENCHMARK_CAPTURE(BM_ConvertText, letters_vertical, kLetters, false);
BENCHMARK_CAPTURE(BM_ConvertText, chinese_horizontal, kChinese, true);
BENCHMARK_CAPTURE(BM_ConvertText, chinese_vertical, kChinese, false);


namespace {

// The art of 40 letters (or 20 Chinese characters) in style 8, rounded, at a cell of 12 pixels:
// 1,920 x 72 pixels, or 1,440 x 72.
void BM_RenderArtImage(benchmark::State& state, const std::string& text) {
  const std::string art = textart::ConvertText(text, true, 8)->art;
  textart::ArtImage image;
  std::string err;
  for (auto _ : state) {
    if (!textart::RenderArtImage(art, {12}, &image, &err)) state.SkipWithError(err.c_str());
    benchmark::DoNotOptimize(image.pixels.data());
  }
}

void BM_RenderArtSvg(benchmark::State& state, const std::string& text) {
  const std::string art = textart::ConvertText(text, true, 8)->art;
  std::string svg, err;
  for (auto _ : state) {
    if (!textart::RenderArtSvg(art, {12}, &svg, &err)) state.SkipWithError(err.c_str());
    benchmark::DoNotOptimize(svg.data());
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_RenderArtImage, letters_12px, kLetters)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderArtImage, chinese_12px, kChinese)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderArtSvg, letters_12px, kLetters)->Unit(benchmark::kMicrosecond);
