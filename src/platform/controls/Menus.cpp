// Menu items, and the pop-up menu with its window and its own message loop.
#include "platform/controls/Menus.h"

#include <algorithm>
#include <cctype>

#include "platform/Exceptions.h"
#include "platform/graphics/Graphics.h"
#include "platform/win/Backend.h"
#include "platform/win/Focus.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Window.h"

// ---- TMenuItem ----------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  if (FParent) FParent->Remove(this);
  Clear();
}

std::string TMenuItem::DisplayCaption() const {
  std::string Out;
  for (size_t I = 0; I < FCaption.size(); ++I) {
    if (FCaption[I] == '&') {
      if (I + 1 < FCaption.size() && FCaption[I + 1] == '&') Out += '&';
      if (I + 1 < FCaption.size() && FCaption[I + 1] == '&') ++I;
      continue;
    }
    Out += FCaption[I];
  }
  return Out;
}

namespace {

// The accelerator letter of a caption (upper case), 0 without one.
char Accelerator(const std::string& Caption) {
  for (size_t I = 0; I + 1 < Caption.size(); ++I) {
    if (Caption[I] != '&') continue;
    if (Caption[I + 1] == '&') {
      ++I;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(Caption[I + 1])));
  }
  return 0;
}

}  // namespace

TMenuItem* TMenuItem::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) RaiseRangeError();
  return FItems[static_cast<size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(Integer Index, TMenuItem* Item) {
  if (!Item) return;
  if (Item == this) throw EInvalidOperation("A menu item cannot hold itself");
  if (Index < 0 || Index > Count()) RaiseRangeError();
  if (Item->FParent) {
    Item->FParent->Remove(Item);
    Index = std::min(Index, Count());
  }
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  if (It == FItems.end()) return;
  FItems.erase(It);
  Item->FParent = nullptr;
}

void TMenuItem::Delete(Integer Index) {
  TMenuItem* Item = Items(Index);
  Remove(Item);
  delete Item;
}

void TMenuItem::Clear() {
  while (!FItems.empty()) {
    TMenuItem* Item = FItems.back();
    Remove(Item);
    delete Item;
  }
}

Integer TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  return It == FItems.end() ? -1 : static_cast<Integer>(It - FItems.begin());
}

void TMenuItem::Click() {
  if (FEnabled && OnClick) OnClick(this);
}

// ---- the menu's window ---------------------------------------------------------

// Invariant: Rows has one rectangle per item of the menu (empty for a hidden
// one), in client coordinates, stacked from the top; Hover is -1 or the index
// of an enabled, visible item that is not a separator.
class TPopupMenuWindow : public TCustomControl {
 public:
  explicit TPopupMenuWindow(TMenuItem* AItems) : TCustomControl(nullptr), FItems(AItems) {
    FColor = clMenu;
    FVisible = false;
    for (Cardinal M : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
                       WM_MBUTTONDOWN})
      AddMessageHandler(M, &TPopupMenuWindow::WMMenuMouse);
  }

  // Makes the (hidden) window, measures the rows and sizes it at the screen point.
  void Build(Integer X, Integer Y) {
    HandleNeeded();
    TCanvas* C = getCanvas();
    C->getFont()->setName("Arial");
    C->getFont()->setHeight(-12);
    Integer Width = 0, Top = 0;
    const Integer TextHeight = C->TextHeight("Ag");
    Rows.assign(static_cast<size_t>(FItems->Count()), TRect());
    for (Integer I = 0; I < FItems->Count(); ++I) {
      TMenuItem* Item = FItems->Items(I);
      if (!Item->getVisible()) continue;
      const Integer H = Item->IsLine() ? 8 : std::max(TextHeight + 6, 18);
      Rows[static_cast<size_t>(I)] = TRect(0, Top, 0, Top + H);
      Top += H;
      if (!Item->IsLine()) Width = std::max(Width, C->TextWidth(Item->DisplayCaption()));
    }
    Width += 2 * Margin;
    for (TRect& R : Rows)
      if (R.Bottom > R.Top) R.Right = Width;
    const Integer W = Width + 2, H = std::max(Top, 4) + 2;  // the border
    const Integer ScreenW = GetSystemMetrics(SM_CXSCREEN), ScreenH = GetSystemMetrics(SM_CYSCREEN);
    if (X + W > ScreenW) X = std::max(X - W, 0);
    if (Y + H > ScreenH) Y = std::max(Y - H, 0);
    SetBounds(X, Y, W, H);
  }

  void Open() {
    setVisible(true);
    SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetCapture(FHandle);
  }

  void Key(Word Vk) {
    switch (Vk) {
      case VK_ESCAPE: Closed = true; return;
      case VK_UP: MoveHover(-1); return;
      case VK_DOWN: MoveHover(1); return;
      case VK_RETURN:
        if (Hover >= 0) Choose(Hover);
        return;
      default: break;
    }
    if ((Vk >= 'A' && Vk <= 'Z') || (Vk >= '0' && Vk <= '9')) {
      for (Integer I = 0; I < FItems->Count(); ++I)
        if (Selectable(I) && Accelerator(FItems->Items(I)->getCaption()) == static_cast<char>(Vk)) {
          Choose(I);
          return;
        }
    }
  }

  std::vector<TRect> Rows;
  Integer Hover = -1;
  Boolean Closed = false;
  TMenuItem* Chosen = nullptr;

 protected:
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP | WS_BORDER;
    Params.WndParent = nullptr;
  }

  void Paint() override {
    TCanvas* C = getCanvas();
    C->getFont()->setName("Arial");
    C->getFont()->setHeight(-12);
    C->getBrush()->setColor(clMenu);
    C->FillRect(ClientRect());
    for (Integer I = 0; I < FItems->Count(); ++I) {
      const TRect R = Rows[static_cast<size_t>(I)];
      TMenuItem* Item = FItems->Items(I);
      if (!Item->getVisible()) continue;
      if (Item->IsLine()) {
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
      C->getFont()->setColor(!Item->getEnabled() ? clGrayText : Lit ? clHighlightText : clMenuText);
      const Integer TextTop = R.Top + (R.Height() - C->TextHeight("Ag")) / 2;
      C->TextOut(R.Left + Margin, TextTop, Item->DisplayCaption());
      if (Item->getChecked()) {
        C->getBrush()->setColor(C->getFont()->getColor());
        C->FillRect(TRect(R.Left + 5, R.Top + R.Height() / 2 - 2, R.Left + 9, R.Top + R.Height() / 2 + 2));
      }
    }
  }

 private:
  static constexpr Integer Margin = 18;

  bool Selectable(Integer I) const {
    TMenuItem* Item = FItems->Items(I);
    return Item->getVisible() && Item->getEnabled() && !Item->IsLine();
  }

  Integer RowAt(TPoint P) const {
    if (P.X < 0 || P.X >= getClientWidth()) return -1;
    for (size_t I = 0; I < Rows.size(); ++I)
      if (P.Y >= Rows[I].Top && P.Y < Rows[I].Bottom && Rows[I].Bottom > Rows[I].Top) return static_cast<Integer>(I);
    return -1;
  }

  void SetHover(Integer I) {
    if (I == Hover) return;
    Hover = I;
    Invalidate();
  }

  void MoveHover(Integer Step) {
    const Integer N = FItems->Count();
    Integer I = Hover;
    for (Integer Tries = 0; Tries < N; ++Tries) {
      I = I < 0 ? (Step > 0 ? 0 : N - 1) : (I + Step + N) % N;
      if (Selectable(I)) {
        SetHover(I);
        return;
      }
    }
  }

  void Choose(Integer I) {
    Chosen = FItems->Items(I);
    Closed = true;
  }

  void WMMenuMouse(TMessage& M) {
    const TPoint P(GetXLParam(M.LParam), GetYLParam(M.LParam));
    const Integer Row = RowAt(P);
    const bool Inside = P.X >= 0 && P.Y >= 0 && P.X < getWidth() && P.Y < getHeight();
    switch (M.Msg) {
      case WM_MOUSEMOVE: SetHover(Row >= 0 && Selectable(Row) ? Row : -1); break;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (!Inside) Closed = true;  // a press elsewhere dismisses the menu
        break;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
        if (Row >= 0 && Selectable(Row)) Choose(Row);
        break;
      default: break;
    }
  }

  TMenuItem* FItems;
};

// ---- TPopupMenu -----------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {}

TPopupMenu::~TPopupMenu() {
  delete FWindow;
  delete FItems;
}

HWND TPopupMenu::getWindowHandle() const { return FWindow && FWindow->HandleAllocated() ? FWindow->getHandle() : nullptr; }

TRect TPopupMenu::ItemBounds(Integer Index) const {
  if (!FWindow || Index < 0 || Index >= static_cast<Integer>(FWindow->Rows.size())) return TRect();
  return FWindow->Rows[static_cast<size_t>(Index)];
}

void TPopupMenu::CloseMenu() {
  if (FWindow) FWindow->Closed = true;
}

TMenuItem* TPopupMenu::Popup(Integer X, Integer Y) {
  if (FWindow) return nullptr;  // already up
  if (OnPopup) OnPopup(this);
  TPopupMenuWindow* W = new TPopupMenuWindow(FItems);
  FWindow = W;
  TMenuItem* Chosen = nullptr;
  try {
    W->Build(X, Y);
    W->Open();
    // The menu's own loop: keys go to the menu, everything else as usual.
    while (!W->Closed) {
      MSG Msg;
      if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!WindowBackend().PollEvents(true)) break;
        continue;
      }
      if (Msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<Integer>(Msg.wParam));
        break;
      }
      if (Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN) {
        W->Key(static_cast<Word>(Msg.wParam));
        // The character of the key that closed the menu belongs to the menu
        // too; it must not reach the window below.
        MSG Next;
        if (W->Closed && PeekMessage(&Next, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) &&
            (Next.message == WM_CHAR || Next.message == WM_SYSCHAR))
          PeekMessage(&Next, nullptr, Next.message, Next.message, PM_REMOVE);
        continue;
      }
      if (Msg.message == WM_KEYUP || Msg.message == WM_SYSKEYUP || Msg.message == WM_CHAR || Msg.message == WM_SYSCHAR)
        continue;
      TranslateMessage(&Msg);
      DispatchMessage(&Msg);
      if (GetCapture() != W->getHandle() && !W->Closed) SetCapture(W->getHandle());
    }
    Chosen = W->Chosen;
  } catch (...) {
    FWindow = nullptr;
    if (GetCapture() == W->getHandle()) ReleaseCapture();
    delete W;
    throw;
  }
  FWindow = nullptr;
  if (GetCapture() == W->getHandle()) ReleaseCapture();
  delete W;
  if (Chosen) Chosen->Click();
  return Chosen;
}
