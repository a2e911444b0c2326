// The skin object classes: frame objects ([SKINOBJECTS]), control kinds ([SKINCONTROLS]) and the
// popup and hint window data, each reading and writing its own keys, and the type keyword tables.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "SkinDescription.h"
#include "SkinTypes.h"

namespace skin {

// ---- skin object classes --------------------------------------------------------------------

// Visits each field of a skin object with its key and default; one list per class drives both
// ReadFromDescription and WriteToDescription, so reader and writer cannot drift apart.
class FieldVisitor {
 public:
  // The destructor is virtual, so a concrete visitor can be destroyed through a FieldVisitor
  // pointer.
  virtual ~FieldVisitor() = default;
  // Every callback receives the field by non-const reference, so a single visitor type can either
  // fill the field from the description or take its value out. def is the default that goes with
  // the key.
  virtual void Int(std::string_view key, int& v, int def) = 0;
  // Has the same signature as Int. Colors are stored as plain int fields, so this separate
  // callback is the only thing that marks a key as a color.
  virtual void Color(std::string_view key, int& v, int def) = 0;
  // Takes no default argument, unlike Int, Color and String. The field's own member initializer is
  // the only starting value shown, and every bool field here starts false.
  virtual void Bool(std::string_view key, bool& v) = 0;
  // The default is a string_view, while the field is an owning std::string that the visitor may
  // assign.
  virtual void String(std::string_view key, std::string& v, std::string_view def) = 0;
  // Points and rects, like Bool, are visited without a default argument.
  virtual void PointKey(std::string_view key, Point& v) = 0;
  virtual void RectKey(std::string_view key, Rect& v) = 0;
  // FontStyles, Alignment, MorphKind and Command each have their own callback instead of going
  // through Int, so each type is handled as itself.
  virtual void FontStyles(std::string_view key, TFontStyles& v) = 0;
  virtual void Alignment(std::string_view key, TAlignment& v) = 0;
  virtual void MorphKind(std::string_view key, TMorphKind& v) = 0;
  virtual void Command(std::string_view key, TStdCommand& v) = 0;
};

// VisitFields is pure virtual, so this class is abstract and only its subclasses can be created.
// The class itself holds just the name.
class TDataSkinItem {  // what skin objects and skin controls share
 public:
  // Takes the name by value and moves it into IDName.
  explicit TDataSkinItem(std::string name) : IDName(std::move(name)) {}
  virtual ~TDataSkinItem() = default;
  // These are virtual but not pure. Subclasses supply their keys through VisitFields rather than
  // by overriding these methods.
  virtual void ReadFromDescription(const SkinDescription& d);
  // Not const, unlike the popup and hint window writers. VisitFields is non-const and hands out
  // non-const references, so writing needs a mutable object.
  virtual void WriteToDescription(SkinDescription& d);
  // The fields in key order, base class first.
  virtual void VisitFields(FieldVisitor& v) = 0;

  // Set only by the constructor. The factory functions pass their name argument through to it.
  std::string IDName;
};

// Frame objects ([SKINOBJECTS]).
class TDataSkinObject : public TDataSkinItem {
 public:
  using TDataSkinItem::TDataSkinItem;
  // Subclass overrides list these base keys first and then their own, following the key order rule
  // on VisitFields.
  void VisitFields(FieldVisitor& v) override;
  std::string hint;
  bool skinrectinapicture = false;
  Rect skinrect, activeskinrect, inactiveskinrect;
  int activepictureindex = -1;
  bool morphing = false;
  TMorphKind morphkind = mkDefault;
};

// Adds two rects to the frame object keys.
class TDataSkinButton : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  void VisitFields(FieldVisitor& v) override;
  Rect downrect, disableskinrsect;
};

// command starts as cmDefault until a description supplies another value.
class TDataSkinStdButton : public TDataSkinButton {
 public:
  using TDataSkinButton::TDataSkinButton;
  void VisitFields(FieldVisitor& v) override;
  TStdCommand command = cmDefault;
  Rect restorerect, restoreactiverect, restoredownrect, restoreinactiverect;
};

// Adds no fields and no VisitFields override, so its keys are exactly those of TDataSkinStdButton.
// Only its type differs.
class TDataSkinMainMenuBarButton : public TDataSkinStdButton {
 public:
  using TDataSkinStdButton::TDataSkinStdButton;
};

// Derives straight from TDataSkinObject, not from TDataSkinMainMenuItem. Fields with matching
// names in the two classes are therefore separate, unrelated members.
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

// Compared with TDataSkinMenuItem, it has a downrect and downfontcolor but no divider fields.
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

// Adds nothing to TDataSkinMainMenuItem, so it reads and writes exactly the same keys.
class TDataSkinMainMenuBarItem : public TDataSkinMainMenuItem {
 public:
  using TDataSkinMainMenuItem::TDataSkinMainMenuItem;
};

// The text position, font and shadow keys go with the caption rect. The frame rects and offsets
// are a second set of keys in the same object.
class TDataSkinCaption : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  void VisitFields(FieldVisitor& v) override;
  Rect textrect;
  std::string fontname = "Arial";
  int fontheight = 14;
  TFontStyles fontstyle = 0;
  int fontcolor = 0, activefontcolor = 0;
  // Starts centered rather than at the enumeration's first value.
  TAlignment alignment = TAlignment::taCenter;
  bool shadow = false;
  int shadowcolor = 0, activeshadowcolor = 0;
  Rect framerect, activeframerect, frametextrect;
  int frameleftoffset = 0, framerightoffset = 0;
};

// countframes starts at 1 and timerinterval at 50, so an object whose description omits these keys
// keeps those values.
class TDataSkinAnimate : public TDataSkinObject {
 public:
  using TDataSkinObject::TDataSkinObject;
  void VisitFields(FieldVisitor& v) override;
  int countframes = 1;
  bool cycle = false, buttonstyle = false;
  int timerinterval = 50;
  TStdCommand command = cmDefault;
};

// Adds no fields. Its override exists to change which inherited keys are visited.
class TDataUserObject : public TDataSkinObject {  // reads only skinrect
 public:
  using TDataSkinObject::TDataSkinObject;
  void VisitFields(FieldVisitor& v) override;
};

// Control kinds ([SKINCONTROLS]).
class TDataSkinControl : public TDataSkinItem {
 public:
  using TDataSkinItem::TDataSkinItem;
  // pictureindex and maskpictureindex both start at -1 rather than 0.
  void VisitFields(FieldVisitor& v) override;
  int pictureindex = -1, maskpictureindex = -1;
  Rect skinrect;
};

// The four corner points and clientrect are inherited by most control kinds below; the classes
// that derive straight from TDataSkinControl do not get them.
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
  // prefix defaults to empty, which gives the plain font keys. A control holding a second
  // SkinFont, such as captionfont or fixedfont, must visit it with a different prefix, or both
  // would use the same keys.
  void Visit(FieldVisitor& v, std::string_view prefix = "");
};

// Repeats morphing and morphkind from TDataSkinObject because control kinds are not under that
// class.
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

// Adds only the track button rect to the button control keys.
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

// Adds background colors to the edit control keys.
class TDataSkinMemoControl : public TDataSkinEditControl {
 public:
  using TDataSkinEditControl::TDataSkinEditControl;
  void VisitFields(FieldVisitor& v) override;
  int bgcolor = 0, activebgcolor = 0;
};

// Holds two fonts, font and captionfont, which need distinct prefixes. The scrollbar fields hold
// names, not objects, and start nonempty.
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
  // These names keep their nonempty defaults when the description leaves the keys out.
  std::string vscrollbarname = "vscrollbar", hscrollbarname = "hscrollbar",
              bothhscrollbarname = "bothhscrollbar";
};

// Adds the check area and the checked and unchecked images to the list box keys.
class TDataSkinCheckListBox : public TDataSkinListBox {
 public:
  using TDataSkinListBox::TDataSkinListBox;
  void VisitFields(FieldVisitor& v) override;
  Rect itemcheckrect, checkimagerect, uncheckimagerect;
};

// listboxname starts empty, unlike the list box's scrollbar names.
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

// Like the button control, it carries its own morphing and morphkind fields.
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

// thumboffset1 and thumboffset2 start at 0.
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
  // Takes no prefix, so a control can hold only one SkinUpDownButtons without key clashes.
  void Visit(FieldVisitor& v);
};

// Shares the button set with TDataSkinUpDownControl, so both read the same six rect keys.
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

// Has no VisitFields override, so its keys are exactly those of TDataSkinCustomControl.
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

// Holds close, horizontal roll and vertical roll buttons in three looks each, plus separate skin
// and caption rects for the rolled states.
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

// font and fixedfont are two SkinFont members, so they must be visited with different prefixes.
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

// Derives from TDataSkinControl, so it has no corner points or clientrect. activefontcolor starts
// nonzero, unlike the other color fields.
class TDataSkinStdLabelControl : public TDataSkinControl {
 public:
  using TDataSkinControl::TDataSkinControl;
  void VisitFields(FieldVisitor& v) override;
  SkinFont font;
  int activefontcolor = 16711680;
};

// The five string fields hold names, not objects.
class TDataSkinMainMenuBar : public TDataSkinControl {
 public:
  using TDataSkinControl::TDataSkinControl;
  void VisitFields(FieldVisitor& v) override;
  Rect itemsrect;
  std::string menubaritem, closebutton, minbutton, maxbutton, sysmenubutton;
  int trackmarkcolor = 0, trackmarkactivecolor = 0;
};

// Derives from TDataSkinControl, so it declares its own corner points and clientrect instead of
// inheriting them.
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

// The three classes below add nothing, so they share these keys exactly and differ only in type.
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

// Adds only a light and a dark color to the control keys.
class TDataSkinBevel : public TDataSkinControl {
 public:
  using TDataSkinControl::TDataSkinControl;
  void VisitFields(FieldVisitor& v) override;
  int lightcolor = 0, darkcolor = 0;
};

// Holds separate ruler and thumb rects for the horizontal and vertical orientations.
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
  // Not a TDataSkinItem: there is no name and no VisitFields, and it reads and writes its own keys
  // directly.
  void ReadFromDescription(const SkinDescription& d);
  // Const, unlike the item writers, so writing never changes the window data.
  void WriteToDescription(SkinDescription& d) const;
  int windowpictureindex = -1, maskpictureindex = -1;
  Point lefttoppoint, righttoppoint, leftbottompoint, rightbottompoint;
  Rect itemsrect;
  int scrollmarkercolor = 0, scrollmarkeractivecolor = 0;
  bool leftstretch = false, rightstretch = false, topstretch = false, bottomstretch = false;
};

// Shares the corner points and stretch flags with the popup window, but has a clientrect and a
// font instead of items and scroll markers.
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
// Follows the same rules as CreateSkinObject. Callers must check for null before use, and name
// ends up as the result's IDName.
std::unique_ptr<TDataSkinControl> CreateSkinControl(std::string_view type, std::string name);
// Every type keyword, in table order: for tools and tests that walk the whole tree.
std::span<const std::string_view> SkinObjectTypes();
// A read-only view of const entries. Callers can walk the keywords in table order but cannot
// change the table.
std::span<const std::string_view> SkinControlTypes();

}  // namespace skin
