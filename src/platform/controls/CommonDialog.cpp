/*
 * Runs a form modally with the dialog's own events around it, and builds the bare fixed-border
 * form that a dialog then fills with controls.
 */
#include "platform/controls/CommonDialog.h"

#include "platform/Forms.h"

TCommonDialog::TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

TCommonDialog::~TCommonDialog() = default;

TModalResult TCommonDialog::RunModal(TForm* Form) {
  FForm = Form;
  // The form's earlier handler is kept in the closure and runs ahead of the dialog's.
  TNotifyEvent Previous = Form->OnShow;
  Form->OnShow = [this, Previous](TObject* Sender) {
    if (Previous) Previous(Sender);
    if (OnShow) OnShow(this);
  };
  TModalResult Result = mrCancel;
  try {
    Result = Form->ShowModal();
  } catch (...) {
    FForm = nullptr;
    throw;
  }
  // Cleared before OnClose, so getForm() is already null there; an exception skips OnClose.
  FForm = nullptr;
  if (OnClose) OnClose(this);
  return Result;
}

namespace DialogParts {

TForm* NewForm(const std::string& Caption, Integer ClientWidth, Integer ClientHeight) {
  auto* F = new TForm(nullptr);
  F->setCaption(Caption);
  F->getFont()->setName("Arial");
  F->getFont()->setSize(8);
  F->setPosition(poScreenCenter);
  F->setBorderStyle(bsDialog);
  F->SetBounds(0, 0, ClientWidth, ClientHeight);
  return F;
}

}  // namespace DialogParts
