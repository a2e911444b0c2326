/*
 * Standard controls built on system window classes, plus a self-painted status strip. Each fills
 * its CreateParams, reads its own stored properties in SetProperty, and handles the notifications
 * that reach it as CN_BASE + WM_COMMAND. Settings are kept in fields and applied to the window in
 * HandleCreated or through FillCreateParams, so values read before the window exists, or before it
 * is recreated, reach it. Edit and Memo count their length limit in GBK bytes: typed characters,
 * input-method results and pastes are cut in FitToMaxLength before the edit inserts them, and copy
 * and cut go through the clipboard helpers here.
 */
#include "StdCtrls.h"

#include <commctrl.h>
#include <imm.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "Properties.h"
#include "Gbk.h"
#include "Application.h"

namespace fw {

bool CopyTextToClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return false;
  // Takes ownership of the clipboard and drops what it held, so old formats do not sit next to the
  // new text.
  EmptyClipboard();
  bool ok = false;
  // The terminating null is copied too: size + 1 characters.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* p = GlobalLock(mem)) {
      std::memcpy(p, text.c_str(), bytes);
      GlobalUnlock(mem);
      ok = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
    }
    // After a successful SetClipboardData the clipboard owns the block; only a block it did not
    // take is freed here.
    if (!ok) GlobalFree(mem);
  }
  // Without a locale the system converts for ANSI readers by the keyboard's code page.
  if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, sizeof(LCID))) {
    auto* locale = static_cast<LCID*>(GlobalLock(mem));
    if (locale) {
      *locale = kGbkLocale;
      GlobalUnlock(mem);
    }
    // Freed when locking failed or the clipboard refused it. The locale is best effort: the result
    // reports only the Unicode text.
    if (!locale || !SetClipboardData(CF_LOCALE, mem)) GlobalFree(mem);
  }
  CloseClipboard();
  return ok;
}

namespace {

std::wstring ClipboardText(HWND owner) {
  std::wstring out;
  if (!OpenClipboard(owner)) return out;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
      // Bounded by the block's size, so text without a terminating null still stops inside the
      // block. The handle belongs to the clipboard and is not freed.
      out.assign(p, wcsnlen(p, GlobalSize(h) / sizeof(wchar_t)));
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return out;
}

// A bitmap from a BMP file's bytes with every pixel of the bottom-left pixel's colour replaced
// by `face`; null for anything that is not a whole uncompressed BMP.
HBITMAP GlyphBitmap(const std::vector<uint8_t>& file, COLORREF face) {
  // Too short for both headers, or without the "BM" signature: not a BMP.
  if (file.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || file[0] != 'B' || file[1] != 'M')
    return nullptr;
  BITMAPFILEHEADER fh;
  std::memcpy(&fh, file.data(), sizeof fh);
  BITMAPINFOHEADER ih;
  std::memcpy(&ih, file.data() + sizeof fh, sizeof ih);
  // Only 1 to 256 pixels each way, uncompressed, at 8, 24 or 32 bits; a negative height marks a
  // top-down file.
  if (ih.biWidth <= 0 || ih.biWidth > 256 || ih.biHeight == 0 || std::abs(ih.biHeight) > 256 ||
      ih.biCompression != BI_RGB || (ih.biBitCount != 8 && ih.biBitCount != 24 && ih.biBitCount != 32))
    return nullptr;
  const int w = ih.biWidth, h = std::abs(ih.biHeight);
  // Rows are padded to 4 bytes. Example: width 10 at 24 bits gives (240 + 31) / 32 * 4 = 32 bytes,
  // two of them padding.
  const size_t stride = ((static_cast<size_t>(w) * ih.biBitCount + 31) / 32) * 4;
  // All h rows must lie inside the file after bfOffBits.
  if (fh.bfOffBits > file.size() || file.size() - fh.bfOffBits < stride * static_cast<size_t>(h)) return nullptr;
  // The palette follows the info header, whose length biSize gives, so longer header versions also
  // read correctly.
  const size_t palette_at = sizeof fh + ih.biSize;
  // An 8-bit file with biClrUsed 0 has a full palette of 256 entries.
  const size_t colors = ih.biBitCount == 8 ? (ih.biClrUsed ? ih.biClrUsed : 256) : 0;
  if (colors > 256 || palette_at + colors * 4 > file.size()) return nullptr;
  // Pixel (x, y) from the top as 0x00RRGGBB.
  auto pixel = [&](int x, int y) -> uint32_t {
    // A positive height stores rows bottom-up, so row 0 of the picture is the file's last.
    const int row = ih.biHeight > 0 ? h - 1 - y : y;
    const uint8_t* p = file.data() + fh.bfOffBits + stride * static_cast<size_t>(row);
    if (ih.biBitCount == 8) {
      // An index past the palette reads its last entry, so a short palette is never overrun.
      const size_t i = std::min<size_t>(p[x], colors ? colors - 1 : 0);
      const uint8_t* q = file.data() + palette_at + i * 4;
      // File colours are stored blue, green, red; this repacks them as 0x00RRGGBB, the layout of
      // the 32-bit output.
      return static_cast<uint32_t>(q[2]) << 16 | q[1] << 8 | q[0];
    }
    const uint8_t* q = p + static_cast<size_t>(x) * (ih.biBitCount / 8);
    return static_cast<uint32_t>(q[2]) << 16 | q[1] << 8 | q[0];
  };
  BITMAPINFO bi{};
  // A top-down 32-bit DIB, so out[y * w + x] is pixel (x, y) counted from the top.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp) return nullptr;
  // With y counted from the top, (0, h - 1) is the bottom-left pixel, whose colour marks the
  // background.
  const uint32_t transparent = pixel(0, h - 1);
  // face is 0x00BBGGRR; its channels are swapped into the DIB's 0x00RRGGBB.
  const uint32_t face_rgb = GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);
  auto* out = static_cast<uint32_t*>(bits);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = pixel(x, y);
      out[y * w + x] = c == transparent ? face_rgb : c;
    }
  return bmp;
}

}  // namespace

// ---- Button

Button::Button(Component* owner) : Control(owner) { SetTabStop(true); }

void Button::FillCreateParams(CreateParams& params) {
  params.class_name = L"BUTTON";
  params.style = WS_CHILD | WS_CLIPSIBLINGS | BS_PUSHBUTTON;
}

void Button::HandleCreated() {
  // A new window has no image, so the kept BMP bytes are turned into a bitmap again.
  if (!glyph_file_.empty()) SetGlyph(glyph_file_);
}

void Button::SetGlyph(const std::vector<uint8_t>& bmp_file) {
  glyph_file_ = bmp_file;
  // The background is matched to the button face colour current at this call. On bytes that are
  // not a usable BMP, glyph_ becomes null and the window is sent a null image.
  glyph_.reset(GlyphBitmap(bmp_file, GetSysColor(COLOR_BTNFACE)));
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(glyph_.get()));
}

void Button::WndProc(Message& m) {
  // BN_CLICKED runs Click; every other message goes on to Control.
  if (m.msg == CN_BASE + WM_COMMAND && HIWORD(m.wp) == BN_CLICKED) {
    Click();
    return;
  }
  Control::WndProc(m);
}

bool Button::SetProperty(std::string_view name, const PropValue& v, ReadContext& ctx) {
  if (name == "Glyph") {
    const std::vector<uint8_t> bytes = ctx.Binary(v);
    SetGlyph(bytes);
    // Reported only when there were bytes and no bitmap came of them. When Binary already failed,
    // its error stays the first.
    if (!glyph_ && !bytes.empty()) ctx.Error(v, "the glyph is not an uncompressed 8, 24 or 32-bit BMP");
    return true;
  }
  return Control::SetProperty(name, v, ctx);
}

// ---- RadioButton

RadioButton::RadioButton(Component* owner) : Control(owner) {}

void RadioButton::FillCreateParams(CreateParams& params) {
  params.class_name = L"BUTTON";
  // Not an auto radio button: the window does not check itself, so WndProc checks it and
  // SetChecked clears the others.
  params.style = WS_CHILD | WS_CLIPSIBLINGS | BS_RADIOBUTTON;
}

void RadioButton::HandleCreated() { SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0); }

void RadioButton::SetChecked(bool checked) {
  // Returning when nothing changes keeps the loop below from calling back into a button that is
  // already unchecked.
  if (checked_ == checked) return;
  checked_ = checked;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // Unchecks every other RadioButton among the owner's components with the same Parent and
  // group_index_; unchecking does not start another pass. Without a Parent, none are touched.
  if (checked && Parent()) {
    for (Component* c : Owner() ? Owner()->Components() : std::vector<Component*>{}) {
      auto* other = dynamic_cast<RadioButton*>(c);
      if (other && other != this && other->Parent() == Parent() && other->group_index_ == group_index_)
        other->SetChecked(false);
    }
  }
}

void RadioButton::WndProc(Message& m) {
  if (m.msg == CN_BASE + WM_COMMAND && HIWORD(m.wp) == BN_CLICKED) {
    SetChecked(true);
    Click();
    return;
  }
  Control::WndProc(m);
}

HBRUSH RadioButton::CtlColor(HDC dc) { return TransparentCtlColor(dc); }

bool RadioButton::SetProperty(std::string_view name, const PropValue& v, ReadContext& ctx) {
  if (name == "Checked") {
    SetChecked(ctx.Bool(v));
  } else if (name == "GroupIndex") {
    // Changing the group does not recheck the buttons already set.
    group_index_ = static_cast<int>(ctx.Int(v));
  } else {
    return Control::SetProperty(name, v, ctx);
  }
  return true;
}

// ---- Label, LinkLabel

Label::Label(Component* owner) : Control(owner) {}

void Label::FillCreateParams(CreateParams& params) {
  params.class_name = L"STATIC";
  // SS_NOTIFY makes the static send STN_CLICKED; SS_NOPREFIX shows "&" as itself.
  params.style = WS_CHILD | WS_CLIPSIBLINGS | SS_LEFT | SS_NOPREFIX | SS_NOTIFY;
}

void Label::WndProc(Message& m) {
  if (m.msg == CN_BASE + WM_COMMAND && HIWORD(m.wp) == STN_CLICKED) {
    Click();
    return;
  }
  Control::WndProc(m);
}

HBRUSH Label::CtlColor(HDC dc) { return TransparentCtlColor(dc); }

namespace {
// Empty until SetAddressOpener; then LinkLabel::Click opens addresses through the shell.
AddressOpener g_opener;
}  // namespace

void SetAddressOpener(AddressOpener opener) { g_opener = std::move(opener); }

LinkLabel::LinkLabel(Component* owner) : Label(owner) { SetCursor(IDC_HAND); }

void LinkLabel::Click() {
  const std::string url = url_;  // the click handler may free this label: nothing of it is read after
  Label::Click();
  // A copy of the opener is called, so replacing it during the call does not destroy the running
  // function.
  if (AddressOpener opener = g_opener)
    opener(url);
  else
    ShellExecuteW(nullptr, L"open", WideFromGbkLossy(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void LinkLabel::WndProc(Message& m) {
  if (m.msg == CM_MOUSEENTER || m.msg == CM_MOUSELEAVE) Invalidate();  // the hover colour
  Label::WndProc(m);
}

HBRUSH LinkLabel::CtlColor(HDC dc) {
  HBRUSH brush = Label::CtlColor(dc);
  // Only the text colour changes under the mouse; the invalidation on enter and leave makes
  // CtlColor run again.
  if (MouseInside()) SetTextColor(dc, ActiveColor.Resolve());
  return brush;
}

bool LinkLabel::SetProperty(std::string_view name, const PropValue& v, ReadContext& ctx) {
  if (name == "URL") {
    SetURL(ctx.Str(v));
  } else if (name == "ActiveColor") {
    ActiveColor = ctx.ColorValue(v);
  } else {
    return Label::SetProperty(name, v, ctx);
  }
  return true;
}

// ---- Edit, Memo

Edit::Edit(Component* owner) : Control(owner) {
  SetColor(Color::Sys(COLOR_WINDOW));
  SetTabStop(true);
}

void Edit::FillCreateParams(CreateParams& params) {
  params.class_name = L"EDIT";
  params.style = WS_CHILD | WS_CLIPSIBLINGS | ES_AUTOHSCROLL | ES_LEFT;
  params.ex_style = WS_EX_CLIENTEDGE;
  // Read-only is a creation style here as well; SetReadOnly changes a live window with
  // EM_SETREADONLY.
  if (read_only_) params.style |= ES_READONLY;
}

void Edit::HandleCreated() {
  // The byte count is checked before each change; the character limit only backs it up
  // (a character is at least one byte).
  SendMessageW(Handle(), EM_LIMITTEXT, max_length_ > 0 ? max_length_ : 0, 0);
}

void Edit::SetMaxLength(int bytes) {
  // Negative values become 0, which means no byte limit.
  max_length_ = std::max(0, bytes);
  if (HandleAllocated()) SendMessageW(Handle(), EM_LIMITTEXT, max_length_, 0);
}

void Edit::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, read_only, 0);
}

void Edit::SelectAll() { SetSel(0, -1); }

void Edit::SetSel(int start, int end) {
  // An end of -1 selects to the end of the text, as SelectAll uses it. Without a handle nothing
  // happens.
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start), end);
}

// Text that will be replaced by the selection does not count. Example: limit 5, text "abcd" with
// "bc" selected leaves kept = 1 + 1 = 2; inserting "中文x", 中 brings it to 4 and 文 would make 6, so
// only "中" is returned.
std::wstring Edit::FitToMaxLength(std::wstring_view insert) const {
  // No limit: everything fits.
  if (max_length_ <= 0) return std::wstring(insert);
  const std::wstring text = WindowText(Handle());
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
  // The selection is kept inside the text and end never comes before start.
  end = std::clamp<DWORD>(end, start, static_cast<DWORD>(text.size()));
  const size_t kept = GbkFromWide(std::wstring_view(text).substr(0, start)).size() +
                      GbkFromWide(std::wstring_view(text).substr(end)).size();
  std::wstring out;
  size_t used = kept;
  for (size_t i = 0; i < insert.size();) {
    // A surrogate pair or a CR LF goes whole or not at all.
    size_t n = 1;
    if (IS_HIGH_SURROGATE(insert[i]) && i + 1 < insert.size() && IS_LOW_SURROGATE(insert[i + 1])) n = 2;
    if (insert[i] == L'\r' && i + 1 < insert.size() && insert[i + 1] == L'\n') n = 2;
    const size_t bytes = GbkFromWide(insert.substr(i, n)).size();
    // It stops at the first piece that does not fit; later, smaller pieces are not squeezed in.
    if (used + bytes > static_cast<size_t>(max_length_)) break;
    used += bytes;
    out.append(insert.substr(i, n));
    i += n;
  }
  return out;
}

void Edit::WndProc(Message& m) {
  switch (m.msg) {
    case WM_CHAR:
    case WM_IME_CHAR:
      // Control characters (backspace, Ctrl+letters) are commands, not text; Enter in a memo
      // is a line break of two bytes.
      if (!read_only_ && ((m.wp >= 0x20 && m.wp != 0x7F) || (MultiLine() && (m.wp == '\r' || m.wp == '\n')))) {
        const wchar_t ch = static_cast<wchar_t>(m.wp);
        const std::wstring insert = ch == L'\r' || ch == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, ch);
        // Nothing fits: the character is swallowed. Otherwise it goes on to the default handling,
        // which inserts it whole.
        if (FitToMaxLength(insert).empty()) {
          m.result = 0;
          return;
        }
      }
      break;
    case WM_IME_COMPOSITION:
      // The edit inserts an input method's result itself, past WM_CHAR: fit it here.
      if ((m.lp & GCS_RESULTSTR) && !read_only_ && max_length_ > 0) {
        std::wstring result;
        if (HIMC imc = ImmGetContext(Handle())) {
          const LONG bytes = ImmGetCompositionStringW(imc, GCS_RESULTSTR, nullptr, 0);
          if (bytes > 0) {
            result.resize(static_cast<size_t>(bytes) / sizeof(wchar_t));
            ImmGetCompositionStringW(imc, GCS_RESULTSTR, result.data(), static_cast<DWORD>(bytes));
          }
          ImmReleaseContext(Handle(), imc);
        }
        const std::wstring fit = FitToMaxLength(result);
        // TRUE makes the replacement undoable.
        if (!fit.empty()) SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(fit.c_str()));
        // The result flags are cleared so the default handling does not insert the result a second
        // time; the other flags, for the text still being composed, go on.
        m.lp &= ~static_cast<LPARAM>(GCS_RESULTSTR | GCS_RESULTREADSTR | GCS_RESULTCLAUSE | GCS_RESULTREADCLAUSE);
        if (m.lp == 0) return;  // nothing else in this message
      }
      break;
    case WM_PASTE: {
      // This case replaces the default paste in every case, including read-only.
      if (read_only_) return;
      std::wstring text = ClipboardText(Handle());
      // With no line break, npos keeps the whole text.
      if (!MultiLine()) text = text.substr(0, text.find_first_of(L"\r\n"));  // one line, as the system pastes
      const std::wstring fit = FitToMaxLength(text);
      if (!fit.empty()) SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(fit.c_str()));
      return;
    }
    case WM_COPY:
    case WM_CUT: {
      // Copy and cut go through CopyTextToClipboard so the clipboard also carries the locale
      // entry.
      DWORD start = 0, end = 0;
      SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      const std::wstring text = WindowText(Handle());
      // The end is kept inside the text before the substring is taken.
      if (end > text.size()) end = static_cast<DWORD>(text.size());
      if (start >= end) return;  // nothing selected: the clipboard stays as it was
      CopyTextToClipboard(Handle(), text.substr(start, end - start));
      // WM_CLEAR deletes the selection; a read-only edit copies on cut but keeps its text.
      if (m.msg == WM_CUT && !read_only_) SendMessageW(Handle(), WM_CLEAR, 0, 0);
      return;
    }
    case CN_BASE + WM_COMMAND:
      if (HIWORD(m.wp) == EN_CHANGE) {
        // The handler is copied first, so it may replace OnChange while it runs.
        if (auto cb = OnChange) cb(this);
      }
      // Every command notification ends here; none goes on to Control.
      return;
  }
  Control::WndProc(m);
}

bool Edit::SetProperty(std::string_view name, const PropValue& v, ReadContext& ctx) {
  if (name == "MaxLength") {
    SetMaxLength(static_cast<int>(ctx.Int(v)));
  } else if (name == "ReadOnly") {
    SetReadOnly(ctx.Bool(v));
  } else if (name == "OnChange") {
    // A fixup capturing this: the Edit must still exist when ResolveReferences runs.
    ctx.Event(v, [this](NotifyEvent e) { OnChange = std::move(e); });
  } else {
    return Control::SetProperty(name, v, ctx);
  }
  return true;
}

Memo::Memo(Component* owner) : Edit(owner) {}

void Memo::FillCreateParams(CreateParams& params) {
  Edit::FillCreateParams(params);
  // Built on Edit's styles without ES_AUTOHSCROLL, so long lines wrap at the right edge.
  params.style = (params.style & ~ES_AUTOHSCROLL) | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  if (!word_wrap_ || scroll_bars_ == ScrollStyle::kHorizontal || scroll_bars_ == ScrollStyle::kBoth)
    params.style |= ES_AUTOHSCROLL;  // long lines scroll sideways instead of wrapping
  if (scroll_bars_ == ScrollStyle::kHorizontal || scroll_bars_ == ScrollStyle::kBoth) params.style |= WS_HSCROLL;
  if (scroll_bars_ == ScrollStyle::kVertical || scroll_bars_ == ScrollStyle::kBoth) params.style |= WS_VSCROLL;
}

void Memo::SetScrollBars(ScrollStyle style) {
  // Scroll bars and wrapping are creation styles, so a change recreates the window; an unchanged
  // value does not.
  if (style == scroll_bars_) return;
  scroll_bars_ = style;
  RecreateHandle();
}

void Memo::SetWordWrap(bool wrap) {
  if (wrap == word_wrap_) return;
  word_wrap_ = wrap;
  RecreateHandle();
}

bool Memo::SetProperty(std::string_view name, const PropValue& v, ReadContext& ctx) {
  if (name == "ScrollBars") {
    const int i = ctx.Enum(v, {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});
    // An unknown name, -1, becomes ssNone after its error.
    SetScrollBars(static_cast<ScrollStyle>(std::max(0, i)));
  } else if (name == "WordWrap") {
    SetWordWrap(ctx.Bool(v));
  } else if (name == "Lines.Strings") {
    std::string text;
    // Each line ends in CR LF, so ('a' 'b') becomes "a\r\nb\r\n", a final line break included.
    for (const std::string& line : ctx.Strings(v)) text += line + "\r\n";
    SetText(text);
  } else {
    return Edit::SetProperty(name, v, ctx);
  }
  return true;
}

// ---- ComboBox

ComboBox::ComboBox(Component* owner) : Control(owner) {
  SetColor(Color::Sys(COLOR_WINDOW));
  SetTabStop(true);
}

void ComboBox::FillCreateParams(CreateParams& params) {
  params.class_name = L"COMBOBOX";
  // A fixed list: items can be picked but not typed.
  params.style = WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL | CBS_DROPDOWNLIST;
}

Rect ComboBox::WindowRect(const Rect& bounds) const {
  Rect r = bounds;  // the window's height includes its drop-down list
  // Example: DropDownCount 8 adds 8 * 16 + 2 = 130 pixels below the face.
  r.bottom += DropDownCount * 16 + 2;
  return r;
}

Rect ComboBox::BoundsFromWindow(const Rect& window) const {
  // The inverse of WindowRect: the drop-down part never enters the control's bounds.
  return {window.left, window.top, window.right, window.top + Height()};  // the face keeps its height
}

void ComboBox::HandleCreated() {
  // A new window starts empty; this fills it from items_ and restores item_index_.
  SetItems(std::vector<std::string>(items_));
  SendMessageW(Handle(), CB_SETMINVISIBLE, static_cast<WPARAM>(DropDownCount), 0);
}

void ComboBox::SetItems(const std::vector<std::string>& gbk_items) {
  items_ = gbk_items;
  if (!HandleAllocated()) return;
  SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items_)
    SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromGbkLossy(item).c_str()));
  // An index of -1 leaves nothing selected.
  SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(item_index_), 0);
}

std::vector<std::string> ComboBox::Items() const { return items_; }

int ComboBox::ItemIndex() const {
  // Read from the window when there is one, where no selection is -1.
  return HandleAllocated() ? static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)) : item_index_;
}

void ComboBox::SetItemIndex(int index) {
  // Checked against the items present now, so an ItemIndex read before Items.Strings becomes -1.
  // Example: 3 items and index 5 give -1.
  item_index_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
  if (HandleAllocated()) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(item_index_), 0);
}

void ComboBox::WndProc(Message& m) {
  if (m.msg == CN_BASE + WM_COMMAND) {
    if (HIWORD(m.wp) == CBN_SELCHANGE) {
      // Kept in item_index_ so a recreated window can restore it.
      item_index_ = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
      if (auto cb = OnChange) cb(this);
    }
    // All command notifications stop here.
    return;
  }
  Control::WndProc(m);
}

bool ComboBox::SetProperty(std::string_view name, const PropValue& v, ReadContext& ctx) {
  if (name == "Items.Strings") {
    SetItems(ctx.Strings(v));
  } else if (name == "ItemIndex") {
    SetItemIndex(static_cast<int>(ctx.Int(v)));
  } else if (name == "DropDownCount") {
    // At least one line.
    DropDownCount = std::max(1, static_cast<int>(ctx.Int(v)));
    if (HandleAllocated()) SendMessageW(Handle(), CB_SETMINVISIBLE, static_cast<WPARAM>(DropDownCount), 0);
    // The same bounds are set again so the window's height, which includes the list, follows the
    // new count.
    SetBounds(Left(), Top(), Width(), Height());
  } else if (name == "Style") {
    // Any other style is an error through Enum; the property counts as handled either way.
    if (ctx.Enum(v, {"csDropDownList"}) < 0) return true;  // the only style: a fixed list
  } else if (name == "OnChange") {
    ctx.Event(v, [this](NotifyEvent e) { OnChange = std::move(e); });
  } else {
    return Control::SetProperty(name, v, ctx);
  }
  return true;
}

// ---- ScrollBar

ScrollBar::ScrollBar(Component* owner) : Control(owner) {}

void ScrollBar::FillCreateParams(CreateParams& params) {
  params.class_name = L"SCROLLBAR";
  // Orientation is a creation style, so SetVertical recreates the window.
  params.style = WS_CHILD | WS_CLIPSIBLINGS | (vertical_ ? SBS_VERT : SBS_HORZ);
}

void ScrollBar::SetVertical(bool vertical) {
  if (vertical == vertical_) return;
  vertical_ = vertical;
  RecreateHandle();
}

bool ScrollBar::SetProperty(std::string_view name, const PropValue& v, ReadContext& ctx) {
  if (name == "Kind") {
    // An unknown kind, -1 after its error, reads as horizontal.
    SetVertical(ctx.Enum(v, {"sbHorizontal", "sbVertical"}) == 1);
    return true;
  }
  return Control::SetProperty(name, v, ctx);
}

// ---- StatusBar

StatusBar::StatusBar(Component* owner) : Control(owner) { SetSelfPainting(true); }

void StatusBar::SetAlignBottom(bool bottom) {
  align_bottom_ = bottom;
  Realign();
}

void StatusBar::Realign() {
  // Does nothing unless bottom-aligned and parented.
  if (!align_bottom_ || !Parent()) return;
  const Rect pc = Parent()->ClientRect();
  // Full width of the parent's client area, along its bottom. Example: client 400 x 300 and height
  // 20 give left 0, top 280, width 400.
  SetBounds(0, pc.bottom - Height(), pc.Width(), Height());
}

void StatusBar::Paint(HDC dc, const Rect& client) {
  // A plain strip: the caption is not drawn.
  const RECT rc = ToRECT(client);
  // The background, then a one-pixel shadow line along the top edge.
  FillRect(dc, &rc, BackBrush());
  const RECT line = {rc.left, rc.top, rc.right, rc.top + 1};
  FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
}

bool StatusBar::SetProperty(std::string_view name, const PropValue& v, ReadContext& ctx) {
  if (name == "Align") {
    SetAlignBottom(ctx.Enum(v, {"alNone", "alBottom"}) == 1);
    return true;
  }
  if (name == "Height") {
    // Control stores the height first; Realign then moves the bar so its bottom stays on the
    // parent's edge.
    Control::SetProperty(name, v, ctx);
    Realign();
    return true;
  }
  return Control::SetProperty(name, v, ctx);
}

void RegisterStandardControls() {
  // Each name is one an object line may give as its class, as in "object Button1: TButton".
  RegisterComponentClass<Button>("TButton");
  RegisterComponentClass<RadioButton>("TRadioButton");
  RegisterComponentClass<Label>("TLabel");
  RegisterComponentClass<LinkLabel>("TLinkLabel");
  RegisterComponentClass<Edit>("TEdit");
  RegisterComponentClass<Memo>("TMemo");
  RegisterComponentClass<ComboBox>("TComboBox");
  RegisterComponentClass<ScrollBar>("TScrollBar");
  RegisterComponentClass<StatusBar>("TStatusBar");
  RegisterComponentClass<Timer>("TTimer");
}

}  // namespace fw
