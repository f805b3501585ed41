// The TStrings views of a memo's text: one string per paragraph (ParaStrings)
// and one string per display line (the published Lines). They store nothing:
// every read goes to the memo and every change goes through the memo's
// selection and text replacement, so undo, styling and layout follow.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>
#include <vector>

#include "platform/Classes.h"
#include "text/LinesList.h"
#include "text/ParagraphsList.h"

class TRiloMemo;

// Form-file property "Strings" of the memo (one list, paragraph by paragraph):
// | item                    | meaning                                         |
// | string of 255 chars     | 254 text characters + code 5: more follows     |
// | string of 0..255 chars  | the rest of the paragraph (ends it)             |
// A paragraph whose last piece itself ends in code 5 gets one more code 5 and
// an empty string after it, so the mark is never mistaken for its text.
class TRiloMemoStrings : public TStrings {
 public:
  explicit TRiloMemoStrings(TRiloMemo* AMemo) : FMemo(AMemo) {}

  void Assign(TPersistent* Source) override;
  std::string GetTextStr() const override;
  void SetTextStr(const std::string& Value) override;
  void Clear() override;
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  void DefineProperties(TFiler* Filer) override;

  TRiloMemo* getMemo() const { return FMemo; }

 protected:
  void SetUpdateState(bool Updating) override;
  void ReadStrings(TReader* Reader);
  void WriteStrings(TWriter* Writer);
  void RefillParagraphs(const std::vector<std::string>& Paragraphs);

  TRiloMemo* FMemo;
};

// One string per paragraph; an empty last paragraph is not counted.
class TRiloParaStrings : public TRiloMemoStrings {
 public:
  using TRiloMemoStrings::TRiloMemoStrings;

  std::string Get(Integer Index) const override;
  Integer GetCount() const override;
  void Put(Integer Index, const std::string& S) override;
  Integer Add(const std::string& S) override;
  void Delete(Integer Index) override;
  void Insert(Integer Index, const std::string& S) override;
};

// One string per display line; an empty last line of the last paragraph is
// not counted.
class TRiloLinesStrings : public TRiloMemoStrings {
 public:
  explicit TRiloLinesStrings(TRiloMemo* AMemo);
  ~TRiloLinesStrings() override;

  std::string Get(Integer Index) const override;
  Integer GetCount() const override;
  void Put(Integer Index, const std::string& S) override;
  Integer Add(const std::string& S) override;
  void Delete(Integer Index) override;
  void Insert(Integer Index, const std::string& S) override;

 private:
  // Selects the characters of display line Index (caret at its start).
  void SelectLine(Integer Index);
  TLinesList* FLines;
};

RILO_END_EXPORTS
