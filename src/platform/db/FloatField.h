// TFloatField: floating point numbers (REAL, DOUBLE PRECISION, NUMERIC).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/db/Field.h"

class TFloatField : public TField {
 public:
  TFloatField(TDataSet* ADataSet, const TFieldDef& Def, Integer Index);

  // AsString is the shortest text that reads back as the same number; ""
  // stands for Null; other text must be a number (EConvertError).
  std::string getAsString() const override;
  void setAsString(const std::string& Value) override;
  double getAsFloat() const override;
  void setAsFloat(double Value) override;
  int64_t getAsLargeInt() const override;
  void setAsLargeInt(int64_t Value) override { setAsFloat(static_cast<double>(Value)); }

  // DisplayText: FormatFloat(DisplayFormat), or Precision significant digits
  // when there is no format. EditText: FormatFloat(EditFormat), or AsString.
  const std::string& getDisplayFormat() const { return FDisplayFormat; }
  void setDisplayFormat(const std::string& Value) { FDisplayFormat = Value; }
  const std::string& getEditFormat() const { return FEditFormat; }
  void setEditFormat(const std::string& Value) { FEditFormat = Value; }
  Integer getPrecision() const { return FPrecision; }
  void setPrecision(Integer Value);  // 2..17

 protected:
  std::string GetText(bool ForDisplay) const override;

 private:
  std::string FDisplayFormat;
  std::string FEditFormat;
  Integer FPrecision = 15;
};

RILO_END_EXPORTS
