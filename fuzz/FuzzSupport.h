// Helpers shared by the libFuzzer targets: findings that are no crash (a
// broken invariant, a changed object after a failed read) abort with a
// message, and the input is taken apart into small decisions.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editing/Rilomemo.h"

namespace fuzz {

[[noreturn]] inline void Fail(const char* Target, const char* What) {
  std::fprintf(stderr, "%s: %s\n", Target, What);
  std::abort();
}

// The fuzzed bytes as a stream of decisions; past the end every read gives 0.
class TBytes {
 public:
  TBytes(const uint8_t* Data, size_t Size) : p_(Data), end_(Data + Size) {}
  bool Empty() const { return p_ >= end_; }
  size_t Left() const { return size_t(end_ - p_); }
  uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
  uint16_t Word() { return uint16_t(Byte() | (Byte() << 8)); }
  uint32_t Dword() { return uint32_t(Word()) | (uint32_t(Word()) << 16); }
  // A number below Limit (Limit > 0).
  uint32_t Below(uint32_t Limit) { return Limit <= 256 ? Byte() % Limit : Dword() % Limit; }
  // Up to Max bytes; the length comes first.
  std::string String(size_t Max) {
    size_t n = Byte() % (Max + 1);
    if (n > Left()) n = Left();
    std::string s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return s;
  }
  std::string Rest() {
    std::string s(reinterpret_cast<const char*>(p_), Left());
    p_ = end_;
    return s;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

inline std::string WholeText(TRiloMemo& Memo) { return Memo.GetTextPart(0, Memo.TextLength); }

// Everything of a memo that a failed operation must leave as it was: its
// properties as the form writer sees them, its text, selection and history.
inline std::string Fingerprint(TRiloMemo& Memo) {
  std::string s = ComponentToFormText(&Memo);
  s += "\ntext:" + WholeText(Memo);
  s += "\npars:" + std::to_string(Memo.GetParCount());
  s += "\nsel:" + std::to_string(Memo.getSelStart()) + "+" + std::to_string(Memo.getSelLength());
  s += "\nundo:" + std::to_string(Memo.getUndoCount()) + (Memo.getCanUndo() ? " can" : " cannot");
  return s;
}

inline void CheckSound(TRiloMemo& Memo, const char* Target) {
  if (FindBrokenInvariant(Memo) != 0) Fail(Target, "broken invariant");
  try {
    Memo.CheckIntegrity();
  } catch (const Exception&) {
    Fail(Target, "CheckIntegrity failed");
  }
}

// Parses every paragraph and matches its keywords, as layout would.
inline void HighlightAll(TRiloMemo& Memo) {
  Memo.ParseStartStopNow(Memo.GetParCount() - 1);
  TRiloNavigator a(&Memo), b(&Memo);
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* par = Memo.GetParPtr(i);
    if (par->KeywordsApplied) continue;
    a.Invalidate();
    a.SetPos(Memo.ParStart(i));
    b.Invalidate();
    b.SetPos(Memo.ParStart(i) + par->Length);
    Memo.ApplyKeywordsList(&a, &b);
    Memo.GetParPtr(i)->KeywordsApplied = true;
  }
}

// A few edits chosen by the bytes: typing, deleting, pasting breaks and codes,
// undo and redo; each leaves a sound memo.
inline void Edit(TRiloMemo& Memo, TBytes& In, int Steps, const char* Target) {
  static const char* const kAtoms[] = {"a", " ", "\r\n", "\x02", "/*", "*/", "'", "begin ", "end", "{", "}", "\t"};
  for (int step = 0; step < Steps && !In.Empty(); ++step) {
    const Integer len = Memo.TextLength;
    const uint8_t op = In.Byte();
    Memo.setSelStart(Integer(In.Below(uint32_t(len) + 1)));
    switch (op % 5) {
      case 0:
      case 1:
        Memo.SetSelTextBuf(kAtoms[In.Byte() % (sizeof kAtoms / sizeof *kAtoms)]);
        break;
      case 2:
        Memo.setSelLength(Integer(In.Below(8)) - 3);
        Memo.SetSelTextBuf("");
        break;
      case 3:
        if (Memo.getCanUndo()) Memo.Undo();
        break;
      default:
        if (Memo.getCanRedo()) Memo.Redo();
        break;
    }
    CheckSound(Memo, Target);
  }
}

}  // namespace fuzz
