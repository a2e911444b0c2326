// glyphpack must refuse a damaged glyph table: each case breaks one line of the real table.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads in binary mode, so getline strips only the '\n' and any '\r' stays in the line; an
// unreadable path yields an empty vector, which the size assertion below catches.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(f, line);) lines.push_back(line);
  return lines;
}

// Exit code of glyphpack over these lines; its message lands in *message.
int Pack(const std::vector<std::string>& lines, std::string* message) {
  // Named by process: other builds may run this test at the same time in the shared /tmp.
  const std::string dir = testing::TempDir() + "/glyphpack_" + std::to_string(getpid());
  {
    std::ofstream f(dir + "_glyphs.txt", std::ios::binary);
    for (const std::string& line : lines) f << line << '\n';
  }
  // glyphpack's stderr is redirected into the _err file so that each case can look for its message
  // there.
  const std::string cmd = std::string(GLYPHPACK_BIN) + " " + dir + "_glyphs.txt " + dir + "_out.cpp 2>" + dir + "_err";
  const int status = std::system(cmd.c_str());
  std::ifstream err(dir + "_err");
  std::stringstream s;
  s << err.rdbuf();
  *message = s.str();
  for (const char* f : {"_glyphs.txt", "_out.cpp", "_err"}) std::remove((dir + f).c_str());
  // A run ended by a signal gives -1, which matches neither the 0 nor the 1 that the cases expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Glyphpack, AcceptsTheTableAndRefusesEachKindOfDamage) {
  const std::vector<std::string> table = ReadLines(GLYPHS_TXT);
  // 3781 is the 26 letter lines plus the 3755 character lines that glyphpack insists on.
  ASSERT_EQ(table.size(), 3781u);
  std::string message;
  ASSERT_EQ(Pack(table, &message), 0) << message;

  // Index 26 is the first character line, whose key is 工; its glyph is reused by the cases that
  // damage only the key. Putting 工 at index 27 makes the key occur twice.
  const std::string gong_glyph = table[26].substr(table[26].find('\t') + 1);
  struct Case { const char* what; size_t line; std::string text; std::string says; };
  // Each line index is zero-based, and glyphpack reports it plus one. In "ASCII space" the three
  // blanks are three cells, but the cell-character check runs before the width check, so that
  // message wins.
  const Case cases[] = {
      {"letters out of order", 1, "C\t" + table[1].substr(2), "letter B"},
      {"lower-case key", 0, "a\t" + table[0].substr(2), "letter A"},
      {"key twice", 27, "工\t" + gong_glyph, "occurs twice"},
      {"second-level key", 27, "丌\t" + gong_glyph, "level-1"},
      {"full-width letter key", 27, "Ａ\t" + gong_glyph, "level-1"},
      {"five rows", 26, "工\t┏━━┳━┓,　　　┃　　,　　　┃　　,　　　┃　　,┗━━┻━┛", "5 rows"},
      {"short row", 26, "工\t┏━━┳━┓,　　┃　　,　　　┃　　,　　　┃　　,　　　┃　　,┗━━┻━┛", "5 cells wide"},
      {"light line", 26, "工\t┏━━┳━┓,　　　│　　,　　　┃　　,　　　┃　　,　　　┃　　,┗━━┻━┛", "not a cell character"},
      {"ASCII space", 26, "工\t┏━━┳━┓,   ┃　　,　　　┃　　,　　　┃　　,　　　┃　　,┗━━┻━┛", "not a cell character"},
      {"no tab", 26, "工 " + gong_glyph, "no TAB"},
  };
  // Each case starts from a fresh copy, so only one line is damaged at a time.
  for (const Case& c : cases) {
    std::vector<std::string> broken = table;
    broken[c.line] = c.text;
    EXPECT_EQ(Pack(broken, &message), 1) << c.what;
    EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
  }
  // The line count is checked only after the whole file is read, so the message reports 3780.
  std::vector<std::string> short_table(table.begin(), table.end() - 1);
  EXPECT_EQ(Pack(short_table, &message), 1);
  EXPECT_NE(message.find("3780 lines"), std::string::npos) << message;
}

TEST(Glyphpack, AFailedWriteKeepsTheFormerOutput) {
  const std::string base = testing::TempDir() + "/glyphpack_write_" + std::to_string(getpid());
  const std::string out = base + ".cpp", err = base + "_err";
  std::ofstream(out) << "former table";
  // A file size limit makes the write fail with EFBIG; SIGXFSZ is ignored so that it is an error.
  const std::string cmd = "trap '' XFSZ; prlimit --fsize=4096 " + std::string(GLYPHPACK_BIN) + " " +
                          GLYPHS_TXT + " " + out + " 2>" + err;
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  std::stringstream message, kept;
  message << std::ifstream(err).rdbuf();
  kept << std::ifstream(out).rdbuf();
  EXPECT_NE(message.str().find("cannot write " + out + ": File too large"), std::string::npos) << message.str();
  EXPECT_EQ(kept.str(), "former table");
  for (const std::string& f : {out, err}) std::remove(f.c_str());
}
