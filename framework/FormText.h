// The stored form description as text: a tree of objects with their property values.
// Portable: strings stay UTF-8 here; the reader converts them where they meet the window.
//
//   object Form1: TForm1            // one object per component, nested as owned
//     Caption = 'text'              // string: quotes, '' for a quote; 'a' + 'b' joins
//     Left = 8                      // integer, may be negative
//     Color = clBtnFace             // identifier: enumeration, colour, reference or handler
//     BorderIcons = [biSystemMenu]  // set of identifiers
//     Items.Strings = ('a' 'b')     // list of values
//     Glyph = {424D3600}            // binary, inline hex
//     CompressedData = resource SKINPACKAGE  // binary from an embedded resource
//   end
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

struct PropValue {
  enum class Kind { kInt, kString, kIdent, kSet, kList, kBinary, kResource };
  Kind kind = Kind::kInt;
  long long number = 0;
  std::string text;                // kString (UTF-8), kIdent, kResource (resource name)
  std::vector<std::string> items;  // kSet members
  std::vector<PropValue> list;     // kList
  std::vector<uint8_t> bytes;      // kBinary
  int line = 0;
};

struct FormProperty {
  std::string name;  // dotted: "Font.Height"
  PropValue value;
};

struct FormObject {
  std::string name;
  std::string class_name;
  int line = 0;
  std::vector<FormProperty> properties;
  std::vector<FormObject> children;
};

// Parses one root object. On a syntax error gives false and "line N: what" in *err.
bool ParseFormText(std::string_view text, FormObject* out, std::string* err);

}  // namespace fw
