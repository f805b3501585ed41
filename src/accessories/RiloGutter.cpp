// The gutter's bookmarks, its following of the memo and its form-file data.
// Painting is in GutterPaint.cpp.
#include "accessories/RiloGutter.h"

#include "accessories/BookmarkIcons.h"
#include "platform/Exceptions.h"
#include "platform/classes/Filer.h"
#include "platform/win/Win.h"

TRiloGutter::TRiloGutter(TComponent* AOwner) : TGraphicControl(AOwner) {
  // The array has no initial value of its own. Since -1 is no display line, a bookmark set before
  // the first paint counts as changed in MemoWndProc.
  FCachedLines.fill(-1);
  // Opaque tells the platform that the control covers its whole rectangle, so nothing behind it
  // needs drawing; Paint has to fill all of it.
  setControlStyle(getControlStyle() + TControlStyle{csOpaque});
  SetBounds(FLeft, FTop, 30, 50);
  FImages = new TImageList(nullptr, kBookmarkIconSize, kBookmarkIconSize);
  LoadBookmarkIcons(FImages);
}

TRiloGutter::~TRiloGutter() {
  // The bookmarks go while the memo still exists. Leaving both lists keeps the memo from notifying
  // a gutter that is gone.
  if (FRiloMemo) {
    FreeAllBookmarks();
    FRiloMemo->getListeners()->Remove(this);
    FRiloMemo->RemoveFreeNotification(this);
    FRiloMemo = nullptr;
  }
  delete FImages;
  FImages = nullptr;
}

void TRiloGutter::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= kBookmarkCount) RaiseRangeError();
}

// Empties the slot and detaches OnDestroy before deleting, so that the navigator's end does not
// call back into the gutter. An empty slot is left as it is.
void TRiloGutter::FreeBookmark(Integer Index) {
  TRiloNavigator* Nav = FBookmarks[Index];
  FBookmarks[Index] = nullptr;
  if (Nav) {
    Nav->OnDestroy = nullptr;
    delete Nav;
  }
}

void TRiloGutter::FreeAllBookmarks() {
  for (Integer I = 0; I < kBookmarkCount; ++I) FreeBookmark(I);
}

void TRiloGutter::SetRiloMemo(TRiloMemo* Value) {
  if (Value == FRiloMemo) return;
  // The navigators were created for the old memo, so they are freed before the pointer changes.
  FreeAllBookmarks();
  if (FRiloMemo) {
    FRiloMemo->getListeners()->Remove(this);
    FRiloMemo->RemoveFreeNotification(this);
  }
  FRiloMemo = Value;
  if (FRiloMemo) {
    FRiloMemo->getListeners()->Add(this);
    FRiloMemo->FreeNotification(this);
  }
  Invalidate();
}

void TRiloGutter::setAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TRiloGutter::setLineNumbers(Boolean Value) {
  if (Value == FLineNumbers) return;
  FLineNumbers = Value;
  Invalidate();
}

void TRiloGutter::setParagraphNumbers(Boolean Value) {
  if (Value == FParagraphNumbers) return;
  FParagraphNumbers = Value;
  Invalidate();
}

void TRiloGutter::setBookmarks(Boolean Value) {
  if (Value == FBookmarksOn) return;
  FBookmarksOn = Value;
  Invalidate();
}

Integer TRiloGutter::getBookmarks(Integer Index) {
  if (Index < 0 || Index >= kBookmarkCount || !FBookmarks[Index]) return -1;
  return FBookmarks[Index]->GetLineNb();
}

Smallint TRiloGutter::GetBookmarkFromLine(Integer Line) {
  for (Integer I = 0; I < kBookmarkCount; ++I)
    if (FBookmarks[I] && FBookmarks[I]->GetLineNb() == Line) return static_cast<Smallint>(I);
  return -1;
}

Boolean TRiloGutter::BookmarkLine(Integer Line, TBookmarkRange Index) {
  CheckIndex(Index);
  if (!FRiloMemo || Line < 0 || Line >= FRiloMemo->TotalLines) return false;
  const Smallint Here = GetBookmarkFromLine(Line);
  if (Here == Index) {
    FreeBookmark(Index);
  } else if (Here >= 0) {
    return false;
  } else {
    FreeBookmark(Index);
    auto* Nav = new TRiloNavigator(FRiloMemo);
    Nav->SetLineNb(Line);
    // The memo frees its navigators when it goes; the slot must not outlive it.
    Nav->OnDestroy = [this, Index](TObject*) { FBookmarks[Index] = nullptr; };
    FBookmarks[Index] = Nav;
  }
  Invalidate();
  return true;
}

// Clears by toggling each bookmark on its own line, and the ascending order matters. If edits have
// brought 2 and 5 onto one line, GetBookmarkFromLine finds 2 first; once 2 is cleared it finds 5,
// which can then be toggled off too.
void TRiloGutter::ClearBookmarks() {
  for (Integer I = 0; I < kBookmarkCount; ++I)
    if (FBookmarks[I]) BookmarkLine(FBookmarks[I]->GetLineNb(), I);
}

void TRiloGutter::JumpToBookmark(TBookmarkRange Index) {
  CheckIndex(Index);
  if (!FRiloMemo || !FBookmarks[Index]) return;
  // Goes to the stored text position, not just to the start of the line that holds it now.
  FRiloMemo->setSelStart(FBookmarks[Index]->Pos);
  FRiloMemo->ScrollInView();
}

void TRiloGutter::Scroll(TObject* Sender) {
  (void)Sender;
  // A graphic control has no window of its own: the pixels to move are in the parent's window,
  // which must already exist.
  if (!FRiloMemo || !FParent || !FParent->HandleAllocated()) return;
  if (FRiloMemo->TotalLines == FCachedLineCount && FRiloMemo->GetParCount() == FCachedParCount) {
    const Integer Dy = FCachedTop - FRiloMemo->getTopOrigin();
    const TRect Bounds = BoundsRect();
    // When the origin goes from 100 to 140, Dy is -40 and the strip moves up by 40 pixels. Passing
    // Bounds as the clip rectangle too keeps the parent's other pixels in place, and the uncovered
    // part is invalidated for painting.
    if (Dy != 0) ScrollWindow(FParent->getHandle(), 0, Dy, &Bounds, &Bounds);
    FCachedTop = FRiloMemo->getTopOrigin();
  } else {
    Invalidate();
  }
}

void TRiloGutter::MemoWndProc(TMessage& Message) {
  if (!FRiloMemo) return;
  switch (Message.Msg) {
    case WM_KEYDOWN: {
      const Word Key = static_cast<Word>(Message.WParam);
      if (Key < '0' || Key > '9' || !FBookmarksOn) break;
      const TShiftState Shift = KeyDataToShiftState(Message.LParam);
      // Ctrl with Alt is left alone, since AltGr arrives as that pair and types characters on many
      // keyboard layouts.
      if (!Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) break;
      const Integer Digit = Key - '0';
      if (Shift.Contains(ssShift)) {
        BookmarkLine(FRiloMemo->getSelLine(), Digit);
        Invalidate();
      } else if (FBookmarks[Digit]) {
        FRiloMemo->setSelLine(FBookmarks[Digit]->GetLineNb());
        FRiloMemo->ScrollInView();
      }
      break;
    }
    case RM_VSCROLLED: Scroll(FRiloMemo); break;
    case CM_FONTCHANGED: Invalidate(); break;
    // Typing that changes neither the counts nor the line of a bookmark causes no repaint. The
    // search through the bookmarks stops at the first difference.
    case CM_TEXTCHANGED: {
      Boolean Changed =
          FRiloMemo->TotalLines != FCachedLineCount || FRiloMemo->GetParCount() != FCachedParCount;
      for (Integer I = 0; I < kBookmarkCount && !Changed; ++I)
        if (FBookmarks[I] && FBookmarks[I]->GetLineNb() != FCachedLines[I]) Changed = true;
      if (Changed) Invalidate();
      // The counts are taken over at once, so a following Scroll can move pixels again instead of
      // invalidating the whole strip.
      FCachedLineCount = FRiloMemo->TotalLines;
      FCachedParCount = FRiloMemo->GetParCount();
      break;
    }
    default: break;
  }
}

void TRiloGutter::Notification(TComponent* AComponent, TOperation Operation) {
  // This operation only carries the memo's messages, so it is handled here and not passed on to
  // the base class.
  if (Operation == TRiloMemo::kListenerNotification) {
    if (AComponent == FRiloMemo && FRiloMemo) {
      // Works on a local copy, so that the gutter's handling does not alter the message the memo
      // goes on to process.
      TMessage Message = FRiloMemo->getLastMessage();
      MemoWndProc(Message);
    }
    return;
  }
  TGraphicControl::Notification(AComponent, Operation);
  // Slots are emptied without deleting. OnDestroy is detached first because its handler refers to
  // this gutter.
  if (Operation == opRemove && AComponent == FRiloMemo) {
    // The navigators belong to the memo and go with it.
    for (auto& Nav : FBookmarks) {
      if (Nav) Nav->OnDestroy = nullptr;
      Nav = nullptr;
    }
    FRiloMemo = nullptr;
    Invalidate();
  }
}

namespace {
// Indexed by the TAlignment value when writing and searched for it when reading, so the order must
// stay that of the enumeration.
const char* const kAlignmentNames[] = {"taLeftJustify", "taRightJustify", "taCenter"};

template <size_t N>
Byte IdentIndex(const char* const (&Names)[N], const std::string& Ident, const char* What) {
  for (size_t I = 0; I < N; ++I)
    if (Ident == Names[I]) return static_cast<Byte>(I);
  // An unknown identifier stops the reading with an error instead of falling back to a default.
  // The comparison is case-sensitive.
  throw EReadError("Invalid property value: \"" + Ident + "\" is not " + What);
}
}  // namespace

void TRiloGutter::DefineProperties(TFiler* Filer) {
  TGraphicControl::DefineProperties(Filer);
  // The last argument also protects the writer, which dereferences FRiloMemo: the property is
  // written only for a memo that exists and has a name.
  Filer->DefineProperty(
      "RiloMemo", [this](TReader* R) { FRiloMemoName = R->ReadIdent(); },
      [this](TWriter* W) { W->WriteIdent(FRiloMemo->getName()); },
      FRiloMemo != nullptr && !FRiloMemo->getName().empty());
  Filer->DefineProperty(
      "Alignment",
      [this](TReader* R) {
        setAlignment(static_cast<TAlignment>(IdentIndex(kAlignmentNames, R->ReadIdent(), "an alignment")));
      },
      [this](TWriter* W) { W->WriteIdent(kAlignmentNames[FAlignment]); }, FAlignment != taCenter);
  Filer->DefineBoolean(
      "LineNumbers", [this] { return bool(FLineNumbers); }, [this](bool V) { setLineNumbers(V); }, true);
  Filer->DefineBoolean(
      "ParagraphNumbers", [this] { return bool(FParagraphNumbers); }, [this](bool V) { setParagraphNumbers(V); },
      false);
  Filer->DefineBoolean(
      "Bookmarks", [this] { return bool(FBookmarksOn); }, [this](bool V) { setBookmarks(V); }, true);
}

void TRiloGutter::Loaded() {
  // The memo named in the form is one of the owner's components, all of which
  // exist now.
  if (!FRiloMemoName.empty()) {
    TComponent* Found = Owner() != nullptr ? Owner()->FindComponent(FRiloMemoName) : nullptr;
    FRiloMemoName.clear();
    // A name that is not found, or that belongs to another kind of component, leaves the gutter
    // without a memo and raises no error.
    if (auto* M = dynamic_cast<TRiloMemo*>(Found)) SetRiloMemo(M);
  }
  TGraphicControl::Loaded();
}
