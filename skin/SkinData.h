// The in-memory skin: the stored skin package (zlib stream of pictures and description text),
// the ini-style skin description with its value forms, the skin object classes that frame and
// controls look up by name, and TSkinData, which loads them all. Portable: no Windows header;
// pictures are held as the BMP files of the package (SkinData_win.h turns them into GDI bitmaps).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "SkinConst.h"
#include "SkinTypes.h"

namespace skin {

// Every failure of a load or a pack: damaged stream, bad picture, malformed point or rectangle.
class SkinError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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
  void SetLines(const std::vector<std::string>& lines);

  bool SectionExists(std::string_view section) const;
  // Null when the key is absent; a present key with nothing after "=" gives an empty string.
  const std::string* Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  // One past the largest decimal key ("0", "1", ...) of the section: numbered entries end there.
  int IndexKeyLimit(std::string_view section) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  std::string Text() const;  // lines ended by CR LF

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;  // a line without "=" has no key
    std::unordered_map<std::string, std::size_t> index;     // lower-case key -> its first line
  };
  const Section* FindSection(std::string_view name) const;
  Section& AddSection(std::string_view name);
  static void AddKey(Section& s, std::string key, std::string value);
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> index_;  // lower-case section name -> section
};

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

// ---- skin object classes --------------------------------------------------------------------

// Visits each field of a skin object with its key and default; one list per class drives both
// ReadFromDescription and WriteToDescription, so reader and writer cannot drift apart.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Int(std::string_view key, int& v, int def) = 0;
  virtual void Color(std::string_view key, int& v, int def) = 0;
  virtual void Bool(std::string_view key, bool& v) = 0;
  virtual void String(std::string_view key, std::string& v, std::string_view def) = 0;
  virtual void PointKey(std::string_view key, Point& v) = 0;
  virtual void RectKey(std::string_view key, Rect& v) = 0;
  virtual void FontStyles(std::string_view key, TFontStyles& v) = 0;
  virtual void Alignment(std::string_view key, TAlignment& v) = 0;
  virtual void MorphKind(std::string_view key, TMorphKind& v) = 0;
  virtual void Command(std::string_view key, TStdCommand& v) = 0;
};

class TDataSkinItem {  // what skin objects and skin controls share
 public:
  explicit TDataSkinItem(std::string name) : IDName(std::move(name)) {}
  virtual ~TDataSkinItem() = default;
  virtual void ReadFromDescription(const SkinDescription& d);
  virtual void WriteToDescription(SkinDescription& d);
  // The fields in key order, base class first.
  virtual void VisitFields(FieldVisitor& v) = 0;

  std::string IDName;
};

// Frame objects ([SKINOBJECTS]).
class TDataSkinObject : public TDataSkinItem {
 public:
  using TDataSkinItem::TDataSkinItem;
  void VisitFields(FieldVisitor& v) override;
  std::string hint;
  bool skinrectinapicture = false;
  Rect skinrect, activeskinrect, inactiveskinrect;
  int activepictureindex = -1;
  bool morphing = false;
  TMorphKind morphkind = mkDefault;
};

class TDataSkinButton : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  void VisitFields(FieldVisitor& v) override;
  Rect downrect, disableskinrsect;
};

class TDataSkinStdButton : public TDataSkinButton {
 public:
  using TDataSkinButton::TDataSkinButton;
  void VisitFields(FieldVisitor& v) override;
  TStdCommand command = cmDefault;
  Rect restorerect, restoreactiverect, restoredownrect, restoreinactiverect;
};

class TDataSkinMainMenuBarButton : public TDataSkinStdButton {
 public:
  using TDataSkinStdButton::TDataSkinStdButton;
};

class TDataSkinMenuItem : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  void VisitFields(FieldVisitor& v) override;
  int itemleftoffset = 0, itemrightoffset = 0;
  Rect dividerrect;
  int dividerleftoffset = 0, dividerrightoffset = 0;
  Rect textrect;
  std::string fontname = "Arial";
  int fontheight = 14;
  TFontStyles fontstyle = 0;
  int fontcolor = 0, activefontcolor = 0, unenabledfontcolor = 0;
};

class TDataSkinMainMenuItem : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  void VisitFields(FieldVisitor& v) override;
  int itemleftoffset = 0, itemrightoffset = 0;
  Rect downrect, textrect;
  std::string fontname = "Arial";
  int fontheight = 14;
  TFontStyles fontstyle = 0;
  int fontcolor = 0, activefontcolor = 0, downfontcolor = 0, unenabledfontcolor = 0;
};

class TDataSkinMainMenuBarItem : public TDataSkinMainMenuItem {
 public:
  using TDataSkinMainMenuItem::TDataSkinMainMenuItem;
};

class TDataSkinCaption : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  void VisitFields(FieldVisitor& v) override;
  Rect textrect;
  std::string fontname = "Arial";
  int fontheight = 14;
  TFontStyles fontstyle = 0;
  int fontcolor = 0, activefontcolor = 0;
  TAlignment alignment = TAlignment::taCenter;
  bool shadow = false;
  int shadowcolor = 0, activeshadowcolor = 0;
  Rect framerect, activeframerect, frametextrect;
  int frameleftoffset = 0, framerightoffset = 0;
};

class TDataSkinAnimate : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  void VisitFields(FieldVisitor& v) override;
  int countframes = 1;
  bool cycle = false, buttonstyle = false;
  int timerinterval = 50;
  TStdCommand command = cmDefault;
};

class TDataUserObject : public TDataSkinObject {  // reads only skinrect
 public:
  using TDataSkinObject::TDataSkinObject;
  void VisitFields(FieldVisitor& v) override;
};

// Control kinds ([SKINCONTROLS]).
class TDataSkinControl : public TDataSkinItem {
 public:
  using TDataSkinItem::TDataSkinItem;
  void VisitFields(FieldVisitor& v) override;
  int pictureindex = -1, maskpictureindex = -1;
  Rect skinrect;
};

class TDataSkinCustomControl : public TDataSkinControl {
 public:
  using TDataSkinControl::TDataSkinControl;
  void VisitFields(FieldVisitor& v) override;
  Point lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
  Rect clientrect;
};

// The font keys many control kinds share: fontname, fontheight, fontstyle, fontcolor.
struct SkinFont {
  std::string fontname = "Arial";
  int fontheight = 14;
  TFontStyles fontstyle = 0;
  int fontcolor = 0;
  void Visit(FieldVisitor& v, std::string_view prefix = "");
};

class TDataSkinButtonControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  SkinFont font;
  int activefontcolor = 0, downfontcolor = 0, disabledfontcolor = 0;
  Rect activeskinrect, downskinrect, disabledskinrect;
  bool morphing = false;
  TMorphKind morphkind = mkDefault;
};

class TDataSkinMenuButtonControl : public TDataSkinButtonControl {
 public:
  using TDataSkinButtonControl::TDataSkinButtonControl;
  void VisitFields(FieldVisitor& v) override;
  Rect trackbuttonrect;
};

class TDataSkinEditControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  Rect activeskinrect;
  SkinFont font;
  int disabledfontcolor = 0, activefontcolor = 0;
  Rect buttonrect, activebuttonrect, downbuttonrect, unenabledbuttonrect;
};

class TDataSkinMemoControl : public TDataSkinEditControl {
 public:
  using TDataSkinEditControl::TDataSkinEditControl;
  void VisitFields(FieldVisitor& v) override;
  int bgcolor = 0, activebgcolor = 0;
};

class TDataSkinListBox : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  Rect itemrect, activeitemrect, focusitemrect;
  int itemleftoffset = 0, itemrightoffset = 0;
  Rect itemtextrect;
  SkinFont font;
  int activefontcolor = 0, focusfontcolor = 0;
  Rect captionrect;
  SkinFont captionfont;
  Rect upbuttonrect, activeupbuttonrect, downupbuttonrect;
  Rect downbuttonrect, activedownbuttonrect, downdownbuttonrect;
  Rect checkbuttonrect, activecheckbuttonrect, downcheckbuttonrect;
  std::string vscrollbarname = "vscrollbar", hscrollbarname = "hscrollbar",
              bothhscrollbarname = "bothhscrollbar";
};

class TDataSkinCheckListBox : public TDataSkinListBox {
 public:
  using TDataSkinListBox::TDataSkinListBox;
  void VisitFields(FieldVisitor& v) override;
  Rect itemcheckrect, checkimagerect, uncheckimagerect;
};

class TDataSkinComboBox : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  Rect itemrect, focusitemrect;
  int itemleftoffset = 0, itemrightoffset = 0;
  Rect itemtextrect;
  SkinFont font;
  int focusfontcolor = 0;
  std::string listboxname;
  Rect buttonrect, activebuttonrect, downbuttonrect, unenabledbuttonrect;
};

class TDataSkinCheckRadioControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  SkinFont font;
  int activefontcolor = 0, unenabledfontcolor = 0, framefontcolor = 0;
  Rect activeskinrect, checkimagearea, textarea, checkimagerect, uncheckimagerect,
      activecheckimagerect, activeuncheckimagerect, unenabledcheckimagerect,
      unenableduncheckimagerect;
  bool morphing = false;
  TMorphKind morphkind = mkDefault;
};

class TDataSkinPanelControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  int bgpictureindex = -1;
  Rect captionrect;
  TAlignment alignment = TAlignment::taCenter;
  SkinFont font;
  Rect checkimagerect, uncheckimagerect;
};

class TDataSkinScrollBarControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  Rect trackarea, upbuttonrect, activeupbuttonrect, downupbuttonrect, downbuttonrect,
      activedownbuttonrect, downdownbuttonrect, thumbrect, activethumbrect, downthumbrect;
  int thumboffset1 = 0, thumboffset2 = 0;
  Rect glyphrect, activeglyphrect, downglyphrect;
};

class TDataSkinLabelControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  SkinFont font;
};

// Up and down buttons in three looks each, shared by the spin edit and the up-down control.
struct SkinUpDownButtons {
  Rect upbuttonrect, activeupbuttonrect, downupbuttonrect;
  Rect downbuttonrect, activedownbuttonrect, downdownbuttonrect;
  void Visit(FieldVisitor& v);
};

class TDataSkinSpinEditControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  Rect activeskinrect;
  SkinFont font;
  SkinUpDownButtons buttons;
};

class TDataSkinUpDownControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  SkinUpDownButtons buttons;
};

class TDataSkinControlBar : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  Rect itemrect;
  int bgpictureindex = -1;
};

class TDataSkinGaugeControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  Rect progressarea, progressrect;
  int beginoffset = 0, endoffset = 0;
  bool vertical = false;
  SkinFont font;
};

class TDataSkinTrackBarControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  Rect trackarea, buttonrect, activebuttonrect;
  bool vertical = false;
};

class TDataSkinSplitterControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
};

class TDataSkinScrollBoxControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  int bgpictureindex = -1;
};

class TDataSkinExPanelControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  Rect closebuttonrect, activeclosebuttonrect, downclosebuttonrect;
  Rect hrollbuttonrect, activehrollbuttonrect, downhrollbuttonrect;
  Rect vrollbuttonrect, activevrollbuttonrect, downvrollbuttonrect;
  int rollleftoffset = 0, rollrightoffset = 0, rolltopoffset = 0, rollbottomoffset = 0;
  Rect rollhskinrect, rollvskinrect;
  Rect captionrect, rollhcaptionrect, rollvcaptionrect;
  SkinFont font;
};

class TDataSkinGridControl : public TDataSkinCustomControl {
 public:
  using TDataSkinCustomControl::TDataSkinCustomControl;
  void VisitFields(FieldVisitor& v) override;
  Rect fixedcellrect, selectcellrect, focuscellrect;
  int fixedcellleftoffset = 0, fixedcellrightoffset = 0;
  Rect fixedcelltextrect;
  int cellleftoffset = 0, cellrightoffset = 0;
  Rect celltextrect;
  int linescolor = 0, bgcolor = 0;
  SkinFont font, fixedfont;
  int selectfontcolor = 0, focusfontcolor = 0;
};

class TDataSkinStdLabelControl : public TDataSkinControl {
 public:
  using TDataSkinControl::TDataSkinControl;
  void VisitFields(FieldVisitor& v) override;
  SkinFont font;
  int activefontcolor = 16711680;
};

class TDataSkinMainMenuBar : public TDataSkinControl {
 public:
  using TDataSkinControl::TDataSkinControl;
  void VisitFields(FieldVisitor& v) override;
  Rect itemsrect;
  std::string menubaritem, closebutton, minbutton, maxbutton, sysmenubutton;
  int trackmarkcolor = 0, trackmarkactivecolor = 0;
};

class TDataSkinTabControl : public TDataSkinControl {
 public:
  using TDataSkinControl::TDataSkinControl;
  void VisitFields(FieldVisitor& v) override;
  Rect tabrect, activetabrect, focustabrect, mouseintabrect;
  Rect clientrect;
  int bgpictureindex = -1;
  Point lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
  int tableftoffset = 0, tabrightoffset = 0;
  Rect tabsbgrect;
  SkinFont font;
  int activefontcolor = 0, focusfontcolor = 0;
  std::string updown;
};

class TDataSkinFontBgControl : public TDataSkinControl {  // tree view, list view, rich edit
 public:
  using TDataSkinControl::TDataSkinControl;
  void VisitFields(FieldVisitor& v) override;
  SkinFont font;
  int bgcolor = 0;
};

class TDataSkinTreeView : public TDataSkinFontBgControl {
 public:
  using TDataSkinFontBgControl::TDataSkinFontBgControl;
};

class TDataSkinListView : public TDataSkinFontBgControl {
 public:
  using TDataSkinFontBgControl::TDataSkinFontBgControl;
};

class TDataSkinRichEdit : public TDataSkinFontBgControl {
 public:
  using TDataSkinFontBgControl::TDataSkinFontBgControl;
};

class TDataSkinBevel : public TDataSkinControl {
 public:
  using TDataSkinControl::TDataSkinControl;
  void VisitFields(FieldVisitor& v) override;
  int lightcolor = 0, darkcolor = 0;
};

class TDataSkinSlider : public TDataSkinControl {
 public:
  using TDataSkinControl::TDataSkinControl;
  void VisitFields(FieldVisitor& v) override;
  int bgcolor = 0;
  Rect hrulerrect, hthumbrect, vrulerrect, vthumbrect;
  int edgesize = 0, pointscolor = 0;
};

// The stand-alone window data of [POPUPWINDOW] and [HINTWINDOW].
class TDataSkinPopupWindow {
 public:
  void ReadFromDescription(const SkinDescription& d);
  void WriteToDescription(SkinDescription& d) const;
  int windowpictureindex = -1, maskpictureindex = -1;
  Point lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
  Rect itemsrect;
  int scrollmarkercolor = 0, scrollmarkeractivecolor = 0;
  bool leftstretch = false, rightstretch = false, topstretch = false, bottomstretch = false;
};

class TDataSkinHintWindow {
 public:
  void ReadFromDescription(const SkinDescription& d);
  void WriteToDescription(SkinDescription& d) const;
  int windowpictureindex = -1, maskpictureindex = -1;
  Point lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
  Rect clientrect;
  std::string fontname = "Arial";
  int fontheight = 12;  // before any load; the description's default is 14
  TFontStyles fontstyle = 0;
  int fontcolor = 0;
  bool leftstretch = false, rightstretch = false, topstretch = false, bottomstretch = false;
};

// Creates the class a type keyword names (compared exactly); null for an unknown keyword.
std::unique_ptr<TDataSkinObject> CreateSkinObject(std::string_view type, std::string name);
std::unique_ptr<TDataSkinControl> CreateSkinControl(std::string_view type, std::string name);
// Every type keyword, in table order: for tools and tests that walk the whole tree.
std::span<const std::string_view> SkinObjectTypes();
std::span<const std::string_view> SkinControlTypes();

// ---- pictures and the package -----------------------------------------------------------------

// One picture of the package, kept as its complete, checked BMP file.
struct SkinBitmap {
  std::vector<std::uint8_t> file;  // empty: no picture
  int width = 0, height = 0, bitcount = 0;
  bool Empty() const { return file.empty(); }
  void Clear() { *this = SkinBitmap(); }
};

// Checks one BMP file at the start of `data` and returns it; its length is the bfSize of its own
// header. Throws SkinError when it does not begin with "BM", is cut short, or claims sizes that
// its bytes do not hold.
SkinBitmap ReadBmp(std::span<const std::uint8_t> data);

// Inflates a zlib stream in 4,096-byte blocks; SkinError "compression error" when it is damaged.
std::vector<std::uint8_t> InflateStream(std::span<const std::uint8_t> source);
// Deflates at level 9; SkinError "error" on failure.
std::vector<std::uint8_t> DeflateStream(std::span<const std::uint8_t> source);

constexpr int kSkinFormatVersion = 3;

// Holds the zlib stream of a skin package.
class TCompressedStoredSkin {
 public:
  bool IsEmpty() const { return data_.empty(); }
  std::span<const std::uint8_t> CompressedData() const { return data_; }
  void SetCompressedData(std::vector<std::uint8_t> data) { data_ = std::move(data); }

  // At design time the setters run the operations below with the full path and keep the name
  // part; at any other time they only store the string.
  void SetFileName(const std::string& path);
  void SetCompressedFileName(const std::string& path);
  bool designing = false;  // design time and not loading the form

  // Builds the package from a description file and the BMP files beside it. False, with the
  // buffer unchanged, when a main section is missing; SkinError when a file cannot be read.
  bool PackSkinDescription(const std::string& path);
  // Fills the buffer from a compressed skin file (format version, length, zlib stream).
  void LoadCompressedFile(const std::string& path);

  std::string FileName, CompressedFileName, Description;

 private:
  std::vector<std::uint8_t> data_;
};

// Named interface strings, NAME=value lines; 114 lines from creation.
class TResourceStrData {
 public:
  TResourceStrData();
  std::string GetResStr(std::string_view name) const;
  void SetResStrings(const std::vector<std::string>& lines) { ResStrings = lines; }
  std::vector<std::string> ResStrings;
  int CharSet = 1;  // DEFAULT_CHARSET
};


class TSkinData {
 public:
  TSkinData();
  ~TSkinData();
  TSkinData(const TSkinData&) = delete;
  TSkinData& operator=(const TSkinData&) = delete;

  // Sends one skin message to the forms, owner form first (SkinData_win.h supplies one).
  using Notifier = std::function<void(TSkinData& sender, unsigned message)>;
  void SetNotifier(Notifier n) { notify_ = std::move(n); }
  bool designing = false;

  // Stores the reference and, outside design time, loads from it at once.
  void SetCompressedStoredSkin(TCompressedStoredSkin* s);
  TCompressedStoredSkin* CompressedStoredSkin() const { return stored_; }
  void SetResourceStrData(TResourceStrData* r);
  TResourceStrData* ResourceStrData() const { return strings_; }
  // A referenced component is going away: drop the reference, keep the loaded skin.
  void Notification(const void* removed);

  // Inflates the stored skin and reads it. Throws SkinError when the package is damaged; the skin
  // data is then left cleared and Empty.
  void LoadFromStoredSkin();
  // The same from a zlib stream given directly (the program's embedded package).
  void LoadFromCompressedData(std::span<const std::uint8_t> data);
  // The same from a package that is already inflated.
  void LoadFromPackage(std::span<const std::uint8_t> package);
  void ClearObjects();
  void ClearAll();

  int GetIndex(std::string_view name) const;
  int GetControlIndex(std::string_view name) const;
  const std::vector<std::unique_ptr<TDataSkinObject>>& ObjectList() const { return objects_; }
  const std::vector<std::unique_ptr<TDataSkinControl>>& ControlList() const { return controls_; }
  bool Empty() const { return empty_; }

  const SkinBitmap& Picture() const { return picture_; }
  const SkinBitmap& InActivePicture() const { return inactive_picture_; }
  const SkinBitmap& Mask() const { return mask_; }
  const std::vector<SkinBitmap>& ActivePictures() const { return active_pictures_; }
  // Item K of ActivePictures, or null for −1 and every index outside the list.
  const SkinBitmap* ActivePicture(int index) const;
  const std::vector<std::string>& ActivePictureNames() const { return active_picture_names_; }
  const TDataSkinPopupWindow& PopupWindow() const { return popup_window_; }
  const TDataSkinHintWindow& HintWindow() const { return hint_window_; }

  std::string PictureName, InActivePictureName, MaskName;
  std::string SkinName, SkinAuthor, AuthorEmail, AuthorURL, SkinComments;

  // [FORMINFO], after the adjustments made on reading.
  Point lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
  Rect clientrect;
  int bgpictureindex = -1, mdibgpictureindex = -1;
  bool leftstretch = false, rightstretch = false, topstretch = false, bottomstretch = false;
  Rect maskrectarea;
  Point hittestlefttoppoint, hittestrighttoppoint, hittestleftbottompoint,
      hittestrightbottompoint;
  Rect buttonsrect, captionrect;
  int buttonsoffset = 0;
  bool buttonsinleft = false, mainmenupopupup = false;
  int borderwidth = 0;
  bool autorenderinginactiveimage = false;
  TSkinInActiveEffect inactiveeffect = ieBrightness;

 private:
  void SendSkinMessage(unsigned message);
  void BeginLoad();
  void EndLoad();
  void ReadPackage(std::span<const std::uint8_t> package);
  void ReadFormInfo(const SkinDescription& d);
  void ReadObjects(const SkinDescription& d);

  TCompressedStoredSkin* stored_ = nullptr;
  TResourceStrData* strings_ = nullptr;
  Notifier notify_;
  bool empty_ = true;
  SkinBitmap picture_, inactive_picture_, mask_;
  std::vector<SkinBitmap> active_pictures_;
  std::vector<std::string> active_picture_names_;
  std::vector<std::unique_ptr<TDataSkinObject>> objects_;
  std::vector<std::unique_ptr<TDataSkinControl>> controls_;
  TDataSkinPopupWindow popup_window_;
  TDataSkinHintWindow hint_window_;
};

}  // namespace skin
