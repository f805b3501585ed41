// TRiloNavigator: a position in the text of one memo, with lazily derived and
// cached paragraph, offset, display line and dynamic-record index.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Classes.h"
#include "text/LinesList.h"
#include "text/ParagraphsList.h"

class TRiloTextStore;

// Cache rules:
// - Pos is the master value and always valid.
// - Par, ParNb and Offset are valid together while Par != nullptr; Offset may
//   additionally be kInvalid and is then Pos - ParStart(ParNb).
// - DynNb (records of Par with Start < Offset) and ParLine (display line of the
//   paragraph) are valid unless kInvalid.
// - Lines (when created) always points at Par.
// - The record in force at the navigator (the style of the character just before
//   it) is Par->Dyns[DynNb - 1], or Par->StartDynState when DynNb is 0.
// - A position on the boundary of two wrapped lines belongs to the later line;
//   the last line also takes offsets Length and Length + 1.
class TRiloNavigator : public TObject {
 public:
  explicit TRiloNavigator(TComponent* AOwner);  // AOwner nil or a memo
  ~TRiloNavigator() override;

  TNotifyEvent OnDestroy;
  TRiloTextStore* Memo = nullptr;
  Integer Pos = 0;
  ParInfo* Par = nullptr;
  Integer ParNb = -1;
  Integer Offset = 0;
  Integer DynNb = kInvalid;
  Integer ParLine = kInvalid;
  TLinesList* Lines = nullptr;

  void Invalidate();
  void Assign(const TRiloNavigator* Source);
  TLinesList* GetNavLines();

  // Position and paragraph.
  void SetPos(Integer Value);
  Integer GetParNb();
  ParInfo* GetPar() {
    if (!Par) GetParNb();
    return Par;
  }
  // The cached values are read inline: parsing asks for them at every step.
  Integer GetOffset() { return Par && Offset != kInvalid ? Offset : ResolveOffset(); }
  void setParNb(Integer Value);
  void setParOffset(Integer Value);
  Char GetText();
  void GetTextBuf(PChar Buffer, Integer Count);

  // Lines and columns.
  Integer GetParLine();
  void SetParLine(Integer Value);
  Integer GetLineNb();
  void SetLineNb(Integer Value);
  Integer GetColNb();
  void SetColNb(Integer Value);
  TPoint GetDisplayPos();
  void SetDisplayPos(const TPoint& P);

  // Styles and dynamic records.
  Integer GetDynNb() { return DynNb != kInvalid ? DynNb : ResolveDynNb(); }
  DynInfoRec* GetpDynInfo() {
    const Integer n = GetDynNb();
    return Par->DynBefore(n);
  }
  DynInfoRec GetDynInfo() { return *GetpDynInfo(); }
  Integer GetContext();
  TRiloFontStyles GetStyle();
  void AddDyn(const DynInfoRec& Rec);
  void RemoveDyn();
  Boolean ForwardToDyn(Integer Limit);
  Boolean BackToDyn(Integer Limit);
  void RightOfDyn();

 private:
  Integer ResolveOffset();
  Integer ResolveDynNb();
  void SetParRecord(ParInfo* P, Integer Nb);
};

// Drops the dynamic-record and line caches of navigators in List that lie after
// FromPos and no further than paragraph ToPar.
void InvalidateNavs(TList* List, Integer FromPos, Integer ToPar);

RILO_END_EXPORTS
