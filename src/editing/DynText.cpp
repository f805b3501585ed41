// SetDynText: replaces a range by text saved with DynText and re-applies the
// saved dynamic styling as application styles.
//
// Layout of the byte string (little-endian):
// | offset      | size     | content                                             |
// | 0           | 4        | n, the number of entries                           |
// | 4 + 64 k    | 60       | entry k: a DynInfoRec (its Start field is ignored)  |
// | 64 + 64 k   | 4        | entry k: position relative to the range start       |
// | 4 + 64 n    | the rest | the characters of the range, CR LF at breaks        |
//
// A string that does not have this form (too short for its entries, a NUL in
// its text) raises EReadError "Invalid dynamic text", an entry outside its
// text ERangeError "Dynamic text entry out of range"; both before anything changes.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "editing/Rilomemo.h"
#include "platform/Exceptions.h"

namespace {
constexpr size_t kEntrySize = 64;

Integer ReadLE32(const char* p) {
  uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return static_cast<Integer>(v);
}
}  // namespace

void TRiloMemo::SetDynText(Integer StartPos, Integer StopPos, const AnsiString& S) {
  if (S.empty()) return;
  // A string that is not what DynText produced is refused before anything changes.
  if (S.size() < 4) throw EReadError("Invalid dynamic text");
  const Integer Count = ReadLE32(S.data());
  if (Count < 0 || static_cast<uint64_t>(Count) > (S.size() - 4) / kEntrySize)
    throw EReadError("Invalid dynamic text");
  const size_t TextAt = 4 + kEntrySize * static_cast<size_t>(Count);
  const std::string Text = S.substr(TextAt);
  // The memo's text cannot hold a NUL; the text would end there.
  if (Text.find('\0') != std::string::npos) throw EReadError("Invalid dynamic text");
  // Every entry must lie inside the text it comes with.
  for (Integer k = 0; k < Count; ++k) {
    const Integer Rel = ReadLE32(S.data() + 4 + kEntrySize * static_cast<size_t>(k) + sizeof(DynInfoRec));
    if (Rel < 0 || static_cast<size_t>(Rel) > Text.size()) throw ERangeError("Dynamic text entry out of range");
  }

  std::unique_ptr<TRiloNavigator> KeptStart(new TRiloNavigator(this));
  std::unique_ptr<TRiloNavigator> KeptEnd(new TRiloNavigator(this));
  KeptStart->SetPos(FSelStart->Pos);
  KeptEnd->SetPos(FSelEnd->Pos);
  const Boolean Forward = FSelLength >= 0;

  BeginUpdateCounter();
  try {
    setSelStart(StartPos);
    setSelLength(StopPos - getSelStart());
    // The text goes where the replacement puts it: a start between the CR and
    // the LF of a break is taken at the next paragraph's start.
    Integer Base = FSelStart->Pos;
    if (FSelStart->GetOffset() > FSelStart->GetPar()->Length) ++Base;
    // The clean-up may take empty code pairs out of the text (or next to
    // it); the entries follow the characters they were saved with.
    std::vector<Integer> Deleted;
    FCleanupDeletions = &Deleted;
    try {
      SetSelTextBuf(Text.c_str());
    } catch (...) {
      FCleanupDeletions = nullptr;
      throw;
    }
    FCleanupDeletions = nullptr;
    auto Cleaned = [&Deleted](int64_t Pos) {
      for (Integer D : Deleted)
        if (D < Pos) --Pos;
      return Pos;
    };
    for (Integer k = 0; k < Count; ++k) {
      const char* Entry = S.data() + 4 + kEntrySize * static_cast<size_t>(k);
      DynInfoRec Rec;
      std::memcpy(&Rec, Entry, sizeof(DynInfoRec));
      const Integer Rel = ReadLE32(Entry + sizeof(DynInfoRec));
      const Boolean Styled = (Rec.Style & kDynStyled) != 0;
      if (Styled) {
        // Saved regions come back as application styles.
        Rec.Level = -1;
        Rec.Style = static_cast<Byte>(Rec.Style & ~kDynRegion);
      }
      // In 64 bits: Base + Rel may pass MaxInt before the clamp. A lone CR
      // in the text makes the inserted stretch longer than the string.
      const Integer At = static_cast<Integer>(std::min<int64_t>(Cleaned(int64_t(Base) + Rel), FSelEnd->Pos));
      FSelStart->SetPos(At);
      SetDynStyleP(FSelStart, FSelEnd, Rec, Styled, false);
      InvalidateNavs(NavList, At, FSelEnd->GetParNb());
      FSelStart->Invalidate();
      FSelEnd->Invalidate();
    }
    FSelStart->SetPos(FSelEnd->Pos);
    if (Forward) {
      setSelStart(KeptStart->Pos);
      setSelLength(KeptEnd->Pos - KeptStart->Pos);
    } else {
      setSelStart(KeptEnd->Pos);
      setSelLength(KeptStart->Pos - KeptEnd->Pos);
    }
  } catch (...) {
    EndUpdateCounter();
    throw;
  }
  EndUpdateCounter();
}
