/*
 * Lays text out into lines and then either measures them or draws them. DrawTextA splits the
 * source at line ends, StripPrefix removes the accelerator marks, WrapInto and Ellipsize fit the
 * result to the rectangle, and ExtTextOutA and FillRect put the lines and underlines on the DC.
 * Marks go first, so that widths and underline positions refer to the characters really drawn. One
 * TMeasure serves wrapping, shortening and placing, which keeps their tab stops in agreement.
 * DrawFocusRect stands apart and works through InvertRect alone.
 */
#include "platform/gdi/DrawText.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/DcState.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/TextOutput.h"

namespace {

// One line as drawn: its characters and the position of the underlined one.
struct TTextLine {
  std::string Text;
  // Byte index into Text, not into the caller's string; it has to be moved or dropped whenever
  // Text is cut.
  Integer Underline = -1;
};

// Strips the accelerator marks of a piece of text; Underline is the index of
// the first marked character in the result, -1 when there is none.
TTextLine StripPrefix(const std::string& S, bool Prefix) {
  TTextLine L;
  if (!Prefix) {
    L.Text = S;
    return L;
  }
  for (size_t I = 0; I < S.size(); ++I) {
    // "Save &As" becomes "Save As" with Underline 5. For "&&" the second '&' is appended as an
    // ordinary character and marks nothing.
    if (S[I] == '&' && I + 1 < S.size()) {
      ++I;
      if (S[I] != '&' && L.Underline < 0) L.Underline = static_cast<Integer>(L.Text.size());
    } else if (S[I] == '&') {
      continue;  // a final lone '&' draws nothing
    }
    L.Text += S[I];
  }
  return L;
}

class TMeasure {
 public:
  TMeasure(HDC DC, bool ExpandTabs) : FDC(DC), FTabs(ExpandTabs) {
    TEXTMETRICA M;
    GetTextMetricsA(DC, &M);
    // At least 1, because Width divides by it.
    FTabWidth = std::max<Integer>(8 * std::max<Integer>(M.tmAveCharWidth, 1), 1);
  }
  // Width of S[0, Count), with tabs expanded from the line start.
  Integer Width(const std::string& S, size_t Count) const {
    Integer X = 0;
    size_t From = 0;
    // Runs one past the last character so that the piece after the final tab is counted too; I ==
    // Count is tested first, before S[I] is looked at.
    for (size_t I = 0; I <= Count; ++I) {
      if (I == Count || (FTabs && S[I] == '\t')) {
        X += Extent(S.data() + From, I - From);
        // Moves to the next stop strictly to the right: with stops every 56 pixels, both X = 60
        // and X = 56 go on to 112.
        if (I < Count) X = (X / FTabWidth + 1) * FTabWidth;
        From = I + 1;
      }
    }
    return X;
  }
  Integer Width(const std::string& S) const { return Width(S, S.size()); }
  Integer TabWidth() const { return FTabWidth; }
  bool Tabs() const { return FTabs; }

 private:
  Integer Extent(const char* P, size_t N) const {
    SIZE Sz{};
    GetTextExtentPoint32A(FDC, P, static_cast<Integer>(N), &Sz);
    return Sz.cx;
  }
  HDC FDC;
  bool FTabs;
  Integer FTabWidth = 64;
};

// Breaks one paragraph into lines no wider than Width, between words.
void WrapInto(const TTextLine& Par, const TMeasure& M, Integer Width, std::vector<TTextLine>& Out) {
  const std::string& S = Par.Text;
  auto SkipSpaces = [&](size_t I) {
    while (I < S.size() && S[I] == ' ') ++I;
    return I;
  };
  auto WordEnd = [&](size_t I) {
    while (I < S.size() && S[I] != ' ') ++I;
    return I;
  };
  // Copies [From, To) and rebases the underline to it: a mark at 9 in a line cut from 9 to 13
  // becomes 0, while lines without the mark keep -1.
  auto Emit = [&](size_t From, size_t To) {
    TTextLine L;
    L.Text = S.substr(From, To - From);
    if (Par.Underline >= static_cast<Integer>(From) && Par.Underline < static_cast<Integer>(To))
      L.Underline = Par.Underline - static_cast<Integer>(From);
    Out.push_back(L);
  };
  size_t Start = 0;
  for (;;) {
    // An empty paragraph ends here or at the Fit >= S.size() test, in both cases with one empty
    // line, so blank lines keep their height.
    if (M.Width(S.substr(Start)) <= Width) {
      Emit(Start, S.size());
      return;
    }
    // The most whole words from Start that fit; at least one word.
    size_t Fit = std::string::npos;
    // Each try measures from Start, so the spaces between words count but those at the break do
    // not. If ten characters fit in a fixed-width font, "alpha beta gamma" gives "alpha beta" and
    // then "gamma".
    for (size_t I = Start; I < S.size();) {
      const size_t End = WordEnd(I);
      if (M.Width(S.substr(Start, End - Start)) > Width) break;
      Fit = End;
      I = SkipSpaces(End);
    }
    // Fit equals Start when the paragraph begins with spaces and its first word is too wide.
    // Taking that word anyway makes every round advance, so the loop ends.
    if (Fit == std::string::npos || Fit == Start) Fit = WordEnd(SkipSpaces(Start));
    if (Fit >= S.size()) {
      Emit(Start, S.size());
      return;
    }
    Emit(Start, Fit);
    Start = SkipSpaces(Fit);
    // Only trailing spaces were left; they must not produce an empty extra line.
    if (Start >= S.size()) return;
  }
}

// Drops characters from the end until the rest fits together with the dots. If not even the dots
// fit, "..." alone remains and may be wider than Width.
void Ellipsize(TTextLine& L, const TMeasure& M, Integer Width) {
  if (M.Width(L.Text) <= Width) return;
  std::string S = L.Text;
  while (!S.empty() && M.Width(S + "...") > Width) S.pop_back();
  L.Text = S + "...";
  // The marked character was cut away, and its index would now point at the dots.
  if (L.Underline >= static_cast<Integer>(S.size())) L.Underline = -1;
}

}  // namespace

Integer DrawTextA(HDC DC, const char* Text, Integer Count, RECT* Rect, Cardinal Format) {
  // A null Text is accepted only with Count 0 and is then laid out as an empty string.
  if (!DC || !Rect || (!Text && Count != 0)) return 0;
  const std::string Source = Text ? (Count < 0 ? std::string(Text) : std::string(Text, static_cast<size_t>(Count)))
                                  : std::string();
  const bool Single = (Format & DT_SINGLELINE) != 0;
  const bool Prefix = !(Format & DT_NOPREFIX);
  const TMeasure M(DC, (Format & DT_EXPANDTABS) != 0);
  const Integer Width = Rect->Right - Rect->Left;

  // Paragraphs, then lines.
  std::vector<TTextLine> Lines;
  std::vector<std::string> Pars;
  if (Single) {
    Pars.push_back(Source);
  } else {
    std::string Cur;
    for (size_t I = 0; I < Source.size(); ++I) {
      const char C = Source[I];
      if (C == '\r' || C == '\n') {
        Pars.push_back(Cur);
        Cur.clear();
        if (C == '\r' && I + 1 < Source.size() && Source[I + 1] == '\n') ++I;
      } else {
        Cur += C;
      }
    }
    // Pushed even when empty: "a" followed by a line end counts as two lines, and empty text as
    // one.
    Pars.push_back(Cur);
  }
  for (const std::string& P : Pars) {
    const TTextLine Stripped = StripPrefix(P, Prefix);
    if ((Format & DT_WORDBREAK) && !Single)
      WrapInto(Stripped, M, Width, Lines);
    else
      Lines.push_back(Stripped);
  }
  // Comes before the DT_CALCRECT branch, so a measured width is that of the shortened lines.
  if (Format & DT_END_ELLIPSIS)
    for (TTextLine& L : Lines) Ellipsize(L, M, Width);

  TEXTMETRICA Tm;
  GetTextMetricsA(DC, &Tm);
  const Integer LineHeight = Tm.tmHeight + ((Format & DT_EXTERNALLEADING) ? Tm.tmExternalLeading : 0);
  const Integer Height = LineHeight * static_cast<Integer>(Lines.size());

  if (Format & DT_CALCRECT) {
    Integer Widest = 0;
    for (const TTextLine& L : Lines) Widest = std::max(Widest, M.Width(L.Text));
    // For a rectangle 100 wide and a widest line of 80, the width becomes 80 without DT_WORDBREAK
    // and stays 100 with it; a widest line of 130 gives 130 in both cases.
    if (!(Format & DT_WORDBREAK) || Widest > Width) Rect->Right = Rect->Left + Widest;
    Rect->Bottom = Rect->Top + Height;
    return Height;
  }

  Integer Y = Rect->Top;
  if (Single && (Format & DT_VCENTER)) Y = Rect->Top + (Rect->Bottom - Rect->Top - LineHeight) / 2;
  // Wins over DT_VCENTER when both are set, as DT_RIGHT does over DT_CENTER below.
  if (Single && (Format & DT_BOTTOM)) Y = Rect->Bottom - LineHeight;

  // X and Y are computed as the top left corner of each line, so the caller's alignment is set
  // aside here and must be put back before returning.
  const Cardinal OldAlign = SetTextAlign(DC, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  const Cardinal Clip = (Format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
  const TRealisedFont& F = DcFont(DC);
  for (const TTextLine& L : Lines) {
    const Integer W = M.Width(L.Text);
    Integer X = Rect->Left;
    if (Format & DT_CENTER) X = Rect->Left + (Width - W) / 2;
    if (Format & DT_RIGHT) X = Rect->Right - W;
    if (M.Tabs() && L.Text.find('\t') != std::string::npos) {
      // Each tab-separated piece at its own position.
      size_t From = 0;
      for (size_t I = 0; I <= L.Text.size(); ++I) {
        if (I == L.Text.size() || L.Text[I] == '\t') {
          // The width up to From includes the tab just passed, so the piece starts on its tab
          // stop.
          const Integer PX = X + M.Width(L.Text, From);
          ExtTextOutA(DC, PX, Y, Clip, Rect, L.Text.data() + From, static_cast<Cardinal>(I - From), nullptr);
          From = I + 1;
        }
      }
    } else {
      ExtTextOutA(DC, X, Y, Clip, Rect, L.Text.data(), static_cast<Cardinal>(L.Text.size()), nullptr);
    }
    if (L.Underline >= 0 && !(Format & DT_HIDEPREFIX)) {
      const Integer UX = X + M.Width(L.Text, static_cast<size_t>(L.Underline));
      const Integer UW = M.Width(L.Text.substr(static_cast<size_t>(L.Underline), 1));
      // Y + tmAscent is the baseline; UnderlineTop is counted from there.
      const Integer UY = Y + Tm.tmAscent + F.UnderlineTop;
      RECT U(UX, UY, UX + UW, UY + F.UnderlineThickness);
      // ETO_CLIPPED limits only the text calls, so the underline is cut to Rect by hand.
      if (Clip) {
        U.Left = std::max(U.Left, Rect->Left);
        U.Right = std::min(U.Right, Rect->Right);
        U.Top = std::max(U.Top, Rect->Top);
        U.Bottom = std::min(U.Bottom, Rect->Bottom);
      }
      HBRUSH B = CreateSolidBrush(GetTextColor(DC));
      FillRect(DC, &U, B);
      DeleteObject(B);
    }
    Y += LineHeight;
  }
  SetTextAlign(DC, OldAlign);
  return Height;
}

bool DrawFocusRect(HDC DC, const RECT* Rect) {
  if (!DC || !Rect || Rect->IsEmpty()) return false;
  // Every other pixel of the outline, inverted, walking round it once.
  const TRect R = *Rect;
  // Shared by all four sides, so the dots keep their rhythm round the corners.
  Integer Index = 0;
  auto Dot = [&](Integer X, Integer Y) {
    if (Index++ % 2 != 0) return;
    RECT P(X, Y, X + 1, Y + 1);
    InvertRect(DC, &P);
  };
  for (Integer X = R.Left; X < R.Right; ++X) Dot(X, R.Top);
  // Each side starts one pixel past the corner already visited, since a pixel inverted twice would
  // vanish. A 4 x 3 rectangle visits 4 + 2 + 3 + 1 = 10 pixels and inverts 5. The tests below skip
  // the sides that would retrace a rectangle one pixel high or wide.
  for (Integer Y = R.Top + 1; Y < R.Bottom; ++Y) Dot(R.Right - 1, Y);
  if (R.Bottom - 1 > R.Top)
    for (Integer X = R.Right - 2; X >= R.Left; --X) Dot(X, R.Bottom - 1);
  if (R.Right - 1 > R.Left)
    for (Integer Y = R.Bottom - 2; Y > R.Top; --Y) Dot(R.Left, Y);
  return true;
}
