// The text form-file format: a readable document of objects, their properties
// and nested objects. TReader parses a whole document into the tree below before
// any property reader sees a value, so a syntax error never half-applies one.
//
// Grammar (whitespace = space, tab, CR, LF; '#' starts a comment to the end of
// the line; line breaks are LF, CR LF or CR):
//
// | Construct   | Form                                               | Example                         |
// |-------------|----------------------------------------------------|---------------------------------|
// | document    | { object }                                         |                                 |
// | object      | [ name ] '<' class '>' '{' { property | object } '}' | Memo1 <TRiloMemo> { ... }     |
// | name, class | identifier without dots                            | Memo1, TRiloMemo                |
// | property    | path '=' value                                     | Keywords.Strings = [ "a" ]      |
// | path        | identifier { '.' identifier }                      | Font.Style                      |
// | identifier  | [A-Za-z_][A-Za-z0-9_]*                             | alClient                        |
// | value       | string, integer, float, boolean, ident, binary, list, set |                          |
// | string      | '"' { char | escape } '"' on one line              | "tab\x09end"                    |
// |   char      | any byte 0x20..0xFF except '"' and '\'             |                                 |
// |   escape    | '\\' | '\"' | '\x' hex hex  (any byte 0..255)       | "\x00\xFF\\\""                  |
// | integer     | [ '-' ] digit { digit }, 64-bit signed range       | -2147483648                     |
// | float       | [ '-' ] digits ( '.' digits [ exp ] | exp ), exp = ('e'|'E') ['+'|'-'] digits | 1.5e-3 |
// | boolean     | 'true' | 'false'                                   | true                            |
// | ident value | path other than 'true'/'false'                     | clWindow, Form1.Memo1           |
// | binary      | 'hex"' { hex hex | whitespace } '"' (may span lines) | hex"89504E47 0D0A1A0A"        |
// | list        | '[' { value } ']'                                  | [ "begin" 0 1 [ 2 3 ] ]         |
// | set         | '(' { identifier } ')'                             | ( fsBold fsItalic )             |
//
// What TWriter produces (two spaces of indentation per object level; lists wrap
// at about 100 columns; binary data longer than 32 bytes goes on lines of its own):
//
//   Form1 <TForm> {
//     Caption = "Editor"
//     Memo1 <TRiloMemo> {
//       Lines.Strings = [ "first line" "caf\xE9" ]
//       Keywords.Strings = [ "begin" 0 1 1 0 -1 255 ]
//       Font.Style = ( fsBold )
//     }
//   }
//
// A property names one value. Property names, and the names of the child
// objects, are unique within an object (compared without case). Lists, sets and objects nest at most
// kMaxFormNesting deep. Every error is an EReadError whose message ends with
// "at line L, column C" (both counted from 1; a column counts bytes).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

constexpr Integer kMaxFormNesting = 200;

enum TValueType { vaNull, vaList, vaInteger, vaFloat, vaString, vaIdent, vaFalse, vaTrue, vaBinary, vaSet };

// A parsed value. Text holds the bytes of a string or binary value or the
// identifier; Items the list items or the set members (identifiers).
struct TFormValue {
  TValueType Type = vaNull;
  int64_t Int = 0;
  double Float = 0;
  std::string Text;
  std::vector<TFormValue> Items;
  Integer Line = 0, Column = 0;        // where the value starts
  Integer EndLine = 0, EndColumn = 0;  // the closing ']' or ')' of a list or set
};

struct TFormProperty {
  std::string Name;
  TFormValue Value;
  Integer Line = 0, Column = 0;
  bool Used = false;  // set by the reader once a property reader took it
};

struct TFormObject {
  std::string Name;       // may be empty
  std::string ClassName;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
  Integer Line = 0, Column = 0;
};

struct TFormDocument {
  std::vector<TFormObject> Objects;
};

// Parses a whole document; raises EReadError on any malformed input.
TFormDocument ParseFormDocument(const std::string& Text);

// The value type as a word for messages ("string", "integer", "end of list", ...).
std::string FormValueTypeName(TValueType Type);

// Token spellings used by the writer.
std::string FormQuoteString(const std::string& S);      // "..." with escapes
std::string FormHexBinary(const void* Data, size_t Size, const std::string& LineIndent);
std::string FormFloatText(double Value);                // EWriteError for NaN and infinities
bool IsFormIdent(const std::string& S);                 // identifier without dots
bool IsFormPath(const std::string& S);                  // identifiers joined by dots

RILO_END_EXPORTS
