// Small value types shared by the controls and the components built on them.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Types.h"

// Horizontal placement of text.
enum TAlignment : Byte { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
// Vertical placement of text.
enum TTextLayout : Byte { tlTop = 0, tlCenter = 1, tlBottom = 2 };
// Which standard scroll bars a control's window has.
enum TScrollStyle : Byte { ssNone = 0, ssHorizontal = 1, ssVertical = 2, ssBoth = 3 };
// The frame of a form; a control's frame (TBorderStyle) is bsNone or bsSingle
// (a sunken edge with Ctl3D).
enum TFormBorderStyle : Byte { bsNone = 0, bsSingle = 1, bsSizeable = 2, bsDialog = 3, bsToolWindow = 4, bsSizeToolWin = 5 };
using TBorderStyle = TFormBorderStyle;
// The edges of panels and bevels.
enum TBevelCut : Byte { bvNone = 0, bvLowered = 1, bvRaised = 2, bvSpace = 3 };

// What a control is like (ControlStyle):
//   csOpaque        it paints every pixel of its bounds itself
//   csReplicatable  a container may paint copies of it (csPaintCopy below)
enum TControlStyleItem : Byte { csOpaque, csReplicatable };
using TControlStyle = TSet<TControlStyleItem, uint8_t>;
// What a control is doing (ControlState):
//   csPaintCopy     the WM_PAINT being handled paints a copy of the control for
//                   another record onto the DC in wParam, not the control itself
enum TControlStateItem : Byte { csPaintCopy };
using TControlState = TSet<TControlStateItem, uint8_t>;
RILO_END_EXPORTS
