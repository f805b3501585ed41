// The one painter of the memo: draws a range of display lines with their
// static and dynamic styles, highlight and paragraph colours, tabs,
// justification, the special underline and the selection, either into the
// memo's line bitmap (one line at a time, each copied to the window whole, so
// that no line ever shows half drawn) or straight onto a canvas (printing,
// previews, pictures).
//
// Run state while lines are painted (valid between Begin and the end of
// PaintLines):
//   - Pos is the offset reached in paragraph Par; Static the inline style
//     toggled by the codes met so far; Dyn a copy of the dynamic record in
//     force and NextDyn the index of the first record of Par not yet in force;
//   - Eff = AttrToExtFontStyles(Static, Dyn.Style), and the font selected into
//     the DC is Eff's (highlight and the special-underline bit aside);
//   - PenX, PenY are the pen point (x, baseline) of the next character;
//   - UnderlineX is the x where the special underline began (kNone: none);
//   - InSel says that colour selection mode draws the text at Pos as selected;
//     S1 < S2 are the offsets where the current line's selection begins and
//     ends (no switches when S1 >= S2).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "layout/FontSwitch.h"
#include "platform/gdi/GdiTypes.h"
#include "text/Records.h"

class TRiloMemo;

class TMemoPainter {
 public:
  // Screen: lines are composed in LineDC (a bitmap Width x LineHeight) and
  // copied to Target. Canvas: lines are drawn on Target directly, Width is the
  // canvas format width and Origin.X the left edge of the text area's origin.
  enum class TMode : Byte { pmScreen, pmCanvas };
  TMemoPainter(TRiloMemo& Memo, TMode Mode, HDC LineDC, HDC Target, Integer Width);
  ~TMemoPainter();
  TMemoPainter(const TMemoPainter&) = delete;
  TMemoPainter& operator=(const TMemoPainter&) = delete;

  // Screen mode: paints lines First..Last (those that exist); returns the
  // window y just below the last line copied, or Y when none was.
  Integer PaintScreen(Integer First, Integer Last, Integer Y);
  // Canvas mode: line i at top Origin.Y + round((i - First) x Spacing).
  void PaintCanvas(Integer First, Integer Last, TPoint Origin, Single Spacing);

  // Fills Rect of DC with the background picture, tiled so that it scrolls with
  // the text: window y Rect.Top shows picture row FirstRow, x 0 column
  // DisplayLeft mod width.
  static void TilePicture(TRiloMemo& Memo, HDC DC, const TRect& Rect, Integer FirstRow);
  static Boolean HasPicture(TRiloMemo& Memo);

 private:
  static constexpr Integer kNone = MinInt;

  void PaintLines(Integer First, Integer Last, TPoint Origin, Single Spacing, Integer& Y);
  // Positions the run state at the start of display line N (paragraph and
  // line loaded, style and record in force there).
  void StartAt(Integer N);
  void EnterParagraph(Integer Index);
  void ComputeSelectionOffsets();
  void BeginLine(const TRect& Rect, Integer LineNo);
  void DrawRuns();
  void ApplyAttributes();
  Integer RunEnd(Integer Stop) const;
  void OutputRun(Integer From, Integer To);
  void StepOverTab();
  void SetRunColours();
  void SelectEffectiveFont();
  void SetJustification();
  void DrawSpecialUnderline(Integer X0, Integer X1);
  // The selection span of the current line (false: none) in DC x.
  Boolean SelectionSpan(Integer& X1, Integer& X2) const;
  void FinishSelection(Boolean HasSpan, Integer X1, Integer X2);
  void FillRect(const TRect& R, TColor Color);
  void InvertArea(TRect R);

  TRiloMemo& M;
  TMode FMode;
  HDC DC;       // where the runs are drawn
  HDC FTarget;  // the window DC (screen) or the canvas DC
  Integer W;    // client width, or the canvas format width
  Integer LH;
  Integer BaselineOffset;
  Integer SpaceWidth;
  TLayoutFontSwitch Fonts;
  HGDIOBJ OldPen = nullptr;
  Boolean StaticCodes;
  Boolean Focused;

  // Selection, fixed for the paint.
  Boolean ColourMode = false;
  Boolean BlockMode = false;
  Boolean SelVisible = false;
  Integer SelStartPar = 0, SelStartOff = 0, SelEndPar = 0, SelEndOff = 0;
  Integer BlockC1 = 0, BlockC2 = 0;

  // Paragraph and line.
  ParInfo* Par = nullptr;
  Integer ParIndex = 0;
  Integer LineInPar = 0;
  LineInfo Line{};
  Integer S = 0, E = 0;  // selection offsets of Par: -1 before it, MaxInt after it

  // Run state (see the header comment).
  Integer Pos = 0;
  Byte Static = 0;
  DynInfoRec Dyn{};
  Integer NextDyn = 0;
  Byte Eff = 0;
  Integer PenX = 0, PenY = 0;
  Integer UnderlineX = kNone;
  Boolean InSel = false;
  Integer S1 = 0, S2 = 0;
  TRect LineRect;
  Integer TextLeft = 0, TextRight = 0;
  Integer OutputLimit = 0;  // text output stops once the pen reaches it
  Boolean JustificationOn = false;  // the DC spreads justification over the spaces drawn
};

RILO_END_EXPORTS
