// The memo's window: creation parameters, the handle and its line bitmap,
// resizing, loading from a form, and the window procedure that lets listener
// components see every message before the memo handles it.
#include "editing/Rilomemo.h"
#include "platform/win/PrimarySelection.h"
#include "platform/win/Win.h"

void TRiloMemo::RegisterWindowHandlers() {
  // The memo's own cursors, once for all memos.
  static const bool CursorsRegistered = [] {
    SetCursorHandle(crRiloRightArrow, LoadCursorByName("RMRIGHTARROW"));
    SetCursorHandle(crRiloDragCopy, LoadCursorByName("DRAGCOPY"));
    return true;
  }();
  (void)CursorsRegistered;
  AddMessageHandler(WM_GETDLGCODE, &TRiloMemo::WMGetDlgCode);
  AddMessageHandler(WM_SETCURSOR, &TRiloMemo::WMSetCursor);
  AddMessageHandler(WM_CUT, &TRiloMemo::WMCut);
  AddMessageHandler(WM_COPY, &TRiloMemo::WMCopy);
  AddMessageHandler(WM_PASTE, &TRiloMemo::WMPaste);
  AddMessageHandler(WM_UNDO, &TRiloMemo::WMUndo);
  AddMessageHandler(WM_CAPTURECHANGED, &TRiloMemo::WMCaptureChanged);
  AddMessageHandler(WM_PAINT, &TRiloMemo::WMPaint);
  AddMessageHandler(WM_ERASEBKGND, &TRiloMemo::WMEraseBkgnd);
  AddMessageHandler(WM_VSCROLL, &TRiloMemo::WMVSCROLL);
  AddMessageHandler(WM_HSCROLL, &TRiloMemo::WMHSCROLL);
  AddMessageHandler(WM_MOUSEWHEEL, &TRiloMemo::WMMouseWheel);
  AddMessageHandler(WM_SETFOCUS, &TRiloMemo::WMSetFocus);
  AddMessageHandler(WM_KILLFOCUS, &TRiloMemo::WMKillFocus);
  AddMessageHandler(CM_FONTCHANGED, &TRiloMemo::CMFontChanged);
  AddMessageHandler(CM_CTL3DCHANGED, &TRiloMemo::CMCtl3Dchanged);
  AddMessageHandler<TRiloLayoutMemo>(RM_UPDATEBKG, &TRiloLayoutMemo::RMUpdateBkg);
}

void TRiloMemo::WndProc(TMessage& Message) {
  FLastMessage = Message;
  if (FListeners != nullptr) {
    Boolean FoundNil = false;
    // A listener may add or remove listeners while it is told; re-read the count.
    for (Integer i = 0; i < FListeners->Count(); ++i) {
      auto* Listener = static_cast<TComponent*>(FListeners->Get(i));
      if (Listener != nullptr)
        Listener->Notification(this, kListenerNotification);
      else
        FoundNil = true;
    }
    if (FoundNil) FListeners->Pack();
  }
  TRiloLayoutMemo::WndProc(Message);
}

Boolean TRiloMemo::HasListeners() const { return FListeners != nullptr && FListeners->Count() > 0; }

void TRiloMemo::CreateParams(TCreateParams& Params) {
  TRiloLayoutMemo::CreateParams(Params);
  if (HasVertBar()) Params.Style |= WS_VSCROLL;
  if (HasHorzBar()) Params.Style |= WS_HSCROLL;
  if (FBorderStyle == bsSingle) {
    if (NewStyleControls && getCtl3D()) {
      Params.Style &= ~WS_BORDER;
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    } else {
      Params.Style |= WS_BORDER;
    }
  }
}

void TRiloMemo::CreateHandle() {
  TRiloLayoutMemo::CreateHandle();
  RecreateLineBitmap();
  FVirtualSpaces = 0;
  FRememberedX = MinInt;
  // The window must come up even when the font cannot be measured yet.
  try {
    Perform(CM_FONTCHANGED, 0, 0);
  } catch (const std::exception&) {
  }
}

void TRiloMemo::DestroyWindowHandle() {
  // Nobody can ask a window that is gone for its selection.
  if (HandleAllocated()) ReleasePrimarySelection(getHandle());
  delete FLineBitmap;
  FLineBitmap = nullptr;
  FLineBitmapWidth = 0;
  TRiloLayoutMemo::DestroyWindowHandle();
}

void TRiloMemo::RecreateLineBitmap() {
  if (FPainting) {
    FLineBitmapPending = true;
    return;
  }
  const Integer W = Max(getClientWidth(), 0);
  const Integer H = Max(FLineHeight, 0);
  if (FLineBitmap == nullptr) FLineBitmap = new TBitmap();
  FLineBitmap->setSize(W, H);
  FLineBitmapWidth = W;
}

void TRiloMemo::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TRiloLayoutMemo::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (!HandleAllocated() || FScrollParamsGuard) return;
  setHScrollParams();
  setVScrollParams();
  UpdateScrollPos(false);
  UpdateScrollPos(true);
}

void TRiloMemo::Loaded() {
  // The highlighter named in the form is one of the owner's components, all
  // of which exist now; it is attached while the memo still counts as loading.
  if (!FHighlighterName.empty()) {
    TComponent* Found = Owner() != nullptr ? Owner()->FindComponent(FHighlighterName) : nullptr;
    FHighlighterName.clear();
    if (auto* H = dynamic_cast<TRiloHighlighter*>(Found)) setHighlighter(H);
  }
  TRiloLayoutMemo::Loaded();
  ClearUndo();
  const Boolean HasKeywords = FKeywords != nullptr && FKeywords->Count() > 0;
  const Boolean HasPairs = FStartStopKeys != nullptr && FStartStopKeys->getCount() > 0;
  if ((FApplyKeyWords && HasKeywords) || (FApplyStartStopKeys && HasPairs)) ReApplyKeywords();
}

// The border depends on Ctl3D (see CreateParams): a new window shows it.
void TRiloMemo::CMCtl3Dchanged(TMessage& Message) {
  TRiloLayoutMemo::CMCtl3DChanged(Message);
  RecreateWnd();
}

void TRiloMemo::setScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  RecreateWnd();
}

void TRiloMemo::setBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TRiloMemo::WMSetFocus(TMessage& Message) {
  TRiloLayoutMemo::WMSetFocus(Message);
  if (!FDisplayOnly) {
    CreateCaret(getHandle(), nullptr, GetCaretWidth(), FLineHeight);
    PlaceCaret();
    ShowCaret(getHandle());
  }
  // A hidden selection shows again.
  if (FHideSelection && FSelLength != 0 && FUpdateCount == 0) InvalidateSelection();
}

void TRiloMemo::WMKillFocus(TMessage& Message) {
  if (!FDisplayOnly) DestroyCaret();
  if (FHideSelection && FSelLength != 0) InvalidateSelection();
  TRiloLayoutMemo::WMKillFocus(Message);
}
