// The checked class cast of the framework: an object taken as one of its
// classes, refused when it is of another.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Exceptions.h"
#include "platform/classes/Object.h"

// Object as a T: the object itself when it is a T or a descendant, nil for
// nil; any other object raises EInvalidCast "Invalid class typecast".
template <class T>
T* ClassCast(TObject* Object) {
  if (!Object) return nullptr;
  T* Result = dynamic_cast<T*>(Object);
  if (!Result) RaiseInvalidCast();
  return Result;
}

RILO_END_EXPORTS
