// The ini-style skin description: sections of key=value lines, the value forms (rectangles,
// points, integers, booleans, font styles, enumerations) and the string lists, read and written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "SkinError.h"
#include "SkinTypes.h"

namespace skin {

// ---- value forms ----------------------------------------------------------------------------

enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;  // a set of FontStyle bits

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TMorphKind {
  mkDefault, mkGradient, mkLeftGradient, mkRightGradient, mkLeftSlide, mkRightSlide, mkPush
};

enum TSkinInActiveEffect {
  ieBrightness, ieDarkness, ieGrayScale, ieNoise, ieSplitBlur, ieInvert
};

enum TStdCommand {
  cmClose, cmMaximize, cmMinimize, cmSysMenu, cmDefault, cmRollUp, cmMinimizeToTray
};

// The description reader and writer: sections of key=value lines, names matched without regard
// to letter case. Keys that are missing yield the default given; nothing fails for a missing key.
class SkinDescription {
 public:
  SkinDescription() = default;
  explicit SkinDescription(const std::vector<std::string>& lines) { SetLines(lines); }
  explicit SkinDescription(std::string_view text) { SetText(text); }
  // A UTF-8 byte-order mark at the start of the text is skipped.
  void SetLines(const std::vector<std::string>& lines);
  void SetText(std::string_view text);  // the same as SetLines(SplitLines(text))

  bool SectionExists(std::string_view section) const;
  // Null when the key is absent; a present key with nothing after "=" gives an empty string.
  const std::string* Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  // The distinct numbered keys ("0", "1", ... "2147483647", no leading zero) of the section with
  // their values, in ascending order.
  std::vector<std::pair<int, const std::string*>> NumberedKeys(std::string_view section) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  std::string Text() const;  // lines ended by CR LF

 private:
  // Looks names up by string_view without building a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;
  struct Section {
    std::string name;
    // Only the first line of a repeated key is kept: it is the one every lookup finds.
    std::vector<std::pair<std::string, std::string>> keys;
    NameIndex index;  // lower-case key -> its line
  };
  void AddLine(std::string_view raw, std::size_t& current);
  const Section* FindSection(std::string_view name) const;
  Section& AddSection(std::string_view name);
  static void AddKey(Section& s, std::string_view key, std::string_view value);
  std::vector<Section> sections_;
  NameIndex index_;  // lower-case section name -> section
};

// The text without the UTF-8 byte-order mark that some editors put at the start of a file: the
// description reader skips it, so that the first section name is read as written.
std::string_view WithoutByteOrderMark(std::string_view text);
// True when a and b are equal but for the letter case of A..Z.
bool SameText(std::string_view a, std::string_view b);
// Splits text at CR LF, LF or CR; a last line without a break is kept.
std::vector<std::string> SplitLines(std::string_view text);
// Integer text: decimal, or hexadecimal after "0x", "0X" or "$"; false when it is not one.
bool ParseInteger(std::string_view text, int* out);

Rect ReadRect(const SkinDescription& d, std::string_view section, std::string_view key);
Point ReadPoint(const SkinDescription& d, std::string_view section, std::string_view key);
bool ReadBoolean(const SkinDescription& d, std::string_view section, std::string_view key);
TFontStyles ReadFontStyles(const SkinDescription& d, std::string_view section, std::string_view key);
TAlignment ReadAlignment(const SkinDescription& d, std::string_view section, std::string_view key);
TMorphKind ReadMorphKind(const SkinDescription& d, std::string_view section, std::string_view key);
TSkinInActiveEffect ReadInActiveEffect(const SkinDescription& d, std::string_view section,
                                       std::string_view key);
TStdCommand ReadCommand(const SkinDescription& d, std::string_view section, std::string_view key);
// Numbered lists (a string list, [SKINOBJECTS] and [SKINCONTROLS]) hold the entries 0 .. count - 1,
// missing ones empty, but never more than kMaxListPadding entries beyond the numbered keys the
// section really holds: a count or a key far past the entries present is cut there, so a few bytes
// of description cannot ask for two billion entries (or two billion empty lookups).
constexpr int kMaxListPadding = 1024;
// The entries of a numbered list whose count key is `count_key`: its length as above, and the
// entries present below it in ascending order (the others are empty).
struct NumberedList {
  int length = 0;
  std::vector<std::pair<int, const std::string*>> present;
};
NumberedList ReadNumberedList(const SkinDescription& d, std::string_view section,
                              std::string_view count_key);
// Appends the string list under `prefix` (its count key is prefix + "count") to `list`.
void ReadStrings(const SkinDescription& d, std::string_view section, std::string_view prefix,
                 std::vector<std::string>& list);
bool CheckSkinDescription(const SkinDescription& d);

void WriteRect(SkinDescription& d, std::string_view section, std::string_view key, const Rect& r);
void WritePoint(SkinDescription& d, std::string_view section, std::string_view key, Point p);
void WriteBoolean(SkinDescription& d, std::string_view section, std::string_view key, bool b);
void WriteFontStyles(SkinDescription& d, std::string_view section, std::string_view key,
                     TFontStyles s);
void WriteAlignment(SkinDescription& d, std::string_view section, std::string_view key,
                    TAlignment a);
void WriteMorphKind(SkinDescription& d, std::string_view section, std::string_view key,
                    TMorphKind k);
void WriteInActiveEffect(SkinDescription& d, std::string_view section, std::string_view key,
                         TSkinInActiveEffect e);
void WriteCommand(SkinDescription& d, std::string_view section, std::string_view key,
                  TStdCommand c);

}  // namespace skin
