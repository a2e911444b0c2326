// skinpack as the build runs it: damaged descriptions and picture entries give a message naming
// the entry and exit 1, pictures come only from the folder of the description, and a failed
// write leaves the former package as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int code = -1;
  std::string err;
};

std::string Slurp(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void Spit(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A 2 x 1 BMP of 24 bits.
std::string Bmp() {
  std::string b = "BM";
  auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i)); };
  auto put16 = [&](std::uint16_t v) { b += static_cast<char>(v); b += static_cast<char>(v >> 8); };
  put32(62); put32(0); put32(54);
  put32(40); put32(2); put32(1); put16(1); put16(24); put32(0); put32(8); put32(0); put32(0);
  put32(0); put32(0);
  b.append(8, '\x40');
  return b;
}

// A skin folder of its own per test process (ctest runs several at once), removed at the end.
class SkinFolder {
 public:
  SkinFolder() : root_(fs::path(testing::TempDir()) / ("skinpack_" + std::to_string(getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(dir());
    Spit(dir() / "main.bmp", Bmp());
    Spit(root_ / "outside.bmp", Bmp());  // beside the skin folder, not in it
    fs::create_directory(dir() / "sub");
  }
  ~SkinFolder() { fs::remove_all(root_); }
  fs::path dir() const { return root_ / "skin"; }
  // Writes skin.ini with these [PICTURES] lines; gives its path.
  std::string Ini(const std::string& pictures, const std::string& before = "") const {
    Spit(dir() / "skin.ini", before + "[VERSION]\nskinname=t\n[PICTURES]\n" + pictures +
                                 "\n[FORMINFO]\n[SKINOBJECTS]\n[SKINCONTROLS]\n");
    return (dir() / "skin.ini").string();
  }
  Outcome Pack(const std::string& ini, const std::string& out, const std::string& prefix = "") const {
    const std::string err = (root_ / "err").string();
    const std::string cmd = prefix + SKINPACK_BIN + std::string(" '") + ini + "' '" + out + "' >/dev/null 2>" + err;
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(err)};
  }

 private:
  fs::path root_;
};

}  // namespace

TEST(Skinpack, RefusesBadPictureEntriesNamingThem) {
  SkinFolder skin;
  const struct { std::string pictures, err_has; } cases[] = {
      {"activepicturescount=1\n0=", "[PICTURES] 0: no picture file named"},
      {"activepicturescount=2\n0=main.bmp", "[PICTURES] 1: no picture file named"},
      {"activepicturescount=2147483647\n2147483646=main.bmp", "[PICTURES] 0: no picture file named"},
      {"activepicturescount=1\n0=.", "[PICTURES] 0: '.' is not a file name in the folder"},
      {"activepicturescount=1\n0=sub", "[PICTURES] 0: " + (skin.dir() / "sub").string() + ": cannot read"},
      {"activepicturescount=1\n0=../outside.bmp", "'../outside.bmp' is not a file name in the folder"},
      {"picture=" + (skin.dir().parent_path() / "outside.bmp").string(), "[PICTURES] picture: '/"},
      {"mask=..\\outside.bmp", "[PICTURES] mask: '..\\outside.bmp' is not a file name"},
      {"activepicturescount=1\n0=main.bmp" + std::string(1, '\0') + "junk",
       "[PICTURES] 0: 'main.bmp\\x00junk' holds a control character"},
      {"picture=a\x1b[31m.bmp", "'a\\x1B[31m.bmp' holds a control character"},
      {"picture=missing.bmp", "missing.bmp: cannot read"},
  };
  const std::string out = (skin.dir() / "out.pkg").string();
  for (const auto& c : cases) {
    const Outcome r = skin.Pack(skin.Ini(c.pictures), out);
    EXPECT_EQ(r.code, 1) << c.pictures;
    EXPECT_NE(r.err.find(c.err_has), std::string::npos) << c.pictures << "\n" << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out)) << c.pictures;
  }
  const Outcome folder = skin.Pack(skin.dir().string(), out);  // SKIN_INI is a folder
  EXPECT_EQ(folder.code, 1);
  EXPECT_NE(folder.err.find("cannot read " + skin.dir().string() + ": Is a directory"), std::string::npos)
      << folder.err;
}

TEST(Skinpack, PacksADescriptionThatBeginsWithAByteOrderMark) {
  SkinFolder skin;
  const std::string out = (skin.dir() / "out.pkg").string();
  const Outcome r = skin.Pack(skin.Ini("picture=main.bmp\nactivepicturescount=1\n0=main.bmp", "\xEF\xBB\xBF"), out);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::exists(out));
}

TEST(Skinpack, AFailedWriteKeepsTheFormerPackage) {
  SkinFolder skin;
  const std::string ini = skin.Ini("picture=main.bmp\nactivepicturescount=1\n0=main.bmp");
  const fs::path out = skin.dir() / "out.pkg";
  // Larger than the file size limit below, so that the write fails part way.
  std::string big_comment = "[BIG]\n";
  for (int i = 0; i < 4000; ++i) big_comment += "k" + std::to_string(i) + "=" + std::to_string(i * 7919 % 104729) + "\n";
  Spit(ini, Slurp(ini) + big_comment);
  Spit(out, "former package");
  // A file size limit makes the write fail with EFBIG; SIGXFSZ is ignored so that it is an error.
  const Outcome r = skin.Pack(ini, out.string(), "trap '' XFSZ; prlimit --fsize=4096 ");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cannot write " + out.string() + ": File too large"), std::string::npos) << r.err;
  EXPECT_EQ(Slurp(out), "former package");
  for (const auto& entry : fs::directory_iterator(skin.dir()))  // no temporary file left behind
    EXPECT_EQ(entry.path().string().find("out.pkg."), std::string::npos) << entry.path();
  EXPECT_EQ(skin.Pack(ini, out.string()).code, 0);
  EXPECT_GT(fs::file_size(out), 4096u);
}
