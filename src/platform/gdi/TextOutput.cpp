/*
 * Measures and draws single-byte text with the font selected into a DC. Measuring sums the font's
 * advances and adds the justification shares of the spaces; drawing walks the same advances,
 * either handing the whole run to a vector DC or writing glyphs straight into the pixels of a
 * surface. The spread set up by SetTextJustification lives in the DC attributes. Measuring works
 * on a copy of it, while drawing without Dx stores the advanced state back, so a line drawn in
 * pieces must be drawn in order.
 */
#include "platform/gdi/TextOutput.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/DcState.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/PixelAccess.h"
#include "platform/gdi/VectorDrawing.h"

namespace {

// The no-break space 0xA0 is not a break character and gets no justification.
constexpr unsigned char kBreakChar = ' ';

// Hands out the justification pixels of the break characters in order.
// Justification state while text is measured or drawn. Each break character
// gets Each pixels; the remainder is handed out by an accumulator that starts
// at half of it and grows by it at every break, giving one more pixel whenever
// it reaches the break count. Column mapping uses the same rule, so the caret
// and the painted glyphs of a justified line agree to the pixel.
struct TBreaks {
  Integer Each = 0;
  Integer Rem = 0;
  Integer Left = 0;
  Integer Count = 0;
  Integer Acc = 0;
  // Copies the state, so taking breaks leaves the DC unchanged until StoreInto is called.
  explicit TBreaks(const TDcAttributes& A)
      : Each(A.BreakEach), Rem(A.BreakRem), Left(A.BreakLeft), Count(A.BreakCount), Acc(A.BreakAcc) {}
  bool Active() const { return Left > 0; }
  // Returns the extra pixels of the next break, or 0 once the count is used up. 10 pixels over 4
  // breaks start with Each 2, Rem 2, Acc 1 and give 2, 3, 2, 3. Since Rem is smaller in size than
  // Count, one subtraction per break is enough, and the shares add up to the full extra. A
  // negative extra takes pixels away by the same steps.
  Integer Take() {
    if (Left <= 0) return 0;
    --Left;
    Integer E = Each;
    if (Rem != 0 && Count > 0) {
      Acc += Rem < 0 ? -Rem : Rem;
      if (Acc >= Count) {
        E += Rem < 0 ? -1 : 1;
        Acc -= Count;
      }
    }
    return E;
  }
  void StoreInto(TDcAttributes& A) const {
    A.BreakEach = Each;
    A.BreakRem = Rem;
    A.BreakLeft = Left;
    A.BreakCount = Count;
    A.BreakAcc = Acc;
  }
};

// Advances Breaks past the spaces of the run, so callers that only measure pass a copy. The sum is
// 64-bit because a long run could overflow an Integer.
int64_t RunWidth(const TRealisedFont& F, const unsigned char* S, Integer Count, TBreaks& Breaks) {
  int64_t W = 0;
  if (!Breaks.Active()) {
    for (Integer I = 0; I < Count; ++I) W += F.Advance[S[I]];
    return W;
  }
  for (Integer I = 0; I < Count; ++I) {
    W += F.Advance[S[I]];
    if (S[I] == kBreakChar) W += Breaks.Take();
  }
  return W;
}

// Widths and positions stay well inside 32 bits so that adding one to the
// other cannot overflow.
Integer Clamp32(int64_t V) { return static_cast<Integer>(std::clamp<int64_t>(V, MinInt / 2, MaxInt / 2)); }

// In code page 1252 the signs 0xD7 (multiplication) and 0xF7 (division) lie among the accented
// letters; they are left out here and in IsLower, and so become outlined boxes.
bool IsUpperOrDigit(unsigned char C) {
  return (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || (C >= 0xC0 && C <= 0xDE && C != 0xD7);
}
bool IsLower(unsigned char C) { return (C >= 'a' && C <= 'z') || (C >= 0xDF && C != 0xF7); }

// A box glyph of the synthetic font: letters and digits are filled boxes
// (capitals and digits 10 pixels high, small letters 7), everything else an
// outlined 10-pixel box; italic shifts the upper half one pixel right.
void DrawBoxGlyph(TPixels& Px, const TRect& Clip, unsigned char C, int X, int Baseline, Integer Advance, bool Italic,
                  uint32_t Color) {
  if (C == ' ' || C == 0xA0) return;
  const int Height = IsLower(C) ? 7 : 10;
  const bool Filled = IsUpperOrDigit(C) || IsLower(C);
  // One column stays free on each side: an advance of 8 at X = 0 fills columns 1 to 6.
  const int Left = X + 1, Right = X + Advance - 1;  // exclusive
  const int Top = Baseline - Height;
  for (int Y = Top; Y < Baseline; ++Y) {
    if (Y < Clip.Top || Y >= Clip.Bottom) continue;
    const int Shift = (Italic && Y < Baseline - Height / 2) ? 1 : 0;
    uint32_t* Row = Px.Row(Y);
    for (int XX = Left; XX < Right; ++XX) {
      const bool Edge = Y == Top || Y == Baseline - 1 || XX == Left || XX == Right - 1;
      if (!Filled && !Edge) continue;
      const int D = XX + Shift;
      // Tested after the italic shift, as Row does no bounds check.
      if (D >= Clip.Left && D < Clip.Right) Row[D] = Color;
    }
  }
}

inline uint32_t Blend(uint32_t D, uint32_t S, unsigned A) {
  if (A == 255) return S;
  const unsigned Inv = 255 - A;
  // (t + 127) / 255 without a division: exact for every t up to 255 x 255.
  auto Ch = [&](int Shift) {
    const unsigned d = (D >> Shift) & 0xFF, s = (S >> Shift) & 0xFF;
    // The added 128 rounds to nearest: d = 0, s = 255, A = 128 gives t = 32768 and a result of
    // 128. The result never exceeds 255, so no channel spills into the next.
    const unsigned t = d * Inv + s * A + 128;
    return ((t + (t >> 8)) >> 8) << Shift;
  };
  return 0xFF000000u | Ch(16) | Ch(8) | Ch(0);
}

void DrawGlyph(TPixels& Px, const TRect& Clip, const TGlyphImage& G, int X, int Baseline, uint32_t Color) {
  // G.Top counts upwards from the baseline to the first glyph row. Clipping the loop bounds up
  // front keeps both the coverage index and the pixel writes in range.
  const int X0 = X + G.Left, Y0 = Baseline - G.Top;
  const int YS = std::max(Y0, Clip.Top), YE = std::min(Y0 + G.Rows, Clip.Bottom);
  const int XS = std::max(X0, Clip.Left), XE = std::min(X0 + G.Width, Clip.Right);
  for (int Y = YS; Y < YE; ++Y) {
    const Byte* Src = &G.Coverage[static_cast<size_t>(Y - Y0) * G.Width];
    uint32_t* Row = Px.Row(Y);
    for (int XX = XS; XX < XE; ++XX) {
      const unsigned A = Src[XX - X0];
      if (A) Row[XX] = Blend(Row[XX], Color, A);
    }
  }
}

// Intersects with Clip itself because Px.Fill writes whatever rectangle it is given.
void FillBand(TPixels& Px, const TRect& Clip, int Left, int Right, int Top, int Height, uint32_t Color) {
  const TRect R(std::max(Left, Clip.Left), std::max(Top, Clip.Top), std::min(Right, Clip.Right),
                std::min(Top + Height, Clip.Bottom));
  if (!R.IsEmpty()) Px.Fill(R, Color);
}

}  // namespace

bool GetTextExtentPoint32A(HDC DC, const char* Text, Integer Count, SIZE* Size) {
  // Cleared before the checks, so a failed call still leaves {0, 0}.
  if (Size) *Size = {};
  if (!DC || !Size || Count < 0 || (Count > 0 && !Text)) return false;
  const TRealisedFont& F = DcFont(DC);
  TBreaks Breaks(DC->Attr);
  Size->cx = Clamp32(RunWidth(F, reinterpret_cast<const unsigned char*>(Text), Count, Breaks));
  Size->cy = F.Metrics.tmHeight;
  return true;
}

bool GetTextExtentPointA(HDC DC, const char* Text, Integer Count, SIZE* Size) {
  return GetTextExtentPoint32A(DC, Text, Count, Size);
}

bool GetTextMetricsA(HDC DC, TEXTMETRICA* Metrics) {
  if (!DC || !Metrics) return false;
  *Metrics = DcFont(DC).Metrics;
  // Underline and strikeout come from the logical font, since they are drawn as bands and not as
  // part of the glyphs.
  const LOGFONTA& L = DC->Attr.Font->Log;
  Metrics->tmUnderlined = L.lfUnderline ? 1 : 0;
  Metrics->tmStruckOut = L.lfStrikeOut ? 1 : 0;
  return true;
}

bool GetCharWidthA(HDC DC, Cardinal First, Cardinal Last, Integer* Widths) {
  // The upper limit keeps the index inside the 256 advances.
  if (!DC || !Widths || First > Last || Last > 255) return false;
  const TRealisedFont& F = DcFont(DC);
  for (Cardinal C = First; C <= Last; ++C) Widths[C - First] = F.Advance[C];
  return true;
}

bool GetCharWidth32A(HDC DC, Cardinal First, Cardinal Last, Integer* Widths) {
  return GetCharWidthA(DC, First, Last, Widths);
}

bool SetTextJustification(HDC DC, Integer BreakExtra, Integer BreakCount) {
  if (!DC) return false;
  TDcAttributes& A = DC->Attr;
  if (BreakCount <= 0 || BreakExtra == 0) {
    A.BreakEach = A.BreakRem = A.BreakLeft = A.BreakCount = A.BreakAcc = 0;
    return true;
  }
  // Division truncates towards zero, so the remainder has the sign of BreakExtra: -7 over 3 gives
  // -2 and -1.
  A.BreakEach = BreakExtra / BreakCount;
  A.BreakRem = BreakExtra % BreakCount;
  A.BreakLeft = BreakCount;
  A.BreakCount = BreakCount;
  // Starting at half the remainder places the odd pixels evenly along the line instead of bunching
  // them at its end.
  A.BreakAcc = (A.BreakRem < 0 ? -A.BreakRem : A.BreakRem) / 2;
  return true;
}

bool ExtTextOutA(HDC DC, Integer X, Integer Y, Cardinal Options, const RECT* Rect, const char* Text, Cardinal Count,
                 const Integer* Dx) {
  // An empty run may come without text; it can still fill Rect through ETO_OPAQUE.
  if (!DC || (Count > 0 && !Text)) return false;
  const Integer N = static_cast<Integer>(std::min<Cardinal>(Count, static_cast<Cardinal>(MaxInt)));
  const auto* S = reinterpret_cast<const unsigned char*>(Text);
  const TRealisedFont& F = DcFont(DC);
  const LOGFONTA& Log = DC->Attr.Font->Log;
  TDcAttributes& A = DC->Attr;

  TBreaks Breaks(A);
  int64_t Width64 = 0;
  if (Dx) {
    for (Integer I = 0; I < N; ++I) Width64 += Dx[I];
  } else {
    // Measured on a copy, because Breaks must still be at the first space when the glyphs are
    // placed.
    TBreaks Probe = Breaks;
    Width64 = RunWidth(F, S, N, Probe);
  }
  const Integer Width = Clamp32(Width64);

  const bool UpdateCP = (A.TextAlign & TA_UPDATECP) != 0;
  const TPoint Ref = UpdateCP ? A.CurPos : TPoint(X, Y);
  int64_t Left64 = Ref.X;
  // TA_CENTER (6) contains the TA_RIGHT bit (2), so the masked value is compared as a whole;
  // TA_BASELINE (24) and TA_BOTTOM (8) are related in the same way.
  switch (A.TextAlign & TA_CENTER) {
    case TA_RIGHT: Left64 -= Width; break;
    case TA_CENTER: Left64 -= Width / 2; break;
    default: break;
  }
  const Integer Left = Clamp32(Left64);
  int64_t Baseline64 = int64_t(Ref.Y) + F.Metrics.tmAscent;
  switch (A.TextAlign & TA_BASELINE) {
    case TA_BASELINE: Baseline64 = Ref.Y; break;
    case TA_BOTTOM: Baseline64 = int64_t(Ref.Y) - F.Metrics.tmDescent; break;
    default: break;
  }
  const Integer Baseline = Clamp32(Baseline64);

  if (DC->Kind == TDcKind::dkVector && DC->Vector) {
    // The same pen positions as on a bitmap, handed over as a whole.
    std::vector<int64_t> PenX(static_cast<size_t>(N));
    std::vector<Integer> Advance(static_cast<size_t>(N));
    TBreaks Spread = Breaks;
    int64_t Pen = Left;
    for (Integer I = 0; I < N; ++I) {
      PenX[static_cast<size_t>(I)] = Pen;
      Advance[static_cast<size_t>(I)] = F.Advance[S[I]];
      Pen += Dx ? Dx[I] : F.Advance[S[I]] + (S[I] == kBreakChar ? Spread.Take() : 0);
    }
    VectorGdi::TTextRun Run;
    Run.Text = S;
    Run.Count = N;
    Run.PenX = PenX.data();
    Run.Advance = Advance.data();
    Run.Left = Left;
    Run.Width = Width;
    Run.Baseline = Baseline;
    Run.Options = Options;
    Run.Rect = Rect;
    VectorGdi::Text(DC, F, Run);
  }
  TPixels Px(DC);
  if (Px.Valid()) {
    const TRect RectD = Rect ? Px.Device(*Rect) : TRect();
    // Filled before the text, and bounded by the clip box even without ETO_CLIPPED.
    if ((Options & ETO_OPAQUE) && Rect && !RectD.IsEmpty()) Px.Fill(RectD, PixelOf(A.BkColor));
    TRect Clip = Px.Clip;
    // From here on this narrower box bounds the background band, the glyphs and the line bands
    // alike.
    if ((Options & ETO_CLIPPED) && Rect) Clip = RectD;
    const int DL = TPixels::Shift(Left, Px.Offset.X), DB = TPixels::Shift(Baseline, Px.Offset.Y);
    if (A.BkMode == OPAQUE && Width > 0)
      FillBand(Px, Clip, DL, DL + Width, DB - F.Metrics.tmAscent, F.Metrics.tmHeight, PixelOf(A.BkColor));
    const uint32_t Color = PixelOf(A.TextColor);
    TGlyphImage Scratch;
    int64_t PenX = DL;
    for (Integer I = 0; I < N && PenX < Clip.Right; ++I) {
      Integer Adv = F.Advance[S[I]];
      // Worked out before the visibility test, so spaces left of the clip still take their share
      // and later glyphs keep their places.
      Integer Step = Dx ? Dx[I] : Adv + (S[I] == kBreakChar ? Breaks.Take() : 0);
      // The 64 pixels of slack let a glyph that reaches beyond its advance still be drawn at the
      // left edge.
      if (PenX + std::max(Adv, Step) + 64 >= Clip.Left) {
        const int GX = static_cast<int>(PenX);
        if (F.Synthetic)
          DrawBoxGlyph(Px, Clip, S[I], GX, DB, Adv, F.Italic, Color);
        else if (const TGlyphImage* G = F.Glyph(S[I], Scratch))
          DrawGlyph(Px, Clip, *G, GX, DB, Color);
      }
      PenX += Step;
    }
    if (Width > 0) {
      if (Log.lfUnderline)
        FillBand(Px, Clip, DL, DL + Width, DB + F.UnderlineTop, F.UnderlineThickness, Color);
      if (Log.lfStrikeOut) FillBand(Px, Clip, DL, DL + Width, DB + F.StrikeTop, F.StrikeThickness, Color);
    }
  }
  if (!Dx) {
    // Drawing consumes the break characters of the whole run, drawn or clipped.
    TBreaks Done(A);
    // Run again from the stored state because the drawing loop may stop at the right edge before
    // reaching every space. With Dx the spread stays untouched.
    RunWidth(F, S, N, Done);
    Done.StoreInto(A);
  }
  if (UpdateCP) {
    // A run 40 wide at x = 100 leaves the position at 140 when left-aligned, 60 when right-aligned
    // and 100 when centred.
    switch (A.TextAlign & TA_CENTER) {
      case TA_RIGHT: A.CurPos.X = Left; break;
      case TA_CENTER: break;
      default: A.CurPos.X = static_cast<Integer>(std::clamp<int64_t>(int64_t(Left) + Width, MinInt, MaxInt)); break;
    }
  }
  return true;
}

bool TextOutA(HDC DC, Integer X, Integer Y, const char* Text, Integer Count) {
  // Refused before the cast, which would turn -1 into a huge unsigned count.
  if (Count < 0) return false;
  return ExtTextOutA(DC, X, Y, 0, nullptr, Text, static_cast<Cardinal>(Count), nullptr);
}
