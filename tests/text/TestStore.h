// A text store for tests of the text layer alone: fixed 8-pixel character
// cells and 16-pixel lines stand in for layout, and Build() lays out a text
// written as a picture ("ab|cd\nef": '|' marks a wrap, '\n' a paragraph break).
#pragma once

#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "text/TextStore.h"

// Replaces layout by plain arithmetic on fixed cells, so that expected positions can be worked out
// by hand. Build replaces the whole content: it adds paragraph records to ParList, fills their
// lines through FLinesAcc, and sets the totals that Text relies on. AddRecord then places records
// in the paragraphs built, so it comes after Build.
class TTestStore : public TRiloTextStore {
 public:
  static constexpr Integer kCell = 8;
  static constexpr Integer kLine = 16;

  TTestStore() : TRiloTextStore(nullptr) {
    FLineHeight = kLine;
    FBaselineOffset = 13;
  }
  ~TTestStore() override = default;

  void LoadFromStream(TStream*) override { throw Exception("TTestStore cannot load"); }
  void SaveToStream(TStream*) override {}
  Integer ColPos(ParInfo*, Integer, Integer, Integer Col) override { return Col * kCell; }
  // Division rounds down to the cell containing X: 16 to 23 all give column 2, whose left edge
  // ColPos puts at 16.
  Integer ColNb(ParInfo*, Integer, Integer, Integer X, Boolean) override { return X / kCell; }
  Integer LinePos(Integer Index) override { return Index * kLine; }
  Integer LineNb(Integer Y) override { return Y / kLine; }

  void SetTopOrigin(Integer Value) { FTopOrigin = Value; }
  void SetStaticFormat(Boolean Value) { FStaticFormat = Value; }
  TRiloNavigator* SelStartNav() const { return FSelStart; }

  void Build(const std::string& Picture) {
    ClearParagraphs();
    std::vector<std::string> pars(1);
    for (char c : Picture) {
      if (c == '\n')
        pars.emplace_back();
      else
        pars.back().push_back(c);
    }
    Integer total = 0;
    Integer line = 0;
    // Declared outside the paragraph loop, so style codes in one line or paragraph carry into the
    // StartStyle of those after it.
    TRiloFontStyles style = 0;
    for (size_t i = 0; i < pars.size(); ++i) {
      std::string text;
      std::vector<Integer> wraps;
      for (char c : pars[i]) {
        if (c == '|')
          wraps.push_back(Integer(text.size()));
        else
          text.push_back(c);
      }
      ParInfo p{};
      const Integer len = Integer(text.size());
      if (len > 0) {
        p.Text = StrAlloc(Cardinal(len) + 1);
        std::copy(text.begin(), text.end(), p.Text);
      }
      p.Length = len;
      p.Foregnd = p.Backgnd = -1;
      p.StartDynState = CloneDynState(EmptyDynInfo());
      p.LineCount = 1;
      ParList->Add(&p);
      // The lines go into the list's own record, as p is a local that ends with this pass.
      ParInfo* q = ParList->GetParPointers(ParList->Count - 1);
      FLinesAcc->Par = q;
      FLinesAcc->SetCount(Integer(wraps.size()) + 1);
      Integer start = 0;
      for (size_t k = 0; k <= wraps.size(); ++k) {
        LineInfo li{};
        li.Start = start;
        li.Stop = k < wraps.size() ? wraps[k] : len;
        li.StartStyle = style;
        for (Integer j = li.Start; j < li.Stop; ++j) ApplyStyleCode(style, text[j]);
        FLinesAcc->SetItem(Integer(k), li);
        start = li.Stop;
      }
      line += q->LineCount;
      total += len + 2;
    }
    // Each paragraph was counted with 2 characters for its break, but the last has none: (4 + 2) +
    // (2 + 2) - 2 = 8. An empty picture still makes one paragraph, so the result is 0.
    TextLength = total - 2;
    TotalLines = line;
  }

  // Adds a record with the given Context at paragraph Par, offset Offset.
  void AddRecord(Integer ParNb, Integer Offset, Integer Context, Byte Style = kDynStyled) {
    TRiloNavigator nav(this);
    nav.SetPos(ParStart(ParNb) + Offset);
    DynInfoRec r = EmptyDynInfo();
    r.Context = Context;
    r.Style = Style;
    nav.RightOfDyn();
    nav.AddDyn(r);
  }

  // The text as GetTextBuf returns it.
  std::string Text() {
    // One extra character leaves room for the terminator; the resize then cuts the string to the
    // length returned.
    std::string s(size_t(TextLength) + 1, '\0');
    const Integer n = GetTextBuf(s.data(), TextLength + 1);
    s.resize(size_t(n));
    return s;
  }
};
