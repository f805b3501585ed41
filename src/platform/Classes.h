// The component framework in one include: objects, components, lists, strings,
// streams and the filer.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Exceptions.h"
#include "platform/Types.h"
#include "platform/classes/ClassCast.h"
#include "platform/classes/Component.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormFile.h"
#include "platform/classes/List.h"
#include "platform/classes/Object.h"
#include "platform/classes/Streams.h"
#include "platform/classes/Strings.h"

RILO_END_EXPORTS
