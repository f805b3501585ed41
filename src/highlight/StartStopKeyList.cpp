#include "highlight/StartStopKeyList.h"

#include <cstring>
#include <vector>

#include "platform/SysUtils.h"

namespace {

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
  const Integer startLen = static_cast<Integer>(StartKey.size());
  const Integer stopLen = static_cast<Integer>(StopKey.size());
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

// Everything is read before the list is replaced, so a malformed list raises
// EReadError and leaves the pairs as they were.
void TStartStopKeyList::ReadKeys(TReader* Reader) {
  struct Entry {
    std::string Start, Stop;
    Integer Options, Style, Context, Cursor, Backgnd, Foregnd;
    bool Bound;
  };
  std::vector<Entry> entries;
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) {
    Entry e;
    e.Start = Reader->ReadString();
    e.Stop = Reader->ReadString();
    e.Options = Reader->ReadInteger();
    e.Style = Reader->ReadInteger();
    e.Context = Reader->ReadInteger();
    e.Cursor = Reader->ReadInteger();
    e.Backgnd = Reader->ReadInteger();
    e.Foregnd = Reader->ReadInteger();
    e.Bound = Reader->ReadBoolean();
    entries.push_back(std::move(e));
  }
  Reader->ReadListEnd();
  Clear();
  for (const Entry& e : entries)
    AddStartStopKey(e.Start, e.Stop, static_cast<TWordOptions>(e.Options),
                    TFontStyles::FromBits(static_cast<uint8_t>(e.Style)), e.Context, static_cast<TCursor>(e.Cursor),
                    e.Backgnd, e.Foregnd, e.Bound);
  Prepared = false;
}
