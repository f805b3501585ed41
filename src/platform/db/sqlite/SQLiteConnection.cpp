/*
 * Runs SQL text on one SQLite handle and turns its rows, table schemas and errors into the types
 * of the database layer. Execute compiles the text one statement at a time and passes each through
 * Bind and then Run, which copies the rows out before the statement is finalized. DescribeTable
 * and the transaction methods go through Execute too. SQLite keeps the last error on the handle,
 * so Fail must run before another SQLite call on it.
 */
#include "platform/db/sqlite/SQLiteConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

#include "platform/SysUtils.h"
#include "platform/db/DBErrors.h"

namespace {

constexpr int kBusyTimeoutMs = 5000;

// Finalizes the statement on every way out of the scope, exceptions included. It may hold null,
// which SQLite finalizes as a no-op; a copy would finalize the same statement twice.
class TStatement {
 public:
  explicit TStatement(sqlite3_stmt* S) : FStmt(S) {}
  ~TStatement() { sqlite3_finalize(FStmt); }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;
  sqlite3_stmt* get() const { return FStmt; }

 private:
  sqlite3_stmt* FStmt;
};

TDBValue ColumnValue(sqlite3_stmt* S, int i) {
  switch (sqlite3_column_type(S, i)) {
    case SQLITE_INTEGER: return TDBValue::Integer(sqlite3_column_int64(S, i));
    case SQLITE_FLOAT: return TDBValue::Real(sqlite3_column_double(S, i));
    case SQLITE_TEXT: {
      // The text is fetched before its length, because fetching may convert the value to UTF-8 and
      // change the byte count. The pointer dies with the next step or finalize, hence the copy.
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(S, i));
      const int n = sqlite3_column_bytes(S, i);
      return TDBValue::Text(p ? std::string(p, static_cast<size_t>(n)) : std::string());
    }
    case SQLITE_BLOB: {
      const auto* p = static_cast<const char*>(sqlite3_column_blob(S, i));
      const int n = sqlite3_column_bytes(S, i);
      return TDBValue::Blob(p ? std::string(p, static_cast<size_t>(n)) : std::string());
    }
    default: return TDBValue::Null();
  }
}

class TSQLiteConnection final : public TDBConnection {
 public:
  explicit TSQLiteConnection(const std::string& FileName) {
    const int rc = sqlite3_open_v2(FileName.c_str(), &FDb,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    // A failed open usually still yields a handle, which holds the message and has to be closed.
    // The message is copied before the close frees it, and the close happens here because a
    // constructor that throws gets no destructor call.
    if (rc != SQLITE_OK) {
      const std::string msg = FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(rc);
      const int code = FDb ? sqlite3_extended_errcode(FDb) : rc;
      sqlite3_close(FDb);
      FDb = nullptr;
      throw EDBDriverError(SQLiteDriverName, std::to_string(code), msg);
    }
    sqlite3_extended_result_codes(FDb, 1);
    sqlite3_busy_timeout(FDb, kBusyTimeoutMs);
  }
  ~TSQLiteConnection() override { sqlite3_close_v2(FDb); }

  std::string DriverName() const override { return SQLiteDriverName; }

  // Returns the result of the last statement only. Each statement is compiled after the ones
  // before it have run, so it can use a table they created; if it fails, their effects stay unless
  // a transaction is rolled back.
  TDBResult Execute(const std::string& SQL, const std::vector<TDBValue>& Params) override {
    TDBResult Result;
    const char* tail = SQL.data();
    const char* const end = SQL.data() + SQL.size();
    bool ranOne = false;
    while (tail < end) {
      sqlite3_stmt* raw = nullptr;
      const char* next = nullptr;
      if (sqlite3_prepare_v2(FDb, tail, static_cast<int>(end - tail), &raw, &next) != SQLITE_OK) Fail();
      TStatement stmt(raw);
      tail = next;
      if (!raw) continue;  // only blanks or a comment
      if (ranOne && !Params.empty())
        throw EDatabaseError("Parameters can be bound to a single statement only");
      // Checked before the statement runs, so a refused call changes nothing. "DELETE FROM t WHERE
      // id = ?1; -- done" passes, since only a comment follows; a second DELETE there is refused.
      if (!Params.empty() && HasAnotherStatement(tail, end))
        throw EDatabaseError("Parameters can be bound to a single statement only");
      Bind(raw, Params);
      Result = Run(raw);
      ranOne = true;
    }
    return Result;
  }

  std::string Placeholder(int N) const override { return "?" + std::to_string(N); }

  TDBTableInfo DescribeTable(const std::string& Name) override {
    // SQLite compares names without regard to ASCII case, as its parser does.
    TDBResult found = Execute(
        "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE",
        {TDBValue::Text(Name)});
    if (found.Rows.empty()) throw EDatabaseError(TableNotFoundText(Name));
    TDBTableInfo Info;
    Info.Name = found.Rows[0][0].Bytes;
    Info.QuotedName = QuoteIdentifier(Info.Name);
    // pk is the column's place in the primary key counted from 1, or 0 outside it. hidden is 1 for
    // a hidden column of a virtual table, 2 for a virtual and 3 for a stored generated column.
    TDBResult cols = Execute(
        "SELECT name, type, \"notnull\", dflt_value IS NOT NULL, pk, hidden "
        "FROM pragma_table_xinfo(?1) WHERE hidden <> 1 ORDER BY cid",
        {TDBValue::Text(Info.Name)});
    int pkCount = 0;
    for (const TDBRow& r : cols.Rows)
      if (r[4].Int > 0) ++pkCount;
    for (const TDBRow& r : cols.Rows) {
      TDBColumnInfo c;
      c.TypeName = r[1].Kind == dvText ? r[1].Bytes : std::string();
      c.Def = SQLiteFieldDefOf(c.TypeName);
      c.Def.Name = r[0].Bytes;
      c.PrimaryKeyPosition = static_cast<int>(r[4].Int);
      // An INTEGER PRIMARY KEY is the row id: SQLite numbers it itself.
      const bool rowId = pkCount == 1 && c.PrimaryKeyPosition == 1 && UpperCase(Trim(c.TypeName)) == "INTEGER";
      const bool generated = r[5].Int == 2 || r[5].Int == 3;
      c.Def.ReadOnly = generated;
      // Required means that an INSERT must supply the value, so a default, a row id or a generated
      // column lifts it. With PRIMARY KEY (a, b) pkCount is 2, and neither column counts as the
      // row id.
      c.Def.Required = r[2].Int != 0 && r[3].Int == 0 && !rowId && !generated;
      Info.Columns.push_back(std::move(c));
    }
    return Info;
  }

  std::string SameValueCondition(const std::string& QuotedColumn, const TDBValue& Old,
                                 std::vector<TDBValue>& Params) const override {
    // Pushed first, so that the new size is the parameter's number: with two values already
    // collected, Old is the third and is written as ?3.
    Params.push_back(Old);
    // IS is equality that holds NULL equal to NULL; the explicit collation keeps
    // a NOCASE column from taking a change of case for no change.
    return QuotedColumn + " IS " + Placeholder(static_cast<int>(Params.size())) + " COLLATE BINARY";
  }

  // Autocommit is off while a transaction is open, so this also notices one begun by SQL text
  // given to Execute.
  bool InTransaction() override { return sqlite3_get_autocommit(FDb) == 0; }
  // IMMEDIATE takes the write lock at once, so two writers queue up on the busy
  // timeout instead of failing when a read lock would have to be upgraded.
  void BeginTransaction() override { Execute("BEGIN IMMEDIATE", {}); }
  void Commit() override { Execute("COMMIT", {}); }
  void Rollback() override { Execute("ROLLBACK", {}); }
  bool IsReadOnly() override { return sqlite3_db_readonly(FDb, "main") == 1; }

 private:
  [[noreturn]] void Fail() const {
    throw EDBDriverError(SQLiteDriverName, std::to_string(sqlite3_extended_errcode(FDb)), sqlite3_errmsg(FDb));
  }

  // Compiles the rest without running it, moving on past blanks and comments. Text that does not
  // compile counts as another statement.
  bool HasAnotherStatement(const char* Tail, const char* End) const {
    if (Tail >= End) return false;
    sqlite3_stmt* raw = nullptr;
    const char* next = nullptr;
    if (sqlite3_prepare_v2(FDb, Tail, static_cast<int>(End - Tail), &raw, &next) != SQLITE_OK) return true;
    TStatement stmt(raw);
    return raw != nullptr || HasAnotherStatement(next, End);
  }

  void Bind(sqlite3_stmt* S, const std::vector<TDBValue>& Params) const {
    // SQLite gives the highest parameter number, not the number of uses: ?1 written twice takes
    // one value.
    const int expected = sqlite3_bind_parameter_count(S);
    if (expected != static_cast<int>(Params.size()))
      throw EDatabaseError("The statement takes " + std::to_string(expected) + " parameters, " +
                           std::to_string(Params.size()) + " were given");
    for (int i = 0; i < expected; ++i) {
      const TDBValue& v = Params[static_cast<size_t>(i)];
      int rc = SQLITE_OK;
      switch (v.Kind) {
        case dvNull: rc = sqlite3_bind_null(S, i + 1); break;
        case dvInteger: rc = sqlite3_bind_int64(S, i + 1, v.Int); break;
        case dvFloat: rc = sqlite3_bind_double(S, i + 1, v.Float); break;
        case dvText:
          rc = sqlite3_bind_text64(S, i + 1, v.Bytes.data(), v.Bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
          break;
        // data() is not null even for an empty string, so an empty blob is bound as a blob of
        // length zero and not as NULL.
        case dvBlob: rc = sqlite3_bind_blob64(S, i + 1, v.Bytes.data(), v.Bytes.size(), SQLITE_TRANSIENT); break;
      }
      if (rc != SQLITE_OK) Fail();
    }
  }

  TDBResult Run(sqlite3_stmt* S) const {
    TDBResult R;
    const int n = sqlite3_column_count(S);
    for (int i = 0; i < n; ++i) R.Columns.emplace_back(sqlite3_column_name(S, i));
    for (;;) {
      const int rc = sqlite3_step(S);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) Fail();
      TDBRow row;
      row.reserve(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) row.push_back(ColumnValue(S, i));
      R.Rows.push_back(std::move(row));
    }
    R.RowsAffected = sqlite3_stmt_readonly(S) ? 0 : sqlite3_changes64(FDb);
    return R;
  }

  sqlite3* FDb = nullptr;
};

// The n of "NAME(n)" or "NAME(n, m)", 0 without one.
Integer DeclaredLength(const std::string& Type) {
  const auto open = Type.find('(');
  if (open == std::string::npos) return 0;
  // strtol stops at the first character that is not part of the number: "VARCHAR(20, 3)" gives 20,
  // "CHAR(MAX)" gives 0.
  return std::max(0, static_cast<Integer>(std::strtol(Type.c_str() + open + 1, nullptr, 10)));
}

}  // namespace

// The first matching part of the name wins, so the order of the tests matters. "varchar(40)"
// becomes ftString of 40, plain "varchar" ftMemo, and "TEXT(40)" ftMemo as well, because only CHAR
// types read a length.
TFieldDef SQLiteFieldDefOf(const std::string& DeclaredType) {
  const std::string T = UpperCase(DeclaredType);
  auto has = [&](const char* s) { return T.find(s) != std::string::npos; };
  TFieldDef D;
  if (has("INT")) D.DataType = ftInteger;
  else if (has("CHAR") || has("CLOB") || has("TEXT")) {
    D.Size = has("CHAR") ? DeclaredLength(T) : 0;
    D.DataType = D.Size > 0 ? ftString : ftMemo;
  } else if (has("BLOB") || Trim(T).empty()) D.DataType = ftBlob;
  else if (has("REAL") || has("FLOA") || has("DOUB")) D.DataType = ftFloat;
  else if (has("BOOL")) D.DataType = ftInteger;
  else if (has("DATE") || has("TIME")) D.DataType = ftString;
  else D.DataType = ftFloat;
  return D;
}

std::unique_ptr<TDBConnection> OpenSQLiteConnection(const std::string& FileName) {
  return std::make_unique<TSQLiteConnection>(FileName);
}
