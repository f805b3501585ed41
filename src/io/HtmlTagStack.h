// The tags an HTML export holds open, and the moves between styles.
//
// Up to six levels; each is opened by one style bit and holds the set of bits
// open up to and including it:
//
// | bit | opening tag                                  | closing tag |
// |-----|----------------------------------------------|-------------|
// | 1   | <B>                                          | </B>        |
// | 2   | <I>                                          | </I>        |
// | 4   | <U>                                          | </U>        |
// | 8   | <S>                                          | </S>        |
// | 16  | <FONT COLOR="#RRGGBB">                       | </FONT>     |
// | 32  | <FONT FACE="ALTFONT" SIZE="n"> (given)       | </FONT>     |
//
// A move to the wanted set W with colour C closes what W no longer has (and
// the colour when it changes), together with every level opened above the
// lowest of those, innermost first, so the output is always well nested; then
// it opens the bits of W not held, in bit order, each as a new level.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/Types.h"

class THtmlTagStack {
 public:
  // The tags of the move to Wanted (bits as above) with Color in force
  // (clNone: none); AltFontTag is the opening tag of bit 32.
  std::string Transition(Byte Wanted, TColor Color, const std::string& AltFontTag);
  Integer Depth() const { return depth_; }
  Byte Top() const { return depth_ > 0 ? sets_[depth_ - 1] : 0; }

 private:
  static constexpr int kLevels = 6;
  Byte sets_[kLevels] = {};
  Byte opened_[kLevels] = {};  // the bit each level opened
  Integer depth_ = 0;
  TColor color_ = 0x1FFFFFFF;  // clNone
};

// "" for clNone, else the colour as "#RRGGBB" in double quotes (system
// colours resolved).
std::string HtmlColorText(TColor Color);

RILO_END_EXPORTS
