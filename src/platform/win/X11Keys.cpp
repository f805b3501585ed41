// Key events of the X server as the window layer's virtual keys and code page
// 1252 characters.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <algorithm>

#include "platform/Cp1252.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/X11Display.h"

namespace {

// Keys of the OEM range, as on a US keyboard; the controls look at the
// character a key types, not at these codes.
constexpr Word VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE,
               VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE;

struct TKeyPair {
  KeySym Sym;
  Word Vk;
};

// Keys whose meaning does not depend on the layout.
constexpr TKeyPair FixedKeys[] = {
    {XK_BackSpace, VK_BACK},     {XK_Tab, VK_TAB},           {XK_ISO_Left_Tab, VK_TAB},   {XK_Clear, VK_CLEAR},
    {XK_Return, VK_RETURN},      {XK_KP_Enter, VK_RETURN},   {XK_Pause, VK_PAUSE},        {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},        {XK_Prior, VK_PRIOR},       {XK_Next, VK_NEXT},          {XK_End, VK_END},
    {XK_Home, VK_HOME},          {XK_Left, VK_LEFT},         {XK_Up, VK_UP},              {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},          {XK_Insert, VK_INSERT},     {XK_Delete, VK_DELETE},      {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},      {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},  {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},         {XK_Meta_L, VK_MENU},       {XK_Meta_R, VK_MENU},        {XK_Caps_Lock, VK_CAPITAL},
    {XK_Num_Lock, VK_NUMLOCK},   {XK_Scroll_Lock, VK_SCROLL}, {XK_Menu, VK_APPS},          {XK_Cancel, VK_CANCEL},
    {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD},      {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},   {XK_KP_Home, VK_HOME},      {XK_KP_End, VK_END},         {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},       {XK_KP_Left, VK_LEFT},      {XK_KP_Right, VK_RIGHT},     {XK_KP_Up, VK_UP},
    {XK_KP_Down, VK_DOWN},       {XK_KP_Insert, VK_INSERT},  {XK_KP_Delete, VK_DELETE},   {XK_KP_Begin, VK_CLEAR},
    {XK_semicolon, VK_OEM_1},    {XK_equal, VK_OEM_PLUS},    {XK_comma, VK_OEM_COMMA},    {XK_minus, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},  {XK_slash, VK_OEM_2},       {XK_grave, VK_OEM_3},        {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},    {XK_bracketright, VK_OEM_6}, {XK_apostrophe, VK_OEM_7},
};

Word VkOfSym(KeySym Sym) {
  if (Sym >= XK_a && Sym <= XK_z) return static_cast<Word>('A' + (Sym - XK_a));
  if (Sym >= XK_A && Sym <= XK_Z) return static_cast<Word>(Sym);
  if (Sym >= XK_0 && Sym <= XK_9) return static_cast<Word>(Sym);
  if (Sym >= XK_F1 && Sym <= XK_F12) return static_cast<Word>(VK_F1 + (Sym - XK_F1));
  if (Sym >= XK_KP_0 && Sym <= XK_KP_9) return static_cast<Word>(VK_NUMPAD0 + (Sym - XK_KP_0));
  for (const TKeyPair& P : FixedKeys)
    if (P.Sym == Sym) return P.Vk;
  return 0;
}

// Keysyms of the characters of code page 1252 outside Latin-1 that have
// names of their own (the others come as Unicode keysyms).
constexpr std::pair<KeySym, char32_t> NamedSyms[] = {
    {0x20ac, 0x20AC},  // EuroSign
    {0x1a9, 0x0160},   // Scaron
    {0x1b9, 0x0161},   // scaron
    {0x1ae, 0x017D},   // Zcaron
    {0x1be, 0x017E},   // zcaron
    {0x13bc, 0x0152},  // OE
    {0x13bd, 0x0153},  // oe
    {0x13be, 0x0178},  // Ydiaeresis
    {0xafd, 0x201A},   // singlelowquotemark
    {0xafe, 0x201E},   // doublelowquotemark
    {0xaae, 0x2026},   // ellipsis
    {0xaf1, 0x2020},   // dagger
    {0xaf2, 0x2021},   // doubledagger
    {0xad0, 0x2018},   // leftsinglequotemark
    {0xad1, 0x2019},   // rightsinglequotemark
    {0xad2, 0x201C},   // leftdoublequotemark
    {0xad3, 0x201D},   // rightdoublequotemark
    {0xae6, 0x2022},   // enfilledcircbullet
    {0xaaa, 0x2013},   // endash
    {0xaa9, 0x2014},   // emdash
    {0xac9, 0x2122},   // trademark
    {0x8f6, 0x0192},   // function
};

// Keys that only change other keys (AltGr, compose) type nothing of their own.
bool IsModifierOnly(KeySym Sym) { return IsModifierKey(Sym) || Sym == XK_Multi_key; }

}  // namespace

char32_t X11KeysymToUnicode(KeySym Sym) {
  if ((Sym >= 0x20 && Sym <= 0x7E) || (Sym >= 0xA0 && Sym <= 0xFF)) return static_cast<char32_t>(Sym);
  if ((Sym & 0xFF000000) == 0x01000000) return static_cast<char32_t>(Sym & 0x00FFFFFF);
  for (const auto& P : NamedSyms)
    if (P.first == Sym) return P.second;
  switch (Sym) {
    case XK_BackSpace: return 8;
    case XK_Tab: return 9;
    case XK_Return:
    case XK_KP_Enter: return 13;
    case XK_Escape: return 27;
    default: return 0;
  }
}

Word X11VirtualKey(XKeyEvent& Event) {
  // The key's own symbol (level 1: '1' rather than '!'), except on the keypad,
  // where Num Lock decides between digits and movement.
  KeySym Base = XkbKeycodeToKeysym(Event.display, static_cast<KeyCode>(Event.keycode), 0, 0);
  KeySym Typed = NoSymbol;
  char Ignored[8];
  XLookupString(&Event, Ignored, sizeof Ignored, &Typed, nullptr);
  if (Typed != NoSymbol && IsKeypadKey(Typed)) return VkOfSym(Typed);
  if (Word Vk = VkOfSym(Base)) return Vk;
  if (Typed != NoSymbol)
    if (Word Vk = VkOfSym(Typed)) return Vk;
  if (IsModifierOnly(Base)) return 0;
  // A key of another layout (an accented letter ...): the character matters.
  return X11KeysymToUnicode(Typed != NoSymbol ? Typed : Base) ? VK_OEM_1 : 0;
}

std::string X11KeyText(XKeyEvent& Event, XIC Ic) {
  std::string Utf8;
  KeySym Sym = NoSymbol;
  if (Ic) {
    char Buffer[64];
    Status St = 0;
    int N = Xutf8LookupString(Ic, &Event, Buffer, sizeof Buffer - 1, &Sym, &St);
    if (St == XBufferOverflow) {
      std::string Big(static_cast<size_t>(N) + 1, '\0');
      N = Xutf8LookupString(Ic, &Event, Big.data(), N + 1, &Sym, &St);
      Utf8.assign(Big.data(), static_cast<size_t>(std::max(N, 0)));
    } else if (St == XLookupChars || St == XLookupBoth) {
      Utf8.assign(Buffer, static_cast<size_t>(std::max(N, 0)));
    }
    if (St == XLookupNone) return {};
  } else {
    char Buffer[32];
    const int N = XLookupString(&Event, Buffer, sizeof Buffer, &Sym, nullptr);
    // XLookupString gives Latin-1 bytes, which are Unicode code points.
    for (int I = 0; I < N; ++I) {
      const int B = UnicodeToCp1252(static_cast<unsigned char>(Buffer[I]));
      if (B >= 0) Utf8 += Cp1252ToUtf8(std::string(1, static_cast<char>(B)));
    }
  }
  if (Utf8.empty() && Sym != NoSymbol && !(Event.state & (ControlMask | Mod1Mask))) {
    // Some input methods give only the keysym for characters outside the locale.
    const char32_t U = X11KeysymToUnicode(Sym);
    if (U >= 0x20 && U != 0x7F) {
      const int B = UnicodeToCp1252(U);
      return B >= 0 ? std::string(1, static_cast<char>(B)) : std::string();
    }
  }
  // Characters code page 1252 cannot hold are not typed at all. With Ctrl
  // (and not Alt) a key types only a control character (Ctrl+A is 1), as on
  // Windows: Ctrl+digit and Ctrl+Shift+digit are commands, not text.
  const bool CtrlOnly = (Event.state & ControlMask) && !(Event.state & Mod1Mask);
  std::string Out;
  const std::string Converted = Utf8ToCp1252(Utf8, '\0');
  for (char C : Converted) {
    const unsigned char U = static_cast<unsigned char>(C);
    if (C != '\0' && (!CtrlOnly || U < 0x20 || U == 0x7F)) Out += C;
  }
  return Out;
}
