// The X primary selection: while the memo shows a selection it offers it to
// other programs (its text is made only when one of them reads it), and a
// middle click pastes whatever is offered at the point clicked.
#include "editing/Rilomemo.h"
#include "platform/win/PrimarySelection.h"

void TRiloMemo::SyncPrimarySelection() {
  if (!HandleAllocated()) return;
  HWND Handle = getHandle();
  if (FSelLength != 0) {
    if (GetPrimarySelectionOwner() != Handle) ClaimPrimarySelection(Handle, [this] { return getSelText(); });
  } else if (GetPrimarySelectionOwner() == Handle) {
    ReleasePrimarySelection(Handle);
  }
}

void TRiloMemo::PastePrimaryAt(Integer Pos) {
  // Read before the caret moves: the memo's own selection may be what is offered.
  const std::string Text = ReadPrimarySelection();
  if (Text.empty()) return;
  setSelStart(Pos);
  setSelText(Text);
  FUndo.ForceNew = true;
}
