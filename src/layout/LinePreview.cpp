// Plain-run drawing of laid-out lines.
#include "layout/LinePreview.h"

#include "layout/FontSwitch.h"
#include "layout/LayoutMemo.h"

namespace {

constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kHighlightColor = RGB(255, 0, 0);

}  // namespace

void TLinePreview::Draw(TRiloLayoutMemo& Memo, HDC DC, Integer First, Integer Last, TPoint Origin) {
  if (!DC) return;
  if (First < 0) First = 0;
  if (Last > Memo.TotalLines - 1) Last = Memo.TotalLines - 1;
  const Boolean codes = Memo.getStaticFormat();
  const Integer lineHeight = Memo.getLineHeight();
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
      Memo.LineOrigin(line, justified);
      // Trailing blanks of a wrapped line are not drawn.
      Integer drawStop = line.Stop;
      if (!lastLine)
        while (drawStop > line.Start && par->Text[drawStop - 1] == ' ') --drawStop;

      Byte stat = line.StartStyle;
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
        if (c == 9 || (justified && c == ' ')) {
          ++j;
          continue;
        }
        Integer e = j + 1;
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
