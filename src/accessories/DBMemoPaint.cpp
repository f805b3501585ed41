// Painting of the data-aware memo: itself as a memo, or, while a container
// paints copies of it for other records (csPaintCopy), the current record's
// value through a hidden memo with this memo's looks and tables, so that the
// memo's own text stays as it is.
#include "accessories/PaintCopyMemo.h"
#include "accessories/Rilodb.h"
#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "platform/win/Win.h"

void TDBRiloMemo::InitPaintControl() {
  if (!FPaintControl) {
    FPaintControl = new TPaintCopyMemo(nullptr);
    FPaintControl->setUpdateMode(umOnNeed);
    FPaintControl->setVisible(false);
  }
  TRiloMemo* P = FPaintControl;
  P->setLineHeight(getAutoLineHeight() ? 0 : getLineHeight());
  P->setAlignment(getAlignment());
  P->setBorderStyle(getBorderStyle());
  P->setWordWrap(getWordWrap());
  P->setfAltFont(getAltFont());
  P->setFont(getFont());
  P->setApplyKeywords(getApplyKeyWords());
  P->setApplyStartStopKeys(getApplyStartStopKeys());
  P->setBackground(getBackgroundBmp());
  P->setEndOfTextMark(getEndOfTextMark());
  P->setHBColor(getHighlightBackgnd());
  P->setHTColor(getHighlightColor());
  P->setJustified(getJustified());
  P->setLeftMargin(getLeftMargin());
  P->setNullReplacement(getNullReplacement());
  P->setRightMargin(getRightMargin());
  P->setDelimiters(getDelimiters());
  P->setStaticFormat(getStaticFormat());
  static_cast<TPaintCopyMemo*>(P)->BorrowLists(getKeywords(), getStartStopKeys());
  P->setTabStops(getTabStops());
  P->setColor(getColor());
  P->setCtl3D(getCtl3D());
  P->setScrollBars(getScrollBars());
  P->setWidth(getWidth());
  P->setHeight(getHeight());
}

void TDBRiloMemo::WMPaint(TMessage& Message) {
  if (!getControlState().Contains(csPaintCopy)) {
    TRiloMemo::WMPaint(Message);
    return;
  }
  InitPaintControl();
  TRiloMemo* P = FPaintControl;
  P->setHighlighter(getHighlighter());
  std::string Text;
  if (TField* F = GetField()) {
    if (!IsLargeField(F))
      Text = F->DisplayText();
    else if (FAutoDisplay)
      Text = AdjustLineBreaks(F->getAsString());
    else
      Text = Format("(%s)", F->getDisplayLabel().c_str());
  }
  try {
    P->getLines()->setText(Text);
    // The copy is painted through a window of its own on this memo's form.
    if (TForm* Form = GetParentForm(this)) {
      P->setParent(Form);
      SendMessage(P->getHandle(), WM_PAINT, Message.WParam, 0);
      P->setParent(nullptr);
    }
  } catch (...) {
    P->setParent(nullptr);
    P->setHighlighter(nullptr);
    throw;
  }
  P->setHighlighter(nullptr);
}
