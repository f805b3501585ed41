/*
 * Writes the tags that lead from one text style to the next; the stack keeps the open levels and
 * the last colour between calls of Transition, so one object has to see the style changes of an
 * export in order, ending with a move to 0.
 */
#include "io/HtmlTagStack.h"

#include "platform/graphics/Colors.h"

namespace {

const char* ClosingTag(Byte Bit) {
  switch (Bit) {
    case 1: return "</B>";
    case 2: return "</I>";
    case 4: return "</U>";
    case 8: return "</S>";
    default: return "</FONT>";
  }
}

}  // namespace

std::string HtmlColorText(TColor Color) {
  if (Color == clNone) return std::string();
  static const char kHex[] = "0123456789ABCDEF";
  const COLORREF rgb = ColorToRGB(Color);
  std::string s = "\"#";
  // COLORREF keeps red in the lowest byte, so shift 0 comes first: 0x0000FF gives "#FF0000".
  for (int shift : {0, 8, 16}) {
    const unsigned v = (rgb >> shift) & 0xFF;
    s += kHex[v >> 4];
    s += kHex[v & 15];
  }
  s += '"';
  return s;
}

std::string THtmlTagStack::Transition(Byte Wanted, TColor Color, const std::string& AltFontTag) {
  Wanted &= 0x3F;
  std::string tags;
  const Byte top = Top();
  Byte drop = static_cast<Byte>(top & ~Wanted);
  // An open FONT tag cannot change its colour, so bit 16 is closed here and opened again below.
  if ((top & Wanted & 16) && Color != color_) drop |= 16;
  // The highest level holding none of the bits to drop stays; everything
  // above it is closed, innermost first.
  Integer keep = depth_;
  while (keep > 0 && (sets_[keep - 1] & drop)) --keep;
  for (Integer l = depth_ - 1; l >= keep; --l) tags += ClosingTag(opened_[l]);
  depth_ = keep;
  Byte held = Top();
  for (Byte bit = 1; bit <= 32; bit = static_cast<Byte>(bit << 1)) {
    if (!(Wanted & bit) || (held & bit)) continue;
    switch (bit) {
      case 1: tags += "<B>"; break;
      case 2: tags += "<I>"; break;
      case 4: tags += "<U>"; break;
      case 8: tags += "<S>"; break;
      case 16: tags += "<FONT COLOR=" + HtmlColorText(Color) + ">"; break;
      default: tags += AltFontTag; break;
    }
    held = static_cast<Byte>(held | bit);
    sets_[depth_] = held;
    opened_[depth_] = bit;
    ++depth_;
  }
  color_ = Color;
  return tags;
}
