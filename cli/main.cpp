// vostrel: the text-art converter on the command line.
//
//   vostrel [--vertical] [--style N] [--narrow] [--gbk] [--width N] [TEXT...]
//   vostrel --svg | --png FILE [--cell N] [--vertical] [--style N] [--width N] [TEXT...]
//   vostrel --raw [--vertical] [--style N] [TEXT]
//
// Text comes in as UTF-8 (the arguments joined by one space, or else each line of standard input)
// and art goes out as UTF-8 with LF, or as a picture; --raw takes and gives the converter's own
// GBK bytes.
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ArtRender.h"
#include "Conversion.h"
#include "DoubleByte.h"
#include "GbkTables.h"
#include "GlyphTable.h"
#include "LineStyle.h"
#include "PngFile.h"

namespace {

constexpr int kUsageError = 2;

const char kUsage[] =
    "usage: vostrel [--vertical] [--style N] [--narrow] [--gbk] [--width N] [TEXT...]\n"
    "       vostrel --svg | --png FILE [--cell N] [--vertical] [--style N] [--width N] [TEXT...]\n"
    "       vostrel --raw [--vertical] [--style N] [TEXT]\n"
    "       vostrel --list-styles | --help\n"
    "\n"
    "Draws TEXT (the arguments joined by one space) as six-row box-drawing art; without TEXT,\n"
    "each line of standard input is drawn. Latin letters and the 3,755 common Chinese characters\n"
    "have glyphs; any other character is reported on standard error.\n"
    "\n"
    "  --vertical     one character under another (default: side by side)\n"
    "  --style N      line style, a number 0..8 or its name (see --list-styles); default 0\n"
    "  --narrow       write each cell as two narrow columns, for terminals and editors whose font\n"
    "                 draws box-drawing characters half-width\n"
    "  --gbk          write GBK instead of UTF-8\n"
    "  --width N      wrap the text so that no line of art is wider than N columns (at least 12);\n"
    "                 on a terminal the terminal's width is the default; no effect with --vertical\n"
    "  --svg          write the art as an SVG picture instead of text, drawn without a font so that\n"
    "                 it looks the same everywhere\n"
    "  --png FILE     write the art as a PNG picture to FILE ('-': standard output)\n"
    "  --cell N       the pictures' cell size in pixels, 4..256; default 16\n"
    "  --raw          take the text as raw GBK bytes (the one TEXT, or all of standard input) and\n"
    "                 write the art bytes exactly (GBK, CR LF); any integer style is passed through;\n"
    "                 --narrow, --gbk, --width, the pictures and --list-styles do not go with it\n"
    "  --list-styles  list the line styles\n"
    "\n"
    "A text (the joined arguments, a line, or --raw's input) may be at most 4096 bytes long; a\n"
    "longer line is reported and skipped. A picture has at most 33,554,432 pixels. Exit status: 0\n"
    "when all went well, 1 when a text could not be read or drawn or the output could not be\n"
    "written, 2 for a usage error.\n";

// The longest text drawn, in bytes: the art takes about 200 times its input, so a longer text is
// refused instead of filling memory (the window itself takes 40 bytes).
constexpr size_t kMaxTextBytes = 4096;

// Text from the user or the input for a message: control characters (NUL, ESC, ...) and DEL as
// \xNN, so that a message cannot drive the terminal or hide what it quotes.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7F) {
      out += c;
      continue;
    }
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", b);
    out += escape;
  }
  return out;
}

// English names beside the selector's own item texts, for typing convenience.
const char* const kStyleAliases[] = {"heavy", "light", "double", "sketch", "zebra",
                                     "dream", "big-waves", "small-waves", "rounded"};

// Decodes one UTF-8 character at s[i]; gives its length, or 0 for an invalid sequence.
size_t Utf8Char(std::string_view s, size_t i, char32_t* cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) { *cp = b0; return 1; }
  size_t n;
  char32_t min;
  if (b0 >= 0xC2 && b0 <= 0xDF) { n = 2; min = 0x80; *cp = b0 & 0x1F; }
  else if (b0 >= 0xE0 && b0 <= 0xEF) { n = 3; min = 0x800; *cp = b0 & 0x0F; }
  else if (b0 >= 0xF0 && b0 <= 0xF4) { n = 4; min = 0x10000; *cp = b0 & 0x07; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    *cp = *cp << 6 | (b & 0x3F);
  }
  if (*cp < min || *cp > 0x10FFFF || (*cp >= 0xD800 && *cp <= 0xDFFF)) return 0;
  return n;
}

void AppendUtf8(char32_t cp, std::string* out) {
  if (cp < 0x80) { *out += static_cast<char>(cp); return; }
  if (cp < 0x800) {
    *out += static_cast<char>(0xC0 | cp >> 6);
  } else {
    if (cp < 0x10000) {
      *out += static_cast<char>(0xE0 | cp >> 12);
    } else {
      *out += static_cast<char>(0xF0 | cp >> 18);
      *out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    }
    *out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
  }
  *out += static_cast<char>(0x80 | (cp & 0x3F));
}

// What follows a half-width box character so that its cell stays two columns wide and joined:
// the line it continues to the right with, or a space. Characters that are wide in every font
// stand alone (0); the ideographic space becomes two spaces.
enum : char32_t { kStandsAlone = 0 };
char32_t RightHalf(char32_t cp) {
  switch (cp) {
    case U'━': case U'┏': case U'┗': case U'┣': case U'┳': case U'┻': case U'┡': case U'┕':
      return U'━';
    case U'─': case U'┌': case U'└': case U'├': case U'┬': case U'┴': case U'╭': case U'╰':
    case U'┎': case U'┰': case U'┹':
      return U'─';
    case U'═': case U'╔': case U'╚': case U'╠': case U'╦': case U'╩':
      return U'═';
    case U'┉': return U'┉';
    case U'≈': return U'≈';
    case U'〇': case U'の': case U'～': case U'￣':
      return kStandsAlone;
    default:
      return U' ';
  }
}

std::string Narrow(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp;
    const size_t n = Utf8Char(utf8, i, &cp);
    if (n == 0) { out += utf8[i++]; continue; }
    i += n;
    if (cp < 0x80) { out += static_cast<char>(cp); continue; }
    if (cp == U'　') { out += "  "; continue; }
    AppendUtf8(cp, &out);
    if (const char32_t half = RightHalf(cp); half != kStandsAlone) AppendUtf8(half, &out);
  }
  return out;
}

// UTF-8 <-> GBK for the tool's input and output, through the tables made at build time.
class Codec {
 public:
  // Gives nothing for a character without a GBK code; ch is one valid UTF-8 character.
  std::optional<std::string> GbkFromUtf8Char(std::string_view ch) {
    if (ch.size() == 1) return std::string(ch);
    char32_t cp = 0;
    Utf8Char(ch, 0, &cp);
    return GbkOf(cp);
  }
  // The art always converts; a failure list may hold odd byte pairs, which are shown as escapes.
  std::string Utf8FromGbk(std::string_view gbk) {
    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    for (size_t i = 0; i < gbk.size();) {
      const auto b = static_cast<unsigned char>(gbk[i]);
      if (b < 0x80) {
        out += gbk[i++];
        continue;
      }
      const size_t n = b >= 0x81 && i + 1 < gbk.size() ? 2 : 1;
      const auto t = static_cast<unsigned char>(gbk[i + n - 1]);
      char32_t cp = 0;
      if (n == 1)
        cp = cli::gbk::kSingle[b - 0x80];
      else if (b <= 0xFE && t >= cli::gbk::kFirstTrail && t < cli::gbk::kFirstTrail + cli::gbk::kTrails)
        cp = cli::gbk::kDouble[(b - cli::gbk::kFirstLead) * cli::gbk::kTrails + (t - cli::gbk::kFirstTrail)];
      if (cp) {
        AppendUtf8(cp, &out);
      } else {
        for (size_t k = 0; k < n; ++k) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(gbk[i + k]));
          out += buf;
        }
      }
      i += n;
    }
    return out;
  }
  std::string GbkFromUtf8(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
      char32_t cp;
      size_t n = Utf8Char(utf8, i, &cp);
      if (n == 0) n = 1;
      out += GbkFromUtf8Char(utf8.substr(i, n)).value_or("?");
      i += n;
    }
    return out;
  }

 private:
  static std::optional<std::string> GbkOf(char32_t cp) {
    if (cp < 0x80) return std::string(1, static_cast<char>(cp));
    const auto* end = cli::gbk::kFromUnicode + cli::gbk::kFromUnicodeCount;
    const auto* m = std::lower_bound(cli::gbk::kFromUnicode, end, cp, [](const cli::gbk::Mapping& a, char32_t c) { return a.unicode < c; });
    if (m == end || m->unicode != cp) return std::nullopt;
    if (m->gbk < 0x100) return std::string(1, static_cast<char>(m->gbk));
    return std::string{static_cast<char>(m->gbk >> 8), static_cast<char>(m->gbk & 0xFF)};
  }
};

struct Options {
  bool vertical = false, narrow = false, gbk = false, raw = false, svg = false;
  std::string style_arg;  // as given; empty: style 0
  std::string png_path;   // empty: no PNG
  std::string cell_arg, width_arg;
  std::vector<std::string> text;
  bool Picture() const { return svg || !png_path.empty(); }
};

// The narrowest --width: the widest glyph, a Chinese character of six cells.
constexpr int kMinWidth = 12;
constexpr int kDefaultCell = 16;

int Usage(const std::string& message) {
  std::cerr << "vostrel: " << Printable(message) << "\n" << "Try 'vostrel --help'.\n";
  return kUsageError;
}

// Flushes standard output; false when it did not take everything (a full disk, a closed output, a
// pipe whose reader has gone while SIGPIPE is ignored). The reason is told the first time.
bool OutputWritten() {
  static bool told = false;
  errno = 0;
  if (std::cout.flush()) return true;
  const int error = errno;
  if (!told)
    std::cerr << "vostrel: cannot write standard output: "
              << (error ? std::strerror(error) : "write error") << '\n';
  told = true;
  return false;
}

bool InputReadError() {
  if (!std::ferror(stdin)) return false;
  std::cerr << "vostrel: cannot read standard input: " << std::strerror(errno) << '\n';
  return true;
}

enum class LineRead { kLine, kTooLong, kEnd };

// Reads one line of standard input without its LF (or CR LF). A line longer than kMaxTextBytes is
// read to its end but not kept, so memory stays the same whatever the input.
LineRead ReadLine(std::string* line) {
  line->clear();
  bool too_long = false;
  int c;
  while ((c = getc_unlocked(stdin)) != EOF && c != '\n') {
    if (line->size() < kMaxTextBytes + 1)
      *line += static_cast<char>(c);
    else
      too_long = true;
  }
  if (c == EOF && line->empty() && !too_long) return LineRead::kEnd;
  if (!line->empty() && line->back() == '\r') line->pop_back();
  if (too_long || line->size() > kMaxTextBytes) {
    line->clear();
    return LineRead::kTooLong;
  }
  return LineRead::kLine;
}

// The style of a name or number, or -2 when there is none such.
int ParseStyle(const std::string& arg, Codec& codec) {
  if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos)
    return arg.size() <= 2 && std::stoi(arg) < textart::kLineStyleCount ? std::stoi(arg) : -2;
  const std::string gbk = codec.GbkFromUtf8(arg);
  for (int i = 0; i < textart::kLineStyleCount; ++i)
    if (arg == kStyleAliases[i] || gbk == textart::LineStyleName(i)) return i;
  return -2;
}

// --raw: any integer goes through as the selector's item index would; values beyond an int are
// out of range all the same.
std::optional<int> ParseRawStyle(const std::string& arg) {
  if (arg.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(arg.c_str(), &end, 10);
  if (*end != '\0' || end == arg.c_str()) return std::nullopt;
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return -1;
  return static_cast<int>(v);
}

// All of standard input, or nothing when it holds more than kMaxTextBytes bytes.
std::optional<std::string> ReadAllBounded() {
  std::string all(kMaxTextBytes + 1, '\0');
  const size_t n = std::fread(all.data(), 1, all.size(), stdin);
  if (n > kMaxTextBytes) return std::nullopt;
  all.resize(n);
  return all;
}

int RunRaw(const Options& opt, bool list_styles) {
  const std::optional<int> style = ParseRawStyle(opt.style_arg);
  if (!style) return Usage("--style takes an integer with --raw: '" + opt.style_arg + "'");
  if (opt.text.size() > 1) return Usage("--raw takes at most one TEXT argument");
  if (opt.narrow) return Usage("--narrow does not go with --raw");
  if (opt.gbk) return Usage("--gbk does not go with --raw, which writes GBK already");
  if (list_styles) return Usage("--list-styles does not go with --raw");
  if (opt.Picture() || !opt.cell_arg.empty()) return Usage("--svg, --png and --cell do not go with --raw");
  if (!opt.width_arg.empty()) return Usage("--width does not go with --raw");
  std::string input;
  if (!opt.text.empty()) {
    input = opt.text[0];
  } else {
    std::optional<std::string> all = ReadAllBounded();
    if (InputReadError()) return 1;
    if (!all) {
      std::cerr << "vostrel: standard input is longer than " << kMaxTextBytes << " bytes\n";
      return 1;
    }
    input = std::move(*all);
  }
  if (input.size() > kMaxTextBytes) {
    std::cerr << "vostrel: the text is longer than " << kMaxTextBytes << " bytes\n";
    return 1;
  }
  const auto result = textart::ConvertText(input, !opt.vertical, *style);
  if (!result) return 0;
  std::cout << result->art;
  if (!OutputWritten()) return 1;
  std::cerr << result->failures << '\n';
  return 0;
}

// The characters of a GBK text that have no glyph, comma-separated, as the user typed them: the
// converter upper-cases byte by byte, trail bytes too, so its own list can name a character the
// user never typed ("乤" comes out as "丄"). Cut and looked up the converter's way.
std::string TypedFailures(std::string_view gbk) {
  std::string text;
  for (char c : gbk)
    if (c != '\r' && c != '\n' && c != '\t') text += c;
  std::string failures;
  size_t run = 0;  // lead-byte values right before position i; odd: i is a trail byte
  for (size_t i = 0; i < text.size(); ++i) {
    const bool trail = i > 0 && run % 2 == 1;
    run = textart::IsLeadByte(static_cast<unsigned char>(text[i])) ? run + 1 : 0;
    const bool next_is_trail = i + 1 < text.size() && run % 2 == 1;
    if (!trail && next_is_trail) continue;  // the pair is taken at the next position
    const std::string_view typed = std::string_view(text).substr(trail ? i - 1 : i, trail ? 2 : 1);
    std::string upper(typed);
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    if (textart::FindGlyph(upper) >= 0) continue;
    if (!failures.empty()) failures += ',';
    failures += typed;
  }
  return failures;
}

// The text cut into pieces whose glyphs together are at most width columns wide (a glyph row's
// bytes are its columns), each piece as long as it can be; cut between the characters the
// converter's way, so that converting the pieces gives the whole text's glyphs. 0: no limit.
std::vector<std::string> Wrap(std::string_view gbk, int width) {
  std::string text;
  for (char c : gbk)
    if (c != '\r' && c != '\n' && c != '\t') text += c;
  if (width <= 0) return {text};
  std::vector<std::string> pieces{""};
  int used = 0;
  size_t run = 0;  // lead-byte values right before position i; odd: i is a trail byte
  for (size_t i = 0; i < text.size(); ++i) {
    const bool trail = i > 0 && run % 2 == 1;
    run = textart::IsLeadByte(static_cast<unsigned char>(text[i])) ? run + 1 : 0;
    const bool next_is_trail = i + 1 < text.size() && run % 2 == 1;
    if (!trail && next_is_trail) continue;  // the pair is taken at the next position
    const std::string_view token = std::string_view(text).substr(trail ? i - 1 : i, trail ? 2 : 1);
    std::string upper(token);
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    const int index = textart::FindGlyph(upper);
    const int columns = index < 0 ? 0 : static_cast<int>(textart::GlyphRow(index, 0).size());
    if (used > 0 && used + columns > width) {
      pieces.emplace_back();
      used = 0;
    }
    pieces.back() += token;
    used += columns;
  }
  return pieces;
}

// Columns of the terminal on standard output, or 0 when it is not one.
int TerminalColumns() {
  winsize size{};
  if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

class Converter {
 public:
  Converter(const Options& opt, int width) : opt_(opt), width_(width) {}

  // Draws one text, art first, then the characters without a glyph; false when it is not valid
  // UTF-8. Check OutputWritten afterwards.
  bool Draw(std::string_view utf8, int style, const std::string& where) {
    std::string gbk;
    for (size_t i = 0; i < utf8.size();) {
      char32_t cp;
      const size_t n = Utf8Char(utf8, i, &cp);
      if (n == 0) {
        std::cerr << "vostrel: " << where << "is not valid UTF-8 (byte " << i + 1 << ")\n";
        return false;
      }
      if (std::optional<std::string> ch = codec_.GbkFromUtf8Char(utf8.substr(i, n))) {
        gbk += *ch;
      } else {
        std::cerr << "vostrel: " << where << "'" << Printable(utf8.substr(i, n)) << "' has no GBK code; it is read as '?'\n";
        gbk += '?';
      }
      i += n;
    }
    bool any_failure = false;
    for (const std::string& piece : Wrap(gbk, opt_.vertical ? 0 : width_)) {
      const auto result = textart::ConvertText(piece, !opt_.vertical, style);
      if (!result) continue;
      any_failure |= !result->failures.empty();
      if (opt_.Picture()) {
        if (!AddToPicture(result->art)) return true;
        continue;
      }
      std::string art;
      for (char c : result->art)
        if (c != '\r') art += c;
      if (opt_.narrow) {
        art = Narrow(codec_.Utf8FromGbk(art));
        if (opt_.gbk) art = codec_.GbkFromUtf8(art);
      } else if (!opt_.gbk) {
        art = codec_.Utf8FromGbk(art);
      }
      if (drawn_ && !opt_.vertical) std::cout << '\n';  // an empty line between two horizontal arts
      std::cout << art;
      drawn_ = true;
      if (!OutputWritten()) return true;  // the caller stops; the failures would only follow it
    }
    if (any_failure) {
      const std::string typed = TypedFailures(gbk);
      std::cerr << "not converted: " << Printable(opt_.gbk ? typed : codec_.Utf8FromGbk(typed)) << '\n';
    }
    return true;
  }

  // False once the picture has grown too large; the reason has been told.
  bool PictureFits() const { return picture_fits_; }

  // Draws the picture of everything drawn so far onto standard output (SVG) or into the PNG file.
  // False when it could not be drawn or written; the reason has been told.
  bool WritePicture() const {
    const textart::RenderOptions render{cell_};
    std::string err;
    if (opt_.svg) {
      std::string svg;
      if (!textart::RenderArtSvg(picture_, render, &svg, &err)) {
        std::cerr << "vostrel: cannot draw the picture: " << err << '\n';
        return false;
      }
      std::cout << svg;
      if (!OutputWritten()) return false;
    }
    if (!opt_.png_path.empty()) {
      textart::ArtImage image;
      if (!textart::RenderArtImage(picture_, render, &image, &err)) {
        std::cerr << "vostrel: cannot draw the picture: " << err << '\n';
        return false;
      }
      if (opt_.png_path == "-") {
        if (!OutputWritten()) return false;  // what went before, in order
        if (!cli::WritePng(image, stdout, &err)) {
          std::cerr << "vostrel: cannot write standard output: " << err << '\n';
          return false;
        }
      } else if (!cli::SavePng(image, opt_.png_path, &err)) {
        std::cerr << "vostrel: " << Printable(err) << '\n';
        return false;
      }
    }
    return true;
  }

  void SetCell(int cell) { cell_ = cell; }

 private:
  // Adds one art to the picture, an empty line after a horizontal one as between texts. False when
  // the picture would be larger than a raster may be: memory stays bounded whatever the input.
  bool AddToPicture(const std::string& art) {
    if (!picture_fits_) return false;
    if (drawn_ && !opt_.vertical) {
      picture_ += "\r\n";
      ++picture_rows_;
    }
    drawn_ = true;
    picture_ += art;
    const textart::ArtExtent extent = textart::MeasureArt(art);
    picture_columns_ = std::max(picture_columns_, extent.columns);
    picture_rows_ += static_cast<int64_t>(std::count(art.begin(), art.end(), '\n'));
    const int64_t width = (static_cast<int64_t>(picture_columns_) * cell_ + 1) / 2, height = picture_rows_ * cell_;
    if (width * height <= textart::kMaxPicturePixels) return true;
    std::cerr << "vostrel: the picture would be larger than " << textart::kMaxPicturePixels
              << " pixels; try a smaller --cell or --width\n";
    picture_fits_ = false;
    picture_.clear();
    return false;
  }

  const Options& opt_;
  const int width_;
  int cell_ = kDefaultCell;
  Codec codec_;
  bool drawn_ = false;
  std::string picture_;  // GBK, CR LF
  int picture_columns_ = 0;
  int64_t picture_rows_ = 0;
  bool picture_fits_ = true;
};

// A whole number from min to max, or nothing.
std::optional<int> ParseNumber(const std::string& arg, int min, int max) {
  if (arg.empty() || arg.size() > 9 || arg.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int v = std::stoi(arg);
  if (v < min || v > max) return std::nullopt;
  return v;
}

// The option that takes a value which arg names, as "--name" or "--name=value"; nullptr if none.
const char* ValueOption(const std::string& arg) {
  for (const char* name : {"--style", "--png", "--cell", "--width"}) {
    const size_t n = std::strlen(name);
    if (arg.compare(0, n, name) == 0 && (arg.size() == n || arg[n] == '=')) return name;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  bool list_styles = false, options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (options_done || arg.size() < 2 || arg[0] != '-') {
      opt.text.push_back(arg);
    } else if (arg == "--") {
      options_done = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--vertical") {
      opt.vertical = true;
    } else if (arg == "--narrow") {
      opt.narrow = true;
    } else if (arg == "--gbk") {
      opt.gbk = true;
    } else if (arg == "--raw") {
      opt.raw = true;
    } else if (arg == "--list-styles") {
      list_styles = true;
    } else if (arg == "--svg") {
      opt.svg = true;
    } else if (const char* name = ValueOption(arg)) {
      std::string value;
      if (arg == name) {
        if (++i == argc) return Usage(std::string(name) + " needs a value");
        value = argv[i];
      } else {
        value = arg.substr(std::strlen(name) + 1);
      }
      if (value.empty()) return Usage(std::string(name) + " needs a value");
      (arg.starts_with("--style") ? opt.style_arg : arg.starts_with("--png") ? opt.png_path
                                                  : arg.starts_with("--cell") ? opt.cell_arg
                                                                              : opt.width_arg) = value;
    } else {
      return Usage("unknown option '" + arg + "'");
    }
  }
  if (opt.raw) return RunRaw(opt, list_styles);

  Codec codec;
  if (list_styles) {
    for (int i = 0; i < textart::kLineStyleCount; ++i)
      std::cout << i << "  " << codec.Utf8FromGbk(textart::LineStyleName(i)) << "  " << kStyleAliases[i] << '\n';
    return OutputWritten() ? 0 : 1;
  }
  int style = 0;
  if (!opt.style_arg.empty() && (style = ParseStyle(opt.style_arg, codec)) < 0)
    return Usage("unknown style '" + opt.style_arg + "' (see --list-styles)");

  if (opt.narrow && opt.Picture()) return Usage("--narrow does not go with --svg or --png");
  if (!opt.cell_arg.empty() && !opt.Picture()) return Usage("--cell goes with --svg or --png");
  std::optional<int> cell = kDefaultCell;
  if (!opt.cell_arg.empty() && !(cell = ParseNumber(opt.cell_arg, textart::kMinCellPixels, textart::kMaxCellPixels)))
    return Usage("--cell takes a number of pixels from " + std::to_string(textart::kMinCellPixels) + " to " +
                 std::to_string(textart::kMaxCellPixels) + ": '" + opt.cell_arg + "'");
  // Art for a terminal fits its width (as narrow as need be); a picture is not shown there.
  const int terminal = opt.Picture() ? 0 : TerminalColumns();
  std::optional<int> width = terminal > 0 ? std::max(terminal, kMinWidth) : 0;
  if (!opt.width_arg.empty() && !(width = ParseNumber(opt.width_arg, kMinWidth, 1 << 24)))
    return Usage("--width takes a number of columns, at least " + std::to_string(kMinWidth) + ": '" + opt.width_arg + "'");

  Converter conv(opt, *width);
  conv.SetCell(*cell);
  bool all_valid = true;
  if (!opt.text.empty()) {
    std::string text;
    for (const std::string& t : opt.text) text += (text.empty() ? "" : " ") + t;
    if (text.size() > kMaxTextBytes) {
      std::cerr << "vostrel: the text is longer than " << kMaxTextBytes << " bytes\n";
      return 1;
    }
    all_valid = conv.Draw(text, style, "the text ");
    if (!OutputWritten() || !conv.PictureFits()) return 1;
  } else {
    std::string line;
    for (long long number = 1;; ++number) {
      const LineRead read = ReadLine(&line);
      if (read == LineRead::kEnd) break;
      const std::string where = "line " + std::to_string(number) + ": ";
      if (read == LineRead::kTooLong) {
        std::cerr << "vostrel: " << where << "longer than " << kMaxTextBytes << " bytes; not drawn\n";
        all_valid = false;
        continue;
      }
      all_valid &= conv.Draw(line, style, where);
      if (!OutputWritten() || !conv.PictureFits()) return 1;  // no use drawing the rest
    }
    if (InputReadError()) return 1;
  }
  if (opt.Picture() && !conv.WritePicture()) return 1;
  return all_valid ? 0 : 1;
}
