// TSkinData: loading the package into pictures, form information and skin objects; the
// resource strings.
#include "SkinData.h"

#include <algorithm>
#include <iterator>

namespace skin {

// ---- resource strings -------------------------------------------------------------------------

TResourceStrData::TResourceStrData() {
  // Each entry is "NAME=text", split by GetResStr at its first "=". In the text, a single "&"
  // comes before the accelerator character, as IsAccel reads it.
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
  // Replaces whatever ResStrings held with the defaults in this order. A look-up takes the first
  // line whose name matches, so an entry added later under a name already present is never found.
  ResStrings.assign(std::begin(kDefaults), std::end(kDefaults));
}

// Scans the lines in order and skips any line without "=". The name is compared by SameText, and
// the result is everything after the first "=", so a text may itself hold "=". Example:
// "MSG_BTN_OK=OK" for "MSG_BTN_OK" gives "OK". An unknown name gives an empty string, the same as
// an entry with an empty text.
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

// Marks the data as holding no skin before its objects, controls and active pictures go.
TSkinData::~TSkinData() {
  empty_ = true;
  ClearObjects();
}

// Without a listener the message is dropped; the same holds for every load message below.
void TSkinData::SendSkinMessage(unsigned message) {
  if (notify_) notify_(*this, message);
}

// The stored skin is loaded at once except while designing. A null pointer is only stored.
void TSkinData::SetCompressedStoredSkin(TCompressedStoredSkin* s) {
  stored_ = s;
  if (!designing && s) LoadFromStoredSkin();
}

// The change is announced only outside designing.
void TSkinData::SetResourceStrData(TResourceStrData* r) {
  strings_ = r;
  if (!designing) SendSkinMessage(WM_SKIN_STRINGS_CHANGED);
}

// Drops the pointer to a component that is going away, so that a later LoadFromStoredSkin does not
// reach it. Both pointers are checked because the same component may fill both roles.
void TSkinData::Notification(const void* removed) {
  if (removed == stored_) stored_ = nullptr;
  if (removed == strings_) strings_ = nullptr;
}

// Without a stored skin nothing happens, and the current skin stays.
void TSkinData::LoadFromStoredSkin() {
  if (stored_) LoadFromCompressedData(stored_->CompressedData());
}

// Empty data returns before BeginLoad: no message is sent and the current skin stays loaded.
void TSkinData::LoadFromCompressedData(std::span<const std::uint8_t> data) {
  if (data.empty()) return;
  BeginLoad();
  ReadPackage(InflateStream(data));
  // If reading throws, the exception leaves this function before EndLoad. The skin then stays
  // cleared and no change message follows the before-change message.
  EndLoad();
}

// Raw, uncompressed package bytes, read between the same BeginLoad and EndLoad.
void TSkinData::LoadFromPackage(std::span<const std::uint8_t> package) {
  BeginLoad();
  ReadPackage(package);
  EndLoad();
}

// Listeners hear WM_SKIN_BEFORE_CHANGE while the old pictures and objects still exist; only then
// is everything cleared. empty_ stays true until ReadPackage reaches its end.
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

// Reads the package front to back. Int32 and Byte throw SkinError when too few bytes remain.
class PackageCursor {
 public:
  explicit PackageCursor(std::span<const std::uint8_t> data) : data_(data) {}
  // Four bytes at the cursor read by ReadUInt32, taken as signed.
  std::int32_t Int32() {
    Need(4);
    auto v = static_cast<std::int32_t>(ReadUInt32(data_, at_));
    at_ += 4;
    return v;
  }
  std::uint8_t Byte() {
    Need(1);
    return data_[at_++];
  }
  // The BMP starts at the cursor, and the cursor moves past the file size ReadBmp reports, so the
  // next read begins right after it. Bounds here are left to ReadBmp.
  SkinBitmap Bmp() {
    SkinBitmap bmp = ReadBmp(data_.subspan(at_));
    at_ += bmp.file.size();
    return bmp;
  }
  // A flag byte, then a BMP file only when the flag is 0.
  SkinBitmap FlaggedBmp() { return Byte() == 0 ? Bmp() : SkinBitmap(); }
  // The bytes not yet read, as text (the skin description). The cursor does not move.
  std::string_view Rest() const {
    return {reinterpret_cast<const char*>(data_.data()) + at_, data_.size() - at_};
  }

 private:
  // Written as a subtraction rather than at_ + n, so nothing wraps while at_ is within the data.
  void Need(std::size_t n) const {
    if (data_.size() - at_ < n) throw SkinError("skin package is cut short");
  }
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

}  // namespace

// The order of fields is fixed: version, then picture, inactive picture and mask (each behind a
// flag byte), two more flagged pictures for version 2, then a count of active pictures, those
// pictures, and the description text.
void TSkinData::ReadPackage(std::span<const std::uint8_t> package) {
  PackageCursor in(package);
  const std::int32_t version = in.Int32();
  // For a newer version the function returns with empty_ still true, so EndLoad sends nothing and
  // the skin stays cleared.
  if (version > kSkinFormatVersion) return;
  picture_ = in.FlaggedBmp();
  inactive_picture_ = in.FlaggedBmp();
  mask_ = in.FlaggedBmp();
  if (version == 2) {  // two pictures of an older layout, read and dropped
    in.FlaggedBmp();
    in.FlaggedBmp();
  }
  // A count of zero or below reads no pictures.
  const std::int32_t count = in.Int32();
  // a picture joins the list only once it is whole: no half-read picture is left behind
  for (std::int32_t k = 0; k < count; ++k) active_pictures_.push_back(in.Bmp());
  const SkinDescription d(in.Rest());

  SkinName = d.ReadString("VERSION", "skinname", "");
  SkinAuthor = d.ReadString("VERSION", "skinauthor", "");
  AuthorEmail = d.ReadString("VERSION", "authoremail", "");
  AuthorURL = d.ReadString("VERSION", "authorurl", "");
  SkinComments = d.ReadString("VERSION", "skincomments", "");
  PictureName = d.ReadString("PICTURES", "picture", "");
  InActivePictureName = d.ReadString("PICTURES", "inactivepicture", "");
  MaskName = d.ReadString("PICTURES", "mask", "");
  // The active picture names come from the description; the pictures themselves were read above.
  ReadStrings(d, "PICTURES", "activepictures", active_picture_names_);

  ReadFormInfo(d);
  popup_window_.ReadFromDescription(d);
  hint_window_.ReadFromDescription(d);
  ReadObjects(d);
  // Set only after everything was read: a throw anywhere above leaves the data empty.
  empty_ = false;
}

void TSkinData::ReadFormInfo(const SkinDescription& d) {
  constexpr std::string_view s = "FORMINFO";
  lefttoppoint = ReadPoint(d, s, "lefttoppoint");
  righttoppoint = ReadPoint(d, s, "righttoppoint");
  leftbottompoint = ReadPoint(d, s, "leftbottompoint");
  rightbottompoint = ReadPoint(d, s, "rightbottompoint");
  clientrect = ReadRect(d, s, "clientrect");
  // -1 when the description has no value; ActivePicture gives null for it.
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

  // With a mask, the mask area is widened to cover the client rectangle. Example: mask area
  // (10,10,50,50) and client (5,20,60,40) give (5,10,60,50).
  if (!MaskName.empty()) {
    // An empty mask area becomes the client rectangle itself.
    if (maskrectarea.IsEmpty()) {
      maskrectarea = clientrect;
    } else {
      maskrectarea.left = std::min(maskrectarea.left, clientrect.left);
      maskrectarea.top = std::min(maskrectarea.top, clientrect.top);
      maskrectarea.right = std::max(maskrectarea.right, clientrect.right);
      maskrectarea.bottom = std::max(maskrectarea.bottom, clientrect.bottom);
    }
    // A hit-test point with either coordinate 0 counts as unset and takes the matching frame
    // point. A point on x = 0 or y = 0 is replaced too. These copies are taken before the clamping
    // below.
    auto unset = [](Point p) { return p.x == 0 || p.y == 0; };
    if (unset(hittestlefttoppoint)) hittestlefttoppoint = lefttoppoint;
    if (unset(hittestrighttoppoint)) hittestrighttoppoint = righttoppoint;
    if (unset(hittestleftbottompoint)) hittestleftbottompoint = leftbottompoint;
    if (unset(hittestrightbottompoint)) hittestrightbottompoint = rightbottompoint;
  }
  // Only when the corner points span an area along both axes are they pulled into the client
  // rectangle. Example: lefttoppoint (3,4) with client left 5 and top 2 becomes (5,4).
  if (rightbottompoint.x != lefttoppoint.x && rightbottompoint.y != lefttoppoint.y) {
    const Rect& c = clientrect;
    lefttoppoint = {std::max(lefttoppoint.x, c.left), std::max(lefttoppoint.y, c.top)};
    righttoppoint = {std::min(righttoppoint.x, c.right), std::max(righttoppoint.y, c.top)};
    leftbottompoint = {std::max(leftbottompoint.x, c.left), std::min(leftbottompoint.y, c.bottom)};
    rightbottompoint = {std::min(rightbottompoint.x, c.right),
                        std::min(rightbottompoint.y, c.bottom)};
  }
}

namespace {

// The error names the section and the limit.
SkinError TooManyObjects(std::string_view section) {
  return SkinError("[" + std::string(section) + "] names more than " +
                   std::to_string(kMaxSkinObjects) + " skin objects");
}

}  // namespace

void TSkinData::ReadObjects(const SkinDescription& d) {
  // The name and the type keyword of an entry; an entry without ":" has neither.
  auto split = [](const std::string& entry) {
    std::size_t colon = entry.find(':');
    if (colon == std::string::npos) return std::pair<std::string, std::string>();
    return std::pair(entry.substr(0, colon), entry.substr(colon + 1));
  };
  // A missing entry is empty and creates nothing: only the entries present are read.
  for (const auto& entry : ReadNumberedList(d, "SKINOBJECTS", "count").present) {
    // `entry.second` points to the entry's text.
    auto [name, type] = split(*entry.second);
    // A type keyword with no matching object gives null. Such an entry is skipped and does not
    // count towards the limit.
    auto object = CreateSkinObject(type, name);
    if (!object) continue;
    // The limit is checked before adding, so at most kMaxSkinObjects are kept. The throw leaves
    // the ones already read in place and ends the load.
    if (objects_.size() == kMaxSkinObjects) throw TooManyObjects("SKINOBJECTS");
    objects_.push_back(std::move(object));
    // The object reads its own values only once it is in the list.
    objects_.back()->ReadFromDescription(d);
  }
  // Controls are read the same way, with a limit of their own.
  for (const auto& entry : ReadNumberedList(d, "SKINCONTROLS", "count").present) {
    auto [name, type] = split(*entry.second);
    auto control = CreateSkinControl(type, name);
    if (!control) continue;
    if (controls_.size() == kMaxSkinObjects) throw TooManyObjects("SKINCONTROLS");
    controls_.push_back(std::move(control));
    controls_.back()->ReadFromDescription(d);
  }
}

// The popup and hint picture indices go back to -1 because the active pictures they index are
// gone. The main pictures and their names stay; ClearAll clears those.
void TSkinData::ClearObjects() {
  objects_.clear();
  controls_.clear();
  active_pictures_.clear();
  popup_window_.windowpictureindex = -1;
  hint_window_.windowpictureindex = -1;
  active_picture_names_.clear();
}

// The skin's texts and the inactive picture's name are not cleared here; ReadPackage sets them
// again.
void TSkinData::ClearAll() {
  ClearObjects();
  picture_.Clear();
  mask_.Clear();
  inactive_picture_.Clear();
  PictureName.clear();
  MaskName.clear();
  empty_ = true;
}

// Exact comparison of IDName. Among duplicate names the first wins; -1 when none matches.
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

// A negative or too large index, such as a -1 index read from the description, gives null. The
// pointer is valid until the active pictures are cleared.
const SkinBitmap* TSkinData::ActivePicture(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= active_pictures_.size()) return nullptr;
  return &active_pictures_[index];
}

}  // namespace skin
