/*
 * Turns opening, fetching, posting and deleting into SQL on one table. InternalOpen reads the
 * table's description and resolves the key and order names; FInfo, FKeyColumns and FSelectSQL then
 * serve the later calls until InternalClose empties them. Rows, Assigned and FInfo.Columns run in
 * parallel, so index i means the same column in each. Post and delete find their row by its old
 * values, not by its key, and commit only once exactly one row proves to be affected.
 */
#include "platform/db/Table.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "platform/db/DBErrors.h"
#include "platform/db/DBTransaction.h"
#include "platform/db/Database.h"

namespace {

// Names are trimmed and empty ones skipped: " a; ;b;" gives "a" and "b".
std::vector<std::string> SplitNames(const std::string& Names) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= Names.size()) {
    // Without a further ';' the rest of the text is the last name, and start then passes the size,
    // which ends the loop: for "a;b" start goes 0, 2, 4.
    const size_t semi = std::min(Names.find(';', start), Names.size());
    const std::string n = Trim(Names.substr(start, semi - start));
    if (!n.empty()) out.push_back(n);
    start = semi + 1;
  }
  return out;
}

}  // namespace

TTable::TTable(TComponent* AOwner) : TDataSet(AOwner) {}

TTable::~TTable() {
  // Close finishes even when a handler fails; the failure cannot leave here.
  try {
    Close();
  } catch (...) {
  }
  setDatabase(nullptr);
}

void TTable::setDatabase(TDatabase* Value) {
  if (Value == FDatabase) return;
  // Closing comes while the old database is still assigned, since the open rows and the SELECT
  // belong to its connection.
  Close();
  if (FDatabase) {
    FDatabase->DetachDataSet(this);
    RemoveFreeNotification(FDatabase);
  }
  FDatabase = Value;
  if (FDatabase) {
    FDatabase->AttachDataSet(this);
    FreeNotification(FDatabase);
  }
}

void TTable::setTableName(const std::string& Value) {
  if (Value == FTableName) return;
  // Comes after the comparison, so assigning the present name to an open table is harmless.
  CheckInactive();
  FTableName = Value;
}

void TTable::setKeyFields(const std::string& Value) {
  if (Value == FKeyFields) return;
  CheckInactive();
  FKeyFields = Value;
}

void TTable::setOrderFields(const std::string& Value) {
  if (Value == FOrderFields) return;
  CheckInactive();
  FOrderFields = Value;
}

// Clears the pointer directly: setDatabase would call DetachDataSet on a database that is being
// destroyed.
void TTable::Notification(TComponent* AComponent, TOperation Operation) {
  TDataSet::Notification(AComponent, Operation);
  // The database has closed this table before it goes.
  if (Operation == opRemove && AComponent && AComponent == FDatabase) FDatabase = nullptr;
}

TDBConnection& TTable::Connection() const {
  if (!FDatabase) throw EDatabaseError(DBMessages::NoDatabase);
  return FDatabase->Connection();
}

// Gives indexes into FInfo.Columns in the order of the names, so FInfo must be filled first. An
// exact match wins over one that ignores case: with columns "ID" and "id", the name "id" finds the
// second, while "Id" finds the first.
std::vector<Integer> TTable::ResolveColumns(const std::string& Names) const {
  std::vector<Integer> out;
  for (const std::string& n : SplitNames(Names)) {
    Integer found = -1;
    for (size_t i = 0; i < FInfo.Columns.size() && found < 0; ++i)
      if (FInfo.Columns[i].Def.Name == n) found = static_cast<Integer>(i);
    for (size_t i = 0; i < FInfo.Columns.size() && found < 0; ++i)
      if (SameText(FInfo.Columns[i].Def.Name, n)) found = static_cast<Integer>(i);
    if (found < 0) throw EDatabaseError(ColumnNotFoundText(n, FInfo.Name));
    out.push_back(found);
  }
  return out;
}

std::string TTable::ColumnList() const {
  std::string s;
  for (const TDBColumnInfo& c : FInfo.Columns) {
    if (!s.empty()) s += ", ";
    s += QuoteIdentifier(c.Def.Name);
  }
  return s;
}

void TTable::InternalOpen(std::vector<TFieldDef>& Defs, std::vector<TDBRow>& Rows) {
  TDBConnection& conn = Connection();
  if (Trim(FTableName).empty()) throw EDatabaseError(DBMessages::NoTableName);
  FInfo = conn.DescribeTable(FTableName);
  FKeyColumns = ResolveColumns(FKeyFields);
  // Primary key columns are taken in key order, not table order: if column 0 is second in the key
  // and column 2 first, the pairs (2,0) and (1,2) sort so that FKeyColumns becomes 2, 0.
  if (FKeyFields.empty()) {
    std::vector<std::pair<int, Integer>> pk;
    for (size_t i = 0; i < FInfo.Columns.size(); ++i)
      if (FInfo.Columns[i].PrimaryKeyPosition > 0)
        pk.emplace_back(FInfo.Columns[i].PrimaryKeyPosition, static_cast<Integer>(i));
    std::sort(pk.begin(), pk.end());
    for (const auto& p : pk) FKeyColumns.push_back(p.second);
  }
  // With neither order fields nor key columns the list is empty, the SELECT gets no ORDER BY and
  // the server chooses the order.
  std::vector<Integer> order = FOrderFields.empty() ? FKeyColumns : ResolveColumns(FOrderFields);
  FSelectSQL = "SELECT " + ColumnList() + " FROM " + FInfo.QuotedName;
  for (size_t i = 0; i < order.size(); ++i)
    FSelectSQL += (i == 0 ? " ORDER BY " : ", ") + QuoteIdentifier(FInfo.Columns[static_cast<size_t>(order[i])].Def.Name);
  Rows = conn.Execute(FSelectSQL, {}).Rows;
  Defs.clear();
  for (const TDBColumnInfo& c : FInfo.Columns) Defs.push_back(c.Def);
}

void TTable::InternalClose() {
  FInfo = TDBTableInfo();
  FKeyColumns.clear();
  FSelectSQL.clear();
}

std::vector<TDBRow> TTable::InternalFetch() { return Connection().Execute(FSelectSQL, {}).Rows; }

// Appends to Params, so numbering goes on after the values already there: behind two SET values,
// the first old value that needs a parameter is the third.
std::string TTable::SameRowCondition(const TDBRow& Old, std::vector<TDBValue>& Params) const {
  const TDBConnection& conn = Connection();
  std::string where;
  for (size_t i = 0; i < FInfo.Columns.size(); ++i) {
    if (!where.empty()) where += " AND ";
    where += conn.SameValueCondition(QuoteIdentifier(FInfo.Columns[i].Def.Name), Old[i], Params);
  }
  return where;
}

TDBRow TTable::InternalPost(const TDBRow* Old, const TDBRow& New, const std::vector<bool>& Assigned) {
  TDBConnection& conn = Connection();
  std::vector<TDBValue> params;
  std::string sql;
  if (!Old) {
    std::string cols, values;
    for (size_t i = 0; i < FInfo.Columns.size(); ++i) {
      if (!Assigned[i]) continue;  // the store's default applies
      // Pushed before its placeholder is made, so that params.size() is the value's number,
      // counted from 1.
      params.push_back(New[i]);
      if (!cols.empty()) cols += ", ", values += ", ";
      cols += QuoteIdentifier(FInfo.Columns[i].Def.Name);
      values += conn.Placeholder(static_cast<int>(params.size()));
    }
    sql = "INSERT INTO " + FInfo.QuotedName +
          (cols.empty() ? std::string(" DEFAULT VALUES") : " (" + cols + ") VALUES (" + values + ")");
  } else {
    std::string sets;
    for (size_t i = 0; i < FInfo.Columns.size(); ++i) {
      if (!Assigned[i]) continue;
      params.push_back(New[i]);
      if (!sets.empty()) sets += ", ";
      sets += QuoteIdentifier(FInfo.Columns[i].Def.Name) + " = " + conn.Placeholder(static_cast<int>(params.size()));
    }
    sql = "UPDATE " + FInfo.QuotedName + " SET " + sets + " WHERE " + SameRowCondition(*Old, params);
  }
  // Brings back the row as stored, with defaults filled in, in the column order of FInfo. The next
  // post compares against these values.
  sql += " RETURNING " + ColumnList();
  TDBTransaction transaction(conn);
  TDBResult result = conn.Execute(sql, params);
  // Both throws leave before Commit, so a change that hit no row or several is not kept.
  if (result.Rows.empty()) throw ERecordChangedError(DBMessages::RecordChanged);
  if (result.Rows.size() > 1) throw EDatabaseError(DBMessages::RecordNotUnique);
  transaction.Commit();
  return std::move(result.Rows[0]);
}

void TTable::InternalDelete(const TDBRow& Old) {
  TDBConnection& conn = Connection();
  std::vector<TDBValue> params;
  const std::string sql = "DELETE FROM " + FInfo.QuotedName + " WHERE " + SameRowCondition(Old, params);
  TDBTransaction transaction(conn);
  const int64_t n = conn.Execute(sql, params).RowsAffected;
  if (n == 0) throw ERecordChangedError(DBMessages::RecordChanged);
  if (n > 1) throw EDatabaseError(DBMessages::RecordNotUnique);
  transaction.Commit();
}

// The database is tested first because Connection raises without one, whereas this must answer
// false.
bool TTable::StoreCanModify() const { return FDatabase && FDatabase->Connected() && !Connection().IsReadOnly(); }
