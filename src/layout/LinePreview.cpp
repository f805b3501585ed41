// Plain-run drawing of laid-out lines.
#include "layout/LinePreview.h"

#include "layout/FontSwitch.h"
#include "layout/LayoutMemo.h"

#include <vector>

namespace {

constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kHighlightColor = RGB(255, 0, 0);

}  // namespace

// Cuts each line into runs of one style and draws every run at the x that ColPos gives for its
// first character. The line counter n runs on across paragraphs, so lines above First are counted
// but not drawn.
void TLinePreview::Draw(TRiloLayoutMemo& Memo, HDC DC, Integer First, Integer Last, TPoint Origin) {
  if (!DC) return;
  if (First < 0) First = 0;
  if (Last > Memo.TotalLines - 1) Last = Memo.TotalLines - 1;
  const Boolean codes = Memo.getStaticFormat();
  const Integer lineHeight = Memo.getLineHeight();
  // With baseline alignment the y passed to ExtTextOutA is the baseline, so runs in fonts of
  // different heights on one line sit level.
  const Cardinal oldAlign = SetTextAlign(DC, TA_BASELINE | TA_NOUPDATECP);
  const Integer oldMode = SetBkMode(DC, TRANSPARENT);
  TLayoutFontSwitch fonts(Memo, DC);

  Integer n = 0;  // display line number of the memo
  for (Integer p = 0; p < Memo.GetParCount() && n <= Last; ++p) {
    ParInfo* par = Memo.GetParPtr(p);
    for (Integer l = 0; l < par->LineCount; ++l, ++n) {
      if (n < First) continue;
      if (n > Last) break;
      const LineInfo& line = par->Line(l);
      const Integer baseline = Origin.Y + (n - First) * lineHeight + Memo.getBaselineOffset();
      const bool lastLine = l == par->LineCount - 1;
      Boolean justified;
      // Only the justified flag is used; the returned x is dropped because ColPos places the runs.
      Memo.LineOrigin(line, justified);
      // Trailing blanks of a wrapped line are not drawn.
      Integer drawStop = line.Stop;
      if (!lastLine)
        while (drawStop > line.Start && par->Text[drawStop - 1] == ' ') --drawStop;

      Byte stat = line.StartStyle;
      // dyn counts the records starting at or before the position, so the one in force is dyn - 1;
      // at 0 the paragraph's start state applies, or no style without one.
      Integer dyn = 0;
      while (dyn < par->DynCount && par->Dyns[dyn].Start <= line.Start) ++dyn;
      auto dynStyle = [&]() -> Byte {
        if (dyn == 0) return par->StartDynState ? par->StartDynState->Style : 0;
        return par->Dyns[dyn - 1].Style;
      };
      Integer j = line.Start;
      while (j < drawStop) {
        // State at j: codes toggle, dynamic records take effect.
        while (dyn < par->DynCount && par->Dyns[dyn].Start <= j) ++dyn;
        const Char c = par->Text[j];
        if (codes && IsStyleCode(c)) {
          stat ^= StyleCodeBit(c);
          ++j;
          continue;
        }
        // Tabs and stretched spaces draw nothing; their width shows up in the ColPos of the next
        // run. In a justified "a b", "a" is drawn from column 0 and "b" from column 2.
        if (c == 9 || (justified && c == ' ')) {
          ++j;
          continue;
        }
        Integer e = j + 1;
        // Records up to j are already consumed, so nextDyn lies beyond j and the run keeps at
        // least one character. With j = 3 and a record at 5, the run is 3..4.
        const Integer nextDyn = dyn < par->DynCount ? par->Dyns[dyn].Start : MaxInt;
        while (e < drawStop && e < nextDyn) {
          const Char d = par->Text[e];
          if (d == 9 || (codes && IsStyleCode(d)) || (justified && d == ' ')) break;
          ++e;
        }
        const Byte eff = Memo.AttrToExtFontStyles(stat, dynStyle());
        const Integer x = Origin.X + Memo.ColPos(par, p, l, j - line.Start);
        fonts.Select(eff);
        SetTextColor(DC, (eff & kStyleHighlight) ? kHighlightColor : kTextColor);
        ExtTextOutA(DC, x, baseline, 0, nullptr, par->Text + j, static_cast<Cardinal>(e - j), nullptr);
        j = e;
      }
    }
  }
  fonts.Restore();
  SetBkMode(DC, oldMode);
  SetTextAlign(DC, oldAlign);
}

// FormatWithDC leaves the screen DC set as measuring DC, which ColPos needs while Draw runs. The
// caller owns the returned bitmap.
HBITMAP TLinePreview::Render(TRiloLayoutMemo& Memo, Integer Width) {
  HDC screen = CreateScreenDC();
  Memo.FormatWithDC(screen, Width);
  Memo.MeasureFontMetrics();
  // Both factors are at least 1, so the bitmap never has zero height.
  const Integer height = Max(Memo.TotalLines, 1) * Max(Memo.getLineHeight(), 1);
  HBITMAP bitmap = CreateBitmap(Width, height, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  const RECT all(0, 0, Width, height);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, white);
  DeleteObject(white);
  Draw(Memo, dc, 0, Memo.TotalLines - 1, TPoint(0, 0));
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  // The memo must let go of the screen DC before it is deleted, or later column mapping would use
  // a dead handle.
  Memo.setMeasureDC(nullptr, 0);
  DeleteDC(screen);
  return bitmap;
}

HBITMAP TLinePreview::RenderAlignments(TRiloLayoutMemo& Memo, Integer Width) {
  const TAlignment alignment = Memo.getAlignment();
  const Boolean justified = Memo.getJustified();
  constexpr Integer kRule = 3;  // grey rule between blocks, with a white row on each side
  std::vector<HBITMAP> blocks;
  const TAlignment order[] = {taLeftJustify, taCenter, taRightJustify, taLeftJustify};
  for (int i = 0; i < 4; ++i) {
    Memo.setAlignmentValue(order[i]);
    Memo.setJustifiedValue(i == 3);
    // Every block is laid out anew, since centred and right-aligned text wraps at the width even
    // without word wrap; block heights can therefore differ.
    blocks.push_back(Render(Memo, Width));
  }
  // Only the settings are put back; the lines stay as the last, justified pass laid them out until
  // the next layout.
  Memo.setAlignmentValue(alignment);
  Memo.setJustifiedValue(justified);

  Integer height = 0;
  for (HBITMAP b : blocks) height += GetBitmapDimension(b).cy;
  // Four blocks have three gaps, adding 9 pixels.
  height += kRule * Integer(blocks.size() - 1);
  HBITMAP result = CreateBitmap(Width, height, 1, 32, nullptr);
  HDC dest = CreateCompatibleDC(nullptr);
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ oldDest = SelectObject(dest, result);
  const RECT all(0, 0, Width, height);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  HBRUSH grey = CreateSolidBrush(RGB(160, 160, 160));
  FillRect(dest, &all, white);
  Integer y = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const TSize size = GetBitmapDimension(blocks[i]);
    HGDIOBJ oldSource = SelectObject(source, blocks[i]);
    BitBlt(dest, 0, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(source, oldSource);
    DeleteObject(blocks[i]);
    y += size.cy;
    if (i + 1 < blocks.size()) {
      // The bottom edge is exclusive, so the rule is one row: after a block ending at y = 48, row
      // 48 is white, 49 grey, 50 white, and the next block starts at 51.
      const RECT rule(0, y + 1, Width, y + 2);
      FillRect(dest, &rule, grey);
      y += kRule;
    }
  }
  DeleteObject(white);
  DeleteObject(grey);
  SelectObject(dest, oldDest);
  DeleteDC(dest);
  DeleteDC(source);
  return result;
}
