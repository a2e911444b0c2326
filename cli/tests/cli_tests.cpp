// Runs the vostrel binary as a user or a script would and checks its bytes and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Conversion.h"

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
