// Helpers for the native-stream and export tests: native streams built field
// by field, styled documents generated from a seed, and the records of two
// memos compared.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "editing/Rilomemo.h"
#include "io/NativeStream.h"
#include "platform/Exceptions.h"
#include "platform/gdi/Fonts.h"

namespace styled {

inline std::string Int32(Integer V) { return std::string(reinterpret_cast<const char*>(&V), 4); }

inline LineInfo Line(Integer Start, Integer Stop, Byte Style = 0, Integer StartDyn = 0, Integer Width = 0) {
  LineInfo l;
  std::memset(&l, 0, sizeof(l));
  l.Start = Start;
  l.Stop = Stop;
  l.TextWidth = Width;
  l.FullWidth = Width;
  l.StartStyle = Style;
  l.StartDyn = StartDyn;
  return l;
}

inline DynInfoRec Record(Integer Start, Byte Style, TColor Fore = -1, TColor Back = -1, Integer Context = 0) {
  DynInfoRec r = EmptyDynInfo();
  r.Start = Start;
  r.Style = Style;
  r.Foregnd = Fore;
  r.Backgnd = Back;
  r.Context = Context;
  return r;
}

// One paragraph of a hand-built stream.
struct TPar {
  std::string Text;
  std::vector<LineInfo> Lines;  // empty: one line over the whole text
  std::vector<DynInfoRec> Dyns;
};

// A consistent native stream of Pars: header totals, first lines and start
// positions as the format wants them.
inline std::string NativeStream(const std::vector<TPar>& Pars, Integer Widest = 0) {
  Integer total = -2, lines = 0;
  for (const TPar& p : Pars) {
    total += Integer(p.Text.size()) + 2;
    lines += p.Lines.empty() ? 1 : Integer(p.Lines.size());
  }
  std::string s = Int32(total) + Int32(lines) + Int32(Widest) + Int32(Integer(Pars.size()));
  Integer pos = 0, line = 0;
  for (const TPar& p : Pars) {
    std::vector<LineInfo> ls = p.Lines;
    if (ls.empty()) ls.push_back(Line(0, Integer(p.Text.size())));
    s += Int32(Integer(p.Text.size())) + Int32(line) + Int32(pos) + Int32(Integer(p.Dyns.size())) +
         Int32(Integer(ls.size()));
    for (const LineInfo& l : ls) s.append(reinterpret_cast<const char*>(&l), sizeof(l));
    for (const DynInfoRec& r : p.Dyns) s.append(reinterpret_cast<const char*>(&r), sizeof(r));
    s += p.Text;
    pos += Integer(p.Text.size()) + 2;
    line += Integer(ls.size());
  }
  return s;
}

inline std::string SaveNative(TRiloMemo& Memo) {
  TStringStream s;
  Memo.SaveToNativeStream(&s);
  return s.DataString();
}

inline void LoadNative(TRiloMemo& Memo, const std::string& Bytes, bool Reformat = false) {
  TStringStream s(Bytes);
  Memo.LoadFromNativeStream(&s, Reformat);
}

inline std::string ParText(const ParInfo* P) { return std::string(P->Text ? P->Text : "", size_t(P->Length)); }

// Same text, display lines and dynamic records, byte for byte.
inline ::testing::AssertionResult SameContent(TRiloMemo& A, TRiloMemo& B) {
  if (A.GetParCount() != B.GetParCount())
    return ::testing::AssertionFailure() << A.GetParCount() << " paragraphs against " << B.GetParCount();
  if (A.TextLength != B.TextLength || A.TotalLines != B.TotalLines)
    return ::testing::AssertionFailure() << "totals differ";
  for (Integer i = 0; i < A.GetParCount(); ++i) {
    const ParInfo* p = A.GetParPtr(i);
    const ParInfo* q = B.GetParPtr(i);
    if (ParText(p) != ParText(q)) return ::testing::AssertionFailure() << "text of paragraph " << i;
    if (p->LineCount != q->LineCount) return ::testing::AssertionFailure() << "line count of paragraph " << i;
    for (Integer k = 0; k < p->LineCount; ++k)
      if (std::memcmp(&p->Line(k), &q->Line(k), sizeof(LineInfo)) != 0)
        return ::testing::AssertionFailure() << "line " << k << " of paragraph " << i;
    if (p->DynCount != q->DynCount) return ::testing::AssertionFailure() << "record count of paragraph " << i;
    if (p->DynCount > 0 && std::memcmp(p->Dyns, q->Dyns, size_t(p->DynCount) * sizeof(DynInfoRec)) != 0)
      return ::testing::AssertionFailure() << "records of paragraph " << i;
  }
  return ::testing::AssertionSuccess();
}

// The memo holds one empty paragraph, as after a refused load.
inline ::testing::AssertionResult EmptyMemo(TRiloMemo& M) {
  if (M.GetParCount() != 1 || M.GetParPtr(0)->Length != 0 || M.TextLength != 0 || M.TotalLines != 1)
    return ::testing::AssertionFailure() << "not one empty paragraph";
  if (FindBrokenInvariant(M) != 0) return ::testing::AssertionFailure() << "invariant broken";
  if (M.getSelStartNav()->Pos != 0 || M.getSelEndNav()->Pos != 0 || M.getSelLength() != 0)
    return ::testing::AssertionFailure() << "selection not at 0";
  return ::testing::AssertionSuccess();
}

// Keywords (one closing at line ends), nested comments across paragraphs,
// strings bound to their paragraph.
inline void AddTables(TRiloMemo& M) {
  M.getKeywords()->AddKeyWord("if", kWoWholeWordsOnly, TFontStyles::FromBits(kStyleBold), 1, 0, -1, clRed);
  M.getKeywords()->AddKeyWord("end", kWoWholeWordsOnly, TFontStyles::FromBits(kStyleItalic), 2, 0, -1, clBlue);
  M.getKeywords()->AddKeyWord("then", kWoWholeWordsOnly, TFontStyles::FromBits(kStyleUnderline), 3, 0, 0, 0);
  M.getStartStopKeys()->AddStartStopKey("/*", "*/", 0, TFontStyles::FromBits(kStyleItalic), 4, 0, clYellow,
                                        clGreen, false);
  M.getStartStopKeys()->AddStartStopKey("\"", "\"", 0, TFontStyles::FromBits(0), 5, 0, -1, clPurple, true);
}

// A document from Seed: words, keywords, comments that cross paragraphs,
// strings, style codes and empty paragraphs, highlighted, with a few
// application spans, laid out with the test font at a width from the seed.
inline void MakeStyledDocument(TRiloMemo& M, uint32_t Seed) {
  std::mt19937 rng(Seed);
  static const char* const kWords[] = {"if",  "then", "end", "alpha", "beta", "/*", "*/", "\"",
                                       "x",   "{",    "}",   "a\\b",  "<b>",  "&",  "\t", "wordwordword"};
  static const char kCodes[] = {1, 2, 3, 4, 21};
  std::string text;
  const int pars = 1 + int(rng() % 12);
  for (int p = 0; p < pars; ++p) {
    if (p > 0) text += "\r\n";
    const int words = int(rng() % 9);
    for (int w = 0; w < words; ++w) {
      if (w > 0) text += rng() % 5 == 0 ? "  " : " ";
      if (rng() % 6 == 0) text += kCodes[rng() % 5];
      text += kWords[rng() % (sizeof(kWords) / sizeof(kWords[0]))];
    }
    if (rng() % 3 == 0) text += " end";  // a keyword closing at the paragraph's end
  }
  M.setUpdateMode(umOnNeed);
  M.getFont()->setName(TestFontFace);
  M.getAltFont()->setName(TestFontFace);
  AddTables(M);
  M.SetTextBuf(text.c_str());
  M.ParseStartStopNow(M.GetParCount() - 1);
  for (int s = int(rng() % 3); s > 0 && M.TextLength > 2; --s) {
    const Integer a = Integer(rng() % Cardinal(M.TextLength));
    const Integer b = a + 1 + Integer(rng() % Cardinal(M.TextLength - a));
    M.SetDynStyle(a, b, TFontStyles::FromBits(Byte(rng() % 64)), rng() % 2 == 0, 10 + s, 0, clAqua, clMaroon);
  }
  HDC dc = CreateScreenDC();
  M.FormatWithDC(dc, 80 + Integer(rng() % 400));
  M.setMeasureDC(nullptr, 0);
  DeleteDC(dc);
}

}  // namespace styled
