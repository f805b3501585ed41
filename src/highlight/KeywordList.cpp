/*
 * Keeps keyword strings, each with an optional attribute record that the list owns, and derives
 * the matching needles from them. Edits end in a change announcement, which reaches UpdateKeyList;
 * that rebuilds the needles, lengths and flags from scratch instead of patching them. Inside an
 * update bracket this derived state lags behind the strings until the bracket closes. Streaming
 * writes the entries in a fixed field order and, on reading, stages the replacement so that it can
 * be undone.
 */
#include "highlight/KeywordList.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {

// Null both for an entry without an object and for an object of another class, so callers treat
// the two alike and never free a foreign object.
TKeywordRecord* RecordOf(TObject* Obj) { return dynamic_cast<TKeywordRecord*>(Obj); }

constexpr const char* kNulInKeyword = "Keyword holds a NUL character";

// Matching treats a prepared keyword as a C string of KeyLength bytes, so a
// NUL inside one would make the two disagree.
void CheckKeyword(const std::string& S) {
  if (S.find('\0') != std::string::npos) throw EListError(kNulInKeyword);
}

// Allocates one byte beyond the text for the terminator: "for" takes 4 bytes. The caller owns the
// buffer; FreeNeedles releases it with StrDispose.
PChar CopyToBuffer(const std::string& S) {
  PChar p = StrAlloc(static_cast<Cardinal>(S.size() + 1));
  std::memcpy(p, S.data(), S.size());
  p[S.size()] = 0;
  return p;
}

}  // namespace

TKeywordList::TKeywordList() { Needles = new TList; }

TKeywordList::~TKeywordList() {
  // Handlers go first, so that no change announced during teardown can run UpdateKeyList on freed
  // needles.
  OnChange = nullptr;
  OnChanging = nullptr;
  FreeNeedles();
  delete Needles;
  Needles = nullptr;
  FreeRecords();
}

void TKeywordList::FreeNeedles() {
  if (!Needles) return;
  for (Integer i = 0; i < Needles->Count(); ++i) StrDispose(static_cast<PChar>(Needles->Get(i)));
  Needles->Clear();
}

// Frees every record; the entries keep dangling pointers until the caller
// empties the list (or the list is being destroyed).
void TKeywordList::FreeRecords() {
  const Integer n = GetCount();
  for (Integer i = 0; i < n; ++i) delete RecordOf(GetObject(i));
}

void TKeywordList::Changed() {
  // Installed on every announcement so that the prepared copies always follow
  // the strings, whatever handler an application assigned.
  OnChange = [this](TObject* Sender) { UpdateKeyList(Sender); };
  TStringList::Changed();
}

void TKeywordList::UpdateKeyList(TObject*) {
  ++Version;
  AnyNoCase = false;
  const TUpperCaseProc upper = UpperCaseRoutine(UpperCaseType);
  FreeNeedles();
  const Integer n = GetCount();
  Needles->SetCount(n);
  MaxKeyLength = 0;
  for (Integer i = 0; i < n; ++i) {
    const std::string s = Get(i);
    const Integer len = static_cast<Integer>(s.size());
    // Entries without a record count here too, although they never affect AnyNoCase.
    if (len > MaxKeyLength) MaxKeyLength = len;
    PChar copy = CopyToBuffer(s);
    Needles->Put(i, copy);
    if (TKeywordRecord* r = RecordOf(GetObject(i))) {
      r->Info.KeyLength = len;
      // With Options lacking kWoMatchCase, "If" gets KeyLength 2 and its needle is upper-cased in
      // place to "IF"; the string in the list keeps its spelling. A needle without a record also
      // stays as typed.
      if (!(r->Info.Options & kWoMatchCase)) {
        AnyNoCase = true;
        upper(copy);
      }
    }
  }
}

void TKeywordList::InsertItem(Integer Index, const std::string& S, TObject* AObject) {
  CheckKeyword(S);
  TStringList::InsertItem(Index, S, AObject);
}

void TKeywordList::Put(Integer Index, const std::string& S) {
  CheckKeyword(S);
  TStringList::Put(Index, S);
}

// The pointer leads into the list's own record, so it dies with the entry, and writing through it
// announces nothing.
TKeywordInfo* TKeywordList::KeyRecord(Integer Index) const {
  TKeywordRecord* r = RecordOf(GetObject(Index));
  return r ? &r->Info : nullptr;
}

Integer TKeywordList::AddKeyWord(const std::string& Keyword, TWordOptions Options, TFontStyles Style,
                                 Integer ContextNumber, TCursor Cursor, TColor Backgnd, TColor Foregnd) {
  const Integer index = Add(Keyword);
  TKeywordInfo info{};
  info.Options = Options;
  info.Style = Style.Bits_();
  info.ContextNumber = ContextNumber;
  info.Cursor = Cursor;
  info.Backgnd = Backgnd;
  info.Foregnd = Foregnd;
  // Add has stored the entry without a record; this call creates it.
  setKeyInfo(index, info);
  return index;
}

void TKeywordList::setKeyInfo(Integer Index, const TKeywordInfo& Info) {
  TKeywordRecord* r = RecordOf(GetObject(Index));
  if (!r) r = new TKeywordRecord;
  // Stops short of KeyLength, so a caller's value for it is ignored; UpdateKeyList sets the real
  // one.
  std::memcpy(&r->Info, &Info, kKeywordAttrSize);
  PutObject(Index, r);  // announces the change, so the keywords are prepared again
}

// KeyLength comes back as 0, and an entry without a record yields all zeros, including the
// ContextNumber 0 that disables matching.
TKeywordInfo TKeywordList::getKeyInfo(Integer Index) const {
  TKeywordInfo info{};
  if (const TKeywordRecord* r = RecordOf(GetObject(Index))) std::memcpy(&info, &r->Info, kKeywordAttrSize);
  return info;
}

// The record goes after the entry, so no handler called during the change can
// see an entry whose record is already freed.
void TKeywordList::Delete(Integer Index) {
  TKeywordRecord* r = RecordOf(GetObject(Index));
  TStringList::Delete(Index);
  delete r;
}

void TKeywordList::Clear() {
  // The pointers are collected first because the base Clear drops the entries that lead to them.
  std::vector<TKeywordRecord*> records;
  for (Integer i = 0; i < GetCount(); ++i)
    if (TKeywordRecord* r = RecordOf(GetObject(i))) records.push_back(r);
  TStringList::Clear();
  for (TKeywordRecord* r : records) delete r;
}

void TKeywordList::Assign(TPersistent* Source) {
  TKeywordList* src = dynamic_cast<TKeywordList*>(Source);
  // Assigning a list to itself must stop here, since the Clear below would empty the source.
  if (!src || src == this) return;
  BeginUpdate();
  try {
    Clear();
    for (Integer i = 0; i < src->GetCount(); ++i) {
      TKeywordRecord* copy = nullptr;
      if (const TKeywordRecord* r = RecordOf(src->GetObject(i))) {
        // Each list owns its records, so they are duplicated, never shared. UpperCaseType and
        // ContextMatch are not taken over.
        copy = new TKeywordRecord;
        copy->Info = r->Info;
      }
      AddObject(src->Get(i), copy);
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TKeywordList::setUpperCaseType(TrmUpperCase Value) {
  if (Value == UpperCaseType) return;
  UpperCaseType = Value;
  // The empty bracket changes no string; closing it announces a change, which prepares the needles
  // with the new routine.
  BeginUpdate();
  EndUpdate();
}

void TKeywordList::DefineProperties(TFiler* Filer) {
  Filer->DefineProperty(
      "Strings", [this](TReader* R) { ReadKeys(R); }, [this](TWriter* W) { WriteKeys(W); }, GetCount() > 0);
}

// Each entry is its string followed by six integers, in the order ReadKeys expects. KeyLength is
// left out because it is derived. An entry without a record is written with zeros and so gains a
// record when read back.
void TKeywordList::WriteKeys(TWriter* Writer) {
  Writer->WriteListBegin();
  for (Integer i = 0; i < GetCount(); ++i) {
    const TKeywordInfo info = getKeyInfo(i);
    Writer->WriteString(Get(i));
    Writer->WriteInteger(info.Options);
    Writer->WriteInteger(info.Style);
    Writer->WriteInteger(info.ContextNumber);
    Writer->WriteInteger(info.Cursor);
    Writer->WriteInteger(info.Backgnd);
    Writer->WriteInteger(info.Foregnd);
  }
  Writer->WriteListEnd();
}

// The whole list is read and checked here; the keywords are replaced with the
// other staged changes of the read, and put back if a later change fails.
void TKeywordList::ReadKeys(TReader* Reader) {
  // Shared ownership keeps the entries alive for the staged closure, which may run after this
  // method has returned.
  auto entries = std::make_shared<std::vector<std::pair<std::string, TKeywordInfo>>>();
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) {
    std::pair<std::string, TKeywordInfo> e{};
    e.first = Reader->ReadString();
    if (e.first.find('\0') != std::string::npos) Reader->InvalidValue("keyword holds a NUL character");
    e.second.Options = static_cast<TWordOptions>(Reader->ReadInteger());
    e.second.Style = static_cast<Byte>(Reader->ReadInteger());
    e.second.ContextNumber = Reader->ReadInteger();
    // Keeps the low 16 bits, the width of the field: -1 becomes 0xFFFF before the cast.
    e.second.Cursor = static_cast<TCursor>(Reader->ReadInteger() & 0xFFFF);
    e.second.Backgnd = Reader->ReadInteger();
    e.second.Foregnd = Reader->ReadInteger();
    entries->push_back(std::move(e));
  }
  Reader->ReadListEnd();
  Reader->Stage([this, entries]() -> TReader::TRevert {
    // The snapshot is taken when the staged step runs, not when the keys are read, so it holds the
    // state just before the replacement.
    auto old = std::make_shared<TKeywordList>();
    old->Assign(this);
    auto restore = [this, old] { Assign(old.get()); };
    try {
      Replace(*entries);
    } catch (...) {
      // A failed Replace may leave the list partly filled, and no revert has been handed back yet,
      // so the old entries are restored here.
      restore();
      throw;
    }
    return restore;
  });
}

void TKeywordList::Replace(const std::vector<std::pair<std::string, TKeywordInfo>>& Entries) {
  Clear();
  BeginUpdate();
  try {
    for (const auto& e : Entries) {
      auto r = std::make_unique<TKeywordRecord>();
      r->Info = e.second;
      AddObject(e.first, r.get());
      // Ownership passes to the list only once AddObject has returned; if it throws on a refused
      // keyword, the unique_ptr still frees the record.
      r.release();
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}
