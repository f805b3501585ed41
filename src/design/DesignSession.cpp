/*
 * Reads a form file into a live form in design mode, lets its components be found, added and
 * edited, and writes the form back as text. The constructor builds the form; the other methods
 * work on that one form, which the session owns and deletes. Changes are reported to Modified,
 * which sets the flag before it calls OnModified, so a handler already sees IsModified true. Only
 * a Save that runs to its end clears the flag.
 */
#include "design/DesignSession.h"

#include <fstream>
#include <sstream>

#include "design/Registration.h"
#include "platform/SysUtils.h"

namespace {

std::string ReadFile(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  if (!In) throw EFOpenError("Cannot open file \"" + Name + "\". No such file or directory");
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// Controls read from a form file sit on the form they belong to.
void PlaceControls(TForm* Form) {
  // A control that already has a parent keeps it; only parentless ones are put on the form.
  for (Integer I = 0; I < Form->ComponentCount(); ++I)
    if (auto* C = dynamic_cast<TControl*>(Form->Components(I)); C && !C->getParent()) C->setParent(Form);
}

}  // namespace

TDesignSession::TDesignSession(const std::string& FileName) : FFileName(FileName) {
  Register();
  const std::string Text = ReadFile(FileName);
  // A constructor that throws runs no destructor, so this local pointer frees the form when the
  // text cannot be read; FForm takes it over last.
  std::unique_ptr<TForm> Form(new TForm(nullptr));
  // Designing before reading: what the reader makes is designed from its
  // first property on, as the components expect.
  Form->SetDesigning(true);
  FormTextToComponent(Text, Form.get());
  PlaceControls(Form.get());
  FForm = Form.release();
}

TDesignSession::~TDesignSession() { delete FForm; }

void TDesignSession::Modified() {
  FModified = true;
  if (OnModified) OnModified(FForm);
}

std::vector<TComponent*> TDesignSession::DesignedComponents() const {
  std::vector<TComponent*> Out;
  for (Integer I = 0; I < FForm->ComponentCount(); ++I)
    if (PaletteClassOf(FForm->Components(I))) Out.push_back(FForm->Components(I));
  return Out;
}

TComponent* TDesignSession::FindDesigned(const std::string& Name) const {
  for (TComponent* C : DesignedComponents())
    if (SameText(C->getName(), Name)) return C;
  return nullptr;
}

std::vector<TPropertyEditorBinding> TDesignSession::PropertyEditorsOf(TComponent* Component) const {
  return PropertyEditorsFor(Component);
}

std::unique_ptr<TPropertyEditor> TDesignSession::EditorOf(TComponent* Component, const std::string& Property) {
  const auto Binding = FindPropertyEditor(Component, Property);
  if (!Binding) throw EPropertyError(Component->getName() + " has no property editor for " + Property);
  return MakePropertyEditor(*Binding, this, {Component});
}

TComponent* TDesignSession::AddComponent(const TComponentClass& Class) {
  const std::string Base = Class.ClassName.size() > 1 && Class.ClassName[0] == 'T' ? Class.ClassName.substr(1)
                                                                                    : Class.ClassName;
  std::string Name;
  // With RiloMemo1 and RiloMemo2 on the form, class TRiloMemo tries N = 1, 2, 3 and yields
  // RiloMemo3; a gap in the numbers is filled first.
  for (Integer N = 1; Name.empty() || FForm->FindComponent(Name); ++N) Name = Base + IntToStr(N);
  std::unique_ptr<TComponent> C(Class.Create(FForm));
  C->setName(Name);
  if (auto* Control = dynamic_cast<TControl*>(C.get())) {
    Control->SetBounds(8, 8, 200, 120);
    Control->setParent(FForm);
  }
  Modified();
  return C.release();
}

std::string TDesignSession::FormText() const { return ComponentToFormText(FForm); }

void TDesignSession::Save(const std::string& Name) {
  const std::string Target = Name.empty() ? FFileName : Name;
  // The text is complete before fmCreate empties the target, so a failure while producing it
  // leaves the old file as it was.
  const std::string Text = FormText();
  TFileStream Out(Target, fmCreate);
  Out.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
  FModified = false;
}
