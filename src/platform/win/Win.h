// The whole Win32-like window layer.
#pragma once
#include "platform/Export.h"
// Gathers the headers of the window layer, so that one include gives a caller windows, messages,
// input, painting, scrolling, the clipboard and snapshots; it declares nothing of its own.
RILO_BEGIN_EXPORTS

#include "platform/win/Backend.h"
#include "platform/win/Beep.h"
#include "platform/win/Caret.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Cursors.h"
#include "platform/win/Focus.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/InputInjection.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "platform/win/PrimarySelection.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/Snapshot.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinTypes.h"
#include "platform/win/Window.h"

RILO_END_EXPORTS
