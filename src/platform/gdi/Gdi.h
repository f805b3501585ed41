// The whole Win32-like drawing layer.
#pragma once
#include "platform/Export.h"
// Gathers the drawing layer's headers behind one include, so users need not pick them singly; it
// declares nothing itself.
RILO_BEGIN_EXPORTS

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/gdi/TextOutput.h"
#include "platform/gdi/VectorDC.h"

RILO_END_EXPORTS
