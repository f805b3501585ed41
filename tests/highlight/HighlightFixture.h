// Helpers shared by the highlighting tests: a headless memo with a text, a
// way to run parsing and matching without the layout, and compact renderings
// of the dynamic records.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editing/Rilomemo.h"

namespace hl {

inline std::unique_ptr<TRiloMemo> MakeMemo(const std::string& Text) {
  auto memo = std::make_unique<TRiloMemo>(nullptr);
  memo->setUpdateMode(umOnNeed);
  if (!Text.empty()) memo->SetTextBuf(Text.c_str());
  return memo;
}

// Parses every paragraph and matches keywords in each, as layout would.
inline void HighlightAll(TRiloMemo& Memo) {
  Memo.ParseStartStopNow(Memo.GetParCount() - 1);
  TRiloNavigator a(&Memo), b(&Memo);
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* par = Memo.GetParPtr(i);
    if (par->KeywordsApplied) continue;
    a.Invalidate();
    a.SetPos(Memo.ParStart(i));
    b.Invalidate();
    b.SetPos(Memo.ParStart(i) + par->Length);
    Memo.ApplyKeywordsList(&a, &b);
    Memo.GetParPtr(i)->KeywordsApplied = true;
  }
}

// Drops all computed styling and highlights the whole text from scratch.
inline void Rehighlight(TRiloMemo& Memo) {
  Memo.ReApplyKeywords();
  HighlightAll(Memo);
}

// The record governing character Offset of paragraph Par.
inline const DynInfoRec& RecordAt(ParInfo* Par, Integer Offset) {
  Integer k = 0;
  while (k < Par->DynCount && Par->Dyns[k].Start <= Offset) ++k;
  return *Par->DynBefore(k);
}

// One character per text character: '.' where no dynamic style is in force,
// otherwise the context number (0-9, then letters); '|' between paragraphs.
inline std::string ContextMap(TRiloMemo& Memo) {
  std::string s;
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    if (i > 0) s += '|';
    ParInfo* par = Memo.GetParPtr(i);
    for (Integer o = 0; o < par->Length; ++o) {
      const DynInfoRec& r = RecordAt(par, o);
      if (!r.IsStyled())
        s += '.';
      else
        s += r.Context >= 0 && r.Context < 10 ? char('0' + r.Context) : char('a' + (r.Context - 10) % 26);
    }
  }
  return s;
}

// Like ContextMap but shows the region level: '.' none, 'u' user record,
// otherwise the level as a digit.
inline std::string LevelMap(TRiloMemo& Memo) {
  std::string s;
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    if (i > 0) s += '|';
    ParInfo* par = Memo.GetParPtr(i);
    for (Integer o = 0; o < par->Length; ++o) {
      const DynInfoRec& r = RecordAt(par, o);
      if (!r.IsStyled())
        s += '.';
      else if (r.IsUser())
        s += 'u';
      else
        s += char('0' + r.Level);
    }
  }
  return s;
}

// The store's invariants plus what the highlighting layer keeps: records in
// each paragraph ordered by Start and inside the paragraph, a start state
// everywhere, levels within the key stack.
inline ::testing::AssertionResult RecordsSound(TRiloMemo& Memo) {
  Integer detail = -1;
  if (int broken = FindBrokenInvariant(Memo, &detail))
    return ::testing::AssertionFailure() << "invariant " << broken << " broken at paragraph " << detail;
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* par = Memo.GetParPtr(i);
    if (!par->StartDynState) return ::testing::AssertionFailure() << "no start state in paragraph " << i;
    if (par->StartDynState->RefCount() < 1)
      return ::testing::AssertionFailure() << "start state without reference in paragraph " << i;
    for (Integer k = 0; k < par->DynCount; ++k) {
      const DynInfoRec& r = par->Dyns[k];
      if (r.Start < 0 || r.Start > par->Length + 1)
        return ::testing::AssertionFailure() << "record " << k << " of paragraph " << i << " at " << r.Start;
      if (k > 0 && par->Dyns[k - 1].Start > r.Start)
        return ::testing::AssertionFailure() << "records out of order in paragraph " << i << " at " << k;
      if (r.IsStyled() && (r.Level < -1 || r.Level > kMaxKeyLevel))
        return ::testing::AssertionFailure() << "level " << int(r.Level) << " in paragraph " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

// Every record of every paragraph, for failure messages:
// "[start-state] offset:context ..." per paragraph, '-' for plain records.
inline std::string DumpRecords(TRiloMemo& Memo) {
  auto one = [](const DynInfoRec& r) {
    if (!r.IsStyled()) return std::string("-");
    return std::to_string(r.Context) + (r.IsUser() ? "u" : "L" + std::to_string(r.Level));
  };
  std::string s;
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* p = Memo.GetParPtr(i);
    s += "P" + std::to_string(i) + " [" + one(*p->StartDynState) + "]";
    for (Integer k = 0; k < p->DynCount; ++k) s += " " + std::to_string(p->Dyns[k].Start) + ":" + one(p->Dyns[k]);
    s += "\n";
  }
  return s;
}

constexpr Byte kBold = kStyleBold;
inline TFontStyles Styles(Byte Bits) { return TFontStyles::FromBits(Bits); }

}  // namespace hl
