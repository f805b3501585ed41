// TField: one column of a dataset, read and written in its current record.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Types.h"
#include "platform/classes/Component.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DBValue.h"

class TDataSet;
class TField;

using TFieldNotifyEvent = std::function<void(TField* Sender)>;

// Invariant: a field is made by its dataset when the dataset opens and freed
// when it closes; FIndex is its column in the dataset's records. Values are
// read from the current record (the edit buffer while the dataset edits or
// inserts) and written only in dsEdit or dsInsert.
class TField : public TComponent {
 public:
  TField(TDataSet* ADataSet, const TFieldDef& Def, Integer Index);

  TDataSet* DataSet() const { return FDataSet; }
  const std::string& FieldName() const { return FDef.Name; }
  Integer Index() const { return FIndex; }             // 0-based
  Integer FieldNo() const { return FIndex + 1; }       // 1-based
  TFieldType DataType() const { return FDef.DataType; }
  Integer Size() const { return FDef.Size; }
  bool Required() const { return FDef.Required; }
  virtual bool IsBlob() const { return false; }

  // The field's caption; the field name until one is set.
  const std::string& getDisplayLabel() const { return FDisplayLabel.empty() ? FDef.Name : FDisplayLabel; }
  void setDisplayLabel(const std::string& Value) { FDisplayLabel = Value; }
  // Starts as the store describes the column (true for computed columns).
  bool getReadOnly() const { return FReadOnly; }
  void setReadOnly(bool Value) { FReadOnly = Value; }
  // Not read-only, and its dataset can be modified.
  bool CanModify() const;

  // The value in the current record: Null when the dataset is closed or empty.
  const TDBValue& Value() const;
  bool IsNull() const { return Value().IsNull(); }
  // EDatabaseError "Dataset not in edit or insert mode" outside dsEdit and
  // dsInsert, "Field 'X' cannot be modified" when CanModify is false. Fires the
  // dataset's deFieldChange, then OnChange.
  void setValue(const TDBValue& Value);
  void Clear() { setValue(TDBValue::Null()); }

  // The value as text: "" for Null. Setting "" stores an empty value, not Null,
  // except for numeric fields, where "" stands for Null.
  virtual std::string getAsString() const;
  virtual void setAsString(const std::string& Value);
  // Conversions; a value that does not convert raises EConvertError.
  virtual int64_t getAsLargeInt() const;
  virtual void setAsLargeInt(int64_t Value);
  Integer getAsInteger() const;  // ERangeError beyond 32 bits
  void setAsInteger(Integer Value) { setAsLargeInt(Value); }
  virtual double getAsFloat() const;
  virtual void setAsFloat(double Value);

  // The text shown for the value, and the text it is edited as (which parses
  // back to the value); both "" for Null.
  std::string DisplayText() const { return GetText(true); }
  std::string getEditText() const { return GetText(false); }
  void setEditText(const std::string& Value) { SetText(Value); }

  // Whether a typed character can be part of the value.
  bool IsValidChar(Char C) const { return FValidChars.test(static_cast<unsigned char>(C)); }
  const std::bitset<256>& getValidChars() const { return FValidChars; }
  void setValidChars(const std::bitset<256>& Value) { FValidChars = Value; }

  TFieldNotifyEvent OnChange;

 protected:
  virtual std::string GetText(bool ForDisplay) const;
  virtual void SetText(const std::string& Text) { setAsString(Text); }
  [[noreturn]] void ConvertError(const std::string& Text, const char* TypeName) const;

  std::bitset<256> FValidChars;

 private:
  TDataSet* FDataSet;
  TFieldDef FDef;
  Integer FIndex;
  std::string FDisplayLabel;
  bool FReadOnly;
};

// The characters '0'..'9', '+', '-' and those of Extra.
std::bitset<256> NumericValidChars(const char* Extra = "");

RILO_END_EXPORTS
