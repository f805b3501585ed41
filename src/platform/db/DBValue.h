// One value as a database driver hands it over, and a row of them.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstdint>
#include <string>
#include <vector>

// The kinds a driver reads and binds:
//   dvNull     SQL NULL
//   dvInteger  Int
//   dvFloat    Float
//   dvText     Bytes: text as the database holds it, UTF-8. PostgreSQL hands
//              every column but bytea over as its text form, so a number read
//              from PostgreSQL arrives as dvText and its field parses it.
//   dvBlob     Bytes: raw bytes, any value
enum TDBValueKind : uint8_t { dvNull, dvInteger, dvFloat, dvText, dvBlob };

struct TDBValue {
  TDBValueKind Kind = dvNull;
  int64_t Int = 0;
  double Float = 0;
  std::string Bytes;

  static TDBValue Null() { return {}; }
  static TDBValue Integer(int64_t V) { TDBValue R; R.Kind = dvInteger; R.Int = V; return R; }
  static TDBValue Real(double V) { TDBValue R; R.Kind = dvFloat; R.Float = V; return R; }
  static TDBValue Text(std::string Utf8) { TDBValue R; R.Kind = dvText; R.Bytes = std::move(Utf8); return R; }
  static TDBValue Blob(std::string Raw) { TDBValue R; R.Kind = dvBlob; R.Bytes = std::move(Raw); return R; }

  bool IsNull() const { return Kind == dvNull; }
  // Same kind and same payload (floats compared bit for bit).
  bool SameAs(const TDBValue& Other) const;
};

using TDBRow = std::vector<TDBValue>;

// What one statement returned: the column names and rows of its result (empty
// for statements without one), and the number of rows it changed.
struct TDBResult {
  std::vector<std::string> Columns;
  std::vector<TDBRow> Rows;
  int64_t RowsAffected = 0;
};

RILO_END_EXPORTS
