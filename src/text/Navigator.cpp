/*
 * Keeps a cursor in a text made of paragraphs and converts between absolute position, paragraph
 * offset, display line, column and pixel point. Pos is the lasting value; the paragraph, ParLine
 * and DynNb are caches, dropped by a null Par or kInvalid and worked out again on demand. SetPos
 * keeps what a move leaves valid, GetParNb searches for a lost paragraph, and line and record
 * lookups build on Offset. Navigators made with an owner join the store's NavList and leave it on
 * destruction.
 */
#include "text/Navigator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/Exceptions.h"
#include "text/TextStore.h"

namespace {

[[noreturn]] void InternalError() { throw Exception("Internal RiloMemo error"); }

TRiloTextStore& StoreOf(TRiloTextStore* Memo) {
  if (!Memo) InternalError();
  return *Memo;
}

}  // namespace

TRiloNavigator::TRiloNavigator(TComponent* AOwner) {
  if (AOwner) {
    auto* memo = dynamic_cast<TRiloTextStore*>(AOwner);
    if (!memo) throw Exception("Internal error: component is not a TRiloMemo");
    Memo = memo;
    Memo->NavList->Add(this);
  }
}

TRiloNavigator::~TRiloNavigator() {
  // Navigators mostly live for one call and die in the order opposite to
  // their making: the newest are at the list's end.
  if (Memo && Memo->NavList) Memo->NavList->RemoveItem(this, TList::TDirection::FromEnd);
  // The navigator owns Lines; it is gone before OnDestroy runs.
  delete Lines;
  Lines = nullptr;
  if (OnDestroy) OnDestroy(this);
}

// Par and the accessor's Par change together, so lines handed out by GetNavLines follow the cursor
// to its new paragraph.
void TRiloNavigator::SetParRecord(ParInfo* P, Integer Nb) {
  Par = P;
  ParNb = Nb;
  if (Lines) Lines->Par = P;
}

// Pos survives, so the next GetParNb can find the paragraph from it.
void TRiloNavigator::Invalidate() {
  SetParRecord(nullptr, -1);
  ParLine = kInvalid;
  DynNb = kInvalid;
}

// Memo is not copied: the paragraph pointer only makes sense when both navigators work on the same
// store.
void TRiloNavigator::Assign(const TRiloNavigator* Source) {
  Pos = Source->Pos;
  SetParRecord(Source->Par, Source->ParNb);
  ParLine = Source->ParLine;
  Offset = Source->Offset;
  DynNb = Source->DynNb;
}

TLinesList* TRiloNavigator::GetNavLines() {
  if (!Lines) Lines = new TLinesList;
  Lines->Par = GetPar();
  return Lines;
}

void TRiloNavigator::SetPos(Integer Value) {
  if (ParNb != -1 && Par) {
    const Integer start = StoreOf(Memo).ParStart(ParNb);
    // The two line break positions count as part of the paragraph. With start 10 and Length 5,
    // last is 16: moving from 12 to 14 advances the caches, 11 drops them but keeps the paragraph,
    // 17 enters the next one, and a position beyond that one leaves the paragraph to a later
    // search.
    const Integer last = start + Par->Length + 1;
    if (Value < Pos || Value > last) {
      DynNb = kInvalid;
      ParLine = kInvalid;
      if (Value >= start && Value <= last) {
        Offset = Value - start;
      } else if (Value > last && ParNb + 1 < StoreOf(Memo).GetParCount()) {
        // A walk from paragraph to paragraph: the next one starts right
        // behind this one's line break.
        TRiloTextStore& m = StoreOf(Memo);
        const Integer nextStart = m.ParStart(ParNb + 1);
        ParInfo* next = m.GetParPtr(ParNb + 1);
        if (Value >= nextStart && Value <= nextStart + next->Length + 1) {
          SetParRecord(next, ParNb + 1);
          Offset = Value - nextStart;
        } else {
          SetParRecord(nullptr, -1);
        }
      } else {
        SetParRecord(nullptr, -1);
      }
    } else {
      Offset = Value - start;
      // Offset did not decrease here, so stepping forward is enough. A DynNb already moved behind
      // records at this Offset stays there.
      if (DynNb != kInvalid)
        while (DynNb < Par->DynCount && Par->Dyns[DynNb].Start < Offset) ++DynNb;
      if (ParLine != kInvalid)
        while (ParLine < Par->LineCount - 1 && Par->Line(ParLine).Stop <= Offset) ++ParLine;
    }
  }
  Pos = Value;
}

Integer TRiloNavigator::GetParNb() {
  if (Par) return ParNb;
  TRiloTextStore& m = StoreOf(Memo);
  // Both indexes count within one paragraph and mean nothing once it has to be searched again.
  DynNb = kInvalid;
  ParLine = kInvalid;
  // A position outside 0 .. TextLength + 1 lies in no paragraph.
  if (Pos < 0 || Pos > m.TextLength + 1 || m.GetParCount() == 0) RaiseRangeError();
  // Paragraph i holds Pos when ParStart(i) <= Pos <= ParStart(i) + Length(i) + 1.
  Integer start = 0;
  const Integer nb = m.ParList->FindByPos(Pos, start);
  ParInfo* found = m.GetParPtr(nb);
  if (start > Pos || Pos > start + found->Length + 1) RaiseRangeError();
  SetParRecord(found, nb);
  Offset = Pos - start;
  return nb;
}

Integer TRiloNavigator::ResolveOffset() {
  GetPar();
  // A search through GetParNb has already set Offset; the subtraction serves a paragraph that was
  // still cached.
  if (Offset == kInvalid) Offset = Pos - StoreOf(Memo).ParStart(ParNb);
  return Offset;
}

void TRiloNavigator::setParNb(Integer Value) {
  TRiloTextStore& m = StoreOf(Memo);
  ParInfo* p = m.GetParPtr(Value);
  SetPos(m.ParStart(Value));
  // SetPos drops the paragraph when the target is too far away; the record fetched above then
  // saves a search. No record can start before offset 0, so DynNb 0 is exact.
  if (!Par) {
    SetParRecord(p, Value);
    Offset = 0;
    DynNb = 0;
    ParLine = 0;
  }
}

void TRiloNavigator::setParOffset(Integer Value) {
  GetPar();
  if (Value > Par->Length) Value = Par->Length;
  SetPos(StoreOf(Memo).ParStart(ParNb) + Value);
}

// Line breaks are produced, not read from Text: for a paragraph "abc", offsets 0 to 2 come from
// Text, 3 gives 13 and 4 gives 10.
Char TRiloNavigator::GetText() {
  const Integer off = GetOffset();
  if (off < Par->Length) return Par->Text[off];
  return off == Par->Length ? Char(13) : Char(10);
}

// Buffer needs room for Count characters plus the closing zero. The copy advances local variables,
// so Pos does not move.
void TRiloNavigator::GetTextBuf(PChar Buffer, Integer Count) {
  TRiloTextStore& m = StoreOf(Memo);
  if (Count <= 0) {
    if (Buffer) Buffer[0] = 0;
    return;
  }
  Integer nb = GetParNb();
  Integer off = GetOffset();
  // Refuse to run past the end of the text rather than read beyond the list.
  if (Count > m.TextLength - Pos) RaiseRangeError();
  PChar out = Buffer;
  const ParInfo* p = Par;
  while (Count > 0) {
    if (off < p->Length) {
      const Integer n = Min(p->Length - off, Count);
      std::memcpy(out, p->Text + off, size_t(n));
      out += n;
      off += n;
      Count -= n;
      continue;
    }
    if (off == p->Length) {
      *out++ = 13;
      ++off;
      --Count;
      continue;
    }
    *out++ = 10;
    --Count;
    off = 0;
    p = m.GetParPtr(++nb);
  }
  *out = 0;
}

Integer TRiloNavigator::GetParLine() {
  if (ParLine == kInvalid) {
    GetOffset();
    const Integer n = Par->LineCount;
    if (n <= 16) {
      Integer l = 0;
      while (l < n - 1 && Par->Line(l).Stop <= Offset) ++l;
      ParLine = l;
    } else {
      // Stops ascend, so the first line whose Stop exceeds Offset can be bisected.
      Integer lo = 0, hi = n - 1;
      // The last line is never tested, so offsets in the line break end there, as in the short
      // loop.
      while (lo < hi) {
        const Integer mid = lo + (hi - lo) / 2;
        if (Par->Line(mid).Stop <= Offset)
          lo = mid + 1;
        else
          hi = mid;
      }
      ParLine = lo;
    }
  }
  return ParLine;
}

void TRiloNavigator::SetParLine(Integer Value) {
  GetPar();
  if (Value >= Par->LineCount) Value = Par->LineCount - 1;
  SetLineNb(Value + StoreOf(Memo).ParFirstLine(ParNb));
}

Integer TRiloNavigator::GetLineNb() {
  const Integer line = GetParLine();
  return line + StoreOf(Memo).ParFirstLine(ParNb);
}

void TRiloNavigator::SetLineNb(Integer Value) {
  TRiloTextStore& m = StoreOf(Memo);
  const Integer total = m.TotalLines;
  if (Value >= total) Value = total - 1;
  const Integer n = m.GetParCount();
  if (Value < 0 || n == 0) RaiseRangeError();
  // The paragraph holding the line is the last one starting at or before it.
  const Integer nb = m.ParList->FindByLine(Value);
  ParInfo* found = m.GetParPtr(nb);
  const Integer first = m.ParFirstLine(nb);
  if (Value < first || Value >= first + found->LineCount) RaiseRangeError();
  // The line is already known, so the fields are set directly instead of through SetPos.
  SetParRecord(found, nb);
  ParLine = Value - first;
  Offset = found->Line(ParLine).Start;
  Pos = m.ParStart(nb) + Offset;
  DynNb = kInvalid;
}

Integer TRiloNavigator::GetColNb() {
  const Integer l = GetParLine();
  return GetOffset() - Par->Line(l).Start;
}

void TRiloNavigator::SetColNb(Integer Value) {
  const Integer l = GetParLine();
  GetOffset();
  const LineInfo& li = Par->Line(l);
  if (Value < 0) Value = 0;
  // At the line's end Offset equals Stop while ParLine keeps its value, so the cursor can stand
  // behind a wrapped line; a fresh GetParLine would pick the next line. For a line from 10 to 20,
  // column 15 becomes Offset 20.
  Offset = li.Start + Min(Value, li.Stop - li.Start);
  Pos = StoreOf(Memo).ParStart(ParNb) + Offset;
  DynNb = kInvalid;
}

TPoint TRiloNavigator::GetDisplayPos() {
  TRiloTextStore& m = StoreOf(Memo);
  const Integer line = GetLineNb();
  const Integer col = GetColNb();
  TPoint p;
  p.X = m.ColPos(Par, ParNb, ParLine, col);
  p.Y = line * m.getLineHeight() - m.getTopOrigin() + m.getBaselineOffset();
  return p;
}

void TRiloNavigator::SetDisplayPos(const TPoint& P) {
  TRiloTextStore& m = StoreOf(Memo);
  const Integer height = m.getLineHeight() > 0 ? m.getLineHeight() : 1;
  Integer line = (P.Y + m.getTopOrigin()) / height;
  // A point above the text selects the first line.
  if (line < 0) line = 0;
  if (line >= m.TotalLines) {
    SetPos(m.TextLength);
    return;
  }
  SetLineNb(line);
  // ColNb needs the target line's paragraph and ParLine, so SetLineNb must come first.
  SetColNb(m.ColNb(Par, ParNb, ParLine, P.X, false));
}

// Equal Starts yield the first of them, and DynCount means none follows. With Starts 2, 5, 5 and
// 9, Offset 5 gives 1 and Offset 10 gives 4.
Integer TRiloNavigator::ResolveDynNb() {
  GetOffset();
  // Records are ordered by Start: bisect for the first one at or after Offset.
  Integer lo = 0, hi = Par->DynCount;
  while (lo < hi) {
    const Integer mid = lo + (hi - lo) / 2;
    if (Par->Dyns[mid].Start < Offset)
      lo = mid + 1;
    else
      hi = mid;
  }
  DynNb = lo;
  return DynNb;
}

Integer TRiloNavigator::GetContext() {
  const DynInfoRec* r = GetpDynInfo();
  return (r && r->Style != 0) ? r->Context : 0;
}

TRiloFontStyles TRiloNavigator::GetStyle() {
  if (!StoreOf(Memo).getStaticFormat()) return 0;
  const Integer l = GetParLine();
  const LineInfo& li = Par->Line(l);
  // Replays the style codes from the line's start up to, but not including, Offset. The bound at
  // Length keeps line break offsets from reading past Text.
  TRiloFontStyles s = li.StartStyle;
  const Integer stop = Min(Offset, Par->Length);
  for (Integer i = li.Start; i < stop; ++i) ApplyStyleCode(s, Par->Text[i]);
  return s;
}

// Inserts at DynNb, hence before records at the same Offset unless RightOfDyn ran first. Ending
// behind the new record keeps successive additions in call order.
void TRiloNavigator::AddDyn(const DynInfoRec& Rec) {
  const Integer n = GetDynNb();
  ParInfo* p = Par;
  const Integer need = p->DynCount + 1;
  // The spare room is 1/64: a need of 128 asks for 130, below 64 there is none.
  if (need > p->DynCapacity) SetDynCapacity(*p, need + need / 64);
  if (n < p->DynCount)
    std::memmove(&p->Dyns[n + 1], &p->Dyns[n], size_t(p->DynCount - n) * sizeof(DynInfoRec));
  p->Dyns[n] = Rec;
  p->Dyns[n].Start = Offset;
  ++p->DynCount;
  DynNb = n + 1;
}

void TRiloNavigator::RemoveDyn() {
  const Integer n = GetDynNb();
  ParInfo* p = Par;
  // The cursor must stand exactly on a record; afterwards DynNb addresses the one that followed
  // it.
  if (n >= p->DynCount || p->Dyns[n].Start != Offset) InternalError();
  if (n + 1 < p->DynCount)
    std::memmove(&p->Dyns[n], &p->Dyns[n + 1], size_t(p->DynCount - n - 1) * sizeof(DynInfoRec));
  --p->DynCount;
  ParLine = kInvalid;
}

// Finds the first record from DynNb on, up to and including Limit. The record at DynNb counts, so
// a repeated call finds it again until the cursor passes it, for example by RightOfDyn. Pos
// changes only on success.
Boolean TRiloNavigator::ForwardToDyn(Integer Limit) {
  TRiloTextStore& m = StoreOf(Memo);
  Integer nb = GetParNb();
  ParInfo* p = Par;
  Integer i = GetDynNb();
  const Integer last = m.GetParCount() - 1;
  Integer start = m.ParStart(nb);
  while (i >= p->DynCount) {
    // The next paragraph starts two positions after this text's end, so it lies beyond Limit.
    if (nb == last || start + p->Length >= Limit) return false;
    start += p->Length + 2;
    p = m.GetParPtr(++nb);
    i = 0;
  }
  const Integer at = start + p->Dyns[i].Start;
  if (at > Limit) return false;
  SetParRecord(p, nb);
  DynNb = i;
  Offset = p->Dyns[i].Start;
  Pos = at;
  ParLine = kInvalid;
  return true;
}

// Mirror of ForwardToDyn, but it takes the record before DynNb and leaves DynNb on it, so repeated
// calls walk backwards. Limit is the lowest position accepted.
Boolean TRiloNavigator::BackToDyn(Integer Limit) {
  TRiloTextStore& m = StoreOf(Memo);
  Integer nb = GetParNb();
  ParInfo* p = Par;
  Integer i = GetDynNb();
  Integer start = m.ParStart(nb);
  while (i == 0) {
    if (nb == 0 || start <= Limit) return false;
    p = m.GetParPtr(--nb);
    // The length subtracted is that of the paragraph just entered, so it must be fetched first.
    start -= p->Length + 2;
    i = p->DynCount;
  }
  const Integer at = start + p->Dyns[i - 1].Start;
  if (at < Limit) return false;
  SetParRecord(p, nb);
  DynNb = i - 1;
  Offset = p->Dyns[i - 1].Start;
  Pos = at;
  ParLine = kInvalid;
  return true;
}

// Steps over every record at Offset: with Starts 5, 5 and 9 at Offset 5, DynNb goes from 0 to 2.
void TRiloNavigator::RightOfDyn() {
  for (;;) {
    const Integer i = GetDynNb();
    if (i >= Par->DynCount || Par->Dyns[i].Start != Offset) return;
    DynNb = i + 1;
  }
}

// Clears the line and record caches of navigators strictly behind FromPos, in paragraphs up to
// ToPar. Their paragraph and Offset stay, and the caches are rebuilt from these.
void InvalidateNavs(TList* List, Integer FromPos, Integer ToPar) {
  if (!List) return;
  Pointer* const navs = List->List();
  const Integer count = List->Count();
  for (Integer i = 0; i < count; ++i) {
    auto* nav = static_cast<TRiloNavigator*>(navs[i]);
    if (nav && nav->Par && nav->Pos > FromPos && nav->ParNb <= ToPar) {
      nav->DynNb = kInvalid;
      nav->ParLine = kInvalid;
    }
  }
}
