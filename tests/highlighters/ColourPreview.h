// A picture of a highlighted memo in the colours of its dynamic styles: each
// run of one record is drawn in the record's font style, text colour and
// background, at the x positions column mapping gives. The memo's own painting
// draws more (selection, paragraph colours, decorations); this shows what the
// highlighters computed.
#pragma once

#include <set>
#include <string>

#include "editing/Rilomemo.h"
#include "layout/FontSwitch.h"
#include "platform/gdi/Gdi.h"
#include "platform/graphics/Colors.h"

namespace hls {

// Lays Memo out Width pixels wide and draws it into a new white bitmap.
inline HBITMAP ColourPicture(TRiloMemo& Memo, Integer Width) {
  HDC screen = CreateScreenDC();
  Memo.FormatWithDC(screen, Width);
  Memo.MeasureFontMetrics();
  const Integer lineHeight = Max(Memo.getLineHeight(), 1);
  const Integer height = Max(Memo.TotalLines, 1) * lineHeight;
  HBITMAP bitmap = CreateBitmap(Width, height, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  const RECT all(0, 0, Width, height);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, white);
  DeleteObject(white);
  SetTextAlign(dc, TA_BASELINE | TA_NOUPDATECP);
  SetBkMode(dc, TRANSPARENT);
  {
    TLayoutFontSwitch fonts(Memo, dc);
    Integer n = 0;
    for (Integer p = 0; p < Memo.GetParCount(); ++p) {
      ParInfo* par = Memo.GetParPtr(p);
      for (Integer l = 0; l < par->LineCount; ++l, ++n) {
        const LineInfo& line = par->Line(l);
        Byte stat = line.StartStyle;
        Integer j = line.Start;
        while (j < line.Stop) {
          const Char c = par->Text[j];
          if (IsStyleCode(c)) {
            stat ^= StyleCodeBit(c);
            ++j;
            continue;
          }
          Integer k = 0;
          while (k < par->DynCount && par->Dyns[k].Start <= j) ++k;
          const DynInfoRec& r = *par->DynBefore(k);
          const Integer next = k < par->DynCount ? par->Dyns[k].Start : MaxInt;
          Integer e = j + 1;
          while (e < line.Stop && e < next && !IsStyleCode(par->Text[e]) && par->Text[e] != 9 && c != 9) ++e;
          const Integer x0 = Memo.ColPos(par, p, l, j - line.Start);
          const Integer x1 = Memo.ColPos(par, p, l, e - line.Start);
          const bool colours = r.IsStyled() && (r.Backgnd != 0 || r.Foregnd != 0);
          if (colours && r.Backgnd != -1) {
            HBRUSH b = CreateSolidBrush(ColorToRGB(r.Backgnd));
            const RECT box(x0, n * lineHeight, x1, (n + 1) * lineHeight);
            FillRect(dc, &box, b);
            DeleteObject(b);
          }
          if (c != 9) {
            fonts.Select(static_cast<Byte>(r.IsStyled() ? (r.Style & 0x3F) : stat));
            SetTextColor(dc, colours && r.Foregnd != -1 ? ColorToRGB(r.Foregnd) : RGB(0, 0, 0));
            ExtTextOutA(dc, x0, n * lineHeight + Memo.getBaselineOffset(), 0, nullptr, par->Text + j,
                        static_cast<Cardinal>(e - j), nullptr);
          }
          j = e;
        }
      }
    }
  }
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  Memo.setMeasureDC(nullptr, 0);
  DeleteDC(screen);
  return bitmap;
}

// Every colour that occurs in the bitmap.
inline std::set<COLORREF> ColoursIn(HBITMAP Bitmap) {
  std::set<COLORREF> out;
  const TSize size = GetBitmapDimension(Bitmap);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Bitmap);
  for (Integer y = 0; y < size.cy; ++y)
    for (Integer x = 0; x < size.cx; ++x) out.insert(GetPixel(dc, x, y));
  SelectObject(dc, old);
  DeleteDC(dc);
  return out;
}

}  // namespace hls
