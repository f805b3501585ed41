/*
 * Turns runtime type information into plain class names and routes assignment between persistent
 * objects. Assign hands the work to the source's AssignTo, whose default calls back AssignError on
 * the destination, so the message can name both classes.
 */
#include "platform/classes/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/Exceptions.h"

TObject::~TObject() = default;

std::string TObject::ClassName() const { return ClassNameOf(typeid(*this)); }

std::string ClassNameOf(const std::type_info& Type) {
  const char* mangled = Type.name();
  int status = 0;
  // The demangler returns a malloc'ed buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  // Keep the part after the last scope operator outside brackets, then drop
  // its template arguments: "ns::TList<int>" -> "TList", "f()::TLocal" -> "TLocal".
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    char c = name[i];
    // In "ns::TList<a::B>" the second "::" sits at depth 1, so start stays at 4.
    if (c == '<' || c == '(') ++depth;
    else if (c == '>' || c == ')') --depth;
    else if (depth == 0 && c == ':' && name[i + 1] == ':') start = i + 2;
  }
  name.erase(0, start);
  if (size_t lt = name.find('<'); lt != std::string::npos) name.erase(lt);
  return name;
}

void TPersistent::Assign(TPersistent* Source) {
  if (Source) {
    Source->AssignTo(this);
    return;
  }
  AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* Source) {
  const std::string from = Source ? Source->ClassName() : std::string("nil");
  throw EConvertError("Cannot assign a " + from + " to a " + ClassName());
}

void TPersistent::DefineProperties(TFiler*) {}
