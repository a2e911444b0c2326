/*
 * These are the helpers the skinned control tests share. A test form relays skin-change messages
 * to its skinned controls. Other helpers build small BMP files and packed skin packages, attach
 * skin data fed from such a package or from the program's own, and read back a control's painted
 * image or one pixel of a skin picture. The mouse and key helpers send one event with SendInput
 * and then run the message loop for 30 ms, so the control has handled the event before the caller
 * checks anything.
 */
#include "SkinCtrlsTestUtil.h"

#include "CompressedStoredSkin.h"
#include "SkinPackage.h"
#include "SkinnedControl.h"

namespace skintest {

TTestForm::TTestForm(fw::Component* owner) : fw::Form(owner) {
  SetBounds(60, 60, 460, 340);
  SetColor({RGB(0xC8, 0xE6, 0xD2)});  // a face no control draws by itself: it shows what is the form's
}

void TTestForm::WndProc(fw::Message& m) {
  // Both skin messages are handled here and never reach Form::WndProc. Each one is recorded in
  // order, and wp carries the skin data that is changing. Before a change every skinned control
  // prepares; after it every control applies the new skin.
  if (m.msg == skin::WM_SKIN_BEFORE_CHANGE || m.msg == skin::WM_SKIN_CHANGED) {
    skin_messages.push_back(m.msg);
    const bool before = m.msg == skin::WM_SKIN_BEFORE_CHANGE;
    skin::ForEachSkinnedControl(*this, reinterpret_cast<const skin::TSkinData*>(m.wp), [before](skin::SkinnedControl& c) {
      if (before)
        c.PrepareSkinChange();
      else
        c.ApplySkinChange();
    });
    return;
  }
  fw::Form::WndProc(m);
}

namespace {

// Appends the low `bytes` bytes of v, low byte first. For example, Put(b, 0x1234, 2) appends 0x34
// and then 0x12.
void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> BmpFile(int w, int h, const PixelFn& fn) {
  // Each row of 3-byte pixels is padded to a multiple of 4 bytes. For width 5 that is 15 bytes,
  // rounded to 16. Pixels start after the 14-byte file header and the 40-byte info header.
  const std::uint32_t stride = (3 * w + 3) / 4 * 4, bits_at = 14 + 40;
  std::vector<std::uint8_t> b = {'B', 'M'};
  Put(b, bits_at + stride * h, 4);
  Put(b, 0, 4);
  Put(b, bits_at, 4);
  Put(b, 40, 4);
  Put(b, static_cast<std::uint32_t>(w), 4);
  // A positive height marks the rows as stored bottom-up, which is the order the loop below writes
  // them in.
  Put(b, static_cast<std::uint32_t>(h), 4);
  Put(b, 1, 2);
  Put(b, 24, 2);
  // The six remaining info fields are zero, which means no compression and no palette.
  for (int i = 0; i < 6; ++i) Put(b, 0, 4);
  for (int y = h - 1; y >= 0; --y) {  // bottom-up rows
    std::uint32_t n = 0;
    for (int x = 0; x < w; ++x, n += 3) {
      const COLORREF c = fn(x, y);
      // BMP stores each pixel as blue, green, red.
      b.push_back(GetBValue(c));
      b.push_back(GetGValue(c));
      b.push_back(GetRValue(c));
    }
    for (; n < stride; ++n) b.push_back(0);
  }
  return b;
}

std::vector<std::uint8_t> PackSkin(const std::string& description, const std::vector<std::vector<std::uint8_t>>& pictures) {
  std::vector<std::uint8_t> package;
  // The package layout is a version, three one-byte flags, a picture count, the BMP files back to
  // back, and then the description text, all deflated together.
  Put(package, 3, 4);  // format version
  for (int i = 0; i < 3; ++i) package.push_back(1);  // no main, inactive or mask picture
  Put(package, static_cast<std::uint32_t>(pictures.size()), 4);
  for (const auto& p : pictures) package.insert(package.end(), p.begin(), p.end());
  package.insert(package.end(), description.begin(), description.end());
  return skin::DeflateStream(package);
}

skin::SkinDataComponent* AddSkinData(fw::Form& form, const std::vector<std::uint8_t>* packed) {
  // Both components are created with the form as their owner and are not deleted here.
  auto* stored = new skin::StoredSkinComponent(&form);
  if (packed) {
    stored->Stored().SetCompressedData(*packed);
  } else {
    const auto own = skin::StoredSkinPackage();
    stored->Stored().SetCompressedData({own.begin(), own.end()});
  }
  auto* data = new skin::SkinDataComponent(&form);
  // Uses the name a description gives, so FindComponent("SkinData1") finds this component.
  data->SetName("SkinData1");
  // Attached only after the stored skin holds its package.
  data->SetCompressedStoredSkin(stored);
  return data;
}

void LoadSkin(skin::SkinDataComponent& data, const std::vector<std::uint8_t>& packed) {
  skin::StoredSkinComponent* stored = data.CompressedStoredSkin();
  // Setting the same stored component again makes the skin data load the new package.
  stored->Stored().SetCompressedData(packed);
  data.SetCompressedStoredSkin(stored);
}

Pixels Capture(fw::Control& control) {
  // At least 1 x 1. The odd background of (1, 2, 3) shows which pixels the control left unpainted.
  Canvas canvas(std::max(control.Width(), 1), std::max(control.Height(), 1), RGB(1, 2, 3));
  SendMessageW(control.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
  return canvas.Read();
}

COLORREF PicturePixel(HBITMAP picture, int x, int y) {
  fw::MemoryDc dc(picture);
  return GetPixel(dc.get(), x, y);
}

namespace {

// The event has no position flags, so it acts wherever the pointer already is.
void Mouse(DWORD flags, DWORD data = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  in.mi.mouseData = data;
  SendInput(1, &in, sizeof in);
  fw::test::Pump(30);
}

void Key(WORD vk, DWORD flags) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = flags;
  SendInput(1, &in, sizeof in);
  fw::test::Pump(30);
}

}  // namespace

void LeftDown() { Mouse(MOUSEEVENTF_LEFTDOWN); }
void LeftUp() { Mouse(MOUSEEVENTF_LEFTUP); }
void KeyDown(WORD vk) { Key(vk, 0); }
void KeyUp(WORD vk) { Key(vk, KEYEVENTF_KEYUP); }
void Wheel(int delta) { Mouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta)); }

POINT ScreenPoint(const fw::Control& control, int x, int y) {
  POINT p{x, y};
  ClientToScreen(control.Handle(), &p);
  return p;
}

}  // namespace skintest
