/*
 * Implements a single-line text box that does its own editing, scrolling and painting. The state
 * is the text plus two offsets into it, FAnchor and FCaretPos, with the selection lying between
 * them, and FScroll, the pixels of text hidden at the left. Keys, mouse and clipboard messages end
 * in Select, which moves the two offsets, or in ReplaceSelection, which changes the text. Both
 * then scroll, invalidate and place the caret, in that order, because the caret's x depends on
 * FScroll. The caret is created when the window gains the focus and destroyed when it loses it.
 */
#include "platform/controls/Edit.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Caret.h"
#include "platform/win/Focus.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Window.h"

namespace {

constexpr Integer kMargin = 2;  // pixels between the frame and the text

// Takes an unsigned char because a plain char may be signed: codes from 0x80 up would then be
// negative and fail the comparisons with 0xC0 and above. The callers cast for the same reason.
bool IsWordChar(unsigned char C) {
  return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' ||
         (C >= 0xC0 && C != 0xD7 && C != 0xF7) || C == 0x8A || C == 0x8C || C == 0x8E || C == 0x9A || C == 0x9C ||
         C == 0x9E || C == 0x9F;
}

}  // namespace

TEdit::TEdit(TComponent* AOwner) : TCustomControl(AOwner) {
  FWidth = 121;
  FHeight = 21;
  FTabStop = true;
  FColor = clWindow;
  // Otherwise the parent's colour would replace clWindow when the control is parented.
  FParentColor = false;
  FCursor = crIBeam;
  AddMessageHandler(WM_GETDLGCODE, &TEdit::WMGetDlgCode);
  // One handler serves all five messages; WMClipboard tells them apart by Msg.
  for (Cardinal M : {WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO}) AddMessageHandler(M, &TEdit::WMClipboard);
  AddMessageHandler(CM_FONTCHANGED, &TEdit::CMFontChanged);
  AddMessageHandler(CM_TEXTCHANGED, &TEdit::CMTextChanged);
}

TEdit::~TEdit() = default;

void TEdit::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) {
    if (FCtl3D)
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

// ---- properties ----------------------------------------------------------------

void TEdit::setText(const std::string& Value) {
  // The case is applied before comparing, so with ecUpperCase and "ABC" in the box, setting "abc"
  // counts as no change: caret, undo step and FModified stay and OnChange does not fire.
  const std::string V = Cased(Value);
  if (V == FText) return;
  // While this is set CMTextChanged returns at once; the caret, scroll and undo state are reset
  // below instead.
  FSettingText = true;
  setCaption(V);
  FSettingText = false;
  FAnchor = FCaretPos = 0;
  FScroll = 0;
  FCanUndo = false;
  FModified = false;
  UpdateCaret();
  Change();
}

void TEdit::CMTextChanged(TMessage& Message) {
  (void)Message;
  // setCaption from elsewhere: the text is the caption.
  if (FSettingText) return;
  // The new caption may be shorter than the old text. With both offsets at 8 and a new text "abc"
  // they become 3, which keeps later substr and replace calls inside the string.
  FAnchor = std::min<Integer>(FAnchor, static_cast<Integer>(FText.size()));
  FCaretPos = std::min<Integer>(FCaretPos, static_cast<Integer>(FText.size()));
  Invalidate();
}

void TEdit::setReadOnly(Boolean Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  Invalidate();
}

void TEdit::setPasswordChar(Char Value) {
  if (Value == FPasswordChar) return;
  FPasswordChar = Value;
  Invalidate();
}

// The text already present is converted too, and OnChange fires only if that altered it. Going
// back to the default case leaves the text as it is, since the earlier spelling is not kept.
void TEdit::setCharCase(TEditCharCase Value) {
  if (Value == FCharCase) return;
  FCharCase = Value;
  const std::string V = Cased(FText);
  if (V != FText) {
    FSettingText = true;
    setCaption(V);
    FSettingText = false;
    Change();
  }
}

void TEdit::setHideSelection(Boolean Value) {
  if (Value == FHideSelection) return;
  FHideSelection = Value;
  Invalidate();
}

void TEdit::setBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The border is a window style chosen in CreateParams, so it takes effect only on a newly made
  // window.
  RecreateWnd();
}

std::string TEdit::Cased(const std::string& S) const {
  switch (FCharCase) {
    case ecUpperCase: return AnsiUpperCase(S);
    case ecLowerCase: return AnsiLowerCase(S);
    default: return S;
  }
}

// ---- selection ------------------------------------------------------------------

void TEdit::Select(Integer Anchor, Integer Caret) {
  const Integer N = static_cast<Integer>(FText.size());
  // Clamping here lets callers ask for FCaretPos - 1 or + 1 without a check: Left at position 0
  // asks for -1 and stays at 0.
  Anchor = std::clamp(Anchor, 0, N);
  Caret = std::clamp(Caret, 0, N);
  if (Anchor == FAnchor && Caret == FCaretPos) return;
  FAnchor = Anchor;
  FCaretPos = Caret;
  MakeCaretVisible();
  Invalidate();
  UpdateCaret();
}

void TEdit::setSelStart(Integer Value) { Select(Value, Value); }

void TEdit::setSelLength(Integer Value) {
  const Integer Start = getSelStart();
  // Counts from the left end of the present selection and leaves the caret at the right end. In
  // "hello" with start 1, a length of 10 selects 1 to 5.
  Select(Start, Start + std::max(Value, 0));
}

std::string TEdit::getSelText() const {
  return FText.substr(static_cast<size_t>(getSelStart()), static_cast<size_t>(getSelLength()));
}

void TEdit::SelectAll() { Select(0, static_cast<Integer>(FText.size())); }

// Typing, pasting, cutting and deleting all change the text here. FReadOnly is not looked at, so
// callers acting for the user must test it first; setSelText does not, and so works on a read-only
// box.
void TEdit::ReplaceSelection(const std::string& Value, Boolean ByUser) {
  std::string Insert = Cased(Value);
  // One line: a line break ends what is inserted.
  const size_t Break = Insert.find_first_of("\r\n");
  if (Break != std::string::npos) Insert.resize(Break);
  Insert.erase(std::remove(Insert.begin(), Insert.end(), '\0'), Insert.end());
  const Integer Start = getSelStart(), Length = getSelLength();
  if (FMaxLength > 0) {
    // The selected characters are about to go, so their space counts as free. With a maximum of
    // 10, 8 characters present and 3 selected, Room is 5 and a paste of 7 is cut to 5. Room is
    // negative when the text is already over the limit, hence the max with 0 below.
    const Integer Room = FMaxLength - (static_cast<Integer>(FText.size()) - Length);
    if (Room < static_cast<Integer>(Insert.size())) Insert.resize(static_cast<size_t>(std::max(Room, 0)));
  }
  // Leaves before the undo copy is taken, so an edit that does nothing does not overwrite the last
  // real undo step.
  if (Length == 0 && Insert.empty()) return;
  FUndoText = FText;
  FUndoAnchor = FAnchor;
  FUndoCaret = FCaretPos;
  FCanUndo = true;
  FText.replace(static_cast<size_t>(Start), static_cast<size_t>(Length), Insert);
  // FText was changed directly and not through setCaption, so the window's own text has to be
  // brought into line here.
  if (HandleAllocated()) SetWindowText(FHandle, FText);
  FAnchor = FCaretPos = Start + static_cast<Integer>(Insert.size());
  if (ByUser) FModified = true;
  MakeCaretVisible();
  Invalidate();
  UpdateCaret();
  Change();
}

void TEdit::setSelText(const std::string& Value) { ReplaceSelection(Value, true); }

void TEdit::ClearSelection() {
  if (!FReadOnly) ReplaceSelection("", true);
}

void TEdit::CopyToClipboard() {
  // A masked text must not leave the box in readable form, so with a password character nothing is
  // copied; CutToClipboard refuses for the same reason.
  if (FPasswordChar != 0 || getSelLength() == 0) return;
  Clipboard()->setAsText(getSelText());
}

void TEdit::CutToClipboard() {
  if (FReadOnly || FPasswordChar != 0) return;
  // Copying comes first because clearing removes the selected text. Without a selection both calls
  // do nothing.
  CopyToClipboard();
  ClearSelection();
}

void TEdit::PasteFromClipboard() {
  if (FReadOnly) return;
  ReplaceSelection(Clipboard()->getAsText(), true);
}

void TEdit::Undo() {
  if (!FCanUndo || FReadOnly) return;
  // The step before becomes the redo step.
  std::swap(FText, FUndoText);
  // The offsets belong to their text and must be swapped with it, or the caret could lie past the
  // end. FCanUndo stays set, so a second Undo swaps back: after typing "c" behind "ab", the first
  // gives "ab" and the next "abc".
  std::swap(FAnchor, FUndoAnchor);
  std::swap(FCaretPos, FUndoCaret);
  if (HandleAllocated()) SetWindowText(FHandle, FText);
  FModified = true;
  MakeCaretVisible();
  Invalidate();
  UpdateCaret();
  Change();
}

void TEdit::Change() {
  if (OnChange) OnChange(this);
}

// Skips separators to the left, then the word before them, and so stops at the start of a word. In
// "foo bar" 7 gives 4, and 4 gives 0.
Integer TEdit::WordLeft(Integer Pos) const {
  auto C = [&](Integer I) { return static_cast<unsigned char>(FText[static_cast<size_t>(I)]); };
  while (Pos > 0 && !IsWordChar(C(Pos - 1))) --Pos;
  while (Pos > 0 && IsWordChar(C(Pos - 1))) --Pos;
  return Pos;
}

// Skips the rest of the word, then the separators after it, and so stops at the start of the next
// word or the end. In "foo bar" 0 gives 4.
Integer TEdit::WordRight(Integer Pos) const {
  const Integer N = static_cast<Integer>(FText.size());
  auto C = [&](Integer I) { return static_cast<unsigned char>(FText[static_cast<size_t>(I)]); };
  while (Pos < N && IsWordChar(C(Pos))) ++Pos;
  while (Pos < N && !IsWordChar(C(Pos))) ++Pos;
  return Pos;
}

// ---- geometry ---------------------------------------------------------------------

std::string TEdit::Shown() const {
  // The mask has one character for each one of FText, so offsets into the text hold for the shown
  // string too.
  return FPasswordChar ? std::string(FText.size(), FPasswordChar) : FText;
}

// The distance in pixels from the start of the text to Pos, without margin or scroll, which
// callers add themselves. It measures the shown string, so a masked text gets the widths of its
// mask.
Integer TEdit::XOf(Integer Pos) {
  if (Pos <= 0) return 0;
  TCanvas* C = getCanvas();
  C->setFont(FFont);
  return C->TextWidth(Shown().substr(0, static_cast<size_t>(Pos)));
}

Integer TEdit::TextTop() {
  getCanvas()->setFont(FFont);
  // Centres the line, but starts it at 0 when the box is lower than the text.
  return std::max((getClientHeight() - getCanvas()->TextHeight("Ag")) / 2, 0);
}

Integer TEdit::PositionAt(Integer X) {
  const Integer TextX = X - kMargin + FScroll;
  const Integer N = static_cast<Integer>(FText.size());
  // The nearest boundary between characters.
  Integer Prev = 0;
  for (Integer I = 1; I <= N; ++I) {
    const Integer XI = XOf(I);
    // Compares with the middle of the character, rounded up. For one reaching from 10 to 17 the
    // middle is 14: x 13 gives the boundary before it, x 14 moves on. A point left of the text
    // gives 0, one beyond it N.
    if (TextX < (Prev + XI) / 2 + ((Prev + XI) % 2)) return I - 1;
    Prev = XI;
  }
  return N;
}

void TEdit::MakeCaretVisible() {
  if (!HandleAllocated()) return;
  const Integer Room = std::max(getClientWidth() - 2 * kMargin, 1);
  const Integer X = XOf(FCaretPos);
  // Scrolls past the caret by a third of the room, so that not every further character scrolls
  // again. With Room 90, FScroll 0 and the caret at 200 this gives 140, leaving the caret 60 into
  // the view. The next line does the same towards the left.
  if (X - FScroll > Room) FScroll = X - Room + Room / 3;
  if (X < FScroll) FScroll = std::max(X - Room / 3, 0);
  const Integer Total = XOf(static_cast<Integer>(FText.size()));
  // Takes back scroll that would leave a gap at the right, as after a deletion. With Total 200,
  // Room 90 and FScroll 140 only 60 pixels would be filled, so FScroll becomes 110; a text that
  // fits goes back to 0.
  if (Total - FScroll < Room) FScroll = std::max(Total - Room, 0);
}

void TEdit::UpdateCaret() {
  // SetCaretPos names no window, so it may be called only while the caret is this control's.
  if (!HandleAllocated() || !Focused()) return;
  SetCaretPos(kMargin + XOf(FCaretPos) - FScroll, TextTop());
}

void TEdit::Resize() {
  MakeCaretVisible();
  UpdateCaret();
  TCustomControl::Resize();
}

void TEdit::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  if (Focused()) {
    getCanvas()->setFont(FFont);
    // The caret's height comes from the font, so a new one is made. A new caret starts hidden and
    // needs ShowCaret.
    CreateCaret(FHandle, nullptr, 1, getCanvas()->TextHeight("Ag"));
    ShowCaret(FHandle);
  }
  UpdateCaret();
}

// ---- painting -----------------------------------------------------------------------

void TEdit::Paint() {
  TCanvas* C = getCanvas();
  const TRect R = ClientRect();
  C->getBrush()->setStyle(bsSolid);
  C->getBrush()->setColor(FEnabled ? FColor : clBtnFace);
  C->FillRect(R);
  C->setFont(FFont);
  const std::string S = Shown();
  const Integer Top = TextTop(), X0 = kMargin - FScroll;
  HDC DC = C->getHandle();
  // Keeps scrolled text out of the margins. The max stops the right edge from falling left of the
  // left one in a very narrow box.
  const RECT Clip(kMargin, 0, std::max<Integer>(R.Right - kMargin, kMargin), R.Bottom);
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, ColorToRGB(FEnabled ? FFont->getColor() : clGrayText));
  ExtTextOutA(DC, X0, Top, ETO_CLIPPED, &Clip, S.data(), static_cast<Cardinal>(S.size()), nullptr);
  // The whole line is already drawn in the normal colour; the selected part is now painted over
  // it.
  const bool ShowSel = getSelLength() > 0 && (Focused() || !FHideSelection);
  if (ShowSel) {
    const Integer A = getSelStart(), B = A + getSelLength();
    const Integer XA = X0 + XOf(A);
    const RECT Sel(std::max<Integer>(XA, Clip.Left), 0, std::min<Integer>(X0 + XOf(B), Clip.Right), R.Bottom);
    if (Sel.Right > Sel.Left) {
      HBRUSH Hl = CreateSolidBrush(ColorToRGB(clHighlight));
      RECT Band(Sel.Left, Top, Sel.Right, std::min<Integer>(Top + C->TextHeight("Ag"), R.Bottom));
      FillRect(DC, &Band, Hl);
      DeleteObject(Hl);
      SetTextColor(DC, ColorToRGB(clHighlightText));
      // Starts at XA and not at the band's left edge, so the letters fall exactly on those drawn
      // before even when the selection begins out of view; the band clips the rest.
      ExtTextOutA(DC, XA, Top, ETO_CLIPPED, &Band, S.data() + A, static_cast<Cardinal>(B - A), nullptr);
    }
  }
}

// ---- keyboard -------------------------------------------------------------------------

void TEdit::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TEdit::WMClipboard(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CUT: CutToClipboard(); break;
    case WM_COPY: CopyToClipboard(); break;
    case WM_PASTE: PasteFromClipboard(); break;
    case WM_CLEAR: ClearSelection(); break;
    case WM_UNDO: Undo(); break;
    default: break;
  }
}

void TEdit::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // OnKeyDown may have set the key to 0 to keep it from the box.
  if (Key == 0) return;
  const bool Ext = Shift.Contains(ssShift), Ctrl = Shift.Contains(ssCtrl);
  const Integer N = static_cast<Integer>(FText.size());
  // With Shift the anchor stays and the selection grows or shrinks; without it both offsets move
  // and the selection collapses.
  auto MoveTo = [&](Integer Pos) { Select(Ext ? FAnchor : Pos, Pos); };
  switch (Key) {
    case VK_LEFT:
      // A plain arrow only collapses a selection to its edge: with 2 to 5 selected, Left goes to 2
      // and Right to 5.
      if (!Ext && getSelLength() > 0 && !Ctrl)
        MoveTo(getSelStart());
      else
        MoveTo(Ctrl ? WordLeft(FCaretPos) : FCaretPos - 1);
      break;
    case VK_RIGHT:
      if (!Ext && getSelLength() > 0 && !Ctrl)
        MoveTo(getSelStart() + getSelLength());
      else
        MoveTo(Ctrl ? WordRight(FCaretPos) : FCaretPos + 1);
      break;
    case VK_HOME: MoveTo(0); break;
    case VK_END: MoveTo(N); break;
    case VK_DELETE:
      if (FReadOnly) break;
      if (Ext) {
        CutToClipboard();
      } else {
        // With nothing selected, the character or word to delete is selected first. At the end of
        // the text clamping leaves the selection empty and ClearSelection does nothing.
        if (getSelLength() == 0) Select(FCaretPos, Ctrl ? WordRight(FCaretPos) : FCaretPos + 1);
        ClearSelection();
      }
      break;
    case VK_INSERT:
      if (Ctrl) CopyToClipboard();
      if (Ext) PasteFromClipboard();
      break;
    // Returns with Key unchanged, so a key not handled here stays available; the others are set to
    // 0 below, even if they had no effect.
    default: return;
  }
  Key = 0;
}

void TEdit::KeyPress(Char& Key) {
  TCustomControl::KeyPress(Key);
  const unsigned char K = static_cast<unsigned char>(Key);
  if (K == 0) return;
  switch (K) {
    case 1: SelectAll(); break;        // Ctrl+A
    case 3: CopyToClipboard(); break;  // Ctrl+C
    case 22: PasteFromClipboard(); break;  // Ctrl+V
    case 24: CutToClipboard(); break;  // Ctrl+X
    case 26: Undo(); break;            // Ctrl+Z
    case 8:                            // Backspace
      if (FReadOnly) break;
      if (getSelLength() == 0) {
        if (FCaretPos == 0) break;
        const bool Ctrl = KeyboardShiftState().Contains(ssCtrl);
        Select(FCaretPos, Ctrl ? WordLeft(FCaretPos) : FCaretPos - 1);
      }
      ClearSelection();
      break;
    case 127:  // Ctrl+Backspace
      if (FReadOnly) break;
      if (getSelLength() == 0) Select(FCaretPos, WordLeft(FCaretPos));
      ClearSelection();
      break;
    default:
      // Remaining control characters, and any typing into a read-only box, leave Key as it is.
      if (K < 32 || FReadOnly) return;
      ReplaceSelection(std::string(1, Key), true);
      break;
  }
  Key = 0;
}

// ---- mouse -------------------------------------------------------------------------

void TEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The second press of a double click neither moves the caret nor starts a drag, which would undo
  // the word selection made by DblClick.
  if (Button == mbLeft && !Shift.Contains(ssDouble)) {
    if (!Focused() && CanFocus()) {
      // Tells WindowFocusIn not to select everything, since the click itself sets the caret.
      FMouseFocus = true;
      SetFocus();
      FMouseFocus = false;
    }
    const Integer Pos = PositionAt(X);
    Select(Shift.Contains(ssShift) ? FAnchor : Pos, Pos);
    FSelecting = true;
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TEdit::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // The anchor stays where the button went down and the caret follows the mouse; Select scrolls
  // when it leaves the view.
  if (FSelecting) Select(FAnchor, PositionAt(X));
  TCustomControl::MouseMove(Shift, X, Y);
}

void TEdit::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) FSelecting = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TEdit::DblClick() {
  // The word under the caret.
  Integer A = FCaretPos, B = FCaretPos;
  const Integer N = static_cast<Integer>(FText.size());
  auto C = [&](Integer I) { return static_cast<unsigned char>(FText[static_cast<size_t>(I)]); };
  while (A > 0 && IsWordChar(C(A - 1))) --A;
  while (B < N && IsWordChar(C(B))) ++B;
  // A and B are equal when the caret touches no word, and the selection is then left alone. In
  // "foo bar" a caret at 5 selects 4 to 7.
  if (A != B) Select(A, B);
  TCustomControl::DblClick();
}

void TEdit::WindowFocusIn() {
  getCanvas()->setFont(FFont);
  CreateCaret(FHandle, nullptr, 1, getCanvas()->TextHeight("Ag"));
  // The caret is placed before it is shown, so it does not appear at an old position first.
  UpdateCaret();
  ShowCaret(FHandle);
  if (FAutoSelect && !FMouseFocus) SelectAll();
  // Needed even if SelectAll changed nothing: with FHideSelection an existing selection is painted
  // only while focused.
  Invalidate();
}

void TEdit::WindowFocusOut() {
  // Ends a drag even if the button's release never reaches this control.
  FSelecting = false;
  DestroyCaret();
  Invalidate();
}
