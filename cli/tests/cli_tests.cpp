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
