/*
 * Builds the RTF pieces for a memo, from colour table and header to style groups and escaped text.
 * The colour table has to be filled before groups are made, because a group names its colours by
 * index and falls back to the defaults for one it cannot find. The body writer is driven by
 * WalkStyledText: text and groups gather in line_, which goes to emit_ at each paragraph end.
 */
#include "io/RtfStyle.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool NoColour(TColor C) { return C == -1 || C == clNone; }

}  // namespace

TRtfColorTable::TRtfColorTable(TRiloMemo& Memo) {
  // The order is fixed, since RtfStyleGroup writes these indexes as literals; equal colours
  // therefore keep separate entries here instead of going through AddUnique.
  colors_ = {Memo.getFont()->getColor(), Memo.getHighlightColor(), Memo.getColor(), Memo.getHighlightBackgnd()};
}

void TRtfColorTable::AddUnique(TColor Color) {
  if (IndexOf(Color) < 0) colors_.push_back(Color);
}

void TRtfColorTable::AddRecord(const DynInfoRec& Rec) {
  if (!(Rec.Style & kDynStyled) || (Rec.Backgnd == 0 && Rec.Foregnd == 0)) return;
  AddUnique(Rec.Backgnd);
  AddUnique(Rec.Foregnd);
}

Integer TRtfColorTable::IndexOf(TColor Color) const {
  const auto it = std::find(colors_.begin(), colors_.end(), Color);
  return it == colors_.end() ? -1 : static_cast<Integer>(it - colors_.begin());
}

std::string TRtfColorTable::Entries() const {
  std::string s;
  for (TColor c : colors_) {
    // ColorToRGB resolves system colours; red is the low byte, so 0x00FF8040 gives
    // \red64\green128\blue255.
    const COLORREF rgb = ColorToRGB(c);
    s += "\\red" + std::to_string(rgb & 0xFF) + "\\green" + std::to_string((rgb >> 8) & 0xFF) + "\\blue" +
         std::to_string((rgb >> 16) & 0xFF) + ";";
  }
  return s;
}

std::string RtfHeader(TRiloMemo& Memo) {
  return "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil " + Memo.getFont()->getName() + ";}{\\f1\\fnil " +
         Memo.getAltFont()->getName() + ";}}";
}

std::string RtfParagraphFormat(TRiloMemo& Memo) {
  if (Memo.getJustified()) return "\\pard\\qj";
  switch (Memo.getAlignment()) {
    case taRightJustify: return "\\pard\\qr";
    case taCenter: return "\\pard\\qc";
    case taLeftJustify:
    default: return "\\pard\\ql";
  }
}

std::string RtfStyleGroup(TRiloMemo& Memo, const TRtfColorTable& Colors, Boolean DynFormat, Byte Static,
                          const DynInfoRec* Dyn) {
  Byte bits = Static;
  bool coloured = false;
  if (DynFormat && Dyn && (Dyn->Style & kDynStyled)) {
    bits = Dyn->Style & 0x3F;
    coloured = Dyn->Foregnd != 0 || Dyn->Backgnd != 0;
  }
  std::string g = "\\plain";
  // \fs counts half-points, so a size of 10 gives \fs20; abs covers a negative font size.
  if (bits & kStyleAltFont)
    g += "\\f1\\fs" + std::to_string(2 * std::abs(Memo.getAltFont()->getSize()));
  else
    g += "\\f0\\fs" + std::to_string(2 * std::abs(Memo.getFont()->getSize()));
  if (bits & kStyleBold) g += "\\b";
  if (bits & kStyleItalic) g += "\\i";
  if (bits & kStyleUnderline) g += "\\ul";
  if (coloured) {
    // A side without a colour shows the default one, as on screen.
    const Integer fg = NoColour(Dyn->Foregnd) ? 0 : Colors.IndexOf(Dyn->Foregnd);
    const Integer bg = NoColour(Dyn->Backgnd) ? 2 : Colors.IndexOf(Dyn->Backgnd);
    // A colour missing from the table has index -1 and also takes the default, so no negative
    // index is written.
    g += "\\cf" + std::to_string(fg < 0 ? 0 : fg) + "\\cb" + std::to_string(bg < 0 ? 2 : bg);
  } else if (bits & kStyleHighlight) {
    g += "\\cf1\\cb3";
  } else {
    g += "\\cf0\\cb2";
  }
  g += ' ';
  return g;
}

TRtfBodyWriter::TRtfBodyWriter(TRiloMemo& Memo, const TRtfColorTable& Colors, Boolean DynFormat,
                               Boolean EscapesRenew, std::string LastGroup, TLineSink EmitLine)
    : memo_(Memo),
      colors_(Colors),
      dynFormat_(DynFormat),
      escapesRenew_(EscapesRenew),
      lastGroup_(std::move(LastGroup)),
      emit_(std::move(EmitLine)) {}

void TRtfBodyWriter::ParagraphStart(Integer, const TStyleWalkState& State, const DynInfoRec* Carried) {
  // Only a record that changes how the paragraph's first characters look is
  // a change of style.
  if (!dynFormat_ || State.Dyn == Carried) return;
  // Comparing the finished groups rather than the records ignores a different record that looks
  // the same.
  if (RtfStyleGroup(memo_, colors_, true, State.Static, State.Dyn) !=
      RtfStyleGroup(memo_, colors_, true, State.Static, Carried))
    StyleChange(State);
}

void TRtfBodyWriter::Characters(PCChar Text, Integer Count, Char) {
  Integer from = 0;
  for (Integer i = 0; i < Count; ++i) {
    const Char c = Text[i];
    if (c != '\\' && c != '{' && c != '}') continue;
    // Copies the pending plain stretch before the escape: for a{b, i = 1 appends a, then \{, and
    // from = 2 leaves b for the final append.
    line_.append(Text + from, size_t(i - from));
    line_ += '\\';
    line_ += c;
    from = i + 1;
    escapedSinceGroup_ = true;
  }
  line_.append(Text + from, size_t(Count - from));
}

void TRtfBodyWriter::StyleChange(const TStyleWalkState& State) {
  std::string group = RtfStyleGroup(memo_, colors_, dynFormat_, State.Static, State.Dyn);
  if (group == lastGroup_ && !(escapesRenew_ && escapedSinceGroup_)) return;
  line_ += group;
  lastGroup_ = std::move(group);
  escapedSinceGroup_ = false;
}

void TRtfBodyWriter::ParagraphEnd(Integer Index) {
  emit_(line_, Index);
  // The prefix waits for the next paragraph; line_ starts empty, so the first gets none, and after
  // the last it stays unsent, leaving the closing \par to the caller.
  line_ = "\\par ";
}
