// Property editors: what the designer's property list uses to show a
// property of the selected components and to change it. An editor class is
// bound to a property of a component class (DesignRegistry.h); the designer
// makes one for the components selected, asks GetAttributes what it offers,
// shows GetValue and, for an editor with paDialog, calls Edit from the
// ellipsis button.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Classes.h"

enum TPropertyAttribute : Byte {
  paValueList,      // GetValues offers a list of values
  paSubProperties,  // the value has properties of its own
  paDialog,         // the ellipsis button calls Edit
  paMultiSelect,    // can edit several selected components at once
  paAutoUpdate,     // SetValue runs on every change of the text, not only when it is confirmed
  paSortList,
  paReadOnly,       // the value cannot be typed
  paRevertable      // the value can be put back to what it was
};
using TPropertyAttributes = TSet<TPropertyAttribute, uint16_t>;

// A value the property editor cannot take.
class EPropertyError : public Exception {
 public:
  using Exception::Exception;
};

// The designer that a property editor works for: the form being designed.
class TFormDesigner {
 public:
  virtual ~TFormDesigner() = default;
  // The form (or the components on it) changed: it needs saving.
  virtual void Modified() = 0;
  // The component at the root of what is designed (the form).
  virtual TComponent* GetRoot() const = 0;
};

// How the editor reaches the property's value as text; properties that hold
// an object have none.
struct TPropertyAccess {
  std::function<std::string(TPersistent* Instance)> GetStr;
  std::function<void(TPersistent* Instance, const std::string& Value)> SetStr;
};

// Invariants: the selection holds at least one component; the property name
// and type are those of the binding the editor was made for.
class TPropertyEditor : public TObject {
 public:
  TPropertyEditor(TFormDesigner* ADesigner, std::vector<TPersistent*> Components, std::string PropName,
                  std::string PropType, TPropertyAccess Access = {});

  // What the editor offers; the base: paRevertable.
  virtual TPropertyAttributes GetAttributes();
  // The value shown in the property list; the base: empty.
  virtual std::string GetValue();
  // Takes a typed value; the base refuses with EPropertyError "Invalid property value".
  virtual void SetValue(const std::string& Value);
  // Opens the editor's dialog; the base does nothing.
  virtual void Edit();

  // Component Index of the selection (ERangeError "List index out of bounds").
  TPersistent* GetComponent(Integer Index) const;
  Integer PropCount() const { return static_cast<Integer>(FComponents.size()); }
  TFormDesigner* Designer() const { return FDesigner; }
  const std::string& GetName() const { return FPropName; }
  const std::string& GetPropType() const { return FPropType; }
  // Tells the designer that the form changed.
  void Modified();

 protected:
  // The property as text, of the first component / set on every component;
  // EPropertyError "Invalid property value" when the property has no text.
  std::string GetStrValue();
  void SetStrValue(const std::string& Value);

 private:
  TFormDesigner* FDesigner;
  std::vector<TPersistent*> FComponents;
  std::string FPropName;
  std::string FPropType;
  TPropertyAccess FAccess;
};

// The editor of string properties: the value is the property's text.
class TStringProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& Value) override;
};

RILO_END_EXPORTS
