// Skin package, description reader, skin object classes and TSkinData, natively and under Wine.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <fstream>
#include <sstream>

#include "SkinData.h"
#include "SkinPackage.h"

namespace skin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends v as four bytes, lowest byte first. BMP headers and the package's version and count
// fields are read in this order.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Appends two bytes, low byte first, as the 16-bit BMP header fields need.
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A small 8-bit BMP file with a two-colour table.
Bytes MakeBmp(int w, int h) {
  // Each pixel is one byte, so a row is padded to a multiple of four bytes, and the pixel bits
  // start after a 14-byte file header, a 40-byte info header and two 4-byte colour entries. For a
  // 4x3 picture, stride is 4 and bits_at is 62, so the whole file is 62 + 12 = 74 bytes.
  const std::uint32_t stride = (w + 3) / 4 * 4, bits_at = 14 + 40 + 2 * 4;
  Bytes b = {'B', 'M'};
  // bfSize holds the length of the whole file, which equals the size the vector is resized to at
  // the end.
  Put32(b, bits_at + stride * h);
  // The two reserved 16-bit words, written together as one zero.
  Put32(b, 0);
  // Offset from the start of the file to the first pixel byte.
  Put32(b, bits_at);
  // Info header size, then the width and height in pixels.
  Put32(b, 40);
  Put32(b, w);
  Put32(b, h);
  // One plane, eight bits per pixel.
  Put16(b, 1);
  Put16(b, 8);
  // No compression, followed by the size of the pixel data.
  Put32(b, 0);
  Put32(b, stride * h);
  // Both resolution fields are zero.
  Put32(b, 0);
  Put32(b, 0);
  // Two colours used and two important, matching the two table entries that follow.
  Put32(b, 2);
  Put32(b, 2);
  Put32(b, 0x000000);
  Put32(b, 0xFFFFFF);
  // Pads the pixel area with the value 1, so every pixel points at the second colour entry.
  b.resize(bits_at + stride * h, 1);
  return b;
}

// Describes one uncompressed package for Inflated. The defaults give a version-3 package with a
// 4x3 main picture, no inactive picture, no mask, no active pictures and a one-key description.
struct PackageSpec {
  std::int32_t version = 3;
  std::vector<Bytes> flagged = {MakeBmp(4, 3), {}, {}};  // main, inactive, mask; empty: flag 1
  std::vector<Bytes> obsolete = {{}, {}};                 // written only for version 2
  std::vector<Bytes> active;
  std::string text = "[VERSION]\r\nskinname=t\r\n";
  // Flag byte written for an empty picture slot. Some tests set it to 2 to show that a reader
  // treats any non-zero flag as no picture.
  std::uint8_t absent_flag = 1;
};

// Lays out the 4-byte version, then a flag byte and a BMP for each flagged slot, then two more
// flagged slots for version 2 only. After them come the 4-byte active picture count, the active
// BMPs back to back and the text up to the end. The layout carries no picture lengths, so a reader
// can find where a picture ends only from its own header.
Bytes Inflated(const PackageSpec& p) {
  Bytes b;
  Put32(b, static_cast<std::uint32_t>(p.version));
  auto flagged = [&](const Bytes& bmp) {
    // A zero flag means a BMP follows at once. An empty slot writes the flag alone.
    b.push_back(bmp.empty() ? p.absent_flag : 0);
    b.insert(b.end(), bmp.begin(), bmp.end());
  };
  for (const Bytes& bmp : p.flagged) flagged(bmp);
  // The two obsolete slots exist only in version 2. Other versions go straight from the three
  // flagged slots to the count.
  if (p.version == 2)
    for (const Bytes& bmp : p.obsolete) flagged(bmp);
  Put32(b, static_cast<std::uint32_t>(p.active.size()));
  // Active pictures have no flag byte. The count alone says how many BMPs follow.
  for (const Bytes& bmp : p.active) b.insert(b.end(), bmp.begin(), bmp.end());
  b.insert(b.end(), p.text.begin(), p.text.end());
  return b;
}

// Compresses with DeflateStream, giving the form LoadFromCompressedData expects.
Bytes Packed(const PackageSpec& p) { return DeflateStream(Inflated(p)); }

// Parses text through the line-splitting path. The BOM test shows it agrees with the constructor
// that takes the whole text.
SkinDescription Describe(const std::string& text) { return SkinDescription(SplitLines(text)); }

// Records every skin message in order.
struct Recorder {
  std::vector<unsigned> messages;
  void Attach(TSkinData& data) {
    // The lambda keeps this, so the Recorder must still exist whenever data sends a message.
    data.SetNotifier([this](TSkinData&, unsigned m) { messages.push_back(m); });
  }
};

// ---- description ------------------------------------------------------------------------------

TEST(SkinDescription, TextFormatAndCaseRules) {
  // One text covers every rule: a key before the first section, trimmed section headers, a ';'
  // comment line, spaces around keys and values, a line without '=', empty values, a value holding
  // '=' and a section header that repeats.
  const SkinDescription d = Describe(
      "key=before any section\n"
      "  [ Button ]  \r\n"
      "; skinrect=9,9,9,9\n"
      "SkinRect = 1, 2 ,3,4 \t\n"
      "no equals sign here\n"
      "fontname=\n"
      "fontcolor=\n"
      "name=a=b\n"
      "[button]\n"
      "later=merged\n");
  // A key that comes before any section header belongs to no section, so even the empty section
  // name does not find it.
  EXPECT_FALSE(d.Find("", "key"));
  // The section and key match regardless of letter case, and the ';' line holding 9,9,9,9 is not
  // read as a key.
  EXPECT_EQ(ReadRect(d, "BUTTON", "skinrect"), (Rect{1, 2, 3, 4}));
  EXPECT_EQ(d.ReadString("button", "fontname", "Arial"), "");  // present and empty: stays empty
  EXPECT_EQ(d.ReadInteger("button", "fontcolor", 7), 7);       // empty integer: the default
  // Only the first '=' splits key from value, so the rest of the line stays in the value.
  EXPECT_EQ(d.ReadString("button", "name", ""), "a=b");
  // The second [button] header adds its keys to the section opened by "[ Button ]" instead of
  // starting a new one.
  EXPECT_EQ(d.ReadString("Button", "later", ""), "merged");
  EXPECT_EQ(d.ReadString("button", "missing", "dflt"), "dflt");
  EXPECT_EQ(d.ReadString("edit", "skinrect", "dflt"), "dflt");
}

TEST(SkinDescription, SkipsAUtf8ByteOrderMarkAtTheStart) {
  const std::string text = "\xEF\xBB\xBF[VERSION]\nskinname=bom\n";
  // Checks both the constructor that takes the whole text and the line-splitting path.
  for (const SkinDescription& d : {SkinDescription(text), Describe(text)}) {
    EXPECT_TRUE(d.SectionExists("VERSION"));
    EXPECT_EQ(d.ReadString("VERSION", "skinname", ""), "bom");
  }
  EXPECT_FALSE(Describe("[A]\n\xEF\xBB\xBF[VERSION]\n").SectionExists("VERSION"));  // only at the start
}

// Accepts decimal numbers, hex with 0x or 0X, and hex with '$' and an optional minus sign.
// Anything out of range or malformed gives the caller's default, 99 here. Hex accepts all 32 bits,
// so $FFFFFFFF becomes -1, while decimal 2147483648 is over the signed range and is refused.
TEST(SkinDescription, IntegerForms) {
  const struct {
    const char* text;
    int want;
  } cases[] = {{"12", 12},          {"-7", -7},          {"0x0000FF", 255}, {"0XfF", 255},
               {"$10", 16},         {"-$10", -16},       {"$FFFFFFFF", -1}, {"2147483647", 2147483647},
               {"2147483648", 99},  {"-2147483648", INT_MIN}, {"$100000000", 99}, {"", 99},
               {"12a", 99},         {"0x", 99},          {"1 2", 99},       {"x12", 99}};
  for (const auto& c : cases) {
    // Each case becomes a one-key section, so an empty value tests a key that is present but
    // blank.
    const SkinDescription d = Describe(std::string("[s]\nk=") + c.text);
    EXPECT_EQ(d.ReadInteger("s", "k", 99), c.want) << c.text;
  }
}

// Inside each comma-separated field only digits are kept, so signs and letters vanish: "-5" reads
// as 5, "1a0" as 10 and "2px" as 2. Fields past the two or four needed are ignored.
TEST(SkinDescription, PointAndRectangleKeepOnlyDigits) {
  const struct {
    const char* value;
    Point point;
    Rect rect;
  } ok[] = {{" 1 , 2 , 3 , 4 ", {1, 2}, {1, 2, 3, 4}},
            {"-5,7,-1,+2", {5, 7}, {5, 7, 1, 2}},
            {"1a0,2px,3,4,extra,,", {10, 2}, {10, 2, 3, 4}}};
  for (const auto& c : ok) {
    const SkinDescription d = Describe(std::string("[s]\nk=") + c.value);
    EXPECT_EQ(ReadPoint(d, "s", "k"), c.point) << c.value;
    EXPECT_EQ(ReadRect(d, "s", "k"), c.rect) << c.value;
  }
  const SkinDescription none = Describe("[s]\n");
  // A missing key gives a zero rectangle or point and throws nothing, unlike a present key with a
  // bad value.
  EXPECT_EQ(ReadRect(none, "s", "k"), Rect{});
  EXPECT_EQ(ReadPoint(none, "s", "k"), Point{});
  // Too few fields, an empty field, a field with no digits, or digits beyond the int range all
  // throw SkinError.
  for (const char* bad : {"", "1,2,3", "1,,3,4", "a,b,c,d", "1,2,3,99999999999"}) {
    const SkinDescription d = Describe(std::string("[s]\nk=") + bad);
    EXPECT_THROW(ReadRect(d, "s", "k"), SkinError) << bad;
  }
  // A point needs two fields, so a single number throws.
  EXPECT_THROW(ReadPoint(Describe("[s]\nk=5"), "s", "k"), SkinError);
}

// Keyword values match only in lower case, so "fsBold", "mkPush" and "Ieinvert" are not
// recognised. A boolean is true only when its value reads as the integer 1, so "0x1" counts and
// "2" does not.
TEST(SkinDescription, WordsAreComparedWithLetterCase) {
  const SkinDescription d = Describe(
      "[s]\nstyle=fsbold,fsitalic\nbigb=fsBold\nall=fsunderline fsstrikeout\n"
      "ok=1\ntwo=2\nhexone=0x1\n"
      "left=taleftjustify\nempty=\nother=TACENTER\n"
      "mk=mkpush\nmkbad=mkPush\nie=ieinvert\niebad=Ieinvert\n"
      "cm=cmrollup\ncmbad=close\n");
  EXPECT_EQ(ReadFontStyles(d, "s", "style"), TFontStyles{fsBold | fsItalic});
  // Unknown words add no style, which leaves the set empty.
  EXPECT_EQ(ReadFontStyles(d, "s", "bigb"), 0u);
  // Style words may be separated by a space as well as a comma.
  EXPECT_EQ(ReadFontStyles(d, "s", "all"), TFontStyles{fsUnderline | fsStrikeOut});
  EXPECT_TRUE(ReadBoolean(d, "s", "ok"));
  EXPECT_FALSE(ReadBoolean(d, "s", "two"));
  EXPECT_TRUE(ReadBoolean(d, "s", "hexone"));
  EXPECT_EQ(ReadAlignment(d, "s", "left"), TAlignment::taLeftJustify);
  // For alignment, a present value that is empty or not recognised reads as right-justified. Only
  // a missing key gives the centre default.
  EXPECT_EQ(ReadAlignment(d, "s", "empty"), TAlignment::taRightJustify);
  EXPECT_EQ(ReadAlignment(d, "s", "other"), TAlignment::taRightJustify);
  EXPECT_EQ(ReadAlignment(d, "s", "missing"), TAlignment::taCenter);
  EXPECT_EQ(ReadMorphKind(d, "s", "mk"), mkPush);
  EXPECT_EQ(ReadMorphKind(d, "s", "mkbad"), mkDefault);
  EXPECT_EQ(ReadInActiveEffect(d, "s", "ie"), ieInvert);
  // An unknown inactive effect and a missing one give different values, ieGrayScale and
  // ieBrightness. Commands likewise give cmMinimizeToTray and cmDefault.
  EXPECT_EQ(ReadInActiveEffect(d, "s", "iebad"), ieGrayScale);
  EXPECT_EQ(ReadInActiveEffect(d, "s", "missing"), ieBrightness);
  EXPECT_EQ(ReadCommand(d, "s", "cm"), cmRollUp);
  EXPECT_EQ(ReadCommand(d, "s", "cmbad"), cmMinimizeToTray);
  EXPECT_EQ(ReadCommand(d, "s", "missing"), cmDefault);
}

TEST(SkinDescription, StringListsCountMissingEntries) {
  std::vector<std::string> list = {"kept"};
  // Reads "<name>count" and then keys "0" up to count-1, appending them to the list without
  // clearing it first. Key 2 is missing and adds an empty string, so the count is kept.
  ReadStrings(Describe("[p]\nactivepicturescount=3\n0=a.bmp\n1=b.bmp\n"), "p", "activepictures",
              list);
  EXPECT_EQ(list, (std::vector<std::string>{"kept", "a.bmp", "b.bmp", ""}));
  std::vector<std::string> huge;
  ReadStrings(Describe("[p]\nxcount=2000000000\n0=a\n"), "p", "x", huge);
  EXPECT_LT(huge.size(), 100000u);  // a wild count does not fill memory
  EXPECT_EQ(huge.front(), "a");
}

// ---- skin object classes: every class writes what it reads ----------------------------------

// Gives every field a distinct value that differs from its default.
class Filler final : public FieldVisitor {
 public:
  // Next counts 1, 2, 3 and so on, so each integer differs from its default by at least one and
  // from every other visited field.
  void Int(std::string_view, int& v, int def) override { v = def + Next(); }
  void Color(std::string_view, int& v, int def) override { v = def + Next() * 65793; }
  // Flipping a boolean always makes it differ from what it held before the visit.
  void Bool(std::string_view, bool& v) override { v = !v; }
  void String(std::string_view, std::string& v, std::string_view) override {
    v = "text " + std::to_string(Next());
  }
  void PointKey(std::string_view, Point& v) override { v = {Next(), Next()}; }
  void RectKey(std::string_view, Rect& v) override { v = {Next(), Next(), Next(), Next()}; }
  // Styles fall in 1..15, so the set is never empty.
  void FontStyles(std::string_view, TFontStyles& v) override { v = (Next() % 15) + 1; }
  void Alignment(std::string_view, TAlignment& v) override {
    v = static_cast<TAlignment>(Next() % 2);  // left or right: centre is the default
  }
  void MorphKind(std::string_view, TMorphKind& v) override {
    // Only values 1 to 6 are chosen.
    v = static_cast<TMorphKind>(Next() % 6 + 1);
  }
  void Command(std::string_view, TStdCommand& v) override {
    // Commands cycle through values 0 to 3.
    v = static_cast<TStdCommand>(Next() % 4);
  }

 private:
  int Next() { return ++n_; }
  int n_ = 0;
};

// Prints every field with its key.
class Dumper final : public FieldVisitor {
 public:
  std::ostringstream out;
  // The output is only compared with another dump, so it just needs the same order and format for
  // every field and must include each key.
  void Int(std::string_view k, int& v, int) override { out << k << '=' << v << ';'; }
  void Color(std::string_view k, int& v, int) override { out << k << '=' << v << ';'; }
  void Bool(std::string_view k, bool& v) override { out << k << '=' << v << ';'; }
  void String(std::string_view k, std::string& v, std::string_view) override {
    out << k << '=' << v << ';';
  }
  void PointKey(std::string_view k, Point& v) override {
    out << k << '=' << v.x << ',' << v.y << ';';
  }
  void RectKey(std::string_view k, Rect& v) override {
    out << k << '=' << v.left << ',' << v.top << ',' << v.right << ',' << v.bottom << ';';
  }
  void FontStyles(std::string_view k, TFontStyles& v) override { out << k << '=' << v << ';'; }
  void Alignment(std::string_view k, TAlignment& v) override {
    out << k << '=' << static_cast<int>(v) << ';';
  }
  void MorphKind(std::string_view k, TMorphKind& v) override { out << k << '=' << v << ';'; }
  void Command(std::string_view k, TStdCommand& v) override { out << k << '=' << v << ';'; }
};

// Every field of the item, as the Dumper text.
std::string Dump(TDataSkinItem& item) {
  Dumper d;
  item.VisitFields(d);
  return d.out.str();
}

template <class Create>
void CheckRoundTrip(std::string_view type, Create create) {
  auto filled = create(type, "Obj1");
  // ASSERT leaves only this helper, so the loop in the caller goes on to the next type.
  ASSERT_TRUE(filled) << type;
  Filler fill;
  filled->VisitFields(fill);
  SkinDescription written;
  filled->WriteToDescription(written);
  // through the text, as a description file would carry it
  const SkinDescription reread = Describe(written.Text());
  auto read = create(type, "obj1");  // the section is found whatever the name's letter case
  read->ReadFromDescription(reread);
  EXPECT_EQ(Dump(*read), Dump(*filled)) << type;
  auto fresh = create(type, "obj1");
  // If the visitor touched no field, a fresh object would dump the same as the filled one and the
  // round trip would pass for nothing.
  EXPECT_NE(Dump(*fresh), Dump(*filled)) << type << ": a field was not visited";
}

TEST(SkinObjects, EveryClassReadsWhatItWrites) {
  // Covers each type name the two factories report.
  for (std::string_view type : SkinObjectTypes()) CheckRoundTrip(type, CreateSkinObject);
  for (std::string_view type : SkinControlTypes()) CheckRoundTrip(type, CreateSkinControl);

  // The popup and hint windows do not come from the factories, so they are checked by hand. Both
  // write into one description, and reading each back shows neither overwrote the other's keys.
  TDataSkinPopupWindow popup;
  popup.windowpictureindex = 3;
  popup.lefttoppoint = {1, 2};
  popup.itemsrect = {1, 2, 3, 4};
  popup.scrollmarkercolor = 8421504;
  popup.bottomstretch = true;
  TDataSkinHintWindow hint;
  hint.maskpictureindex = 2;
  hint.clientrect = {5, 6, 7, 8};
  hint.fontname = "Tahoma";
  hint.fontheight = 11;
  hint.fontstyle = fsItalic;
  hint.leftstretch = true;
  SkinDescription d;
  popup.WriteToDescription(d);
  hint.WriteToDescription(d);
  const SkinDescription reread = Describe(d.Text());
  TDataSkinPopupWindow popup2;
  TDataSkinHintWindow hint2;
  popup2.ReadFromDescription(reread);
  hint2.ReadFromDescription(reread);
  EXPECT_EQ(popup2.windowpictureindex, 3);
  EXPECT_EQ(popup2.lefttoppoint, (Point{1, 2}));
  EXPECT_EQ(popup2.itemsrect, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(popup2.scrollmarkercolor, 8421504);
  EXPECT_TRUE(popup2.bottomstretch);
  EXPECT_EQ(hint2.maskpictureindex, 2);
  EXPECT_EQ(hint2.clientrect, (Rect{5, 6, 7, 8}));
  EXPECT_EQ(hint2.fontname, "Tahoma");
  EXPECT_EQ(hint2.fontheight, 11);
  EXPECT_EQ(hint2.fontstyle, TFontStyles{fsItalic});
  EXPECT_TRUE(hint2.leftstretch);
}

TEST(SkinObjects, DefaultsAndInheritedKeys) {
  const SkinDescription d = Describe(
      "[close]\nskinrect=1,2,3,4\ncommand=cmclose\nmorphing=1\n"
      "[user]\nskinrect=5,6,7,8\nhint=ignored\nactivepictureindex=4\n");
  // The stdbutton reads its own keys, command and morphing, alongside the base skinrect.
  // activepictureindex is absent and keeps its default of -1.
  auto close = CreateSkinObject("stdbutton", "close");
  close->ReadFromDescription(d);
  auto& b = dynamic_cast<TDataSkinStdButton&>(*close);
  EXPECT_EQ(b.skinrect, (Rect{1, 2, 3, 4}));  // a base class key
  EXPECT_EQ(b.command, cmClose);
  EXPECT_TRUE(b.morphing);
  EXPECT_EQ(b.activepictureindex, -1);
  auto user = CreateSkinObject("userobject", "user");
  user->ReadFromDescription(d);
  EXPECT_EQ(user->skinrect, (Rect{5, 6, 7, 8}));
  EXPECT_EQ(user->hint, "");  // a user object reads only skinrect
  EXPECT_EQ(user->activepictureindex, -1);
  auto label = CreateSkinControl("stdlabel", "nosection");
  label->ReadFromDescription(d);
  EXPECT_EQ(dynamic_cast<TDataSkinStdLabelControl&>(*label).activefontcolor, 16711680);
  auto list = CreateSkinControl("listbox", "nosection");
  list->ReadFromDescription(d);
  EXPECT_EQ(dynamic_cast<TDataSkinListBox&>(*list).bothhscrollbarname, "bothhscrollbar");
  // Control type names match only in lower case. "button" also names an object type, which the
  // next line shows.
  EXPECT_EQ(CreateSkinControl("Button", "x"), nullptr);
  EXPECT_NE(CreateSkinObject("button", "x"), nullptr);
}

// ---- package ----------------------------------------------------------------------------------

const char kObjectsText[] =
    "[VERSION]\r\nskinname=Test\r\n"
    "[PICTURES]\r\npicture=main.bmp\r\nactivepicturescount=2\r\n0=a.bmp\r\n1=b.bmp\r\n"
    "[SKINOBJECTS]\r\ncount=4\r\n0=MENUITEM:menuitem\r\n1=cap:Caption\r\n2=noseparator\r\n"
    "3=MENUITEM:stdbutton\r\n"
    "[SKINCONTROLS]\r\ncount=3\r\n0=button:button\r\n1=edit:edit\r\n"
    "[Button]\r\nskinrect=0,0,69,25\r\nfontstyle=fsbold\r\n"
    "[MenuItem]\r\nitemleftoffset=10";  // no final line break

// Each entry has the form "IDName:type". The section holding an object's keys is found without
// regard to case, so MENUITEM reads [MenuItem] and control "button" reads [Button].
TEST(SkinPackage, ReadsPicturesObjectsAndNames) {
  PackageSpec p;
  p.active = {MakeBmp(5, 2), MakeBmp(1, 1)};
  p.text = kObjectsText;
  TSkinData data;
  data.LoadFromCompressedData(Packed(p));
  ASSERT_FALSE(data.Empty());
  EXPECT_EQ(data.Picture().width, 4);
  EXPECT_EQ(data.Picture().height, 3);
  EXPECT_TRUE(data.InActivePicture().Empty());
  EXPECT_TRUE(data.Mask().Empty());
  // Only the two active pictures the count announces are read.
  ASSERT_EQ(data.ActivePictures().size(), 2u);
  EXPECT_EQ(data.ActivePictures()[0].width, 5);
  // The whole BMP file is kept byte for byte next to the parsed size.
  EXPECT_EQ(data.ActivePictures()[0].file, MakeBmp(5, 2));
  EXPECT_EQ(data.ActivePicture(1)->width, 1);
  // An index outside the list, on either side, gives nullptr.
  EXPECT_EQ(data.ActivePicture(2), nullptr);
  EXPECT_EQ(data.ActivePicture(-1), nullptr);
  EXPECT_EQ(data.SkinName, "Test");
  EXPECT_EQ(data.PictureName, "main.bmp");
  EXPECT_EQ(data.ActivePictureNames(), (std::vector<std::string>{"a.bmp", "b.bmp"}));
  // "Caption" is not a type keyword, an entry without ":" has no type, the third control is missing
  ASSERT_EQ(data.ObjectList().size(), 2u);
  ASSERT_EQ(data.ControlList().size(), 2u);
  // IDName lookup is case-sensitive. With two objects both named MENUITEM, the index is that of
  // the first.
  EXPECT_EQ(data.GetIndex("MENUITEM"), 0);
  EXPECT_EQ(data.GetIndex("menuitem"), -1);
  // The second object, "3=MENUITEM:stdbutton", is created even though its name repeats an earlier
  // one.
  EXPECT_NE(dynamic_cast<TDataSkinStdButton*>(data.ObjectList()[1].get()), nullptr);
  EXPECT_EQ(dynamic_cast<TDataSkinMenuItem&>(*data.ObjectList()[0]).itemleftoffset, 10);
  EXPECT_EQ(data.GetControlIndex("button"), 0);
  EXPECT_EQ(data.GetControlIndex("Button"), -1);
  auto& button = dynamic_cast<TDataSkinButtonControl&>(*data.ControlList()[0]);
  EXPECT_EQ(button.skinrect, (Rect{0, 0, 69, 25}));  // from the section written [Button]
  EXPECT_EQ(button.font.fontstyle, TFontStyles{fsBold});
}

TEST(SkinPackage, FormatVersionsAndFlags) {
  const Bytes odd = MakeBmp(7, 7);
  // Versions -1 through 3 all load. Version 2 also carries the two obsolete slots, whose 7x7
  // pictures are read past and dropped.
  for (std::int32_t version : {-1, 0, 1, 2, 3}) {
    PackageSpec p;
    p.version = version;
    p.flagged = {{}, MakeBmp(2, 2), {}};
    p.obsolete = {odd, odd};
    p.absent_flag = 2;  // any non-zero flag means no picture
    p.active = {MakeBmp(3, 3)};
    TSkinData data;
    data.LoadFromCompressedData(Packed(p));
    EXPECT_FALSE(data.Empty()) << version;
    EXPECT_TRUE(data.Picture().Empty()) << version;
    EXPECT_EQ(data.InActivePicture().width, 2) << version;
    ASSERT_EQ(data.ActivePictures().size(), 1u) << version;
    EXPECT_EQ(data.ActivePictures()[0].width, 3) << version;  // the obsolete two were skipped
    EXPECT_EQ(data.SkinName, "t") << version;
  }
  // A version-4 package does not throw. The load stops after the first message and leaves every
  // picture empty.
  PackageSpec p4;
  p4.version = 4;
  Recorder r;
  TSkinData data;
  r.Attach(data);
  EXPECT_NO_THROW(data.LoadFromCompressedData(Packed(p4)));
  EXPECT_TRUE(data.Empty());
  EXPECT_TRUE(data.Picture().Empty());
  EXPECT_EQ(r.messages, std::vector<unsigned>{WM_SKIN_BEFORE_CHANGE});
}

TEST(SkinPackage, ZeroActivePicturesGoStraightToTheText) {
  PackageSpec p;
  // The text has no final line break, and its last value is still read.
  p.text = "[VERSION]\nskinname=no break at the end";
  TSkinData data;
  data.LoadFromCompressedData(Packed(p));
  EXPECT_TRUE(data.ActivePictures().empty());
  EXPECT_EQ(data.SkinName, "no break at the end");
}

TEST(SkinPackage, DamagedPackagesStopTheLoad) {
  // Builds a package whose main picture slot holds the given bytes. Everything else keeps the
  // defaults.
  auto with_main = [](Bytes bmp) {
    PackageSpec p;
    p.flagged[0] = std::move(bmp);
    return Inflated(p);
  };
  Bytes not_bm = MakeBmp(4, 3);
  // The first byte of the 'BM' signature.
  not_bm[0] = 'X';
  Bytes cut = MakeBmp(4, 3);
  Bytes claims_rows = MakeBmp(4, 3);
  // Offset 22 is the low byte of the height, after 14 header bytes, the 4-byte info size and the
  // 4-byte width.
  claims_rows[22] = 200;  // height 200 in a file that holds 3 rows
  Bytes claims_size = MakeBmp(4, 3);
  // Offsets 2 to 5 hold bfSize, lowest byte first. Setting byte 2 and the top byte 5 to 0x7F gives
  // a length near two billion that stays positive as a signed 32-bit value.
  claims_size[2] = 0xFF;  // bfSize past the end of the package
  claims_size[5] = 0x7F;
  Bytes tiny_header = MakeBmp(4, 3);
  // Offset 14 is the low byte of the info header size, normally 40.
  tiny_header[14] = 8;  // info header shorter than 40 bytes
  Bytes deep = MakeBmp(4, 3);
  // Offset 28 is the low byte of the bit count, normally 8.
  deep[28] = 7;  // 7 bits per pixel
  Bytes count_too_big = Inflated(PackageSpec{});
  count_too_big = {};
  {
    PackageSpec p;
    p.active = {MakeBmp(2, 2)};
    count_too_big = Inflated(p);
    // The count sits after the 4-byte version, the flag byte, the 74-byte main BMP and the two
    // flag bytes of the empty slots. That puts it at offset 81, where its lowest byte is raised
    // from 1 to 2.
    const std::size_t at = 4 + 1 + MakeBmp(4, 3).size() + 2;
    count_too_big[at] = 2;  // two active pictures announced, one present
    // Ends the package after the count and the single 2x2 BMP (70 bytes), so nothing is left for a
    // second picture or the text.
    count_too_big.resize(at + 4 + MakeBmp(2, 2).size());
  }
  Bytes cut_picture = with_main(cut);
  // Keeps the version, the flag and all but the last five bytes of the 74-byte main BMP: 74 bytes
  // in all.
  cut_picture.resize(4 + 1 + cut.size() - 5);
  const struct {
    const char* what;
    Bytes package;
  } cases[] = {{"not BM", with_main(not_bm)},
               {"rows beyond the file", with_main(claims_rows)},
               {"bfSize beyond the package", with_main(claims_size)},
               {"short info header", with_main(tiny_header)},
               {"bit depth", with_main(deep)},
               {"picture cut short", cut_picture},
               {"too many active pictures", count_too_big},
               {"no version", {1, 2}},
               {"no flag byte", {3, 0, 0, 0}}};
  // Every damaged package throws SkinError and leaves the skin empty. Only WM_SKIN_BEFORE_CHANGE
  // is sent, so listeners never get the changed or after-change messages for a failed load.
  for (const auto& c : cases) {
    Recorder r;
    TSkinData data;
    r.Attach(data);
    EXPECT_THROW(data.LoadFromCompressedData(DeflateStream(c.package)), SkinError) << c.what;
    EXPECT_TRUE(data.Empty()) << c.what;
    EXPECT_EQ(r.messages, std::vector<unsigned>{WM_SKIN_BEFORE_CHANGE}) << c.what;
  }
}

TEST(SkinPackage, DamagedStreamIsACompressionError) {
  const Bytes good = Packed(PackageSpec{});
  Bytes flipped = good;
  flipped[flipped.size() / 2] ^= 0x55;
  Bytes truncated(good.begin(), good.end() - 6);
  Bytes bad_header = good;
  bad_header[0] = 0x12;
  // A flipped byte in the middle, the last six bytes cut off, a damaged first header byte, and a
  // lone header byte all report the same message.
  for (const Bytes& stream : {flipped, truncated, bad_header, Bytes{0x78}}) {
    TSkinData data;
    try {
      data.LoadFromCompressedData(stream);
      ADD_FAILURE() << "loaded a damaged stream";
    } catch (const SkinError& e) {
      EXPECT_STREQ(e.what(), "compression error");
    }
    EXPECT_TRUE(data.Empty());
  }
  // InflateStream gives back exactly the bytes that went into DeflateStream.
  EXPECT_EQ(InflateStream(good), Inflated(PackageSpec{}));
  EXPECT_EQ(good[0], 0x78);
  EXPECT_EQ(good[1], 0xDA);  // level 9
}

TEST(SkinPackage, MalformedRectangleLeavesTheSkinEmptyWithWhatWasRead) {
  PackageSpec p;
  // Object a is read and b's section has only three rectangle fields, so reading b throws.
  p.text = "[SKINOBJECTS]\ncount=2\n0=a:caption\n1=b:caption\n[b]\nskinrect=1,2,3\n";
  Recorder r;
  TSkinData data;
  r.Attach(data);
  EXPECT_THROW(data.LoadFromCompressedData(Packed(p)), SkinError);
  EXPECT_TRUE(data.Empty());
  // After the failure both objects stay in ObjectList while Empty() reports true. Empty does not
  // just mean the list is empty.
  EXPECT_EQ(data.ObjectList().size(), 2u);
  EXPECT_EQ(r.messages, std::vector<unsigned>{WM_SKIN_BEFORE_CHANGE});
}

// Counts and keys far past the entries present: a few bytes of description must not ask for two
// billion entries (a 20-second loop, or memory until std::bad_alloc).
TEST(SkinData, NumberedListsStopNearTheEntriesPresent) {
  // A count is honoured only up to the number of distinct keys present in the section plus 1,024.
  // With one key and a huge count that gives 1,025 entries, all empty here because the only key
  // lies far beyond them.
  const struct {
    std::string text;
    std::vector<std::string> objects, names;
  } cases[] = {
      {"[SKINOBJECTS]\ncount=2147483647\n2147483646=x:caption\n", {}, {}},
      {"[PICTURES]\nactivepicturescount=2147483647\n2147483646=a.bmp\n", {}, std::vector<std::string>(1025)},
      // within the padding a gap is kept (empty names, no object) ...
      {"[SKINOBJECTS]\ncount=900\n0=a:caption\n899=b:caption\n", {"a", "b"}, {}},
      // ... beyond it the list is cut: three keys present, so 1,027 entries at most
      {"[SKINOBJECTS]\ncount=5000\n0=a:caption\n1027=b:caption\n1026=c:caption\n", {"a", "c"}, {}},
      {"[PICTURES]\nactivepicturescount=3\n0=a.bmp\n2=c.bmp\n", {}, {"a.bmp", "", "c.bmp"}},
      // a repeated key counts once, and only its first value is read
      {"[PICTURES]\nactivepicturescount=2000\n0=a\n0=b\n", {}, {"a"}},
  };
  for (const auto& c : cases) {
    PackageSpec p;
    p.text = c.text;
    TSkinData data;
    data.LoadFromCompressedData(Packed(p));
    std::vector<std::string> objects;
    for (const auto& o : data.ObjectList()) objects.push_back(o->IDName);
    EXPECT_EQ(objects, c.objects) << c.text;
    std::vector<std::string> names = c.names;
    if (names == std::vector<std::string>{"a"}) names.resize(1025);  // "a", then 1,024 empty names
    EXPECT_EQ(data.ActivePictureNames(), names) << c.text;
  }
}

// Builds one entry more than kMaxSkinObjects, keys 0 to kMaxSkinObjects, under a count of 5000.
// The load must fail with a message naming 4096.
TEST(SkinData, RefusesMoreSkinObjectsThanTheLimit) {
  for (const char* section : {"SKINOBJECTS", "SKINCONTROLS"}) {
    // Objects use the caption type and controls use listbox, so each section fills only its own
    // list.
    const char* type = std::string_view(section) == "SKINOBJECTS" ? "caption" : "listbox";
    std::string text = std::string("[") + section + "]\ncount=5000\n";
    for (std::size_t i = 0; i <= kMaxSkinObjects; ++i)
      text += std::to_string(i) + "=o:" + type + "\n";
    PackageSpec p;
    p.text = text;
    TSkinData data;
    try {
      data.LoadFromCompressedData(Packed(p));
      ADD_FAILURE() << section << ": loaded";
    } catch (const SkinError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("[") + section + "] names more than 4096 skin objects");
    }
    EXPECT_TRUE(data.Empty());
    // rfind finds the start of the last line, "<limit>=...". Cutting there leaves keys 0 to
    // limit-1. The count of 5000 stays under that many keys plus 1,024, so every entry is read.
    text.resize(text.rfind(std::to_string(kMaxSkinObjects) + "="));  // exactly the limit loads
    p.text = text;
    // Loading into the same TSkinData after the failed load replaces what it held.
    data.LoadFromCompressedData(Packed(p));
    // One of the two lists stays empty, so the sum is the size of the list just read.
    EXPECT_EQ(data.ObjectList().size() + data.ControlList().size(), kMaxSkinObjects);
  }
}

// Every frame point in base lies outside the client rectangle 4,26,96,95 and is read as that
// rectangle's matching corner. For example, righttoppoint 98,3 becomes 96,26.
TEST(SkinData, FormInfoAdjustments) {
  const std::string base =
      "[FORMINFO]\nlefttoppoint=2,2\nrighttoppoint=98,3\nleftbottompoint=1,99\n"
      "rightbottompoint=99,97\nclientrect=4,26,96,95\nhittestrighttoppoint=50,50\n";
  const struct {
    const char* what;
    std::string text;
    Rect maskrect;
    Point lt, rt, lb, rb, hit_lt, hit_rt;
  } cases[] = {
      {"no mask: mask area and hit points as read", base + "maskrectarea=0,0,5,5\n",
       {0, 0, 5, 5}, {4, 26}, {96, 26}, {4, 95}, {96, 95}, {0, 0}, {50, 50}},
      {"mask, no mask area: client rectangle", base + "[PICTURES]\nmask=m.bmp\n",
       {4, 26, 96, 95}, {4, 26}, {96, 26}, {4, 95}, {96, 95}, {2, 2}, {50, 50}},
      {"mask: area widened to hold the client rectangle",
       base + "maskrectarea=10,5,50,200\n[PICTURES]\nmask=m.bmp\n",
       {4, 5, 96, 200}, {4, 26}, {96, 26}, {4, 95}, {96, 95}, {2, 2}, {50, 50}},
      {"points that share a coordinate are not pulled",
       "[FORMINFO]\nlefttoppoint=2,2\nrightbottompoint=2,97\nclientrect=4,26,96,95\n",
       {}, {2, 2}, {}, {}, {2, 97}, {}, {}},
  };
  for (const auto& c : cases) {
    PackageSpec p;
    p.text = c.text;
    TSkinData data;
    data.LoadFromCompressedData(Packed(p));
    EXPECT_EQ(data.maskrectarea, c.maskrect) << c.what;
    EXPECT_EQ(data.lefttoppoint, c.lt) << c.what;
    EXPECT_EQ(data.righttoppoint, c.rt) << c.what;
    EXPECT_EQ(data.leftbottompoint, c.lb) << c.what;
    EXPECT_EQ(data.rightbottompoint, c.rb) << c.what;
    EXPECT_EQ(data.hittestlefttoppoint, c.hit_lt) << c.what;
    EXPECT_EQ(data.hittestrighttoppoint, c.hit_rt) << c.what;
  }
}

TEST(SkinData, NotificationsClearingAndReferences) {
  TCompressedStoredSkin stored;
  TSkinData data;
  Recorder r;
  r.Attach(data);
  // Attaching a stored skin whose buffer is empty neither loads nor sends any message.
  data.SetCompressedStoredSkin(&stored);  // empty buffer: no load, no message
  EXPECT_TRUE(r.messages.empty());
  EXPECT_TRUE(data.Empty());

  PackageSpec p;
  p.active = {MakeBmp(1, 1)};
  // Index 0 refers to the one active picture in the package.
  p.text = "[POPUPWINDOW]\nwindowpictureindex=0\n[HINTWINDOW]\nwindowpictureindex=0\n";
  stored.SetCompressedData(Packed(p));
  // Attaching the stored skin with data loads it once, and LoadFromStoredSkin loads it again. Each
  // load sends the three messages in this order.
  data.SetCompressedStoredSkin(&stored);
  data.LoadFromStoredSkin();
  const std::vector<unsigned> once = {WM_SKIN_BEFORE_CHANGE, WM_SKIN_CHANGED,
                                      WM_SKIN_AFTER_CHANGE};
  std::vector<unsigned> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(r.messages, twice);
  EXPECT_EQ(data.PopupWindow().windowpictureindex, 0);

  // ClearAll puts the popup and hint windows back to windowpictureindex -1 as well as dropping the
  // pictures.
  data.ClearAll();
  EXPECT_TRUE(data.Empty());
  EXPECT_TRUE(data.Picture().Empty());
  EXPECT_TRUE(data.ActivePictures().empty());
  EXPECT_EQ(data.PopupWindow().windowpictureindex, -1);
  EXPECT_EQ(data.HintWindow().windowpictureindex, -1);
  EXPECT_EQ(r.messages.size(), 6u);  // ClearAll tells nobody

  TResourceStrData strings;
  data.SetResourceStrData(&strings);
  EXPECT_EQ(r.messages.back(), WM_SKIN_STRINGS_CHANGED);
  // Notification given the attached stored skin or string data clears the matching reference.
  data.Notification(&stored);
  data.Notification(&strings);
  EXPECT_EQ(data.CompressedStoredSkin(), nullptr);
  EXPECT_EQ(data.ResourceStrData(), nullptr);

  TSkinData designing;
  // While designing is set, attaching a stored skin with data neither loads nor sends messages.
  designing.designing = true;
  Recorder quiet;
  quiet.Attach(designing);
  designing.SetCompressedStoredSkin(&stored);
  EXPECT_TRUE(quiet.messages.empty());
  EXPECT_TRUE(designing.Empty());
}

TEST(ResourceStrData, DefaultLines) {
  TResourceStrData s;
  // 114 default lines of the form "KEY=value".
  EXPECT_EQ(s.ResStrings.size(), 114u);
  EXPECT_EQ(s.ResStrings.front(), "MI_MINCAPTION=Mi&nimize");
  EXPECT_EQ(s.ResStrings.back().substr(0, 17), "FIND_REPLACE_All=");
  // Key lookup ignores letter case, and a missing key gives an empty string.
  EXPECT_EQ(s.GetResStr("menubutton_hint"), "System menu");
  EXPECT_EQ(s.GetResStr("MI_ROLLUPCAPTION"), "Ro&llUp");
  EXPECT_EQ(s.GetResStr("NO_SUCH"), "");
  s.SetResStrings({"A=x=y"});
  // The value is everything after the first '=', so "A=x=y" gives "x=y".
  EXPECT_EQ(s.GetResStr("a"), "x=y");
}

// ---- design-time operations -------------------------------------------------------------------

class TempDir {
 public:
  TempDir() {
    static int n = 0;
    // A random number together with a counter that rises on each construction keeps separate test
    // processes and several TempDirs in one process from sharing a directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("skindata-" + std::to_string(std::random_device{}()) + "-" + std::to_string(++n));
    std::filesystem::create_directories(dir);
    path_ = dir.string();
  }
  // Removes the directory with every file written into it when the TempDir leaves scope.
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name, const Bytes& bytes) const {
    // The stream is a temporary, so the file is written and closed before the path is returned.
    std::ofstream(path_ + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path_ + "/" + name;
  }
  std::string File(const std::string& name, const std::string& text) const {
    return File(name, Bytes(text.begin(), text.end()));
  }

 private:
  std::string path_;
};

// Packs an ini description together with the pictures it names and stores the result compressed.
// The inflated package must match the PackageSpec layout byte for byte, with the text rewritten to
// CRLF line ends and a final line break.
TEST(CompressedStoredSkin, PacksADescriptionWithItsPictures) {
  TempDir dir;
  dir.File("main.bmp", MakeBmp(6, 4));
  dir.File("a.bmp", MakeBmp(2, 3));
  const std::string ini = dir.File(
      "skin.ini",
      "[VERSION]\nskinname=packed\n[PICTURES]\npicture=main.bmp\ninactivepicture=\nmask=\n"
      "activepicturescount=1\n0=a.bmp\n[FORMINFO]\n[SKINOBJECTS]\n[SKINCONTROLS]");
  TCompressedStoredSkin stored;
  ASSERT_TRUE(stored.PackSkinDescription(ini));
  const Bytes package = InflateStream(stored.CompressedData());
  PackageSpec want;
  // The empty inactivepicture= and mask= values become absent slots with flag 1.
  want.flagged = {MakeBmp(6, 4), {}, {}};
  want.active = {MakeBmp(2, 3)};
  want.text =
      "[VERSION]\r\nskinname=packed\r\n[PICTURES]\r\npicture=main.bmp\r\ninactivepicture=\r\n"
      "mask=\r\nactivepicturescount=1\r\n0=a.bmp\r\n[FORMINFO]\r\n[SKINOBJECTS]\r\n"
      "[SKINCONTROLS]\r\n";
  EXPECT_EQ(package, Inflated(want));

  const Bytes before(stored.CompressedData().begin(), stored.CompressedData().end());
  // A description that lacks the FORMINFO, SKINOBJECTS and SKINCONTROLS sections gives false and
  // leaves the previously packed data as it was.
  EXPECT_FALSE(stored.PackSkinDescription(dir.File("bad.ini", "[VERSION]\n[PICTURES]\n")));
  EXPECT_EQ(Bytes(stored.CompressedData().begin(), stored.CompressedData().end()), before);
  // A named picture file that does not exist throws rather than returning false.
  EXPECT_THROW(stored.PackSkinDescription(dir.File(
                   "missing.ini",
                   "[VERSION]\n[PICTURES]\npicture=nothere.bmp\n[FORMINFO]\n[SKINOBJECTS]\n"
                   "[SKINCONTROLS]\n")),
               SkinError);
  stored.designing = true;
  stored.SetFileName(ini);
  // In designing mode SetFileName keeps only the file name, without its directory.
  EXPECT_EQ(stored.FileName, "skin.ini");
}

TEST(CompressedStoredSkin, LoadsACompressedSkinFile) {
  TempDir dir;
  const Bytes stream = Packed(PackageSpec{});
  // Builds a file from a 4-byte version, a 4-byte declared length, and the first keep bytes of a
  // valid compressed stream.
  auto file = [&](std::int32_t version, std::int32_t length, std::size_t keep) {
    Bytes b;
    Put32(b, static_cast<std::uint32_t>(version));
    Put32(b, static_cast<std::uint32_t>(length));
    b.insert(b.end(), stream.begin(), stream.begin() + keep);
    return b;
  };
  const std::int32_t n = static_cast<std::int32_t>(stream.size());
  TCompressedStoredSkin stored;
  stored.LoadCompressedFile(dir.File("ok.vsk", file(3, n, stream.size())));
  EXPECT_EQ(Bytes(stored.CompressedData().begin(), stored.CompressedData().end()), stream);
  TSkinData data;
  // Attaching a stored skin that holds data loads it at once.
  data.SetCompressedStoredSkin(&stored);
  EXPECT_FALSE(data.Empty());

  // A version-4 file does not throw but leaves the stored skin empty.
  stored.LoadCompressedFile(dir.File("v4.vsk", file(4, n, stream.size())));
  EXPECT_TRUE(stored.IsEmpty());
  // A stream one byte shorter than its declared length throws, and the stored skin stays empty.
  EXPECT_THROW(stored.LoadCompressedFile(dir.File("cut.vsk", file(3, n, stream.size() - 1))),
               SkinError);
  EXPECT_TRUE(stored.IsEmpty());
  // A negative declared length throws.
  EXPECT_THROW(stored.LoadCompressedFile(dir.File("neg.vsk", file(3, -1, 0))), SkinError);
}

}  // namespace
}  // namespace skin

namespace skin {
namespace {

// ---- the program's own skin -------------------------------------------------------------------

Bytes ReadPackageFile() {
  // Copies the program's stored compressed package into a byte vector.
  const auto package = StoredSkinPackage();
  return {package.begin(), package.end()};
}

// Collects every rectangle of a skin object with its key.
class RectCollector final : public FieldVisitor {
 public:
  // Only rectangle fields are recorded, each paired with its key, in the order VisitFields reaches
  // them.
  std::vector<std::pair<std::string, Rect>> rects;
  void Int(std::string_view, int&, int) override {}
  void Color(std::string_view, int&, int) override {}
  void Bool(std::string_view, bool&) override {}
  void String(std::string_view, std::string&, std::string_view) override {}
  void PointKey(std::string_view, Point&) override {}
  void RectKey(std::string_view k, Rect& v) override { rects.emplace_back(std::string(k), v); }
  void FontStyles(std::string_view, TFontStyles&) override {}
  void Alignment(std::string_view, TAlignment&) override {}
  void MorphKind(std::string_view, TMorphKind&) override {}
  void Command(std::string_view, TStdCommand&) override {}
};

bool Inside(const Rect& r, const SkinBitmap& bmp) {
  // Right and bottom may equal the picture's width and height, so they act as exclusive edges. For
  // example, 0,0,160,145 fits a 160x145 picture.
  return r.left >= 0 && r.top >= 0 && r.right <= bmp.width && r.bottom <= bmp.height;
}

TEST(ProgramSkin, LoadsWithItsObjectsControlsAndPictures) {
  const Bytes stream = ReadPackageFile();
  ASSERT_FALSE(stream.empty());
  TCompressedStoredSkin stored;
  stored.SetCompressedData(stream);
  TSkinData data;
  Recorder r;
  r.Attach(data);
  // Attaching the stored skin performs the only load, so the three messages appear exactly once.
  data.SetCompressedStoredSkin(&stored);
  ASSERT_FALSE(data.Empty());
  EXPECT_EQ(r.messages,
            (std::vector<unsigned>{WM_SKIN_BEFORE_CHANGE, WM_SKIN_CHANGED, WM_SKIN_AFTER_CHANGE}));
  EXPECT_EQ(data.ObjectList().size(), 13u);
  EXPECT_EQ(data.ControlList().size(), 59u);
  EXPECT_EQ(data.Picture().width, 160);
  EXPECT_EQ(data.Picture().height, 145);
  EXPECT_TRUE(data.InActivePicture().Empty());
  EXPECT_TRUE(data.Mask().Empty());
  const std::pair<int, int> sizes[] = {{99, 63}, {49, 128}, {85, 94}, {382, 437}, {29, 15}};
  ASSERT_EQ(data.ActivePictures().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(data.ActivePictures()[i].width, sizes[i].first) << i;
    EXPECT_EQ(data.ActivePictures()[i].height, sizes[i].second) << i;
    EXPECT_EQ(data.ActivePictures()[i].bitcount, 8) << i;
  }
  EXPECT_EQ(data.GetIndex("MENUITEM"), 0);
  EXPECT_EQ(data.GetIndex("menuitem"), -1);
  // traybutton is the last of the 13 objects, and statuscombobox is the last of the 59 controls.
  EXPECT_EQ(data.GetIndex("traybutton"), 12);
  EXPECT_EQ(data.GetControlIndex("button"), 0);
  EXPECT_EQ(data.GetControlIndex("Button"), -1);
  EXPECT_EQ(data.GetControlIndex("statuscombobox"), 58);
  // this skin's frame points already lie in its client rectangle: reading changes none of them
  EXPECT_EQ(data.lefttoppoint, (Point{8, 30}));
  EXPECT_EQ(data.righttoppoint, (Point{150, 31}));
  EXPECT_EQ(data.leftbottompoint, (Point{6, 137}));
  EXPECT_EQ(data.rightbottompoint, (Point{154, 139}));
  EXPECT_EQ(data.maskrectarea, (Rect{4, 34, 197, 169}));  // no mask: kept as written
  EXPECT_EQ(data.PopupWindow().itemsrect, (Rect{12, 2, 97, 61}));
  EXPECT_EQ(data.HintWindow().windowpictureindex, 4);
  auto& caption = dynamic_cast<TDataSkinCaption&>(*data.ObjectList()[data.GetIndex("caption1")]);
  EXPECT_EQ(caption.fontstyle, TFontStyles{fsBold});
  EXPECT_EQ(caption.alignment, TAlignment::taLeftJustify);
  EXPECT_EQ(caption.morphkind, mkLeftGradient);
  auto& combo =
      dynamic_cast<TDataSkinComboBox&>(*data.ControlList()[data.GetControlIndex("combobox")]);
  EXPECT_EQ(combo.listboxname, "listbox");
  EXPECT_EQ(combo.buttonrect, (Rect{43, 2, 58, 17}));
}

TEST(ProgramSkin, EveryRectangleLiesInItsPicture) {
  const Bytes stream = ReadPackageFile();
  TSkinData data;
  // Loads straight from the compressed stream, without a stored skin or a notifier.
  data.LoadFromCompressedData(stream);
  ASSERT_FALSE(data.Empty());
  for (const auto& object : data.ObjectList()) {
    RectCollector rc;
    object->VisitFields(rc);
    const SkinBitmap* active = data.ActivePicture(object->activepictureindex);
    for (const auto& [key, r] : rc.rects) {
      if (r.IsEmpty() || key.find("text") != std::string::npos) continue;  // relative to the object
      // An object's skinrect lies in the main picture unless skinrectinapicture is set. Every
      // other rectangle lies in the active picture chosen by activepictureindex.
      const bool in_main = key == "skinrect" && !object->skinrectinapicture;
      const SkinBitmap* picture = in_main ? &data.Picture() : active;
      // ASSERT stops the whole test at the first object whose picture index finds no picture.
      ASSERT_NE(picture, nullptr) << object->IDName << " " << key;
      EXPECT_TRUE(Inside(r, *picture)) << object->IDName << " " << key;
    }
  }
  for (const auto& control : data.ControlList()) {
    // Every non-empty rectangle of a control is checked against the single active picture its
    // pictureindex names.
    const SkinBitmap* picture = data.ActivePicture(control->pictureindex);
    RectCollector rc;
    control->VisitFields(rc);
    for (const auto& [key, r] : rc.rects) {
      if (r.IsEmpty()) continue;
      ASSERT_NE(picture, nullptr) << control->IDName << " " << key;
      EXPECT_TRUE(Inside(r, *picture)) << control->IDName << " " << key;
    }
  }
}

}  // namespace
}  // namespace skin
