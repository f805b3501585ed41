// Class references of the designer: what it needs of a component class for
// which it has no instance yet (the palette, the property-editor bindings).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <string>
#include <typeinfo>

#include "platform/classes/Component.h"

// A component class: its name, how to make one, and whether an object is of
// the class or of a descendant.
struct TComponentClass {
  std::string ClassName;
  std::function<TComponent*(TComponent* AOwner)> Create;
  std::function<bool(const TObject* Object)> IsInstance;

  bool InheritsFrom(const TObject* Object) const { return Object && IsInstance && IsInstance(Object); }
};

// The class reference of T (T(TComponent* AOwner) makes one).
template <typename T>
TComponentClass ClassOf() {
  return TComponentClass{ClassNameOf(typeid(T)), [](TComponent* AOwner) -> TComponent* { return new T(AOwner); },
                         [](const TObject* Object) { return dynamic_cast<const T*>(Object) != nullptr; }};
}

RILO_END_EXPORTS
