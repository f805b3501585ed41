// Painting the window (WM_PAINT), drawing onto a canvas, laying out for a
// canvas, and the repaint requests of the rest of the memo.
#include <algorithm>
#include <cmath>
#include <memory>

#include "editing/Rilomemo.h"
#include "platform/win/Win.h"
#include "view/MemoPainter.h"

namespace {

void FillWithColor(HDC DC, const TRect& R, TColor Color) {
  if (R.IsEmpty()) return;
  HBRUSH Brush = CreateSolidBrush(ColorToRGB(Color));
  FillRect(DC, &R, Brush);
  DeleteObject(Brush);
}

}  // namespace

void TRiloMemo::WMEraseBkgnd(TMessage& Message) {
  // WM_PAINT paints every pixel; erasing first would only flicker.
  Message.Result = 1;
}

void TRiloMemo::WMPaint(TMessage& Message) {
  HDC Given = reinterpret_cast<HDC>(Message.WParam);
  if (Given == nullptr && !HandleAllocated()) return;
  PAINTSTRUCT Ps{};
  HDC Target = Given;
  TRect Area = ClientRect();
  if (Given == nullptr) {
    Target = BeginPaint(getHandle(), &Ps);
    Area = Ps.rcPaint;
  }
  // While edits pile up or layout runs, the region is validated and painted
  // later, when the changes are flushed.
  if (FUpdateCount == 0 && !FFormatting && !Area.IsEmpty()) {
    try {
      PaintArea(Target, Area, Given != nullptr);
    } catch (...) {
      if (Given == nullptr) EndPaint(getHandle(), &Ps);
      throw;
    }
  }
  if (Given == nullptr) EndPaint(getHandle(), &Ps);
}

void TRiloMemo::PaintArea(HDC Target, const TRect& Area, Boolean OwnBitmap) {
  const Integer W = getClientWidth();
  if (W <= 0 || FLineHeight <= 0) {
    FillWithColor(Target, Area, FColor);
    return;
  }
  // A paint onto a given DC composes its lines in a bitmap of its own.
  std::unique_ptr<TBitmap> Temporary;
  TBitmap* Lines = FLineBitmap;
  if (OwnBitmap) {
    Temporary = std::make_unique<TBitmap>(W, FLineHeight);
    Lines = Temporary.get();
  } else if (Lines == nullptr || FLineBitmapWidth != W || Lines->getHeight() != FLineHeight) {
    RecreateLineBitmap();
    Lines = FLineBitmap;
  }

  FPainting = true;
  Integer Y = Area.Top;
  Integer First = 0, Last = -1;
  try {
    // Lines are laid out as the paint reaches them.
    const Integer TopPar = TopParagraph();
    ParseStartStopNow(TopPar);
    if (!GetParPtr(TopPar)->Formatted) FormatNow(TopPar, TopPar, false);
    const Integer Top = getTopLine();
    First = std::max(LineNb(Area.Top) + Top, 0);
    Last = std::max(LineNb(Area.Bottom - 1) + Top, 0);
    for (Integer P = TopPar; P < GetParCount() - 1 && !FLineBitmapPending;) {
      if (ParFirstLine(P) + GetParPtr(P)->LineCount > First) break;
      ++P;
      if (!GetParPtr(P)->Formatted) FormatNow(P, P, false);
    }
    if (First < TotalLines && !FLineBitmapPending) {
      HDC LineDC = Lines->DC();
      const Integer Saved = SaveDC(LineDC);
      try {
        TMemoPainter Painter(*this, TMemoPainter::TMode::pmScreen, LineDC, Target, W);
        Y = Painter.PaintScreen(First, Last, Y);
      } catch (...) {
        RestoreDC(LineDC, Saved);
        throw;
      }
      RestoreDC(LineDC, Saved);
    }
  } catch (...) {
    FPainting = false;
    throw;
  }
  FPainting = false;
  if (FLineBitmapPending) {
    // Layout during the paint changed the client width: everything is drawn again.
    FLineBitmapPending = false;
    RecreateLineBitmap();
    Invalidate();
    return;
  }

  // Below the text: the picture (scrolling with the text) or the window colour.
  if (Y < Area.Bottom) {
    const TRect Rest(Area.Left, Y, Area.Right, Area.Bottom);
    if (TMemoPainter::HasPicture(*this))
      TMemoPainter::TilePicture(*this, Target, Rest,
                                static_cast<Integer>((int64_t(FTopOrigin) + Y) % FBackgroundBmp->getHeight()));
    else
      FillWithColor(Target, Rest, FColor);
  }
  // The end-of-text mark: a line just under the last display line.
  if (FEndOfTextMark->getColor() != -1 && Last >= TotalLines && TotalLines >= First) {
    const int64_t MarkY = int64_t(FEndOfTextMark->getWidth()) / 2 + int64_t(TotalLines) * FLineHeight - FTopOrigin;
    if (MarkY >= -32768 && MarkY <= 32767) {
      HGDIOBJ OldPen = SelectObject(Target, FEndOfTextMark->Handle());
      MoveToEx(Target, 0, static_cast<Integer>(MarkY), nullptr);
      LineTo(Target, Area.Right, static_cast<Integer>(MarkY));
      SelectObject(Target, OldPen);
    }
  }
}

void TRiloMemo::DrawLines(Integer First, Integer Last, TCanvas* Canvas, const TPoint& Origin, Single LineSpacing) {
  if (Canvas == nullptr) return;
  if (First > Last) std::swap(First, Last);
  // The canvas measures with the memo's font; its line height, baseline and
  // space width serve this drawing only, so the window keeps its own.
  Canvas->setFont(getFont());
  const Integer Space = Canvas->TextWidth(" ");
  HDC DC = Canvas->Handle();
  TEXTMETRICA Tm;
  const Integer KeptHeight = FLineHeight, KeptBaseline = FBaselineOffset, KeptSpace = FSpaceWidth;
  if (GetTextMetricsA(DC, &Tm)) {
    FLineHeight = Tm.tmHeight + 1;
    FBaselineOffset = Tm.tmAscent;
    FSpaceWidth = Space;
  } else {
    FLineHeight = 10;
    FBaselineOffset = 0;
    FSpaceWidth = 10;
  }
  TCanvas* KeptCanvas = FDrawCanvas;
  FDrawCanvas = Canvas;
  const Integer Width = FCanvasFormatWidth > 0 ? FCanvasFormatWidth : getClientWidth();
  const Integer Saved = SaveDC(DC);
  auto Restore = [&] {
    RestoreDC(DC, Saved);
    FDrawCanvas = KeptCanvas;
    FLineHeight = KeptHeight;
    FBaselineOffset = KeptBaseline;
    FSpaceWidth = KeptSpace;
  };
  try {
    TMemoPainter Painter(*this, TMemoPainter::TMode::pmCanvas, nullptr, DC, Width);
    Painter.PaintCanvas(First, Last, Origin, LineSpacing);
  } catch (...) {
    Restore();
    throw;
  }
  Restore();
}

void TRiloMemo::FormatText(TCanvas* Canvas, Integer Width) {
  if (Canvas == nullptr) {
    Perform(CM_FONTCHANGED, 0, 0);
    return;
  }
  FDrawCanvas = Canvas;
  FCanvasFormatWidth = Width;
  Canvas->setFont(getFont());
  FSpaceWidth = Canvas->TextWidth(" ");
  try {
    Reformat();
  } catch (...) {
    FDrawCanvas = nullptr;
    throw;
  }
  FDrawCanvas = nullptr;
}

void TRiloMemo::RefreshDisplay() {
  if (!HandleAllocated()) return;
  Reformat();
  const Integer Limit = Max(TotalLines - FVisibleLines + 1, 0);
  if (getTopLine() > Limit) setTopLine(Limit);
  Invalidate();
  UpdateWindow(getHandle());
  UpdateCaret(false);
}

void TRiloMemo::ETPenChange(TObject*) {
  if (HandleAllocated()) Invalidate();
}

void TRiloMemo::BackgroundChange(TObject*) {
  if (HandleAllocated()) Invalidate();
}

Boolean TRiloMemo::HasBackgroundPicture() const {
  return TMemoPainter::HasPicture(const_cast<TRiloMemo&>(*this));
}
