// The parts of an RTF document that the memo's own writer and the RTF export
// component share: font table, colour table, paragraph format, style groups
// and the text of the paragraphs.
//
// Document shape (CR LF ends each line; the export component breaks lines
// differently, see RiloToFormat.h):
//   {\rtf1\ansi\deff0\deftab720{\fonttbl{\f0\fnil FONT;}{\f1\fnil ALTFONT;}}
//   {\colortbl\redR\greenG\blueB;...}\pard\ql            (\qj \qr \qc)
//   GROUP                                                 opening style group
//   TEXT OF PARAGRAPH 0
//   \par TEXT OF PARAGRAPH 1 ...
//   \par }#0
//
// Colour table: 0 Font colour, 1 HighlightColor, 2 Color, 3 HighlightBackgnd,
// then (dynamic formatting only) the background and foreground of every
// coloured dynamic record in force, in text order, each value once.
//
// Style group from a static style S and the dynamic record D in force:
//   \plain \f1\fs(2 x AltFont size) or \f0\fs(2 x Font size)   (bit 32: AltFont)
//   \b (bit 1)  \i (bit 2)  \ul (bit 4)     strike-out is not written
//   \cfF\cbB  for a coloured D (either colour not 0): F, B its colours' indexes,
//             where a side of -1 (or clNone) takes the default, 0 or 2
//   \cf1\cb3  else for highlight (bit 16),  \cf0\cb2  otherwise
//   then one space.
// Inside a dynamic span (D's Style bit 0x80, dynamic formatting on) the bits
// are D's Style and 0x3F; elsewhere S.
// Text: "\", "{" and "}" get a backslash; style codes are not written; every
// other byte is written as it is.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <string>
#include <vector>

#include "io/StyleWalk.h"

class TRtfColorTable {
 public:
  // The four colours every document has, from the memo.
  explicit TRtfColorTable(TRiloMemo& Memo);
  void AddUnique(TColor Color);
  // Background then foreground of a coloured dynamic record.
  void AddRecord(const DynInfoRec& Rec);
  Integer IndexOf(TColor Color) const;  // -1 when absent
  // "\redR\greenG\blueB;" per entry.
  std::string Entries() const;
  Integer Count() const { return static_cast<Integer>(colors_.size()); }

 private:
  std::vector<TColor> colors_;
};

// "{\rtf1...{\fonttbl...}}" without a line break.
std::string RtfHeader(TRiloMemo& Memo);
// "\pard\qj" when justified, else "\pard\ql", "\pard\qr" or "\pard\qc".
std::string RtfParagraphFormat(TRiloMemo& Memo);
// The style group for static style Static and record Dyn (nil: none).
std::string RtfStyleGroup(TRiloMemo& Memo, const TRtfColorTable& Colors, Boolean DynFormat, Byte Static,
                          const DynInfoRec* Dyn);

// Writes the paragraphs as lines of RTF: "\par " before every paragraph but
// the first, the text with its style groups, and hands each finished line to
// EmitLine. A group is written at every change of state unless it repeats the
// last one written; with EscapesRenew, an escaped character written since
// then makes even a repeated group be written again.
class TRtfBodyWriter : public TStyleWalkSink {
 public:
  using TLineSink = std::function<void(const std::string& Line, Integer ParIndex)>;
  TRtfBodyWriter(TRiloMemo& Memo, const TRtfColorTable& Colors, Boolean DynFormat, Boolean EscapesRenew,
                 std::string LastGroup, TLineSink EmitLine);

  void ParagraphStart(Integer Index, const TStyleWalkState& State, const DynInfoRec* Carried) override;
  void Characters(PCChar Text, Integer Count, Char Next) override;
  void StyleChange(const TStyleWalkState& State) override;
  void ParagraphEnd(Integer Index) override;

 private:
  TRiloMemo& memo_;
  const TRtfColorTable& colors_;
  Boolean dynFormat_;
  Boolean escapesRenew_;
  std::string lastGroup_;
  Boolean escapedSinceGroup_ = false;
  Boolean firstParagraph_ = true;
  std::string line_;
  TLineSink emit_;
};

RILO_END_EXPORTS
