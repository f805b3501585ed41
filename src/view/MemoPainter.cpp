// The memo's painter: runs between style codes, dynamic-style boundaries,
// tabs and selection switches, each drawn in its effective style and colours.
#include "view/MemoPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editing/Rilomemo.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr Integer kTextSkipLeft = -16383;  // pieces starting left of this are measured, not drawn

// Keeps coordinates within signed 16 bits: 40000 becomes 32767, which SelectionSpan also uses for
// "to the right edge".
Integer Clamp16(int64_t V) { return static_cast<Integer>(std::clamp<int64_t>(V, -32768, 32767)); }

TRect Clamped(int64_t Left, Integer Top, int64_t Right, Integer Bottom) {
  return TRect(Clamp16(Left), Top, Clamp16(Right), Bottom);
}

// Floor division, for tab stops left of the text origin.
Integer FloorDiv(Integer A, Integer B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }

}  // namespace

// On screen the painter draws into the line bitmap's DC and Target gets finished lines only; on a
// canvas it draws straight onto Target. Line height, baseline and space width are copied here, so
// a caller that swaps them for a drawing, as DrawLines does, must do so before constructing the
// painter.
TMemoPainter::TMemoPainter(TRiloMemo& Memo, TMode Mode, HDC LineDC, HDC Target, Integer Width)
    : M(Memo),
      FMode(Mode),
      DC(Mode == TMode::pmScreen ? LineDC : Target),
      FTarget(Target),
      W(Width),
      LH(Memo.FLineHeight),
      BaselineOffset(Memo.FBaselineOffset),
      SpaceWidth(Memo.FSpaceWidth),
      Fonts(Memo, Mode == TMode::pmScreen ? LineDC : Target),
      StaticCodes(Memo.FStaticFormat),
      Focused(Memo.Focused()) {
  // The pen stays selected for the painter's whole life, because DrawSpecialUnderline draws with
  // whatever pen the DC holds.
  OldPen = SelectObject(DC, M.FSpecUnderline->Handle());
  // With TA_UPDATECP, GDI ignores the coordinates given to ExtTextOutA, draws at the current
  // position and advances it. OutputRun and StepOverTab rely on that, so anything else that moves
  // the position must put it back.
  SetTextAlign(DC, TA_BASELINE | TA_UPDATECP);
  // The selection belongs to the window; a canvas gets the text alone.
  if (FMode == TMode::pmScreen && M.SelectionShown()) {
    SelVisible = true;
    ColourMode = M.HasOption(rmoWindowsSelColors);
    BlockMode = M.FBlockMode;
    SelStartPar = M.FSelStart->GetParNb();
    SelStartOff = M.FSelStart->GetOffset();
    SelEndPar = M.FSelEnd->GetParNb();
    SelEndOff = M.FSelEnd->GetOffset();
    // The caret's column may lie left of the starting one, so the two are put in order here.
    BlockC1 = std::min(M.FBlockStartCol, M.FBlockEndCol);
    BlockC2 = std::max(M.FBlockStartCol, M.FBlockEndCol);
  }
}

// Gives back the fonts and pen and clears the justification. The text alignment stays changed;
// both callers enclose the painter's life in SaveDC and RestoreDC.
TMemoPainter::~TMemoPainter() {
  Fonts.Restore();
  SelectObject(DC, OldPen);
  SetTextJustification(DC, 0, 0);
}

// TilePicture casts the graphic without a check and divides by its size, so this test has to come
// first.
Boolean TMemoPainter::HasPicture(TRiloMemo& Memo) {
  TPicture* Pic = Memo.FBackgroundBmp;
  if (Pic == nullptr || Pic->getWidth() < 1 || Pic->getHeight() < 1) return false;
  auto* Bmp = dynamic_cast<TBitmap*>(Pic->getGraphic());
  return Bmp != nullptr && Bmp->getWidth() >= 1 && Bmp->getHeight() >= 1;
}

// FirstRow is the picture row shown at Rect.Top. With a picture 100 wide, a display scrolled by 30
// and Rect.Left 0, the first tile copies columns 30 to 99 and the next ones start at column 0.
void TMemoPainter::TilePicture(TRiloMemo& Memo, HDC Dest, const TRect& Rect, Integer FirstRow) {
  auto* Bmp = static_cast<TBitmap*>(Memo.FBackgroundBmp->getGraphic());
  const Integer PW = Bmp->getWidth();
  const Integer PH = Bmp->getHeight();
  HDC Src = Bmp->DC();
  // Rows and columns wrap around the picture, so every tile after the first
  // one of a row or column starts at the picture's edge.
  const Integer FirstCol = static_cast<Integer>((int64_t(Memo.FDisplayLeft) + Rect.Left) % PW + PW) % PW;
  // The second modulo brings a negative row into range: -3 with a height of 10 becomes 7.
  Integer SY = ((FirstRow % PH) + PH) % PH;
  for (Integer Y = Rect.Top; Y < Rect.Bottom;) {
    const Integer H = std::min(PH - SY, Rect.Bottom - Y);
    Integer SX = FirstCol;
    for (Integer X = Rect.Left; X < Rect.Right;) {
      const Integer Wd = std::min(PW - SX, Rect.Right - X);
      BitBlt(Dest, X, Y, Wd, H, Src, SX, SY, SRCCOPY);
      X += Wd;
      SX = 0;
    }
    Y += H;
    SY = 0;
  }
}

// Returns the bottom of the last line painted, or Y unchanged when First lies past the text.
// PaintArea fills the rest of the window from there.
Integer TMemoPainter::PaintScreen(Integer First, Integer Last, Integer Y) {
  PaintLines(First, Last, TPoint(0, 0), 0, Y);
  return Y;
}

void TMemoPainter::PaintCanvas(Integer First, Integer Last, TPoint Origin, Single Spacing) {
  Integer Y = 0;
  PaintLines(First, Last, Origin, Spacing, Y);
}

// ---- the line loop -------------------------------------------------------------

void TMemoPainter::PaintLines(Integer First, Integer Last, TPoint Origin, Single Spacing, Integer& Y) {
  if (First < 0) First = 0;
  if (First >= M.TotalLines || LH <= 0) return;
  StartAt(First);
  const Integer TopLine = FMode == TMode::pmScreen ? M.getTopLine() : 0;
  for (Integer N = First; N <= Last && N < M.TotalLines; ++N) {
    TRect R;
    if (FMode == TMode::pmScreen) {
      R = TRect(0, 0, W, LH);
    } else {
      // Computed from the line's index, not added up, so rounding does not build up: a spacing of
      // 12.4 gives 0, 12, 25, 37.
      const Integer Top = Origin.Y + static_cast<Integer>(std::lround(double(N - First) * Spacing));
      R = TRect(Origin.X, Top, Origin.X + W, Top + LH);
    }
    BeginLine(R, N);
    Integer X1 = 0, X2 = 0;
    const Boolean HasSpan = SelectionSpan(X1, X2);
    // The selection's background must be there before the text, which is then drawn transparently
    // over it. Inverting, the other way to show a selection, has to wait until the text is drawn.
    if (HasSpan && ColourMode) FillRect(Clamped(X1, R.Top, X2, R.Bottom), M.FSelBackColor);
    DrawRuns();
    if ((Eff & 0x80) && UnderlineX != kNone) {
      DrawSpecialUnderline(UnderlineX, PenX);
      UnderlineX = kNone;  // the next line starts its own stretch at its left edge
    }
    FinishSelection(HasSpan, X1, X2);
    if (FMode == TMode::pmScreen) {
      const Integer At = M.LinePos(N - TopLine);
      BitBlt(FTarget, 0, At, W, LH, DC, 0, 0, SRCCOPY);
      Y = At + LH;
    }

    // Leaves before stepping on, so that no paragraph is laid out just to follow the last line
    // wanted.
    const Boolean LastOfText = N >= M.TotalLines - 1;
    if (N >= Last || LastOfText) break;
    if (LineInPar == Par->LineCount - 1) {
      // Records at the paragraph's end take effect before the next paragraph
      // inherits the style state.
      if (NextDyn < Par->DynCount) ApplyAttributes();
      const TColor OldFore = Par->Foregnd;
      EnterParagraph(ParIndex + 1);
      // A pass that changed the client width invalidated everything.
      if (M.FLineBitmapPending) break;
      if (Par->Foregnd != OldFore) SetRunColours();
      LineInPar = 0;
    } else {
      ++LineInPar;
    }
    Line = Par->Line(LineInPar);
    Pos = Line.Start;
  }
}

// Builds the state that painting from the top would have reached at line N: the static style
// stored with the line, and the last dynamic record starting at or before it, else the paragraph's
// inherited state, else a default one. The font and colours are set last because they are derived
// from these.
void TMemoPainter::StartAt(Integer N) {
  ParIndex = M.ParList->FindByLine(N);
  Par = M.GetParPtr(ParIndex);
  LineInPar = std::clamp(N - M.ParFirstLine(ParIndex), 0, Par->LineCount - 1);
  Line = Par->Line(LineInPar);
  Pos = Line.Start;
  Static = Line.StartStyle;
  NextDyn = 0;
  while (NextDyn < Par->DynCount && Par->Dyns[NextDyn].Start <= Line.Start) ++NextDyn;
  if (NextDyn > 0)
    Dyn = Par->Dyns[NextDyn - 1];
  else if (Par->StartDynState != nullptr)
    Dyn = *Par->StartDynState;
  else
    Dyn = DynInfoRec();
  Eff = M.AttrToExtFontStyles(Static, Dyn.Style);
  SelectEffectiveFont();
  ComputeSelectionOffsets();
  InSel = false;
  SetRunColours();
}

// Static and Dyn are left alone, so the styles of the previous paragraph run on until a code or
// record here changes them.
void TMemoPainter::EnterParagraph(Integer Index) {
  if (!M.GetParPtr(Index)->Formatted) M.FormatNow(Index, Index, false);
  ParIndex = Index;
  Par = M.GetParPtr(Index);
  NextDyn = 0;
  ComputeSelectionOffsets();
}

// Expresses the selection as offsets S to E in the current paragraph. For a selection from
// paragraph 2, offset 5, to paragraph 4, offset 3: paragraph 2 gets 5 and MaxInt, paragraph 3 gets
// -1 and MaxInt, paragraph 4 gets -1 and 3. With no visible selection E is -1, which is before
// every line start.
void TMemoPainter::ComputeSelectionOffsets() {
  if (!SelVisible) {
    S = MaxInt;
    E = -1;
    return;
  }
  S = ParIndex > SelStartPar ? -1 : ParIndex < SelStartPar ? MaxInt : SelStartOff;
  E = ParIndex > SelEndPar ? -1 : ParIndex < SelEndPar ? MaxInt : SelEndOff;
}

void TMemoPainter::BeginLine(const TRect& R, Integer LineNo) {
  LineRect = R;
  OutputLimit = R.Right;
  if (FMode == TMode::pmScreen) {
    if (Par->Backgnd == -1 && HasPicture(M)) {
      const Integer PH = M.FBackgroundBmp->getHeight();
      TilePicture(M, DC, R, static_cast<Integer>(int64_t(LH) * LineNo % PH));
    } else {
      FillRect(R, Par->Backgnd != -1 ? Par->Backgnd : M.getColor());
    }
    TextLeft = M.FLeftMargin - M.FDisplayLeft;
  } else {
    TextLeft = R.Left + M.FLeftMargin;
  }
  // The text area spans the client (or canvas) width less both margins; the
  // alignment is placed inside it as column mapping places the caret.
  const Integer Avail = W - M.FLeftMargin - M.FRightMargin;
  // A stretched line fills the text area by its widened blanks, so alignment must not shift it as
  // well.
  const Boolean Stretched = M.FJustified && Line.JustifyStart < Line.Stop;
  if (!Stretched) {
    const Integer Slack = Avail - Line.TextWidth;
    if (M.FAlignment == taRightJustify)
      TextLeft += Slack;
    else if (M.FAlignment == taCenter)
      TextLeft += Slack / 2;
  }
  TextRight = TextLeft + Avail;
  PenX = TextLeft;
  PenY = R.Top + BaselineOffset;
  MoveToEx(DC, PenX, PenY, nullptr);
  // Clears what the previous line set; its extra blank width would otherwise carry over into this
  // line.
  SetTextJustification(DC, 0, 0);
  JustificationOn = false;
  // When the stretched part begins further along the line, StepOverTab switches justification on
  // after the tab before it.
  if (M.FJustified && Line.JustifyStart == Line.Start && Line.SpaceCount > 0) SetJustification();

  // Colour selection: where the selection starts and ends on this line.
  S1 = S2 = 0;
  Boolean NewInSel = false;
  if (ColourMode && Line.Start <= E) {
    if (BlockMode) {
      if (Line.Stop >= S) {
        const Integer Tab = M.FTabStops > 0 ? M.FTabStops : 1;
        S1 = ColumnToOffset(Par, BlockC1, Tab, StaticCodes);
        S2 = ColumnToOffset(Par, BlockC2, Tab, StaticCodes);
      }
    } else {
      S1 = S;
      S2 = E;
      NewInSel = S <= Line.Start && Line.Start < E;
    }
  }
  if (NewInSel != InSel) {
    InSel = NewInSel;
    SetRunColours();
  }
}

// Each pass settles the style at Pos, draws up to the next change and steps over a tab standing
// there. For "ab", tab, "cd" it draws 0 to 2, moves Pos to 3 in StepOverTab, then draws the rest.
void TMemoPainter::DrawRuns() {
  const Boolean LastLineOfPar = LineInPar == Par->LineCount - 1;
  const PCChar Text = Par->Text;
  while (Pos < Line.Stop) {
    ApplyAttributes();
    // Skipping style codes may have used up the line.
    if (Pos >= Line.Stop) break;
    Integer End = RunEnd(Line.Stop);
    // Every run takes at least one character (records out of order must not
    // stall the painter).
    if (End <= Pos && Text[Pos] != 9) End = Pos + 1;
    Integer DrawEnd = End;
    // A wrapped line's trailing blanks are not drawn.
    if (End == Line.Stop && !LastLineOfPar)
      while (DrawEnd > Pos && Text[DrawEnd - 1] == ' ') --DrawEnd;
    OutputRun(Pos, DrawEnd);
    // Continues from End, not DrawEnd, so that undrawn blanks still count as passed;
    // FinishSelection compares Pos with the paragraph's length.
    Pos = End;
    if (Pos < Line.Stop && Text[Pos] == 9) StepOverTab();
  }
}

// Brings style, font and colours up to date for the character at Pos. It may advance Pos, since
// style codes are skipped without being drawn.
void TMemoPainter::ApplyAttributes() {
  const Byte OldEff = Eff;
  Boolean Changed = false;
  Boolean NewRecord = false;
  if (StaticCodes) {
    while (Pos < Line.Stop && IsStyleCode(Par->Text[Pos])) {
      // Codes toggle: the first occurrence switches a style on, the next one switches it off.
      Static ^= StyleCodeBit(Par->Text[Pos]);
      ++Pos;
      Changed = true;
    }
  }
  Integer Next = NextDyn;
  while (Next < Par->DynCount && Par->Dyns[Next].Start <= Pos) ++Next;
  if (Next != NextDyn) {
    // When several records start at or before Pos, the last one wins.
    Dyn = Par->Dyns[Next - 1];
    NextDyn = Next;
    Changed = NewRecord = true;
  }
  if (Changed) {
    Eff = M.AttrToExtFontStyles(Static, Dyn.Style);
    if (((Eff ^ OldEff) & kStyleHighlight) || NewRecord) SetRunColours();
    if ((Eff ^ OldEff) & 0x2F & ~kStyleHighlight) SelectEffectiveFont();
  }
  // The zig-zag is drawn once per stretch, not per run: its left end is kept while the bit stays
  // set, and the line is drawn when the bit goes off or the display line ends.
  if (Eff & 0x80) {
    if (UnderlineX == kNone) UnderlineX = PenX;
  } else if (UnderlineX != kNone) {
    DrawSpecialUnderline(UnderlineX, PenX);
    UnderlineX = kNone;
  }
  if (ColourMode && S1 < S2) {
    if (InSel && Pos >= S2) {
      InSel = false;
      SetRunColours();
    } else if (!InSel && S1 <= Pos && Pos < S2) {
      InSel = true;
      SetRunColours();
    }
  }
}

// Finds the nearest point where something changes. With Stop 20, a record at 12 and a selection
// from 5 to 9, successive runs end at 5, 9, 12 and 20. A tab or style code at Pos itself gives
// Pos, an empty run.
Integer TMemoPainter::RunEnd(Integer Stop) const {
  Integer End = Stop;
  if (NextDyn < Par->DynCount) End = std::min(End, Par->Dyns[NextDyn].Start);
  if (ColourMode && S1 < S2) {
    if (Pos < S1)
      End = std::min(End, S1);
    else if (Pos < S2)
      End = std::min(End, S2);
  }
  const PCChar Text = Par->Text;
  for (Integer I = Pos; I < End; ++I) {
    const Char C = Text[I];
    if (C == 9 || (StaticCodes && IsStyleCode(C))) return I;
  }
  return End;
}

void TMemoPainter::OutputRun(Integer From, Integer To) {
  // At least one character per chunk, or the loop would not advance.
  const Integer Chunk = std::max(M.FOutputChunk, 1);
  MoveToEx(DC, PenX, PenY, nullptr);
  const PCChar Text = Par->Text;
  for (Integer I = From; I < To && PenX < OutputLimit;) {
    const Integer N = std::min(Chunk, To - I);
    if (PenX < kTextSkipLeft && !JustificationOn) {
      SIZE Size;
      if (GetTextExtentPoint32A(DC, Text + I, N, &Size)) PenX += Size.cx;
      MoveToEx(DC, PenX, PenY, nullptr);
    } else {
      ExtTextOutA(DC, 0, 0, 0, nullptr, Text + I, static_cast<Cardinal>(N), nullptr);
      // Reading the position back takes in the widened blanks of justified text without computing
      // them here.
      POINT P;
      GetCurrentPositionEx(DC, &P);
      PenX = P.X;
    }
    I += N;
  }
}

void TMemoPainter::StepOverTab() {
  // A record or selection edge may fall exactly on the tab, and decides whether its width is
  // coloured.
  ApplyAttributes();
  const Integer A = M.TabUnit();
  // The next stop strictly right of the pen: with a unit of 40, TextLeft 10 and the pen at 55 the
  // stop is 90, and a pen already at 50 moves to 90 too.
  const Integer Stop = A * (FloorDiv(PenX - TextLeft, A) + 1) + TextLeft;
  // An opaque run colours the tab's whole width (and underlines it): blanks up
  // to the tab stop, cut at the stop.
  if (GetBkMode(DC) == OPAQUE && PenX < OutputLimit) {
    SIZE Space;
    if (GetTextExtentPoint32A(DC, " ", 1, &Space) && Space.cx > 0) {
      const Integer Reach = std::min(Stop, OutputLimit);
      // Rounded up, so the blanks reach the stop: a gap of 25 with blanks 4 wide takes 7, and the
      // clip cuts the surplus 3 pixels.
      const Integer Count = std::min((Reach - PenX + Space.cx - 1) / Space.cx, 4096);
      if (Count > 0) {
        const std::string Blanks(static_cast<size_t>(Count), ' ');
        const RECT Clip(PenX, LineRect.Top, Reach, LineRect.Bottom);
        MoveToEx(DC, PenX, PenY, nullptr);
        ExtTextOutA(DC, 0, 0, ETO_CLIPPED, &Clip, Blanks.data(), static_cast<Cardinal>(Count), nullptr);
      }
    }
  }
  PenX = Stop;
  MoveToEx(DC, PenX, PenY, nullptr);
  ++Pos;
  if (M.FJustified && Pos >= Line.JustifyStart && Line.SpaceCount > 0) SetJustification();
}

// Hands GDI the width left over, to be shared among the line's blanks: 30 spare pixels over 6
// blanks widen each by 5. Callers make sure SpaceCount is above zero.
void TMemoPainter::SetJustification() {
  SetTextJustification(DC, W - M.FLeftMargin - M.FRightMargin - Line.TextWidth, Line.SpaceCount);
  JustificationOn = true;
}

// The mask leaves out bit 0x80, which is drawn as a zig-zag and needs no font of its own.
void TMemoPainter::SelectEffectiveFont() { Fonts.Select(static_cast<Byte>(Eff & 0x2F)); }

// Later steps override earlier ones: paragraph or font colour, highlight, dynamic style,
// selection. A colour of -1 means "not set", and a dynamic colour gives way to one set on the
// paragraph.
void TMemoPainter::SetRunColours() {
  TColor Text = Par->Foregnd != -1 ? Par->Foregnd : M.getFont()->getColor();
  TColor Back = -1;
  if (Eff & kStyleHighlight) {
    Text = M.FHighlightColor;
    Back = M.FHighlightBackgnd;
  }
  if ((Dyn.Style & kDynStyled) && (Dyn.Foregnd != 0 || Dyn.Backgnd != 0)) {
    if (Par->Foregnd == -1 && Dyn.Foregnd != -1) Text = Dyn.Foregnd;
    if (Par->Backgnd == -1 && Dyn.Backgnd != -1) Back = Dyn.Backgnd;
  }
  if (InSel && (Focused || !M.FHideSelection)) {
    Text = M.FSelTextColor;
    // The selection's background is already filled in for the whole span; an opaque run would
    // paint over it.
    Back = -1;
  }
  SetTextColor(DC, ColorToRGB(Text));
  if (Back == -1) {
    SetBkMode(DC, TRANSPARENT);
  } else {
    SetBkMode(DC, OPAQUE);
    SetBkColor(DC, ColorToRGB(Back));
  }
}

// From 0 to 5 with Y at 10 the points are (0,12), (2,10), (4,12) and (5,11), the last stroke being
// cut halfway.
void TMemoPainter::DrawSpecialUnderline(Integer X0, Integer X1) {
  X0 = std::max(X0, -32768);
  X1 = std::min(X1, 32767);
  if (X1 <= X0) return;
  const Integer Y = PenY + 1;
  // A zig-zag of 45-degree strokes two pixels long, from y + 2 up to y and back.
  Integer X = X0;
  Integer AtY = Y + 2;
  MoveToEx(DC, X, AtY, nullptr);
  while (X < X1) {
    const Integer ToY = AtY == Y + 2 ? Y : Y + 2;
    Integer NextX = X + 2;
    Integer NextY = ToY;
    if (NextX > X1) {
      // The last stroke stops at X1, on the slope.
      NextY = AtY + (ToY - AtY) * (X1 - X) / 2;
      NextX = X1;
    }
    LineTo(DC, NextX, NextY);
    X = NextX;
    AtY = NextY;
  }
  // LineTo moved the current position, where the next text would otherwise be drawn.
  MoveToEx(DC, PenX, PenY, nullptr);
}

// ---- selection -----------------------------------------------------------------

Boolean TMemoPainter::SelectionSpan(Integer& X1, Integer& X2) const {
  if (!SelVisible || Line.Start > E) return false;
  if (BlockMode) {
    if (Line.Stop < S) return false;
    const Integer Base = M.FLeftMargin - M.FDisplayLeft;
    // Block edges are plain multiples of the space width, the reverse of CaretBlockColumn, so they
    // line up on all lines whatever their text.
    X1 = Clamp16(int64_t(BlockC1) * SpaceWidth + Base);
    X2 = Clamp16(int64_t(BlockC2) * SpaceWidth + Base);
    return true;
  }
  const Boolean LastLineOfPar = LineInPar == Par->LineCount - 1;
  // A selection starting exactly at the line's end shows here only if that is the paragraph's end
  // and the selection runs on into a later one; at a wrap it starts on the next line.
  if (Line.Start < S &&
      (S < Line.Stop || (S == Line.Stop && S == Par->Length && SelEndPar > ParIndex)))
    X1 = M.ColPos(Par, ParIndex, LineInPar, S - Line.Start);
  else if (Line.Start >= S)
    X1 = M.ColPos(Par, ParIndex, LineInPar, 0);
  else
    return false;
  // The selection ends on this line. Otherwise it runs on, to the window's edge with full-line
  // selection or else just to the end of the text.
  if (E < Line.Stop || (E == Line.Stop && LastLineOfPar))
    X2 = M.ColPos(Par, ParIndex, LineInPar, E - Line.Start);
  else if (M.HasOption(rmoFullLineSelect))
    X2 = 32767;
  else
    X2 = M.ColPos(Par, ParIndex, LineInPar, Line.Stop - Line.Start);
  X1 = Clamp16(X1);
  X2 = Clamp16(X2);
  return true;
}

void TMemoPainter::FinishSelection(Boolean HasSpan, Integer X1, Integer X2) {
  if (!HasSpan) return;
  if (!ColourMode) InvertArea(TRect(X1, LineRect.Top, X2, LineRect.Bottom));
  // The end-of-paragraph mark: a selected paragraph break shows as a small
  // block half a space wide in the middle third of the line.
  if (M.FShowEndParSelected && !M.HasOption(rmoFullLineSelect) && !BlockMode && S <= Pos &&
      Pos == Par->Length && Pos < E) {
    // For a line height of 18 the mark covers rows 6 to 12 of the line.
    const Integer Third = LH / 3;
    const TRect Mark = Clamped(X2, LineRect.Top + Third, int64_t(X2) + SpaceWidth / 2 + 1, LineRect.Top + 2 * Third);
    if (ColourMode)
      FillRect(Mark, M.FSelBackColor);
    else
      InvertArea(Mark);
  }
}

void TMemoPainter::FillRect(const TRect& R, TColor Color) {
  if (R.IsEmpty()) return;
  HBRUSH Brush = CreateSolidBrush(ColorToRGB(Color));
  ::FillRect(DC, &R, Brush);
  DeleteObject(Brush);
}

void TMemoPainter::InvertArea(TRect R) {
  // A reversed rectangle would count as empty and be skipped.
  if (R.Right < R.Left) std::swap(R.Left, R.Right);
  if (!R.IsEmpty()) InvertRect(DC, &R);
}
