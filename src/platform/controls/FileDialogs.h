// TOpenDialog and TSaveDialog: choosing a file to open or to save.
//
// The dialog lists the folders and the files of its current folder that
// match the chosen filter ("Text files|*.TXT|All files|*.*": pairs of a
// description and patterns separated by ';', matched without regard to
// case); hidden entries (a leading '.') are left out. A double click or
// Enter on a folder opens it, on a file chooses it; "Up one level" (or
// Backspace in the list) goes to the parent folder. What is typed into the
// file name box may be a name in the current folder, a path (relative or
// absolute), a folder to open or a pattern to list by.
//
// On Open / Save: DefaultExt is added to a name that has no extension; then
// the options are checked (ofPathMustExist "Path does not exist",
// ofFileMustExist "File not found", ofCreatePrompt, ofOverwritePrompt ask or
// refuse with a message box, the dialog staying open), then OnCanClose may
// refuse. FileName is then the full path of the file, Files holds it, and
// FilterIndex is the filter chosen (1-based). The process's current folder
// never changes.
//
// Named controls: "FolderEdit", "UpButton", "FileList", "FileNameEdit",
// "FilterCombo", "ReadOnlyCheck", "OkButton", "CancelButton".
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/CommonDialog.h"

enum TOpenOption : Byte {
  ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, ofAllowMultiSelect,
  ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn,
  ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks,
  ofEnableIncludeNotify, ofEnableSizing
};
using TOpenOptions = TSet<TOpenOption, uint32_t>;

using TCloseQueryDialogEvent = std::function<void(TObject* Sender, Boolean& CanClose)>;

// True when Name matches Pattern ('*' and '?', case ignored).
Boolean MatchesMask(const std::string& Name, const std::string& Pattern);

class TOpenDialog : public TCommonDialog {
 public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;

  Boolean Execute() override;

  const std::string& getFileName() const { return FFileName; }
  void setFileName(const std::string& Value) { FFileName = Value; }
  TStrings* getFiles() const { return FFiles; }
  const std::string& getFilter() const { return FFilter; }
  void setFilter(const std::string& Value) { FFilter = Value; }
  Integer getFilterIndex() const { return FFilterIndex; }
  void setFilterIndex(Integer Value) { FFilterIndex = Value; }
  const std::string& getInitialDir() const { return FInitialDir; }
  void setInitialDir(const std::string& Value) { FInitialDir = Value; }
  // Without the dot ("TXT").
  const std::string& getDefaultExt() const { return FDefaultExt; }
  void setDefaultExt(const std::string& Value);
  TOpenOptions getOptions() const { return FOptions; }
  void setOptions(TOpenOptions Value) { FOptions = Value; }

  // The folder shown while the dialog runs (its last one afterwards).
  const std::string& CurrentFolder() const { return FFolder; }

  TCloseQueryDialogEvent OnCanClose;
  TNotifyEvent OnFolderChange;
  TNotifyEvent OnSelectionChange;
  TNotifyEvent OnTypeChange;

 protected:
  // "Open" or "Save As" and their buttons.
  virtual Boolean Saving() const { return false; }

 private:
  struct TFilterItem {
    std::string Description;
    std::vector<std::string> Patterns;
  };
  std::vector<TFilterItem> ParsedFilter() const;
  void Fill();
  void OpenFolder(const std::string& Path);
  Boolean Accept();
  void ListChosen();

  std::string FFileName;
  TStringList* FFiles;
  std::string FFilter;
  Integer FFilterIndex = 1;
  std::string FInitialDir;
  std::string FDefaultExt;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
  std::string FFolder;
  std::vector<std::string> FPatterns;  // of the filter shown, or typed
  std::vector<Boolean> FIsFolder;      // per list entry
};

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* AOwner);

 protected:
  Boolean Saving() const override { return true; }
};

RILO_END_EXPORTS
