#include "text/TextStore.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {

// Scratch objects shared by every memo; they exist while at least one memo does.
int gInstances = 0;
TParagraphsList* gSharedParList = nullptr;
TRiloNavigator* gSharedNavs[3] = {nullptr, nullptr, nullptr};

// Binds a shared unattached navigator to a memo for the length of one call.
class TBoundNavigator {
 public:
  TBoundNavigator(TRiloNavigator* Nav, TRiloTextStore* Memo) : nav_(Nav) {
    nav_->Memo = Memo;
    nav_->Pos = 0;
    nav_->Invalidate();
  }
  ~TBoundNavigator() {
    nav_->Invalidate();
    nav_->Memo = nullptr;
  }
  TRiloNavigator* operator->() const { return nav_; }

 private:
  TRiloNavigator* nav_;
};

}  // namespace

TRiloTextStore::TRiloTextStore(TComponent* AOwner) : TCustomControl(AOwner) {
  if (gInstances++ == 0) {
    gSharedParList = new TParagraphsList;
    for (auto*& nav : gSharedNavs) nav = new TRiloNavigator(nullptr);
  }
  NavList = new TList;
  FLinesAcc = new TLinesList;
  CreateOwnNavigators();
  InitParagraphs();
  TotalLines = 1;
  TextLength = 0;
}

TRiloTextStore::~TRiloTextStore() {
  if (ParList) {
    ClearParagraphs();
    delete ParList;
    ParList = nullptr;
  }
  // Navigators still attached (ours and those other components made for this
  // memo) are detached first so that they do not touch the list while dying.
  while (NavList->Count() > 0) {
    auto* nav = static_cast<TRiloNavigator*>(NavList->Last());
    NavList->Delete(NavList->Count() - 1);
    nav->Memo = nullptr;
    delete nav;
  }
  delete NavList;
  NavList = nullptr;
  FSelStart = FSelEnd = FCaret = FTopLine = FWork1 = FWork2 = nullptr;
  FParse1 = FParse2 = FStopSearch = FStartSearch = nullptr;
  FLayoutNav = FColNav = FCharNav = FEditNav = nullptr;
  delete FLinesAcc;
  FLinesAcc = nullptr;
  StrDispose(FTextCache);
  FTextCache = nullptr;
  if (--gInstances == 0) {
    delete gSharedParList;
    gSharedParList = nullptr;
    for (auto*& nav : gSharedNavs) {
      delete nav;
      nav = nullptr;
    }
  }
}

void TRiloTextStore::CreateOwnNavigators() {
  TRiloNavigator** own[] = {&FSelStart, &FSelEnd, &FTopLine, &FWork1, &FWork2, &FParse1, &FParse2,
                            &FStopSearch, &FStartSearch, &FLayoutNav, &FColNav, &FCharNav, &FEditNav};
  for (TRiloNavigator** slot : own) *slot = new TRiloNavigator(this);
  // The caret is not a navigator of its own: it names one of the selection ends.
  FCaret = FSelStart;
}

TParagraphsList* TRiloTextStore::SharedParList() { return gSharedParList; }

TRiloNavigator* TRiloTextStore::SharedNav(int Index) {
  if (Index < 0 || Index > 2) RaiseRangeError();
  return gSharedNavs[Index];
}

int TRiloTextStore::InstanceCount() { return gInstances; }

int64_t TRiloTextStore::RecordMemoryLimitInEffect() {
  if (RecordMemoryLimit > 0) return RecordMemoryLimit;
  static const int64_t quarter = [] {
    const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
    // Without an answer from the system nothing is refused.
    return pages > 0 && page > 0 ? int64_t(pages) * page / 4 : INT64_MAX;
  }();
  return quarter;
}

void TRiloTextStore::FreeParagraph(ParInfo& Par) {
  std::free(Par.MoreLines);
  Par.MoreLines = nullptr;
  Par.LineCount = 0;
  StrDispose(Par.Text);
  Par.Text = nullptr;
  Par.Length = 0;
  std::free(Par.Dyns);
  Par.Dyns = nullptr;
  Par.DynCount = 0;
  Par.DynCapacity = 0;
  ReleaseDynState(Par.StartDynState);
}

void TRiloTextStore::InitParagraphs() {
  if (ParList) {
    for (Integer i = 0; i < ParList->Count; ++i) FreeParagraph(*ParList->GetParPointers(i));
    delete ParList;
    ParList = nullptr;
  }
  auto* list = new TParagraphsList;
  list->SetCapacity(4);
  ParInfo p;
  std::memset(&p, 0, sizeof(p));
  p.Foregnd = -1;
  p.Backgnd = -1;
  DynInfoRec start = EmptyDynInfo();
  p.StartDynState = CloneDynState(start);
  p.LineCount = 1;
  p.Formatted = false;
  p.StartStopParsed = true;
  p.KeywordsApplied = true;
  list->Add(&p);
  ParList = list;
}

void TRiloTextStore::ClearParagraphs() {
  for (Integer i = 0; i < ParList->Count; ++i) FreeParagraph(*ParList->GetParPointers(i));
  ParList->SetCount(0);
  ParList->SetCapacity(4);
  TextLength = 0;
  TotalLines = 0;
  // Every attached navigator may point into blocks that were just freed.
  for (Integer i = 0; i < NavList->Count(); ++i) static_cast<TRiloNavigator*>(NavList->Get(i))->Invalidate();
  StrDispose(FTextCache);
  FTextCache = nullptr;
  ParagraphsCleared();
}

Integer TRiloTextStore::GetTextBuf(PChar Buffer, Integer BufSize) {
  if (BufSize < 1 || !Buffer) return 0;
  const Integer n = BufSize > TextLength + 1 ? TextLength : BufSize - 1;
  TBoundNavigator nav(SharedNav(0), this);
  nav->GetTextBuf(Buffer, n);
  return n;
}

void TRiloTextStore::SetTextBuf(PCChar Buffer) {
  const Cardinal len = StrLen(Buffer);
  if (TextLength == 0 && len == 0) return;
  FModified = true;
  TProtMemStream stream(Buffer ? Buffer : "", len);
  LoadFromStream(&stream);
}

int FindBrokenInvariant(const TRiloTextStore& Store, Integer* Detail) {
  const Integer n = Store.GetParCount();
  auto broken = [Detail](int Which, Integer Index) {
    if (Detail) *Detail = Index;
    return Which;
  };
  // 1. FirstLine runs on from the previous paragraph's lines.
  Integer line = 0;
  for (Integer i = 0; i < n; ++i) {
    const ParInfo* p = Store.GetParPtr(i);
    if (Store.ParFirstLine(i) != line) return broken(1, i);
    line += p->LineCount;
  }
  // 2. StartOffset runs on with two characters per break.
  int64_t pos = 0;
  for (Integer i = 0; i < n; ++i) {
    const ParInfo* p = Store.GetParPtr(i);
    if (Store.ParStart(i) != pos) return broken(2, i);
    pos += int64_t(p->Length) + 2;
  }
  // 3. Lines tile the paragraph; 4. the last one ends at Length.
  for (Integer i = 0; i < n; ++i) {
    const ParInfo* p = Store.GetParPtr(i);
    if (p->LineCount < 1) continue;  // reported as 8
    if (p->Line(0).Start != 0) return broken(3, i);
    for (Integer k = 0; k + 1 < p->LineCount; ++k)
      if (p->Line(k + 1).Start != p->Line(k).Stop) return broken(3, i);
  }
  for (Integer i = 0; i < n; ++i) {
    const ParInfo* p = Store.GetParPtr(i);
    if (p->LineCount < 1) continue;
    if (p->Line(p->LineCount - 1).Stop != p->Length) return broken(4, i);
  }
  // 5. Lengths add up to TextLength; 6. line counts to TotalLines.
  int64_t sum = 0, lines = 0;
  for (Integer i = 0; i < n; ++i) {
    const ParInfo* p = Store.GetParPtr(i);
    sum += int64_t(p->Length) + 2;
    lines += p->LineCount;
  }
  if (sum != int64_t(Store.TextLength) + 2) return broken(5, n);
  if (lines != Store.TotalLines) return broken(6, n);
  // 7. Records ordered and within capacity; 8. at least one line.
  for (Integer i = 0; i < n; ++i) {
    const ParInfo* p = Store.GetParPtr(i);
    if (p->DynCount < 0 || p->DynCount > p->DynCapacity) return broken(7, i);
    for (Integer k = 0; k + 1 < p->DynCount; ++k)
      if (p->Dyns[k + 1].Start < p->Dyns[k].Start) return broken(7, i);
  }
  for (Integer i = 0; i < n; ++i)
    if (Store.GetParPtr(i)->LineCount < 1) return broken(8, i);
  return 0;
}
