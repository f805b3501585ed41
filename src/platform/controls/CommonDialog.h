// TCommonDialog: what the standard dialogs share. Execute builds the
// dialog's form out of the standard controls and runs it modally; while it
// runs, getForm() is that form (OnShow is the moment to look at it), so that
// a program or a test can reach its controls by name.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/Classes.h"
#include "platform/forms/Form.h"

class TCommonDialog : public TComponent {
 public:
  explicit TCommonDialog(TComponent* AOwner);
  ~TCommonDialog() override;
  // True when the user confirmed the dialog.
  virtual Boolean Execute() = 0;
  // The dialog's form while it is shown, else nullptr.
  TForm* getForm() const { return FForm; }
  // The form's caption; empty for the dialog's usual one.
  const std::string& getTitle() const { return FTitle; }
  void setTitle(const std::string& Value) { FTitle = Value; }

  TNotifyEvent OnShow;
  TNotifyEvent OnClose;

 protected:
  // Shows Form modally (OnShow once it is up, OnClose after it has gone)
  // and returns its modal result; the form stays the caller's.
  TModalResult RunModal(TForm* Form);
  TForm* FForm = nullptr;

 private:
  std::string FTitle;
};

// Pieces the dialogs are built from: controls placed at fixed positions,
// named so that they can be found (TComponent::FindComponent on the form).
namespace DialogParts {

// A dialog form: its caption, client size, centred on the screen, font Arial 8 pt.
TForm* NewForm(const std::string& Caption, Integer ClientWidth, Integer ClientHeight);

// A control of the form that holds Parent, named Name, showing Caption.
template <typename T>
T* Add(TWinControl* Parent, const std::string& Name, const std::string& Caption, Integer Left, Integer Top,
       Integer Width, Integer Height) {
  TComponent* Owner = GetParentForm(Parent);
  auto* C = new T(Owner ? Owner : Parent);
  if (!Name.empty()) C->setName(Name);
  C->setCaption(Caption);
  C->SetBounds(Left, Top, Width, Height);
  C->setParent(Parent);
  return C;
}

}  // namespace DialogParts

RILO_END_EXPORTS
