/*
 * Builds a message form from a text, a type and a set of buttons, and runs it modally.
 * CreateMessageDialog does the building: it measures the text, places the label, the optional icon
 * and the button row, and sizes the client area around them. MessageDlg, ShowMessage and
 * MessageBox each get their form from it, show it and delete it again, also when ShowModal throws.
 * MessageBox first translates its flag word into a type and a button set.
 */
#include "platform/controls/MessageDialog.h"

#include <algorithm>
#include <vector>

#include "platform/Forms.h"
#include "platform/controls/Button.h"
#include "platform/controls/CommonDialog.h"
#include "platform/controls/Label.h"
#include "platform/controls/PaintBox.h"
#include "platform/gdi/Gdi.h"

namespace {

struct TButtonInfo {
  const char* Name;
  const char* Caption;
  TModalResult Result;
};

// Indexed by TMsgDlgBtn, so the entries must stand in the order of that enum: CreateMessageDialog
// takes kButtons[B] and later turns an entry's address back into its TMsgDlgBtn.
const TButtonInfo kButtons[] = {
    {"Yes", "&Yes", mrYes},           {"No", "&No", mrNo},          {"OK", "OK", mrOk},
    {"Cancel", "Cancel", mrCancel},   {"Abort", "&Abort", mrAbort}, {"Retry", "&Retry", mrRetry},
    {"Ignore", "&Ignore", mrIgnore},  {"All", "&All", mrAll},       {"NoToAll", "N&o to All", mrNoToAll},
    {"YesToAll", "Yes to &All", mrYesToAll}, {"Help", "&Help", mrNone},
};

const char* CaptionOf(TMsgDlgType T) {
  switch (T) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    default: return nullptr;
  }
}

// The icon: a yellow triangle with "!", a red disc with a cross, a blue disc
// with "i" or "?".
void DrawIcon(TCanvas* C, TMsgDlgType T) {
  const TRect Box(0, 0, 32, 32);
  C->getPen()->setColor(clBlack);
  C->getPen()->setWidth(1);
  C->getFont()->setName("Arial");
  C->getFont()->setHeight(-22);
  C->getFont()->setStyle({TFontStyle::fsBold});
  C->getBrush()->setStyle(bsSolid);
  // Draws the one character S centred in the icon. Top lowers only the upper edge of the
  // rectangle, so the centre moves by half of it: 4 puts the "!" 2 pixels lower, into the wider
  // part of the triangle. The brush is clear while the text is drawn so that no background box
  // covers the shape.
  auto Letter = [&](const char* S, TColor Ink, Integer Top) {
    C->getFont()->setColor(Ink);
    C->getBrush()->setStyle(bsClear);
    RECT R(Box.Left, Box.Top + Top, Box.Right, Box.Bottom);
    DrawText(C->getHandle(), S, 1, &R, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    C->getBrush()->setStyle(bsSolid);
  };
  switch (T) {
    case mtWarning: {
      // A triangle filled row by row.
      C->getBrush()->setColor(clYellow);
      for (Integer Y = 2; Y < 30; ++Y) {
        // The half width grows by one pixel every two rows: row 2 fills 15 to 17, row 29 fills 2
        // to 30, which stays within the outline drawn afterwards.
        const Integer Half = (Y - 2) / 2 + 1;
        C->FillRect(TRect(16 - Half, Y, 16 + Half, Y + 1));
      }
      C->getPen()->setColor(clBlack);
      C->MoveTo(16, 1);
      C->LineTo(1, 30);
      C->LineTo(31, 30);
      C->LineTo(16, 1);
      Letter("!", clBlack, 4);
      break;
    }
    case mtError:
      C->getBrush()->setColor(clRed);
      C->Ellipse(1, 1, 31, 31);
      C->getPen()->setColor(clWhite);
      // Each diagonal is drawn three times, shifted by -1, 0 and 1 pixel, to get a thick cross
      // from a pen of width 1.
      for (Integer D = -1; D <= 1; ++D) {
        C->MoveTo(10 + D, 10);
        C->LineTo(22 + D, 22);
        C->MoveTo(22 + D, 10);
        C->LineTo(10 + D, 22);
      }
      break;
    case mtInformation:
    case mtConfirmation:
      C->getBrush()->setColor(clBlue);
      C->Ellipse(1, 1, 31, 31);
      Letter(T == mtInformation ? "i" : "?", clWhite, 0);
      break;
    default: break;
  }
}

}  // namespace

TForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  // At least one button is needed: with none, the row width computed below would be 0 * 83 - 8 =
  // -8.
  if (Buttons.Empty()) Buttons = TMsgDlgButtons{mbOK};
  const char* Caption = CaptionOf(DlgType);
  TForm* F = DialogParts::NewForm(Caption ? Caption : Application->getTitle(), 200, 100);
  const bool HasIcon = DlgType != mtCustom;
  const Integer Margin = 12, IconRoom = HasIcon ? 32 + 12 : 0;
  // The message, wrapped at a readable width, only as wide as its longest line.
  TCanvas Measure;
  HDC DC = CreateScreenDC();
  Measure.setHandle(DC);
  Measure.setFont(F->getFont());
  RECT R(0, 0, 340, 0);
  // DT_CALCRECT draws nothing; it shrinks or grows R to the wrapped text, starting from a width of
  // 340. The flags must agree with the label's settings below (word wrap, '&' shown as it is), or
  // the label would break its lines differently from what was measured.
  DrawText(Measure.getHandle(), Msg.c_str(), -1, &R, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  // The canvas lets go of the DC before the DC is deleted.
  Measure.setHandle(nullptr);
  DeleteDC(DC);
  auto* Text = new TLabel(F);
  Text->setName("Message");
  Text->setAutoSize(false);
  Text->setShowAccelChar(false);
  Text->setWordWrap(true);
  Text->setCaption(Msg);
  // The minimum of 1 by 13 keeps the label's size positive for an empty message.
  Text->SetBounds(Margin + IconRoom, Margin, std::max<Integer>(R.Width(), 1), std::max<Integer>(R.Height(), 13));
  Text->setParent(F);
  if (HasIcon) {
    auto* Icon = new TPaintBox(F);
    Icon->setName("Image");
    Icon->SetBounds(Margin, Margin, 32, 32);
    // The handler belongs to the paint box whose pointer it captures, so the pointer lives as long
    // as the handler. DlgType is captured by value because this function has returned by the time
    // the box is painted.
    Icon->OnPaint = [Icon, DlgType](TObject*) { DrawIcon(Icon->getCanvas(), DlgType); };
    Icon->setParent(F);
  }
  // The buttons, centred below.
  std::vector<const TButtonInfo*> Shown;
  // Walks the enum, not the caller's list, so the buttons stand in enum order from left to right:
  // {mbNo, mbYes} still shows Yes first.
  for (Integer B = mbYes; B <= mbHelp; ++B)
    if (Buttons.Contains(static_cast<TMsgDlgBtn>(B))) Shown.push_back(&kButtons[B]);
  // When none of the preferred buttons is present, both choices end at mbOK, which then matches no
  // button in the loop below. Abort, Retry, Ignore thus makes Retry the default and leaves no
  // button as the cancel one.
  const TMsgDlgBtn Default = Buttons.Contains(mbOK) ? mbOK : Buttons.Contains(mbYes) ? mbYes : Buttons.Contains(mbRetry) ? mbRetry : mbOK;
  const TMsgDlgBtn Cancel = Buttons.Contains(mbCancel) ? mbCancel : Buttons.Contains(mbNo) ? mbNo : mbOK;
  const Integer BW = 75, BH = 25, Gap = 8;
  const Integer Row = static_cast<Integer>(Shown.size()) * (BW + Gap) - Gap;
  const Integer Top = Margin + std::max<Integer>(HasIcon ? 32 : 0, Text->getHeight()) + 16;
  // The wider of the button row and the message line wins. Yes, No, Cancel with an icon and a text
  // 100 wide: Row is 3 * 83 - 8 = 241, so Width is max(24 + 241, 24 + 44 + 100) = 265 and the
  // first button starts at (265 - 241) / 2 = 12.
  const Integer Width = std::max(Margin * 2 + Row, Margin * 2 + IconRoom + Text->getWidth());
  F->setClientWidth(Width);
  F->setClientHeight(Top + BH + Margin);
  Integer X = (Width - Row) / 2;
  for (const TButtonInfo* I : Shown) {
    auto* B = DialogParts::Add<TButton>(F, I->Name, I->Caption, X, Top, BW, BH);
    // The entry's offset in the table is its TMsgDlgBtn value.
    const auto Which = static_cast<TMsgDlgBtn>(I - kButtons);
    B->setModalResult(I->Result);
    B->setDefault(Which == Default);
    B->setCancel(Which == Cancel);
    if (Which == Default) F->setActiveControl(B);
    X += BW + Gap;
  }
  // The buttons' letters choose them without Alt too: the buttons want no characters.
  return F;
}

Integer MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx) {
  (void)HelpCtx;
  TForm* F = CreateMessageDialog(Msg, DlgType, Buttons);
  Integer R = mrCancel;
  try {
    R = F->ShowModal();
  } catch (...) {
    delete F;
    throw;
  }
  delete F;
  return R;
}

void ShowMessage(const std::string& Msg) {
  TForm* F = CreateMessageDialog(Msg, mtCustom, TMsgDlgButtons{mbOK});
  try {
    F->ShowModal();
  } catch (...) {
    delete F;
    throw;
  }
  delete F;
}

Integer MessageBox(const std::string& Text, const std::string& Caption, Cardinal Flags) {
  TMsgDlgButtons Buttons;
  // The low four bits choose the buttons, the next four the icon, and higher bits the default
  // button. For example 0x124 is MB_YESNO (0x4), MB_ICONQUESTION (0x20) and MB_DEFBUTTON2 (0x100):
  // Yes and No with a "?", and No as the default.
  switch (Flags & 0xF) {
    case MB_OKCANCEL: Buttons = mbOKCancel; break;
    case MB_ABORTRETRYIGNORE: Buttons = mbAbortRetryIgnore; break;
    case MB_YESNOCANCEL: Buttons = mbYesNoCancel; break;
    case MB_YESNO: Buttons = TMsgDlgButtons{mbYes, mbNo}; break;
    case MB_RETRYCANCEL: Buttons = TMsgDlgButtons{mbRetry, mbCancel}; break;
    default: Buttons = TMsgDlgButtons{mbOK}; break;
  }
  TMsgDlgType Type = mtCustom;
  switch (Flags & 0xF0) {
    case MB_ICONHAND: Type = mtError; break;
    case MB_ICONQUESTION: Type = mtConfirmation; break;
    case MB_ICONEXCLAMATION: Type = mtWarning; break;
    case MB_ICONASTERISK: Type = mtInformation; break;
    default: break;
  }
  TForm* F = CreateMessageDialog(Text, Type, Buttons);
  // Replaces the caption that CreateMessageDialog derived from the type.
  F->setCaption(Caption);
  // MB_DEFBUTTON2 / 3: another button is the default one.
  const Integer DefaultAt = (Flags & MB_DEFBUTTON3) ? 2 : (Flags & MB_DEFBUTTON2) ? 1 : -1;
  if (DefaultAt >= 0) {
    Integer I = 0;
    for (Integer K = 0; K < F->ControlCount(); ++K)
      if (auto* B = dynamic_cast<TButton*>(F->Controls(K))) {
        B->setDefault(I == DefaultAt);
        if (I == DefaultAt) F->setActiveControl(B);
        ++I;
      }
  }
  Integer R = mrCancel;
  try {
    R = F->ShowModal();
  } catch (...) {
    delete F;
    throw;
  }
  delete F;
  return R;
}
