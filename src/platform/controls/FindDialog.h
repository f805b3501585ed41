// TFindDialog: the search box that stays open beside the text.
//
// Execute shows the dialog (not modally) and returns true at once; each
// "Find Next" (Enter, or its button) copies the typed text into FindText,
// the boxes into Options (frFindNext set) and fires OnFind; Cancel, Escape
// or CloseDialog hide it. "Find Next" is disabled while nothing is typed.
//
// Named controls: "FindEdit", "WholeWordCheck", "MatchCaseCheck",
// "DirectionGroup", "UpRadio", "DownRadio", "FindNextButton", "CancelButton".
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/controls/CommonDialog.h"

enum TFindOption : Byte {
  frDown, frFindNext, frHideMatchCase, frHideWholeWord, frHideUpDown, frMatchCase, frDisableMatchCase,
  frDisableUpDown, frDisableWholeWord, frReplace, frReplaceAll, frWholeWord, frShowHelp
};
using TFindOptions = TSet<TFindOption, uint16_t>;

class TFindDialog : public TCommonDialog {
 public:
  explicit TFindDialog(TComponent* AOwner);
  ~TFindDialog() override;

  Boolean Execute() override;
  void CloseDialog();
  // The dialog's form while it is shown (modeless: getForm() too).
  Boolean Showing() const;

  const std::string& getFindText() const { return FFindText; }
  void setFindText(const std::string& Value);
  TFindOptions getOptions() const { return FOptions; }
  void setOptions(TFindOptions Value);
  // Where the dialog shows on the screen (its top-left corner); -1: centred.
  Integer getLeft() const { return FLeft; }
  void setLeft(Integer Value) { FLeft = Value; }
  Integer getTop() const { return FTop; }
  void setTop(Integer Value) { FTop = Value; }

  TNotifyEvent OnFind;

 private:
  void Build();
  void ReadBoxes();
  void WriteBoxes();
  std::string FFindText;
  TFindOptions FOptions{frDown};
  Integer FLeft = -1;
  Integer FTop = -1;
  TForm* FDialogForm = nullptr;
};

RILO_END_EXPORTS
