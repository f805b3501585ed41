// How the exporters read a stretch of styled text: runs of characters in one
// style, the points where the style changes, and the paragraph boundaries.
//
// The state a character is shown in is the static style (the base font's
// style toggled by every style code met so far, running on across paragraph
// breaks) and the dynamic record in force. Inside a paragraph a record is in
// force from its offset on; at a paragraph's start the record in force is
// the one the memo draws that paragraph's first characters with (its last
// record at offset 0, else its start state), not whatever the paragraph before
// ended with: a record standing at a paragraph's end offset (a keyword closing
// at the end of a line) governs no character.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "editing/Rilomemo.h"

struct TStyleWalkState {
  Byte Static = 0;                  // bits as TRiloFontStyles
  const DynInfoRec* Dyn = nullptr;  // nil: no dynamic style
};

class TStyleWalkSink {
 public:
  virtual ~TStyleWalkSink() = default;
  // A paragraph whose first character belongs to the stretch begins; State
  // holds the record in force there, Carried the one in force before.
  virtual void ParagraphStart(Integer Index, const TStyleWalkState& State, const DynInfoRec* Carried) = 0;
  // Count characters shown in the current state (style codes never among
  // them); Next is the character after them inside the stretch, 0 at its end.
  virtual void Characters(PCChar Text, Integer Count, Char Next) = 0;
  // The state changed: after a run of style codes, or where records begin
  // (dynamic formatting only).
  virtual void StyleChange(const TStyleWalkState& State) = 0;
  virtual void ParagraphEnd(Integer Index) = 0;
};

// Walks StartPos .. StopPos (absolute, StartPos <= StopPos) paragraph by
// paragraph. State comes in as the state at StartPos and leaves as the state
// at StopPos. Records are taken in only with DynFormat; style codes act only
// while the memo's StaticFormat is on.
void WalkStyledText(TRiloMemo& Memo, Integer StartPos, Integer StopPos, Boolean DynFormat, TStyleWalkState& State,
                    TStyleWalkSink& Sink);

// The record a navigator at Pos reports as in force there (the style of the
// character before it), as the exporters open a stretch with.
const DynInfoRec* DynInForceAt(TRiloMemo& Memo, Integer Pos);
// The base font's style bits, where the static state starts.
Byte FontStyleBits(TRiloMemo& Memo);
// The state a stretch starting at Pos opens with: the base font's style
// toggled by the codes before Pos, and the record in force there.
TStyleWalkState StyleStateAt(TRiloMemo& Memo, Integer Pos);

// The records in force over StartPos .. StopPos in text order, as the colour
// tables are built from: the record in force at StartPos, at every paragraph
// start inside the stretch the record its first characters are shown in, and
// at every offset where records stand the last of them (the one in force
// after all of them), up to and including StopPos.
template <typename Visit>
void VisitRecordsInForce(TRiloMemo& Memo, Integer StartPos, Integer StopPos, Visit&& Fn);

// ---- implementation of the template ----

Integer ParOffsetIn(TRiloMemo& Memo, Integer Par, Integer Pos);  // Pos as an offset 0 .. Length of Par

template <typename Visit>
void VisitRecordsInForce(TRiloMemo& Memo, Integer StartPos, Integer StopPos, Visit&& Fn) {
  if (const DynInfoRec* first = DynInForceAt(Memo, StartPos)) Fn(*first);
  const Integer firstPar = Memo.ParList->FindByPos(StartPos);
  const Integer lastPar = Memo.ParList->FindByPos(StopPos);
  for (Integer i = firstPar; i <= lastPar; ++i) {
    const ParInfo* p = Memo.GetParPtr(i);
    const Integer from = i == firstPar ? ParOffsetIn(Memo, i, StartPos) : 0;
    const Integer to = i == lastPar ? ParOffsetIn(Memo, i, StopPos) : p->Length + 1;
    if (from == 0 && i != firstPar && p->StartDynState) Fn(*p->StartDynState);
    for (Integer k = 0; k < p->DynCount; ++k) {
      const Integer at = p->Dyns[k].Start;
      if (at < from || at > to) continue;
      if (k + 1 < p->DynCount && p->Dyns[k + 1].Start == at) continue;  // not the last at its offset
      Fn(p->Dyns[k]);
    }
  }
}

RILO_END_EXPORTS
