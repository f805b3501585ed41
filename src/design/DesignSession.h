// A form file opened for designing: its form read with every component in
// design mode, the designer that the property editors report their changes
// to, and the form written back.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/designer/DesignRegistry.h"

// Invariants: the form and every component it owns are designing; Modified
// is set by every change reported since the file was read or last saved.
class TDesignSession : public TFormDesigner {
 public:
  // Registers the package and reads the file; its document must be one
  // TForm (EReadError otherwise, with the place of the fault).
  explicit TDesignSession(const std::string& FileName);
  ~TDesignSession() override;
  TDesignSession(const TDesignSession&) = delete;
  TDesignSession& operator=(const TDesignSession&) = delete;

  const std::string& getFileName() const { return FFileName; }
  TForm* getForm() const { return FForm; }
  TComponent* GetRoot() const override { return FForm; }
  void Modified() override;
  Boolean IsModified() const { return FModified; }
  // Called after every reported change.
  TNotifyEvent OnModified;

  // The form's components that are on the palette, in the form's order.
  std::vector<TComponent*> DesignedComponents() const;
  // The component of the form of that name (case ignored), nullptr if none.
  TComponent* FindDesigned(const std::string& Name) const;
  // The property editors of a component, one per property.
  std::vector<TPropertyEditorBinding> PropertyEditorsOf(TComponent* Component) const;
  // An editor of Component's property for this designer; EPropertyError
  // "X has no property editor for Y" when there is none.
  std::unique_ptr<TPropertyEditor> EditorOf(TComponent* Component, const std::string& Property);

  // A new component of Class on the form, named after its class with the
  // first free number ("RiloMemo1"), placed on the form when it is a control.
  TComponent* AddComponent(const TComponentClass& Class);

  // The form as a form file.
  std::string FormText() const;
  // Writes the form file (to the file read when Name is empty) and clears Modified.
  void Save(const std::string& Name = "");

 private:
  std::string FFileName;
  TForm* FForm = nullptr;
  Boolean FModified = false;
};

RILO_END_EXPORTS
