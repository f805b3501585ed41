// The menu bar of rilo edit (File, Edit, Format, View, Highlighter, Tools). Items are named after their menu and what they
// do ("FileSave", "EditUndo"), so that a program can find them. The style
// toggles keep the memo's own hot keys (Ctrl+B, I, U, H and F), and no item
// takes a key that the memo gives a meaning (Ctrl+T types a tab, Ctrl+P a
// page break).
#include <cctype>

#include "EditorWindow.h"
#include "Highlighters.h"
#include "accessories/RiloGutter.h"
#include "design/KeyTableEditing.h"
#include "design/LinesEditorForm.h"
#include "platform/win/VirtualKeys.h"

namespace {

// Letter keys are passed as capitals, because a letter's virtual-key code is its capital's
// character code: 'N' is 0x4E, while 'n' (0x6E) is the code of another key.
TShortCut Ctrl(Word Key) { return ShortCut(Key, TShiftState{ssCtrl}); }
TShortCut CtrlShift(Word Key) { return ShortCut(Key, TShiftState{ssCtrl, ssShift}); }

// "pascal" -> "Pascal"; the highlighters' names as menu items and item names.
std::string Titled(const std::string& Name) {
  if (Name == "html") return "HTML";
  if (Name == "url") return "URL";
  std::string T = Name;
  // The inner cast keeps a char above 127 from reaching toupper as a negative value, for which the
  // result is undefined.
  if (!T.empty()) T[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(T[0])));
  return T;
}

}  // namespace

// Adds one entry under Parent and returns it, so that a menu of the bar can be passed as Parent
// for its own items. An entry without an Action gets no OnClick; menus and separators are made
// that way.
TMenuItem* TEditorWindow::AddItem(TMenuItem* Parent, const std::string& Name, const std::string& Caption,
                                  TShortCut Key, std::function<void()> Action) {
  auto* Item = new TMenuItem(nullptr);
  Item->setCaption(Caption);
  Item->setShortCut(Key);
  // Every command leaves the status line and the items' states up to date.
  if (Action)
    Item->OnClick = [this, Action](TObject*) {
      // Action is a copy held by the handler. Refresh comes second so that it sees what the action
      // changed; an action that throws skips it.
      Action();
      Refresh();
    };
  Parent->Add(Item);
  // Separators have no name and stay out of FItems, through which UpdateMenuStates finds its
  // items. A name used twice would leave only the later item there.
  if (!Name.empty()) FItems[Name] = Item;
  return Item;
}

// The handlers read FMemo and FGutter when an item is clicked, not while the menu is built. The
// names given here are the ones UpdateMenuStates looks up, so the two must change together.
void TEditorWindow::BuildMenu() {
  TMenuItem* Bar = FMenu->Items();
  auto Line = [this](TMenuItem* Menu) { AddItem(Menu, "", "-", scNone, nullptr); };

  TMenuItem* File = AddItem(Bar, "File", "&File", scNone, nullptr);
  AddItem(File, "FileNew", "&New", Ctrl('N'), [this] { FileNew(); });
  AddItem(File, "FileOpen", "&Open...", Ctrl('O'), [this] { FileOpen(); });
  AddItem(File, "FileSave", "&Save", Ctrl('S'), [this] { FileSave(); });
  AddItem(File, "FileSaveAs", "Save &As...", CtrlShift('S'), [this] { FileSaveAs(); });
  Line(File);
  AddItem(File, "FileExportRtf", "Export &RTF...", scNone, [this] { ExportTo(TFilePurpose::ExportRtf); });
  AddItem(File, "FileExportHtml", "Export &HTML...", scNone, [this] { ExportTo(TFilePurpose::ExportHtml); });
  Line(File);
  AddItem(File, "FilePrint", "&Print...", scNone, [this] { Print(); });
  AddItem(File, "FilePrintPreview", "Print pre&view", scNone, [this] { PrintPreview(); });
  Line(File);
  AddItem(File, "FileQuit", "&Quit", Ctrl('Q'), [this] { Quit(); });

  TMenuItem* Edit = AddItem(Bar, "Edit", "&Edit", scNone, nullptr);
  AddItem(Edit, "EditUndo", "&Undo", Ctrl('Z'), [this] { FMemo->Undo(); });
  AddItem(Edit, "EditRedo", "&Redo", CtrlShift('Z'), [this] { FMemo->Redo(); });
  Line(Edit);
  AddItem(Edit, "EditCut", "Cu&t", Ctrl('X'), [this] { FMemo->CutToClipboard(); });
  AddItem(Edit, "EditCopy", "&Copy", Ctrl('C'), [this] { FMemo->CopyToClipboard(); });
  AddItem(Edit, "EditPaste", "&Paste", Ctrl('V'), [this] { FMemo->PasteFromClipboard(); });
  Line(Edit);
  AddItem(Edit, "EditSelectAll", "Select &all", Ctrl('A'), [this] { FMemo->SelectAll(); });
  Line(Edit);
  // Ctrl+F belongs to the alternate font below, so Find takes the shifted key.
  AddItem(Edit, "EditFind", "&Find...", CtrlShift('F'), [this] { Find(); });
  AddItem(Edit, "EditFindNext", "Find &next", ShortCut(VK_F3, TShiftState{}), [this] { FindNext(); });

  TMenuItem* Format = AddItem(Bar, "Format", "F&ormat", scNone, nullptr);
  AddItem(Format, "FormatBold", "&Bold", Ctrl('B'), [this] { FMemo->SetBold(); });
  AddItem(Format, "FormatItalic", "&Italic", Ctrl('I'), [this] { FMemo->SetItalic(); });
  AddItem(Format, "FormatUnderline", "&Underline", Ctrl('U'), [this] { FMemo->SetUnderline(); });
  AddItem(Format, "FormatHighlight", "&Highlight", Ctrl('H'), [this] { FMemo->SetHighlight(); });
  AddItem(Format, "FormatAltFont", "&Alternate font", Ctrl('F'), [this] { FMemo->SetAltFont(); });
  Line(Format);
  AddItem(Format, "FormatFont", "F&ont...", scNone, [this] { ChooseFont(); });
  // The opposite of the setting at the time of the click; the tick itself is set in
  // UpdateMenuStates.
  AddItem(Format, "FormatWordWrap", "&Word wrap", scNone, [this] { FMemo->setWordWrap(!FMemo->getWordWrap()); });
  Line(Format);
  AddItem(Format, "FormatAlignLeft", "Align &left", scNone, [this] { FMemo->setAlignment(taLeftJustify); });
  AddItem(Format, "FormatAlignCenter", "&Centre", scNone, [this] { FMemo->setAlignment(taCenter); });
  AddItem(Format, "FormatAlignRight", "Align &right", scNone, [this] { FMemo->setAlignment(taRightJustify); });
  // Justify is a switch apart from the alignment, so it is flipped, while the three items above
  // each set one fixed value.
  AddItem(Format, "FormatJustify", "&Justify", scNone, [this] { FMemo->setJustified(!FMemo->getJustified()); });

  TMenuItem* View = AddItem(Bar, "View", "&View", scNone, nullptr);
  AddItem(View, "ViewGutter", "&Gutter", scNone, [this] { FGutter->setVisible(!FGutter->getVisible()); });
  AddItem(View, "ViewParagraphNumbers", "&Paragraph numbers", scNone,
          [this] { FGutter->setParagraphNumbers(!FGutter->getParagraphNumbers()); });

  TMenuItem* Highlighter = AddItem(Bar, "Highlighter", "&Highlighter", scNone, nullptr);
  // For "pascal" the item is named HighlighterPascal, but SetHighlighter gets "pascal". Name is
  // captured by value because the loop's reference is gone by the time of a click.
  for (const std::string& Name : HighlighterNames())
    AddItem(Highlighter, "Highlighter" + Titled(Name), "&" + Titled(Name), scNone, [this, Name] {
      SetHighlighter(Name);
    });

  // The memo's own tables and its text in the design-time dialogs, live:
  // what they confirm shows in the memo at once.
  TMenuItem* Tools = AddItem(Bar, "Tools", "&Tools", scNone, nullptr);
  AddItem(Tools, "ToolsLinesEditor", "&Lines editor...", scNone, [this] { EditMemoLines(FMemo); });
  AddItem(Tools, "ToolsKeywords", "&Keywords...", scNone, [this] {
    // The keywords are applied again only when the dialog returns true.
    if (EditKeywordList(FMemo->getKeywords())) FMemo->ReApplyKeywords();
  });
  AddItem(Tools, "ToolsStartStopKeys", "&Start-stop keys...", scNone, [this] {
    // Changed start-stop keys are applied by the same call as changed keywords.
    if (EditStartStopList(FMemo->getStartStopKeys())) FMemo->ReApplyKeywords();
  });
}

void TEditorWindow::UpdateMenuStates() {
  if (!FMemo) return;
  const bool Selected = FMemo->getSelLength() != 0;
  const bool Writable = !FMemo->getReadOnly();
  FItems["EditUndo"]->setEnabled(Writable && FMemo->getCanUndo());
  FItems["EditRedo"]->setEnabled(Writable && FMemo->getCanRedo());
  // Cut changes the text and needs a writable memo as well as a selection. Copy needs only the
  // selection, so it stays available in a read-only memo.
  FItems["EditCut"]->setEnabled(Writable && Selected);
  FItems["EditCopy"]->setEnabled(Selected);
  FItems["FormatWordWrap"]->setChecked(FMemo->getWordWrap());
  FItems["FormatAlignLeft"]->setChecked(FMemo->getAlignment() == taLeftJustify);
  FItems["FormatAlignCenter"]->setChecked(FMemo->getAlignment() == taCenter);
  FItems["FormatAlignRight"]->setChecked(FMemo->getAlignment() == taRightJustify);
  FItems["FormatJustify"]->setChecked(FMemo->getJustified());
  // The gutter is tested on its own, so the memo's items are set even when there is none.
  if (FGutter) {
    FItems["ViewGutter"]->setChecked(FGutter->getVisible());
    FItems["ViewParagraphNumbers"]->setChecked(FGutter->getParagraphNumbers());
  }
  // The plain name is compared, and the titled form only builds the item's key: with
  // FHighlighterName "html", HighlighterHTML is ticked and the others lose their tick.
  for (const std::string& Name : HighlighterNames())
    FItems["Highlighter" + Titled(Name)]->setChecked(Name == FHighlighterName);
}
