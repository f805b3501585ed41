/*
 * Builds a chain of database, table and data source, and ties a memo to its end. The address text
 * picks the driver. Open either completes the chain or releases what it had made and rethrows, and
 * the record moves do nothing while no table exists.
 */
#include "accessories/DBMemoBinding.h"

#include <cctype>

#include "platform/SysUtils.h"
#include "platform/db/DBErrors.h"

TDatabaseAddress ParseDatabaseAddress(const std::string& Address) {
  auto StartsWith = [&Address](const char* Prefix) { return Address.rfind(Prefix, 0) == 0; };
  if (StartsWith("postgresql://") || StartsWith("postgres://")) return {PostgresDriverName, Address};
  if (StartsWith("sqlite:")) return {SQLiteDriverName, Address.substr(7)};
  // A libpq keyword list starts with a keyword and '='.
  size_t I = 0;
  while (I < Address.size() && (std::isalpha(static_cast<unsigned char>(Address[I])) || Address[I] == '_')) ++I;
  // Spaces may stand before the '=', so "host = /tmp" counts as a keyword list. "notes.db" stops
  // at the dot and falls through to SQLite.
  size_t J = I;
  while (J < Address.size() && Address[J] == ' ') ++J;
  if (I > 0 && J < Address.size() && Address[J] == '=') return {PostgresDriverName, Address};
  return {SQLiteDriverName, Address};
}

// Goes straight to Release without the CheckBrowseMode of Close, so call Close first when an edit
// in progress must be posted.
TDBMemoBinding::~TDBMemoBinding() { Release(); }

void TDBMemoBinding::Release() {
  // The memo outlives this chain, so it must let go of the source before the source is freed.
  if (FMemo) FMemo->SetDataSource(nullptr);
  // What the source says while it goes is no news for the caller.
  if (FSource) {
    FSource->OnStateChange = nullptr;
    FSource->OnDataChange = nullptr;
  }
  // Users go before what they use: the source points at the table, and the table at the database.
  // Resetting an empty pointer does nothing, so a half-built chain can be released too.
  FSource.reset();
  FTable.reset();
  FDatabase.reset();
}

void TDBMemoBinding::Open(const std::string& Address, const std::string& TableName, const std::string& FieldName,
                          const std::string& KeyFields) {
  // If Close throws, the old binding stays and nothing new is started.
  if (Active()) Close();
  const TDatabaseAddress A = ParseDatabaseAddress(Address);
  // A "file:" URI is not a plain path, so it skips the existence check.
  if (A.Driver == SQLiteDriverName && A.Connection.rfind("file:", 0) != 0 && !FileExists(A.Connection))
    throw EDatabaseError("No database file '" + A.Connection + "'");
  try {
    FDatabase = std::make_unique<TDatabase>(nullptr);
    FDatabase->Open(A.Driver, A.Connection);
    FTable = std::make_unique<TTable>(nullptr);
    FTable->setDatabase(FDatabase.get());
    FTable->setTableName(TableName);
    if (!KeyFields.empty()) FTable->setKeyFields(KeyFields);
    FSource = std::make_unique<TDataSource>(nullptr);
    FSource->setDataSet(FTable.get());
    FSource->OnStateChange = [this](TObject*) {
      if (OnChange) OnChange(nullptr);
    };
    FSource->OnDataChange = [this](TObject*, TField* Field) {
      // A change that names a single field is not passed on; only one with a null Field reaches
      // OnChange.
      if (!Field && OnChange) OnChange(nullptr);
    };
    FTable->Open();
    // The field is looked up on the open table, so a wrong name is reported
    // before the memo is bound.
    FTable->FieldByName(FieldName);
    FMemo->SetDataSource(FSource.get());
    FMemo->SetDataField(FieldName);
  } catch (...) {
    Release();
    throw;
  }
  // Stored only after success, and before OnChange, so a listener that calls StatusText here gets
  // the new names.
  FTableName = TableName;
  FFieldName = FieldName;
  if (OnChange) OnChange(nullptr);
}

void TDBMemoBinding::Close() {
  if (!Active()) return;
  if (FTable->getActive()) FTable->CheckBrowseMode();
  Release();
}

void TDBMemoBinding::First() {
  if (Active()) FTable->First();
}
void TDBMemoBinding::Prior() {
  if (Active()) FTable->Prior();
}
void TDBMemoBinding::Next() {
  if (Active()) FTable->Next();
}
void TDBMemoBinding::Last() {
  if (Active()) FTable->Last();
}
void TDBMemoBinding::Post() {
  // Active comes first because FTable is null while closed.
  if (Active() && IsEditMode(FTable->State())) FTable->Post();
}
void TDBMemoBinding::Cancel() {
  if (Active() && IsEditMode(FTable->State())) FTable->Cancel();
}

std::string TDBMemoBinding::StatusText() const {
  if (!Active()) return "";
  const std::string Name = FTableName + "." + FFieldName + ": ";
  if (FTable->IsEmpty()) return Name + "no records";
  std::string S = Name + "record " + IntToStr(FTable->getRecNo()) + " of " + IntToStr(FTable->RecordCount());
  if (IsEditMode(FTable->State())) S += ", editing";
  return S;
}
