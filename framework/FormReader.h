// Creates a form's components from its stored description: components in order, values applied as
// read, references and event handlers resolved after all values, then Loaded on each component.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Control.h"
#include "FormText.h"

namespace fw {

class Form;

// A broken description: the program cannot build its window.
class FormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Typed access to property values for SetProperty; a wrong kind is recorded as an error.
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
  std::vector<std::string> Strings(const PropValue& v);  // a list of strings, GBK
  std::vector<uint8_t> Binary(const PropValue& v);        // inline hex or an RCDATA resource

  // Resolved after every component of the description has its values.
  void Reference(const PropValue& v, std::function<void(Component*)> apply);
  void Event(const PropValue& v, std::function<void(NotifyEvent)> apply);

  void Error(const PropValue& v, std::string what);
  const std::string& error() const { return error_; }

 private:
  friend void ReadForm(Form&, std::string_view);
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

// Reads the description text into form (whose class must be the root object's class). Throws
// FormError naming the line and the fault.
void ReadForm(Form& form, std::string_view text);

// The bytes of an RCDATA resource of this module; empty when there is none.
std::string_view ResourceBytes(const wchar_t* name);

}  // namespace fw
