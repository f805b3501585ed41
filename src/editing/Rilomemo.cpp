// TRiloMemo: construction, destruction and the properties owned by the
// editing layer.
#include "editing/Rilomemo.h"

#include "editing/MemoStrings.h"
#include "platform/Exceptions.h"

TRiloMemo::TRiloMemo(TComponent* AOwner) : TRiloLayoutMemo(AOwner) {
  FWidth = 100;
  FHeight = 60;
  FTabStop = true;
  setCursor(crIBeam);
  FParentColor = false;
  FColor = clWindow;
  FOptions = kDefaultMemoOptions;
  FUndo.SetMaxSpace(65536);
  FCaret = FSelStart;
  FListeners = new TList;
  FReparseStop = new TRiloNavigator(this);  // freed with the memo's other navigators
  FBackgroundBmp = new TPicture;
  FBackgroundBmp->OnChange = [this](TObject* Sender) { BackgroundChange(Sender); };
  FEndOfTextMark = new TPen;
  FEndOfTextMark->setColor(clRed);
  FEndOfTextMark->OnChange = [this](TObject* Sender) { ETPenChange(Sender); };
  FSpecUnderline = new TPen;
  FSpecUnderline->setColor(clRed);
  FSpecUnderline->OnChange = [this](TObject* Sender) { ETPenChange(Sender); };
  FParaView = new TRiloParaStrings(this);
  FLinesView = new TRiloLinesStrings(this);
  RegisterWindowHandlers();
}

// The layers below free the paragraphs, the navigators still attached (those
// other components made for this memo included), the keyword tables and the
// alternate font, and leave the highlighter's memo list; this layer frees what
// it made. The window goes first, while the memo is still whole, so that no
// message of a dying window reaches a half-destroyed memo.
TRiloMemo::~TRiloMemo() {
  DestroyHandle();
  delete FListeners;
  FListeners = nullptr;
  delete FBackgroundBmp;
  FBackgroundBmp = nullptr;
  delete FParaView;
  FParaView = nullptr;
  delete FLinesView;
  FLinesView = nullptr;
  delete FLineBitmap;
  FLineBitmap = nullptr;
  FUndo.Clear();
  delete FEndOfTextMark;
  FEndOfTextMark = nullptr;
  delete FSpecUnderline;
  FSpecUnderline = nullptr;
}

void TRiloMemo::EndUpdateCounter() {
  if (FUpdateCount > 0) --FUpdateCount;
  if (FUpdateCount == 0) UpdateModified();
}

void TRiloMemo::ParagraphsCleared() {
  ClearUndo();
  FSelLength = 0;
  FBlockMode = false;
  FVirtualSpaces = 0;
  FRememberedX = MinInt;
  FCaret = FSelStart;
  TRiloLayoutMemo::ParagraphsCleared();
}

namespace {
// Saves the whole text and loads it back, so that a setting that the loader
// applies (style codes, trailing blanks) takes effect on the current text.
void ReloadText(TRiloMemo* Memo) {
  TMemoryStream Stream;
  Memo->SaveToStream(&Stream);
  Stream.setPosition(0);
  Memo->LoadFromStream(&Stream);
}
}  // namespace

void TRiloMemo::setOptions(TRiloMemoOptions Value) {
  if (Value == FOptions) return;
  const TRiloMemoOptions Old = FOptions;
  const TRiloMemoOptions Discard = MemoOption(rmoDiscardTrailingSpaces);
  FOptions = Value;
  if ((Value & Discard) && !(Old & Discard)) {
    const Boolean WasModified = FModified;
    ReloadText(this);
    FModified = WasModified;
    return;
  }
  if (!HandleAllocated()) return;
  const TRiloMemoOptions Changed = static_cast<TRiloMemoOptions>(Old ^ Value);
  if ((Changed & MemoOption(rmoAutoScrollBars)) && IsDesigning()) ReApplyKeywords();
  if ((Changed & (MemoOption(rmoWindowsSelColors) | MemoOption(rmoFullLineSelect))) && FSelLength != 0)
    InvalidateLines(FSelStart->GetLineNb(), FSelEnd->GetLineNb(), false);
}

void TRiloMemo::setStaticFormat(Boolean Value) {
  if (Value == FStaticFormat) return;
  FStaticFormat = Value;
  // The codes are taken up or given up by laying the text out again from its
  // saved form; the modified flag stays what it was.
  const Boolean WasModified = FModified;
  ReloadText(this);
  FModified = WasModified;
}

void TRiloMemo::setLines(TStrings* Value) { FLinesView->Assign(Value); }
