#include "highlight/Highlighter.h"

#include "highlight/HighlightMemo.h"

TRiloHighlighter::TRiloHighlighter(TComponent* AOwner) : TComponent(AOwner) { MemoList = new TList; }

TRiloHighlighter::~TRiloHighlighter() {
  // Detaching removes the memo from the list, so the list shrinks each turn.
  while (MemoList->Count() > 0) {
    auto* memo = static_cast<TRiloHighlightMemo*>(MemoList->Last());
    memo->setHighlighter(nullptr);
    MemoList->Remove(memo);  // in case a descendant's setter kept it
  }
  delete MemoList;
  MemoList = nullptr;
}

void TRiloHighlighter::ApplyKeywordsList(TRiloNavigator*, TRiloNavigator*, Integer) {}

Boolean TRiloHighlighter::FindStart(TRiloNavigator*, TRiloNavigator*, Integer) { return false; }

Boolean TRiloHighlighter::FindStop(TRiloNavigator*, TRiloNavigator*, Integer) { return false; }
