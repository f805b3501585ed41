// The property editors of the highlighters' tables: the extended
// highlighter's Keywords and StartStopKeys, and the Object Pascal
// highlighter's Keywords, whose fixed words keep their texts and take back
// only the attributes edited.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "design/MemoPropertyEditors.h"

// TOOPHighlighter.Keywords, shown as "(TKeywordList)".
class TOOPKeywordsProperty : public TKeywordsProperty {
 public:
  using TKeywordsProperty::TKeywordsProperty;
  void Edit() override;
};

// TExtHighlighter.Keywords, shown as "(TKeywordList)".
class TExtKeywordsProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void Edit() override;
};

// TExtHighlighter.StartStopKeys, shown as "(TExtStartStopKeyList)".
class TExtStartStopProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void Edit() override;
};

class TKeywordList;
class TExtKeywordList;
// Gives each entry of Table the attributes (TKeywordInfo's 16 bytes) of the
// entry of Edited that stands for the same word: the entry at the same place
// when its text is the same, else the first entry not yet taken with that
// text. Entries of Table without such an entry keep their attributes; texts,
// added and removed entries of Edited are not taken back.
void CopyKeywordAttributes(const TKeywordList& Edited, TExtKeywordList* Table);

RILO_END_EXPORTS
