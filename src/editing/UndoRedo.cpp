// Undo and redo: a record is replayed through text replacement, which at the
// same time stores the record's inverse in its place.
#include <string>

#include "editing/Rilomemo.h"

namespace {
// Clears the replay flags however the replacement ends.
struct ReplayScope {
  TUndoList& List;
  ReplayScope(TUndoList& L, Boolean Undoing) : List(L) {
    List.Replaying = true;
    List.Undoing = Undoing;
  }
  ~ReplayScope() {
    List.Replaying = false;
    List.Undoing = false;
  }
};
}  // namespace

void TRiloMemo::Undo() {
  if (FUndo.P == 0) return;
  const TUndoRecord* Rec = FUndo.Records[static_cast<size_t>(FUndo.P - 1)];
  const Boolean Grouped = Rec->Grouped;
  const std::string Text = Rec->OldText;
  setSelStart(Rec->Start);
  setSelLength(Rec->Stop - Rec->Start);
  {
    ReplayScope Scope(FUndo, true);
    --FUndo.P;
    try {
      SetSelTextBuf(Text.c_str());
    } catch (...) {
      if (FUndo.P < 0) FUndo.P = 0;
      throw;
    }
    // The replacement stored the inverse at P and stepped past it.
    FUndo.P = FUndo.P > 0 ? FUndo.P - 1 : 0;
  }
  if (Grouped) {
    Undo();
    if (FUndo.P + 1 < FUndo.Count()) FUndo.Records[static_cast<size_t>(FUndo.P + 1)]->Grouped = true;
  }
}

void TRiloMemo::Redo() {
  if (FUndo.P >= FUndo.Count()) return;
  const TUndoRecord* Rec = FUndo.Records[static_cast<size_t>(FUndo.P)];
  const Boolean NextGrouped =
      FUndo.P + 1 < FUndo.Count() && FUndo.Records[static_cast<size_t>(FUndo.P + 1)]->Grouped;
  const std::string Text = Rec->OldText;
  setSelStart(Rec->Start);
  setSelLength(Rec->Stop - Rec->Start);
  {
    ReplayScope Scope(FUndo, false);
    SetSelTextBuf(Text.c_str());
  }
  if (NextGrouped) {
    Redo();
    if (FUndo.P - 1 >= 0 && FUndo.P - 1 < FUndo.Count())
      FUndo.Records[static_cast<size_t>(FUndo.P - 1)]->Grouped = true;
  }
}

void TRiloMemo::GroupWithPreviousUndo() {
  if (FUndo.P >= 2) FUndo.Records[static_cast<size_t>(FUndo.P - 1)]->Grouped = true;
}

// While an undo runs, the nested replacement has already counted the inverse
// record, so P is one ahead of the value it will have when the undo returns.
Boolean TRiloMemo::getCanUndo() const { return FUndo.Undoing ? FUndo.P >= 2 : FUndo.P >= 1; }

Boolean TRiloMemo::getCanRedo() const { return FUndo.Undoing ? FUndo.P <= FUndo.Count() : FUndo.P < FUndo.Count(); }
