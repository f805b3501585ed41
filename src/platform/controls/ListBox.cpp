/*
 * Shows a string list as rows of one height, with a single selection and a vertical scroll bar.
 * Changes to the strings come back through their OnChange, which repairs the indexes, the bar and
 * the picture. Keys and mouse go through SelectByUser, which fires Click, while setItemIndex
 * selects silently; both scroll the row into view. Scrolling ends in setTopIndex, which clamps, so
 * callers may pass rows out of range.
 */
#include "platform/controls/ListBox.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/VirtualKeys.h"

TListBox::TListBox(TComponent* AOwner) : TCustomControl(AOwner), FItems(new TStringList) {
  FWidth = 121;
  FHeight = 97;
  FTabStop = true;
  FColor = clWindow;
  FParentColor = false;
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
  AddMessageHandler(WM_GETDLGCODE, &TListBox::WMGetDlgCode);
  AddMessageHandler(WM_VSCROLL, &TListBox::WMVScroll);
  AddMessageHandler(WM_MOUSEWHEEL, &TListBox::WMMouseWheel);
  AddMessageHandler(CM_FONTCHANGED, &TListBox::CMFontChanged);
}

TListBox::~TListBox() {
  // Detached first, so that the dying list cannot call back into this object.
  FItems->OnChange = nullptr;
  delete FItems;
}

void TListBox::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) {
    if (FCtl3D)
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

void TListBox::CreateHandle() {
  TCustomControl::CreateHandle();
  // Earlier updates returned for want of a window, so the bar gets its range now.
  UpdateScrollBar();
}

void TListBox::setItems(TStrings* Value) { FItems->Assign(Value); }

void TListBox::Clear() { FItems->Clear(); }

void TListBox::ItemsChanged() {
  const Integer N = FItems->Count();
  // A selection past the new end is dropped, not moved to the last item.
  if (FItemIndex >= N) FItemIndex = -1;
  if (FTopIndex > std::max(N - 1, 0)) FTopIndex = std::max(N - 1, 0);
  UpdateScrollBar();
  Invalidate();
}

void TListBox::setItemIndex(Integer Value) {
  if (Value < -1 || Value >= FItems->Count()) {
    if (Value == -1) return;
    RaiseRangeError();
  }
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  ScrollIntoView();
  Invalidate();
}

void TListBox::setTopIndex(Integer Value) {
  // The last page stays full: 20 items with 7 visible allow a top index of 13 at most.
  const Integer MaxTop = std::max(FItems->Count() - VisibleItems(), 0);
  Value = std::clamp(Value, 0, MaxTop);
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  UpdateScrollBar();
  Invalidate();
}

Integer TListBox::getItemHeight() const {
  // 0 means the height follows the font: it is measured on a screen DC, so no window is needed,
  // plus 2 pixels.
  if (FItemHeight > 0) return FItemHeight;
  TCanvas Measure;
  HDC DC = CreateScreenDC();
  Measure.setHandle(DC);
  Measure.setFont(FFont);
  const Integer H = Measure.TextHeight("Ag") + 2;
  Measure.setHandle(nullptr);
  DeleteDC(DC);
  return H;
}

void TListBox::setItemHeight(Integer Value) {
  FItemHeight = std::max(Value, 0);
  UpdateScrollBar();
  Invalidate();
}

Boolean TListBox::getSorted() const { return FItems->getSorted(); }

void TListBox::setSorted(Boolean Value) {
  const std::string Selected = FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string();
  FItems->setSorted(Value);
  // Sorting moves the items, so the selection is found again by its text.
  if (!Selected.empty()) FItemIndex = FItems->IndexOf(Selected);
  Invalidate();
}

void TListBox::setStyle(TListBoxStyle Value) {
  FStyle = Value;
  Invalidate();
}

void TListBox::setBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The border is a window creation style, set in CreateParams, so the window is made again.
  RecreateWnd();
}

// Counts whole rows only, and at least 1 even in a list lower than one row, so that paging and
// scrolling still move.
Integer TListBox::VisibleItems() { return std::max(getClientHeight() / std::max(getItemHeight(), 1), 1); }

TRect TListBox::ItemRect(Integer Index) {
  const Integer H = getItemHeight();
  const Integer Top = (Index - FTopIndex) * H;
  return TRect(0, Top, getClientWidth(), Top + H);
}

Integer TListBox::ItemAtPos(TPoint Pos, Boolean Existing) {
  const Integer N = FItems->Count();
  const Integer H = std::max(getItemHeight(), 1);
  // Above the list, division would round towards zero: with rows 15 high, -5 / 15 gives 0, the top
  // row. The separate case gives the row before it, which lets a drag scroll up.
  Integer I = Pos.Y < 0 ? FTopIndex - 1 : FTopIndex + Pos.Y / H;
  if (Existing) return I >= 0 && I < N && Pos.X >= 0 && Pos.X < getClientWidth() ? I : -1;
  // Clamped to the nearest item; an empty list gives -1.
  return std::clamp(I, N > 0 ? 0 : -1, N - 1);
}

void TListBox::ScrollIntoView() {
  if (FItemIndex < 0) return;
  const Integer Visible = VisibleItems();
  if (FItemIndex < FTopIndex) setTopIndex(FItemIndex);
  // Scrolls just far enough: item 12 with 7 rows visible puts row 6 at the top.
  if (FItemIndex >= FTopIndex + Visible) setTopIndex(FItemIndex - Visible + 1);
}

void TListBox::UpdateScrollBar() {
  // SetScrollInfo can show or hide the bar, which changes the client area and can lead back here
  // through Resize; the flag stops that.
  if (!HandleAllocated() || FUpdatingBar) return;
  FUpdatingBar = true;
  SCROLLINFO I;
  I.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  I.nMin = 0;
  I.nMax = std::max(FItems->Count() - 1, 0);
  // With this page size the bar's last position equals setTopIndex's limit: for 20 items and 7
  // rows, 19 - 7 + 1 = 13.
  I.nPage = static_cast<Cardinal>(VisibleItems());
  I.nPos = FTopIndex;
  SetScrollInfo(FHandle, SB_VERT, &I, true);
  FUpdatingBar = false;
}

void TListBox::Resize() {
  UpdateScrollBar();
  // A higher list fits more rows, so the old top row may now lie past the limit and is clamped
  // again.
  setTopIndex(FTopIndex);
  TCustomControl::Resize();
}

void TListBox::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  UpdateScrollBar();
}

void TListBox::SelectByUser(Integer Index) {
  if (FItems->Count() == 0) return;
  Index = std::clamp(Index, 0, FItems->Count() - 1);
  // Click is fired only for a real change, so holding Down on the last item or dragging within one
  // row does not repeat it.
  if (Index == FItemIndex) return;
  setItemIndex(Index);
  TCustomControl::Click();
}

// ---- painting ------------------------------------------------------------------

void TListBox::DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State) {
  TCanvas* C = getCanvas();
  // The owner's handler replaces the drawing of the row; Paint has already set the brush and font
  // colours for it and adds the focus box afterwards.
  if (FStyle == lbOwnerDrawFixed && OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  C->getBrush()->setStyle(bsSolid);
  C->FillRect(Rect);
  RECT R(Rect.Left + 2, Rect.Top, Rect.Right - 2, Rect.Bottom);
  C->getBrush()->setStyle(bsClear);
  DrawText(C->getHandle(), FItems->Strings(Index).c_str(), -1, &R, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  C->getBrush()->setStyle(bsSolid);
}

void TListBox::Paint() {
  TCanvas* C = getCanvas();
  C->getBrush()->setStyle(bsSolid);
  C->getBrush()->setColor(FColor);
  C->FillRect(ClientRect());
  C->setFont(FFont);
  // One row more than fits whole, for the one cut off at the bottom.
  const Integer N = FItems->Count(), Visible = VisibleItems() + 1;
  for (Integer I = FTopIndex; I < N && I < FTopIndex + Visible; ++I) {
    const TRect R = ItemRect(I);
    TOwnerDrawState State;
    const bool Sel = I == FItemIndex;
    if (Sel) State.Include(odSelected);
    if (Sel && Focused()) State.Include(odFocused);
    if (!FEnabled) State.Include(odDisabled);
    C->getBrush()->setColor(Sel ? clHighlight : FColor);
    C->getFont()->setColor(!FEnabled ? clGrayText : Sel ? clHighlightText : FFont->getColor());
    DrawItem(I, R, State);
    if (Sel && Focused()) DrawFocusBox(C, R);
  }
  if (N == 0 && Focused()) DrawFocusBox(C, TRect(0, 0, getClientWidth(), getItemHeight()));
}

// ---- input ------------------------------------------------------------------------

void TListBox::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TListBox::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // One row less than a page, so a row of the old page stays in sight.
  const Integer Page = std::max(VisibleItems() - 1, 1);
  const Integer Cur = FItemIndex;
  switch (Key) {
    // With nothing selected Cur is -1: Up takes the first item, and Down reaches it as -1 + 1.
    // Results past either end are clamped by SelectByUser.
    case VK_UP: SelectByUser(Cur < 0 ? 0 : Cur - 1); break;
    case VK_DOWN: SelectByUser(Cur + 1); break;
    case VK_PRIOR: SelectByUser(Cur - Page); break;
    case VK_NEXT: SelectByUser(Cur < 0 ? Page : Cur + Page); break;
    case VK_HOME: SelectByUser(0); break;
    case VK_END: SelectByUser(FItems->Count() - 1); break;
    default: return;
  }
  // Marks the key as used; other keys returned above with their value intact.
  Key = 0;
}

void TListBox::KeyPress(Char& Key) {
  TCustomControl::KeyPress(Key);
  if (static_cast<unsigned char>(Key) < 32) return;
  // The next item after the selected one that starts with the character.
  const Integer N = FItems->Count();
  const Char Up = AnsiUpperChar(Key);
  for (Integer Step = 1; Step <= N; ++Step) {
    // Wraps round and tries the selected item last: from item 3 of 5 the order is 4, 0, 1, 2, 3.
    // Repeating a letter thus walks through its items.
    const Integer I = (std::max(FItemIndex, -1) + Step) % N;
    const std::string S = FItems->Strings(I);
    if (!S.empty() && AnsiUpperChar(S[0]) == Up) {
      SelectByUser(I);
      break;
    }
  }
  Key = 0;
}

void TListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    FTracking = true;
    const Integer I = ItemAtPos(TPoint(X, Y), true);
    // A press below the last item selects nothing but still starts the drag.
    if (I >= 0) SelectByUser(I);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FTracking && FItems->Count() > 0) {
    // Dragged past the top or the bottom, the list scrolls along.
    const Integer I = ItemAtPos(TPoint(X, Y), false);
    if (I >= 0) SelectByUser(I);
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) FTracking = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TListBox::WMVScroll(TMessage& Message) {
  const Integer Code = LoWord(Message.WParam);
  const Integer Page = std::max(VisibleItems() - 1, 1);
  switch (Code) {
    case SB_LINEUP: setTopIndex(FTopIndex - 1); break;
    case SB_LINEDOWN: setTopIndex(FTopIndex + 1); break;
    case SB_PAGEUP: setTopIndex(FTopIndex - Page); break;
    case SB_PAGEDOWN: setTopIndex(FTopIndex + Page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: setTopIndex(static_cast<Smallint>(HiWord(Message.WParam))); break;
    case SB_TOP: setTopIndex(0); break;
    // Past the end on purpose; setTopIndex clamps it to the last full page.
    case SB_BOTTOM: setTopIndex(FItems->Count()); break;
    default: break;
  }
}

void TListBox::WMMouseWheel(TMessage& Message) {
  const Integer Delta = GetWheelDeltaWParam(Message.WParam);
  // One notch of 120 scrolls 3 rows. Multiplying first lets finer steps count: 40 * 3 / 120 is 1.
  setTopIndex(FTopIndex - Delta * 3 / WHEEL_DELTA);
  Message.Result = 1;
}

void TListBox::WindowFocusIn() {
  Invalidate();
}

void TListBox::WindowFocusOut() {
  // Ends a drag whose button release may not arrive here. The repaint is needed because the focus
  // box depends on Focused.
  FTracking = false;
  Invalidate();
}
