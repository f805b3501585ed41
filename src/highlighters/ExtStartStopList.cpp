/*
 * Keeps the table of start-stop pairs with a scope and priority added to each, and streams it.
 * Edits arrive either as a new pair or as a whole-pair replacement, and a streamed list is rebuilt
 * through the same adding call. FindStart and FindStop of the extended highlighter work from these
 * records, so an edit clears Prepared to have their derived tables computed again before the next
 * search.
 */
#include "highlighters/ExtStartStopList.h"

#include <cstring>
#include <vector>

#include "platform/SysUtils.h"
#include "platform/classes/Filer.h"

namespace {

// A new buffer holding S in place of Old (fields of the packed record are
// read and written by value).
PChar Replaced(PChar Old, const std::string& S) {
  // Old is gone after this, so the caller must store the result in the same field at once. S owns
  // its characters and cannot point into Old.
  StrDispose(Old);
  PChar buffer = StrAlloc(static_cast<Cardinal>(S.size() + 1));
  std::memcpy(buffer, S.data(), S.size());
  buffer[S.size()] = 0;
  return buffer;
}

}  // namespace

TExtStartStopList::TExtStartStopList() {
  // The base made an empty array of its own records; ours are larger.
  SetCapacity(0);
  SetRecordSize(sizeof(TExtStartStopInfo));
}

Integer TExtStartStopList::AddExStartStopKey(const std::string& StartKey, const std::string& StopKey,
                                             TWordOptions Options, Byte Style, Smallint ContextNumber,
                                             Smallint Scope, Smallint Priority, TCursor Cursor, TColor Backgnd,
                                             TColor Foregnd, Boolean ParagraphBound) {
  const Integer index = AddStartStopKey(StartKey, StopKey, Options, TFontStyles::FromBits(Style), ContextNumber,
                                        Cursor, Backgnd, Foregnd, ParagraphBound);
  // The record is looked up only once the pair exists, by the index the base returned. The base
  // call takes no scope or priority, so both are filled in here.
  TExtStartStopInfo* p = ExtItems(index);
  // The base stores the style set's four bits; the alternate-font bit is ours to keep.
  p->Info.Style = Style;
  p->Scope = Scope;
  p->Priority = Priority;
  return index;
}

// The pair is returned by value: changing it leaves the table alone until it is passed to
// setExtStartStopInfo.
TExtStartStopPair TExtStartStopList::getExtStartStopInfo(Integer Index) const {
  const TExtStartStopInfo* p = ExtItems(Index);
  TExtStartStopPair r;
  r.StartKey = p->Info.getStartKey();
  r.StopKey = p->Info.getStopKey();
  r.Options = p->Info.Options;
  r.Style = p->Info.Style;
  r.ContextNumber = p->Info.ContextNumber;
  r.Cursor = p->Info.Cursor;
  r.Backgnd = p->Info.Backgnd;
  r.Foregnd = p->Info.Foregnd;
  r.ParagraphBound = p->Info.ParagraphBound;
  r.Scope = p->Scope;
  r.Priority = p->Priority;
  return r;
}

void TExtStartStopList::setExtStartStopInfo(Integer Index, const TExtStartStopPair& Pair) {
  TExtStartStopInfo* p = ExtItems(Index);
  StartStopInfo& i = p->Info;
  i.Options = Pair.Options;
  i.Style = Pair.Style;
  i.ContextNumber = Pair.ContextNumber;
  i.Cursor = Pair.Cursor;
  i.Backgnd = Pair.Backgnd;
  i.Foregnd = Pair.Foregnd;
  i.ParagraphBound = Pair.ParagraphBound;
  p->Scope = Pair.Scope;
  p->Priority = Pair.Priority;
  // Each key is held twice: StartKey as given, StartKeyBuf as the text that searches compare.
  // Without match case, "Begin" is kept as "Begin" and "BEGIN".
  i.StartKey = Replaced(i.StartKey, Pair.StartKey);
  i.StopKey = Replaced(i.StopKey, Pair.StopKey);
  i.StartKeyBuf = Replaced(i.StartKeyBuf, Pair.StartKey);
  i.StopKeyBuf = Replaced(i.StopKeyBuf, Pair.StopKey);
  i.StartKeyLen = static_cast<Smallint>(Pair.StartKey.size());
  i.StopKeyLen = static_cast<Smallint>(Pair.StopKey.size());
  // Only ever raised here. Replacing a 5-character key with a 3-character one leaves 5, which
  // merely widens the window FindStart scans.
  if (i.StartKeyLen > MaxStartKeyLen) MaxStartKeyLen = i.StartKeyLen;
  // Folding has to precede the loop below, which compares the StartKeyBuf texts.
  if (!(Pair.Options & kWoMatchCase)) {
    const TUpperCaseProc upper = UpperCaseRoutine(UpperCaseType);
    upper(i.StartKeyBuf);
    upper(i.StopKeyBuf);
  }
  // One changed pair can alter the links of others, so all are redone. Each pair points to the
  // first earlier one with equal options and start text, or -1: three alike get -1, 0, 0. FindStop
  // uses the link to continue a closed region with a later pair.
  for (Integer k = 0; k < Count; ++k) {
    StartStopInfo& q = ExtItems(k)->Info;
    q.SameStartAs = -1;
    for (Integer j = 0; j < k; ++j) {
      const StartStopInfo& e = ExtItems(j)->Info;
      if (e.Options == q.Options && std::strcmp(e.StartKeyBuf, q.StartKeyBuf) == 0) {
        q.SameStartAs = static_cast<Smallint>(j);
        break;
      }
    }
  }
  // An edit in place changes neither Count nor Data, so PairsCurrent can notice it only through
  // this flag.
  Prepared = false;
}

void TExtStartStopList::DefineProperties(TFiler* Filer) {
  // An empty list writes no Keys property.
  Filer->DefineProperty(
      "Keys", [this](TReader* R) { ReadExtKeys(R); }, [this](TWriter* W) { WriteExtKeys(W); }, Count > 0);
}

// The stored search texts are written, so pairs without match case are kept
// with their keys upper-cased.
void TExtStartStopList::WriteExtKeys(TWriter* Writer) {
  Writer->WriteListBegin();
  for (Integer i = 0; i < Count; ++i) {
    const TExtStartStopInfo* p = ExtItems(i);
    // Eleven values per pair, without names or a count; ReadExtKeys must take them in exactly this
    // order.
    Writer->WriteString(std::string(p->Info.StartKeyBuf, size_t(p->Info.StartKeyLen)));
    Writer->WriteString(std::string(p->Info.StopKeyBuf, size_t(p->Info.StopKeyLen)));
    Writer->WriteInteger(p->Info.Options);
    Writer->WriteInteger(p->Info.Style);
    Writer->WriteInteger(p->Info.ContextNumber);
    Writer->WriteInteger(p->Info.Cursor);
    Writer->WriteInteger(p->Info.Backgnd);
    Writer->WriteInteger(p->Info.Foregnd);
    Writer->WriteInteger(p->Scope);
    Writer->WriteInteger(p->Priority);
    Writer->WriteBoolean(p->Info.ParagraphBound);
  }
  Writer->WriteListEnd();
}

// Everything is read before the table is replaced, so a malformed list raises
// EReadError and leaves the pairs as they were.
void TExtStartStopList::ReadExtKeys(TReader* Reader) {
  std::vector<TExtStartStopPair> entries;
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) {
    TExtStartStopPair e;
    e.StartKey = Reader->ReadString();
    e.StopKey = Reader->ReadString();
    e.Options = static_cast<TWordOptions>(Reader->ReadInteger());
    e.Style = static_cast<Byte>(Reader->ReadInteger());
    e.ContextNumber = Reader->ReadInteger();
    e.Cursor = static_cast<TCursor>(Reader->ReadInteger());
    e.Backgnd = Reader->ReadInteger();
    e.Foregnd = Reader->ReadInteger();
    e.Scope = static_cast<Smallint>(Reader->ReadInteger());
    e.Priority = static_cast<Smallint>(Reader->ReadInteger());
    e.ParagraphBound = Reader->ReadBoolean();
    entries.push_back(std::move(e));
  }
  Reader->ReadListEnd();
  Clear();
  // Stored order is kept because FindStart tries pairs in table order and SameStartAs refers to
  // indexes.
  for (const TExtStartStopPair& e : entries)
    AddExStartStopKey(e.StartKey, e.StopKey, e.Options, e.Style, static_cast<Smallint>(e.ContextNumber), e.Scope,
                      e.Priority, e.Cursor, e.Backgnd, e.Foregnd, e.ParagraphBound);
  Prepared = false;
}
