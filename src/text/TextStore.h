// The memo's text store: the paragraph list and its counts, the navigators
// attached to the memo, and whole-text access. TRiloMemo derives from it
// through the highlighting and layout layers.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Classes.h"
#include "platform/controls/Controls.h"
#include "text/LinesList.h"
#include "text/ParagraphsList.h"
#include "text/Navigator.h"

// Invariants after every completed operation (checked by FindBrokenInvariant):
// 1. ParFirstLine(0) = 0, ParFirstLine(i+1) = ParFirstLine(i) + LineCount(i)
// 2. ParStart(0) = 0, ParStart(i+1) = ParStart(i) + Length(i) + 2
// 3. line 0 starts at 0 and line k+1 starts at the Stop of line k
// 4. the last line's Stop = Length
// 5. sum of (Length + 2) = TextLength + 2
// 6. sum of LineCount = TotalLines
// 7. Dyns ordered by Start (ties allowed), DynCount <= DynCapacity
// 8. LineCount >= 1
// Outside the loaders the list holds at least one paragraph.
class TRiloTextStore : public TCustomControl {
 public:
  explicit TRiloTextStore(TComponent* AOwner);
  ~TRiloTextStore() override;

  TParagraphsList* ParList = nullptr;
  Integer TextLength = 0;
  Integer TotalLines = 0;
  TList* NavList = nullptr;  // every TRiloNavigator attached to this memo

  Integer GetParCount() const { return ParList->Count; }
  Integer GetTextLen() const { return TextLength; }
  ParInfo* GetParPtr(Integer Index) const { return ParList->GetParPointers(Index); }
  // The one way to read where a paragraph starts: its absolute position and
  // the index of its first display line (ERangeError for a bad index).
  Integer ParStart(Integer Index) const { return ParList->ParStart(Index); }
  Integer ParFirstLine(Integer Index) const { return ParList->ParFirstLine(Index); }

  // Copies min(TextLength, BufSize - 1) characters, CR LF between paragraphs, then #0.
  Integer GetTextBuf(PChar Buffer, Integer BufSize);
  // Replaces the whole text through LoadFromStream; codes in Buffer are style codes.
  void SetTextBuf(PCChar Buffer);

  virtual void LoadFromStream(TStream* Stream) = 0;
  virtual void SaveToStream(TStream* Stream) = 0;

  // Column and pixel mapping, implemented by the layout layer.
  virtual Integer ColPos(ParInfo* Par, Integer ParIndex, Integer LineIndex, Integer Col) = 0;
  virtual Integer ColNb(ParInfo* Par, Integer ParIndex, Integer LineIndex, Integer X, Boolean TabSnap) = 0;
  virtual Integer LinePos(Integer Index) = 0;
  virtual Integer LineNb(Integer Y) = 0;

  Boolean getStaticFormat() const { return FStaticFormat; }
  Boolean getModified() const { return FModified; }
  void setModified(Boolean Value) { FModified = Value; }

  // View geometry the navigators need for display positions.
  Integer getLineHeight() const { return FLineHeight; }
  Integer getTopOrigin() const { return FTopOrigin; }
  Integer getBaselineOffset() const { return FBaselineOffset; }

  // Bytes that the records of a loaded text (paragraph records and their text
  // buffers) may take at most; a loader refuses a text beyond it with
  // EOutOfMemory "Out of memory" before allocating for it. 0, the default,
  // stands for a quarter of the machine's physical memory.
  static inline int64_t RecordMemoryLimit = 0;
  static int64_t RecordMemoryLimitInEffect();

  // Objects shared by every memo instance: a scratch paragraph list and three
  // navigators attached to no memo. Created with the first memo, freed with the last.
  static TParagraphsList* SharedParList();
  static TRiloNavigator* SharedNav(int Index);  // 0..2
  static int InstanceCount();

 protected:
  void InitParagraphs();
  void ClearParagraphs();
  // Frees everything one paragraph record owns (text, lines, records, start state).
  static void FreeParagraph(ParInfo& Par);
  // After paragraph From - 1 changed its length or line count: the positions
  // of paragraphs From .. move by OffsetDiff, their first lines by LineDiff.
  void ShiftParagraphs(Integer From, Integer OffsetDiff, Integer LineDiff) {
    ParList->ShiftFrom(From, OffsetDiff, LineDiff);
  }
  // Called by ClearParagraphs after the list was emptied, so higher layers can
  // drop state that refers to paragraphs (upper-case cache, undo history...).
  virtual void ParagraphsCleared() {}

  Boolean FStaticFormat = true;
  Boolean FModified = false;
  Integer FLineHeight = 0;
  Integer FTopOrigin = 0;
  Integer FBaselineOffset = 0;
  PChar FTextCache = nullptr;  // buffer handed out by whole-text readers, freed on clear
  TLinesList* FLinesAcc = nullptr;  // scratch line accessor

  // The memo's own navigators: selection ends, top line and work navigators of
  // the layers above. FCaret points at FSelStart or FSelEnd.
  TRiloNavigator* FSelStart = nullptr;
  TRiloNavigator* FSelEnd = nullptr;
  TRiloNavigator* FCaret = nullptr;
  TRiloNavigator* FTopLine = nullptr;
  TRiloNavigator* FWork1 = nullptr;
  TRiloNavigator* FWork2 = nullptr;
  TRiloNavigator* FParse1 = nullptr;
  TRiloNavigator* FParse2 = nullptr;
  TRiloNavigator* FStopSearch = nullptr;
  TRiloNavigator* FStartSearch = nullptr;
  TRiloNavigator* FLayoutNav = nullptr;
  TRiloNavigator* FColNav = nullptr;
  TRiloNavigator* FCharNav = nullptr;
  TRiloNavigator* FEditNav = nullptr;

 private:
  void CreateOwnNavigators();
};

// A memory stream over borrowed memory: it never frees what it points at.
class TProtMemStream : public TCustomMemoryStream {
 public:
  TProtMemStream(const void* Data, int64_t Size) { SetPointer(const_cast<void*>(Data), Size); }
  ~TProtMemStream() override { SetPointer(nullptr, 0); }
  Integer Write(const void*, Integer) override { return 0; }
};

// Returns 0 when the store satisfies invariants 1-8, else the number of the
// first broken one (1-6 in the order CheckIntegrity reports them, then 7, 8).
// Detail receives the paragraph index where the break was found.
int FindBrokenInvariant(const TRiloTextStore& Store, Integer* Detail = nullptr);

RILO_END_EXPORTS
