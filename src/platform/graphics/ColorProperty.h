// Colours in form files: a colour that has a name is stored as its
// identifier (clRed, clWindow), any other as its integer value; both forms are
// read back.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <string>

#include "platform/Types.h"

class TFiler;

// The name of a named colour; false for any other value.
bool ColorToIdent(TColor Color, std::string& Ident);
// The colour a name stands for (compared without case); false for an unknown name.
bool IdentToColor(const std::string& Ident, TColor& Color);

// A colour property stored when it differs from Default. Reading an unknown
// name raises EReadError "Invalid property value: "X" is not a colour".
void DefineColorProperty(TFiler* Filer, const std::string& Name, std::function<TColor()> Get,
                         std::function<void(TColor)> Set, TColor Default);
// The same, stored when HasData is set.
void DefineColorProperty(TFiler* Filer, const std::string& Name, std::function<TColor()> Get,
                         std::function<void(TColor)> Set, bool HasData);

RILO_END_EXPORTS
