// Shared fixture pieces of the view tests: a memo that exposes its scheduling
// state, a headless form to parent it to, generated texts and a message pump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editing/MemoStrings.h"
#include "editing/Rilomemo.h"
#include "platform/Forms.h"
#include "platform/win/Win.h"

// The memo with the state the tests check made visible.
class ProbeMemo : public TRiloMemo {
 public:
  using TRiloMemo::TRiloMemo;
  using TRiloLayoutMemo::FAutoLineHeight;
  using TRiloLayoutMemo::FBkgLast;
  using TRiloLayoutMemo::FBkgNext;
  using TRiloLayoutMemo::FBkgPending;
  using TRiloLayoutMemo::FModExtraLines;
  using TRiloLayoutMemo::FModFirstLine;
  using TRiloLayoutMemo::FModFirstPar;
  using TRiloLayoutMemo::FModLastPar;
  using TRiloLayoutMemo::FOneParagraph;
  using TRiloLayoutMemo::FUpdateCount;
  using TRiloMemo::CreateParams;
  using TRiloMemo::FSkipLayout;
  using TRiloTextStore::FLineHeight;
  using TRiloTextStore::FTopOrigin;
};

// A text of Paragraphs paragraphs of pseudo-random words (fixed seed), some
// empty, some long enough to wrap several times in a narrow window.
inline std::string GenerateText(int Paragraphs, uint32_t Seed = 12345) {
  std::string Text;
  uint32_t State = Seed;
  auto Next = [&State]() {
    State = State * 1103515245u + 12345u;
    return (State >> 16) & 0x7FFF;
  };
  for (int p = 0; p < Paragraphs; ++p) {
    if (p > 0) Text += "\r\n";
    const int Words = static_cast<int>(Next() % 40);
    for (int w = 0; w < Words; ++w) {
      if (w > 0) Text += ' ';
      const int Len = 1 + static_cast<int>(Next() % 9);
      for (int c = 0; c < Len; ++c) Text += static_cast<char>('a' + Next() % 26);
    }
  }
  return Text;
}

// Runs the message loop until no message is left (or Limit rounds passed).
inline void PumpUntilIdle(int Limit = 1000000) {
  for (int i = 0; i < Limit; ++i) {
    Application->ProcessMessages();
    if (GetQueueLength() == 0) return;
  }
}

// A headless form holding one memo with the synthetic test font.
struct WindowedMemo {
  explicit WindowedMemo(TUpdateMode Mode, Integer Width = 300, Integer Height = 200) {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, Width + 40, Height + 40);
    Memo = new ProbeMemo(Form);
    Memo->setUpdateMode(Mode);
    Memo->getFont()->setName("Rilo Test Fixed");
    Memo->setParent(Form);
    Memo->SetBounds(0, 0, Width, Height);
    Memo->HandleNeeded();
    PumpUntilIdle();
  }
  ~WindowedMemo() { delete Form; }
  WindowedMemo(const WindowedMemo&) = delete;
  WindowedMemo& operator=(const WindowedMemo&) = delete;

  TForm* Form = nullptr;
  ProbeMemo* Memo = nullptr;
};

// First line and line count of every paragraph.
inline std::vector<std::pair<Integer, Integer>> LineNumbers(TRiloMemo* Memo) {
  std::vector<std::pair<Integer, Integer>> Result;
  for (Integer i = 0; i < Memo->GetParCount(); ++i)
    Result.emplace_back(Memo->ParFirstLine(i), Memo->GetParPtr(i)->LineCount);
  return Result;
}

inline Integer FormattedCount(TRiloMemo* Memo) {
  Integer N = 0;
  for (Integer i = 0; i < Memo->GetParCount(); ++i) N += Memo->GetParPtr(i)->Formatted ? 1 : 0;
  return N;
}
