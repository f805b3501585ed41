/*
 * Implements the database connection on libpq. Execute sends a statement and Collect turns the
 * result into rows of null, text or blob values, or into an exception with an SQLSTATE. Session
 * setup, table lookup and the transaction calls go through the same Execute. Numbers also arrive
 * as text, so the field classes parse them, and SameValueCondition compares text forms to find out
 * whether a row is unchanged.
 */
#include "platform/db/postgres/PostgresConnection.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>

#include "platform/SysUtils.h"
#include "platform/db/DBErrors.h"

namespace {

// Marks the values treated as raw bytes: Execute tags blob parameters with it, and Collect
// unescapes result columns of this type.
constexpr Oid kByteaOid = 17;

// Owns one result and clears it on every way out of Collect, throws included. Copying is barred
// because two owners would clear the same result twice.
class TPGResult {
 public:
  explicit TPGResult(PGresult* R) : FRes(R) {}
  ~TPGResult() { PQclear(FRes); }
  TPGResult(const TPGResult&) = delete;
  TPGResult& operator=(const TPGResult&) = delete;
  PGresult* get() const { return FRes; }

 private:
  PGresult* FRes;
};

std::string TrimmedMessage(const char* Msg) {
  std::string s = Msg ? Msg : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Server notices would otherwise be printed to stderr by libpq.
void DiscardNotice(void*, const char*) {}

// The server writes booleans as "t" and "f"; null counts as false.
bool IsTrue(const TDBValue& V) { return V.Kind == dvText && V.Bytes == "t"; }

class TPostgresConnection final : public TDBConnection {
 public:
  explicit TPostgresConnection(const std::string& ConnectionString) {
    FConn = PQconnectdb(ConnectionString.c_str());
    if (!FConn) RaiseOutOfMemory();
    // PQconnectdb returns an object even when connecting fails. It holds the error message, which
    // must be copied before PQfinish frees it.
    if (PQstatus(FConn) != CONNECTION_OK) {
      const std::string msg = TrimmedMessage(PQerrorMessage(FConn));
      PQfinish(FConn);
      FConn = nullptr;
      throw EDBDriverError(PostgresDriverName, "08001", msg);
    }
    try {
      PQsetNoticeProcessor(FConn, DiscardNotice, nullptr);
      if (PQsetClientEncoding(FConn, "UTF8") != 0) FailConnection();
      // Floats in their exact text form, so a value read compares equal to
      // itself when a post checks that the row is unchanged.
      Execute("SET extra_float_digits = 3", {});
      // Asked once, and IsReadOnly answers from it from then on. A standby server, or a session
      // that is read-only by default, reports "on".
      TDBResult ro = Execute("SELECT pg_catalog.current_setting('transaction_read_only')", {});
      FReadOnly = !ro.Rows.empty() && ro.Rows[0][0].Bytes == "on";
    } catch (...) {
      // A destructor does not run when its constructor throws, so the connection has to be closed
      // here.
      PQfinish(FConn);
      throw;
    }
  }
  ~TPostgresConnection() override { PQfinish(FConn); }

  std::string DriverName() const override { return PostgresDriverName; }

  TDBResult Execute(const std::string& SQL, const std::vector<TDBValue>& Params) override {
    if (Params.empty()) return Collect(PQexec(FConn, SQL.c_str()));
    const size_t n = Params.size();
    // Keeps the strings that values points to alive until the call returns. It has its full size
    // from the start, so no string moves after its address is taken.
    std::vector<std::string> text(n);
    std::vector<const char*> values(n);
    // The zeros these start with mean text format and, in types, a type the server infers. Only
    // blobs need other entries, as libpq ignores the length of a text parameter.
    std::vector<int> lengths(n), formats(n);
    std::vector<Oid> types(n);
    for (size_t i = 0; i < n; ++i) {
      const TDBValue& v = Params[i];
      switch (v.Kind) {
        case dvNull: values[i] = nullptr; break;
        case dvInteger: text[i] = std::to_string(v.Int); break;
        case dvFloat: text[i] = FloatToStr(v.Float); break;  // shortest exact text
        case dvText:
          // libpq passes text parameters as C strings: a zero byte would cut
          // the value short without a word.
          if (std::memchr(v.Bytes.data(), 0, v.Bytes.size()))
            throw EDatabaseError("Text sent to PostgreSQL cannot contain a zero byte");
          text[i] = v.Bytes;
          break;
        // Sent in binary with an explicit length, so zero bytes pass unharmed.
        case dvBlob:
          types[i] = kByteaOid;
          formats[i] = 1;
          lengths[i] = static_cast<int>(v.Bytes.size());
          values[i] = v.Bytes.data();
          break;
      }
      if (v.Kind != dvNull && v.Kind != dvBlob) values[i] = text[i].c_str();
    }
    // The last argument, 0, asks for results as text, the form that Collect unescapes and
    // SameValueCondition compares with.
    return Collect(PQexecParams(FConn, SQL.c_str(), static_cast<int>(n), types.data(), values.data(),
                                lengths.data(), formats.data(), 0));
  }

  std::string Placeholder(int N) const override { return "$" + std::to_string(N); }

  TDBTableInfo DescribeTable(const std::string& Name) override {
    static const char* kRelations =
        "SELECT c.oid::text, n.nspname, c.relname FROM pg_catalog.pg_class c "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') AND ";
    // The name as it stands; else as an unquoted name would be folded; else as
    // schema.table.
    TDBResult found = Execute(std::string(kRelations) + "pg_catalog.pg_table_is_visible(c.oid) AND c.relname = $1",
                              {TDBValue::Text(Name)});
    if (found.Rows.empty()) {
      found = Execute(std::string(kRelations) +
                          "pg_catalog.pg_table_is_visible(c.oid) AND pg_catalog.lower(c.relname) = "
                          "pg_catalog.lower($1)",
                      {TDBValue::Text(Name)});
      // Several tables that differ only in case are ambiguous: "items" picks neither "Items" nor
      // "ITEMS", and the search goes on as if nothing was found.
      if (found.Rows.size() > 1) found.Rows.clear();
    }
    // Splits at the first dot, so "sales.orders" means table orders in schema sales, both matched
    // exactly. A visible table with a dot in its own name has been found by now.
    const auto dot = Name.find('.');
    if (found.Rows.empty() && dot != std::string::npos)
      found = Execute(std::string(kRelations) + "n.nspname = $1 AND c.relname = $2",
                      {TDBValue::Text(Name.substr(0, dot)), TDBValue::Text(Name.substr(dot + 1))});
    if (found.Rows.empty()) throw EDatabaseError(TableNotFoundText(Name));
    const TDBRow& rel = found.Rows[0];
    TDBTableInfo Info;
    Info.Name = rel[2].Bytes;
    // Carries the schema, so later statements reach this same table whatever the search path says.
    Info.QuotedName = QuoteIdentifier(rel[1].Bytes) + "." + QuoteIdentifier(rel[2].Bytes);
    // Yields one row per column in table order, without system and dropped columns. For a domain,
    // r[2] names the type it is based on. r[8] is the place in the primary key, counted from 1, or
    // 0 outside it: for a key (b, a), b gets 1 and a gets 2.
    TDBResult cols = Execute(
        "SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod), "
        "CASE WHEN t.typtype = 'd' THEN (SELECT b.typname FROM pg_catalog.pg_type b WHERE b.oid = t.typbasetype) "
        "ELSE t.typname END, a.atttypmod, a.attnotnull, a.atthasdef, a.attidentity, a.attgenerated, "
        "COALESCE((SELECT k.n FROM pg_catalog.pg_index i, "
        "pg_catalog.unnest(i.indkey::int2[]) WITH ORDINALITY AS k(att, n) "
        "WHERE i.indrelid = a.attrelid AND i.indisprimary AND k.att = a.attnum), 0) "
        "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_type t ON t.oid = a.atttypid "
        "WHERE a.attrelid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
        {rel[0]});
    for (const TDBRow& r : cols.Rows) {
      TDBColumnInfo c;
      c.TypeName = r[1].Bytes;
      c.Def = PostgresFieldDefOf(r[2].Bytes, std::atoi(r[3].Bytes.c_str()));
      c.Def.Name = r[0].Bytes;
      const std::string identity = r[6].Bytes, generated = r[7].Bytes;
      // The server refuses assigned values for stored generated columns ("s") and for identities
      // that are always generated ("a"). An identity with "d" stays writable.
      c.Def.ReadOnly = generated == "s" || identity == "a";
      // A value is required only if nothing else supplies one: a NOT NULL column with a default,
      // identity or generation may be left out of an insert.
      c.Def.Required = IsTrue(r[4]) && !IsTrue(r[5]) && identity.empty() && generated.empty();
      c.PrimaryKeyPosition = std::atoi(r[8].Bytes.c_str());
      Info.Columns.push_back(std::move(c));
    }
    return Info;
  }

  std::string SameValueCondition(const std::string& QuotedColumn, const TDBValue& Old,
                                 std::vector<TDBValue>& Params) const override {
    // In SQL, "= NULL" is never true, so null needs its own test. It adds no parameter, and the
    // numbering stays in step.
    if (Old.IsNull()) return QuotedColumn + " IS NULL";
    Params.push_back(Old);
    const std::string p = Placeholder(static_cast<int>(Params.size()));
    // Blobs were read as unescaped bytes, not as text, so they are compared directly.
    if (Old.Kind == dvBlob) return QuotedColumn + " = " + p;
    // Every other column was read as its text form: compare with the text the
    // type's output function gives now (format's %s), which works for types
    // without an equality operator and keeps the padding of char(n).
    return "(" + QuotedColumn + " IS NOT NULL AND pg_catalog.format('%s', " + QuotedColumn + ") = " + p + ")";
  }

  // A failed transaction that has not been rolled back counts too, since it is not idle.
  bool InTransaction() override { return PQtransactionStatus(FConn) != PQTRANS_IDLE; }
  void BeginTransaction() override { Execute("BEGIN", {}); }
  void Commit() override { Execute("COMMIT", {}); }
  void Rollback() override { Execute("ROLLBACK", {}); }
  bool IsReadOnly() override { return FReadOnly; }

 private:
  [[noreturn]] void FailConnection() const {
    throw EDBDriverError(PostgresDriverName, "08006", TrimmedMessage(PQerrorMessage(FConn)));
  }

  // Takes ownership of Raw. A null result has no SQLSTATE of its own and is reported as 08006;
  // server errors carry theirs.
  TDBResult Collect(PGresult* Raw) const {
    if (!Raw) FailConnection();
    TPGResult res(Raw);
    const ExecStatusType st = PQresultStatus(Raw);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY) {
      const char* primary = PQresultErrorField(Raw, PG_DIAG_MESSAGE_PRIMARY);
      const char* state = PQresultErrorField(Raw, PG_DIAG_SQLSTATE);
      throw EDBDriverError(PostgresDriverName, state ? state : "",
                           TrimmedMessage(primary ? primary : PQresultErrorMessage(Raw)));
    }
    TDBResult R;
    const int cols = PQnfields(Raw), rows = PQntuples(Raw);
    for (int c = 0; c < cols; ++c) R.Columns.emplace_back(PQfname(Raw, c));
    R.Rows.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
      TDBRow row;
      row.reserve(static_cast<size_t>(cols));
      for (int c = 0; c < cols; ++c) {
        // Must be tested before reading: PQgetvalue returns an empty string for null, which would
        // pass as empty text.
        if (PQgetisnull(Raw, r, c)) {
          row.push_back(TDBValue::Null());
          continue;
        }
        const char* v = PQgetvalue(Raw, r, c);
        // In text results bytea comes escaped. The decoded bytes may hold zeros, so len gives
        // their end, and the buffer is libpq's to free.
        if (PQftype(Raw, c) == kByteaOid) {
          size_t len = 0;
          unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &len);
          if (!bytes) RaiseOutOfMemory();
          row.push_back(TDBValue::Blob(std::string(reinterpret_cast<const char*>(bytes), len)));
          PQfreemem(bytes);
        } else {
          row.push_back(TDBValue::Text(std::string(v, static_cast<size_t>(PQgetlength(Raw, r, c)))));
        }
      }
      R.Rows.push_back(std::move(row));
    }
    const char* tuples = PQcmdTuples(Raw);
    // Statements without a row count, such as BEGIN, give an empty string, which becomes 0.
    R.RowsAffected = tuples && *tuples ? std::strtoll(tuples, nullptr, 10) : 0;
    return R;
  }

  PGconn* FConn = nullptr;
  bool FReadOnly = false;
};

}  // namespace

// Types not listed, such as date or uuid, become ftString and are handled in their text form.
TFieldDef PostgresFieldDefOf(const std::string& TypeName, int TypeModifier) {
  TFieldDef D;
  const std::string& t = TypeName;
  if (t == "int2" || t == "int4" || t == "int8" || t == "oid") D.DataType = ftInteger;
  else if (t == "float4" || t == "float8" || t == "numeric") D.DataType = ftFloat;
  else if (t == "varchar" || t == "bpchar") {
    D.DataType = ftString;
    // The modifier is the declared length plus 4: varchar(20) has 24, which gives 20. Without a
    // length it is -1 and Size becomes 0, which TStringField takes as no limit.
    D.Size = TypeModifier >= 4 ? TypeModifier - 4 : 0;
  } else if (t == "name") {
    D.DataType = ftString;
    D.Size = 63;
  } else if (t == "text" || t == "json" || t == "jsonb" || t == "xml") D.DataType = ftMemo;
  else if (t == "bytea") D.DataType = ftBlob;
  else D.DataType = ftString;
  return D;
}

std::unique_ptr<TDBConnection> OpenPostgresConnection(const std::string& ConnectionString) {
  return std::make_unique<TPostgresConnection>(ConnectionString);
}
