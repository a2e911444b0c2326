// The skin package, the skin description reader and writer, the skin object classes and TSkinData.
#include "SkinData.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace skin {

namespace {

constexpr std::size_t kBlock = 4096;
// A package this large is not a skin; stops a tiny stream from inflating without bound.
constexpr std::size_t kMaxPackageSize = std::size_t{256} << 20;
// A string list reads past its last present key only this far: a count of two billion is not
// allowed to fill memory with empty names.
constexpr int kMaxListPadding = 1024;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string Quoted(std::string_view section, std::string_view key, std::string_view value) {
  return "'" + std::string(value) + "' under [" + std::string(section) + "] " + std::string(key);
}

// The digits-only rule of points and rectangles: every piece keeps only its digits.
void ReadNumbers(const SkinDescription& d, std::string_view section, std::string_view key,
                 int* out, int count, const char* what) {
  const std::string* value = d.Find(section, key);
  if (!value) return;  // the zero default stands
  std::string_view rest = *value;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      std::size_t comma = rest.find(',');
      if (comma == std::string_view::npos)
        throw SkinError(Quoted(section, key, *value) + " is not a valid " + what);
      rest.remove_prefix(comma + 1);
    }
    std::string_view piece = rest.substr(0, rest.find(','));
    long long n = 0;
    bool any = false;
    for (char c : piece) {
      if (c < '0' || c > '9') continue;
      any = true;
      n = n * 10 + (c - '0');
      if (n > INT_MAX) throw SkinError(Quoted(section, key, *value) + " is out of range");
    }
    if (!any) throw SkinError(Quoted(section, key, *value) + " is not a valid " + what);
    out[i] = static_cast<int>(n);
  }
}

struct Word {
  std::string_view text;
  int value;
};
constexpr Word kMorphKinds[] = {{"mkdefault", mkDefault},         {"mkgradient", mkGradient},
                                {"mkleftgradient", mkLeftGradient}, {"mkrightgradient", mkRightGradient},
                                {"mkleftslide", mkLeftSlide},     {"mkrightslide", mkRightSlide},
                                {"mkpush", mkPush}};
constexpr Word kInActiveEffects[] = {{"iebrightness", ieBrightness}, {"iedarkness", ieDarkness},
                                     {"iegrayscale", ieGrayScale},   {"ienoise", ieNoise},
                                     {"iesplitblur", ieSplitBlur},   {"ieinvert", ieInvert}};
constexpr Word kCommands[] = {{"cmclose", cmClose},     {"cmmaximize", cmMaximize},
                              {"cmminimize", cmMinimize}, {"cmsysmenu", cmSysMenu},
                              {"cmdefault", cmDefault},   {"cmrollup", cmRollUp},
                              {"cmminimizetotray", cmMinimizeToTray}};
constexpr Word kStyles[] = {{"fsbold", fsBold},
                            {"fsitalic", fsItalic},
                            {"fsunderline", fsUnderline},
                            {"fsstrikeout", fsStrikeOut}};

template <std::size_t N>
int LookUp(const Word (&words)[N], std::string_view text, int unknown) {
  for (const Word& w : words)
    if (w.text == text) return w.value;  // letter case counts
  return unknown;
}

template <std::size_t N>
std::string_view NameOf(const Word (&words)[N], int value) {
  for (const Word& w : words)
    if (w.value == value) return w.text;
  return words[0].text;
}

}  // namespace

// ---- description ------------------------------------------------------------------------------

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool ParseInteger(std::string_view text, int* out) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.starts_with("$")) {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  unsigned long long n = 0;
  const unsigned long long limit = base == 16 ? 0xFFFFFFFFull : (negative ? 2147483648ull : INT_MAX);
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    n = n * base + digit;
    if (n > limit) return false;
  }
  // hexadecimal covers all 32 bits: $FFFFFFFF is -1, as a Windows colour or flag set expects
  auto bits = static_cast<std::uint32_t>(n);
  if (negative) bits = 0u - bits;
  *out = static_cast<int>(bits);
  return true;
}

void SkinDescription::SetLines(const std::vector<std::string>& lines) {
  sections_.clear();
  index_.clear();
  std::size_t current = SIZE_MAX;
  for (const std::string& raw : lines) {
    std::string_view line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      const std::string_view name = Trim(line.substr(1, line.size() - 2));
      const Section* found = FindSection(name);
      current = found ? static_cast<std::size_t>(found - sections_.data())
                      : (AddSection(name), sections_.size() - 1);
      continue;
    }
    if (current == SIZE_MAX) continue;  // before the first section
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;  // in the section, but no key
    AddKey(sections_[current], std::string(Trim(line.substr(0, eq))),
           std::string(Trim(line.substr(eq + 1))));
  }
}

SkinDescription::Section& SkinDescription::AddSection(std::string_view name) {
  index_.emplace(LowerCase(name), sections_.size());
  sections_.push_back({std::string(name), {}, {}});
  return sections_.back();
}

void SkinDescription::AddKey(Section& s, std::string key, std::string value) {
  s.index.emplace(LowerCase(key), s.keys.size());  // a repeated key: the first one counts
  s.keys.emplace_back(std::move(key), std::move(value));
}

const SkinDescription::Section* SkinDescription::FindSection(std::string_view name) const {
  auto it = index_.find(LowerCase(name));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

bool SkinDescription::SectionExists(std::string_view section) const {
  return FindSection(section) != nullptr;
}

const std::string* SkinDescription::Find(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  auto it = s->index.find(LowerCase(key));
  return it == s->index.end() ? nullptr : &s->keys[it->second].second;
}

int SkinDescription::IndexKeyLimit(std::string_view section) const {
  const Section* s = FindSection(section);
  int limit = 0;
  if (!s) return 0;
  for (const auto& kv : s->keys) {
    const std::string& k = kv.first;
    if (k.empty() || k.size() > 10 || (k.size() > 1 && k[0] == '0')) continue;
    if (!std::all_of(k.begin(), k.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    long long n = std::stoll(k);
    if (n < INT_MAX) limit = std::max(limit, static_cast<int>(n) + 1);
  }
  return limit;
}

std::string SkinDescription::ReadString(std::string_view section, std::string_view key,
                                        std::string_view def) const {
  const std::string* v = Find(section, key);
  return v ? *v : std::string(def);
}

int SkinDescription::ReadInteger(std::string_view section, std::string_view key, int def) const {
  const std::string* v = Find(section, key);
  int n;
  return v && ParseInteger(*v, &n) ? n : def;
}

void SkinDescription::WriteString(std::string_view section, std::string_view key,
                                  std::string_view value) {
  const Section* found = FindSection(section);
  Section& s = found ? sections_[found - sections_.data()] : AddSection(section);
  auto it = s.index.find(LowerCase(key));
  if (it != s.index.end())
    s.keys[it->second].second = value;
  else
    AddKey(s, std::string(key), std::string(value));
}

void SkinDescription::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

std::string SkinDescription::Text() const {
  std::string out;
  for (const Section& s : sections_) {
    out += "[" + s.name + "]\r\n";
    for (const auto& [k, v] : s.keys) out += k + "=" + v + "\r\n";
  }
  return out;
}

Rect ReadRect(const SkinDescription& d, std::string_view section, std::string_view key) {
  int n[4] = {0, 0, 0, 0};
  ReadNumbers(d, section, key, n, 4, "rectangle");
  return {n[0], n[1], n[2], n[3]};
}

Point ReadPoint(const SkinDescription& d, std::string_view section, std::string_view key) {
  int n[2] = {0, 0};
  ReadNumbers(d, section, key, n, 2, "point");
  return {n[0], n[1]};
}

bool ReadBoolean(const SkinDescription& d, std::string_view section, std::string_view key) {
  return d.ReadInteger(section, key, 0) == 1;
}

TFontStyles ReadFontStyles(const SkinDescription& d, std::string_view section,
                           std::string_view key) {
  std::string text = d.ReadString(section, key, "");
  TFontStyles styles = 0;
  for (const Word& w : kStyles)
    if (text.find(w.text) != std::string::npos) styles |= static_cast<unsigned>(w.value);
  return styles;
}

TAlignment ReadAlignment(const SkinDescription& d, std::string_view section,
                         std::string_view key) {
  std::string text = d.ReadString(section, key, "tacenter");
  if (text == "tacenter") return TAlignment::taCenter;
  if (text == "taleftjustify") return TAlignment::taLeftJustify;
  return TAlignment::taRightJustify;
}

TMorphKind ReadMorphKind(const SkinDescription& d, std::string_view section,
                         std::string_view key) {
  return static_cast<TMorphKind>(
      LookUp(kMorphKinds, d.ReadString(section, key, "mkdefault"), mkDefault));
}

TSkinInActiveEffect ReadInActiveEffect(const SkinDescription& d, std::string_view section,
                                       std::string_view key) {
  return static_cast<TSkinInActiveEffect>(
      LookUp(kInActiveEffects, d.ReadString(section, key, "iebrightness"), ieGrayScale));
}

TStdCommand ReadCommand(const SkinDescription& d, std::string_view section, std::string_view key) {
  return static_cast<TStdCommand>(
      LookUp(kCommands, d.ReadString(section, key, "cmdefault"), cmMinimizeToTray));
}

void ReadStrings(const SkinDescription& d, std::string_view section, std::string_view prefix,
                 std::vector<std::string>& list) {
  int count = d.ReadInteger(section, std::string(prefix) + "count", 0);
  int limit = d.IndexKeyLimit(section);
  count = std::min(count, limit > INT_MAX - kMaxListPadding ? INT_MAX : limit + kMaxListPadding);
  for (int i = 0; i < count; ++i) list.push_back(d.ReadString(section, std::to_string(i), ""));
}

bool CheckSkinDescription(const SkinDescription& d) {
  for (std::string_view s : {"VERSION", "PICTURES", "FORMINFO", "SKINOBJECTS", "SKINCONTROLS"})
    if (!d.SectionExists(s)) return false;
  return true;
}

void WriteRect(SkinDescription& d, std::string_view section, std::string_view key, const Rect& r) {
  d.WriteString(section, key,
                std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                    std::to_string(r.right) + "," + std::to_string(r.bottom));
}

void WritePoint(SkinDescription& d, std::string_view section, std::string_view key, Point p) {
  d.WriteString(section, key, std::to_string(p.x) + "," + std::to_string(p.y));
}

void WriteBoolean(SkinDescription& d, std::string_view section, std::string_view key, bool b) {
  d.WriteInteger(section, key, b ? 1 : 0);
}

void WriteFontStyles(SkinDescription& d, std::string_view section, std::string_view key,
                     TFontStyles s) {
  std::string text;
  for (const Word& w : kStyles)
    if (s & static_cast<unsigned>(w.value)) text += (text.empty() ? "" : ",") + std::string(w.text);
  d.WriteString(section, key, text);
}

void WriteAlignment(SkinDescription& d, std::string_view section, std::string_view key,
                    TAlignment a) {
  d.WriteString(section, key,
                a == TAlignment::taCenter        ? "tacenter"
                : a == TAlignment::taLeftJustify ? "taleftjustify"
                                                 : "tarightjustify");
}

void WriteMorphKind(SkinDescription& d, std::string_view section, std::string_view key,
                    TMorphKind k) {
  d.WriteString(section, key, NameOf(kMorphKinds, k));
}

void WriteInActiveEffect(SkinDescription& d, std::string_view section, std::string_view key,
                         TSkinInActiveEffect e) {
  d.WriteString(section, key, NameOf(kInActiveEffects, e));
}

void WriteCommand(SkinDescription& d, std::string_view section, std::string_view key,
                  TStdCommand c) {
  d.WriteString(section, key, NameOf(kCommands, c));
}

// ---- skin object classes ----------------------------------------------------------------------

namespace {

class DescriptionReader final : public FieldVisitor {
 public:
  DescriptionReader(const SkinDescription& d, std::string_view section) : d_(d), s_(section) {}
  void Int(std::string_view k, int& v, int def) override { v = d_.ReadInteger(s_, k, def); }
  void Color(std::string_view k, int& v, int def) override { v = d_.ReadInteger(s_, k, def); }
  void Bool(std::string_view k, bool& v) override { v = ReadBoolean(d_, s_, k); }
  void String(std::string_view k, std::string& v, std::string_view def) override {
    v = d_.ReadString(s_, k, def);
  }
  void PointKey(std::string_view k, Point& v) override { v = ReadPoint(d_, s_, k); }
  void RectKey(std::string_view k, Rect& v) override { v = ReadRect(d_, s_, k); }
  void FontStyles(std::string_view k, TFontStyles& v) override { v = ReadFontStyles(d_, s_, k); }
  void Alignment(std::string_view k, TAlignment& v) override { v = ReadAlignment(d_, s_, k); }
  void MorphKind(std::string_view k, TMorphKind& v) override { v = ReadMorphKind(d_, s_, k); }
  void Command(std::string_view k, TStdCommand& v) override { v = ReadCommand(d_, s_, k); }

 private:
  const SkinDescription& d_;
  std::string_view s_;
};

class DescriptionWriter final : public FieldVisitor {
 public:
  DescriptionWriter(SkinDescription& d, std::string_view section) : d_(d), s_(section) {}
  void Int(std::string_view k, int& v, int) override { d_.WriteInteger(s_, k, v); }
  void Color(std::string_view k, int& v, int) override { d_.WriteInteger(s_, k, v); }
  void Bool(std::string_view k, bool& v) override { WriteBoolean(d_, s_, k, v); }
  void String(std::string_view k, std::string& v, std::string_view) override {
    d_.WriteString(s_, k, v);
  }
  void PointKey(std::string_view k, Point& v) override { WritePoint(d_, s_, k, v); }
  void RectKey(std::string_view k, Rect& v) override { WriteRect(d_, s_, k, v); }
  void FontStyles(std::string_view k, TFontStyles& v) override { WriteFontStyles(d_, s_, k, v); }
  void Alignment(std::string_view k, TAlignment& v) override { WriteAlignment(d_, s_, k, v); }
  void MorphKind(std::string_view k, TMorphKind& v) override { WriteMorphKind(d_, s_, k, v); }
  void Command(std::string_view k, TStdCommand& v) override { WriteCommand(d_, s_, k, v); }

 private:
  SkinDescription& d_;
  std::string_view s_;
};

}  // namespace

void TDataSkinItem::ReadFromDescription(const SkinDescription& d) {
  DescriptionReader r(d, IDName);
  VisitFields(r);
}

void TDataSkinItem::WriteToDescription(SkinDescription& d) {
  DescriptionWriter w(d, IDName);
  VisitFields(w);
}

void SkinFont::Visit(FieldVisitor& v, std::string_view prefix) {
  std::string p(prefix);
  v.String(p + "fontname", fontname, "Arial");
  v.Int(p + "fontheight", fontheight, 14);
  v.FontStyles(p + "fontstyle", fontstyle);
  v.Color(p + "fontcolor", fontcolor, 0);
}

void SkinUpDownButtons::Visit(FieldVisitor& v) {
  v.RectKey("upbuttonrect", upbuttonrect);
  v.RectKey("activeupbuttonrect", activeupbuttonrect);
  v.RectKey("downupbuttonrect", downupbuttonrect);
  v.RectKey("downbuttonrect", downbuttonrect);
  v.RectKey("activedownbuttonrect", activedownbuttonrect);
  v.RectKey("downdownbuttonrect", downdownbuttonrect);
}

void TDataSkinObject::VisitFields(FieldVisitor& v) {
  v.String("hint", hint, "");
  v.Int("activepictureindex", activepictureindex, -1);
  v.Bool("skinrectinapicture", skinrectinapicture);
  v.RectKey("skinrect", skinrect);
  v.RectKey("activeskinrect", activeskinrect);
  v.RectKey("inactiveskinrect", inactiveskinrect);
  v.Bool("morphing", morphing);
  v.MorphKind("morphkind", morphkind);
}

void TDataSkinButton::VisitFields(FieldVisitor& v) {
  TDataSkinObject::VisitFields(v);
  v.RectKey("downrect", downrect);
  v.RectKey("disableskinrsect", disableskinrsect);  // the key is spelled so
}

void TDataSkinStdButton::VisitFields(FieldVisitor& v) {
  TDataSkinButton::VisitFields(v);
  v.Command("command", command);
  v.RectKey("restorerect", restorerect);
  v.RectKey("restoreactiverect", restoreactiverect);
  v.RectKey("restoredownrect", restoredownrect);
  v.RectKey("restoreinactiverect", restoreinactiverect);
}

void TDataSkinMenuItem::VisitFields(FieldVisitor& v) {
  TDataSkinObject::VisitFields(v);
  v.Int("itemleftoffset", itemleftoffset, 0);
  v.Int("itemrightoffset", itemrightoffset, 0);
  v.RectKey("dividerrect", dividerrect);
  v.Int("dividerleftoffset", dividerleftoffset, 0);
  v.Int("dividerrightoffset", dividerrightoffset, 0);
  v.RectKey("textrect", textrect);
  v.String("fontname", fontname, "Arial");
  v.Int("fontheight", fontheight, 14);
  v.FontStyles("fontstyle", fontstyle);
  v.Color("fontcolor", fontcolor, 0);
  v.Color("activefontcolor", activefontcolor, 0);
  v.Color("unenabledfontcolor", unenabledfontcolor, 0);
}

void TDataSkinMainMenuItem::VisitFields(FieldVisitor& v) {
  TDataSkinObject::VisitFields(v);
  v.Int("itemleftoffset", itemleftoffset, 0);
  v.Int("itemrightoffset", itemrightoffset, 0);
  v.RectKey("downrect", downrect);
  v.RectKey("textrect", textrect);
  v.String("fontname", fontname, "Arial");
  v.Int("fontheight", fontheight, 14);
  v.FontStyles("fontstyle", fontstyle);
  v.Color("fontcolor", fontcolor, 0);
  v.Color("activefontcolor", activefontcolor, 0);
  v.Color("downfontcolor", downfontcolor, 0);
  v.Color("unenabledfontColor", unenabledfontcolor, 0);
}

void TDataSkinCaption::VisitFields(FieldVisitor& v) {
  TDataSkinObject::VisitFields(v);
  v.RectKey("textrect", textrect);
  v.String("fontname", fontname, "Arial");
  v.Int("fontheight", fontheight, 14);
  v.FontStyles("fontstyle", fontstyle);
  v.Color("fontcolor", fontcolor, 0);
  v.Color("activefontcolor", activefontcolor, 0);
  v.Alignment("alignment", alignment);
  v.Bool("shadow", shadow);
  v.Color("shadowcolor", shadowcolor, 0);
  v.Color("activeshadowcolor", activeshadowcolor, 0);
  v.RectKey("framerect", framerect);
  v.RectKey("activeframerect", activeframerect);
  v.RectKey("frametextrect", frametextrect);
  v.Int("frameleftoffset", frameleftoffset, 0);
  v.Int("framerightoffset", framerightoffset, 0);
}

void TDataSkinAnimate::VisitFields(FieldVisitor& v) {
  TDataSkinObject::VisitFields(v);
  v.Int("countframes", countframes, 1);
  v.Bool("cycle", cycle);
  v.Bool("buttonstyle", buttonstyle);
  v.Int("timerinterval", timerinterval, 50);
  v.Command("command", command);
}

void TDataUserObject::VisitFields(FieldVisitor& v) { v.RectKey("skinrect", skinrect); }

void TDataSkinControl::VisitFields(FieldVisitor& v) {
  v.Int("pictureindex", pictureindex, -1);
  v.Int("maskpictureindex", maskpictureindex, -1);
  v.RectKey("skinrect", skinrect);
}

void TDataSkinCustomControl::VisitFields(FieldVisitor& v) {
  TDataSkinControl::VisitFields(v);
  v.PointKey("lefttoppoint", lefttoppoint);
  v.PointKey("righttoppoint", righttoppoint);
  v.PointKey("leftbottompoint", leftbottompoint);
  v.PointKey("rightbottompoint", rightbottompoint);
  v.RectKey("clientrect", clientrect);
}

void TDataSkinButtonControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  font.Visit(v);
  v.Color("activefontcolor", activefontcolor, 0);
  v.Color("downfontcolor", downfontcolor, 0);
  v.Color("disabledfontcolor", disabledfontcolor, 0);
  v.RectKey("activeskinrect", activeskinrect);
  v.RectKey("downskinrect", downskinrect);
  v.RectKey("disabledskinrect", disabledskinrect);
  v.Bool("morphing", morphing);
  v.MorphKind("morphkind", morphkind);
}

void TDataSkinMenuButtonControl::VisitFields(FieldVisitor& v) {
  TDataSkinButtonControl::VisitFields(v);
  v.RectKey("trackbuttonrect", trackbuttonrect);
}

void TDataSkinEditControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("activeskinrect", activeskinrect);
  font.Visit(v);
  v.Color("disabledfontcolor", disabledfontcolor, 0);
  v.Color("activefontcolor", activefontcolor, 0);
  v.RectKey("buttonrect", buttonrect);
  v.RectKey("activebuttonrect", activebuttonrect);
  v.RectKey("downbuttonrect", downbuttonrect);
  v.RectKey("unenabledbuttonrect", unenabledbuttonrect);
}

void TDataSkinMemoControl::VisitFields(FieldVisitor& v) {
  TDataSkinEditControl::VisitFields(v);
  v.Color("bgcolor", bgcolor, 0);
  v.Color("activebgcolor", activebgcolor, 0);
}

void TDataSkinListBox::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("itemrect", itemrect);
  v.RectKey("activeitemrect", activeitemrect);
  v.RectKey("focusitemrect", focusitemrect);
  v.Int("itemleftoffset", itemleftoffset, 0);
  v.Int("itemrightoffset", itemrightoffset, 0);
  v.RectKey("itemtextrect", itemtextrect);
  font.Visit(v);
  v.Color("activefontcolor", activefontcolor, 0);
  v.Color("focusfontcolor", focusfontcolor, 0);
  v.RectKey("captionrect", captionrect);
  captionfont.Visit(v, "caption");
  v.RectKey("upbuttonrect", upbuttonrect);
  v.RectKey("activeupbuttonrect", activeupbuttonrect);
  v.RectKey("downupbuttonrect", downupbuttonrect);
  v.RectKey("downbuttonrect", downbuttonrect);
  v.RectKey("activedownbuttonrect", activedownbuttonrect);
  v.RectKey("downdownbuttonrect", downdownbuttonrect);
  v.RectKey("checkbuttonrect", checkbuttonrect);
  v.RectKey("activecheckbuttonrect", activecheckbuttonrect);
  v.RectKey("downcheckbuttonrect", downcheckbuttonrect);
  v.String("vscrollbarname", vscrollbarname, "vscrollbar");
  v.String("hscrollbarname", hscrollbarname, "hscrollbar");
  v.String("bothhscrollbarname", bothhscrollbarname, "bothhscrollbar");
}

void TDataSkinCheckListBox::VisitFields(FieldVisitor& v) {
  TDataSkinListBox::VisitFields(v);
  v.RectKey("itemcheckrect", itemcheckrect);
  v.RectKey("checkimagerect", checkimagerect);
  v.RectKey("uncheckimagerect", uncheckimagerect);
}

void TDataSkinComboBox::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("itemrect", itemrect);
  v.RectKey("focusitemrect", focusitemrect);
  v.Int("itemleftoffset", itemleftoffset, 0);
  v.Int("itemrightoffset", itemrightoffset, 0);
  v.RectKey("itemtextrect", itemtextrect);
  font.Visit(v);
  v.Color("focusfontcolor", focusfontcolor, 0);
  v.String("listboxname", listboxname, "");
  v.RectKey("buttonrect", buttonrect);
  v.RectKey("activebuttonrect", activebuttonrect);
  v.RectKey("downbuttonrect", downbuttonrect);
  v.RectKey("unenabledbuttonrect", unenabledbuttonrect);
}

void TDataSkinCheckRadioControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  font.Visit(v);
  v.Color("activefontcolor", activefontcolor, 0);
  v.Color("unenabledfontcolor", unenabledfontcolor, 0);
  v.Color("framefontcolor", framefontcolor, 0);
  v.RectKey("activeskinrect", activeskinrect);
  v.RectKey("checkimagearea", checkimagearea);
  v.RectKey("textarea", textarea);
  v.RectKey("checkimagerect", checkimagerect);
  v.RectKey("uncheckimagerect", uncheckimagerect);
  v.RectKey("activecheckimagerect", activecheckimagerect);
  v.RectKey("activeuncheckimagerect", activeuncheckimagerect);
  v.RectKey("unenabledcheckimagerect", unenabledcheckimagerect);
  v.RectKey("unenableduncheckimagerect", unenableduncheckimagerect);
  v.Bool("morphing", morphing);
  v.MorphKind("morphkind", morphkind);
}

void TDataSkinPanelControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.Int("bgpictureindex", bgpictureindex, -1);
  v.RectKey("captionrect", captionrect);
  v.Alignment("alignment", alignment);
  font.Visit(v);
  v.RectKey("checkimagerect", checkimagerect);
  v.RectKey("uncheckimagerect", uncheckimagerect);
}

void TDataSkinScrollBarControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("trackarea", trackarea);
  v.RectKey("upbuttonrect", upbuttonrect);
  v.RectKey("activeupbuttonrect", activeupbuttonrect);
  v.RectKey("downupbuttonrect", downupbuttonrect);
  v.RectKey("downbuttonrect", downbuttonrect);
  v.RectKey("activedownbuttonrect", activedownbuttonrect);
  v.RectKey("downdownbuttonrect", downdownbuttonrect);
  v.RectKey("thumbrect", thumbrect);
  v.RectKey("activethumbrect", activethumbrect);
  v.RectKey("downthumbrect", downthumbrect);
  v.Int("thumboffset1", thumboffset1, 0);
  v.Int("thumboffset2", thumboffset2, 0);
  v.RectKey("glyphrect", glyphrect);
  v.RectKey("activeglyphrect", activeglyphrect);
  v.RectKey("downglyphrect", downglyphrect);
}

void TDataSkinLabelControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  font.Visit(v);
}

void TDataSkinSpinEditControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("activeskinrect", activeskinrect);
  font.Visit(v);
  buttons.Visit(v);
}

void TDataSkinUpDownControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  buttons.Visit(v);
}

void TDataSkinControlBar::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("itemrect", itemrect);
  v.Int("bgpictureindex", bgpictureindex, -1);
}

void TDataSkinGaugeControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("progressarea", progressarea);
  v.RectKey("progressrect", progressrect);
  v.Int("beginoffset", beginoffset, 0);
  v.Int("endoffset", endoffset, 0);
  v.Bool("vertical", vertical);
  font.Visit(v);
}

void TDataSkinTrackBarControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("trackarea", trackarea);
  v.RectKey("buttonrect", buttonrect);
  v.RectKey("activebuttonrect", activebuttonrect);
  v.Bool("vertical", vertical);
}

void TDataSkinScrollBoxControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.Int("bgpictureindex", bgpictureindex, -1);
}

void TDataSkinExPanelControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("closebuttonrect", closebuttonrect);
  v.RectKey("activeclosebuttonrect", activeclosebuttonrect);
  v.RectKey("downclosebuttonrect", downclosebuttonrect);
  v.RectKey("hrollbuttonrect", hrollbuttonrect);
  v.RectKey("activehrollbuttonrect", activehrollbuttonrect);
  v.RectKey("downhrollbuttonrect", downhrollbuttonrect);
  v.RectKey("vrollbuttonrect", vrollbuttonrect);
  v.RectKey("activevrollbuttonrect", activevrollbuttonrect);
  v.RectKey("downvrollbuttonrect", downvrollbuttonrect);
  v.Int("rollleftoffset", rollleftoffset, 0);
  v.Int("rollrightoffset", rollrightoffset, 0);
  v.Int("rolltopoffset", rolltopoffset, 0);
  v.Int("rollbottomoffset", rollbottomoffset, 0);
  v.RectKey("rollhskinrect", rollhskinrect);
  v.RectKey("rollvskinrect", rollvskinrect);
  v.RectKey("captionrect", captionrect);
  v.RectKey("rollhcaptionrect", rollhcaptionrect);
  v.RectKey("rollvcaptionrect", rollvcaptionrect);
  font.Visit(v);
}

void TDataSkinGridControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("fixedcellrect", fixedcellrect);
  v.RectKey("selectcellrect", selectcellrect);
  v.RectKey("focuscellrect", focuscellrect);
  v.Int("fixedcellleftoffset", fixedcellleftoffset, 0);
  v.Int("fixedcellrightoffset", fixedcellrightoffset, 0);
  v.RectKey("fixedcelltextrect", fixedcelltextrect);
  v.Int("cellleftoffset", cellleftoffset, 0);
  v.Int("cellrightoffset", cellrightoffset, 0);
  v.RectKey("celltextrect", celltextrect);
  v.Color("linescolor", linescolor, 0);
  v.Color("bgcolor", bgcolor, 0);
  font.Visit(v);
  fixedfont.Visit(v, "fixed");
  v.Color("selectfontcolor", selectfontcolor, 0);
  v.Color("focusfontcolor", focusfontcolor, 0);
}

void TDataSkinStdLabelControl::VisitFields(FieldVisitor& v) {
  TDataSkinControl::VisitFields(v);
  font.Visit(v);
  v.Color("activefontcolor", activefontcolor, 16711680);
}

void TDataSkinMainMenuBar::VisitFields(FieldVisitor& v) {
  TDataSkinControl::VisitFields(v);
  v.RectKey("itemsrect", itemsrect);
  v.String("menubaritem", menubaritem, "");
  v.String("closebutton", closebutton, "");
  v.String("minbutton", minbutton, "");
  v.String("maxbutton", maxbutton, "");
  v.String("sysmenubutton", sysmenubutton, "");
  v.Color("trackmarkcolor", trackmarkcolor, 0);
  v.Color("trackmarkactivecolor", trackmarkactivecolor, 0);
}

void TDataSkinTabControl::VisitFields(FieldVisitor& v) {
  TDataSkinControl::VisitFields(v);
  v.RectKey("tabrect", tabrect);
  v.RectKey("activetabrect", activetabrect);
  v.RectKey("focustabrect", focustabrect);
  v.RectKey("mouseintabrect", mouseintabrect);
  v.RectKey("clientrect", clientrect);
  v.Int("bgpictureindex", bgpictureindex, -1);
  v.PointKey("lefttoppoint", lefttoppoint);
  v.PointKey("righttoppoint", righttoppoint);
  v.PointKey("leftbottompoint", leftbottompoint);
  v.PointKey("rightbottompoint", rightbottompoint);
  v.Int("tableftoffset", tableftoffset, 0);
  v.Int("tabrightoffset", tabrightoffset, 0);
  v.RectKey("tabsbgrect", tabsbgrect);
  font.Visit(v);
  v.Color("activefontcolor", activefontcolor, 0);
  v.Color("focusfontcolor", focusfontcolor, 0);
  v.String("updown", updown, "");
}

void TDataSkinFontBgControl::VisitFields(FieldVisitor& v) {
  TDataSkinControl::VisitFields(v);
  font.Visit(v);
  v.Color("bgcolor", bgcolor, 0);
}

void TDataSkinBevel::VisitFields(FieldVisitor& v) {
  TDataSkinControl::VisitFields(v);
  v.Color("lightcolor", lightcolor, 0);
  v.Color("darkcolor", darkcolor, 0);
}

void TDataSkinSlider::VisitFields(FieldVisitor& v) {
  TDataSkinControl::VisitFields(v);
  v.Color("bgcolor", bgcolor, 0);
  v.RectKey("hrulerrect", hrulerrect);
  v.RectKey("hthumbrect", hthumbrect);
  v.RectKey("vrulerrect", vrulerrect);
  v.RectKey("vthumbrect", vthumbrect);
  v.Int("edgesize", edgesize, 0);
  v.Color("pointscolor", pointscolor, 0);
}

namespace {

// The keys the popup and hint window data share.
template <class W, class V>
void VisitWindowFrame(W& w, V& v) {
  v.Int("windowpictureindex", w.windowpictureindex, -1);
  v.Int("maskpictureindex", w.maskpictureindex, -1);
  v.PointKey("lefttoppoint", w.lefttoppoint);
  v.PointKey("righttoppoint", w.righttoppoint);
  v.PointKey("leftbottompoint", w.leftbottompoint);
  v.PointKey("rightbottompoint", w.rightbottompoint);
}

template <class W, class V>
void VisitStretch(W& w, V& v) {
  v.Bool("leftstretch", w.leftstretch);
  v.Bool("rightstretch", w.rightstretch);
  v.Bool("topstretch", w.topstretch);
  v.Bool("bottomstretch", w.bottomstretch);
}

template <class V>
void VisitPopup(TDataSkinPopupWindow& w, V& v) {
  VisitWindowFrame(w, v);
  v.RectKey("itemsrect", w.itemsrect);
  v.Color("scrollmarkercolor", w.scrollmarkercolor, 0);
  v.Color("scrollmarkeractivecolor", w.scrollmarkeractivecolor, 0);
  VisitStretch(w, v);
}

template <class V>
void VisitHint(TDataSkinHintWindow& w, V& v) {
  VisitWindowFrame(w, v);
  v.RectKey("clientrect", w.clientrect);
  v.String("fontname", w.fontname, "Arial");
  v.Int("fontheight", w.fontheight, 14);
  v.FontStyles("fontstyle", w.fontstyle);
  v.Color("fontcolor", w.fontcolor, 0);
  VisitStretch(w, v);
}

}  // namespace

void TDataSkinPopupWindow::ReadFromDescription(const SkinDescription& d) {
  DescriptionReader r(d, "POPUPWINDOW");
  VisitPopup(*this, r);
}

void TDataSkinPopupWindow::WriteToDescription(SkinDescription& d) const {
  DescriptionWriter w(d, "POPUPWINDOW");
  TDataSkinPopupWindow copy = *this;
  VisitPopup(copy, w);
}

void TDataSkinHintWindow::ReadFromDescription(const SkinDescription& d) {
  DescriptionReader r(d, "HINTWINDOW");
  VisitHint(*this, r);
}

void TDataSkinHintWindow::WriteToDescription(SkinDescription& d) const {
  DescriptionWriter w(d, "HINTWINDOW");
  TDataSkinHintWindow copy = *this;
  VisitHint(copy, w);
}

namespace {

template <class Base>
using Factory = std::unique_ptr<Base> (*)(std::string);

template <class Base, class T>
std::unique_ptr<Base> Make(std::string name) {
  return std::make_unique<T>(std::move(name));
}

struct ObjectType {
  std::string_view keyword;
  Factory<TDataSkinObject> make;
};
constexpr ObjectType kObjectTypes[] = {
    {"menuitem", Make<TDataSkinObject, TDataSkinMenuItem>},
    {"mainmenubaritem", Make<TDataSkinObject, TDataSkinMainMenuBarItem>},
    {"stdbutton", Make<TDataSkinObject, TDataSkinStdButton>},
    {"mainmenubarbutton", Make<TDataSkinObject, TDataSkinMainMenuBarButton>},
    {"button", Make<TDataSkinObject, TDataSkinButton>},
    {"caption", Make<TDataSkinObject, TDataSkinCaption>},
    {"animate", Make<TDataSkinObject, TDataSkinAnimate>},
    {"userobject", Make<TDataSkinObject, TDataUserObject>},
};

struct ControlType {
  std::string_view keyword;
  Factory<TDataSkinControl> make;
};
constexpr ControlType kControlTypes[] = {
    {"panel", Make<TDataSkinControl, TDataSkinPanelControl>},
    {"expanel", Make<TDataSkinControl, TDataSkinExPanelControl>},
    {"menubutton", Make<TDataSkinControl, TDataSkinMenuButtonControl>},
    {"button", Make<TDataSkinControl, TDataSkinButtonControl>},
    {"checkradio", Make<TDataSkinControl, TDataSkinCheckRadioControl>},
    {"gauge", Make<TDataSkinControl, TDataSkinGaugeControl>},
    {"splitter", Make<TDataSkinControl, TDataSkinSplitterControl>},
    {"trackbar", Make<TDataSkinControl, TDataSkinTrackBarControl>},
    {"label", Make<TDataSkinControl, TDataSkinLabelControl>},
    {"stdlabel", Make<TDataSkinControl, TDataSkinStdLabelControl>},
    {"updown", Make<TDataSkinControl, TDataSkinUpDownControl>},
    {"grid", Make<TDataSkinControl, TDataSkinGridControl>},
    {"tab", Make<TDataSkinControl, TDataSkinTabControl>},
    {"mainmenubar", Make<TDataSkinControl, TDataSkinMainMenuBar>},
    {"controlbar", Make<TDataSkinControl, TDataSkinControlBar>},
    {"memo", Make<TDataSkinControl, TDataSkinMemoControl>},
    {"edit", Make<TDataSkinControl, TDataSkinEditControl>},
    {"checklistbox", Make<TDataSkinControl, TDataSkinCheckListBox>},
    {"listbox", Make<TDataSkinControl, TDataSkinListBox>},
    {"combobox", Make<TDataSkinControl, TDataSkinComboBox>},
    {"scrollbar", Make<TDataSkinControl, TDataSkinScrollBarControl>},
    {"spinedit", Make<TDataSkinControl, TDataSkinSpinEditControl>},
    {"scrollbox", Make<TDataSkinControl, TDataSkinScrollBoxControl>},
    {"treeview", Make<TDataSkinControl, TDataSkinTreeView>},
    {"bevel", Make<TDataSkinControl, TDataSkinBevel>},
    {"slider", Make<TDataSkinControl, TDataSkinSlider>},
    {"listview", Make<TDataSkinControl, TDataSkinListView>},
    {"richedit", Make<TDataSkinControl, TDataSkinRichEdit>},
};

template <std::size_t N, class T>
std::vector<std::string_view> Keywords(const T (&table)[N]) {
  std::vector<std::string_view> out;
  for (const T& t : table) out.push_back(t.keyword);
  return out;
}

}  // namespace

std::unique_ptr<TDataSkinObject> CreateSkinObject(std::string_view type, std::string name) {
  for (const ObjectType& t : kObjectTypes)
    if (t.keyword == type) return t.make(std::move(name));
  return nullptr;
}

std::unique_ptr<TDataSkinControl> CreateSkinControl(std::string_view type, std::string name) {
  for (const ControlType& t : kControlTypes)
    if (t.keyword == type) return t.make(std::move(name));
  return nullptr;
}

std::span<const std::string_view> SkinObjectTypes() {
  static const std::vector<std::string_view> words = Keywords(kObjectTypes);
  return words;
}

std::span<const std::string_view> SkinControlTypes() {
  static const std::vector<std::string_view> words = Keywords(kControlTypes);
  return words;
}

// ---- pictures and streams ---------------------------------------------------------------------

namespace {

std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}
std::uint16_t U16(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

}  // namespace

SkinBitmap ReadBmp(std::span<const std::uint8_t> data) {
  constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;
  if (data.size() < 2 || data[0] != 'B' || data[1] != 'M')
    throw SkinError("picture is not a BMP file");
  if (data.size() < kFileHeader + kInfoHeader) throw SkinError("picture is cut short");
  const std::uint32_t file_size = U32(data, 2), bits_at = U32(data, 10);
  if (file_size > data.size()) throw SkinError("picture is cut short");
  const std::uint32_t header_size = U32(data, 14);
  if (file_size < kFileHeader + kInfoHeader || header_size < kInfoHeader ||
      header_size > file_size - kFileHeader)
    throw SkinError("picture header is damaged");
  const auto width = static_cast<std::int32_t>(U32(data, 18));
  const auto height = static_cast<std::int32_t>(U32(data, 22));
  const unsigned planes = U16(data, 26), bits = U16(data, 28);
  const std::uint32_t compression = U32(data, 30), colours_used = U32(data, 46);
  if (width <= 0 || height == 0 || height == INT32_MIN || width > 32767 || height > 32767 ||
      height < -32767 || planes != 1)
    throw SkinError("picture header is damaged");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    throw SkinError("picture has an unsupported bit depth");
  // Compressed pixel rows could not be checked against the file's length: not taken.
  const bool bitfields = compression == 3 && (bits == 16 || bits == 32);
  if (compression != 0 && !bitfields) throw SkinError("picture uses an unsupported compression");
  std::uint64_t colours = colours_used;
  if (bits <= 8) {
    if (colours == 0) colours = 1u << bits;
    if (colours > (1u << bits)) throw SkinError("picture header is damaged");
  } else if (colours > 256) {
    throw SkinError("picture header is damaged");
  }
  const std::uint64_t table_end = kFileHeader + std::uint64_t{header_size} +
                                  (bitfields && header_size == kInfoHeader ? 12 : 0) + colours * 4;
  const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
  const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -std::int64_t{height} : height);
  if (bits_at < table_end || bits_at + stride * rows > file_size)
    throw SkinError("picture claims more bytes than it holds");
  SkinBitmap bmp;
  bmp.file.assign(data.begin(), data.begin() + file_size);
  bmp.width = width;
  bmp.height = static_cast<int>(rows);
  bmp.bitcount = static_cast<int>(bits);
  return bmp;
}

std::vector<std::uint8_t> InflateStream(std::span<const std::uint8_t> source) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) throw SkinError("compression error");
  std::vector<std::uint8_t> out;
  zs.next_in = const_cast<Bytef*>(source.data());
  zs.avail_in = static_cast<uInt>(std::min<std::size_t>(source.size(), UINT_MAX));
  std::uint8_t block[kBlock];
  int result = Z_OK;
  do {
    zs.next_out = block;
    zs.avail_out = kBlock;
    result = inflate(&zs, Z_NO_FLUSH);
    // A stream that ends before its end marker is damaged too (zlib then reports Z_BUF_ERROR).
    if (result < 0 || result == Z_NEED_DICT || out.size() > kMaxPackageSize) {
      inflateEnd(&zs);
      throw SkinError("compression error");
    }
    out.insert(out.end(), block, block + (kBlock - zs.avail_out));
  } while (result != Z_STREAM_END);
  inflateEnd(&zs);
  return out;
}

std::vector<std::uint8_t> DeflateStream(std::span<const std::uint8_t> source) {
  z_stream zs{};
  if (deflateInit(&zs, 9) != Z_OK) throw SkinError("error");
  std::vector<std::uint8_t> out;
  zs.next_in = const_cast<Bytef*>(source.data());
  zs.avail_in = static_cast<uInt>(source.size());
  std::uint8_t block[kBlock];
  int result;
  do {
    zs.next_out = block;
    zs.avail_out = kBlock;
    result = deflate(&zs, Z_FINISH);
    if (result < 0 && result != Z_BUF_ERROR) {
      deflateEnd(&zs);
      throw SkinError("error");
    }
    out.insert(out.end(), block, block + (kBlock - zs.avail_out));
  } while (result != Z_STREAM_END);
  deflateEnd(&zs);
  return out;
}

// ---- stored skin ------------------------------------------------------------------------------

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SkinError("cannot read " + path + ": " + std::strerror(errno));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string NamePart(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

}  // namespace

void TCompressedStoredSkin::SetFileName(const std::string& path) {
  if (!designing) {
    FileName = path;
    return;
  }
  FileName = NamePart(path);
  PackSkinDescription(path);
}

void TCompressedStoredSkin::SetCompressedFileName(const std::string& path) {
  if (!designing) {
    CompressedFileName = path;
    return;
  }
  CompressedFileName = NamePart(path);
  LoadCompressedFile(path);
}

bool TCompressedStoredSkin::PackSkinDescription(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFile(path);
  const std::vector<std::string> lines =
      SplitLines({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  const SkinDescription d(lines);
  if (!CheckSkinDescription(d)) return false;
  const std::string folder = path.substr(0, path.size() - NamePart(path).size());

  std::vector<std::uint8_t> package;
  PutInt32(package, kSkinFormatVersion);
  auto load = [&](const std::string& name) {
    const std::vector<std::uint8_t> file = ReadFile(folder + name);
    try {
      return ReadBmp(file);
    } catch (const SkinError& e) {
      throw SkinError(folder + name + ": " + e.what());
    }
  };
  for (const char* key : {"picture", "inactivepicture", "mask"}) {
    const std::string name = d.ReadString("PICTURES", key, "");
    package.push_back(name.empty() ? 1 : 0);
    if (!name.empty()) {
      const SkinBitmap bmp = load(name);
      package.insert(package.end(), bmp.file.begin(), bmp.file.end());
    }
  }
  std::vector<std::string> names;
  ReadStrings(d, "PICTURES", "activepictures", names);
  PutInt32(package, static_cast<std::int32_t>(names.size()));
  for (const std::string& name : names) {
    const SkinBitmap bmp = load(name);
    package.insert(package.end(), bmp.file.begin(), bmp.file.end());
  }
  for (const std::string& line : lines) {
    package.insert(package.end(), line.begin(), line.end());
    package.push_back('\r');
    package.push_back('\n');
  }
  data_ = DeflateStream(package);
  return true;
}

void TCompressedStoredSkin::LoadCompressedFile(const std::string& path) {
  data_.clear();
  const std::vector<std::uint8_t> file = ReadFile(path);
  if (file.size() < 4) throw SkinError(path + ": compressed skin file is cut short");
  if (static_cast<std::int32_t>(U32(file, 0)) > kSkinFormatVersion) return;
  if (file.size() < 8) throw SkinError(path + ": compressed skin file is cut short");
  const auto length = static_cast<std::int32_t>(U32(file, 4));
  if (length < 0 || static_cast<std::size_t>(length) > file.size() - 8)
    throw SkinError(path + ": compressed skin file is cut short");
  data_.assign(file.begin() + 8, file.begin() + 8 + length);
}

// ---- resource strings -------------------------------------------------------------------------

TResourceStrData::TResourceStrData() {
  static const char* const kDefaults[] = {
      "MI_MINCAPTION=Mi&nimize", "MI_MAXCAPTION=Ma&ximize", "MI_CLOSECAPTION=&Close",
      "MI_RESTORECAPTION=&Restore", "MI_MINTOTRAYCAPTION=Minimize to &Tray",
      "MI_ROLLUPCAPTION=Ro&llUp", "MINBUTTON_HINT=Minimize", "MAXBUTTON_HINT=Maximize",
      "CLOSEBUTTON_HINT=Close", "TRAYBUTTON_HINT=Minimize to Tray", "ROLLUPBUTTON_HINT=Roll Up",
      "MENUBUTTON_HINT=System menu", "EDIT_UNDO=Undo", "EDIT_COPY=Copy", "EDIT_CUT=Cut",
      "EDIT_PASTE=Paste", "EDIT_DELETE=Delete", "EDIT_SELECTALL=Select All", "MSG_BTN_YES=&Yes",
      "MSG_BTN_NO=&No", "MSG_BTN_OK=OK", "MSG_BTN_CANCEL=Cancel", "MSG_BTN_ABORT=&Abort",
      "MSG_BTN_RETRY=&Retry", "MSG_BTN_IGNORE=&Ignore", "MSG_BTN_ALL=&All",
      "MSG_BTN_NOTOALL=N&o to All", "MSG_BTN_YESTOALL=Yes to &All", "MSG_BTN_HELP=&Help",
      "MSG_BTN_OPEN=&Open", "MSG_BTN_SAVE=&Save", "MSG_BTN_CLOSE=Close",
      "MSG_BTN_BACK_HINT=Go To Last Folder Visited", "MSG_BTN_UP_HINT=Up One Level",
      "MSG_BTN_NEWFOLDER_HINT=Create New Folder", "MSG_BTN_VIEWMENU_HINT=View Menu",
      "MSG_BTN_STRETCH_HINT=Stretch Picture", "MSG_FILENAME=File name:",
      "MSG_FILETYPE=File type:", "MSG_NEWFOLDER=New Folder", "MSG_LV_DETAILS=Details",
      "MSG_LV_ICON=Large icons", "MSG_LV_SMALLICON=Small icons", "MSG_LV_LIST=List",
      "MSG_PREVIEWSKIN=Preview", "MSG_PREVIEWBUTTON=Button", "MSG_CAP_WARNING=Warning",
      "MSG_CAP_ERROR=Error", "MSG_CAP_INFORMATION=Information", "MSG_CAP_CONFIRM=Confirm",
      "CALC_CAP=Calculator", "ERROR=Error", "COLORGRID_CAP=Basic colors",
      "CUSTOMCOLORGRID_CAP=Custom colors", "ADDCUSTOMCOLORBUTTON_CAP=Add to Custom Colors",
      "FONTDLG_COLOR=Color:", "FONTDLG_NAME=Name:", "FONTDLG_SIZE=Size:",
      "FONTDLG_HEIGHT=Height:", "FONTDLG_EXAMPLE=Example", "FONTDLG_STYLE=Style",
      "FONTDLG_SCRIPT=Script:", "DB_DELETE_QUESTION=Delete record?",
      "DB_MULTIPLEDELETE_QUESTION=Delete all selected records?",
      "NODISKINDRIVE=There is no disk in the drive or the drive is not ready",
      "NOVALIDDRIVEID=Not a valid drive ID", "FLV_NAME=Name", "FLV_SIZE=Size", "FLV_TYPE=Type",
      "FLV_LOOKIN=Look in", "FLV_MODIFIED=Modified", "FLV_ATTRIBUTES=Attributes",
      "FLV_DISKSIZE=Disk size", "FLV_FREESPACE=Free space", "PRNDLG_NAME=Name:",
      "PRNDLG_PRINTER=Printer", "PRNDLG_PROPERTIES=Properties...", "PRNDLG_TYPE=Type:",
      "PRNDLG_STATUS=Status:", "PRNDLG_WHERE=Where:", "PRNDLG_COMMENT=Comment:",
      "PRNDLG_PRINTRANGE=Print range", "PRNDLG_COPIES=Copies",
      "PRNDLG_NUMCOPIES=Number of copies:", "PRNDLG_COLLATE=Collate", "PRNDLG_ALL=All",
      "PRNDLG_PAGES=Pages", "PRNDLG_SELECTION=Selection", "PRNDLG_PRINTTOFILE=Print to file",
      "PRNDLG_FROM=from:", "PRNDLG_TO=to:", "PRNDLG_ORIENTATION=Orientation",
      "PRNDLG_PAPER=Paper", "PRNDLG_PORTRAIT=Portrait", "PRNDLG_LANDSCAPE=Landscape",
      "PRNDLG_SOURCE=Source:", "PRNDLG_SIZE=Size:", "PRNDLG_MARGINS=Margins (millimeters)",
      "PRNDLG_MARGINS_INCHES=Margins (inches)", "PRNDLG_LEFT=Left:", "PRNDLG_RIGHT=Right:",
      "PRNDLG_TOP=Top:", "PRNDLG_BOTTOM=Bottom:", "PRNDLG_WARNING=There are no printers installed",
      "FIND_NEXT=Find Next", "FIND_WHAT=Find what:", "FIND_DIRECTION=Direction",
      "FIND_DIRECTIONUP=Up", "FIND_DIRECTIONDOWN=Down", "FIND_MATCH_CASE=Match case",
      "FIND_MATCH_WHOLE_WORD_ONLY=Match whole word only", "FIND_REPLACE_WITH=Replace with:",
      "FIND_REPLACE=Replace", "FIND_REPLACE_All=Replace All"};
  ResStrings.assign(std::begin(kDefaults), std::end(kDefaults));
}

std::string TResourceStrData::GetResStr(std::string_view name) const {
  for (const std::string& line : ResStrings) {
    std::size_t eq = line.find('=');
    if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), name))
      return line.substr(eq + 1);
  }
  return {};
}

// ---- skin data --------------------------------------------------------------------------------

TSkinData::TSkinData() = default;

TSkinData::~TSkinData() {
  empty_ = true;
  ClearObjects();
}

void TSkinData::SendSkinMessage(unsigned message) {
  if (notify_) notify_(*this, message);
}

void TSkinData::SetCompressedStoredSkin(TCompressedStoredSkin* s) {
  stored_ = s;
  if (!designing && s) LoadFromStoredSkin();
}

void TSkinData::SetResourceStrData(TResourceStrData* r) {
  strings_ = r;
  if (!designing) SendSkinMessage(WM_SKIN_STRINGS_CHANGED);
}

void TSkinData::Notification(const void* removed) {
  if (removed == stored_) stored_ = nullptr;
  if (removed == strings_) strings_ = nullptr;
}

void TSkinData::LoadFromStoredSkin() {
  if (stored_) LoadFromCompressedData(stored_->CompressedData());
}

void TSkinData::LoadFromCompressedData(std::span<const std::uint8_t> data) {
  if (data.empty()) return;
  BeginLoad();
  ReadPackage(InflateStream(data));
  EndLoad();
}

void TSkinData::LoadFromPackage(std::span<const std::uint8_t> package) {
  BeginLoad();
  ReadPackage(package);
  EndLoad();
}

void TSkinData::BeginLoad() {
  empty_ = true;
  SendSkinMessage(WM_SKIN_BEFORE_CHANGE);
  ClearAll();
}

void TSkinData::EndLoad() {
  if (empty_) return;  // a format this reader does not know: nothing read, nothing told
  SendSkinMessage(WM_SKIN_CHANGED);
  SendSkinMessage(WM_SKIN_AFTER_CHANGE);
}

namespace {

class PackageCursor {
 public:
  explicit PackageCursor(std::span<const std::uint8_t> data) : data_(data) {}
  std::int32_t Int32() {
    Need(4);
    auto v = static_cast<std::int32_t>(U32(data_, at_));
    at_ += 4;
    return v;
  }
  std::uint8_t Byte() {
    Need(1);
    return data_[at_++];
  }
  SkinBitmap Bmp() {
    SkinBitmap bmp = ReadBmp(data_.subspan(at_));
    at_ += bmp.file.size();
    return bmp;
  }
  // A flag byte, then a BMP file only when the flag is 0.
  SkinBitmap FlaggedBmp() { return Byte() == 0 ? Bmp() : SkinBitmap(); }
  std::string_view Rest() const {
    return {reinterpret_cast<const char*>(data_.data()) + at_, data_.size() - at_};
  }

 private:
  void Need(std::size_t n) const {
    if (data_.size() - at_ < n) throw SkinError("skin package is cut short");
  }
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

}  // namespace

void TSkinData::ReadPackage(std::span<const std::uint8_t> package) {
  PackageCursor in(package);
  const std::int32_t version = in.Int32();
  if (version > kSkinFormatVersion) return;
  picture_ = in.FlaggedBmp();
  inactive_picture_ = in.FlaggedBmp();
  mask_ = in.FlaggedBmp();
  if (version == 2) {  // two pictures of an older layout, read and dropped
    in.FlaggedBmp();
    in.FlaggedBmp();
  }
  const std::int32_t count = in.Int32();
  // a picture joins the list only once it is whole: no half-read picture is left behind
  for (std::int32_t k = 0; k < count; ++k) active_pictures_.push_back(in.Bmp());
  const SkinDescription d(SplitLines(in.Rest()));

  SkinName = d.ReadString("VERSION", "skinname", "");
  SkinAuthor = d.ReadString("VERSION", "skinauthor", "");
  AuthorEmail = d.ReadString("VERSION", "authoremail", "");
  AuthorURL = d.ReadString("VERSION", "authorurl", "");
  SkinComments = d.ReadString("VERSION", "skincomments", "");
  PictureName = d.ReadString("PICTURES", "picture", "");
  InActivePictureName = d.ReadString("PICTURES", "inactivepicture", "");
  MaskName = d.ReadString("PICTURES", "mask", "");
  ReadStrings(d, "PICTURES", "activepictures", active_picture_names_);

  ReadFormInfo(d);
  popup_window_.ReadFromDescription(d);
  hint_window_.ReadFromDescription(d);
  ReadObjects(d);
  empty_ = false;
}

void TSkinData::ReadFormInfo(const SkinDescription& d) {
  constexpr std::string_view s = "FORMINFO";
  lefttoppoint = ReadPoint(d, s, "lefttoppoint");
  righttoppoint = ReadPoint(d, s, "righttoppoint");
  leftbottompoint = ReadPoint(d, s, "leftbottompoint");
  rightbottompoint = ReadPoint(d, s, "rightbottompoint");
  clientrect = ReadRect(d, s, "clientrect");
  bgpictureindex = d.ReadInteger(s, "bgpictureindex", -1);
  mdibgpictureindex = d.ReadInteger(s, "mdibgpictureindex", -1);
  leftstretch = ReadBoolean(d, s, "leftstretch");
  rightstretch = ReadBoolean(d, s, "rightstretch");
  topstretch = ReadBoolean(d, s, "topstretch");
  bottomstretch = ReadBoolean(d, s, "bottomstretch");
  maskrectarea = ReadRect(d, s, "maskrectarea");
  hittestlefttoppoint = ReadPoint(d, s, "hittestlefttoppoint");
  hittestrighttoppoint = ReadPoint(d, s, "hittestrighttoppoint");
  hittestleftbottompoint = ReadPoint(d, s, "hittestleftbottompoint");
  hittestrightbottompoint = ReadPoint(d, s, "hittestrightbottompoint");
  buttonsrect = ReadRect(d, s, "buttonsrect");
  captionrect = ReadRect(d, s, "captionrect");
  buttonsoffset = d.ReadInteger(s, "buttonsoffset", 0);
  buttonsinleft = ReadBoolean(d, s, "buttonsinleft");
  mainmenupopupup = ReadBoolean(d, s, "mainmenupopupup");
  borderwidth = d.ReadInteger(s, "borderwidth", 0);
  autorenderinginactiveimage = ReadBoolean(d, s, "autorenderinginactiveimage");
  inactiveeffect = ReadInActiveEffect(d, s, "inactiveeffect");

  if (!MaskName.empty()) {
    if (maskrectarea.IsEmpty()) {
      maskrectarea = clientrect;
    } else {
      maskrectarea.left = std::min(maskrectarea.left, clientrect.left);
      maskrectarea.top = std::min(maskrectarea.top, clientrect.top);
      maskrectarea.right = std::max(maskrectarea.right, clientrect.right);
      maskrectarea.bottom = std::max(maskrectarea.bottom, clientrect.bottom);
    }
    auto unset = [](Point p) { return p.x == 0 || p.y == 0; };
    if (unset(hittestlefttoppoint)) hittestlefttoppoint = lefttoppoint;
    if (unset(hittestrighttoppoint)) hittestrighttoppoint = righttoppoint;
    if (unset(hittestleftbottompoint)) hittestleftbottompoint = leftbottompoint;
    if (unset(hittestrightbottompoint)) hittestrightbottompoint = rightbottompoint;
  }
  if (rightbottompoint.x != lefttoppoint.x && rightbottompoint.y != lefttoppoint.y) {
    const Rect& c = clientrect;
    lefttoppoint = {std::max(lefttoppoint.x, c.left), std::max(lefttoppoint.y, c.top)};
    righttoppoint = {std::min(righttoppoint.x, c.right), std::max(righttoppoint.y, c.top)};
    leftbottompoint = {std::max(leftbottompoint.x, c.left), std::min(leftbottompoint.y, c.bottom)};
    rightbottompoint = {std::min(rightbottompoint.x, c.right),
                        std::min(rightbottompoint.y, c.bottom)};
  }
}

void TSkinData::ReadObjects(const SkinDescription& d) {
  // Entries past the last numbered key are all empty and create nothing: stop there.
  auto entries = [&](std::string_view section) {
    return std::min(d.ReadInteger(section, "count", 0), d.IndexKeyLimit(section));
  };
  auto split = [](const std::string& entry) {
    std::size_t colon = entry.find(':');
    if (colon == std::string::npos) return std::pair<std::string, std::string>();
    return std::pair(entry.substr(0, colon), entry.substr(colon + 1));
  };
  for (int i = 0, n = entries("SKINOBJECTS"); i < n; ++i) {
    auto [name, type] = split(d.ReadString("SKINOBJECTS", std::to_string(i), ""));
    auto object = CreateSkinObject(type, name);
    if (!object) continue;
    objects_.push_back(std::move(object));
    objects_.back()->ReadFromDescription(d);
  }
  for (int i = 0, n = entries("SKINCONTROLS"); i < n; ++i) {
    auto [name, type] = split(d.ReadString("SKINCONTROLS", std::to_string(i), ""));
    auto control = CreateSkinControl(type, name);
    if (!control) continue;
    controls_.push_back(std::move(control));
    controls_.back()->ReadFromDescription(d);
  }
}

void TSkinData::ClearObjects() {
  objects_.clear();
  controls_.clear();
  active_pictures_.clear();
  popup_window_.windowpictureindex = -1;
  hint_window_.windowpictureindex = -1;
  active_picture_names_.clear();
}

void TSkinData::ClearAll() {
  ClearObjects();
  picture_.Clear();
  mask_.Clear();
  inactive_picture_.Clear();
  PictureName.clear();
  MaskName.clear();
  empty_ = true;
}

int TSkinData::GetIndex(std::string_view name) const {
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]->IDName == name) return static_cast<int>(i);
  return -1;
}

int TSkinData::GetControlIndex(std::string_view name) const {
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i]->IDName == name) return static_cast<int>(i);
  return -1;
}

const SkinBitmap* TSkinData::ActivePicture(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= active_pictures_.size()) return nullptr;
  return &active_pictures_[index];
}

}  // namespace skin
