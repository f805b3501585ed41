// Cut, copy and paste through the clipboard. A column block goes on the
// clipboard twice: as text, and in the registered block format
//
// | format                   | data                                        |
// |--------------------------|---------------------------------------------|
// | CF_TEXT                  | the block's lines, each ending in CR LF, #0 |
// | "Borland IDE Block Type" | the same bytes, in a movable shared block   |
//
// so that a paste that finds the block format inserts a column block again.
#include <cstdlib>
#include <cstring>
#include <string>

#include "editing/Rilomemo.h"
#include "platform/Exceptions.h"
#include "platform/controls/Clipbrd.h"

Cardinal TRiloMemo::BlockClipboardFormat() {
  static const Cardinal Format = RegisterClipboardFormat("Borland IDE Block Type");
  return Format;
}

void TRiloMemo::CopyToClipboard() {
  if (FSelLength == 0) return;
  TClipboard* Board = Clipboard();
  if (FBlockMode) {
    const std::string Text = SelectedBlockText();
    Board->Open();
    try {
      const Cardinal Format = BlockClipboardFormat();
      HGLOBAL Block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, Text.size() + 1);
      if (Block == nullptr) RaiseOutOfMemory();
      auto* Bytes = static_cast<char*>(GlobalLock(Block));
      std::memcpy(Bytes, Text.c_str(), Text.size() + 1);
      GlobalUnlock(Block);
      Board->setAsText(Text);
      Board->SetAsHandle(Format, Block);
    } catch (...) {
      Board->Close();
      throw;
    }
    Board->Close();
    return;
  }
  const Integer Size = std::abs(FSelLength) + 1;
  std::string Buffer(static_cast<size_t>(Size), '\0');
  GetSelTextBuf(Buffer.data(), Size);
  Board->SetTextBuf(Buffer.c_str());
}

void TRiloMemo::CutToClipboard() {
  CopyToClipboard();
  setSelText("");
}

void TRiloMemo::PasteFromClipboard() {
  TClipboard* Board = Clipboard();
  const Boolean IsBlock = Board->HasFormat(BlockClipboardFormat());
  if (!Board->HasFormat(CF_TEXT)) return;
  const std::string Text = Board->getAsText();
  FUndo.ForceNew = true;
  if (IsBlock)
    InsertBlock(Text);
  else
    setSelText(Text);
  FUndo.ForceNew = true;
}
