/*
 * Runs the modal file chooser and the wildcard matching behind its list. Execute picks the filter
 * and the starting folder, builds the form and wires its handlers; after that, moves between
 * folders go through OpenFolder, which sets FFolder and has Fill rebuild the list. Confirming goes
 * through Accept, which either acts on the input and keeps the dialog open or stores the results.
 * The methods share FFolder, FPatterns and FIsFolder, and FIsFolder must match the list entry by
 * entry.
 */
#include "platform/controls/FileDialogs.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/SysUtils.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MessageDialog.h"

namespace fs = std::filesystem;

// On a mismatch the last '*' takes one more character of Name and matching resumes just after it.
// "*.TXT" on "a.b.txt": the first dot matches, 'T' fails against 'b', so the star grows up to the
// second dot and the rest matches. An empty pattern matches only an empty name.
Boolean MatchesMask(const std::string& Name, const std::string& Pattern) {
  // Iterative wildcard matching with one backtracking point per '*'.
  size_t N = 0, P = 0, StarP = std::string::npos, StarN = 0;
  auto Same = [](char A, char B) { return AnsiUpperChar(A) == AnsiUpperChar(B); };
  while (N < Name.size()) {
    if (P < Pattern.size() && (Pattern[P] == '?' || (Pattern[P] != '*' && Same(Pattern[P], Name[N])))) {
      ++N;
      ++P;
    } else if (P < Pattern.size() && Pattern[P] == '*') {
      StarP = P++;
      StarN = N;
    } else if (StarP != std::string::npos) {
      P = StarP + 1;
      N = ++StarN;
    } else {
      return false;
    }
  }
  while (P < Pattern.size() && Pattern[P] == '*') ++P;
  // "*.*" also matches a name without a dot, as on the systems it comes from.
  if (P == Pattern.size()) return true;
  // For "README" and "*.*" the star has taken the whole name and ".*" is left over, which counts
  // as a match; "README.*" matches it in the same way.
  return Pattern.substr(P) == ".*";
}

namespace {

// Pieces are trimmed but empty ones are kept, so "A||B" gives "A", "" and "B". ParsedFilter relies
// on this to pair descriptions with patterns.
std::vector<std::string> Split(const std::string& S, char By) {
  std::vector<std::string> Out;
  std::string Cur;
  for (char C : S) {
    if (C == By) {
      Out.push_back(Trim(Cur));
      Cur.clear();
    } else {
      Cur += C;
    }
  }
  Out.push_back(Trim(Cur));
  return Out;
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFiles(new TStringList) {}

TOpenDialog::~TOpenDialog() { delete FFiles; }

// Accept adds the dot itself, so ".TXT" and "TXT" are both stored as "TXT".
void TOpenDialog::setDefaultExt(const std::string& Value) {
  FDefaultExt = !Value.empty() && Value[0] == '.' ? Value.substr(1) : Value;
}

std::vector<TOpenDialog::TFilterItem> TOpenDialog::ParsedFilter() const {
  std::vector<TFilterItem> Items;
  if (FFilter.empty()) return Items;
  const std::vector<std::string> Parts = Split(FFilter, '|');
  // The bound skips a last part without a partner: "Text|*.TXT|All" has three parts and yields one
  // item.
  for (size_t I = 0; I + 1 < Parts.size(); I += 2) {
    TFilterItem F;
    F.Description = Parts[I];
    for (const std::string& P : Split(Parts[I + 1], ';'))
      if (!P.empty()) F.Patterns.push_back(P);
    Items.push_back(F);
  }
  return Items;
}

void TOpenDialog::Fill() {
  if (!FForm) return;
  auto* List = static_cast<TListBox*>(FForm->FindComponent("FileList"));
  auto* Folder = static_cast<TEdit*>(FForm->FindComponent("FolderEdit"));
  Folder->setText(FFolder);
  std::vector<std::string> Folders, Files;
  std::error_code Ec;
  // The error_code overloads report failure without throwing: a folder that cannot be read ends
  // the loop, and what was gathered so far is shown. Patterns apply to files only, so folders stay
  // reachable under every filter.
  for (fs::directory_iterator It(FFolder, Ec), End; !Ec && It != End; It.increment(Ec)) {
    const std::string Name = It->path().filename().string();
    if (Name.empty() || Name[0] == '.') continue;
    std::error_code E2;
    if (It->is_directory(E2)) {
      Folders.push_back(Name);
    } else if (FPatterns.empty() ||
               std::any_of(FPatterns.begin(), FPatterns.end(), [&](const std::string& P) { return MatchesMask(Name, P); })) {
      Files.push_back(Name);
    }
  }
  auto ByName = [](const std::string& A, const std::string& B) { return AnsiCompareText(A, B) < 0; };
  std::sort(Folders.begin(), Folders.end(), ByName);
  std::sort(Files.begin(), Files.end(), ByName);
  TStrings* Items = List->getItems();
  Items->BeginUpdate();
  Items->Clear();
  // From here each Add is paired with a push_back in the same order. Handlers index FIsFolder by
  // the list's item index, so an unpaired entry would make them mistake files for folders or read
  // past the end.
  FIsFolder.clear();
  // A root such as "/" has no relative part and gets no "../" entry.
  if (fs::path(FFolder).has_relative_path()) {
    Items->Add("../");
    FIsFolder.push_back(true);
  }
  for (const std::string& F : Folders) {
    Items->Add(F + "/");
    FIsFolder.push_back(true);
  }
  for (const std::string& F : Files) {
    Items->Add(F);
    FIsFolder.push_back(false);
  }
  Items->EndUpdate();
  List->setTopIndex(0);
}

// On an error, or when Path is not a folder, the current folder and list stay and no event fires.
// OnFolderChange comes after Fill, so its handler sees the new folder already listed.
void TOpenDialog::OpenFolder(const std::string& Path) {
  std::error_code Ec;
  fs::path P = fs::weakly_canonical(fs::path(Path), Ec);
  if (Ec || !fs::is_directory(P, Ec)) return;
  FFolder = P.string();
  Fill();
  if (OnFolderChange) OnFolderChange(this);
}

void TOpenDialog::ListChosen() {
  auto* List = static_cast<TListBox*>(FForm->FindComponent("FileList"));
  const Integer I = List->getItemIndex();
  if (I < 0) return;
  std::string Name = List->getItems()->Strings(I);
  if (FIsFolder[static_cast<size_t>(I)]) {
    // Removes the '/' that Fill appended; "../" becomes "..", which OpenFolder resolves to the
    // parent.
    Name.pop_back();
    OpenFolder((fs::path(FFolder) / Name).string());
    return;
  }
  static_cast<TEdit*>(FForm->FindComponent("FileNameEdit"))->setText(Name);
  // A double click does not pass through the Open button, so the modal result is set here.
  if (Accept()) FForm->setModalResult(mrOk);
}

// Returns true only when the results are stored and the dialog may close. False covers refusals
// and also input already acted on, such as a folder opened or a pattern applied. It calls
// ListChosen only for a folder entry, which returns without calling Accept again.
Boolean TOpenDialog::Accept() {
  auto* NameEdit = static_cast<TEdit*>(FForm->FindComponent("FileNameEdit"));
  auto* List = static_cast<TListBox*>(FForm->FindComponent("FileList"));
  // Enter on a folder of the list opens it.
  if (List->Focused() && List->getItemIndex() >= 0 && FIsFolder[static_cast<size_t>(List->getItemIndex())]) {
    ListChosen();
    return false;
  }
  std::string Typed = Trim(NameEdit->getText());
  if (Typed.empty()) {
    // Nothing typed: the folder or the file chosen in the list.
    const Integer I = List->getItemIndex();
    if (I < 0) return false;
    if (FIsFolder[static_cast<size_t>(I)]) {
      ListChosen();
      return false;
    }
    Typed = List->getItems()->Strings(I);
  }
  if (Typed.find_first_of("*?") != std::string::npos) {
    // A pattern lists by itself.
    FPatterns.clear();
    for (const std::string& P : Split(Typed, ';'))
      if (!P.empty()) FPatterns.push_back(P);
    Fill();
    NameEdit->setText("");
    return false;
  }
  fs::path P(Typed);
  // Relative names are joined to the folder shown: "../c.txt" in "/a/b" becomes "/a/c.txt".
  // lexically_normal works on the text alone, so the file need not exist.
  if (P.is_relative()) P = fs::path(FFolder) / P;
  P = P.lexically_normal();
  std::error_code Ec;
  if (fs::is_directory(P, Ec)) {
    OpenFolder(P.string());
    NameEdit->setText("");
    return false;
  }
  std::string Name = P.string();
  // A name ending in a dot is left as typed, which gives the user a way around the default
  // extension.
  if (!FDefaultExt.empty() && ExtractFileExt(Name).empty() && Name.back() != '.') {
    Name += "." + FDefaultExt;
    // Opening: the extension the user did not type matches an existing
    // file's without regard to case, as the filter does.
    if (!Saving() && !fs::exists(Name, Ec)) {
      // The stem must be equal exactly; only the extension may differ in case. With DefaultExt
      // "TXT", "notes" finds "notes.txt" but not "Notes.txt".
      const fs::path Want(Name);
      for (fs::directory_iterator It(Want.parent_path(), Ec), End; !Ec && It != End; It.increment(Ec))
        if (AnsiCompareText(It->path().filename().string(), Want.filename().string()) == 0 &&
            It->path().stem() == Want.stem()) {
          Name = It->path().string();
          break;
        }
    }
  }
  const fs::path Dir = fs::path(Name).parent_path();
  // Saving needs an existing folder even without ofPathMustExist.
  if ((Saving() || FOptions.Contains(ofPathMustExist)) && !fs::is_directory(Dir, Ec)) {
    MessageDlg(Name + "\nPath does not exist.\nCheck the path and try again.", mtWarning, TMsgDlgButtons{mbOK});
    return false;
  }
  const bool Exists = fs::exists(Name, Ec);
  // Comes before the create prompt, so with ofFileMustExist a missing file is refused when opening
  // and the offer to create it is not reached.
  if (!Saving() && FOptions.Contains(ofFileMustExist) && !Exists) {
    MessageDlg(Name + "\nFile not found.\nCheck the file name and try again.", mtWarning, TMsgDlgButtons{mbOK});
    return false;
  }
  if (FOptions.Contains(ofCreatePrompt) && !Exists &&
      MessageDlg(Name + "\nThis file does not exist.\nDo you want to create it?", mtConfirmation,
                 TMsgDlgButtons{mbYes, mbNo}) != mrYes)
    return false;
  if (Saving() && FOptions.Contains(ofOverwritePrompt) && Exists &&
      MessageDlg(Name + " already exists.\nDo you want to replace it?", mtWarning, TMsgDlgButtons{mbYes, mbNo}) != mrYes)
    return false;
  Boolean Can = true;
  if (OnCanClose) OnCanClose(this, Can);
  if (!Can) return false;
  // Stored only after the last possible refusal, so a cancelled dialog leaves FileName, Files and
  // FilterIndex as they were.
  FFileName = Name;
  FFiles->Clear();
  FFiles->Add(Name);
  auto* Combo = static_cast<TComboBox*>(FForm->FindComponent("FilterCombo"));
  // The combo counts from 0 and FilterIndex from 1. Without a selection the old index is kept.
  if (Combo->getItemIndex() >= 0) FFilterIndex = Combo->getItemIndex() + 1;
  auto* ReadOnly = static_cast<TCheckBox*>(FForm->FindComponent("ReadOnlyCheck"));
  // Runs for a hidden box too; Execute set the box from ofReadOnly, so the option then comes back
  // unchanged.
  if (ReadOnly->getChecked())
    FOptions.Include(ofReadOnly);
  else
    FOptions.Exclude(ofReadOnly);
  return true;
}

Boolean TOpenDialog::Execute() {
  using namespace DialogParts;
  const std::vector<TFilterItem> Filters = ParsedFilter();
  // An index out of range is clamped: with two filters, 0 selects the first and 5 the second. -1
  // means no filters, which leaves FPatterns empty so that files of every name pass.
  const Integer Chosen = Filters.empty() ? -1 : std::clamp(FFilterIndex, 1, static_cast<Integer>(Filters.size())) - 1;
  FPatterns = Chosen >= 0 ? Filters[static_cast<size_t>(Chosen)].Patterns : std::vector<std::string>{};
  std::error_code Ec;
  FFolder.clear();
  // InitialDir comes first, then the folder of FileName, then the process's current folder; one
  // that does not exist is passed over.
  if (!FInitialDir.empty() && fs::is_directory(FInitialDir, Ec)) FFolder = FInitialDir;
  if (FFolder.empty() && !FFileName.empty()) {
    const fs::path Dir = fs::path(FFileName).parent_path();
    if (!Dir.empty() && fs::is_directory(Dir, Ec)) FFolder = Dir.string();
  }
  if (FFolder.empty()) FFolder = fs::current_path(Ec).string();
  FFolder = fs::weakly_canonical(fs::path(FFolder), Ec).string();

  const std::string Caption = !getTitle().empty() ? getTitle() : Saving() ? "Save As" : "Open";
  // The form is freed on return, so Accept has to copy the results into the dialog's fields while
  // it still runs.
  std::unique_ptr<TForm> Form(NewForm(Caption, 460, 296));
  TForm* F = Form.get();
  auto* FolderLabel = Add<TLabel>(F, "FolderLabel", "Look &in:", 10, 12, 60, 13);
  auto* Folder = Add<TEdit>(F, "FolderEdit", "", 76, 8, 320, 21);
  Folder->setReadOnly(true);
  Folder->setTabStop(false);
  auto* Up = Add<TButton>(F, "UpButton", "&Up", 402, 6, 48, 25);
  auto* List = Add<TListBox>(F, "FileList", "", 10, 38, 440, 166);
  FolderLabel->setFocusControl(List);
  auto* NameLabel = Add<TLabel>(F, "FileNameLabel", "File &name:", 10, 218, 80, 13);
  auto* NameEdit = Add<TEdit>(F, "FileNameEdit", "", 96, 214, 264, 21);
  NameLabel->setFocusControl(NameEdit);
  auto* Ok = Add<TButton>(F, "OkButton", Saving() ? "&Save" : "&Open", 370, 212, 80, 25);
  Ok->setDefault(true);
  Ok->setModalResult(mrOk);
  auto* TypeLabel = Add<TLabel>(F, "FilterLabel", "Files of &type:", 10, 248, 80, 13);
  auto* Combo = Add<TComboBox>(F, "FilterCombo", "", 96, 244, 264, 21);
  Combo->setStyle(csDropDownList);
  TypeLabel->setFocusControl(Combo);
  auto* Cancel = Add<TButton>(F, "CancelButton", "Cancel", 370, 242, 80, 25);
  Cancel->setCancel(true);
  Cancel->setModalResult(mrCancel);
  auto* ReadOnly = Add<TCheckBox>(F, "ReadOnlyCheck", "Open as &read-only", 96, 272, 200, 17);
  ReadOnly->setChecked(FOptions.Contains(ofReadOnly));
  ReadOnly->setVisible(!FOptions.Contains(ofHideReadOnly) && !Saving());
  // The tab order: name, type, buttons, list.
  NameEdit->setTabOrder(0);
  Combo->setTabOrder(1);
  Ok->setTabOrder(2);
  Cancel->setTabOrder(3);
  F->setActiveControl(NameEdit);

  for (const TFilterItem& I : Filters) Combo->getItems()->Add(I.Description);
  if (Chosen >= 0) Combo->setItemIndex(Chosen);
  if (!FFileName.empty()) NameEdit->setText(fs::path(FFileName).filename().string());

  // Assigned after setItemIndex, so selecting the initial filter does not run it.
  Combo->OnChange = [this, Combo, Filters](TObject*) {
    const Integer I = Combo->getItemIndex();
    if (I < 0) return;
    FPatterns = Filters[static_cast<size_t>(I)].Patterns;
    Fill();
    if (OnTypeChange) OnTypeChange(this);
  };
  List->OnClick = [this, List, NameEdit](TObject*) {
    const Integer I = List->getItemIndex();
    if (I >= 0 && !FIsFolder[static_cast<size_t>(I)]) NameEdit->setText(List->getItems()->Strings(I));
    if (OnSelectionChange) OnSelectionChange(this);
  };
  List->OnDblClick = [this](TObject*) { ListChosen(); };
  List->OnKeyPress = [this](TObject*, Char& Key) {
    if (Key == 8) {
      OpenFolder(fs::path(FFolder).parent_path().string());
      Key = 0;
    }
  };
  Up->OnClick = [this](TObject*) { OpenFolder(fs::path(FFolder).parent_path().string()); };
  Ok->OnClick = [this, F](TObject*) {
    // Takes back the button's mrOk, which keeps the dialog open.
    if (!Accept()) F->setModalResult(mrNone);
  };

  FForm = F;
  Fill();
  FForm = nullptr;
  const bool Confirmed = RunModal(F) == mrOk;
  return Confirmed;
}

// Saving() makes the difference: it changes the caption and button, hides the read-only box,
// requires the folder to exist, ignores ofFileMustExist and enables the overwrite prompt.
TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}
