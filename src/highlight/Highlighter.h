// The base of the pluggable highlighter components and the memo's side of
// their contract.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Classes.h"
#include "text/Navigator.h"

class TRiloHighlightMemo;

// Invariant: a memo is in MemoList exactly while its Highlighter names this
// component; the list is emptied (every memo detached) before destruction.
class TRiloHighlighter : public TComponent {
 public:
  explicit TRiloHighlighter(TComponent* AOwner);
  ~TRiloHighlighter() override;

  // Adds the highlighter's keyword spans between Start and Stop (SetDynStyleP).
  // KeyCount is the index base: entries below it belong to the memo's tables.
  virtual void ApplyKeywordsList(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount);
  // On finding the opening key of one of its regions in Start .. Stop: inserts
  // the region record at the key, moves Stop to the key's end, returns True.
  virtual Boolean FindStart(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount);
  // On finding the closing key of its region open at Start within the step:
  // removes the records inside the key, inserts the enclosing state at its end,
  // moves Stop there, returns True. Regions it did not open are left alone.
  virtual Boolean FindStop(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount);

  Integer getMemoCount() const { return MemoList->Count(); }
  TRiloHighlightMemo* getMemo(Integer Index) const { return static_cast<TRiloHighlightMemo*>(MemoList->Get(Index)); }

  TList* MemoList = nullptr;
};

RILO_END_EXPORTS
