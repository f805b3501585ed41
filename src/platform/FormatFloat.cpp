/*
 * Formats a double by a picture string of digit placeholders, literal text and up to three
 * sections separated by semicolons. The public function settles NaN, infinity and an empty
 * picture, then picks a section by the sign of the value. That section is split into tokens, its
 * placeholders are counted, and printf rounds the absolute value to that many places. A second
 * walk over the tokens merges the digits with the literal text.
 */
#include "platform/FormatFloat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum TTokenKind { tkZero, tkHash, tkPoint, tkComma, tkExp, tkLiteral };

struct TToken {
  TTokenKind Kind;
  std::string Text;      // tkLiteral: the text; tkExp: "E" or "e"
  bool ExpSign = false;  // tkExp: '+' (always write the sign)
  int ExpDigits = 0;     // tkExp: the minimum number of exponent digits
};

// Splits at semicolons outside quotes. The quotes stay in the text because Tokenize needs them to
// recognise literals. The result has at least one section, even for an empty string.
std::vector<std::string> SplitSections(const std::string& F) {
  std::vector<std::string> sections(1);
  char quote = 0;
  for (char c : F) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

std::vector<TToken> Tokenize(const std::string& S) {
  std::vector<TToken> out;
  auto literal = [&](const std::string& t) {
    if (!out.empty() && out.back().Kind == tkLiteral) out.back().Text += t;
    else out.push_back({tkLiteral, t});
  };
  for (size_t i = 0; i < S.size(); ++i) {
    const char c = S[i];
    if (c == '"' || c == '\'') {
      const size_t end = S.find(c, i + 1);
      // An unclosed quote takes the rest of the section as literal text.
      const size_t stop = end == std::string::npos ? S.size() : end;
      literal(S.substr(i + 1, stop - i - 1));
      i = stop;
    } else if (c == '0') {
      out.push_back({tkZero, ""});
    } else if (c == '#') {
      out.push_back({tkHash, ""});
    } else if (c == '.') {
      out.push_back({tkPoint, ""});
    } else if (c == ',') {
      // An E counts as an exponent mark when a sign follows; otherwise it falls through to literal
      // text.
      out.push_back({tkComma, ""});
    } else if ((c == 'E' || c == 'e') && i + 1 < S.size() && (S[i + 1] == '+' || S[i + 1] == '-')) {
      TToken t{tkExp, std::string(1, c)};
      t.ExpSign = S[i + 1] == '+';
      i += 2;
      while (i < S.size() && S[i] == '0' && t.ExpDigits < 4) {
        ++t.ExpDigits;
        ++i;
      }
      // The loop header advances i again, so step back to the last character used.
      --i;
      out.push_back(t);
    } else {
      literal(std::string(1, c));
    }
  }
  return out;
}

// printf writes the decimal point of the process locale; the picture's is '.'.
std::string Printed(const char* Fmt, int Digits, double V) {
  // The first call writes nothing and returns the length, so large values in fixed notation fit;
  // the extra byte holds the terminator.
  std::vector<char> buf(static_cast<size_t>(std::snprintf(nullptr, 0, Fmt, Digits, V)) + 1);
  std::snprintf(buf.data(), buf.size(), Fmt, Digits, V);
  std::string s = buf.data();
  std::replace(s.begin(), s.end(), ',', '.');
  return s;
}

bool IsDigitToken(const TToken& T) { return T.Kind == tkZero || T.Kind == tkHash; }

std::string FormatSection(const std::string& Section, double Value, bool WriteMinus) {
  const std::vector<TToken> toks = Tokenize(Section);
  // first and last bound the tokens that take part in the number; literals outside them are
  // written as prefix and suffix.
  int first = -1, last = -1, point = -1, exp = -1;
  for (int i = 0; i < static_cast<int>(toks.size()); ++i) {
    const TToken& t = toks[static_cast<size_t>(i)];
    if (exp >= 0) break;
    if (IsDigitToken(t) || t.Kind == tkPoint) {
      if (first < 0) first = i;
      last = i;
      if (t.Kind == tkPoint && point < 0) point = i;
    } else if (t.Kind == tkExp && first >= 0) {
      exp = i;
      last = i;
    }
  }
  if (first < 0) {
    // No placeholders: the section is its own text.
    std::string s;
    for (const TToken& t : toks) s += t.Kind == tkLiteral ? t.Text : t.Kind == tkComma ? "," : "";
    return s;
  }
  const int digitsEnd = exp >= 0 ? exp : last + 1;
  int intPlaces = 0, minInt = 0, fracPlaces = 0, minFrac = 0;
  bool thousands = false;
  for (int i = first; i < digitsEnd; ++i) {
    const TToken& t = toks[static_cast<size_t>(i)];
    const bool inFraction = point >= 0 && i > point;
    if (t.Kind == tkComma && !inFraction) thousands = true;
    if (!IsDigitToken(t)) continue;
    if (inFraction) {
      ++fracPlaces;
      // The last '0' sets the minimum, so "0.0#0" keeps three decimals although one placeholder is
      // '#'.
      if (t.Kind == tkZero) minFrac = fracPlaces;
    } else {
      ++intPlaces;
      if (t.Kind == tkZero) ++minInt;
    }
  }

  const double a = std::fabs(Value);
  std::string intDigits, fracDigits, expText;
  if (exp >= 0) {
    const TToken& e = toks[static_cast<size_t>(exp)];
    const int lead = std::max(1, intPlaces);
    // Printf gives one digit before the point, so the precision covers the other integer places
    // too. For 12345 in "00.0E+00" it prints 1.23e+04; the digits split into "12" and "3", the
    // exponent drops to 3, and the result is 12.3E+03.
    const std::string s = Printed("%.*e", fracPlaces + lead - 1, a);
    const size_t ePos = s.find('e');
    int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string digits;
    for (size_t k = 0; k < ePos; ++k)
      if (s[k] != '.') digits += s[k];
    // Zero keeps exponent 0, as shifting its digits does not change the value.
    if (a != 0) exponent -= lead - 1;
    intDigits = digits.substr(0, static_cast<size_t>(lead));
    fracDigits = digits.substr(static_cast<size_t>(lead));
    std::string ex = std::to_string(std::abs(exponent));
    while (static_cast<int>(ex.size()) < e.ExpDigits) ex.insert(ex.begin(), '0');
    expText = e.Text + (exponent < 0 ? "-" : e.ExpSign ? "+" : "") + ex;
  } else {
    const std::string s = Printed("%.*f", fracPlaces, a);
    const size_t dot = s.find('.');
    intDigits = s.substr(0, dot);
    if (dot != std::string::npos) fracDigits = s.substr(dot + 1);
    // A lone zero is dropped so that '#' shows nothing: 0.5 in "#.##" gives ".5". The padding
    // below restores it where the picture has a '0'.
    if (intDigits == "0") intDigits.clear();
  }
  while (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(intDigits.begin(), '0');
  while (static_cast<int>(fracDigits.size()) > minFrac && !fracDigits.empty() && fracDigits.back() == '0')
    fracDigits.pop_back();
  // Tested on the rounded digits, so -0.001 in "0.00" is written without a minus.
  const bool isZero = intDigits.find_first_not_of('0') == std::string::npos &&
                      fracDigits.find_first_not_of('0') == std::string::npos;

  std::string out;
  for (int i = 0; i < first; ++i)
    if (toks[static_cast<size_t>(i)].Kind == tkLiteral) out += toks[static_cast<size_t>(i)].Text;
  // The sign follows the literal prefix: -5 in "$0" gives "$-5".
  if (WriteMinus && Value < 0 && !isZero) out += '-';

  const int L = static_cast<int>(intDigits.size());
  auto emitIntDigit = [&](int pos) {  // pos counts from the right, 0 = units
    out += intDigits[static_cast<size_t>(L - 1 - pos)];
    // The separator follows a digit whose place is a multiple of three, so 1234567 becomes
    // 1,234,567.
    if (thousands && pos > 0 && pos % 3 == 0) out += ',';
  };
  int intSeen = 0;
  size_t fracNext = 0;
  bool intDone = false;
  auto finishInt = [&]() {
    // Digits that no placeholder took (a format without integer placeholders).
    if (!intDone && intPlaces == 0)
      for (int p = L - 1; p >= 0; --p) emitIntDigit(p);
    intDone = true;
  };
  for (int i = first; i <= last; ++i) {
    const TToken& t = toks[static_cast<size_t>(i)];
    const bool inFraction = point >= 0 && i > point;
    if (t.Kind == tkExp) {
      finishInt();
      for (; fracNext < fracDigits.size(); ++fracNext) out += fracDigits[fracNext];
      out += expText;
    } else if (t.Kind == tkPoint) {
      if (i == point) {
        finishInt();
        // The point disappears with the trimmed fraction: 3 in "0.##" gives "3".
        if (!fracDigits.empty()) out += '.';
      }
    } else if (IsDigitToken(t) && !inFraction) {
      const int place = intPlaces - 1 - intSeen;  // this placeholder's position from the right
      // The first placeholder also writes the digits that exceed the picture's width. With 12345
      // in "00-00" it writes "12", the second writes "3", and the result is "123-45".
      if (intSeen == 0)
        for (int p = L - 1; p > place; --p) emitIntDigit(p);
      // Placeholders to the left of the highest digit write nothing; zero padding has already
      // lengthened intDigits where needed.
      if (place < L) emitIntDigit(place);
      ++intSeen;
    } else if (IsDigitToken(t)) {
      if (fracNext < fracDigits.size()) out += fracDigits[fracNext++];
    } else if (t.Kind == tkLiteral) {
      out += t.Text;
    }
  }
  finishInt();
  for (size_t i = static_cast<size_t>(last) + 1; i < toks.size(); ++i)
    if (toks[i].Kind == tkLiteral) out += toks[i].Text;
  return out;
}

}  // namespace

std::string FormatSignificant(double Value, int Digits) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  return Printed("%.*g", Digits, Value);
}

std::string FormatFloat(const std::string& Format, double Value) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  if (Format.empty()) return FormatSignificant(Value, 15);
  const std::vector<std::string> sections = SplitSections(Format);
  // An empty section counts as absent, so the value falls back to the first one.
  auto has = [&](size_t i) { return sections.size() > i && !sections[i].empty(); };
  if (Value == 0 && has(2)) return FormatSection(sections[2], 0, false);
  // The section shows the sign in its own way, so no minus is added: -5 in "0;(0)" gives "(5)".
  // The choice uses the unrounded value, so -0.001 also comes here.
  if (Value < 0 && has(1)) return FormatSection(sections[1], Value, false);
  return FormatSection(sections[0], Value, true);
}
