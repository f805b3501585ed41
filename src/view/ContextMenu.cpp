// The standard edit messages and the memo's built-in context menu, shown by
// a right click when no PopupMenu is assigned.
#include "editing/Rilomemo.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Menus.h"

namespace {

// The built-in menu's items by index.
enum TBuiltinItem : Integer { biUndo, biRedo, biLine1, biCut, biCopy, biPaste, biLine2, biSelectAll };
// The order must match TBuiltinItem: the menu is filled from this array and its items are later
// found by enum value, so the separators hold places 2 and 6.
constexpr const char* kBuiltinCaptions[] = {"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "-", "&Select all"};

}  // namespace

// A read-only or display-only memo takes no edits from the messages either;
// copying still works.
void TRiloMemo::WMCut(TMessage& Message) {
  Message.Result = 0;
  if (FReadOnly || FDisplayOnly) return;
  CutToClipboard();
}

void TRiloMemo::WMCopy(TMessage& Message) {
  Message.Result = 0;
  CopyToClipboard();
}

void TRiloMemo::WMPaste(TMessage& Message) {
  Message.Result = 0;
  if (FReadOnly || FDisplayOnly) return;
  PasteFromClipboard();
}

void TRiloMemo::WMUndo(TMessage& Message) {
  Message.Result = 0;
  if (FReadOnly || FDisplayOnly) return;
  // Read before Undo runs, since undoing can change what getCanUndo answers.
  Message.Result = getCanUndo() ? 1 : 0;
  Undo();
}

void TRiloMemo::CreatePopupMenu() {
  // Built once; later calls keep the existing menu until Notification clears the pointer.
  if (FBuiltinMenu != nullptr) return;
  FBuiltinMenu = new TPopupMenu(this);
  // Asks for the opRemove notice that lets Notification drop the pointer when the menu is
  // destroyed.
  FBuiltinMenu->FreeNotification(this);
  FBuiltinMenu->OnPopup = [this](TObject* Sender) { PopupClickHandler(Sender); };
  for (const char* Caption : kBuiltinCaptions) {
    auto* Item = new TMenuItem(nullptr);  // the menu's item tree owns it
    Item->setCaption(Caption);
    Item->OnClick = [this](TObject* Sender) { PopupClickHandler(Sender); };
    FBuiltinMenu->Items()->Add(Item);
  }
}

// Serves both events, told apart by Sender: the menu itself means it is about to open and the
// enabled states are refreshed, an item means its command runs.
void TRiloMemo::PopupClickHandler(TObject* Sender) {
  if (FBuiltinMenu == nullptr) return;
  TMenuItem* Items = FBuiltinMenu->Items();
  const Boolean Editable = !FReadOnly && !FDisplayOnly;
  if (Sender == FBuiltinMenu) {
    const Boolean Selected = FSelLength != 0;
    Items->Items(biUndo)->setEnabled(Editable && getCanUndo());
    Items->Items(biRedo)->setEnabled(Editable && getCanRedo());
    Items->Items(biCut)->setEnabled(Selected && Editable);
    Items->Items(biCopy)->setEnabled(Selected);
    Items->Items(biPaste)->setEnabled(Editable && Clipboard()->HasFormat(CF_TEXT));
    Items->Items(biSelectAll)->setEnabled(true);
    return;
  }
  auto* Item = dynamic_cast<TMenuItem*>(Sender);
  // Only direct children of the root pass, so MenuIndex can be compared with TBuiltinItem.
  if (Item == nullptr || Item->getParent() != Items) return;
  switch (Item->MenuIndex()) {
    case biUndo:
      // Editable is worked out anew for each click, so a command does not depend on the enabled
      // state set when the menu opened.
      if (Editable) Undo();
      break;
    case biRedo:
      if (Editable) Redo();
      break;
    case biCut:
      if (Editable) CutToClipboard();
      break;
    case biCopy: CopyToClipboard(); break;
    case biPaste:
      if (Editable) PasteFromClipboard();
      break;
    case biSelectAll: SelectAll(); break;
    default: break;
  }
}

void TRiloMemo::Notification(TComponent* AComponent, TOperation Operation) {
  TRiloLayoutMemo::Notification(AComponent, Operation);
  // Without this, PopupClickHandler and CreatePopupMenu would go on using a destroyed menu.
  if (Operation == opRemove && AComponent == FBuiltinMenu) FBuiltinMenu = nullptr;
}
