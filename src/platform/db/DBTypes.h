// The small enumerations and records shared by datasets, fields, data sources
// and data links.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/Types.h"

// What a dataset is doing. Only dsEdit and dsInsert accept field values.
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

inline bool IsEditMode(TDataSetState State) { return State == dsEdit || State == dsInsert; }

// What a dataset tells its data sources, and they their links.
//   deFieldChange     one field's value changed (the field goes with it)
//   deRecordChange    the current record's values changed (Edit, for instance)
//   deDataSetChange   the records changed (open, post, cancel, delete, refresh)
//   deDataSetScroll   another record became current
//   deLayoutChange    the fields changed
//   deUpdateRecord    the links are asked to hand their pending values to the fields
//   deUpdateState     the dataset's State changed
//   deCheckBrowseMode the dataset is about to leave an edit state
enum TDataEvent {
  deFieldChange,
  deRecordChange,
  deDataSetChange,
  deDataSetScroll,
  deLayoutChange,
  deUpdateRecord,
  deUpdateState,
  deCheckBrowseMode
};

// The kind of value a field holds; each has one field class.
//   ftString  short text (TStringField), Size characters at most when Size > 0
//   ftInteger whole numbers up to 64 bits (TIntegerField)
//   ftFloat   floating point numbers (TFloatField)
//   ftMemo    long text (TMemoField)
//   ftBlob    bytes (TBlobField)
enum TFieldType { ftUnknown, ftString, ftInteger, ftFloat, ftMemo, ftBlob };

// A column of a dataset as its store describes it.
struct TFieldDef {
  std::string Name;
  TFieldType DataType = ftUnknown;
  Integer Size = 0;        // characters of an ftString column, 0 for no limit
  bool Required = false;   // NOT NULL without a default: a record must give it a value
  bool ReadOnly = false;   // computed by the store (generated or always-identity columns)
};

RILO_END_EXPORTS
