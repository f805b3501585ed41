/*
 * Draws push buttons and turns Space, Enter, Escape and accelerators into Click, which hands the
 * modal result to the form before the click event runs. Mouse and Space share FPressed, changed
 * only through SetPressed, which also asks for the repaint. Paint lays out picture and caption
 * through virtual hooks, so TBitBtn adds its picture without a paint method of its own. A TBitBtn
 * kind is a preset: setKind writes its values into the base once, and they can be changed
 * afterwards.
 */
#include "platform/controls/Button.h"

#include <algorithm>

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/graphics/Bitmap.h"
#include "platform/win/Focus.h"
#include "platform/win/VirtualKeys.h"

// ---- TButton ------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner) {
  FDoubleClicks = false;
  FWidth = 75;
  FHeight = 25;
  FTabStop = true;
  FColor = clBtnFace;
  FParentColor = false;
  AddMessageHandler(CM_DIALOGKEY, &TButton::CMDialogKey);
  AddMessageHandler(CM_DIALOGCHAR, &TButton::CMDialogChar);
  AddMessageHandler(CM_FOCUSCHANGED, &TButton::CMFocusChanged);
}

TButton::~TButton() = default;

void TButton::setDefault(Boolean Value) {
  if (Value == FDefault) return;
  FDefault = Value;
  Invalidate();
}

// Decides who gets Enter. The focused button wins; a default button gives way only to another
// TButton focused on the same form. With an edit field focused, the cast gives null and the
// default button stays active.
Boolean TButton::Active() const {
  if (Focused()) return true;
  if (!FDefault) return false;
  // Another button with the focus takes Enter itself.
  auto* F = dynamic_cast<TButton*>(FindControl(GetFocus()));
  return !F || F == this || GetParentForm(F) != GetParentForm(const_cast<TButton*>(this));
}

void TButton::Click() {
  if (!FEnabled || !Showing()) return;
  TButton* Self = this;
  if (TForm* Form = GetParentForm(Self)) Form->setModalResult(FModalResult);
  TCustomControl::Click();
}

// The early return keeps MouseMove, which calls this for each move while the button is held, from
// repainting when nothing changed.
void TButton::SetPressed(Boolean Value) {
  if (Value == FPressed) return;
  FPressed = Value;
  Invalidate();
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && FEnabled) {
    if (CanFocus() && !Focused()) SetFocus();
    FMouseDown = true;
    SetPressed(true);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Held down, the button looks pressed only while the pointer is over it.
  if (FMouseDown) SetPressed(X >= 0 && Y >= 0 && X < getWidth() && Y < getHeight());
  TCustomControl::MouseMove(Shift, X, Y);
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    FMouseDown = false;
    SetPressed(false);
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// The inherited call comes first and gets Key by reference, so a handler that clears it keeps
// Space from pressing the button. FSpaceDown filters out the repeats of a held key.
void TButton::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == VK_SPACE && !FSpaceDown) {
    FSpaceDown = true;
    SetPressed(true);
  }
}

void TButton::KeyUp(Word& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  // Needs the key down to have been seen here, so a Space pressed in another control and released
  // here does not click.
  if (Key == VK_SPACE && FSpaceDown) {
    FSpaceDown = false;
    SetPressed(false);
    Click();
  }
}

void TButton::WindowFocusIn() {
  Invalidate();
}

// Losing the focus cancels a Space press: a later key up finds FSpaceDown false and does not
// click. The separate Invalidate is needed because SetPressed repaints only on a change, while the
// focus box must go in any case.
void TButton::WindowFocusOut() {
  FSpaceDown = false;
  SetPressed(false);
  Invalidate();
}

void TButton::CMDialogKey(TMessage& Message) {
  const Word Key = static_cast<Word>(Message.WParam);
  if (!CanFocus()) return;
  // Enter depends on Active, while Escape needs only FCancel and so works without the focus.
  // Result stays untouched when the key is not used.
  if ((Key == VK_RETURN && Active()) || (Key == VK_ESCAPE && FCancel)) {
    Click();
    Message.Result = 1;
  }
}

void TButton::CMDialogChar(TMessage& Message) {
  if (IsAccel(static_cast<Word>(Message.WParam), FText) && CanFocus()) {
    Click();
    Message.Result = 1;
  }
}

void TButton::CMFocusChanged(TMessage& Message) {
  (void)Message;
  if (FDefault) Invalidate();  // its outline shows whether Enter goes to it
}

void TButton::PaintGlyph(TCanvas* Canvas, TRect& Content) {
  (void)Canvas;
  (void)Content;
}

void TButton::Paint() {
  TCanvas* C = getCanvas();
  TRect R = ClientRect();
  DrawButtonFace(C, R, FPressed, Active(), false);
  // The layout below works from R, so picture and caption shift together; the focus box uses fixed
  // insets and stays put.
  if (FPressed) R = TRect(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
  C->setFont(FFont);
  // Picture and caption as one block, centred.
  const Integer GW = GlyphWidth();
  RECT Calc(0, 0, 0, 0);
  DrawText(C->getHandle(), FText.c_str(), -1, &Calc, DT_SINGLELINE | DT_CALCRECT);
  const Integer TextW = FText.empty() ? 0 : Calc.Width();
  const Integer Gap = GW > 0 && TextW > 0 ? GlyphSpacing() : 0;
  const Integer Block = GW + Gap + TextW;
  // With a 75 pixel face, a 16 pixel picture, a 4 pixel gap and a 30 pixel caption, Block is 50,
  // the picture starts at 12 and the caption at 32. A block wider than the face starts at the left
  // edge, not at a negative offset.
  TRect Content(R.Left + std::max((R.Width() - Block) / 2, 0), R.Top, R.Right, R.Bottom);
  if (GW > 0) {
    TRect G(Content.Left, R.Top, Content.Left + GW, R.Bottom);
    PaintGlyph(C, G);
    Content.Left += GW + Gap;
  }
  if (TextW > 0) {
    const TRect T(Content.Left, R.Top, Content.Left + TextW + 1, R.Bottom);
    DrawCaption(C, T, FText, DT_SINGLELINE | DT_VCENTER | DT_LEFT, FEnabled);
  }
  if (Focused()) {
    const TRect F(4, 4, getClientWidth() - 4, getClientHeight() - 4);
    DrawFocusBox(C, F);
  }
}

// ---- TBitBtn --------------------------------------------------------------------

namespace {

struct TKindInfo {
  const char* Caption;
  TModalResult Result;
};

TKindInfo KindInfo(TBitBtnKind K) {
  switch (K) {
    case bkHelp: return {"&Help", mrNone};
    case bkOK: return {"OK", mrOk};
    case bkCancel: return {"Cancel", mrCancel};
    case bkAbort: return {"Abort", mrAbort};
    case bkRetry: return {"&Retry", mrRetry};
    case bkIgnore: return {"&Ignore", mrIgnore};
    case bkYes: return {"&Yes", mrYes};
    case bkNo: return {"&No", mrNo};
    case bkClose: return {"&Close", mrNone};
    case bkAll: return {"&All", mrAll};
    default: return {"", mrNone};
  }
}

constexpr Integer kKindGlyph = 16;

// The kinds' pictures, drawn in a 16 x 16 box.
void DrawKindGlyph(TCanvas* C, TBitBtnKind K, const TRect& Box, Boolean Enabled) {
  const Integer X = Box.Left, Y = Box.Top + (Box.Height() - kKindGlyph) / 2;
  TPen* P = C->getPen();
  P->setWidth(1);
  // The pen stays one pixel wide; thickness comes from repeating the whole line one pixel lower.
  // With Thick 3 the tick starts at heights 8, 9 and 10.
  auto Stroke = [&](TColor Color, std::initializer_list<TPoint> Points, Integer Thick) {
    P->setColor(Enabled ? Color : clGrayText);
    for (Integer D = 0; D < Thick; ++D) {
      bool First = true;
      for (const TPoint& Pt : Points) {
        if (First)
          C->MoveTo(X + Pt.X, Y + Pt.Y + D);
        else
          C->LineTo(X + Pt.X, Y + Pt.Y + D);
        First = false;
      }
    }
  };
  switch (K) {
    case bkOK:
    case bkYes:
    case bkAll: Stroke(clGreen, {{2, 8}, {6, 12}, {14, 3}}, 3); break;
    case bkCancel:
    case bkNo:
    case bkAbort:
      Stroke(clRed, {{3, 3}, {13, 13}}, 2);
      Stroke(clRed, {{13, 3}, {3, 13}}, 2);
      break;
    case bkClose:
      // A door: the frame, and an arrow leaving through it.
      Stroke(clNavy, {{4, 2}, {12, 2}, {12, 14}, {4, 14}, {4, 2}}, 1);
      Stroke(clNavy, {{1, 8}, {9, 8}}, 2);
      Stroke(clNavy, {{6, 5}, {9, 8}, {5, 12}}, 1);
      break;
    case bkRetry: Stroke(clGreen, {{12, 4}, {8, 2}, {4, 4}, {2, 8}, {4, 12}, {8, 14}, {12, 12}, {14, 8}}, 2); break;
    case bkIgnore: Stroke(clOlive, {{2, 8}, {14, 8}}, 2); break;
    case bkHelp: {
      C->getFont()->setStyle({TFontStyle::fsBold});
      C->getFont()->setColor(Enabled ? clBlue : clGrayText);
      RECT R(X, Y, X + kKindGlyph, Y + kKindGlyph);
      C->getBrush()->setStyle(bsClear);
      DrawText(C->getHandle(), "?", 1, &R, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
      C->getFont()->setStyle({});
      break;
    }
    default: break;
  }
}

}  // namespace

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(new TBitmap) {}

TBitBtn::~TBitBtn() { delete FGlyph; }

// Going from bkOK to bkNo clears Default, sets Cancel and stores mrNo. bkCustom leaves these
// values as they were, and setting the current kind again does nothing, so an edited caption
// survives.
void TBitBtn::setKind(TBitBtnKind Value) {
  if (Value == FKind) return;
  FKind = Value;
  if (Value != bkCustom) {
    const TKindInfo I = KindInfo(Value);
    setCaption(I.Caption);
    setModalResult(I.Result);
    setDefault(Value == bkOK || Value == bkYes);
    setCancel(Value == bkCancel || Value == bkNo);
  }
  Invalidate();
}

// The pointer in Value is not kept; FGlyph stays the same object throughout. Null shrinks it to
// nothing, which makes GlyphWidth and PaintGlyph fall back to the kind's picture.
void TBitBtn::setGlyph(TBitmap* Value) {
  if (Value)
    FGlyph->Assign(Value);
  else
    FGlyph->setSize(0, 0);
  Invalidate();
}

void TBitBtn::setSpacing(Integer Value) {
  if (Value == FSpacing) return;
  FSpacing = Value;
  Invalidate();
}

void TBitBtn::Click() {
  // Runs the click event before closing the form and bypasses TButton::Click, so the form's modal
  // result is not set here. A disabled or hidden button falls through to TButton::Click, which
  // returns at once.
  if (FKind == bkClose && FEnabled && Showing()) {
    TCustomControl::Click();
    if (TForm* Form = GetParentForm(this)) Form->Close();
    return;
  }
  TButton::Click();
}

// Zero makes Paint skip both PaintGlyph and the gap, so a custom button without a picture is laid
// out like a plain one.
Integer TBitBtn::GlyphWidth() {
  if (!FGlyph->Empty()) return FGlyph->getWidth();
  return FKind == bkCustom ? 0 : kKindGlyph;
}

void TBitBtn::PaintGlyph(TCanvas* Canvas, TRect& Content) {
  if (!FGlyph->Empty()) {
    const Integer GW = FGlyph->getWidth(), GH = FGlyph->getHeight();
    const Integer X = Content.Left, Y = Content.Top + (Content.Height() - GH) / 2;
    // The bottom-left pixel's colour is the background of the picture.
    const TColor Transparent = FGlyph->getCanvas()->Pixels(0, GH - 1);
    for (Integer J = 0; J < GH; ++J)
      for (Integer I = 0; I < GW; ++I) {
        const TColor P = FGlyph->getCanvas()->Pixels(I, J);
        if (P == Transparent) continue;
        Canvas->setPixels(X + I, Y + J, FEnabled ? P : clGrayText);
      }
    return;
  }
  DrawKindGlyph(Canvas, FKind, Content, FEnabled);
}
