// Small text accessors of the memo: characters, the word at the caret,
// display lines (laid out on need) and paragraphs.
#include <algorithm>
#include <cstring>

#include "editing/Rilomemo.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

Char TRiloMemo::getChar(Integer Pos) {
  FCharNav->SetPos(Pos);
  return FCharNav->GetText();
}

std::string TRiloMemo::getCurrentWord() {
  const ParInfo* Par = FCaret->GetPar();
  const Integer Offset = std::min(FCaret->GetOffset(), Par->Length);
  Integer Stop = Offset;
  while (Stop < Par->Length && !IsDelimiter(Par->Text[Stop])) ++Stop;
  Integer Start = Stop;
  while (Start > 0 && !IsDelimiter(Par->Text[Start - 1])) --Start;
  if (Stop <= Start) return "";
  return std::string(Par->Text + Start, static_cast<size_t>(Stop - Start));
}

namespace {
// Puts Nav on display line Index, laying out the background range up to that
// line's paragraph first so that the line numbers there are exact.
void SeekLine(TRiloNavigator* Nav, Integer Index, Integer& BkgNext, const Integer& BkgLast,
              const std::function<void(Integer, Integer)>& Format) {
  for (;;) {
    Nav->SetLineNb(Index);
    if (BkgLast < BkgNext) return;
    const Integer Par = Nav->GetParNb();
    if (Par < BkgNext) return;  // every paragraph up to it is laid out
    const Integer Before = BkgNext;
    Format(BkgNext, Par);
    if (BkgNext == Before) {
      Nav->SetLineNb(Index);
      return;
    }
  }
}
}  // namespace

std::string TRiloMemo::getLines(Integer Index) {
  if (Index < 0 || Index >= TotalLines) return "";
  SeekLine(FCharNav, Index, FBkgNext, FBkgLast, [this](Integer F, Integer L) { FormatNow(F, L, false); });
  if (Index >= TotalLines) return "";
  const ParInfo* Par = FCharNav->GetPar();
  const LineInfo* Line = FCharNav->GetNavLines()->GetLinesPointer(FCharNav->GetParLine());
  if (Line->Stop <= Line->Start) return "";
  return std::string(Par->Text + Line->Start, static_cast<size_t>(Line->Stop - Line->Start));
}

PChar TRiloMemo::getLinesBuf(Integer Index) {
  if (Index < 0 || Index >= TotalLines) return nullptr;
  const std::string Line = getLines(Index);
  PChar Buffer = StrAlloc(static_cast<Cardinal>(Line.size()) + 1);
  std::memcpy(Buffer, Line.data(), Line.size());
  Buffer[Line.size()] = 0;
  return Buffer;
}

std::string TRiloMemo::getParagraphs(Integer Index) {
  const ParInfo* Par = GetParPtr(Index);
  if (Par->Length == 0) return "";
  return std::string(Par->Text, static_cast<size_t>(Par->Length));
}

PChar TRiloMemo::getParsBuf(Integer Index) {
  const ParInfo* Par = GetParPtr(Index);
  PChar Buffer = StrAlloc(static_cast<Cardinal>(Par->Length) + 1);
  if (Par->Length > 0) std::memcpy(Buffer, Par->Text, static_cast<size_t>(Par->Length));
  Buffer[Par->Length] = 0;
  return Buffer;
}

void TRiloMemo::setParagraphs(Integer Index, const std::string& Value) { setParsBuf(Index, Value.c_str()); }

void TRiloMemo::setParsBuf(Integer Index, PCChar Buffer) {
  if (Index < 0) throw ERangeError("List index out of bounds");
  // An index beyond the last paragraph is reached by padding the text with
  // empty paragraphs, all in one replacement together with Buffer, so that a
  // padding that cannot fit is refused before anything changes.
  const int64_t Breaks = int64_t(Index) - (GetParCount() - 1);
  const int64_t Added = Breaks > 0 ? 2 * Breaks + StrLen(Buffer) : 0;
  if (Breaks > 0 && int64_t(TextLength) + Added > MaxInt) throw Exception("Text too long");
  const Integer SelPar = getSelPar();
  if (Index == SelPar) setSelPar(Index);
  const Integer KeptPos = getSelStart();
  const Integer KeptLength = FSelLength;
  const Boolean WasFormatting = FFormatting;
  FFormatting = true;
  ++FUpdateCount;
  const Integer OldTextLength = TextLength;
  try {
    if (Breaks > 0) {
      std::string Text(static_cast<size_t>(Added), '\0');
      for (int64_t i = 0; i < Breaks; ++i) {
        Text[size_t(2 * i)] = '\r';
        Text[size_t(2 * i + 1)] = '\n';
      }
      if (const Cardinal Len = StrLen(Buffer)) std::memcpy(&Text[size_t(2 * Breaks)], Buffer, Len);
      setSelStart(TextLength);
      SetSelTextBuf(Text.c_str());
    } else {
      const ParInfo* Par = GetParPtr(Index);
      setSelStart(ParStart(Index));
      setSelLength(Par->Length);
      SetSelTextBuf(Buffer);
    }
  } catch (...) {
    FFormatting = WasFormatting;
    EndUpdateCounter();
    throw;
  }
  FFormatting = WasFormatting;
  EndUpdateCounter();
  // Buffer may hold breaks, so the shift is that of the whole text.
  if (Index < SelPar) {
    setSelStart(KeptPos + (TextLength - OldTextLength));
  } else {
    setSelStart(KeptPos);
  }
  if (Index != SelPar) setSelLength(KeptLength);
}
