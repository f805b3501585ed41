// The window of rilo edit: a memo on a text file with a gutter of line
// numbers and bookmarks beside it, a menu bar (File, Edit, Format, View,
// Highlighter, Tools), a status line and the standard dialogs.
//
// The file's bytes go through EditorFile.h: a UTF-8 file is shown in code
// page 1252 and saved as UTF-8 again; any other file byte for byte. A file
// that had characters code page 1252 cannot hold is saved over only after
// the user agreed. Unsaved changes are never dropped without asking: New,
// Open, Quit and closing the window ask whether to save them first.
//
// The questions and messages go through Ask and Tell, the choice of a file
// through ChooseFile; by default they are the message boxes and the open and
// save dialogs, and a program or a test may put its own in their place.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "EditorFile.h"
#include "editing/Rilomemo.h"
#include "platform/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Panel.h"

class TFindDialog;
class TRiloGutter;
class TRiloMemoPrinter;

// The answers to Ask.
enum class TEditorAnswer { Yes, No, Cancel };
// What a file is chosen for (the dialog's title, its filter and default extension).
enum class TFilePurpose { Open, Save, ExportRtf, ExportHtml };

class TEditorWindow {
 public:
  TEditorWindow();
  ~TEditorWindow();
  TEditorWindow(const TEditorWindow&) = delete;
  TEditorWindow& operator=(const TEditorWindow&) = delete;

  TForm* Form() const { return FForm; }
  TRiloMemo* Memo() const { return FMemo; }
  TRiloGutter* Gutter() const { return FGutter; }
  TMainMenu* MainMenu() const { return FMenu; }
  // A menu item by its name ("FileSave", "FormatBold", "HighlighterHtml", ...;
  // see EditorMenu.cpp); nullptr for an unknown name.
  TMenuItem* MenuItem(const std::string& Name) const;
  std::string StatusText() const { return FStatus->getCaption(); }

  // ---- the file ----
  // Loads Path into the memo (no question asked). A file that does not exist
  // yet gives an empty text saved under that name. False, after telling why,
  // when the file cannot be read.
  bool LoadFile(const std::string& Path);
  // The file's full path as given ("" for a new text), how it is saved, and
  // whether saving over it loses characters.
  const std::string& FileName() const { return FFileName; }
  TFileEncoding Encoding() const { return FEncoding; }
  bool LosesCharacters() const { return FUnmappable > 0; }
  bool Modified() const { return FMemo->getModified(); }

  // ---- the commands of the menus (each returns whether it was carried out) ----
  bool FileNew();
  bool FileOpen();
  bool FileSave();
  bool FileSaveAs();
  bool ExportTo(TFilePurpose Purpose);
  // Pages carry the file's name as their header and "Page N" as their footer.
  void Print();
  void PrintPreview();
  // Closes the window (asking about unsaved changes first).
  void Quit();
  void Find();
  bool FindNext();
  void ChooseFont();
  void SetHighlighter(const std::string& Name);
  const std::string& HighlighterName() const { return FHighlighterName; }
  // Saving: false when the user declined or the file could not be written.
  bool SaveTo(const std::string& Path);
  // True when there are no unsaved changes or the user let them go (saved
  // them, or said not to).
  bool ConfirmDiscard();
  // Makes the status line and the window's caption say what is the case now.
  void Refresh();
  // The caption: the file's name (or "Untitled"), "*" before it when modified.
  std::string Caption() const;

  // ---- how the window talks to the user ----
  std::function<TEditorAnswer(const std::string& Question)> Ask;
  std::function<void(const std::string& Message)> Tell;
  // Puts the file chosen into Path; false when the user cancelled.
  std::function<bool(TFilePurpose Purpose, std::string& Path)> ChooseFile;
  // Told every change of the status line ("status ..."), of the caption
  // ("caption ..."), each question and message shown ("ask ...", "tell ...")
  // and each dialog window that opens ("dialog CAPTION X-ID"); for scripts
  // that drive the editor.
  std::function<void(const std::string& Line)> OnReport;

 private:
  void BuildMenu();
  TMenuItem* AddItem(TMenuItem* Parent, const std::string& Name, const std::string& Caption, TShortCut Key,
                     std::function<void()> Action);
  void UpdateMenuStates();
  void Report(const std::string& Line) const;
  void ReportDialog(TForm* Dialog) const;
  TEditorAnswer AskWithBox(const std::string& Question) const;
  void TellWithBox(const std::string& Message) const;
  bool ChooseWithDialog(TFilePurpose Purpose, std::string& Path) const;
  void PreparePrinter();

  TForm* FForm = nullptr;
  TMainMenu* FMenu = nullptr;
  TRiloMemo* FMemo = nullptr;
  TRiloGutter* FGutter = nullptr;
  TPanel* FStatus = nullptr;
  TFindDialog* FFindDialog = nullptr;
  TRiloMemoPrinter* FPrinter = nullptr;
  std::unique_ptr<TRiloHighlighter> FHighlighter;
  std::string FHighlighterName = "none";
  std::map<std::string, TMenuItem*> FItems;
  TNotifyEvent FPreviousIdle;

  std::string FFileName;
  TFileEncoding FEncoding = TFileEncoding::Utf8;
  bool FByteOrderMark = false;
  Integer FUnmappable = 0;
  std::string FShownCaption;
};
