/*
 * Stores start-stop pairs as packed records that hold each key twice, as given and prepared for
 * matching. A new pair is checked, built in a scratch record and added, which hands its four heap
 * buffers to the list. Adding clears Prepared, so the memo's PreparePairs works out the delimiter
 * flags again before it parses. Streaming writes the pairs out and, on reading, rebuilds them in a
 * second list whose contents are then swapped in.
 */
#include "highlight/StartStopKeyList.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

// An empty key passes. FindPairStart skips a pair with an empty start key; with an empty stop key,
// only the paragraph end of a bound pair closes the region.
const char* StartStopKeyFault(const std::string& Key) {
  if (Key.find('\0') != std::string::npos) return "holds a NUL character";
  if (Key.size() > size_t(kMaxStartStopKeyLen)) return "is longer than 254 characters";
  return nullptr;
}

namespace {

// An empty string still yields a one-byte buffer holding the terminator, so the key pointers of an
// added record can be read as C strings.
PChar CopyToBuffer(const std::string& S) {
  PChar p = StrAlloc(static_cast<Cardinal>(S.size() + 1));
  std::memcpy(p, S.data(), S.size());
  p[S.size()] = 0;
  return p;
}

}  // namespace

TStartStopKeyList::TStartStopKeyList() { SetRecordSize(sizeof(StartStopInfo)); }

TStartStopKeyList::~TStartStopKeyList() { Clear(); }

Integer TStartStopKeyList::AddStartStopKey(const std::string& StartKey, const std::string& StopKey,
                                           TWordOptions Options, TFontStyles Style, Integer ContextNumber,
                                           TCursor Cursor, TColor Backgnd, TColor Foregnd, Boolean ParagraphBound) {
  // Both checks come before any change, so a rejected key leaves the list and MaxStartKeyLen as
  // they were.
  if (const char* fault = StartStopKeyFault(StartKey)) throw EListError(std::string("Start key ") + fault);
  if (const char* fault = StartStopKeyFault(StopKey)) throw EListError(std::string("Stop key ") + fault);
  const Integer startLen = static_cast<Integer>(StartKey.size());
  const Integer stopLen = static_cast<Integer>(StopKey.size());
  // FindPairStart sizes its search window from this maximum; if it were below a key's length, that
  // key could be missed where it straddles the edge of a stretch.
  if (startLen > MaxStartKeyLen) MaxStartKeyLen = startLen;

  // A descendant's record may be larger; its extra bytes start out zero.
  std::vector<Byte> raw(Stride, 0);
  StartStopInfo& info = *reinterpret_cast<StartStopInfo*>(raw.data());
  info.Options = Options;
  info.Style = Style.Bits_();
  info.ContextNumber = ContextNumber;
  info.Cursor = Cursor;
  info.Backgnd = Backgnd;
  info.Foregnd = Foregnd;
  info.StartKeyBuf = CopyToBuffer(StartKey);
  info.StopKeyBuf = CopyToBuffer(StopKey);
  info.StartKeyLen = static_cast<Smallint>(startLen);
  info.StopKeyLen = static_cast<Smallint>(stopLen);
  info.ParagraphBound = ParagraphBound;
  if (!(Options & kWoMatchCase)) {
    const TUpperCaseProc upper = UpperCaseRoutine(UpperCaseType);
    upper(info.StartKeyBuf);
    upper(info.StopKeyBuf);
  }
  info.SameStartAs = -1;
  // The prepared keys are compared, so "begin" and "BEGIN" match when both pairs ignore case and
  // have equal options. The search stops at the first hit: with equal pairs at 0, 3 and 5, both 3
  // and 5 get 0.
  for (Integer i = 0; i < Count; ++i) {
    const StartStopInfo* p = Items(i);
    if (p->Options == Options && std::strcmp(p->StartKeyBuf, info.StartKeyBuf) == 0) {
      info.SameStartAs = static_cast<Smallint>(i);
      break;
    }
  }
  info.StartKey = CopyToBuffer(StartKey);
  info.StopKey = CopyToBuffer(StopKey);
  const Integer index = Add(raw.data());
  Prepared = false;
  return index;
}

// The records are plain bytes, so their buffers must be released before the count drops.
// MaxStartKeyLen is not reset.
void TStartStopKeyList::Clear() {
  for (Integer i = 0; i < Count; ++i) {
    StartStopInfo* p = Items(i);
    StrDispose(p->StartKeyBuf);
    StrDispose(p->StopKeyBuf);
    StrDispose(p->StartKey);
    StrDispose(p->StopKey);
  }
  SetCount(0);
  SetCapacity(2);
}

void TStartStopKeyList::setUpperCaseType(TrmUpperCase Value) {
  if (Value == UpperCaseType) return;
  UpperCaseType = Value;
  const TUpperCaseProc upper = UpperCaseRoutine(Value);
  for (Integer i = 0; i < Count; ++i) {
    StartStopInfo* p = Items(i);
    if (p->Options & kWoMatchCase) continue;
    // Capitals cannot be turned back, so each prepared key is copied afresh from the given one;
    // the extra byte is the terminator.
    std::memcpy(p->StartKeyBuf, p->StartKey, size_t(p->StartKeyLen) + 1);
    std::memcpy(p->StopKeyBuf, p->StopKey, size_t(p->StopKeyLen) + 1);
    upper(p->StartKeyBuf);
    upper(p->StopKeyBuf);
  }
}

void TStartStopKeyList::DefineProperties(TFiler* Filer) {
  Filer->DefineProperty(
      "Keys", [this](TReader* R) { ReadKeys(R); }, [this](TWriter* W) { WriteKeys(W); }, Count > 0);
}

// The prepared keys are written, so case-insensitive pairs are stored in capitals.
void TStartStopKeyList::WriteKeys(TWriter* Writer) {
  Writer->WriteListBegin();
  for (Integer i = 0; i < Count; ++i) {
    const StartStopInfo* p = Items(i);
    Writer->WriteString(std::string(p->StartKeyBuf, size_t(p->StartKeyLen)));
    Writer->WriteString(std::string(p->StopKeyBuf, size_t(p->StopKeyLen)));
    Writer->WriteInteger(p->Options);
    Writer->WriteInteger(p->Style);
    Writer->WriteInteger(p->ContextNumber);
    Writer->WriteInteger(p->Cursor);
    Writer->WriteInteger(p->Backgnd);
    Writer->WriteInteger(p->Foregnd);
    Writer->WriteBoolean(p->ParagraphBound);
  }
  Writer->WriteListEnd();
}

// RecordSize and UpperCaseType stay behind, so both lists must already agree on them.
void TStartStopKeyList::SwapPairs(TStartStopKeyList& Other) {
  std::swap(Data, Other.Data);
  std::swap(Count, Other.Count);
  std::swap(Capacity, Other.Capacity);
  std::swap(MaxStartKeyLen, Other.MaxStartKeyLen);
  std::swap(Prepared, Other.Prepared);
}

// The whole list is read and checked here. The pairs are built in a list of
// their own when the staged changes are made and exchanged with these, so a
// later failure can put the old pairs back exactly.
void TStartStopKeyList::ReadKeys(TReader* Reader) {
  struct Entry {
    std::string Start, Stop;
    Integer Options, Style, Context, Cursor, Backgnd, Foregnd;
    bool Bound;
  };
  // Shared ownership keeps the entries alive for the staged change, which may run after this
  // method has returned.
  auto entries = std::make_shared<std::vector<Entry>>();
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) {
    Entry e;
    e.Start = Reader->ReadString();
    if (const char* fault = StartStopKeyFault(e.Start)) Reader->InvalidValue(std::string("start key ") + fault);
    e.Stop = Reader->ReadString();
    if (const char* fault = StartStopKeyFault(e.Stop)) Reader->InvalidValue(std::string("stop key ") + fault);
    e.Options = Reader->ReadInteger();
    e.Style = Reader->ReadInteger();
    e.Context = Reader->ReadInteger();
    e.Cursor = Reader->ReadInteger();
    e.Backgnd = Reader->ReadInteger();
    e.Foregnd = Reader->ReadInteger();
    e.Bound = Reader->ReadBoolean();
    entries->push_back(std::move(e));
  }
  Reader->ReadListEnd();
  Reader->Stage([this, entries]() -> TReader::TRevert {
    auto fresh = std::make_shared<TStartStopKeyList>();
    // The record size and capitals rule must be set before the first add, which uses both to build
    // its record.
    fresh->SetRecordSize(RecordSize);
    fresh->UpperCaseType = UpperCaseType;
    fresh->MaxStartKeyLen = MaxStartKeyLen;  // the longest ever added stays
    fresh->SetCapacity(2);
    for (const Entry& e : *entries)
      fresh->AddStartStopKey(e.Start, e.Stop, static_cast<TWordOptions>(e.Options),
                             TFontStyles::FromBits(static_cast<uint8_t>(e.Style)), e.Context,
                             static_cast<TCursor>(e.Cursor), e.Backgnd, e.Foregnd, e.Bound);
    fresh->Prepared = false;
    // Until this swap the list's own pairs are untouched, so an exception while building leaves
    // them in place.
    SwapPairs(*fresh);
    // fresh now holds the old pairs, freed with it unless the read is taken back.
    return [this, fresh] { SwapPairs(*fresh); };
  });
}
