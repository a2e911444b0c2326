/*
 * Turns parsed property values into typed results for each component's SetProperty, and finds
 * RCDATA resources of the running module. Each typed reader checks the value's kind, records the
 * first mismatch through Error and still returns something, so reading goes on and the caller
 * reports one error at the end. References and event handlers cannot be resolved while components
 * are still being read, so Reference and Event queue fixups, which ResolveReferences applies later
 * in reading order, throwing FormError at the first name it cannot find.
 */
#include "Properties.h"

#include <algorithm>

#include "Component.h"
#include "Gbk.h"

namespace fw {
namespace {

const char* KindName(PropValue::Kind k) {
  // Noun phrases for error messages, as in "a number expected, not a string".
  switch (k) {
    case PropValue::Kind::kInt: return "a number";
    case PropValue::Kind::kString: return "a string";
    case PropValue::Kind::kIdent: return "an identifier";
    case PropValue::Kind::kSet: return "a set";
    case PropValue::Kind::kList: return "a list";
    case PropValue::Kind::kBinary: return "binary data";
    case PropValue::Kind::kResource: return "a resource";
  }
  // Reached only for a value outside the enumeration.
  return "a value";
}

struct NamedColor {
  std::string_view name;
  Color color;
};
constexpr COLORREF Rgb(int r, int g, int b) { return RGB(r, g, b); }
// Searched in order by ColorValue; the entries from clBtnFace on name system colours through
// Color::Sys instead of a fixed RGB.
const NamedColor kColors[] = {
    {"clBlack", {Rgb(0, 0, 0)}},        {"clMaroon", {Rgb(128, 0, 0)}},    {"clGreen", {Rgb(0, 128, 0)}},
    {"clOlive", {Rgb(128, 128, 0)}},    {"clNavy", {Rgb(0, 0, 128)}},      {"clPurple", {Rgb(128, 0, 128)}},
    {"clTeal", {Rgb(0, 128, 128)}},     {"clGray", {Rgb(128, 128, 128)}},  {"clSilver", {Rgb(192, 192, 192)}},
    {"clRed", {Rgb(255, 0, 0)}},        {"clLime", {Rgb(0, 255, 0)}},      {"clYellow", {Rgb(255, 255, 0)}},
    {"clBlue", {Rgb(0, 0, 255)}},       {"clFuchsia", {Rgb(255, 0, 255)}}, {"clAqua", {Rgb(0, 255, 255)}},
    {"clWhite", {Rgb(255, 255, 255)}},  {"clBtnFace", Color::Sys(COLOR_BTNFACE)},
    {"clBtnShadow", Color::Sys(COLOR_BTNSHADOW)}, {"clBtnText", Color::Sys(COLOR_BTNTEXT)},
    {"clWindow", Color::Sys(COLOR_WINDOW)},       {"clWindowText", Color::Sys(COLOR_WINDOWTEXT)},
    {"clInfoBk", Color::Sys(COLOR_INFOBK)},       {"clInfoText", Color::Sys(COLOR_INFOTEXT)},
};

}  // namespace

// The view points into the module's loaded image and stays valid while the module is loaded;
// nothing is copied or freed. A failure at any step gives an empty view, which callers read as "no
// such resource".
std::string_view ResourceBytes(const wchar_t* name) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC res = FindResourceW(module, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!res) return {};
  HGLOBAL data = LoadResource(module, res);
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) return {};
  return {static_cast<const char*>(bytes), SizeofResource(module, res)};
}

void ReadContext::Error(const PropValue& v, std::string what) {
  // Once error_ holds text, later errors are dropped. The form matches ParseFormText's "line N:
  // what".
  if (error_.empty()) error_ = "line " + std::to_string(v.line) + ": " + what;
}

long long ReadContext::Int(const PropValue& v) {
  if (v.kind != PropValue::Kind::kInt) Error(v, std::string("a number expected, not ") + KindName(v.kind));
  // v.number is returned whatever the kind, so a caller can carry on after the error.
  return v.number;
}

bool ReadContext::Bool(const PropValue& v) {
  // Only the exact identifiers True and False count; any other spelling or kind is an error and
  // reads as false.
  if (v.kind == PropValue::Kind::kIdent && (v.text == "True" || v.text == "False")) return v.text == "True";
  Error(v, "True or False expected");
  return false;
}

std::wstring ReadContext::WideStr(const PropValue& v) {
  if (v.kind != PropValue::Kind::kString) Error(v, std::string("a string expected, not ") + KindName(v.kind));
  // The text is converted even after a kind error, so the caller still gets a value.
  return WideFromUtf8(v.text);
}

// UTF-8 to UTF-16 to GBK; a character GBK lacks becomes "?".
std::string ReadContext::Str(const PropValue& v) { return GbkFromWide(WideStr(v)); }

std::string ReadContext::Ident(const PropValue& v) {
  if (v.kind != PropValue::Kind::kIdent) Error(v, std::string("an identifier expected, not ") + KindName(v.kind));
  return v.text;
}

// Example: names {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"} and ssVertical give 2; ssFoo
// gives -1 with the error "'ssFoo' is not one of ssNone, ssHorizontal, ssVertical, ssBoth".
int ReadContext::Enum(const PropValue& v, std::initializer_list<std::string_view> names) {
  const std::string id = Ident(v);
  int i = 0;
  for (std::string_view n : names) {
    if (n == id) return i;
    ++i;
  }
  std::string list;
  for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  Error(v, "'" + id + "' is not one of " + list);
  return -1;
}

Color ReadContext::ColorValue(const PropValue& v) {
  // Only the low 24 bits are kept: 0x1FF0000 becomes 0xFF0000, blue in 0x00BBGGRR.
  if (v.kind == PropValue::Kind::kInt) return {static_cast<COLORREF>(v.number) & 0xFFFFFF};
  const std::string id = Ident(v);
  for (const NamedColor& c : kColors)
    if (c.name == id) return c.color;
  Error(v, "unknown colour '" + id + "'");
  // An unknown name gives a default Color after the error.
  return {};
}

std::vector<std::string> ReadContext::Set(const PropValue& v) {
  if (v.kind != PropValue::Kind::kSet) Error(v, std::string("a set expected, not ") + KindName(v.kind));
  // The members are returned even after a kind error.
  return v.items;
}

std::vector<std::string> ReadContext::Strings(const PropValue& v) {
  std::vector<std::string> out;
  if (v.kind != PropValue::Kind::kList) {
    Error(v, std::string("a list of strings expected, not ") + KindName(v.kind));
    return out;
  }
  // Each item goes through Str, so a non-string item is an error of its own and still yields its
  // converted text.
  for (const PropValue& item : v.list) out.push_back(Str(item));
  return out;
}

std::vector<uint8_t> ReadContext::Binary(const PropValue& v) {
  if (v.kind == PropValue::Kind::kBinary) return v.bytes;
  if (v.kind == PropValue::Kind::kResource) {
    // The resource is looked up by name, so the UTF-8 name is converted first.
    const std::wstring name = WideFromUtf8(v.text);
    const std::string_view bytes = ResourceBytes(name.c_str());
    // A resource of zero bytes is reported as missing too.
    if (bytes.empty()) Error(v, "the program holds no resource " + v.text);
    return {bytes.begin(), bytes.end()};
  }
  Error(v, std::string("binary data expected, not ") + KindName(v.kind));
  return {};
}

void ReadContext::Reference(const PropValue& v, std::function<void(Component*)> apply) {
  // The identifier is checked now, so a wrong kind is reported while reading; the fixup is queued
  // either way.
  fixups_.push_back({v.line, Ident(v), false, std::move(apply), {}});
}

void ReadContext::Event(const PropValue& v, std::function<void(NotifyEvent)> apply) {
  fixups_.push_back({v.line, Ident(v), true, {}, std::move(apply)});
}

unsigned ReadContext::SetBits(const PropValue& v, std::initializer_list<std::string_view> names) {
  unsigned bits = 0;
  for (const std::string& s : Set(v)) {
    // Each member is read through Enum as an identifier on the set's line, so an unknown member's
    // error names that line and the member adds no bit. Example: names {"biSystemMenu",
    // "biMinimize"} and [biMinimize] give 1 << 1 = 2.
    const int bit = Enum({PropValue::Kind::kIdent, 0, s, {}, {}, {}, v.line}, names);
    if (bit >= 0) bits |= 1u << bit;
  }
  return bits;
}

void ReadContext::ResolveReferences(Component& root, const MethodLookup& methods) {
  // The first failure throws, so fixups after it are never applied.
  for (const Fixup& f : fixups_) {
    if (f.is_event) {
      // An empty MethodLookup makes every handler fail as missing.
      const NotifyEvent* method = methods ? methods(f.target) : nullptr;
      if (!method) throw FormError("line " + std::to_string(f.line) + ": " + root.ClassName() + " has no handler " + f.target);
      f.apply_event(*method);
    } else {
      // A name equal to root's own binds root itself; any other is searched among root's
      // components.
      Component* target = f.target == root.Name() ? &root : root.FindComponent(f.target);
      if (!target) throw FormError("line " + std::to_string(f.line) + ": no component named " + f.target);
      f.apply_ref(target);
    }
  }
}

}  // namespace fw
