// Setting, clearing, copying and recomputing dynamic styles.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

#include "highlight/DynTextFormat.h"
#include "highlight/HighlightMemo.h"

namespace {

// Absolute position of the record in force at Nav (the paragraph start when it
// is the paragraph's start state).
Integer InForcePosition(TRiloNavigator* Nav) {
  ParInfo* par = Nav->GetPar();
  const Integer k = Nav->GetDynNb();
  return Nav->Memo->ParStart(Nav->ParNb) + (k > 0 ? par->Dyns[k - 1].Start : 0);
}

}  // namespace

void TRiloHighlightMemo::SetDynStyle(Integer StartPos, Integer StopPos, TFontStyles Style, Boolean Region,
                                     Integer Context, TCursor Cursor, TColor Backgnd, TColor Foregnd) {
  DynInfoRec rec = EmptyDynInfo();
  rec.Style = static_cast<Byte>((Style.Bits_() & 0x3F) | (Region ? kDynRegion : 0));
  rec.Level = -1;
  rec.Context = Context;
  rec.Cursor = Cursor;
  rec.Backgnd = Backgnd;
  rec.Foregnd = Foregnd;
  rec.StartKeyLen = 0;
  rec.StopKeyLen = 0;
  std::unique_ptr<TRiloNavigator> n1(new TRiloNavigator(this));
  std::unique_ptr<TRiloNavigator> n2(new TRiloNavigator(this));
  n1->SetPos(StartPos);
  n2->SetPos(StopPos);
  SetDynStyleP(n1.get(), n2.get(), rec, true, true);
  const Integer lastPar = Max(n1->GetParNb(), n2->GetParNb());
  n1.reset();
  n2.reset();
  InvalidateNavs(NavList, Min(StartPos, StopPos), lastPar);
  if (getUpdateCount() == 0) UpdateModified();
}

void TRiloHighlightMemo::SetDynStyleP(TRiloNavigator* Start, TRiloNavigator* Stop, const DynInfoRec& Info,
                                      Boolean SetStyle, Boolean MarkForLayout) {
  DynInfoRec New = Info;
  if (Stop->Pos < Start->Pos) std::swap(Start, Stop);
  // A position on a paragraph's LF styles the same characters as its CR; the
  // records go at the CR, where parsing and the next paragraph's start state
  // take them into account.
  for (TRiloNavigator* nav : {Start, Stop})
    if (nav->GetOffset() > nav->GetPar()->Length) nav->SetPos(nav->Pos - 1);
  const Integer sp = Start->GetParNb();
  const Integer ep = Stop->GetParNb();
  if (MarkForLayout) ExtendMods(sp, Start->GetParLine(), ep);
  const Integer stopPos = Stop->Pos;
  DynInfoRec Old = Start->GetDynInfo();
  Integer oldPos = InForcePosition(Start);

  if (SetStyle)
    New.Style |= kDynStyled;
  else
    New.Style = 0;
  if (SetStyle || Old.IsStyled()) Start->AddDyn(New);

  // Remove every record of the range; the last one removed is the state that
  // held at its end.
  Stop->Assign(Start);
  DynInfoRec* shared = nullptr;
  for (Integer i = sp; i <= ep; ++i) {
    ParInfo* par = GetParPtr(i);
    par->Formatted = false;
    if (i > sp) Stop->setParNb(i);
    // Up to the paragraph's LF, so that a record left there by a span that
    // began at a line break goes too.
    const Integer limit = i == ep ? stopPos : ParStart(i) + par->Length + 1;
    while (Stop->ForwardToDyn(limit)) {
      Old = Stop->Par->Dyns[Stop->DynNb];
      oldPos = Stop->Pos;
      Stop->RemoveDyn();
    }
    if (i > sp) {
      ReleaseDynState(par->StartDynState);
      par->StartDynState = shared ? ShareDynState(shared) : (shared = CloneDynState(New));
    }
  }

  // What is left of an opening key beyond the range still belongs to it.
  const Integer keyLeft = Integer(Old.StartKeyLen) - (stopPos - oldPos);
  Old.StartKeyLen = static_cast<Byte>(keyLeft > 0 ? keyLeft : 0);

  Stop->SetPos(stopPos);
  Stop->DynNb = kInvalid;
  // After New when the range is empty, so the old state stays in force.
  Stop->RightOfDyn();
  if (stopPos < TextLength && (SetStyle || Old.IsStyled())) Stop->AddDyn(Old);
}

void TRiloHighlightMemo::ClearStyle(Integer Pos) {
  TRiloNavigator* n1 = FWork1;
  TRiloNavigator* n2 = FWork2;
  n1->SetPos(Pos);
  n1->DynNb = kInvalid;
  if (!n1->GetpDynInfo()->IsStyled()) return;
  n2->Assign(n1);
  // A span in force since the text start has no opening record.
  if (!n1->BackToDyn(0)) {
    n1->Invalidate();
    n1->SetPos(0);
  }
  if (n2->ForwardToDyn(TextLength))
    ++n2->DynNb;
  else {
    n2->SetPos(TextLength);
    n2->DynNb = kInvalid;
  }
  DynInfoRec plain = EmptyDynInfo();
  plain.Style = 0;
  SetDynStyleP(n1, n2, plain, false, true);
  InvalidateNavs(NavList, n1->Pos, n2->GetParNb());
  if (getUpdateCount() == 0) UpdateModified();
}

void TRiloHighlightMemo::ClearStyleRange(Integer StartPos, Integer StopPos) {
  TRiloNavigator* n1 = FWork1;
  TRiloNavigator* n2 = FWork2;
  n1->Invalidate();
  n1->SetPos(StartPos);
  n2->Invalidate();
  n2->SetPos(StopPos);
  DynInfoRec plain = EmptyDynInfo();
  plain.Style = 0;
  SetDynStyleP(n1, n2, plain, false, true);
  InvalidateNavs(NavList, Min(StartPos, StopPos), Max(n1->GetParNb(), n2->GetParNb()));
  if (getUpdateCount() == 0) UpdateModified();
}

// Every record inside the range is stored, also several at one position, so
// that the one that governs the text there comes back last.
AnsiString TRiloHighlightMemo::DynText(Integer StartPos, Integer StopPos) {
  if (StopPos < StartPos) std::swap(StartPos, StopPos);
  if (StartPos == StopPos) return AnsiString();
  TRiloNavigator* n = FWork1;
  n->Invalidate();
  n->SetPos(StartPos);
  std::vector<TDynTextEntry> entries;
  entries.push_back(TDynTextEntry{n->GetDynInfo(), 0});
  while (n->ForwardToDyn(StopPos)) {
    entries.push_back(TDynTextEntry{n->Par->Dyns[n->DynNb], n->Pos - StartPos});
    ++n->DynNb;
  }
  const Integer len = StopPos - StartPos;
  const Integer count = static_cast<Integer>(entries.size());
  AnsiString s(kDynTextHeaderSize + entries.size() * sizeof(TDynTextEntry) + size_t(len), '\0');
  std::memcpy(s.data(), &count, sizeof(count));
  std::memcpy(s.data() + kDynTextHeaderSize, entries.data(), entries.size() * sizeof(TDynTextEntry));
  std::vector<char> text(size_t(len) + 1);
  n->Invalidate();
  n->SetPos(StartPos);
  n->GetTextBuf(text.data(), len);
  std::memcpy(s.data() + kDynTextHeaderSize + entries.size() * sizeof(TDynTextEntry), text.data(), size_t(len));
  return s;
}

void TRiloHighlightMemo::ReApplyKeywords() {
  const Integer n = GetParCount();
  ParInfo* first = n > 0 ? GetParPtr(0) : nullptr;
  const size_t spareBase = FSpareStates.size();
  DynInfoRec* const shared = first ? first->StartDynState : nullptr;
  ParList->ForEachParagraph([&](ParInfo& par) {
    par.Formatted = false;
    par.StartStopParsed = false;
    par.KeywordsApplied = false;
    par.DynCount = 0;
    if (par.StartDynState != shared) {
      // A state no other paragraph holds is kept for parsing to hand on again.
      if (par.StartDynState->RefCount() == 1 && Integer(FSpareStates.size()) < n)
        FSpareStates.push_back(par.StartDynState);
      else
        ReleaseDynState(par.StartDynState);
      par.StartDynState = ShareDynState(shared);
    }
  });
  // Parsing takes spares from the back: the states of the first paragraphs
  // come first, so they are used again in the order they lie in memory.
  std::reverse(FSpareStates.begin() + std::ptrdiff_t(spareBase), FSpareStates.end());
  InvalidateNavs(NavList, 0, n - 1);
  FStartStopFrontier = -1;
  Reformat();
  RepaintAll();
}

Integer TRiloHighlightMemo::GetSelContext() {
  TRiloNavigator* nav = FCaret ? FCaret : FSelStart;
  return nav ? nav->GetContext() : 0;
}
