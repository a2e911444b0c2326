/*
 * A recursive-descent parser for form description text. Root accepts exactly one "object Name:
 * Class ... end" block, with nothing after it but spaces and comments. Object reads properties
 * ("Path = value") and nested objects until "end". Value handles quoted strings joined by '+',
 * integers, [sets], (lists), {hex bytes}, "resource Name" and identifiers. All methods share one
 * position, line counter and nesting depth. Only the first error message is kept, and it is
 * reported with the line where parsing stopped.
 */
#include "FormText.h"

#include <cctype>

namespace fw {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a UTF-8 byte-order mark from an editor
  }

  bool Root(FormObject* out, std::string* err) {
    SkipSpace();
    if (!Object(out)) return Fail(err);
    SkipSpace();
    if (pos_ != s_.size()) {
      error_ = "text after the root object's end";
      return Fail(err);
    }
    return true;
  }

 private:
  // The line is where the parser stood when it failed, which may be later than the start of the
  // faulty construct.
  bool Fail(std::string* err) {
    if (err) *err = "line " + std::to_string(line_) + ": " + error_;
    return false;
  }
  // Keeps the first message only, so callers that fail because an inner step failed cannot replace
  // the precise cause with a vaguer one.
  bool Error(std::string what) {
    if (error_.empty()) error_ = std::move(what);
    return false;
  }

  // One level deeper into nested objects or lists; refused past a depth no form needs, so a
  // damaged text cannot run the recursion out of stack.
  bool Nest() {
    if (depth_ >= kMaxDepth) return Error("objects or lists nested too deeply");
    ++depth_;
    return true;
  }

  // A '//' comment runs to the end of its line. The newline itself is counted by the next pass of
  // the loop.
  void SkipSpace() {
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }
  static bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
  static bool IdentPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

  // Identifier, dots allowed inside when dotted (property paths).
  bool Ident(std::string* out, bool dotted = false) {
    SkipSpace();
    if (pos_ >= s_.size() || !IdentStart(s_[pos_])) return Error("identifier expected");
    const size_t start = pos_;
    while (pos_ < s_.size() && (IdentPart(s_[pos_]) || (dotted && s_[pos_] == '.'))) ++pos_;
    *out = std::string(s_.substr(start, pos_ - start));
    return true;
  }
  bool Expect(char c) {
    SkipSpace();
    if (pos_ >= s_.size() || s_[pos_] != c) return Error(std::string("'") + c + "' expected");
    ++pos_;
    return true;
  }
  // Matches whole words only, without consuming anything: "endx" or "objects" does not match "end"
  // or "object".
  bool PeekWord(std::string_view word) {
    SkipSpace();
    if (s_.substr(pos_, word.size()) != word) return false;
    const size_t end = pos_ + word.size();
    return end >= s_.size() || !IdentPart(s_[end]);
  }

  bool Object(FormObject* out) {
    if (!PeekWord("object")) return Error("'object' expected");
    // Skips the 6 letters of "object", which PeekWord has just matched.
    pos_ += 6;
    out->line = line_;
    if (!Ident(&out->name) || !Expect(':') || !Ident(&out->class_name)) return false;
    for (;;) {
      SkipSpace();
      if (pos_ >= s_.size()) return Error("'end' of " + out->name + " missing");
      if (PeekWord("end")) {
        pos_ += 3;
        return true;
      }
      if (PeekWord("object")) {
        out->children.emplace_back();
        // Depth counts nested objects and list items together; the root object itself is not
        // counted.
        if (!Nest() || !Object(&out->children.back())) return false;
        --depth_;
        continue;
      }
      FormProperty prop;
      // Property names may be dotted paths such as "Font.Name".
      if (!Ident(&prop.name, true) || !Expect('=') || !Value(&prop.value)) return false;
      out->properties.push_back(std::move(prop));
    }
  }

  bool Value(PropValue* v) {
    SkipSpace();
    v->line = line_;
    if (pos_ >= s_.size()) return Error("value expected");
    const char c = s_[pos_];
    // Adjacent strings joined by '+' are appended to one text: 'ab' + 'c' gives "abc".
    if (c == '\'') {
      v->kind = PropValue::Kind::kString;
      for (;;) {
        if (!String(&v->text)) return false;
        SkipSpace();
        if (pos_ >= s_.size() || s_[pos_] != '+') return true;
        ++pos_;
        SkipSpace();
        if (pos_ >= s_.size() || s_[pos_] != '\'') return Error("string expected after '+'");
      }
    }
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return Number(v);
    if (c == '[') return Set(v);
    if (c == '(') return List(v);
    if (c == '{') return Binary(v);
    // Tested before the identifier case, so "resource" acts as a keyword. The resource name that
    // follows may not contain dots.
    if (PeekWord("resource")) {
      pos_ += 8;
      v->kind = PropValue::Kind::kResource;
      return Ident(&v->text);
    }
    if (IdentStart(c)) {
      v->kind = PropValue::Kind::kIdent;
      return Ident(&v->text, true);
    }
    return Error(std::string("unexpected '") + c + "'");
  }

  bool String(std::string* out) {
    ++pos_;  // opening quote
    for (;;) {
      // A string cannot span lines. Long texts are written as pieces joined by '+'.
      if (pos_ >= s_.size() || s_[pos_] == '\n') return Error("string not closed on its line");
      const char c = s_[pos_++];
      if (c != '\'') {
        *out += c;
      } else if (pos_ < s_.size() && s_[pos_] == '\'') {
        *out += '\'';
        ++pos_;
      } else {
        return true;
      }
    }
  }

  bool Number(PropValue* v) {
    v->kind = PropValue::Kind::kInt;
    bool negative = false;
    if (s_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    if (pos_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[pos_]))) return Error("digit expected");
    long long n = 0;
    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
      n = n * 10 + (s_[pos_++] - '0');
      // Checked on every digit, so the long long cannot overflow, and both full 32-bit unsigned
      // values and their negatives fit. For example, 4294967295 is accepted, but 4294967296 fails.
      if (n > 0xFFFFFFFFLL) return Error("number out of range");
    }
    // Digits running straight into letters, as in "12px", are refused rather than read as 12.
    if (pos_ < s_.size() && IdentPart(s_[pos_])) return Error("malformed number");
    v->number = negative ? -n : n;
    return true;
  }

  bool Set(PropValue* v) {
    v->kind = PropValue::Kind::kSet;
    ++pos_;
    SkipSpace();
    // [] gives an empty set. Otherwise the items are plain identifiers separated by commas, so a
    // trailing comma fails with "identifier expected".
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      return true;
    }
    for (;;) {
      std::string item;
      if (!Ident(&item)) return false;
      v->items.push_back(std::move(item));
      SkipSpace();
      if (pos_ < s_.size() && s_[pos_] == ']') {
        ++pos_;
        return true;
      }
      if (!Expect(',')) return false;
    }
  }

  bool List(PropValue* v) {
    v->kind = PropValue::Kind::kList;
    ++pos_;
    // List items are separated only by whitespace, and each may be any value, nested lists
    // included.
    for (;;) {
      SkipSpace();
      if (pos_ >= s_.size()) return Error("')' expected");
      if (s_[pos_] == ')') {
        ++pos_;
        return true;
      }
      v->list.emplace_back();
      if (!Nest() || !Value(&v->list.back())) return false;
      --depth_;
    }
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool Binary(PropValue* v) {
    v->kind = PropValue::Kind::kBinary;
    ++pos_;
    int high = -1;
    for (;;) {
      SkipSpace();
      if (pos_ >= s_.size()) return Error("'}' expected");
      const char c = s_[pos_++];
      // Digits are taken in pairs, with whitespace allowed anywhere, even inside a pair: "{A F
      // 01}" gives the bytes AF and 01. A lone digit left before '}' is an error.
      if (c == '}') return high < 0 ? true : Error("odd number of hex digits");
      const int d = HexDigit(c);
      if (d < 0) return Error(std::string("bad hex digit '") + c + "'");
      if (high < 0) {
        high = d;
      } else {
        v->bytes.push_back(static_cast<uint8_t>(high << 4 | d));
        high = -1;
      }
    }
  }

  // The limit on nesting depth that Nest enforces.
  static constexpr int kMaxDepth = 100;
  std::string_view s_;
  size_t pos_ = 0;
  int depth_ = 0;
  int line_ = 1;
  std::string error_;
};

}  // namespace

bool ParseFormText(std::string_view text, FormObject* out, std::string* err) {
  *out = FormObject();
  return Parser(text).Root(out, err);
}

}  // namespace fw
