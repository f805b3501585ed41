/*
 * Supplies the default behaviour of property editors and the plain string editor built on it.
 * Values pass through the two access functions: reading takes the text of the first selected
 * component, writing sets all of them and then tells the designer.
 */
#include "platform/designer/PropertyEditor.h"

#include <utility>

namespace {

[[noreturn]] void InvalidValue() { throw EPropertyError("Invalid property value"); }

}  // namespace

TPropertyEditor::TPropertyEditor(TFormDesigner* ADesigner, std::vector<TPersistent*> Components, std::string PropName,
                                 std::string PropType, TPropertyAccess Access)
    : FDesigner(ADesigner),
      FComponents(std::move(Components)),
      FPropName(std::move(PropName)),
      FPropType(std::move(PropType)),
      FAccess(std::move(Access)) {
  // Tests the member, since the parameter has been moved from. GetStrValue relies on this check
  // when it takes the first component.
  if (FComponents.empty()) throw EPropertyError("A property editor needs a selected component");
}

TPropertyAttributes TPropertyEditor::GetAttributes() { return TPropertyAttributes{paRevertable}; }

std::string TPropertyEditor::GetValue() { return ""; }

void TPropertyEditor::SetValue(const std::string&) { InvalidValue(); }

void TPropertyEditor::Edit() {}

TPersistent* TPropertyEditor::GetComponent(Integer Index) const {
  if (Index < 0 || Index >= PropCount()) RaiseRangeError();
  return FComponents[static_cast<size_t>(Index)];
}

void TPropertyEditor::Modified() {
  // An editor may work without a designer; the change is then reported to nobody.
  if (FDesigner) FDesigner->Modified();
}

std::string TPropertyEditor::GetStrValue() {
  if (!FAccess.GetStr) InvalidValue();
  return FAccess.GetStr(FComponents.front());
}

void TPropertyEditor::SetStrValue(const std::string& Value) {
  // Checked before the loop, so a property without text access leaves every component as it was.
  if (!FAccess.SetStr) InvalidValue();
  for (TPersistent* C : FComponents) FAccess.SetStr(C, Value);
  Modified();
}

TPropertyAttributes TStringProperty::GetAttributes() { return TPropertyAttributes{paMultiSelect, paRevertable}; }

std::string TStringProperty::GetValue() { return GetStrValue(); }

void TStringProperty::SetValue(const std::string& Value) { SetStrValue(Value); }
