// Painting of the gutter: the strip, its edge, and for every display line of
// the memo inside the clip rectangle a bookmark icon or a number, each level
// with its line in the memo wherever the two controls are placed.
#include <memory>
#include <string>

#include "accessories/RiloGutter.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Win.h"

Integer TRiloGutter::IconLeft() const {
  const Integer W = getClientWidth();
  switch (FAlignment) {
    case taLeftJustify: return 2;
    case taRightJustify: return W - 2 - kBookmarkIconSize;
    default: return (W - 2 - kBookmarkIconSize) / 2;
  }
}

Integer TRiloGutter::TextLeft(Integer Width) const {
  const Integer W = getClientWidth();
  switch (FAlignment) {
    case taLeftJustify: return 0;
    case taRightJustify: return W - 2 - Width;
    default: return (W - 2 - Width) / 2;
  }
}

void TRiloGutter::Paint() {
  TCanvas* C = getCanvas();
  const TRect Clip = C->ClipRect();
  const Integer W = getClientWidth();
  C->getBrush()->setColor(getColor());
  C->getBrush()->setStyle(bsSolid);
  C->FillRect(Clip);
  C->getBrush()->setStyle(bsClear);
  if (Clip.Right > W - 2) {
    C->getPen()->setColor(clBtnHighlight);
    C->MoveTo(W - 2, Clip.Top);
    C->LineTo(W - 2, Clip.Bottom);
    C->getPen()->setColor(clBtnShadow);
    C->MoveTo(W - 1, Clip.Top);
    C->LineTo(W - 1, Clip.Bottom);
  }

  TRiloMemo* M = FRiloMemo;
  if (!M || !M->HandleAllocated()) return;
  FCachedTop = M->getTopOrigin();
  // Counts that changed since the gutter last looked mean lines that moved:
  // the whole strip is drawn again.
  if (M->TotalLines != FCachedLineCount || M->GetParCount() != FCachedParCount) {
    FCachedLineCount = M->TotalLines;
    FCachedParCount = M->GetParCount();
    Invalidate();
    return;
  }
  for (Integer I = 0; I < kBookmarkCount; ++I) FCachedLines[I] = FBookmarks[I] ? FBookmarks[I]->GetLineNb() : -1;
  const Integer LH = M->getLineHeight();
  if (LH <= 0) return;

  // Screen coordinates line the two controls up wherever they are placed.
  const Integer MemoTop = M->ClientToScreen(TPoint(0, 0)).Y;
  const Integer GutterTop = ClientToScreen(TPoint(0, 0)).Y;
  const Integer ClipTop = GutterTop + Clip.Top;
  const Integer Top = M->getTopOrigin();
  Integer First = MemoTop < ClipTop ? static_cast<Integer>((int64_t(ClipTop) - MemoTop + Top) / LH) : M->getTopLine();
  if (First < 0) First = 0;

  std::unique_ptr<TRiloNavigator> Nav;
  if (FLineNumbers && FParagraphNumbers) Nav = std::make_unique<TRiloNavigator>(M);
  Integer DigitWidth = 0;
  if (FLineNumbers) {
    C->setFont(getFont());
    SetTextAlign(C->Handle(), TA_BASELINE);
    if (FAlignment != taLeftJustify) DigitWidth = C->TextWidth("0");
  }
  const Integer Baseline = M->getBaselineOffset();
  // The icon sits in the middle of its line, or on the baseline when the
  // middle would put it above the text.
  Integer IconTop = (LH - kBookmarkIconSize) / 2;
  if (IconTop + kBookmarkIconSize < Baseline) IconTop = Baseline - kBookmarkIconSize;

  for (Integer N = First; N < FCachedLineCount; ++N) {
    const int64_t Y64 = int64_t(MemoTop) + int64_t(N) * LH - Top - GutterTop;
    if (Y64 >= Clip.Bottom) break;
    const Integer Y = static_cast<Integer>(Y64);
    Integer Mark = -1;
    if (FBookmarksOn)
      for (Integer I = 0; I < kBookmarkCount && Mark < 0; ++I)
        if (FCachedLines[I] == N) Mark = I;
    if (Mark >= 0) {
      FImages->Draw(C, IconLeft(), Y + IconTop, Mark);
      continue;
    }
    if (!FLineNumbers) continue;
    std::string Text;
    if (Nav) {
      Nav->SetLineNb(N);
      if (Nav->GetParLine() == 0) Text = std::to_string(int64_t(Nav->GetParNb()) + 1);
    } else {
      Text = std::to_string(int64_t(N) + 1);
    }
    if (Text.empty()) continue;
    C->TextOut(TextLeft(DigitWidth * static_cast<Integer>(Text.size())), Y + Baseline, Text);
  }
}
