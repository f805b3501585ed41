// The hidden memo a data-aware memo paints copies of itself with. It uses
// the data-aware memo's keyword and start-stop tables instead of its own
// (which it frees when it first borrows), and never frees the borrowed ones.
#pragma once

#include "editing/Rilomemo.h"

class TPaintCopyMemo : public TRiloMemo {
 public:
  using TRiloMemo::TRiloMemo;
  ~TPaintCopyMemo() override { ReturnLists(); }

  void BorrowLists(TKeywordList* Keywords, TStartStopKeyList* StartStopKeys) {
    if (!FBorrowed) {
      delete FKeywords;
      delete FStartStopKeys;
      FBorrowed = true;
    }
    FKeywords = Keywords;
    FStartStopKeys = StartStopKeys;
  }
  // Lets go of the borrowed tables; the memo then has none until it borrows again.
  void ReturnLists() {
    if (!FBorrowed) return;
    FKeywords = nullptr;
    FStartStopKeys = nullptr;
    FBorrowed = false;
  }

 private:
  Boolean FBorrowed = false;
};
