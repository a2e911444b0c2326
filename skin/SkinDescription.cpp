// The skin description reader and writer and its value forms.
#include "SkinDescription.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace skin {

namespace {

// Every byte up to and including the space counts as blank, so tabs, CR and other control bytes
// are trimmed too; the cast keeps bytes of 0x80 and above, such as UTF-8 letters, from counting as
// blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Only ASCII A..Z are folded, so every name match in this file ignores letter case for ASCII only
// and compares other bytes as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

// The lower-case form of a name for the indexes; the name itself when it has no capital, so the
// usual lookups with lower-case literals build no string.
std::string_view LowerName(std::string_view s, std::string& buffer) {
  if (std::none_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return s;
  // The returned view points into `buffer`, so the caller must keep `buffer` alive for as long as
  // it uses the view.
  buffer = LowerCase(s);
  return buffer;
}

// Builds the error text for a bad value, with the value, section and key each passed through
// Printable.
std::string Quoted(std::string_view section, std::string_view key, std::string_view value) {
  return "'" + Printable(value) + "' under [" + Printable(section) + "] " + Printable(key);
}

// The digits-only rule of points and rectangles: every piece keeps only its digits.
void ReadNumbers(const SkinDescription& d, std::string_view section, std::string_view key,
                 int* out, int count, const char* what) {
  const std::string* value = d.Find(section, key);
  if (!value) return;  // the zero default stands
  std::string_view rest = *value;
  // Each piece runs to the next comma and keeps only its digits, so "10, 20,30,x40" read as a
  // rectangle gives 10, 20, 30, 40, and "-5" reads as 5. Pieces beyond `count` are ignored:
  // "1,2,3" read as a point gives 1, 2.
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
      // The check runs after every digit, so n is at most INT_MAX * 10 + 9 before it fails, which
      // fits in long long.
      if (n > INT_MAX) throw SkinError(Quoted(section, key, *value) + " is out of range");
    }
    // A piece with no digit at all fails, for example the empty middle piece of "1,,2,3".
    if (!any) throw SkinError(Quoted(section, key, *value) + " is not a valid " + what);
    out[i] = static_cast<int>(n);
  }
}

struct Word {
  std::string_view text;
  int value;
};
// The words are lower case and LookUp compares exactly, so "mkGradient" in a description is not
// recognised. NameOf returns the first entry for an unknown value, so each table lists its default
// first.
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

std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// "a\r\nb\n\nc" gives "a", "b", "", "c": empty lines are kept, and a break at the very end adds no
// empty line.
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
  // The sign comes before the prefix, so "-$10" gives -16, while "$-10" fails. A sign or prefix
  // with no digits after it, such as "+" or "0x", also fails.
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
  // Decimal may reach INT_MAX, or 2147483648 after "-" so that "-2147483648" parses. Hexadecimal
  // may reach 0xFFFFFFFF whatever the sign.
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
  // Unsigned negation wraps: "-$1" becomes 0xFFFFFFFF and so -1, and "-$FFFFFFFF" becomes 1. Since
  // C++20, which this file uses, the conversion to int is modular.
  if (negative) bits = 0u - bits;
  *out = static_cast<int>(bits);
  return true;
}

void SkinDescription::SetLines(const std::vector<std::string>& lines) {
  sections_.clear();
  index_.clear();
  // SIZE_MAX stands for no section yet, so AddLine drops every key line before the first section
  // header.
  std::size_t current = SIZE_MAX;
  for (std::size_t i = 0; i < lines.size(); ++i)
    AddLine(i == 0 ? WithoutByteOrderMark(lines[0]) : lines[i], current);
}

void SkinDescription::SetText(std::string_view text) {
  sections_.clear();
  index_.clear();
  text = WithoutByteOrderMark(text);
  // Room for the lines that begin with "[", so that sections are seldom moved while reading.
  std::size_t openers = text.starts_with('[') ? 1 : 0;
  for (std::size_t i = 1; i < text.size(); ++i)
    openers += text[i] == '[' && (text[i - 1] == '\n' || text[i - 1] == '\r');
  sections_.reserve(openers);
  std::size_t current = SIZE_MAX, start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    AddLine(text.substr(start, i - start), current);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) AddLine(text.substr(start), current);
}

void SkinDescription::AddLine(std::string_view raw, std::size_t& current) {
  const std::string_view line = Trim(raw);
  if (line.empty() || line[0] == ';') return;
  // "[]" opens a section with an empty name. A line such as "[x" that is not closed is read as a
  // key line when it holds "=".
  if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
    const std::string_view name = Trim(line.substr(1, line.size() - 2));
    std::string buffer;
    // A new name gets the index the section is about to take. A repeated header reopens the
    // earlier section, so its keys join that section and the first value of a key wins.
    const auto [it, added] = index_.try_emplace(std::string(LowerName(name, buffer)), sections_.size());
    if (added) sections_.push_back({std::string(name), {}, {}});
    current = it->second;
    return;
  }
  if (current == SIZE_MAX) return;  // before the first section
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return;  // in the section, but no key
  // The split is at the first "=", so "a = b=c" gives key "a" and value "b=c". A line "=x" gives
  // the empty key.
  AddKey(sections_[current], Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
}

SkinDescription::Section& SkinDescription::AddSection(std::string_view name) {
  // Callers reach this only after FindSection has failed, so emplace always adds. The returned
  // reference lasts only until the next section is pushed.
  index_.emplace(LowerCase(name), sections_.size());
  sections_.push_back({std::string(name), {}, {}});
  return sections_.back();
}

void SkinDescription::AddKey(Section& s, std::string_view key, std::string_view value) {
  std::string buffer;
  const std::string_view lower = LowerName(key, buffer);
  // a repeated key: the first one counts
  if (s.index.emplace(std::string(lower), s.keys.size()).second) s.keys.emplace_back(key, value);
}

const SkinDescription::Section* SkinDescription::FindSection(std::string_view name) const {
  std::string buffer;
  auto it = index_.find(LowerName(name, buffer));
  // The pointer is into sections_, so adding a section may leave it dangling.
  return it == index_.end() ? nullptr : &sections_[it->second];
}

bool SkinDescription::SectionExists(std::string_view section) const {
  return FindSection(section) != nullptr;
}

const std::string* SkinDescription::Find(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  std::string buffer;
  auto it = s->index.find(LowerName(key, buffer));
  return it == s->index.end() ? nullptr : &s->keys[it->second].second;
}

std::vector<std::pair<int, const std::string*>> SkinDescription::NumberedKeys(
    std::string_view section) const {
  std::vector<std::pair<int, const std::string*>> keys;
  const Section* s = FindSection(section);
  if (!s) return keys;
  for (const auto& [k, value] : s->keys) {  // repeated keys were dropped on reading
    // Keys with a leading zero, such as "0012", or with more than ten characters cannot be numbers
    // this list accepts.
    if (k.empty() || k.size() > 10 || (k.size() > 1 && k[0] == '0')) continue;
    if (!std::all_of(k.begin(), k.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    // Both strings have ten digits here, so comparing them as text compares them as numbers, and
    // stoi below never goes out of range.
    if (k.size() == 10 && k > "2147483647") continue;
    keys.emplace_back(std::stoi(k), &value);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string SkinDescription::ReadString(std::string_view section, std::string_view key,
                                        std::string_view def) const {
  const std::string* v = Find(section, key);
  return v ? *v : std::string(def);
}

int SkinDescription::ReadInteger(std::string_view section, std::string_view key, int def) const {
  const std::string* v = Find(section, key);
  int n;
  // A present value that is not an integer, such as "12px", gives `def`, as an absent one does.
  return v && ParseInteger(*v, &n) ? n : def;
}

void SkinDescription::WriteString(std::string_view section, std::string_view key,
                                  std::string_view value) {
  const Section* found = FindSection(section);
  // The pointer's offset gives the index of the section, so it can be reached through a non-const
  // reference without a cast.
  Section& s = found ? sections_[found - sections_.data()] : AddSection(section);
  std::string buffer;
  auto it = s.index.find(LowerName(key, buffer));
  // An existing key keeps the spelling it was first written with; only its value is replaced.
  if (it != s.index.end())
    s.keys[it->second].second = value;
  else
    AddKey(s, key, value);
}

void SkinDescription::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

// Sections and keys come out in the order they first appeared, with their original letter case.
// Comments, blank lines and dropped repeats are not written.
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
  // Only a value that parses to exactly 1 is true, so "$1" is true, while "2" and "true" are
  // false.
  return d.ReadInteger(section, key, 0) == 1;
}

TFontStyles ReadFontStyles(const SkinDescription& d, std::string_view section,
                           std::string_view key) {
  std::string text = d.ReadString(section, key, "");
  TFontStyles styles = 0;
  // Each word is found by a case-sensitive substring search, so "fsbold,fsitalic" gives 3, any
  // separator works, and "FSBOLD" gives no style.
  for (const Word& w : kStyles)
    if (text.find(w.text) != std::string::npos) styles |= static_cast<unsigned>(w.value);
  return styles;
}

TAlignment ReadAlignment(const SkinDescription& d, std::string_view section,
                         std::string_view key) {
  std::string text = d.ReadString(section, key, "tacenter");
  if (text == "tacenter") return TAlignment::taCenter;
  if (text == "taleftjustify") return TAlignment::taLeftJustify;
  // Any other text, upper case included, gives right justify; only a missing key gives centre.
  return TAlignment::taRightJustify;
}

TMorphKind ReadMorphKind(const SkinDescription& d, std::string_view section,
                         std::string_view key) {
  return static_cast<TMorphKind>(
      LookUp(kMorphKinds, d.ReadString(section, key, "mkdefault"), mkDefault));
}

TSkinInActiveEffect ReadInActiveEffect(const SkinDescription& d, std::string_view section,
                                       std::string_view key) {
  // A missing key gives ieBrightness, but an unrecognised word gives ieGrayScale.
  return static_cast<TSkinInActiveEffect>(
      LookUp(kInActiveEffects, d.ReadString(section, key, "iebrightness"), ieGrayScale));
}

TStdCommand ReadCommand(const SkinDescription& d, std::string_view section, std::string_view key) {
  // A missing key gives cmDefault, but an unrecognised word gives cmMinimizeToTray.
  return static_cast<TStdCommand>(
      LookUp(kCommands, d.ReadString(section, key, "cmdefault"), cmMinimizeToTray));
}

NumberedList ReadNumberedList(const SkinDescription& d, std::string_view section,
                              std::string_view count_key) {
  NumberedList list;
  list.present = d.NumberedKeys(section);
  const auto padded = static_cast<int>(list.present.size()) + kMaxListPadding;
  // With keys 0, 2 and 5000 present and a count of 9999, padded is 3 + 1024 = 1027. The length
  // becomes 1027, and only 0 and 2 stay in the list. A negative count gives 0.
  list.length = std::clamp(d.ReadInteger(section, count_key, 0), 0, padded);
  // The list from NumberedKeys is sorted, so lower_bound finds the first entry at or past the
  // length, and everything from there on is dropped.
  auto end = std::lower_bound(list.present.begin(), list.present.end(), list.length,
                              [](const auto& entry, int n) { return entry.first < n; });
  list.present.erase(end, list.present.end());
  return list;
}

void ReadStrings(const SkinDescription& d, std::string_view section, std::string_view prefix,
                 std::vector<std::string>& list) {
  const NumberedList entries = ReadNumberedList(d, section, std::string(prefix) + "count");
  const std::size_t first = list.size();
  // New entries are added after those already in the list. Every index in entries.present is below
  // entries.length, so each write lands inside the new part, and missing numbers stay as empty
  // strings.
  list.resize(first + entries.length);
  for (const auto& [index, value] : entries.present) list[first + index] = *value;
}

bool CheckSkinDescription(const SkinDescription& d) {
  // Names are looked up without regard to letter case, so "[Version]" satisfies "VERSION".
  for (std::string_view s : {"VERSION", "PICTURES", "FORMINFO", "SKINOBJECTS", "SKINCONTROLS"})
    if (!d.SectionExists(s)) return false;
  return true;
}

void WriteRect(SkinDescription& d, std::string_view section, std::string_view key, const Rect& r) {
  // Written as "left,top,right,bottom", the order ReadRect reads them in.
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
  // Style 3 is written as "fsbold,fsitalic", which ReadFontStyles reads back as 3. Bits other than
  // the four styles are not written.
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
  // A value no table entry matches is written as the first word, "mkdefault".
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

}  // namespace skin
