/*
 * Builds test inputs for the skinned frame: in-memory 24-bit BMP files, a deflated skin package
 * made of those pictures and a description text, and a form that carries the stored skin, skin
 * data and frame components. PackSkin joins the pictures and text and deflates them.
 * SkinnedForm::Load hands the package to the stored skin and points the skin data at it. The frame
 * then takes up the new skin. The other helpers work on a shown window: they activate it and pump
 * messages, turn window-relative points into screen points, send hit tests and read back painted
 * pixels.
 */
#include "SkinFormTestUtil.h"

#include "Application.h"
#include "CompressedStoredSkin.h"
#include "SkinPackage.h"

namespace skintest {

namespace {

// Writes v little-endian, low byte first, as BMP header fields are stored; 54 becomes 36 00 00 00.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The same low-byte-first order for 16-bit fields.
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

Bytes Bmp24(int w, int h, const std::function<COLORREF(int, int)>& px) {
  // Rows are padded to a multiple of 4 bytes: for w = 60, 180 bytes are already aligned, while for
  // w = 5 the 15 bytes round up to 16. Pixels start after the 14-byte file header and the 40-byte
  // info header, at offset 54.
  const std::uint32_t stride = (3 * w + 3) / 4 * 4, bits_at = 14 + 40;
  Bytes b = {'B', 'M'};
  // File size: the headers plus every padded row, e.g. 54 + 180 * 50 = 9054 for a 60 x 50 picture.
  Put32(b, bits_at + stride * h);
  Put32(b, 0);
  Put32(b, bits_at);
  // Info header size, then width and height, then one plane and 24 bits per pixel.
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(w));
  Put32(b, static_cast<std::uint32_t>(h));  // bottom-up
  Put16(b, 1);
  Put16(b, 24);
  // No compression, then the pixel data size, then four zero fields (resolutions and palette
  // counts).
  Put32(b, 0);
  Put32(b, stride * h);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  // A positive height means bottom-up storage, so the last line is written first; px still
  // receives top-down y.
  for (int y = h - 1; y >= 0; --y) {
    std::uint32_t n = 0;
    for (int x = 0; x < w; ++x, n += 3) {
      const COLORREF c = px(x, y);
      // Pixels are stored blue, green, red, the reverse of the COLORREF byte order.
      b.push_back(GetBValue(c));
      b.push_back(GetGValue(c));
      b.push_back(GetRValue(c));
    }
    // n counts the bytes written for this row, so zeros fill the row up to the stride.
    for (; n < stride; ++n) b.push_back(0);
  }
  return b;
}

// The layout is the format number, then three picture slots (main, inactive, mask), each led by a
// byte that is 1 when the picture is empty. After those come the count of active pictures, their
// bytes, and the description text. The whole buffer is deflated at the end.
Bytes PackSkin(const TestSkin& s) {
  Bytes b;
  Put32(b, 3);
  for (const Bytes* bmp : {&s.main, &s.inactive, &s.mask}) {
    b.push_back(bmp->empty() ? 1 : 0);
    b.insert(b.end(), bmp->begin(), bmp->end());
  }
  Put32(b, static_cast<std::uint32_t>(s.active.size()));
  for (const Bytes& bmp : s.active) b.insert(b.end(), bmp.begin(), bmp.end());
  // The text has no length field or terminator; it runs to the end of the buffer.
  b.insert(b.end(), s.text.begin(), s.text.end());
  return skin::DeflateStream(b);
}

// forminfo_extra follows the last [FORMINFO] line directly, so its keys fall inside that section.
std::string SmallSkinText(const std::string& forminfo_extra, const std::string& objects) {
  std::string t =
      "[VERSION]\r\nskinname=small\r\n"
      "[FORMINFO]\r\n"
      "lefttoppoint=10,20\r\nrighttoppoint=50,20\r\nleftbottompoint=10,45\r\nrightbottompoint=50,45\r\n"
      "clientrect=5,20,55,45\r\ncaptionrect=5,3,55,17\r\nbuttonsrect=0,0,0,0\r\nbuttonsoffset=1\r\n"
      "borderwidth=3\r\nmaskrectarea=5,5,55,45\r\n"
      "hittestlefttoppoint=8,8\r\nhittestrighttoppoint=52,8\r\nhittestleftbottompoint=8,42\r\n"
      "hittestrightbottompoint=52,42\r\n" +
      forminfo_extra;
  // A non-empty objects string replaces the whole default [SKINOBJECTS] block instead of adding to
  // it.
  if (!objects.empty()) return t + objects;
  // The default block has a caption and four buttons. Each button takes its normal look at 0..12
  // and its hot look at 12..24 from active picture 0. maxbutton also has a restore look at 36..48,
  // and sysmenubutton a pressed look at 24..36.
  return t +
         "[SKINOBJECTS]\r\ncount=5\r\n0=caption1:caption\r\n1=closebutton:stdbutton\r\n2=maxbutton:stdbutton\r\n"
         "3=rollupbutton:stdbutton\r\n4=sysmenubutton:stdbutton\r\n"
         "[caption1]\r\nactivepictureindex=-1\r\nskinrect=5,3,55,17\r\ntextrect=2,0,48,14\r\nfontname=Arial\r\n"
         "fontheight=12\r\nfontcolor=12632256\r\nactivefontcolor=16777215\r\nalignment=taleftjustify\r\n"
         "[closebutton]\r\nactivepictureindex=0\r\nskinrectinapicture=1\r\nskinrect=0,0,12,12\r\n"
         "activeskinrect=12,0,24,12\r\nmorphing=1\r\nmorphkind=mkdefault\r\ncommand=cmclose\r\n"
         "[maxbutton]\r\nactivepictureindex=0\r\nskinrectinapicture=1\r\nskinrect=0,0,12,12\r\n"
         "activeskinrect=12,0,24,12\r\nrestorerect=36,0,48,12\r\ncommand=cmmaximize\r\n"
         "[rollupbutton]\r\nactivepictureindex=0\r\nskinrectinapicture=1\r\nskinrect=0,0,12,12\r\n"
         "activeskinrect=12,0,24,12\r\ncommand=cmrollup\r\n"
         "[sysmenubutton]\r\nactivepictureindex=0\r\nskinrectinapicture=1\r\nskinrect=0,0,12,12\r\n"
         "activeskinrect=12,0,24,12\r\ndownrect=24,0,36,12\r\ncommand=cmsysmenu\r\n";
}

TestSkin SmallSkin(bool with_mask) {
  TestSkin s;
  // The client test comes before the caption test; the two areas don't overlap, because the
  // caption ends at y 17 and the client starts at 20.
  s.main = Bmp24(60, 50, [](int x, int y) {
    if (x >= 5 && x < 55 && y >= 20 && y < 45) return kClient;
    if (x >= 3 && x < 57 && y >= 3 && y < 17) return kCaption;
    return kBorder;
  });
  if (with_mask) {
    s.mask = Bmp24(60, 50, [](int x, int y) {
      // dx and dy are the distances to the nearest side and to the nearest top or bottom edge. dx
      // + dy < 3 whitens six pixels per corner, (0,0), (1,0), (2,0), (0,1), (1,1), (0,2), so (3,0)
      // is the first pixel inside.
      const int dx = std::min(x, 59 - x), dy = std::min(y, 49 - y);
      return dx + dy < 3 ? RGB(255, 255, 255) : RGB(0, 0, 0);  // black: inside the window
    });
  }
  // The four 12-pixel columns match the rectangles in the description: normal, hot, then red at
  // 24..36 for the down look and blue at 36..48 for the restore look.
  s.active.push_back(Bmp24(48, 12, [](int x, int) {
    if (x < 12) return kButton;
    if (x < 24) return kButtonHot;
    if (x < 36) return RGB(200, 0, 0);
    return RGB(0, 0, 200);
  }));
  s.text = SmallSkinText();
  return s;
}

// The window handle exists before the skin components are created with the form as their owner
// argument.
SkinnedForm::SkinnedForm(fw::BorderStyle style, int client_w, int client_h) : fw::Form(nullptr) {
  SetBorderStyle(style);
  SetBounds(100, 100, 300, 200);
  SetClientSize(client_w, client_h);
  HandleNeeded();
  stored = new skin::StoredSkinComponent(this);
  data = new skin::SkinDataComponent(this);
  frame = new skin::TSkinForm(this);
  frame->SetBorderIcons(fw::biSystemMenu | fw::biMinimize | fw::biRollUp);  // as the program's window
  frame->SetSkinData(data);
}

// The package goes into the stored skin before the skin data is pointed at it, so the skin data
// reads the new bytes.
void SkinnedForm::Load(const Bytes& package) {
  stored->Stored().SetCompressedData(package);
  data->SetCompressedStoredSkin(stored);
}

void SkinnedForm::LoadProgramSkin() {
  const auto p = skin::StoredSkinPackage();
  Load(Bytes(p.begin(), p.end()));
}

// Pumps messages every 5 ms for 150 ms of tick count, so activation and paint messages are handled
// before the test looks at the window. The unsigned subtraction still works when the tick count
// wraps.
void ShowActive(fw::Form& form) {
  form.Show();
  SetForegroundWindow(form.Handle());
  SetActiveWindow(form.Handle());
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 150) {
    fw::App().ProcessMessages();
    Sleep(5);
  }
}

// Offsets count from the window rectangle's top-left, frame included, not from the client origin.
POINT ScreenPoint(const fw::Form& form, int x, int y) {
  RECT r{};
  GetWindowRect(form.Handle(), &r);
  return {r.left + x, r.top + y};
}

LRESULT HitTestAt(const fw::Form& form, int x, int y) {
  const POINT p = ScreenPoint(form, x, y);
  // WM_NCHITTEST takes screen coordinates, packed into the low and high 16 bits of lParam; the
  // frame's hit code comes back synchronously.
  return SendMessageW(form.Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
}

COLORREF WindowPixel(const fw::Form& form, int x, int y) {
  // The window DC's origin is the window's top-left corner, so frame pixels can be read as well as
  // client pixels.
  HDC dc = GetWindowDC(form.Handle());
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(form.Handle(), dc);
  return c;
}

}  // namespace skintest
