// The property editors of the memo's list-valued properties: Lines opens the
// lines editor, Keywords and StartStopKeys the keys dialogs. Each shows a
// fixed text in the property list and offers its dialog from the ellipsis
// button; a change re-applies the memo's highlighting and tells the designer.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/designer/PropertyEditor.h"

// TRiloMemo.Lines, shown as "(TStrings)".
class TRiloLinesProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void Edit() override;
};

// TRiloMemo.Keywords, shown as "(TKeywordList)".
class TKeywordsProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void Edit() override;
};

// TRiloMemo.StartStopKeys, shown as "(TStartStopKeyList)".
class TStartStopKeysProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void Edit() override;
};

RILO_END_EXPORTS
