// TIntegerField: whole numbers up to 64 bits.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/db/Field.h"

class TIntegerField : public TField {
 public:
  TIntegerField(TDataSet* ADataSet, const TFieldDef& Def, Integer Index);

  // "" stands for Null; other text must be a whole number (EConvertError).
  std::string getAsString() const override;
  void setAsString(const std::string& Value) override;
  int64_t getAsLargeInt() const override;
  void setAsLargeInt(int64_t Value) override;
  double getAsFloat() const override { return static_cast<double>(getAsLargeInt()); }
  // Rounded to the nearest whole number.
  void setAsFloat(double Value) override;

  // Pictures for FormatFloat; empty gives the plain number.
  const std::string& getDisplayFormat() const { return FDisplayFormat; }
  void setDisplayFormat(const std::string& Value) { FDisplayFormat = Value; }
  const std::string& getEditFormat() const { return FEditFormat; }
  void setEditFormat(const std::string& Value) { FEditFormat = Value; }

 protected:
  std::string GetText(bool ForDisplay) const override;

 private:
  std::string FDisplayFormat;
  std::string FEditFormat;
};

RILO_END_EXPORTS
