// The memo's undo history.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <vector>

#include "platform/Types.h"

// What an undo record says to callers: Start..Stop is the text that replaced
// the removed text Text.
struct TUndoInfo {
  Integer Start = 0;
  Integer Stop = 0;
  PCChar Text = nullptr;
};

// One heap block per record: Start and Stop (absolute positions of the
// replacing text), Grouped, and the removed text with its terminator.
// Its size in the budget is 12 + removed length + 1.
struct TUndoRecord {
  Integer Start = 0;
  Integer Stop = 0;
  Boolean Grouped = false;
  PChar OldText = nullptr;  // StrAlloc'd, NUL-terminated, breaks as CR LF
  Integer Size = 0;
};

// Invariants: records 0 .. P-1 can be undone (oldest first), P .. Count-1 redone;
// UsedSpace = sum of the records' Size.
class TUndoList {
 public:
  TUndoList() = default;
  ~TUndoList();
  TUndoList(const TUndoList&) = delete;
  TUndoList& operator=(const TUndoList&) = delete;

  Integer Count() const { return static_cast<Integer>(Records.size()); }
  TUndoInfo Info(Integer Index) const;
  void Remove(Integer Index);
  void Clear();
  Integer MaxLevel() const { return FMaxLevel; }
  void SetMaxLevel(Integer Value);  // EListError "Undo set too high" above 134217727
  Integer MaxSpace() const { return FMaxSpace; }
  void SetMaxSpace(Integer Value);

  // Called by text replacement before it changes the text.
  void Record(Integer SelStart, Integer SelLength, Integer CaretPos, PCChar RemovedText, Integer RemovedLength,
              Integer InsertedLength);

  std::vector<TUndoRecord*> Records;
  Integer P = 0;
  Integer UsedSpace = 0;
  Boolean Replaying = false;
  Boolean Undoing = false;
  Boolean ForceNew = false;

 private:
  void DeleteAt(Integer Index);
  Integer FMaxLevel = 256;
  Integer FMaxSpace = 65536;
};

RILO_END_EXPORTS
