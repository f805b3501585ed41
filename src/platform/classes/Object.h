// The roots of the class hierarchy: TObject and the assignable, streamable
// TPersistent.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>
#include <typeinfo>

#include "platform/Types.h"

class TFiler;

// The class name of a type as ClassName reports it, for code that has a class
// but no instance of it (class references, registries).
std::string ClassNameOf(const std::type_info& Type);

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();

  // The class name without namespaces or template arguments, e.g. "TStringList".
  virtual std::string ClassName() const;
};

class TPersistent : public TObject {
 public:
  // Copies Source into this object. The default asks Source to do it
  // (AssignTo) and raises EConvertError "Cannot assign a X to a Y" when neither
  // side knows how; a nil Source names "nil".
  virtual void Assign(TPersistent* Source);

  // Declares the custom form-file properties of the object; the default has none.
  virtual void DefineProperties(TFiler* Filer);

 protected:
  virtual void AssignTo(TPersistent* Dest);
  [[noreturn]] void AssignError(TPersistent* Source);

  friend class TWriter;
  friend class TReader;
};

RILO_END_EXPORTS
