// The memo's window: creation parameters, handle, font metrics and messages.
#include "editing/Rilomemo.h"

void TRiloMemo::WndProc(TMessage& Message) { TRiloLayoutMemo::WndProc(Message); }
void TRiloMemo::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TRiloLayoutMemo::SetBounds(ALeft, ATop, AWidth, AHeight);
}
void TRiloMemo::Loaded() { TRiloLayoutMemo::Loaded(); }
void TRiloMemo::CMFontChanged(TMessage&) {}
void TRiloMemo::InvalidateLines(Integer First, Integer Last, Boolean Erase) {
  TRiloLayoutMemo::InvalidateLines(First, Last, Erase);
}
void TRiloMemo::setVScrollParams() { TRiloLayoutMemo::setVScrollParams(); }
void TRiloMemo::setHScrollParams() { TRiloLayoutMemo::setHScrollParams(); }
void TRiloMemo::UpdateCaret(Boolean Recreate) { TRiloLayoutMemo::UpdateCaret(Recreate); }
void TRiloMemo::RepaintAll() { TRiloLayoutMemo::RepaintAll(); }
void TRiloMemo::CreateParams(TCreateParams& Params) { TRiloLayoutMemo::CreateParams(Params); }
void TRiloMemo::CreateHandle() { TRiloLayoutMemo::CreateHandle(); }
void TRiloMemo::DestroyWindowHandle() { TRiloLayoutMemo::DestroyWindowHandle(); }
