// The registration of the package with the designer: one row per unit, each
// naming the components it puts on the palette page "VSK" and the property
// editors it binds. Register runs every row once and installs the
// design-time confirmation of the Object Pascal highlighter's group changes.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>
#include <vector>

#include "platform/designer/DesignRegistry.h"

constexpr const char* kPackageName = "RMemoPack4";
constexpr const char* kPackageDescription = "RiloMemo and accessory components";
constexpr const char* kPalettePage = "VSK";

// A property editor a unit binds: the property's type, the component class
// and the property's name it applies to, and the editor class.
struct TPropertyEditorRow {
  const char* PropertyType;
  TComponentClass ComponentClass;
  const char* PropertyName;
  TPropertyEditorClass EditorClass;
};

// What one unit registers: its components, in palette order, and its
// property editors.
struct TRegistrationRow {
  const char* Unit;
  std::vector<TComponentClass> Components;
  std::vector<TPropertyEditorRow> Editors;
};

// The units in the order they register.
const std::vector<TRegistrationRow>& RegistrationTable();

// Runs the registration procedure of every unit; later calls do nothing.
void Register();

// Asks, in a confirmation box with OK and Cancel, whether a change may go
// on; the Object Pascal highlighter's group changes ask it at design time.
Boolean ConfirmByMessageBox(const std::string& Message);

RILO_END_EXPORTS
