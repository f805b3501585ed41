// Window message record and the message numbers the components use.
#pragma once

#include "platform/Types.h"

struct TMessage {
  Cardinal Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

constexpr Cardinal WM_USER = 0x0400;
constexpr Cardinal CM_BASE = 0xB000;
constexpr Cardinal CM_FONTCHANGED = CM_BASE + 14;
constexpr Cardinal CM_TEXTCHANGED = CM_BASE + 18;
