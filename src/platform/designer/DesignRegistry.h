// The designer's registry: component classes by palette page, property-editor
// classes bound to (property type, component class, property name), and the
// palette pictures of the classes. Registration procedures fill it; the
// designer reads it.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/designer/ComponentClass.h"
#include "platform/designer/PropertyEditor.h"

class TBitmap;
class TCanvas;

// A property-editor class: its name and how to make one for a selection.
struct TPropertyEditorClass {
  std::string ClassName;
  std::function<std::unique_ptr<TPropertyEditor>(TFormDesigner* Designer, std::vector<TPersistent*> Selection,
                                                 const std::string& PropName, const std::string& PropType)>
      Create;
};

// The class reference of a property editor T (made as T(Designer, Selection, PropName, PropType)).
template <typename T>
TPropertyEditorClass EditorClassOf() {
  return TPropertyEditorClass{
      ClassNameOf(typeid(T)),
      [](TFormDesigner* Designer, std::vector<TPersistent*> Selection, const std::string& PropName,
         const std::string& PropType) -> std::unique_ptr<TPropertyEditor> {
        return std::make_unique<T>(Designer, std::move(Selection), PropName, PropType);
      }};
}

struct TPropertyEditorBinding {
  std::string PropertyType;  // the class of the property's value, e.g. "TStrings"
  TComponentClass ComponentClass;
  std::string PropertyName;
  TPropertyEditorClass EditorClass;
};

// Puts each class on Page, in order, and lets the form reader create it by
// name. A class keeps the page and place it was first registered with.
void RegisterComponents(const std::string& Page, const std::vector<TComponentClass>& Classes);
// Binds EditorClass to the property PropertyName of ComponentClass and its
// descendants; a later binding of the same property of the same class replaces it.
void RegisterPropertyEditor(const std::string& PropertyType, const TComponentClass& ComponentClass,
                            const std::string& PropertyName, const TPropertyEditorClass& EditorClass);

// The pages in the order they were first used, and the classes of one page.
std::vector<std::string> PalettePages();
std::vector<TComponentClass> PaletteClasses(const std::string& Page);
// The page the class named ClassName is on; empty when it is on none.
std::string PalettePageOf(const std::string& ClassName);
// The palette class of an object: the registered class it is of, the most
// recently registered one when several match; nullopt when none does.
std::optional<TComponentClass> PaletteClassOf(const TObject* Object);

// The property editors that apply to Component, one per property name, in
// the order of registration: for each name the last binding registered for
// a class that Component is of.
std::vector<TPropertyEditorBinding> PropertyEditorsFor(const TObject* Component);
// The binding for one property of Component (names compared without case).
std::optional<TPropertyEditorBinding> FindPropertyEditor(const TObject* Component, const std::string& PropertyName);
// An editor of the binding's class for Selection, working for Designer.
std::unique_ptr<TPropertyEditor> MakePropertyEditor(const TPropertyEditorBinding& Binding, TFormDesigner* Designer,
                                                    std::vector<TPersistent*> Selection);

// Palette pictures, by resource name (a class's is its name in capitals).
using TPalettePainter = std::function<void(TCanvas* Canvas, const TRect& Area)>;
void RegisterPaletteBitmap(const std::string& ResourceName, TPalettePainter Painter);
Boolean HasPaletteBitmap(const std::string& ResourceName);
// The picture of a class, Size x Size pixels, owned by the caller; nullptr
// when no picture is named after the class.
TBitmap* LoadPaletteBitmap(const std::string& ClassName, Integer Size = 24);

RILO_END_EXPORTS
