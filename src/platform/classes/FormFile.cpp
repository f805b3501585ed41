/*
 * Turns form text into a tree of objects, properties and values, and spells single values back in
 * the same syntax. A lexer cuts the text into tokens on demand, and a recursive-descent parser
 * holds one token of look-ahead and builds the tree by value, so the result keeps no reference to
 * the source text. Errors from both leave through one throwing function that appends the position.
 * The formatting functions at the end share the character tests and must produce spellings the
 * lexer reads back to the same value and type.
 */
#include "platform/classes/FormFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {

// Plain ASCII ranges, so the locale has no influence and bytes from 0x80 up are never letters. The
// underscore counts as a letter and may start an identifier.
inline bool IsAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool IsAlnum(unsigned char c) { return IsAlpha(c) || IsDigit(c); }
inline int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A space falls outside the printable range used here and is shown as \x20, which stays visible in
// a message.
std::string ShowChar(unsigned char c) {
  if (c >= 0x21 && c <= 0x7E) return std::string("'") + static_cast<char>(c) + "'";
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02X", c);
  return buf;
}

enum class Tok { End, Ident, Integer, Float, String, Binary, Symbol };

// Text holds decoded content: the whole dotted path of an identifier, or the bytes of a string or
// binary value after escapes and hex digits are resolved. Line and Column mark the first character
// of the token.
struct Token {
  Tok Kind = Tok::End;
  char Sym = 0;  // for Symbol
  std::string Text;
  int64_t Int = 0;
  double Float = 0;
  Integer Line = 1, Column = 1;
};

// Turns the text into tokens one at a time; positions are 1-based.
class Lexer {
 public:
  // Only a reference to the text is kept, so the string must outlive the lexer.
  explicit Lexer(const std::string& Text) : s_(Text) {}

  [[noreturn]] void Fail(const std::string& What, Integer Line, Integer Column) const {
    throw EReadError(What + " at line " + std::to_string(Line) + ", column " + std::to_string(Column));
  }

  // At the end of the text this returns an End token, and does so again on every further call, so
  // the parser may look ahead without a check.
  Token Next() {
    SkipBlanks();
    Token t;
    t.Line = line_;
    t.Column = Column();
    if (pos_ >= s_.size()) return t;
    unsigned char c = At(pos_);
    if (IsAlpha(c)) {
      size_t start = pos_;
      while (pos_ < s_.size() && IsAlnum(At(pos_))) ++pos_;
      // The quote must follow directly and the word is compared with case: hex"41" is binary data,
      // while hex "41" is an identifier followed by a string.
      if (pos_ - start == 3 && s_.compare(start, 3, "hex") == 0 && pos_ < s_.size() && s_[pos_] == '"') {
        ReadBinary(t);
        return t;
      }
      // A dotted path becomes a single token, so no blanks may surround the dots. Each dot needs a
      // letter or underscore after it; "Font." and "Font.1" both fail at the start of the path.
      while (pos_ < s_.size() && s_[pos_] == '.') {
        if (pos_ + 1 >= s_.size() || !IsAlpha(At(pos_ + 1)))
          Fail("Invalid identifier", t.Line, t.Column);
        ++pos_;
        while (pos_ < s_.size() && IsAlnum(At(pos_))) ++pos_;
      }
      t.Kind = Tok::Ident;
      t.Text = s_.substr(start, pos_ - start);
      return t;
    }
    if (IsDigit(c) || c == '-') {
      ReadNumber(t);
      return t;
    }
    if (c == '"') {
      ReadString(t);
      return t;
    }
    switch (c) {
      case '<': case '>': case '{': case '}': case '[': case ']': case '(': case ')': case '=':
        ++pos_;
        t.Kind = Tok::Symbol;
        t.Sym = static_cast<char>(c);
        return t;
      default:
        Fail("Invalid character " + ShowChar(c), t.Line, t.Column);
    }
  }

 private:
  // The cast keeps bytes above 0x7F from turning negative where char is signed, which the range
  // tests and hex output rely on.
  unsigned char At(size_t i) const { return static_cast<unsigned char>(s_[i]); }
  Integer Column() const { return static_cast<Integer>(pos_ - lineStart_ + 1); }

  // Consumes one line break at pos_ if there is one.
  bool LineBreak() {
    // CR LF is consumed as one break, otherwise line numbers would run at double speed. The
    // callers make sure pos_ is inside the text.
    if (s_[pos_] == '\r') {
      ++pos_;
      if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
    } else if (s_[pos_] == '\n') {
      ++pos_;
    } else {
      return false;
    }
    ++line_;
    lineStart_ = pos_;
    return true;
  }

  // A comment is skipped up to its line break but not past it, so that LineBreak still sees the
  // break and counts the line.
  void SkipBlanks() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == ' ' || c == '\t') {
        ++pos_;
      } else if (c == '#') {
        while (pos_ < s_.size() && s_[pos_] != '\r' && s_[pos_] != '\n') ++pos_;
      } else if (!LineBreak()) {
        return;
      }
    }
  }

  // Scans the extent of the number first and converts afterwards. A '.' or an exponent makes it a
  // float, so 2 is an integer but 2.0 and 2e0 are floats. Digits are required after the sign, the
  // dot and the exponent.
  void ReadNumber(Token& t) {
    size_t start = pos_;
    if (s_[pos_] == '-') ++pos_;
    if (pos_ >= s_.size() || !IsDigit(At(pos_))) Fail("Invalid number", t.Line, t.Column);
    while (pos_ < s_.size() && IsDigit(At(pos_))) ++pos_;
    bool isFloat = false;
    if (pos_ < s_.size() && s_[pos_] == '.') {
      isFloat = true;
      ++pos_;
      if (pos_ >= s_.size() || !IsDigit(At(pos_))) Fail("Invalid number", t.Line, t.Column);
      while (pos_ < s_.size() && IsDigit(At(pos_))) ++pos_;
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      isFloat = true;
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (pos_ >= s_.size() || !IsDigit(At(pos_))) Fail("Invalid number", t.Line, t.Column);
      while (pos_ < s_.size() && IsDigit(At(pos_))) ++pos_;
    }
    // A number runs into a letter only in malformed input such as 12abc.
    if (pos_ < s_.size() && (IsAlnum(At(pos_)) || s_[pos_] == '.')) Fail("Invalid number", t.Line, t.Column);
    const char* b = s_.data() + start;
    const char* e = s_.data() + pos_;
    if (isFloat) {
      // The conversion must use up exactly the scanned characters. A literal such as 1e999 has
      // valid syntax but no finite double, and is refused here.
      auto r = std::from_chars(b, e, t.Float);
      if (r.ec != std::errc() || r.ptr != e || !std::isfinite(t.Float))
        Fail("Floating point number out of range", t.Line, t.Column);
      t.Kind = Tok::Float;
    } else {
      // The sign is part of the converted range, so the lowest value, -9223372036854775808, is
      // accepted without negating a positive number that would not fit.
      auto r = std::from_chars(b, e, t.Int);
      if (r.ec != std::errc() || r.ptr != e) Fail("Integer out of range", t.Line, t.Column);
      t.Kind = Tok::Integer;
    }
  }

  // An unterminated string is reported at its opening quote, other errors at the offending
  // character.
  void ReadString(Token& t) {
    ++pos_;  // opening quote
    for (;;) {
      if (pos_ >= s_.size() || s_[pos_] == '\r' || s_[pos_] == '\n') Fail("Unterminated string", t.Line, t.Column);
      unsigned char c = At(pos_);
      if (c == '"') {
        ++pos_;
        break;
      }
      if (c == '\\') {
        Integer col = Column();
        if (pos_ + 1 >= s_.size()) Fail("Unterminated string", t.Line, t.Column);
        char e = s_[pos_ + 1];
        if (e == '\\' || e == '"') {
          t.Text += e;
          pos_ += 2;
        } else if (e == 'x') {
          // Exactly two digits belong to the escape: in \x414 the digits 4 and 1 give 4 * 16 + 1 =
          // 65, the letter A, and the last 4 is ordinary text. The bounds tests turn a cut-off
          // escape into -1 and so into an error.
          int h1 = pos_ + 2 < s_.size() ? HexValue(At(pos_ + 2)) : -1;
          int h2 = pos_ + 3 < s_.size() ? HexValue(At(pos_ + 3)) : -1;
          if (h1 < 0 || h2 < 0) Fail("Invalid escape sequence in string", line_, col);
          t.Text += static_cast<char>(h1 * 16 + h2);
          pos_ += 4;
        } else {
          Fail("Invalid escape sequence in string", line_, col);
        }
        continue;
      }
      // Bytes from 0x80 up pass through unchanged; a tab has to be written as \x09.
      if (c < 0x20 || c == 0x7F) Fail("Control character " + ShowChar(c) + " in string", line_, Column());
      t.Text += static_cast<char>(c);
      ++pos_;
    }
    t.Kind = Tok::String;
  }

  void ReadBinary(Token& t) {
    ++pos_;  // the quote after "hex"
    // Holds the high half of a byte until its second digit arrives, or -1 between bytes. Blanks
    // and line breaks leave it alone, so "8 9" still yields the byte 0x89.
    int pending = -1;
    for (;;) {
      if (pos_ >= s_.size()) Fail("Unterminated binary data", t.Line, t.Column);
      unsigned char c = At(pos_);
      if (c == '"') {
        if (pending >= 0) Fail("Odd number of hex digits in binary data", line_, Column());
        ++pos_;
        break;
      }
      if (c == ' ' || c == '\t') {
        ++pos_;
        continue;
      }
      // Going through LineBreak keeps later error positions right. A '#' does not start a comment
      // in here; it fails as a hex digit.
      if (LineBreak()) continue;
      int h = HexValue(c);
      if (h < 0) Fail("Invalid hex digit " + ShowChar(c) + " in binary data", line_, Column());
      if (pending < 0) {
        pending = h;
      } else {
        t.Text += static_cast<char>(pending * 16 + h);
        pending = -1;
      }
      ++pos_;
    }
    t.Kind = Tok::Binary;
  }

  const std::string& s_;
  size_t pos_ = 0;
  size_t lineStart_ = 0;
  Integer line_ = 1;
};

// Recursive descent over the grammar in the header.
class Parser {
 public:
  // Loads the first token, so tok_ is always the next unconsumed one. A bad first token therefore
  // throws from the constructor.
  explicit Parser(const std::string& Text) : lex_(Text) { Advance(); }

  TFormDocument Document() {
    TFormDocument doc;
    while (tok_.Kind != Tok::End) doc.Objects.push_back(Object(0));
    return doc;
  }

 private:
  void Advance() { tok_ = lex_.Next(); }
  bool IsSym(char c) const { return tok_.Kind == Tok::Symbol && tok_.Sym == c; }

  [[noreturn]] void Fail(const std::string& What) const { lex_.Fail(What, tok_.Line, tok_.Column); }

  std::string Describe() const {
    switch (tok_.Kind) {
      case Tok::End: return "end of file";
      case Tok::Ident: return "'" + tok_.Text + "'";
      case Tok::Integer: case Tok::Float: return "number";
      case Tok::String: return "string";
      case Tok::Binary: return "binary data";
      case Tok::Symbol: return std::string("'") + tok_.Sym + "'";
    }
    return "token";
  }

  void Expect(char c, const char* What) {
    if (!IsSym(c)) Fail(std::string("Expected ") + What + ", found " + Describe());
    Advance();
  }

  // The lexer delivers a path as one identifier token, so the extra test is what refuses dots in
  // object and class names. The text is copied out before Advance overwrites the token.
  std::string SimpleIdent(const char* What) {
    if (tok_.Kind != Tok::Ident || !IsFormIdent(tok_.Text)) Fail(std::string("Expected ") + What + ", found " + Describe());
    std::string s = tok_.Text;
    Advance();
    return s;
  }

  // Called before descending, which bounds the recursion on the call stack. Depths 0 to 199 pass.
  // Objects and values share the count: a top-level object is at 0, its property value at 1, an
  // item of that list at 2.
  void Deeper(Integer Depth) const {
    if (Depth >= kMaxFormNesting) Fail("Nesting too deep");
  }

  TFormObject Object(Integer Depth) {
    Deeper(Depth);
    TFormObject obj;
    obj.Line = tok_.Line;
    obj.Column = tok_.Column;
    if (tok_.Kind == Tok::Ident) obj.Name = SimpleIdent("object name");
    Expect('<', "'<' before a class name");
    obj.ClassName = SimpleIdent("class name");
    Expect('>', "'>' after the class name");
    Expect('{', "'{'");
    // Upper-cased names seen so far, so that a duplicate costs one look-up.
    std::unordered_set<std::string> childNames, propNames;
    while (!IsSym('}')) {
      if (tok_.Kind == Tok::End) Fail("Expected '}', found end of file");
      // Unnamed children skip the duplicate check, so an object may hold several of them.
      if (IsSym('<')) {
        obj.Children.push_back(Object(Depth + 1));
        continue;
      }
      if (tok_.Kind != Tok::Ident) Fail("Expected property name or object, found " + Describe());
      // A name alone does not tell a child from a property; the token after it does. The copy
      // keeps the text and position while tok_ moves on.
      Token name = tok_;
      Advance();
      if (IsSym('<')) {
        // A named child object; re-enter with the name already read.
        if (!IsFormIdent(name.Text)) lex_.Fail("Invalid object name", name.Line, name.Column);
        // Children and properties have separate sets, so a child may share its name with a
        // property. The second occurrence is the one reported, before its body is parsed.
        if (!childNames.insert(UpperCase(name.Text)).second)
          lex_.Fail("Duplicate object name \"" + name.Text + "\"", name.Line, name.Column);
        TFormObject child = ObjectAfterName(Depth + 1, name);
        obj.Children.push_back(std::move(child));
        continue;
      }
      Expect('=', "'=' after the property name");
      if (!propNames.insert(UpperCase(name.Text)).second)
        lex_.Fail("Duplicate property \"" + name.Text + "\"", name.Line, name.Column);
      TFormProperty prop;
      prop.Name = name.Text;
      prop.Line = name.Line;
      prop.Column = name.Column;
      prop.Value = Value(Depth + 1);
      obj.Properties.push_back(std::move(prop));
    }
    Advance();
    return obj;
  }

  // The name is already consumed and tok_ is on '<', so Object takes its unnamed path. Depth is
  // passed on unchanged because this is the same nesting level.
  TFormObject ObjectAfterName(Integer Depth, const Token& Name) {
    Deeper(Depth);
    // Parse the rest as an unnamed object, then give it the name and position.
    TFormObject obj = Object(Depth);
    obj.Name = Name.Text;
    obj.Line = Name.Line;
    obj.Column = Name.Column;
    return obj;
  }

  // Every case leaves tok_ on the last token of the value, and the one Advance after the switch
  // steps past it. Lists and sets therefore stop on their closing bracket, whose position they
  // record, without consuming it.
  TFormValue Value(Integer Depth) {
    Deeper(Depth);
    TFormValue v;
    v.Line = tok_.Line;
    v.Column = tok_.Column;
    switch (tok_.Kind) {
      case Tok::Integer: v.Type = vaInteger; v.Int = tok_.Int; break;
      case Tok::Float: v.Type = vaFloat; v.Float = tok_.Float; break;
      // Moving the text out is fine because Advance replaces the whole token before it is used
      // again.
      case Tok::String: v.Type = vaString; v.Text = std::move(tok_.Text); break;
      case Tok::Binary: v.Type = vaBinary; v.Text = std::move(tok_.Text); break;
      case Tok::Ident:
        // Compared with case: True becomes an ordinary identifier value.
        if (tok_.Text == "true") v.Type = vaTrue;
        else if (tok_.Text == "false") v.Type = vaFalse;
        else { v.Type = vaIdent; v.Text = std::move(tok_.Text); }
        break;
      case Tok::Symbol:
        if (tok_.Sym == '[') {
          v.Type = vaList;
          Advance();
          while (!IsSym(']')) {
            if (tok_.Kind == Tok::End) Fail("Expected ']', found end of file");
            v.Items.push_back(Value(Depth + 1));
          }
          v.EndLine = tok_.Line;
          v.EndColumn = tok_.Column;
          break;
        }
        if (tok_.Sym == '(') {
          v.Type = vaSet;
          Advance();
          while (!IsSym(')')) {
            // Elements are built here without calling Value, so they add no depth, and the word
            // true is kept as an identifier rather than a boolean.
            if (tok_.Kind != Tok::Ident || !IsFormIdent(tok_.Text))
              Fail("Expected set element or ')', found " + Describe());
            TFormValue e;
            e.Type = vaIdent;
            e.Text = tok_.Text;
            e.Line = tok_.Line;
            e.Column = tok_.Column;
            v.Items.push_back(std::move(e));
            Advance();
          }
          v.EndLine = tok_.Line;
          v.EndColumn = tok_.Column;
          break;
        }
        Fail("Expected value, found " + Describe());
      case Tok::End:
        Fail("Expected value, found end of file");
    }
    Advance();
    return v;
  }

  Lexer lex_;
  Token tok_;
};

}  // namespace

// The temporary parser lives until the full expression ends, so its reference to Text stays valid
// throughout the parse.
TFormDocument ParseFormDocument(const std::string& Text) { return Parser(Text).Document(); }

std::string FormValueTypeName(TValueType Type) {
  switch (Type) {
    case vaNull: return "end of list";
    case vaList: return "list";
    case vaInteger: return "integer";
    case vaFloat: return "floating point number";
    case vaString: return "string";
    case vaIdent: return "identifier";
    case vaFalse: case vaTrue: return "boolean";
    case vaBinary: return "binary data";
    case vaSet: return "set";
  }
  return "value";
}

// Everything outside printable ASCII is escaped, although the lexer also takes high bytes raw, so
// the output is pure ASCII. The byte 0xE9 becomes \xE9: 0xE9 >> 4 is 14, the digit E, and 0xE9 &
// 15 is 9. Two digits are always written, so a following character cannot be taken into the
// escape.
std::string FormQuoteString(const std::string& S) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(S.size() + 2);
  r += '"';
  for (unsigned char c : S) {
    if (c == '"' || c == '\\') {
      r += '\\';
      r += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      r += static_cast<char>(c);
    } else {
      r += "\\x";
      r += kHex[c >> 4];
      r += kHex[c & 15];
    }
  }
  r += '"';
  return r;
}

// LineIndent is the indentation of the data lines; the closing quote goes two characters further
// left. Up to 32 bytes stay on one line, while 33 bytes make a line of 32 and a line of 1. No data
// gives hex"".
std::string FormHexBinary(const void* Data, size_t Size, const std::string& LineIndent) {
  static const char kHex[] = "0123456789ABCDEF";
  const auto* p = static_cast<const unsigned char*>(Data);
  std::string r = "hex\"";
  const bool multiline = Size > 32;
  for (size_t i = 0; i < Size; ++i) {
    // Also true for the first byte, so long data starts on the line below the opening quote.
    if (multiline && i % 32 == 0) {
      r += '\n';
      r += LineIndent;
    } else if (i > 0 && i % 4 == 0) {
      r += ' ';
    }
    r += kHex[p[i] >> 4];
    r += kHex[p[i] & 15];
  }
  if (multiline) {
    r += '\n';
    // An indent shorter than two characters gives an empty one instead of wrapping the unsigned
    // subtraction.
    r += LineIndent.substr(0, LineIndent.size() >= 2 ? LineIndent.size() - 2 : 0);
  }
  r += '"';
  return r;
}

std::string FormFloatText(double Value) {
  // Checked first because to_chars would spell these as words such as nan, which the lexer would
  // read as an identifier.
  if (!std::isfinite(Value)) throw EWriteError("Invalid floating point value");
  char buf[64];
  // Without a precision this gives the shortest text that converts back to the same double,
  // independent of the locale.
  auto r = std::to_chars(buf, buf + sizeof buf, Value);
  std::string s(buf, r.ptr);
  // Keeps the type on reading: 2 is spelled "2", which would come back as an integer, so it
  // becomes "2.0". A text such as 1e+22 already reads as a float.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

bool IsFormIdent(const std::string& S) {
  if (S.empty() || !IsAlpha(static_cast<unsigned char>(S[0]))) return false;
  for (char c : S)
    if (!IsAlnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Checks each piece between dots. Empty pieces fail: for "Font." the second piece starts at the
// end of the string, where substr gives an empty string.
bool IsFormPath(const std::string& S) {
  size_t start = 0;
  for (;;) {
    size_t dot = S.find('.', start);
    if (!IsFormIdent(S.substr(start, dot == std::string::npos ? std::string::npos : dot - start))) return false;
    if (dot == std::string::npos) return true;
    start = dot + 1;
  }
}
