/*
 * Keeps a scope and a priority beside each keyword's ordinary attributes by attaching a
 * TExtKeywordRecord to the entry as its object. SetKeyInfo and GetKeyInfo translate between that
 * record and the flat TExtKeywordInfo, for AddExtKeyWord and the form-file writer among others.
 * Assign and ReadExtKeys build new records instead and replace the whole table between BeginUpdate
 * and EndUpdate.
 */
#include "highlighters/ExtKeywordList.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/classes/Filer.h"

namespace {

TExtKeywordRecord* ExtRecordOf(TObject* Obj) { return dynamic_cast<TExtKeywordRecord*>(Obj); }

}  // namespace

Integer TExtKeywordList::AddExtKeyWord(const std::string& Key, TWordOptions Options, Byte Style,
                                       Smallint ContextNumber, Smallint Scope, Smallint Priority, TCursor Cursor,
                                       TColor Backgnd, TColor Foregnd) {
  const Integer index = Add(Key);
  // Fields are set by name because the parameter order differs from the struct's: Scope and
  // Priority come before Cursor here but last in TExtKeywordInfo.
  TExtKeywordInfo info{};
  info.Options = Options;
  info.Style = Style;
  info.ContextNumber = ContextNumber;
  info.Cursor = Cursor;
  info.Backgnd = Backgnd;
  info.Foregnd = Foregnd;
  info.Scope = Scope;
  info.Priority = Priority;
  SetKeyInfo(index, info);
  return index;
}

void TExtKeywordList::SetKeyInfo(Integer Index, const TExtKeywordInfo& Info) {
  TObject* old = GetObject(Index);
  TExtKeywordRecord* r = ExtRecordOf(old);
  // A plain record set through the base class is replaced (after the entry
  // points at its successor); the key length is kept by the key cache.
  auto* plain = r ? nullptr : dynamic_cast<TKeywordRecord*>(old);
  if (!r) {
    r = new TExtKeywordRecord;
    // Copies the whole Info, including the key length, which the memcpy below does not supply.
    if (plain) r->Info = plain->Info;
  }
  // Copies the six leading fields as raw bytes, which works only while TExtKeywordInfo and the
  // record's Info keep the same packed layout. A field added or moved in one must change in the
  // other.
  std::memcpy(&r->Info, &Info, kKeywordAttrSize);
  r->Scope = Info.Scope;
  r->Priority = Info.Priority;
  PutObject(Index, r);  // announces the change, so the keywords are prepared again
  delete plain;
}

TExtKeywordInfo TExtKeywordList::GetKeyInfo(Integer Index) const {
  TExtKeywordInfo info{};
  TObject* obj = GetObject(Index);
  // An extended record also passes this cast, as it derives from TKeywordRecord. A plain one fills
  // the six shared fields and leaves scope and priority at zero.
  if (auto* r = dynamic_cast<TKeywordRecord*>(obj)) std::memcpy(&info, &r->Info, kKeywordAttrSize);
  if (auto* r = ExtRecordOf(obj)) {
    info.Scope = r->Scope;
    info.Priority = r->Priority;
  }
  return info;
}

Smallint TExtKeywordList::ScopeOf(Integer Index) const {
  const TExtKeywordRecord* r = ExtRecordOf(GetObject(Index));
  return r ? r->Scope : 0;
}

Smallint TExtKeywordList::PriorityOf(Integer Index) const {
  const TExtKeywordRecord* r = ExtRecordOf(GetObject(Index));
  return r ? r->Priority : 0;
}

void TExtKeywordList::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TKeywordList*>(Source);
  // Assigning the list to itself must stop here, because Clear would empty the source before it is
  // copied. A source of another class is ignored.
  if (!src || src == this) return;
  BeginUpdate();
  try {
    Clear();
    for (Integer i = 0; i < src->GetCount(); ++i) {
      // Each record is duplicated so that the two lists never share one; an entry without a record
      // stays without.
      TExtKeywordRecord* copy = nullptr;
      if (auto* r = dynamic_cast<TKeywordRecord*>(src->GetObject(i))) {
        copy = new TExtKeywordRecord;
        copy->Info = r->Info;
        if (auto* e = ExtRecordOf(r)) {
          copy->Scope = e->Scope;
          copy->Priority = e->Priority;
        }
      }
      AddObject(src->Get(i), copy);
    }
  } catch (...) {
    // Balances BeginUpdate before passing the exception on; otherwise the list would stay in its
    // updating state.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TExtKeywordList::DefineProperties(TFiler* Filer) {
  Filer->DefineProperty(
      "Strings", [this](TReader* R) { ReadExtKeys(R); }, [this](TWriter* W) { WriteExtKeys(W); }, GetCount() > 0);
}

void TExtKeywordList::WriteExtKeys(TWriter* Writer) {
  Writer->WriteListBegin();
  for (Integer i = 0; i < GetCount(); ++i) {
    // An entry without a record is written as eight zeros, so after reading back it has a record
    // of zeros. The order of the writes must match the reads in ReadExtKeys exactly, as the values
    // carry no field names.
    const TExtKeywordInfo info = GetKeyInfo(i);
    Writer->WriteString(Get(i));
    Writer->WriteInteger(info.Options);
    Writer->WriteInteger(info.Style);
    Writer->WriteInteger(info.ContextNumber);
    Writer->WriteInteger(info.Cursor);
    Writer->WriteInteger(info.Backgnd);
    Writer->WriteInteger(info.Foregnd);
    Writer->WriteInteger(info.Scope);
    Writer->WriteInteger(info.Priority);
  }
  Writer->WriteListEnd();
}

// The whole list is read before anything is replaced: a malformed list raises
// EReadError and leaves the table as it was.
void TExtKeywordList::ReadExtKeys(TReader* Reader) {
  std::vector<std::pair<std::string, TExtKeywordInfo>> entries;
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) {
    std::pair<std::string, TExtKeywordInfo> e{};
    e.first = Reader->ReadString();
    e.second.Options = static_cast<TWordOptions>(Reader->ReadInteger());
    e.second.Style = static_cast<Byte>(Reader->ReadInteger());
    e.second.ContextNumber = Reader->ReadInteger();
    // Keeps the low 16 bits to fit the two-byte cursor field: -1 becomes 65535 before the cast.
    e.second.Cursor = static_cast<TCursor>(Reader->ReadInteger() & 0xFFFF);
    e.second.Backgnd = Reader->ReadInteger();
    e.second.Foregnd = Reader->ReadInteger();
    e.second.Scope = static_cast<Smallint>(Reader->ReadInteger());
    e.second.Priority = static_cast<Smallint>(Reader->ReadInteger());
    entries.push_back(std::move(e));
  }
  Reader->ReadListEnd();
  // From here on the reader is no longer needed, so input errors can no longer interrupt the
  // replacement.
  BeginUpdate();
  try {
    Clear();
    for (auto& e : entries) {
      auto* r = new TExtKeywordRecord;
      std::memcpy(&r->Info, &e.second, kKeywordAttrSize);
      r->Scope = e.second.Scope;
      r->Priority = e.second.Priority;
      AddObject(e.first, r);
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}
