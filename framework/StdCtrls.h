// The platform's standard controls as framework controls: the system classes behind them, the
// framework's properties and events in front.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Control.h"

namespace fw {

// LCID that makes the system turn clipboard text into GBK for ANSI readers: Chinese (PRC).
constexpr LCID kGbkLocale = MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);
// Puts text on the clipboard as UTF-16 with the Chinese (PRC) locale, so that ANSI readers get
// GBK on every Windows locale.
bool CopyTextToClipboard(HWND owner, const std::wstring& text);

class Button : public Control {
 public:
  explicit Button(Component* owner);
  const char* ClassName() const override { return "TButton"; }
  // A BMP file's bytes; its bottom-left pixel's colour becomes the button face.
  void SetGlyph(const std::vector<uint8_t>& bmp_file);
  bool SetProperty(std::string_view name, const PropValue& value, ReadContext& ctx) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;
  void WndProc(Message& m) override;

 private:
  std::vector<uint8_t> glyph_file_;
  BitmapPtr glyph_;
};

class RadioButton : public Control {
 public:
  explicit RadioButton(Component* owner);
  const char* ClassName() const override { return "TRadioButton"; }
  bool Checked() const { return checked_; }
  // Checking one unchecks the others of the same parent and group index.
  void SetChecked(bool checked);
  int GroupIndex() const { return group_index_; }
  bool SetProperty(std::string_view name, const PropValue& value, ReadContext& ctx) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;
  void WndProc(Message& m) override;
  HBRUSH CtlColor(HDC dc) override;

 private:
  bool checked_ = false;
  int group_index_ = 0;
};

class Label : public Control {
 public:
  explicit Label(Component* owner);
  const char* ClassName() const override { return "TLabel"; }

 protected:
  void FillCreateParams(CreateParams& params) override;
  void WndProc(Message& m) override;
  HBRUSH CtlColor(HDC dc) override;
};

// How a link label opens its address: the shell's "open" unless replaced (tests record it instead).
using AddressOpener = std::function<void(const std::string& gbk_address)>;
void SetAddressOpener(AddressOpener opener);  // null: the shell again

// A label that opens its address in the shell when clicked and changes colour under the mouse.
class LinkLabel : public Label {
 public:
  explicit LinkLabel(Component* owner);
  const char* ClassName() const override { return "TLinkLabel"; }
  const std::string& URL() const { return url_; }  // GBK
  void SetURL(std::string gbk) { url_ = std::move(gbk); }
  Color ActiveColor = {RGB(255, 0, 0)};
  bool SetProperty(std::string_view name, const PropValue& value, ReadContext& ctx) override;

 protected:
  void Click() override;
  void WndProc(Message& m) override;
  HBRUSH CtlColor(HDC dc) override;

 private:
  std::string url_;
};

// A single-line edit. MaxLength counts GBK bytes (a Chinese character is two) and limits what the
// user types or pastes; text set by the program is shown whole.
class Edit : public Control {
 public:
  explicit Edit(Component* owner);
  const char* ClassName() const override { return "TEdit"; }
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int bytes);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  void SelectAll();
  void SetSel(int start, int end);
  NotifyEvent OnChange;
  bool SetProperty(std::string_view name, const PropValue& value, ReadContext& ctx) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;
  void WndProc(Message& m) override;
  virtual bool MultiLine() const { return false; }
  // How much of `insert` may replace the selection without passing MaxLength; whole characters.
  std::wstring FitToMaxLength(std::wstring_view insert) const;

 private:
  int max_length_ = 0;  // 0: no limit
  bool read_only_ = false;
};

enum class ScrollStyle { kNone, kHorizontal, kVertical, kBoth };

class Memo : public Edit {
 public:
  explicit Memo(Component* owner);
  const char* ClassName() const override { return "TMemo"; }
  ScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(ScrollStyle style);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool wrap);
  bool SetProperty(std::string_view name, const PropValue& value, ReadContext& ctx) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  bool MultiLine() const override { return true; }

 private:
  ScrollStyle scroll_bars_ = ScrollStyle::kNone;
  bool word_wrap_ = true;
};

// A drop-down list of fixed items: the user picks, never types.
class ComboBox : public Control {
 public:
  explicit ComboBox(Component* owner);
  const char* ClassName() const override { return "TComboBox"; }
  void SetItems(const std::vector<std::string>& gbk_items);
  std::vector<std::string> Items() const;
  int ItemIndex() const;
  void SetItemIndex(int index);
  int DropDownCount = 8;
  NotifyEvent OnChange;
  bool SetProperty(std::string_view name, const PropValue& value, ReadContext& ctx) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;
  void WndProc(Message& m) override;
  Rect WindowRect(const Rect& bounds) const override;
  Rect BoundsFromWindow(const Rect& window) const override;

 private:
  std::vector<std::string> items_;
  int item_index_ = -1;
};

class ScrollBar : public Control {
 public:
  explicit ScrollBar(Component* owner);
  const char* ClassName() const override { return "TScrollBar"; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool vertical);
  bool SetProperty(std::string_view name, const PropValue& value, ReadContext& ctx) override;

 protected:
  void FillCreateParams(CreateParams& params) override;

 private:
  bool vertical_ = false;
};

// A plain strip along the bottom of its parent; it may hold controls.
class StatusBar : public Control {
 public:
  explicit StatusBar(Component* owner);
  const char* ClassName() const override { return "TStatusBar"; }
  bool AlignBottom() const { return align_bottom_; }
  void SetAlignBottom(bool bottom);
  bool SetProperty(std::string_view name, const PropValue& value, ReadContext& ctx) override;

 protected:
  void Paint(HDC dc, const Rect& client) override;

 private:
  void Realign();
  bool align_bottom_ = false;
};

// Registers the classes above under their T names for form descriptions.
void RegisterStandardControls();

}  // namespace fw
