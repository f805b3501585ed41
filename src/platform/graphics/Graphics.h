// The graphics classes of the component framework: colours, fonts, pens,
// brushes, canvases, bitmaps and pictures.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/Pen.h"
#include "platform/graphics/Picture.h"

RILO_END_EXPORTS
