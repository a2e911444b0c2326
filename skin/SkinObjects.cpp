// The skin object classes: one field list per class drives both reading and writing.
#include "SkinObjects.h"

#include <vector>

namespace skin {

namespace {

// Sets each visited field from the given section of the description; only Int, Color and String
// pass their default on, the other kinds read through helpers that take no default. The section is
// held as a view, so the string it refers to must outlive the reader.
class DescriptionReader final : public FieldVisitor {
 public:
  DescriptionReader(const SkinDescription& d, std::string_view section) : d_(d), s_(section) {}
  // Colours are stored as plain integers, so Color reads like Int.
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

// Writes each visited field's current value under the same key that DescriptionReader reads;
// defaults are ignored. Fields come in by non-const reference because the visitor interface is
// shared with reading.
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

// Reading and writing both run VisitFields with the section named by IDName, so a key added to a
// VisitFields list is both read and written with the same name.
void TDataSkinItem::ReadFromDescription(const SkinDescription& d) {
  DescriptionReader r(d, IDName);
  VisitFields(r);
}

void TDataSkinItem::WriteToDescription(SkinDescription& d) {
  DescriptionWriter w(d, IDName);
  VisitFields(w);
}

// Each key is the prefix followed by the font key. Example: prefix "fixed" gives "fixedfontname",
// "fixedfontheight", "fixedfontstyle" and "fixedfontcolor". Defaults are Arial, height 14 and
// colour 0.
void SkinFont::Visit(FieldVisitor& v, std::string_view prefix) {
  std::string p(prefix);
  v.String(p + "fontname", fontname, "Arial");
  v.Int(p + "fontheight", fontheight, 14);
  v.FontStyles(p + "fontstyle", fontstyle);
  v.Color(p + "fontcolor", fontcolor, 0);
}

// The six button rectangle keys shared by the spin edit and up/down controls; they are visited
// without a prefix, so they sit beside the owner's other keys in one section.
void SkinUpDownButtons::Visit(FieldVisitor& v) {
  v.RectKey("upbuttonrect", upbuttonrect);
  v.RectKey("activeupbuttonrect", activeupbuttonrect);
  v.RectKey("downupbuttonrect", downupbuttonrect);
  v.RectKey("downbuttonrect", downbuttonrect);
  v.RectKey("activedownbuttonrect", activedownbuttonrect);
  v.RectKey("downdownbuttonrect", downdownbuttonrect);
}

// Fields every frame object has; a picture index of -1 is the default when the key is missing.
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

// Each derived list first visits its base list, so base keys come first and derived keys follow.
void TDataSkinButton::VisitFields(FieldVisitor& v) {
  TDataSkinObject::VisitFields(v);
  v.RectKey("downrect", downrect);
  v.RectKey("disableskinrsect", disableskinrsect);  // the key is spelled so
}

// Adds the standard command and the rectangles for the restore state.
void TDataSkinStdButton::VisitFields(FieldVisitor& v) {
  TDataSkinButton::VisitFields(v);
  v.Command("command", command);
  v.RectKey("restorerect", restorerect);
  v.RectKey("restoreactiverect", restoreactiverect);
  v.RectKey("restoredownrect", restoredownrect);
  v.RectKey("restoreinactiverect", restoreinactiverect);
}

// Font keys are listed inline here rather than through SkinFont, but use the same unprefixed names
// and defaults.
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

// The main menu bar item has a down rectangle and colour but no divider keys.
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
  // The key is written with a capital C here, unlike the menu item's key; it is read and written
  // exactly as spelled.
  v.Color("unenabledfontColor", unenabledfontcolor, 0);
}

// The caption adds text, shadow and frame keys; alignment and shadow read through helpers without
// defaults.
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

// Defaults: one frame and a 50 interval when the keys are missing.
void TDataSkinAnimate::VisitFields(FieldVisitor& v) {
  TDataSkinObject::VisitFields(v);
  v.Int("countframes", countframes, 1);
  v.Bool("cycle", cycle);
  v.Bool("buttonstyle", buttonstyle);
  v.Int("timerinterval", timerinterval, 50);
  v.Command("command", command);
}

// Only the skin rectangle, without the base object fields.
void TDataUserObject::VisitFields(FieldVisitor& v) { v.RectKey("skinrect", skinrect); }

// Fields every control has; both picture indexes default to -1.
void TDataSkinControl::VisitFields(FieldVisitor& v) {
  v.Int("pictureindex", pictureindex, -1);
  v.Int("maskpictureindex", maskpictureindex, -1);
  v.RectKey("skinrect", skinrect);
}

// Adds the four corner points and the client rectangle used to stretch a control picture.
void TDataSkinCustomControl::VisitFields(FieldVisitor& v) {
  TDataSkinControl::VisitFields(v);
  v.PointKey("lefttoppoint", lefttoppoint);
  v.PointKey("righttoppoint", righttoppoint);
  v.PointKey("leftbottompoint", leftbottompoint);
  v.PointKey("rightbottompoint", rightbottompoint);
  v.RectKey("clientrect", clientrect);
}

// The font uses unprefixed keys, so "fontname" and the like sit directly in the control's section.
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

// Adds only the track button rectangle to the button control's keys.
void TDataSkinMenuButtonControl::VisitFields(FieldVisitor& v) {
  TDataSkinButtonControl::VisitFields(v);
  v.RectKey("trackbuttonrect", trackbuttonrect);
}

// The edit list adds the active rectangle, font and four button states.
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

// The memo keeps every edit key and adds two background colours.
void TDataSkinMemoControl::VisitFields(FieldVisitor& v) {
  TDataSkinEditControl::VisitFields(v);
  v.Color("bgcolor", bgcolor, 0);
  v.Color("activebgcolor", activebgcolor, 0);
}

// The caption font uses the "caption" prefix, so its keys do not clash with the item font; the
// three scroll bar names default to their own keys' spelling.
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

// Adds the check area and two check images to all list box keys.
void TDataSkinCheckListBox::VisitFields(FieldVisitor& v) {
  TDataSkinListBox::VisitFields(v);
  v.RectKey("itemcheckrect", itemcheckrect);
  v.RectKey("checkimagerect", checkimagerect);
  v.RectKey("uncheckimagerect", uncheckimagerect);
}

// The list box name defaults to empty when the key is missing.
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

// Check and radio controls share one list with images for each check, state and enablement.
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

// Background picture index defaults to -1.
void TDataSkinPanelControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.Int("bgpictureindex", bgpictureindex, -1);
  v.RectKey("captionrect", captionrect);
  v.Alignment("alignment", alignment);
  font.Visit(v);
  v.RectKey("checkimagerect", checkimagerect);
  v.RectKey("uncheckimagerect", uncheckimagerect);
}

// Track, three button states for each direction, thumb with two offsets and the glyph states.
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

// A label adds only its font to the custom control keys.
void TDataSkinLabelControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  font.Visit(v);
}

// The spin edit adds the active rectangle and font, then the shared up/down button keys.
void TDataSkinSpinEditControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("activeskinrect", activeskinrect);
  font.Visit(v);
  buttons.Visit(v);
}

// The up/down control visits only the shared button keys beyond the custom control's.
void TDataSkinUpDownControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  buttons.Visit(v);
}

// Adds an item rectangle and a background picture index defaulting to -1.
void TDataSkinControlBar::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("itemrect", itemrect);
  v.Int("bgpictureindex", bgpictureindex, -1);
}

// Progress area, offsets, orientation and font.
void TDataSkinGaugeControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("progressarea", progressarea);
  v.RectKey("progressrect", progressrect);
  v.Int("beginoffset", beginoffset, 0);
  v.Int("endoffset", endoffset, 0);
  v.Bool("vertical", vertical);
  font.Visit(v);
}

// Track area, two button states and orientation.
void TDataSkinTrackBarControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.RectKey("trackarea", trackarea);
  v.RectKey("buttonrect", buttonrect);
  v.RectKey("activebuttonrect", activebuttonrect);
  v.Bool("vertical", vertical);
}

// Only a background picture index beyond the custom control keys.
void TDataSkinScrollBoxControl::VisitFields(FieldVisitor& v) {
  TDataSkinCustomControl::VisitFields(v);
  v.Int("bgpictureindex", bgpictureindex, -1);
}

// Close and roll buttons in three states each, roll offsets and the rolled skin and caption
// rectangles.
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

// The fixed cell font uses the "fixed" prefix so it has its own keys next to the plain font.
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

// Derives from the plain control list, not the custom one, so it has no corner points or client
// rectangle; its active colour default is the only non-zero colour default in this list.
void TDataSkinStdLabelControl::VisitFields(FieldVisitor& v) {
  TDataSkinControl::VisitFields(v);
  font.Visit(v);
  v.Color("activefontcolor", activefontcolor, 16711680);
}

// The bar names its item and button objects by string; each name defaults to empty.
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

// Also derives from the plain control list and visits its own corner points and client rectangle.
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

// Plain control plus a font and a background colour.
void TDataSkinFontBgControl::VisitFields(FieldVisitor& v) {
  TDataSkinControl::VisitFields(v);
  font.Visit(v);
  v.Color("bgcolor", bgcolor, 0);
}

// Two bevel colours, both defaulting to 0.
void TDataSkinBevel::VisitFields(FieldVisitor& v) {
  TDataSkinControl::VisitFields(v);
  v.Color("lightcolor", lightcolor, 0);
  v.Color("darkcolor", darkcolor, 0);
}

// Horizontal and vertical ruler and thumb rectangles plus edge size and point colour.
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
  // Templated on the window class and visitor, so the same keys serve the popup and hint windows
  // for both reading and writing.
  v.Int("windowpictureindex", w.windowpictureindex, -1);
  v.Int("maskpictureindex", w.maskpictureindex, -1);
  v.PointKey("lefttoppoint", w.lefttoppoint);
  v.PointKey("righttoppoint", w.righttoppoint);
  v.PointKey("leftbottompoint", w.leftbottompoint);
  v.PointKey("rightbottompoint", w.rightbottompoint);
}

template <class W, class V>
void VisitStretch(W& w, V& v) {
  // The four stretch flags; both window lists visit them last.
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
  // Uses a fixed section name rather than IDName, so there is one popup window entry per
  // description.
  DescriptionReader r(d, "POPUPWINDOW");
  VisitPopup(*this, r);
}

void TDataSkinPopupWindow::WriteToDescription(SkinDescription& d) const {
  DescriptionWriter w(d, "POPUPWINDOW");
  // The writer needs non-const references but this method is const, so it visits a copy that is
  // thrown away afterwards.
  TDataSkinPopupWindow copy = *this;
  VisitPopup(copy, w);
}

void TDataSkinHintWindow::ReadFromDescription(const SkinDescription& d) {
  // Fixed section name, as with the popup window.
  DescriptionReader r(d, "HINTWINDOW");
  VisitHint(*this, r);
}

void TDataSkinHintWindow::WriteToDescription(SkinDescription& d) const {
  DescriptionWriter w(d, "HINTWINDOW");
  // Visits a copy for the same const reason as the popup window.
  TDataSkinHintWindow copy = *this;
  VisitHint(copy, w);
}

namespace {

// A creator takes the object's name by value and returns the new object as its base type.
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
// Lookup scans in order and takes the first exact match; the keywords here differ from each other,
// and the order also sets the order SkinObjectTypes returns.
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
// "button" is also in the object table, so the same word makes a frame button through
// CreateSkinObject and a button control through CreateSkinControl.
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

// Matching is exact and case-sensitive; an unknown type gives nullptr and the name is not used.
std::unique_ptr<TDataSkinObject> CreateSkinObject(std::string_view type, std::string name) {
  for (const ObjectType& t : kObjectTypes)
    if (t.keyword == type) return t.make(std::move(name));
  return nullptr;
}

// Same lookup as CreateSkinObject, over the control table.
std::unique_ptr<TDataSkinControl> CreateSkinControl(std::string_view type, std::string name) {
  for (const ControlType& t : kControlTypes)
    if (t.keyword == type) return t.make(std::move(name));
  return nullptr;
}

std::span<const std::string_view> SkinObjectTypes() {
  // Built once on first call; the static vector keeps the returned span valid for the rest of the
  // program.
  static const std::vector<std::string_view> words = Keywords(kObjectTypes);
  return words;
}

std::span<const std::string_view> SkinControlTypes() {
  // Same as SkinObjectTypes, over the control table.
  static const std::vector<std::string_view> words = Keywords(kControlTypes);
  return words;
}

}  // namespace skin
