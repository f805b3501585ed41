/*
 * Holds lists of strings, each with an optional object, and converts them to and from text,
 * streams, files and form data. The base class builds its operations on virtual primitives such as
 * Get, Insert and Delete, and the string list overrides many of them to work on one vector of
 * string and object pairs. Update brackets nest: a string list holds back its change notices while
 * one is open, so a bulk edit gives one OnChanging at the start and one OnChange at the end. A
 * sorted list places new strings by binary search and refuses Put and insertion at a chosen index.
 */
#include "platform/classes/Strings.h"

#include <algorithm>
#include <memory>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Streams.h"

namespace {

// Keeps an update bracket balanced when the body throws.
struct UpdateGuard {
  TStrings* S;
  explicit UpdateGuard(TStrings* s) : S(s) { S->BeginUpdate(); }
  ~UpdateGuard() { S->EndUpdate(); }
};

}  // namespace

// ---- TStrings -----------------------------------------------------------------

void TStrings::Error(const char* Msg, Integer Data) {
  throw EListError(std::string(Msg) + " (" + std::to_string(Data) + ")");
}

TObject* TStrings::GetObject(Integer) const { return nullptr; }

void TStrings::Put(Integer Index, const std::string& S) {
  // Replacement here is a delete followed by an insert, so the object has to be fetched first or
  // its link to the line would be lost.
  TObject* obj = GetObject(Index);
  UpdateGuard g(this);
  Delete(Index);
  InsertObject(Index, S, obj);
}

// The base class stores no objects: what is passed here is dropped and GetObject reports nil.
void TStrings::PutObject(Integer, TObject*) {}

Integer TStrings::Add(const std::string& S) {
  Integer i = GetCount();
  Insert(i, S);
  return i;
}

Integer TStrings::AddObject(const std::string& S, TObject* AObject) {
  // The object goes to the index Add returns, because an override may place the string somewhere
  // other than the end.
  Integer i = Add(S);
  PutObject(i, AObject);
  return i;
}

void TStrings::InsertObject(Integer Index, const std::string& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

void TStrings::Exchange(Integer Index1, Integer Index2) {
  UpdateGuard g(this);
  // Both strings and both objects are read before the first Put, which would overwrite one side of
  // the swap.
  std::string s1 = Get(Index1), s2 = Get(Index2);
  TObject* o1 = GetObject(Index1);
  TObject* o2 = GetObject(Index2);
  Put(Index1, s2);
  PutObject(Index1, o2);
  Put(Index2, s1);
  PutObject(Index2, o1);
}

void TStrings::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  UpdateGuard g(this);
  std::string s = Get(CurIndex);
  TObject* o = GetObject(CurIndex);
  // NewIndex counts positions after the removal, so it is where the line ends up: moving 0 to 2 in
  // [a, b, c] gives [b, c, a].
  Delete(CurIndex);
  InsertObject(NewIndex, s, o);
}

Integer TStrings::CompareStrings(const std::string& S1, const std::string& S2) const {
  // IndexOf and IndexOfName compare through this method, so an override changes how both of them
  // match.
  return AnsiCompareText(S1, S2);
}

Integer TStrings::IndexOf(const std::string& S) const {
  const Integer n = GetCount();
  for (Integer i = 0; i < n; ++i)
    if (CompareStrings(Get(i), S) == 0) return i;
  return -1;
}

Integer TStrings::IndexOfObject(TObject* AObject) const {
  const Integer n = GetCount();
  for (Integer i = 0; i < n; ++i)
    if (GetObject(i) == AObject) return i;
  return -1;
}

std::string TStrings::GetTextStr() const {
  std::string r;
  const Integer n = GetCount();
  for (Integer i = 0; i < n; ++i) {
    r += Get(i);
    // The last line gets a break too: "a" and "b" become "a", CR LF, "b", CR LF. SetTextStr
    // accounts for that and adds no empty line after a final break.
    r += "\r\n";
  }
  return r;
}

void TStrings::SetTextStr(const std::string& Value) {
  UpdateGuard g(this);
  Clear();
  size_t start = 0, i = 0;
  const size_t n = Value.size();
  while (i < n) {
    char c = Value[i];
    if (c == '\r' || c == '\n') {
      Add(Value.substr(start, i - start));
      // CR, LF and CR LF each end one line; skipping the LF of a pair prevents an extra empty
      // line. "a", CR LF, LF, "b" therefore gives "a", "" and "b".
      if (c == '\r' && i + 1 < n && Value[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < n) Add(Value.substr(start));
}

void TStrings::AddStrings(TStrings* Strings) {
  UpdateGuard g(this);
  // The count is fixed before the loop, so adding a list to itself appends the original lines once
  // instead of chasing its own growing end.
  const Integer n = Strings->GetCount();
  for (Integer i = 0; i < n; ++i) AddObject(Strings->Get(i), Strings->GetObject(i));
}

bool TStrings::Equals(TStrings* Strings) const {
  const Integer n = GetCount();
  if (n != Strings->GetCount()) return false;
  for (Integer i = 0; i < n; ++i)
    if (Get(i) != Strings->Get(i)) return false;
  return true;
}

std::string TStrings::Names(Integer Index) const {
  std::string s = Get(Index);
  size_t p = s.find('=');
  return p == std::string::npos ? std::string() : s.substr(0, p);
}

Integer TStrings::IndexOfName(const std::string& Name) const {
  const Integer n = GetCount();
  for (Integer i = 0; i < n; ++i) {
    std::string s = Get(i);
    size_t p = s.find('=');
    // A line without "=" has no name and is passed over, so Values can rely on finding "=" in the
    // line returned. The first "=" splits the line: "a=b=c" has the name "a" and the value "b=c".
    if (p != std::string::npos && CompareStrings(s.substr(0, p), Name) == 0) return i;
  }
  return -1;
}

std::string TStrings::Values(const std::string& Name) const {
  Integer i = IndexOfName(Name);
  if (i < 0) return std::string();
  std::string s = Get(i);
  return s.substr(s.find('=') + 1);
}

void TStrings::setValues(const std::string& Name, const std::string& Value) {
  Integer i = IndexOfName(Name);
  // An empty value means removal, so this method doesn't leave a line of the form "name=".
  if (Value.empty()) {
    if (i >= 0) Delete(i);
  } else if (i < 0) {
    Add(Name + "=" + Value);
  } else {
    Put(i, Name + "=" + Value);
  }
}

void TStrings::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TStrings*>(Source)) {
    // Self-assignment has to leave before Clear, which would empty the source as well.
    if (src == this) return;
    UpdateGuard g(this);
    Clear();
    const Integer n = src->GetCount();
    for (Integer i = 0; i < n; ++i) AddObject(src->Get(i), src->GetObject(i));
    return;
  }
  // For a source that is not a string list, or nil, the base version lets the source try AssignTo
  // or raises.
  TPersistent::Assign(Source);
}

void TStrings::BeginUpdate() {
  // The order matters: the state change is signalled while the count is still 0, because
  // TStringList::Changing stays silent above that. EndUpdate lowers the count first for the same
  // reason.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  // A surplus call is ignored, so the count can't go negative and upset later brackets.
  if (FUpdateCount <= 0) return;
  --FUpdateCount;
  if (FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

void TStrings::LoadFromStream(TStream* Stream) { SetTextStr(Stream->ReadAll()); }

void TStrings::SaveToStream(TStream* Stream) { Stream->WriteString(GetTextStr()); }

void TStrings::LoadFromFile(const std::string& FileName) {
  TFileStream f(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&f);
}

void TStrings::SaveToFile(const std::string& FileName) {
  TFileStream f(FileName, fmCreate);
  SaveToStream(&f);
}

void TStrings::ReadData(TReader* Reader) {
  // The lines are gathered here first, so a read error leaves the list untouched. Shared ownership
  // keeps them alive for the closure given to Stage, which replaces the content and returns
  // another closure that restores it.
  auto lines = std::make_shared<std::vector<std::string>>();
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) lines->push_back(Reader->ReadString());
  Reader->ReadListEnd();
  Reader->Stage([this, lines]() -> TReader::TRevert {
    // Objects a list owns are freed by Clear; only the strings can come back.
    const auto* list = dynamic_cast<const TStringList*>(this);
    const bool keepObjects = !(list && list->getOwnsObjects());
    auto old = std::make_shared<std::vector<std::pair<std::string, TObject*>>>();
    for (Integer i = 0; i < GetCount(); ++i) old->emplace_back(Get(i), keepObjects ? GetObject(i) : nullptr);
    auto restore = [this, old] {
      UpdateGuard g(this);
      Clear();
      for (const auto& item : *old) AddObject(item.first, item.second);
    };
    try {
      UpdateGuard g(this);
      Clear();
      for (const std::string& line : *lines) Add(line);
    } catch (...) {
      // A failure while filling puts the old lines back before the exception travels on.
      restore();
      throw;
    }
    return restore;
  });
}

void TStrings::WriteData(TWriter* Writer) {
  // Produces the sequence ReadData expects: list begin, one string per line, list end. Objects are
  // not written.
  Writer->WriteListBegin();
  const Integer n = GetCount();
  for (Integer i = 0; i < n; ++i) Writer->WriteString(Get(i));
  Writer->WriteListEnd();
}

void TStrings::DefineProperties(TFiler* Filer) {
  Filer->DefineProperty(
      "Strings", [this](TReader* R) { ReadData(R); }, [this](TWriter* W) { WriteData(W); },
      GetCount() > 0);
}

// ---- TStringList --------------------------------------------------------------

TStringList::~TStringList() {
  // With the handlers cleared, no notice can leave a list that is being destroyed, even if an
  // owned object's destructor reaches back into it.
  OnChange = nullptr;
  OnChanging = nullptr;
  if (FOwnsObjects)
    for (auto& item : FList) delete item.FObject;
}

void TStringList::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= GetCount()) Error("List index out of bounds", Index);
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating) Changing();
  else Changed();
}

Integer TStringList::CompareStrings(const std::string& S1, const std::string& S2) const {
  return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

std::string TStringList::Get(Integer Index) const {
  CheckIndex(Index);
  return FList[static_cast<size_t>(Index)].FString;
}

TObject* TStringList::GetObject(Integer Index) const {
  CheckIndex(Index);
  return FList[static_cast<size_t>(Index)].FObject;
}

void TStringList::Put(Integer Index, const std::string& S) {
  if (FSorted) throw EListError("Operation not allowed on sorted list");
  CheckIndex(Index);
  Changing();
  // Replaces the string in place, so the object stays attached. The delete and insert of
  // TStrings::Put would free an owned object and then store its pointer again.
  FList[static_cast<size_t>(Index)].FString = S;
  Changed();
}

void TStringList::PutObject(Integer Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  auto& item = FList[static_cast<size_t>(Index)];
  // Putting the same object back must not free it, or the entry would point at released memory.
  if (FOwnsObjects && item.FObject != AObject) delete item.FObject;
  item.FObject = AObject;
  Changed();
}

Integer TStringList::Add(const std::string& S) { return AddObject(S, nullptr); }

Integer TStringList::AddObject(const std::string& S, TObject* AObject) {
  Integer index;
  // An unsorted list appends. A sorted one takes the index from Find, which sets it whether or not
  // the string is present.
  if (!FSorted) {
    index = GetCount();
  } else if (Find(S, index)) {
    switch (FDuplicates) {
      // The existing line's index is returned and AObject is not stored, so it remains the
      // caller's.
      case dupIgnore: return index;
      case dupError: throw EListError("String list does not allow duplicates");
      case dupAccept: break;
    }
  }
  InsertItem(index, S, AObject);
  return index;
}

void TStringList::Insert(Integer Index, const std::string& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(Integer Index, const std::string& S, TObject* AObject) {
  if (FSorted) throw EListError("Operation not allowed on sorted list");
  if (Index < 0 || Index > GetCount()) Error("List index out of bounds", Index);
  InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(Integer Index, const std::string& S, TObject* AObject) {
  // Does no checks of its own: AddObject and InsertObject supply a valid index, and a sorted list
  // comes here through AddObject with the place Find chose.
  Changing();
  FList.insert(FList.begin() + Index, TStringItem{S, AObject});
  Changed();
}

void TStringList::Delete(Integer Index) {
  CheckIndex(Index);
  Changing();
  TObject* obj = FList[static_cast<size_t>(Index)].FObject;
  FList.erase(FList.begin() + Index);
  // The entry leaves the list before its object is freed, so a destructor that looks at the list
  // no longer finds it.
  if (FOwnsObjects) delete obj;
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  Changing();
  std::vector<TStringItem> old;
  // Swapping first means the list is already empty while owned objects are being freed.
  old.swap(FList);
  if (FOwnsObjects)
    for (auto& item : old) delete item.FObject;
  Changed();
}

void TStringList::Exchange(Integer Index1, Integer Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  // Swaps whole entries, so each object travels with its string and none is freed.
  std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
  Changed();
}

Integer TStringList::IndexOf(const std::string& S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  Integer i;
  return Find(S, i) ? i : -1;
}

// Binary search that relies on the list being ordered by CompareStrings. When S is absent, Index
// is where it belongs: "d" in [a, c, c, e] gives 3.
bool TStringList::Find(const std::string& S, Integer& Index) const {
  Integer lo = 0, hi = GetCount() - 1;
  bool found = false;
  while (lo <= hi) {
    Integer mid = lo + (hi - lo) / 2;
    Integer c = CompareStrings(FList[static_cast<size_t>(mid)].FString, S);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // Without accepted duplicates, lo = mid with hi = mid - 1 ends the search at the match.
        // With dupAccept it continues to the left, so "c" in [a, c, c, e] yields 1, the first
        // match.
        if (FDuplicates != dupAccept) lo = mid;
      }
    }
  }
  Index = lo;
  return found;
}

void TStringList::Sort() {
  CustomSort([](TStringList* L, Integer a, Integer b) {
    return L->CompareStrings(L->FList[static_cast<size_t>(a)].FString, L->FList[static_cast<size_t>(b)].FString);
  });
}

void TStringList::CustomSort(const std::function<Integer(TStringList*, Integer, Integer)>& Compare) {
  // A sorted list is left alone, so callers that need a re-sort must have FSorted false at this
  // point.
  if (FSorted || GetCount() <= 1) return;
  Changing();
  // Sort a permutation so the comparison sees the list by index, as callers expect.
  std::vector<Integer> order(FList.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<Integer>(i);
  std::stable_sort(order.begin(), order.end(), [&](Integer a, Integer b) { return Compare(this, a, b) < 0; });
  std::vector<TStringItem> sorted;
  sorted.reserve(FList.size());
  // Entries move only after the sort is finished, since Compare reads them through their old
  // indexes. For [b, c, a] the order is 2, 0, 1, which yields [a, b, c]; equal entries keep their
  // sequence.
  for (Integer i : order) sorted.push_back(std::move(FList[static_cast<size_t>(i)]));
  FList.swap(sorted);
  Changed();
}

void TStringList::setSorted(bool Value) {
  if (FSorted == Value) return;
  // Sorting has to come before the flag is set, because CustomSort does nothing on a list marked
  // as sorted.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::setCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  if (FSorted) {
    // The new case rule changes the order Find depends on. The flag is lowered for the duration of
    // Sort, which would otherwise return at once.
    FSorted = false;
    Sort();
    FSorted = true;
  }
}

void TStringList::setCapacity(Integer Value) {
  if (Value < GetCount()) Error("List capacity out of bounds", Value);
  // reserve does not shrink a vector, so a Value below the present capacity changes nothing.
  FList.reserve(static_cast<size_t>(Value));
}
