// Reading the keys file of rilo render (format in KeysFile.h).
#include "KeysFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "editing/Rilomemo.h"
#include "platform/graphics/ColorProperty.h"

namespace {

// Longest keys file read: far more than any table a person writes by hand.
constexpr std::streamoff kMaxKeysFile = 1 << 20;

// Parsing help for one line of the keys file. It carries the line's position, so a mistake found
// while splitting, in a colour or in a number is reported with the same prefix.
class TKeysLine {
 public:
  TKeysLine(const std::string& Name, int Number) : FWhere(Name + ":" + std::to_string(Number) + ": ") {}
  [[noreturn]] void Fail(const std::string& What) const { throw std::runtime_error(FWhere + What); }

  // Blanks, tabs and carriage returns separate words; the last matters because getline leaves the
  // \r of a CRLF file on the line. A quote is special only at the start of a word: a"b is one
  // word, while "a"b gives the two words a and b.
  std::vector<std::string> Split(const std::string& Line) const {
    std::vector<std::string> Words;
    size_t I = 0;
    while (I < Line.size()) {
      const char C = Line[I];
      if (C == ' ' || C == '\t' || C == '\r') {
        ++I;
        continue;
      }
      std::string Word;
      if (C == '"') {
        ++I;
        bool Closed = false;
        while (I < Line.size()) {
          const char D = Line[I++];
          if (D == '"') {
            Closed = true;
            break;
          }
          // A backslash escapes just a quote or another backslash: "a\"b" gives a"b, while in "\n"
          // both the backslash and the n are kept.
          if (D == '\\' && I < Line.size() && (Line[I] == '"' || Line[I] == '\\')) {
            Word += Line[I++];
            continue;
          }
          Word += D;
        }
        if (!Closed) Fail("a quoted word has no closing quote");
        // With this check no word is empty, which ApplyKeysText relies on when it reads
        // Words[0][0].
        if (Word.empty()) Fail("a quoted word is empty");
      } else {
        while (I < Line.size() && Line[I] != ' ' && Line[I] != '\t' && Line[I] != '\r') Word += Line[I++];
      }
      Words.push_back(Word);
    }
    return Words;
  }

  // Tries the #RRGGBB form first. Text that does not parse to its end, such as #12G456, falls
  // through to the colour names and fails there.
  TColor Colour(const std::string& Value) const {
    if (Value.size() == 7 && Value[0] == '#') {
      char* End = nullptr;
      const unsigned long RGB = std::strtoul(Value.c_str() + 1, &End, 16);
      // Swaps the outer bytes and leaves green in place: #FF8000 becomes 0x000080FF.
      if (End == Value.c_str() + 7) {
        // #RRGGBB -> 0x00BBGGRR
        return static_cast<TColor>(((RGB & 0xFF) << 16) | (RGB & 0xFF00) | ((RGB >> 16) & 0xFF));
      }
    }
    TColor Color = 0;
    if (IdentToColor(Value, Color)) return Color;
    Fail("'" + Value + "' is not a colour (#RRGGBB or a name such as clRed)");
  }

  // The number must fill the whole value, so "12x" and an empty value fail. strtol saturates on
  // overflow, which the upper limit then catches.
  Integer Context(const std::string& Value, Integer Lowest) const {
    char* End = nullptr;
    const long N = std::strtol(Value.c_str(), &End, 10);
    if (Value.empty() || *End != 0 || N < Lowest || N > 32767)
      Fail("context=" + Value + " needs a number from " + std::to_string(Lowest) + " to 32767");
    return static_cast<Integer>(N);
  }

 private:
  std::string FWhere;
};

// The initial values are what a line gets for the attributes it does not name.
struct TKeyAttributes {
  TFontStyles Style;
  TWordOptions Options = 0;
  TColor Foregnd = -1;
  TColor Backgnd = -1;
  Integer Context = 1;
  bool ParagraphBound = false;
};

// From is the index of the first attribute: 2 after "keyword WORD", 3 after "pair START STOP".
// Styles and options add up, while a repeated colour or context replaces the earlier one. Pair
// admits "paragraph" and context 0.
TKeyAttributes ReadAttributes(const TKeysLine& L, const std::vector<std::string>& Words, size_t From, bool Pair) {
  TKeyAttributes A;
  for (size_t I = From; I < Words.size(); ++I) {
    const std::string& W = Words[I];
    if (W == "bold") A.Style.Include(TFontStyle::fsBold);
    else if (W == "italic") A.Style.Include(TFontStyle::fsItalic);
    else if (W == "underline") A.Style.Include(TFontStyle::fsUnderline);
    else if (W == "strikeout") A.Style.Include(TFontStyle::fsStrikeOut);
    else if (W == "case") A.Options |= kWoMatchCase;
    else if (W == "whole") A.Options |= kWoWholeWordsOnly;
    else if (W == "paragraph" && Pair) A.ParagraphBound = true;
    else if (W.rfind("fg=", 0) == 0) A.Foregnd = L.Colour(W.substr(3));
    else if (W.rfind("bg=", 0) == 0) A.Backgnd = L.Colour(W.substr(3));
    else if (W.rfind("context=", 0) == 0) A.Context = L.Context(W.substr(8), Pair ? 0 : 1);
    else L.Fail("unknown attribute '" + W + "'");
  }
  return A;
}

}  // namespace

void ApplyKeysText(const std::string& Text, const std::string& Name, TRiloMemo& Memo) {
  std::istringstream In(Text);
  std::string Line;
  int Number = 0;
  while (std::getline(In, Line)) {
    ++Number;
    const TKeysLine L(Name, Number);
    const std::vector<std::string> Words = L.Split(Line);
    // A # starts a comment only as the first character of the first word; "keyword #include" adds
    // the word #include.
    if (Words.empty() || Words[0][0] == '#') continue;
    if (Words[0] == "keyword") {
      if (Words.size() < 2) L.Fail("a keyword line needs the word");
      const TKeyAttributes A = ReadAttributes(L, Words, 2, false);
      // Background comes before foreground here and for pairs. Both have the same type, so the
      // compiler would not notice a swap.
      Memo.getKeywords()->AddKeyWord(Words[1], A.Options, A.Style, A.Context, crDefault, A.Backgnd, A.Foregnd);
    } else if (Words[0] == "pair") {
      if (Words.size() < 3) L.Fail("a pair line needs its start and stop keys");
      const TKeyAttributes A = ReadAttributes(L, Words, 3, true);
      Memo.getStartStopKeys()->AddStartStopKey(Words[1], Words[2], A.Options, A.Style, A.Context, crDefault,
                                               A.Backgnd, A.Foregnd, A.ParagraphBound);
    } else {
      L.Fail("a line starts with keyword or pair, not '" + Words[0] + "'");
    }
  }
}

void LoadKeysFile(const std::string& Path, TRiloMemo& Memo) {
  // Binary mode keeps the measured size equal to the number of bytes read.
  std::ifstream In(Path, std::ios::binary);
  if (!In) throw std::runtime_error("cannot open keys file " + Path);
  In.seekg(0, std::ios::end);
  const std::streamoff Size = In.tellg();
  if (Size > kMaxKeysFile) throw std::runtime_error("keys file " + Path + " is larger than 1 MB");
  In.seekg(0);
  // tellg gives -1 on failure; without the clamp to 0 the cast would turn that into a huge length.
  std::string Text(static_cast<size_t>(Size > 0 ? Size : 0), '\0');
  In.read(Text.data(), static_cast<std::streamsize>(Text.size()));
  ApplyKeysText(Text, Path, Memo);
}
