// The main menu of a form and its bar.
#include "platform/controls/MenuBar.h"

#include <algorithm>

#include "platform/Forms.h"
#include "platform/controls/MenuWindow.h"
#include "platform/gdi/Gdi.h"
#include "platform/graphics/Graphics.h"
#include "platform/win/Focus.h"

// ---- TMenuBar ---------------------------------------------------------------

TMenuBar::TMenuBar(TMainMenu* AMenu) : TCustomControl(AMenu), FMenu(AMenu) {
  FColor = clMenuBar;
  FParentColor = false;
  FHeight = BarHeight;
  FFont->setName("Arial");
  FFont->setHeight(-12);
}

// Rebuilds FTitles from scratch with one slot per item, so an index into FTitles is also an item
// index. Hidden titles keep an empty rectangle and take no width. TitleBounds, TitleAt and Paint
// call this first, so a changed caption or visibility needs no separate refresh.
void TMenuBar::Measure() {
  TCanvas* C = getCanvas();
  C->setFont(FFont);
  TMenuItem* Items = FMenu->Items();
  FTitles.assign(static_cast<size_t>(Items->Count()), TRect());
  Integer X = 2;
  for (Integer I = 0; I < Items->Count(); ++I) {
    TMenuItem* T = Items->Items(I);
    if (!T->getVisible()) continue;
    // The 16 leaves about 8 pixels on either side once Paint centres the caption. Texts 30 and 40
    // pixels wide give titles from 2 to 48 and from 48 to 104.
    const Integer W = C->TextWidth(T->DisplayCaption()) + 16;
    FTitles[static_cast<size_t>(I)] = TRect(X, 1, X + W, getClientHeight() - 1);
    X += W;
  }
}

TRect TMenuBar::TitleBounds(Integer Index) {
  // Measure works through the canvas of the bar's window, so without a handle the answer is an
  // empty rectangle.
  if (!HandleAllocated()) return TRect();
  Measure();
  if (Index < 0 || Index >= static_cast<Integer>(FTitles.size())) return TRect();
  return FTitles[static_cast<size_t>(Index)];
}

Integer TMenuBar::TitleAt(TPoint P) {
  if (!HandleAllocated()) return -1;
  Measure();
  for (size_t I = 0; I < FTitles.size(); ++I) {
    const TRect& R = FTitles[I];
    TMenuItem* T = FMenu->Items()->Items(static_cast<Integer>(I));
    // Left counts and Right does not, so a point on the edge shared by two titles belongs to the
    // second. A hidden title's empty rectangle can never match, which is why visibility isn't
    // tested here. Vertically the whole bar counts, not just the inset rectangle.
    if (T->getEnabled() && P.X >= R.Left && P.X < R.Right && P.Y >= 0 && P.Y < getHeight())
      return static_cast<Integer>(I);
  }
  return -1;
}

void TMenuBar::Paint() {
  Measure();
  TCanvas* C = getCanvas();
  C->getBrush()->setColor(clMenuBar);
  C->FillRect(ClientRect());
  C->getPen()->setColor(clBtnShadow);
  C->MoveTo(0, getClientHeight() - 1);
  C->LineTo(getClientWidth(), getClientHeight() - 1);
  TMenuItem* Items = FMenu->Items();
  for (Integer I = 0; I < Items->Count(); ++I) {
    TMenuItem* T = Items->Items(I);
    if (!T->getVisible()) continue;
    const TRect R = FTitles[static_cast<size_t>(I)];
    const bool Open = FMenu->getOpenIndex() == I;
    if (Open) {
      C->getBrush()->setColor(clHighlight);
      C->FillRect(R);
    }
    // Grey wins over the highlight colour, so a disabled title never looks selectable.
    C->getFont()->setColor(!T->getEnabled() ? clGrayText : Open ? clHighlightText : clMenuText);
    C->getBrush()->setStyle(bsClear);
    RECT Text = R;
    // Draws the raw caption, whose accelerator mark DrawText turns into an underline; Measure uses
    // the stripped caption, as the mark takes no width.
    DrawText(C->getHandle(), T->getCaption().c_str(), -1, &Text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    C->getBrush()->setStyle(bsSolid);
  }
}

void TMenuBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const Integer I = TitleAt(TPoint(X, Y));
  if (I < 0) return;
  // The menu runs its own loop; the bar must not keep the mouse meanwhile.
  if (GetCapture() == getHandle()) ReleaseCapture();
  // Returns when the menu has closed and the chosen item's handler has run, so nothing of the bar
  // is touched after this call.
  FMenu->OpenMenu(I);
}

// ---- TMainMenu ----------------------------------------------------------------

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

TMainMenu::~TMainMenu() {
  if (FForm) FForm->setMenu(nullptr);
  delete FWindow;
}

HWND TMainMenu::getWindowHandle() const { return FWindow && FWindow->HandleAllocated() ? FWindow->getHandle() : nullptr; }

// Rows exist while a drop-down is open; at other times the result is an empty rectangle.
TRect TMainMenu::ItemBounds(Integer Index) const {
  if (!FWindow || Index < 0 || Index >= static_cast<Integer>(FWindow->Rows.size())) return TRect();
  return FWindow->Rows[static_cast<size_t>(Index)];
}

// Just raises the flag: Run leaves its loop when it next tests it, and OpenMenu then deletes the
// window.
void TMainMenu::CloseMenu() {
  if (FWindow) FWindow->Closed = true;
}

TRect TMainMenu::TitleBounds(Integer Index) const { return FBar ? FBar->TitleBounds(Index) : TRect(); }

// Each round of the loop opens one title and waits in Run until its drop-down closes; moving to
// another title starts a new round. A second call while a drop-down is up returns nullptr.
TMenuItem* TMainMenu::OpenMenu(Integer Index) {
  if (FWindow || !FBar || !FBar->HandleAllocated()) return nullptr;
  auto Usable = [this](Integer I) {
    if (I < 0 || I >= FItems->Count()) return false;
    TMenuItem* T = FItems->Items(I);
    return T->getVisible() && T->getEnabled();
  };
  TMenuItem* Chosen = nullptr;
  Integer I = Index;
  while (Usable(I)) {
    TMenuItem* Title = FItems->Items(I);
    FOpenIndex = I;
    FBar->Invalidate();
    // Must come before the Count test, since the handler may add the items. A title still empty
    // afterwards acts as a plain command and opens nothing.
    Title->Click();  // lets the title set its items up
    if (Title->Count() == 0 || !FBar) break;
    auto* W = new TPopupMenuWindow(Title);
    FWindow = W;
    W->Title = I;
    W->TitleAt = [this](TPoint Screen) { return FBar ? FBar->TitleAt(FBar->ScreenToClient(Screen)) : -1; };
    // The results are copied out of the window because it is deleted before they are used.
    Integer SwitchTo = -1, Step = 0;
    try {
      const TRect R = FBar->TitleBounds(I);
      const TPoint P = FBar->ClientToScreen(TPoint(R.Left, FBar->getHeight()));
      W->Build(P.X, P.Y);
      Chosen = W->Run();
      SwitchTo = W->SwitchTo;
      Step = W->Step;
    } catch (...) {
      // Cleared before the delete so that ItemBounds and CloseMenu can't reach a dying window, and
      // so that a later OpenMenu isn't refused.
      FWindow = nullptr;
      delete W;
      FOpenIndex = -1;
      throw;
    }
    FWindow = nullptr;
    delete W;
    if (Chosen) break;
    if (SwitchTo >= 0) {
      I = SwitchTo;
    } else if (Step != 0) {
      // The neighbouring title that can open, round the bar.
      const Integer N = FItems->Count();
      Integer Next = I;
      for (Integer K = 0; K < N; ++K) {
        // The second + N is needed because % keeps the sign of the dividend: with four titles,
        // Left from 0 gives -1, then 3. After N steps the walk is back at I, which means no other
        // title can open.
        Next = ((Next + Step) % N + N) % N;
        if (Usable(Next)) break;
      }
      if (Next == I) break;
      I = Next;
    } else {
      break;
    }
  }
  FOpenIndex = -1;
  if (FBar) FBar->Invalidate();
  // Clicked last, with the window gone and FOpenIndex reset, so the handler may open a menu
  // itself.
  if (Chosen) Chosen->Click();
  return Chosen;
}
