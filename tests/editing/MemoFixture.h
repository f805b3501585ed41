// Helpers shared by the editing tests: a headless memo, its whole text, and
// selection in one call.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editing/MemoStrings.h"
#include "editing/Rilomemo.h"
#include "platform/Exceptions.h"

inline std::string WholeText(TRiloMemo& M) { return M.GetTextPart(0, M.TextLength); }

// Selection from Start over Length characters (negative: backwards).
inline void Select(TRiloMemo& M, Integer Start, Integer Length) {
  M.setSelStart(Start);
  M.setSelLength(Length);
}

inline void Replace(TRiloMemo& M, Integer Start, Integer Length, const std::string& Text) {
  Select(M, Start, Length);
  M.SetSelTextBuf(Text.c_str());
}

// Every invariant of the text store, record order and line counts included.
inline void ExpectSound(TRiloMemo& M) {
  EXPECT_NO_THROW(M.CheckIntegrity());
  Integer Detail = -1;
  EXPECT_EQ(FindBrokenInvariant(M, &Detail), 0) << "paragraph " << Detail;
}

class MemoTest : public ::testing::Test {
 protected:
  void SetUp() override { M = std::make_unique<TRiloMemo>(nullptr); }
  void SetText(const std::string& Text) { M->SetTextBuf(Text.c_str()); }
  std::string Text() { return WholeText(*M); }
  std::unique_ptr<TRiloMemo> M;
};

// Readable byte strings in expectations: \2 etc. are style codes.
inline std::string Esc(const std::string& S) {
  std::string R;
  for (unsigned char c : S) {
    if (c < 32) {
      R += "\\" + std::to_string(c);
    } else {
      R += static_cast<char>(c);
    }
  }
  return R;
}
