// TTable: the rows of one database table as a dataset.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>
#include <vector>

#include "platform/db/DBConnection.h"
#include "platform/db/DataSet.h"

class TDatabase;

// Opening looks the table and the named columns up in the schema; statements
// name them only as quoted identifiers taken from the schema, and every value
// travels as a bound parameter.
//
// A post or delete is one transaction that changes exactly one row: the row
// that still holds every value the record was read with. When no row does
// (someone else changed or deleted it) ERecordChangedError is raised; when
// several do, EDatabaseError; in both cases nothing is written and the
// dataset keeps its edit.
class TTable : public TDataSet {
 public:
  explicit TTable(TComponent* AOwner);
  ~TTable() override;

  // The properties below are changed while the table is closed; setting
  // Database closes it first.
  TDatabase* getDatabase() const { return FDatabase; }
  void setDatabase(TDatabase* Value);
  // Matched as the schema matches names (exactly, else ignoring case; a
  // PostgreSQL name may be given as schema.table).
  const std::string& getTableName() const { return FTableName; }
  void setTableName(const std::string& Value);
  // Column names separated by ';'. KeyFields name the columns that identify a
  // record (default: the table's primary key); OrderFields the order in which
  // records are read (default: the key columns). An unknown name raises
  // EDatabaseError "Column 'X' not found in table 'T'" when the table opens.
  const std::string& getKeyFields() const { return FKeyFields; }
  void setKeyFields(const std::string& Value);
  const std::string& getOrderFields() const { return FOrderFields; }
  void setOrderFields(const std::string& Value);

  void Notification(TComponent* AComponent, TOperation Operation) override;

 protected:
  void InternalOpen(std::vector<TFieldDef>& Defs, std::vector<TDBRow>& Rows) override;
  void InternalClose() override;
  std::vector<TDBRow> InternalFetch() override;
  TDBRow InternalPost(const TDBRow* Old, const TDBRow& New, const std::vector<bool>& Assigned) override;
  void InternalDelete(const TDBRow& Old) override;
  bool StoreCanModify() const override;
  std::vector<Integer> KeyColumns() const override { return FKeyColumns; }

 private:
  TDBConnection& Connection() const;
  std::vector<Integer> ResolveColumns(const std::string& Names) const;
  std::string ColumnList() const;
  std::string SameRowCondition(const TDBRow& Old, std::vector<TDBValue>& Params) const;

  TDatabase* FDatabase = nullptr;
  std::string FTableName;
  std::string FKeyFields;
  std::string FOrderFields;
  // Filled by InternalOpen.
  TDBTableInfo FInfo;
  std::vector<Integer> FKeyColumns;
  std::string FSelectSQL;
};

RILO_END_EXPORTS
