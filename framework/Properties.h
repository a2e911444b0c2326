// Typed access to the values of a stored form description, for the SetProperty of each component:
// numbers, strings, identifiers, colours, sets, lists, binary data, and references and event
// handlers that are resolved once every component has its values.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FormText.h"
#include "Values.h"

namespace fw {

// A broken description: the program cannot build its window.
class FormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The form's handler of a name ("OnClick = SkinButton1Click"); null when it has none.
using MethodLookup = std::function<const NotifyEvent*(std::string_view name)>;

// A wrong kind of value is recorded as an error, the first one wins.
class ReadContext {
 public:
  long long Int(const PropValue& v);
  bool Bool(const PropValue& v);
  std::string Str(const PropValue& v);         // GBK (the description is UTF-8)
  std::wstring WideStr(const PropValue& v);
  std::string Ident(const PropValue& v);
  Color ColorValue(const PropValue& v);         // clXxx names or a number 0x00BBGGRR
  int Enum(const PropValue& v, std::initializer_list<std::string_view> names);  // index in names
  std::vector<std::string> Set(const PropValue& v);
  // A set of names as bits: bit i for names[i]; an unknown name is an error.
  unsigned SetBits(const PropValue& v, std::initializer_list<std::string_view> names);
  std::vector<std::string> Strings(const PropValue& v);  // a list of strings, GBK
  std::vector<uint8_t> Binary(const PropValue& v);        // inline hex or an RCDATA resource

  // Resolved by ResolveReferences, after every component of the description has its values.
  void Reference(const PropValue& v, std::function<void(Component*)> apply);
  void Event(const PropValue& v, std::function<void(NotifyEvent)> apply);
  // Applies the references (components found by name under root, or root itself) and the
  // handlers, in the order they were read. Throws FormError for a name that is not there.
  void ResolveReferences(Component& root, const MethodLookup& methods);

  void Error(const PropValue& v, std::string what);
  const std::string& error() const { return error_; }

 private:
  struct Fixup {
    int line;
    std::string target;
    bool is_event;
    std::function<void(Component*)> apply_ref;
    std::function<void(NotifyEvent)> apply_event;
  };
  std::vector<Fixup> fixups_;
  std::string error_;
};

// One "Font.Name", "Font.Height", "Font.Color", "Font.Charset" or "Font.Style" value into font;
// false for any other name. For every component that keeps a font of its own.
bool ReadFontProperty(std::string_view name, const PropValue& value, ReadContext& ctx, FontInfo& font);

// The bytes of an RCDATA resource of this module; empty when there is none.
std::string_view ResourceBytes(const wchar_t* name);

}  // namespace fw
