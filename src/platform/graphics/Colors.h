// TColor values: 0x00BBGGRR for plain colours, 0x80000000 | index for the
// system colours, which ColorToRGB resolves through the classic default scheme.
#pragma once
#include "platform/Export.h"
// Defines the colour constants and the conversion that turns them into RGB values for GDI. Plain
// colours carry their value directly, with red in the low byte, so ColorToRGB only casts them.
// System colours carry an index instead: SystemColor sets the high bit, which makes the TColor
// negative, and ColorToRGB uses that sign to send the low byte to GetSysColor. A colour added here
// also needs a row in kColorNames in ColorProperty.cpp to be stored by name.
RILO_BEGIN_EXPORTS

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"

constexpr TColor SystemColor(Integer Index) { return static_cast<TColor>(0x80000000u | static_cast<uint32_t>(Index)); }

constexpr TColor clBlack = 0x000000;
// The byte order is the reverse of the usual RRGGBB notation: 0x000080 is red 128, while clNavy,
// 0x800000, is blue 128.
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
// This and clDkGray repeat the values of clSilver and clGray, so code that compares colours cannot
// tell the pairs apart.
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
// Read from the low byte up, this is red 166, green 202, blue 240.
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
// clNone and clDefault lie above 0xFFFFFF, so no plain colour can equal them, and their high bit
// is clear, so they are not taken for system colours. Code that gives them a meaning must test for
// them before calling ColorToRGB.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// Indexes of the system colours (COLOR_... in Win32).
constexpr Integer COLOR_SCROLLBAR = 0;
// Each index is also a position in the kSysColors table that GetSysColor reads. Renumbering a
// constant or moving a row there changes colours without any compile error.
constexpr Integer COLOR_BACKGROUND = 1;
constexpr Integer COLOR_ACTIVECAPTION = 2;
constexpr Integer COLOR_INACTIVECAPTION = 3;
constexpr Integer COLOR_MENU = 4;
constexpr Integer COLOR_WINDOW = 5;
constexpr Integer COLOR_WINDOWFRAME = 6;
constexpr Integer COLOR_MENUTEXT = 7;
constexpr Integer COLOR_WINDOWTEXT = 8;
constexpr Integer COLOR_CAPTIONTEXT = 9;
constexpr Integer COLOR_ACTIVEBORDER = 10;
constexpr Integer COLOR_INACTIVEBORDER = 11;
constexpr Integer COLOR_APPWORKSPACE = 12;
constexpr Integer COLOR_HIGHLIGHT = 13;
constexpr Integer COLOR_HIGHLIGHTTEXT = 14;
constexpr Integer COLOR_BTNFACE = 15;
constexpr Integer COLOR_BTNSHADOW = 16;
constexpr Integer COLOR_GRAYTEXT = 17;
constexpr Integer COLOR_BTNTEXT = 18;
constexpr Integer COLOR_INACTIVECAPTIONTEXT = 19;
constexpr Integer COLOR_BTNHIGHLIGHT = 20;
constexpr Integer COLOR_3DDKSHADOW = 21;
constexpr Integer COLOR_3DLIGHT = 22;
constexpr Integer COLOR_INFOTEXT = 23;
constexpr Integer COLOR_INFOBK = 24;
// Index 25 has no constant; the table keeps a filler row for it so that 26 and up still line up.
constexpr Integer COLOR_HOTLIGHT = 26;
constexpr Integer COLOR_GRADIENTACTIVECAPTION = 27;
constexpr Integer COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr Integer COLOR_MENUHILIGHT = 29;
// The last valid index: the table has 31 rows, 0 to 30, and GetSysColor answers black beyond them.
constexpr Integer COLOR_MENUBAR = 30;

// Index 0 becomes 0x80000000, which stays distinct from clBlack, 0, because of the high bit.
constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SystemColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SystemColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SystemColor(COLOR_MENU);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SystemColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SystemColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SystemColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SystemColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
// Index 15 gives 0x8000000F; ColorToRGB masks it back to 15 and gets RGB(212, 208, 200).
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SystemColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);
constexpr TColor clHotLight = SystemColor(COLOR_HOTLIGHT);
constexpr TColor clGradientActiveCaption = SystemColor(COLOR_GRADIENTACTIVECAPTION);
constexpr TColor clGradientInactiveCaption = SystemColor(COLOR_GRADIENTINACTIVECAPTION);
constexpr TColor clMenuHighlight = SystemColor(COLOR_MENUHILIGHT);
constexpr TColor clMenuBar = SystemColor(COLOR_MENUBAR);

// The classic default RGB value of system colour Index; 0 (black) for an
// index that names no system colour.
COLORREF GetSysColor(Integer Index);

// A plain colour as it is; a system colour (high bit set, including -1) as
// GetSysColor of its low byte. clNone and clDefault pass through unchanged.
COLORREF ColorToRGB(TColor Color);

RILO_END_EXPORTS
