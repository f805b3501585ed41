// The undo history: recording, merging of typing, the byte budget and the
// level limit. Replaying a record is the memo's job (UndoRedo.cpp).
#include "editing/UndoList.h"

#include <algorithm>
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {
// Largest block one record may take; its text is cut to fit.
constexpr int64_t kMaxRecordSize = 2147483547;
constexpr Integer kHeaderSize = 12;
constexpr Integer kMaxUndoLevel = 134217727;

void FreeRecord(TUndoRecord* Rec) {
  StrDispose(Rec->OldText);
  delete Rec;
}
}  // namespace

TUndoList::~TUndoList() { Clear(); }

TUndoInfo TUndoList::Info(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw ERangeError("List index out of bounds");
  const TUndoRecord* Rec = Records[static_cast<size_t>(Index)];
  return TUndoInfo{Rec->Start, Rec->Stop, Rec->OldText};
}

void TUndoList::DeleteAt(Integer Index) {
  TUndoRecord* Rec = Records[static_cast<size_t>(Index)];
  UsedSpace -= Rec->Size;
  FreeRecord(Rec);
  Records.erase(Records.begin() + Index);
  if (Index < P) --P;
}

void TUndoList::Remove(Integer Index) {
  if (Index < 0 || Index >= Count()) throw ERangeError("List index out of bounds");
  DeleteAt(Index);
}

void TUndoList::Clear() {
  for (TUndoRecord* Rec : Records) FreeRecord(Rec);
  Records.clear();
  P = 0;
  UsedSpace = 0;
}

void TUndoList::SetMaxLevel(Integer Value) {
  if (Value > kMaxUndoLevel) throw EListError("Undo set too high");
  while (Count() > std::max(P, Value) && Count() > 0) DeleteAt(Count() - 1);
  // P only drops while records before it exist, so a negative level empties the list.
  while (P > Value && P > 0) DeleteAt(0);
  FMaxLevel = Value;
}

void TUndoList::SetMaxSpace(Integer Value) {
  while (UsedSpace > Value && Count() > P) DeleteAt(Count() - 1);
  while (UsedSpace > Value && Count() > 0) DeleteAt(0);
  FMaxSpace = Value;
}

void TUndoList::Record(Integer SelStart, Integer SelLength, Integer CaretPos, PCChar RemovedText,
                       Integer RemovedLength, Integer InsertedLength) {
  if (!Replaying)
    while (Count() > P) DeleteAt(Count() - 1);

  Boolean MakeNew = SelLength != 0 || P == 0 || Replaying || ForceNew;
  if (!MakeNew) {
    const TUndoRecord* Last = Records[static_cast<size_t>(P - 1)];
    MakeNew = !(Last->Stop == CaretPos && Last->Start != CaretPos);
  }
  ForceNew = false;

  if (!MakeNew) {
    // Typing on at the end of the last insertion extends that record.
    Records[static_cast<size_t>(P - 1)]->Stop = CaretPos + InsertedLength;
    return;
  }

  int64_t Size = static_cast<int64_t>(RemovedLength) + kHeaderSize + 1;
  if (Size > kMaxRecordSize) {
    Size = kMaxRecordSize;
    Clear();
  }
  const Integer TextLen = static_cast<Integer>(Size - kHeaderSize - 1);
  auto* Rec = new TUndoRecord;
  Rec->OldText = StrAlloc(static_cast<Cardinal>(TextLen) + 1);
  if (TextLen > 0) std::memcpy(Rec->OldText, RemovedText, static_cast<size_t>(TextLen));
  Rec->OldText[TextLen] = 0;
  Rec->Size = static_cast<Integer>(Size);
  Rec->Start = SelStart;
  Rec->Stop = SelStart + InsertedLength;
  Rec->Grouped = false;

  if (P < Count()) {
    // Replaying: the inverse takes the place of the record being replayed.
    TUndoRecord* Old = Records[static_cast<size_t>(P)];
    UsedSpace -= Old->Size;
    FreeRecord(Old);
    Records[static_cast<size_t>(P)] = Rec;
  } else {
    Records.push_back(Rec);
  }
  UsedSpace += Rec->Size;
  ++P;

  while (UsedSpace > FMaxSpace && Count() > P) DeleteAt(Count() - 1);
  while (UsedSpace > FMaxSpace && P > 0) DeleteAt(0);
}
