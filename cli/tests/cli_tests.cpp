// Runs the vostrel binary as a user or a script would and checks its bytes and exit codes.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ArtRender.h"
#include "Conversion.h"
#include "PngFile.h"

namespace {

struct Outcome {
  std::string out, err;
  int code = -1;
};

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// args is shell text (quote it); stdin_bytes goes to standard input.
Outcome Vostrel(const std::string& args, const std::string& stdin_bytes = "") {
  // Named by process: ctest runs each test in its own process, several at once, and /tmp is shared.
  const std::string dir = testing::TempDir() + "/cli_" + std::to_string(getpid());
  const std::string in = dir + "_in", out = dir + "_out", err = dir + "_err";
  std::ofstream(in, std::ios::binary) << stdin_bytes;
  const std::string cmd = std::string(VOSTREL_BIN) + " " + args + " <" + in + " >" + out + " 2>" + err;
  const int status = std::system(cmd.c_str());
  Outcome r{Slurp(out), Slurp(err), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  for (const std::string& f : {in, out, err}) std::remove(f.c_str());
  return r;
}

}  // namespace

TEST(Cli, RawModeWritesTheConvertersBytes) {
  const std::string input = "a1\xB9\xA4 ";
  for (bool vertical : {false, true}) {
    const auto want = textart::ConvertText(input, !vertical, 3);
    const Outcome r = Vostrel(std::string("--raw --style 3") + (vertical ? " --vertical" : ""), input);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, want->art);
    EXPECT_EQ(r.err, "1, \n");
  }
  // Any integer style passes through; out of range leaves the heavy lines.
  const std::string heavy = textart::ConvertText("A", true, 0)->art;
  for (const char* style : {"-1", "9", "99999999999999999999", "-7"})
    EXPECT_EQ(Vostrel(std::string("--raw A --style ") + style).out, heavy) << style;
  const Outcome blank = Vostrel("--raw", " \r\n ");
  EXPECT_EQ(blank.code, 0);
  EXPECT_EQ(blank.out + blank.err, "");
}

TEST(Cli, Utf8ModeDrawsArgumentsAndLines) {
  const Outcome r = Vostrel("'a1工'");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "╭━━╮┏━━┳━┓\n┃╭╮┃　　　┃　　\n┃╰╯┃　　　┃　　\n┃╭╮┃　　　┃　　\n┃┃┃┃　　　┃　　\n╰╯╰╯┗━━┻━┛\n");
  EXPECT_EQ(r.err, "not converted: 1\n");

  const Outcome lines = Vostrel("--style rounded", "A\r\n\nI\n");  // blank lines draw nothing
  EXPECT_EQ(lines.out, "╭──╮\n│╭╮│\n│╰╯│\n│╭╮│\n││││\n╰╯╰╯\n\n"
                       "╭──╮\n╰╮╭╯\n　││　\n　││　\n╭╯╰╮\n╰──╯\n");
  EXPECT_EQ(Vostrel("--style 圆角 A").out, Vostrel("--style 8 A").out);
  EXPECT_EQ(Vostrel("--gbk A").out, "\xA8\x71\xA9\xA5\xA9\xA5\xA8\x72\n" + Vostrel("--gbk A").out.substr(9));
}

TEST(Cli, NarrowKeepsLinesJoined) {
  const Outcome r = Vostrel("--narrow '工'");
  EXPECT_EQ(r.out,
            "┏━━━━━┳━━━┓ \n"
            "      ┃     \n      ┃     \n      ┃     \n      ┃     \n"
            "┗━━━━━┻━━━┛ \n");
}

TEST(Cli, BadInputAndUsage) {
  const struct { std::string args, in; int code; std::string err_has; } cases[] = {
      {"--style 9 A", "", 2, "unknown style '9'"},
      {"--style fancy A", "", 2, "unknown style"},
      {"--style", "", 2, "needs a value"},
      {"--bogus", "", 2, "unknown option"},
      {"--raw --style x", "A", 2, "integer"},
      {"--raw A B", "", 2, "at most one"},
      {"", "A\xFF\n", 1, "line 1: is not valid UTF-8"},
      {"'A😀'", "", 0, "has no GBK code"},
  };
  for (const auto& c : cases) {
    const Outcome r = Vostrel(c.args, c.in);
    EXPECT_EQ(r.code, c.code) << c.args;
    EXPECT_NE(r.err.find(c.err_has), std::string::npos) << c.args << ": " << r.err;
  }
}

namespace {

// Runs a shell command line (VOSTREL stands for the binary); gives its exit code and what it
// wrote to standard error.
Outcome Shell(std::string cmd) {
  const std::string err = testing::TempDir() + "/cli_shell_" + std::to_string(getpid()) + "_err";
  for (size_t at; (at = cmd.find("VOSTREL")) != std::string::npos;) cmd.replace(at, 7, VOSTREL_BIN);
  const int status = std::system(("(" + cmd + ") 2>" + err).c_str());
  Outcome r{"", Slurp(err), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  std::remove(err.c_str());
  return r;
}

}  // namespace

TEST(Cli, OutputThatCannotBeWrittenOrInputThatCannotBeReadFails) {
  const std::string status = testing::TempDir() + "/cli_status_" + std::to_string(getpid());
  const struct { std::string cmd, err_has; } cases[] = {
      {"VOSTREL abc >/dev/full", "cannot write standard output: No space left on device"},
      {"VOSTREL abc >&-", "cannot write standard output: Bad file descriptor"},
      {"VOSTREL --list-styles >/dev/full", "cannot write standard output"},
      {"VOSTREL --raw abc >/dev/full", "cannot write standard output"},
      {"echo abc | VOSTREL >/dev/full", "cannot write standard output"},
      {"VOSTREL </", "cannot read standard input: Is a directory"},
      {"VOSTREL --raw </", "cannot read standard input: Is a directory"},
      // the reader goes after one byte; with SIGPIPE ignored the writes fail with EPIPE
      {"trap '' PIPE; seq 100000 | sed 's/.*/abc/' | (VOSTREL; echo $? >" + status + ") | head -c 1 >/dev/null; exit $(cat " + status + ")",
       "cannot write standard output: Broken pipe"},
  };
  for (const auto& c : cases) {
    const Outcome r = Shell(c.cmd);
    EXPECT_EQ(r.code, 1) << c.cmd;
    EXPECT_NE(r.err.find(c.err_has), std::string::npos) << c.cmd << ": " << r.err;
  }
  std::remove(status.c_str());
}

TEST(Cli, TextsLongerThanTheLimitAreRefusedAndTheNextLineDrawn) {
  const std::string limit(4096, 'a'), over(4097, 'b');
  const Outcome lines = Vostrel("", "A\n" + over + "\n" + std::string(3000000, 'c') + "\r\nI\n");
  EXPECT_EQ(lines.code, 1);
  EXPECT_EQ(lines.out, Vostrel("", "A\nI\n").out);
  EXPECT_NE(lines.err.find("line 2: longer than 4096 bytes; not drawn"), std::string::npos) << lines.err;
  EXPECT_NE(lines.err.find("line 3: longer than 4096 bytes"), std::string::npos) << lines.err;
  EXPECT_EQ(lines.err.find("line 4"), std::string::npos) << lines.err;

  EXPECT_EQ(Vostrel("", limit + "\n").code, 0);  // the limit itself is drawn
  EXPECT_EQ(Vostrel("--raw", limit).code, 0);
  const struct { std::string args, in, err_has; } refused[] = {
      {over, "", "the text is longer than 4096 bytes"},
      {limit + " a", "", "the text is longer than 4096 bytes"},  // the joined arguments count
      {"--raw", over, "standard input is longer than 4096 bytes"},
      {"--raw " + over, "", "the text is longer than 4096 bytes"},
  };
  for (const auto& c : refused) {
    const Outcome r = Vostrel(c.args, c.in);
    EXPECT_EQ(r.code, 1) << c.err_has;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.err_has), std::string::npos) << r.err;
  }
}

TEST(Cli, MessagesNameWhatWasTypedWithControlCharactersEscaped) {
  const struct { std::string args, in; int code; std::string err; } cases[] = {
      {"\"$(printf 'a\\377b')\"", "", 1, "vostrel: the text is not valid UTF-8 (byte 2)\n"},
      // 乤 is 81 61 in GBK: the converter upper-cases its trail byte and misses 丄 (81 41)
      {"'乤'", "", 0, "not converted: 乤\n"},
      {"--gbk '乤1'", "", 0, "not converted: \x81\x61,1\n"},
      {"\"$(printf 'A\\033[31m\\001')\"", "", 0, "not converted: \\x1B,[,3,1,\\x01\n"},
      {"", "a\x1b\n", 0, "not converted: \\x1B\n"},
      {"\"$(printf -- '--x\\033')\"", "", 2, "vostrel: unknown option '--x\\x1B'\nTry 'vostrel --help'.\n"},
      {"--raw --list-styles", "", 2, "vostrel: --list-styles does not go with --raw\nTry 'vostrel --help'.\n"},
      {"--raw --gbk A", "", 2, "vostrel: --gbk does not go with --raw, which writes GBK already\nTry 'vostrel --help'.\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = Vostrel(c.args, c.in);
    EXPECT_EQ(r.code, c.code) << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
  }
  // on one terminal the art comes first, then what was not converted
  EXPECT_EQ(Shell("VOSTREL a1 2>&1 | tail -n 1 >&2").err, "not converted: 1\n");
  // --raw gives the converter's own failure list, as the window shows it
  EXPECT_EQ(Vostrel("--raw", "\x81\x61").err, "\x81\x41\n");
}

namespace {

// A PNG file decoded by libpng as 0xAARRGGBB pixels; width 0 when it cannot be read.
textart::ArtImage ReadPng(const std::string& path) {
  textart::ArtImage out;
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return out;
  img.format = PNG_FORMAT_BGRA;  // in memory B, G, R, A: 0xAARRGGBB read as a little-endian word
  std::vector<uint32_t> pixels(static_cast<size_t>(img.width) * img.height);
  if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) return out;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.pixels = std::move(pixels);
  return out;
}

textart::ArtImage Render(const std::string& gbk_text, bool horizontal, int style, int cell) {
  textart::ArtImage img;
  std::string err;
  EXPECT_TRUE(textart::RenderArtImage(textart::ConvertText(gbk_text, horizontal, style)->art, {cell}, &img, &err)) << err;
  return img;
}

std::string TempPath(const std::string& name) { return testing::TempDir() + "/cli_" + std::to_string(getpid()) + "_" + name; }

}  // namespace

TEST(Cli, PngIsThePictureOfTheArt) {
  const std::string png = TempPath("art.png");
  const struct { std::string args, gbk; bool horizontal; int style, cell; } cases[] = {
      {"A", "A", true, 0, 16},  // the default cell
      {"--cell 7 --style 8 --vertical 'a1工'", "a1\xB9\xA4", false, 8, 7},
      {"--cell=12 --style 5 Hi字", "HI\xD7\xD6", true, 5, 12},
  };
  for (const auto& c : cases) {
    const Outcome r = Vostrel("--png " + png + " " + c.args);
    EXPECT_EQ(r.code, 0) << c.args << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.args;
    const textart::ArtImage got = ReadPng(png), want = Render(c.gbk, c.horizontal, c.style, c.cell);
    ASSERT_GT(got.width, 0) << c.args;
    EXPECT_EQ(got.width, want.width) << c.args;
    EXPECT_EQ(got.height, want.height) << c.args;
    EXPECT_TRUE(got.pixels == want.pixels) << c.args;
    std::remove(png.c_str());
  }
  // "-" is standard output; lines of standard input make one picture, an empty row between them.
  const Outcome piped = Vostrel("--png - --cell 4", "A\nB\n");
  EXPECT_EQ(piped.code, 0);
  std::ofstream(png, std::ios::binary) << piped.out;
  const textart::ArtImage two = ReadPng(png);
  EXPECT_EQ(two.width, 16);
  EXPECT_EQ(two.height, 13 * 4);
  std::remove(png.c_str());
}

TEST(Cli, SvgParsesAndDrawsWhatThePngShows) {
  // Every style, and a cell size whose lines fall on whole pixels and one whose do not.
  const std::string svg = TempPath("art.svg"), from_svg = TempPath("svg.png"), png = TempPath("art.png");
  for (int style = 0; style < 9; ++style) {
    for (int cell : {12, 21}) {
      const std::string args = "--cell " + std::to_string(cell) + " --style " + std::to_string(style) + " 'Ab工字'";
      const Outcome r = Vostrel("--svg " + args);
      ASSERT_EQ(r.code, 0) << r.err;
      std::ofstream(svg, std::ios::binary) << r.out;
      // A real XML parser reads it; one path per cell with ink or fewer (a count under 256 here).
      if (cell == 12) {
        const std::string art = textart::ConvertText("AB\xB9\xA4\xD7\xD6", true, style)->art;
        int inked = 0;
        for (size_t i = 0; i + 1 < art.size(); ++i)
          if (static_cast<unsigned char>(art[i]) >= 0x81) inked += art.substr(i++, 2) != "\xA1\xA1";
        const Outcome count = Shell("python3 -c \"import sys, xml.etree.ElementTree as E; "
                                    "t = E.parse(sys.argv[1]); "
                                    "sys.exit(len(t.findall('.//{http://www.w3.org/2000/svg}path')))\" " + svg);
        EXPECT_GT(count.code, 0) << count.err;
        EXPECT_LE(count.code, inked) << args;
      }
      // Another renderer draws the same picture: only the soft edges of curves may differ a little.
      ASSERT_EQ(Shell("rsvg-convert " + svg + " -o " + from_svg).code, 0) << "rsvg-convert (librsvg2-bin) is needed";
      ASSERT_EQ(Vostrel("--png " + png + " " + args).code, 0);
      const textart::ArtImage a = ReadPng(from_svg), b = ReadPng(png);
      ASSERT_EQ(a.width, b.width) << args;
      ASSERT_EQ(a.height, b.height) << args;
      int far_off = 0;
      for (size_t i = 0; i < a.pixels.size(); ++i)
        far_off += std::abs(static_cast<int>(a.pixels[i] & 0xFF) - static_cast<int>(b.pixels[i] & 0xFF)) > 96;
      EXPECT_LT(far_off, static_cast<int>(a.pixels.size() / 500)) << args;
    }
  }
  for (const std::string& f : {svg, from_svg, png}) std::remove(f.c_str());
}

namespace {

// The rows of each art in GBK text output (empty lines part them), and whether any row of any of
// them is wider than width columns (a two-byte cell is two columns, as many as its bytes).
std::vector<std::vector<std::string>> Blocks(const std::string& out) {
  std::vector<std::vector<std::string>> blocks(1);
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      if (!blocks.back().empty()) blocks.emplace_back();
    } else {
      blocks.back().push_back(line);
    }
  }
  if (blocks.back().empty()) blocks.pop_back();
  return blocks;
}

}  // namespace

TEST(Cli, WidthWrapsBetweenCharactersAndLosesNone) {
  const std::string forty = "VOSTRELturnsTEXTintoARTwithBOXLINESabcde";
  const struct { std::string text; int width; size_t blocks; } cases[] = {
      {forty, 320, 1}, {forty, 319, 2}, {forty, 80, 4}, {forty, 12, 40}, {forty, 15, 40}, {forty, 16, 20},
      {"你好World", 20, 4},  // 12 + 12 + 8 * 5 columns: 你, 好W, OR, LD
      {"你好World", 32, 2}, {"A 1,B", 12, 2},  // characters without a glyph take no room
  };
  for (const auto& c : cases) {
    const Outcome whole = Vostrel("--gbk '" + c.text + "'");
    const Outcome wrapped = Vostrel("--gbk --width " + std::to_string(c.width) + " '" + c.text + "'");
    EXPECT_EQ(wrapped.code, 0);
    EXPECT_EQ(wrapped.err, whole.err) << c.text;
    const auto one = Blocks(whole.out), blocks = Blocks(wrapped.out);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(blocks.size(), c.blocks) << c.text << " in " << c.width;
    // Every row of every piece fits, and the pieces side by side are the whole art again.
    std::vector<std::string> joined(6);
    for (const auto& b : blocks) {
      ASSERT_EQ(b.size(), 6u);
      for (size_t r = 0; r < 6; ++r) {
        EXPECT_LE(b[r].size(), static_cast<size_t>(c.width)) << c.text << " in " << c.width;
        joined[r] += b[r];
      }
    }
    EXPECT_EQ(joined, one[0]) << c.text << " in " << c.width;
  }
  // Vertical art is never wider than a glyph: --width changes nothing.
  EXPECT_EQ(Vostrel("--vertical --width 12 " + forty).out, Vostrel("--vertical " + forty).out);
  // A picture takes the wrapped art.
  const std::string png = TempPath("wrapped.png");
  ASSERT_EQ(Vostrel("--png " + png + " --cell 4 --width 80 " + forty).code, 0);
  const textart::ArtImage img = ReadPng(png);
  EXPECT_EQ(img.width, 80 * 2);
  EXPECT_EQ(img.height, (4 * 7 - 1) * 4);
  std::remove(png.c_str());
}

TEST(Cli, ATerminalsWidthIsTheDefault) {
  // script gives the tool a terminal; stty sets how wide it is. Output to a pipe is not wrapped.
  const std::string out = TempPath("tty");
  const std::string cmd = "script -qec 'stty cols 50; VOSTREL --gbk ArtInTheTerminal' /dev/null >" + out;
  ASSERT_EQ(Shell(cmd).code, 0);
  std::string typescript = Slurp(out);
  std::erase(typescript, '\r');  // the terminal's own line ends
  const auto blocks = Blocks(typescript);
  EXPECT_EQ(blocks.size(), 3u) << typescript;  // 16 letters of 8 columns, 6 to a row of 50
  for (const auto& b : blocks)
    for (const std::string& row : b) EXPECT_LE(row.size(), 50u) << row;
  EXPECT_EQ(Blocks(Vostrel("--gbk ArtInTheTerminal").out).size(), 1u);
  std::remove(out.c_str());
}

TEST(Cli, PictureErrors) {
  const std::string dir = TempPath("pictures");
  std::filesystem::create_directories(dir);
  const std::string png = dir + "/out.png";
  const struct { std::string args; int code; std::string err_has; } cases[] = {
      {"--svg --cell 3 A", 2, "--cell takes a number of pixels from 4 to 256: '3'"},
      {"--png " + png + " --cell 257 A", 2, "'257'"},
      {"--svg --cell x A", 2, "--cell takes"},
      {"--cell 16 A", 2, "--cell goes with --svg or --png"},
      {"--width 11 A", 2, "--width takes a number of columns, at least 12: '11'"},
      {"--width -5 A", 2, "--width takes"},
      {"--png", 2, "--png needs a value"},
      {"--png= A", 2, "--png needs a value"},
      {"--raw --svg A", 2, "do not go with --raw"},
      {"--raw --width 20 A", 2, "--width does not go with --raw"},
      {"--narrow --svg A", 2, "--narrow does not go with --svg or --png"},
      {"--png " + dir + "/missing/out.png A", 1, "cannot create " + dir + "/missing/out.png: No such file"},
      {"--png " + png + " 123", 1, "cannot draw the picture: the art has nothing to draw"},
      {"--png " + png + " --cell 256 " + std::string(1000, 'A'), 1, "the picture would be larger than 33554432 pixels"},
      {"--svg --cell 256 " + std::string(1000, 'A'), 1, "the picture would be larger than"},
  };
  for (const auto& c : cases) {
    const Outcome r = Vostrel(c.args);
    EXPECT_EQ(r.code, c.code) << c.args;
    EXPECT_NE(r.err.find(c.err_has), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.args;
    // A picture that was not made leaves nothing behind, not even a part.
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << c.args;
  }
  // Many lines add up to a picture too large: refused as soon as it is, memory stays small.
  std::string lines;
  for (int i = 0; i < 3000; ++i) lines += "ABCDEFGHIJ\n";
  const Outcome many = Vostrel("--png " + png + " --cell 64", lines);
  EXPECT_EQ(many.code, 1);
  EXPECT_NE(many.err.find("larger than"), std::string::npos) << many.err;
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  EXPECT_EQ(Shell("VOSTREL --svg A >/dev/full").code, 1);
  EXPECT_EQ(Shell("VOSTREL --png - A >/dev/full").code, 1);
  std::filesystem::remove_all(dir);
}

TEST(PngFile, KeepsEveryPixelInTheSmallestColourType) {
  // Grey and opaque, grey with alpha, colour, colour with alpha: each written the way it needs and
  // read back as it was.
  const std::vector<uint32_t> kinds[] = {
      {0xFF000000, 0xFFFFFFFF, 0xFF7F7F7F, 0xFF101010},
      {0x00000000, 0xFF000000, 0x80404040, 0xFFFFFFFF},
      {0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFFFF0000},
      {0x00000000, 0xFF102030, 0x80102030, 0xFFFFFFFF},
  };
  const std::string path = TempPath("kinds.png");
  for (const auto& pixels : kinds) {
    textart::ArtImage img;
    img.width = 2;
    img.height = 2;
    img.pixels = pixels;
    std::string err;
    ASSERT_TRUE(cli::SavePng(img, path, &err)) << err;
    EXPECT_TRUE(ReadPng(path).pixels == pixels);
  }
  std::remove(path.c_str());
}
