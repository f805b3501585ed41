/*
 * Shows one level of a menu in a window of its own and waits in a private message loop until the
 * user picks an item or dismisses it. Build has to come before Run, because it creates the window
 * and fills Rows, on which painting and hit testing rely. Run feeds key presses to Key, while
 * mouse messages are dispatched and end up in WMMenuMouse. Both finish by setting Closed, leaving
 * the outcome in Chosen, SwitchTo or Step for the caller to read before it deletes the window.
 */
#include "platform/controls/MenuWindow.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/graphics/Graphics.h"
#include "platform/win/Backend.h"
#include "platform/win/Focus.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Window.h"

TPopupMenuWindow::TPopupMenuWindow(TMenuItem* AItems) : TCustomControl(nullptr), FItems(AItems) {
  FColor = clMenu;
  FVisible = false;
  // One handler takes these messages because, under the mouse capture, presses outside the window
  // arrive here too.
  for (Cardinal M : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
                     WM_MBUTTONDOWN})
    AddMessageHandler(M, &TPopupMenuWindow::WMMenuMouse);
}

void TPopupMenuWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // WS_CHILD has to go, as it can't be combined with WS_POPUP; a window without a parent isn't
  // clipped to the form.
  Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP | WS_BORDER;
  Params.WndParent = nullptr;
}

// Shared by Build and Paint, so the text is drawn in the font it was measured with.
void TPopupMenuWindow::SetMenuFont(TCanvas* C) const {
  C->getFont()->setName("Arial");
  C->getFont()->setHeight(-12);
}

void TPopupMenuWindow::Build(Integer X, Integer Y) {
  HandleNeeded();
  TCanvas* C = getCanvas();
  SetMenuFont(C);
  Integer Width = 0, KeysWidth = 0, Top = 0;
  const Integer TextHeight = C->TextHeight("Ag");
  Rows.assign(static_cast<size_t>(FItems->Count()), TRect());
  for (Integer I = 0; I < FItems->Count(); ++I) {
    TMenuItem* Item = FItems->Items(I);
    if (!Item->getVisible()) continue;
    const Integer H = Item->IsLine() ? 8 : std::max(TextHeight + 6, 20);
    // Right stays 0 until the widest row is known. A hidden item keeps Top equal to Bottom, by
    // which the later loop and RowAt skip it.
    Rows[static_cast<size_t>(I)] = TRect(0, Top, 0, Top + H);
    Top += H;
    if (Item->IsLine()) continue;
    Width = std::max(Width, C->TextWidth(Item->DisplayCaption()));
    if (Item->getShortCut() != scNone) KeysWidth = std::max(KeysWidth, C->TextWidth(ShortCutToText(Item->getShortCut())));
  }
  // With a widest caption of 60 and a widest shortcut of 40, shortcuts start at 20 + 60 + 24 = 104
  // and the rows are 104 + 40 + 10 + 10 = 164 wide.
  FShortCutLeft = Margin + Width + Gap;
  Width = FShortCutLeft + KeysWidth + (KeysWidth > 0 ? Margin / 2 : 0);
  Width = std::max(Width + Margin / 2, 80);
  for (TRect& R : Rows)
    if (R.Bottom > R.Top) R.Right = Width;
  const Integer W = Width + 2, H = std::max(Top, 4) + 2;  // the border
  const Integer ScreenW = GetSystemMetrics(SM_CXSCREEN), ScreenH = GetSystemMetrics(SM_CYSCREEN);
  // Flips to the other side of the point instead of sliding: at X 1000 with W 166 on a screen 1024
  // wide, the window goes to 834. The same rule makes a low menu open upwards; 0 is the lower
  // limit.
  if (X + W > ScreenW) X = std::max(X - W, 0);
  if (Y + H > ScreenH) Y = std::max(Y - H, 0);
  SetBounds(X, Y, W, H);
}

TMenuItem* TPopupMenuWindow::Run() {
  setVisible(true);
  SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // With the capture, a press anywhere outside comes here and can dismiss the menu.
  SetCapture(FHandle);
  while (!Closed) {
    MSG Msg;
    if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      // The queue is empty, so the backend is polled for more; a false result ends the menu
      // without a choice.
      if (!WindowBackend().PollEvents(true)) break;
      continue;
    }
    if (Msg.message == WM_QUIT) {
      // Posted again because this loop has taken the message, and the loop outside must see it to
      // end as well.
      PostQuitMessage(static_cast<Integer>(Msg.wParam));
      break;
    }
    if (Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN) {
      Key(static_cast<Word>(Msg.wParam));
      // The character of the key that closed the menu belongs to the menu
      // too; it must not reach the window below.
      MSG Next;
      // Looks without removing first: the next key message may be a key-up or another key press,
      // and those must stay in the queue.
      if (Closed && PeekMessage(&Next, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) &&
          (Next.message == WM_CHAR || Next.message == WM_SYSCHAR))
        PeekMessage(&Next, nullptr, Next.message, Next.message, PM_REMOVE);
      continue;
    }
    if (Msg.message == WM_KEYUP || Msg.message == WM_SYSKEYUP || Msg.message == WM_CHAR || Msg.message == WM_SYSCHAR)
      continue;
    TranslateMessage(&Msg);
    DispatchMessage(&Msg);
    // A dispatched message may have moved the capture, so it is taken back while the menu is open.
    if (!Closed && GetCapture() != FHandle) SetCapture(FHandle);
  }
  if (GetCapture() == FHandle) ReleaseCapture();
  setVisible(false);
  return Chosen;
}

void TPopupMenuWindow::Key(Word Vk) {
  switch (Vk) {
    case VK_ESCAPE: Closed = true; return;
    case VK_MENU:
    case VK_F10:
      Closed = true;
      return;
    case VK_UP: MoveHover(-1); return;
    case VK_DOWN: MoveHover(1); return;
    case VK_LEFT:
    case VK_RIGHT:
      // TitleAt is set just for a menu bar's drop-down; in a pop-up menu these keys do nothing.
      // OpenMenu turns Step into the neighbouring title.
      if (TitleAt) {
        Step = Vk == VK_LEFT ? -1 : 1;
        Closed = true;
      }
      return;
    case VK_RETURN:
      if (Hover >= 0) Choose(Hover);
      return;
    default: break;
  }
  // Virtual key codes of letters and digits equal their upper-case ASCII codes. With duplicate
  // accelerators the first selectable item wins.
  if ((Vk >= 'A' && Vk <= 'Z') || (Vk >= '0' && Vk <= '9')) {
    for (Integer I = 0; I < FItems->Count(); ++I)
      if (Selectable(I) && IsAccel(Vk, FItems->Items(I)->getCaption())) {
        Choose(I);
        return;
      }
  }
}

void TPopupMenuWindow::Paint() {
  TCanvas* C = getCanvas();
  SetMenuFont(C);
  C->getBrush()->setColor(clMenu);
  C->FillRect(ClientRect());
  for (Integer I = 0; I < FItems->Count(); ++I) {
    const TRect R = Rows[static_cast<size_t>(I)];
    TMenuItem* Item = FItems->Items(I);
    if (!Item->getVisible()) continue;
    if (Item->IsLine()) {
      // A row 8 high at Top 40 gives Mid 43, so the dark and light lines at 43 and 44 sit in its
      // middle.
      const Integer Mid = R.Top + R.Height() / 2 - 1;
      C->getPen()->setColor(clBtnShadow);
      C->MoveTo(R.Left + 2, Mid);
      C->LineTo(R.Right - 2, Mid);
      C->getPen()->setColor(clBtnHighlight);
      C->MoveTo(R.Left + 2, Mid + 1);
      C->LineTo(R.Right - 2, Mid + 1);
      continue;
    }
    const bool Lit = I == Hover;
    C->getBrush()->setColor(Lit ? clHighlight : clMenu);
    if (Lit) C->FillRect(R);
    const TColor Ink = !Item->getEnabled() ? clGrayText : Lit ? clHighlightText : clMenuText;
    C->getFont()->setColor(Ink);
    C->getBrush()->setStyle(bsClear);
    RECT Text(R.Left + Margin, R.Top, R.Right, R.Bottom);
    DrawText(C->getHandle(), Item->getCaption().c_str(), -1, &Text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (Item->getShortCut() != scNone) {
      RECT Keys(FShortCutLeft, R.Top, R.Right, R.Bottom);
      const std::string K = ShortCutToText(Item->getShortCut());
      // DT_NOPREFIX draws the shortcut literally, while an ampersand in the caption above marks
      // the accelerator.
      DrawText(C->getHandle(), K.c_str(), -1, &Keys, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }
    C->getBrush()->setStyle(bsSolid);
    if (Item->getChecked()) {
      // A tick left of the caption.
      const Integer X = R.Left + 6, Y = R.Top + R.Height() / 2;
      C->getPen()->setColor(Ink);
      // Drawn twice, one pixel apart, to thicken the tick; it stays inside the left Margin.
      for (Integer D = 0; D < 2; ++D) {
        C->MoveTo(X, Y - 1 + D);
        C->LineTo(X + 3, Y + 2 + D);
        C->LineTo(X + 9, Y - 4 + D);
      }
    }
  }
}

// The common test for keyboard and mouse, which keeps Hover off hidden, disabled and separator
// rows.
bool TPopupMenuWindow::Selectable(Integer I) const {
  TMenuItem* Item = FItems->Items(I);
  return Item->getVisible() && Item->getEnabled() && !Item->IsLine();
}

// May return a disabled item or a separator, so callers check Selectable as well.
Integer TPopupMenuWindow::RowAt(TPoint P) const {
  if (P.X < 0 || P.X >= getClientWidth()) return -1;
  for (size_t I = 0; I < Rows.size(); ++I)
    if (P.Y >= Rows[I].Top && P.Y < Rows[I].Bottom && Rows[I].Bottom > Rows[I].Top) return static_cast<Integer>(I);
  return -1;
}

void TPopupMenuWindow::SetHover(Integer I) {
  if (I == Hover) return;
  Hover = I;
  Invalidate();
}

void TPopupMenuWindow::MoveHover(Integer Direction) {
  const Integer N = FItems->Count();
  Integer I = Hover;
  for (Integer Tries = 0; Tries < N; ++Tries) {
    // With nothing lit, Down starts at the first item and Up at the last. Adding N keeps the index
    // from going negative: of five items, Up from 0 gives 4. N tries end the search when nothing
    // is selectable.
    I = I < 0 ? (Direction > 0 ? 0 : N - 1) : (I + Direction + N) % N;
    if (Selectable(I)) {
      SetHover(I);
      return;
    }
  }
}

// Doesn't click the item; Popup or OpenMenu does that once the window is gone.
void TPopupMenuWindow::Choose(Integer I) {
  Chosen = FItems->Items(I);
  Closed = true;
}

void TPopupMenuWindow::WMMenuMouse(TMessage& M) {
  const TPoint P(GetXLParam(M.LParam), GetYLParam(M.LParam));
  const Integer Row = RowAt(P);
  const bool Inside = P.X >= 0 && P.Y >= 0 && P.X < getWidth() && P.Y < getHeight();
  const Integer OverTitle = !Inside && TitleAt ? TitleAt(ClientToScreen(P)) : -1;
  switch (M.Msg) {
    case WM_MOUSEMOVE:
      SetHover(Row >= 0 && Selectable(Row) ? Row : -1);
      // The open menu follows the mouse along the bar.
      if (OverTitle >= 0 && OverTitle != Title) {
        SwitchTo = OverTitle;
        Closed = true;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!Inside) {
        // A press elsewhere dismisses the menu; on another title it opens that one.
        if (OverTitle >= 0 && OverTitle != Title) SwitchTo = OverTitle;
        Closed = true;
      }
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // Releasing the button that opened the menu hits no row while still over the bar, so the
      // menu stays open; dragging onto an item and releasing there chooses it.
      if (Row >= 0 && Selectable(Row)) Choose(Row);
      break;
    default: break;
  }
}
