/*
 * Turns a stretch of memo text into an ordered series of sink calls. StyleStateAt gives a state to
 * open with; WalkStyledText then updates the caller's state in place before reporting it, so a
 * sink learns of a new style ahead of the characters shown in it.
 */
#include "io/StyleWalk.h"

Integer ParOffsetIn(TRiloMemo& Memo, Integer Par, Integer Pos) {
  const Integer offset = Pos - Memo.ParStart(Par);
  const Integer length = Memo.GetParPtr(Par)->Length;
  return offset < 0 ? 0 : offset > length ? length : offset;
}

const DynInfoRec* DynInForceAt(TRiloMemo& Memo, Integer Pos) {
  TRiloNavigator nav(&Memo);
  nav.SetPos(Pos);
  return nav.GetpDynInfo();
}

Byte FontStyleBits(TRiloMemo& Memo) { return static_cast<Byte>(Memo.getFont()->getStyle().Bits_() & 0x0F); }

TStyleWalkState StyleStateAt(TRiloMemo& Memo, Integer Pos) {
  TRiloNavigator nav(&Memo);
  nav.SetPos(Pos);
  TStyleWalkState state;
  state.Static = static_cast<Byte>(nav.GetStyle() ^ FontStyleBits(Memo));
  state.Dyn = nav.GetpDynInfo();
  return state;
}

void WalkStyledText(TRiloMemo& Memo, Integer StartPos, Integer StopPos, Boolean DynFormat, TStyleWalkState& State,
                    TStyleWalkSink& Sink) {
  const Boolean codes = Memo.getStaticFormat();
  const Integer firstPar = Memo.ParList->FindByPos(StartPos);
  const Integer lastPar = Memo.ParList->FindByPos(StopPos);
  for (Integer i = firstPar; i <= lastPar; ++i) {
    const ParInfo* par = Memo.GetParPtr(i);
    const PCChar text = par->Text;
    const Integer a = i == firstPar ? ParOffsetIn(Memo, i, StartPos) : 0;
    const Integer b = i == lastPar ? ParOffsetIn(Memo, i, StopPos) : par->Length;
    const DynInfoRec* dyns = par->Dyns;
    const Integer n = DynFormat ? par->DynCount : 0;
    Integer k = 0;
    // Only a stretch entering at offset 0 starts the paragraph; otherwise records before a are
    // skipped, while one exactly at a stays for the loop to report.
    if (a == 0) {
      const DynInfoRec* carried = State.Dyn;
      if (DynFormat) State.Dyn = par->StartDynState;
      Sink.ParagraphStart(i, State, carried);
    } else {
      while (k < n && dyns[k].Start < a) ++k;
    }
    auto dynAt = [&](Integer q) { return k < n && dyns[k].Start <= q; };
    Integer p = a;
    while (p < b) {
      if (dynAt(p)) {
        while (k < n && dyns[k].Start <= p) State.Dyn = &dyns[k++];
        Sink.StyleChange(State);
      }
      if (codes && IsStyleCode(text[p])) {
        // A run of codes gives one StyleChange, but breaks off at a record so that the loop top
        // takes it in first.
        do ApplyStyleCode(State.Static, text[p++]);
        while (p < b && IsStyleCode(text[p]) && !dynAt(p));
        Sink.StyleChange(State);
        continue;
      }
      Integer q = codes ? FindStyleCode(text, p + 1, b) : b;
      // Records up to p are used up, so q stays above p: with p = 0, a code at 4 and a record at
      // 2, the run is 0 to 2.
      if (k < n && dyns[k].Start < q) q = dyns[k].Start;
      Sink.Characters(text + p, q - p, q < b ? text[q] : Char(0));
      p = q;
    }
    Sink.ParagraphEnd(i);
  }
}
