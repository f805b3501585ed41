// TClipboard over the window layer's clipboard.
#include "platform/controls/Clipbrd.h"

#include <algorithm>
#include <cstring>

#include "platform/Exceptions.h"

TClipboard* Clipboard() {
  static TClipboard* Instance = new TClipboard;  // lives as long as the program
  return Instance;
}

void TClipboard::Open() {
  // Only the outermost Open takes the system clipboard, and it starts a session in which nothing
  // has been emptied yet. The count goes up after the throw, so a failed Open needs no Close.
  if (FOpenRefCount == 0) {
    if (!OpenClipboard(nullptr)) throw Exception("Cannot open clipboard");
    FEmptied = false;
  }
  ++FOpenRefCount;
}

void TClipboard::Close() {
  if (FOpenRefCount == 0) return;
  if (--FOpenRefCount == 0) CloseClipboard();
}

// Emptying waits for the first block that is set, so a session that only reads leaves the contents
// alone.
void TClipboard::Adding() {
  if (!FEmptied) {
    EmptyClipboard();
    FEmptied = true;
  }
}

void TClipboard::Clear() {
  Open();
  EmptyClipboard();
  FEmptied = true;
  Close();
}

Boolean TClipboard::HasFormat(Cardinal Format) const { return IsClipboardFormatAvailable(Format); }

HGLOBAL TClipboard::GetAsHandle(Cardinal Format) {
  Open();
  HGLOBAL Result = nullptr;
  if (HGLOBAL Data = GetClipboardData(Format)) {
    const size_t Size = GlobalSize(Data);
    // The clipboard keeps its own block, so the caller gets a copy that stays valid after Close.
    Result = GlobalAlloc(GHND, Size);
    if (Result) {
      std::memcpy(GlobalLock(Result), GlobalLock(Data), Size);
      GlobalUnlock(Data);
      GlobalUnlock(Result);
    }
  }
  Close();
  return Result;
}

void TClipboard::SetAsHandle(Cardinal Format, HGLOBAL Value) {
  Open();
  try {
    Adding();
    // On success the system owns the block; only a refused one is freed here.
    if (!SetClipboardData(Format, Value)) GlobalFree(Value);
  } catch (...) {
    Close();
    throw;
  }
  Close();
}

void TClipboard::SetTextBuf(const char* Buffer) {
  const size_t Len = Buffer ? std::strlen(Buffer) : 0;
  // GHND fills the block with zeros, so the extra byte is the terminator; a null Buffer gives an
  // empty text.
  HGLOBAL Data = GlobalAlloc(GHND, Len + 1);
  if (!Data) RaiseOutOfMemory();
  if (Len) std::memcpy(GlobalLock(Data), Buffer, Len);
  GlobalUnlock(Data);
  SetAsHandle(CF_TEXT, Data);
}

void TClipboard::setAsText(const std::string& Value) { SetTextBuf(Value.c_str()); }

std::string TClipboard::getAsText() {
  Open();
  std::string Text;
  if (HGLOBAL Data = GetClipboardData(CF_TEXT)) {
    const char* P = static_cast<const char*>(GlobalLock(Data));
    const size_t Size = GlobalSize(Data);
    // The text ends at its zero byte, or at the end of a block that lacks one.
    Text.assign(P, static_cast<size_t>(std::find(P, P + Size, '\0') - P));
    GlobalUnlock(Data);
  }
  Close();
  return Text;
}

Integer TClipboard::GetTextBuf(char* Buffer, Integer BufSize) {
  if (!Buffer || BufSize <= 0) return 0;
  const std::string Text = getAsText();
  // With BufSize 5 the text "Clipboard" gives N = 4: "Clip", a zero at index 4, and 4 as the
  // result.
  const Integer N = std::min<Integer>(static_cast<Integer>(Text.size()), BufSize - 1);
  std::memcpy(Buffer, Text.data(), static_cast<size_t>(N));
  Buffer[N] = 0;
  return N;
}
