/*
 * Builds the editor window and carries out its menu commands. Text comes in through LoadFile,
 * which decodes the bytes and remembers how they were encoded, and goes out through SaveTo, which
 * encodes it the same way again. Commands that would drop the text pass through ConfirmDiscard
 * first. Memo events and idle time all lead to Refresh, which compares the new status and caption
 * with those shown and so reports only real changes. The form owns the controls, while the
 * highlighter belongs to the window object and is only lent to the memo.
 */
#include "EditorWindow.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "EditorStatus.h"
#include "FileIo.h"
#include "Highlighters.h"
#include "accessories/PrintMemo.h"
#include "accessories/RiloGutter.h"
#include "accessories/rmprint.h"
#include "io/RiloToFormat.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/FindDialog.h"
#include "platform/controls/FontDialog.h"
#include "platform/controls/MessageDialog.h"
#include "platform/printers/Printer.h"
#include "platform/win/Backend.h"

namespace {

// Cuts after the last slash: "/a/b.txt" gives "b.txt", and a path without a slash comes back
// whole.
std::string BaseName(const std::string& Path) {
  const size_t Slash = Path.rfind('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// Cuts before the last slash, except that the root keeps it: "/a/b.txt" gives "/a", "/b.txt" gives
// "/", and "b.txt" gives an empty string.
std::string FolderOf(const std::string& Path) {
  const size_t Slash = Path.rfind('/');
  return Slash == std::string::npos ? std::string() : Path.substr(0, Slash == 0 ? 1 : Slash);
}

}  // namespace

TEditorWindow::TEditorWindow() {
  FForm = new TForm(nullptr);
  FForm->SetBounds(20, 20, 760, 520);
  FMenu = new TMainMenu(FForm);
  // The memo, the status panel and the find dialog are still null here, so menu actions may reach
  // them only when they run later.
  BuildMenu();
  FForm->setMenu(FMenu);

  FStatus = new TPanel(FForm);
  FStatus->setName("StatusLine");
  FStatus->setAlign(alBottom);
  FStatus->setHeight(22);
  FStatus->setBevelOuter(bvLowered);
  FStatus->setAlignment(taLeftJustify);
  FStatus->setCaption("");
  FStatus->setParent(FForm);

  FMemo = new TRiloMemo(FForm);
  FMemo->setName("Memo");
  FMemo->getFont()->setName("DejaVu Sans");
  FMemo->getFont()->setSize(11);
  FMemo->getAltFont()->setName("DejaVu Sans Mono");
  FMemo->getAltFont()->setSize(11);
  FMemo->setWordWrap(true);
  FMemo->setLineBreak(rbLF);
  FMemo->setAlign(alClient);
  FMemo->setParent(FForm);
  FGutter = new TRiloGutter(FForm);
  FGutter->setName("Gutter");
  FGutter->setAlign(alLeft);
  FGutter->setWidth(44);
  FGutter->getFont()->setName("DejaVu Sans Mono");
  FGutter->getFont()->setSize(9);
  FGutter->setAlignment(taRightJustify);
  FGutter->setParent(FForm);
  FGutter->SetRiloMemo(FMemo);

  // Connected only now because Refresh needs the status panel and the memo to exist.
  FMemo->OnChange = [this](TObject*) { Refresh(); };
  FMemo->OnSelMove = [this](TObject*) { Refresh(); };
  FForm->setActiveControl(FMemo);

  FFindDialog = new TFindDialog(FForm);
  FFindDialog->OnFind = [this](TObject*) { FindNext(); };
  FFindDialog->OnShow = [this](TObject*) { ReportDialog(FFindDialog->getForm()); };
  // The search box gone, the keys go to the text again (with or without a
  // window manager to decide where the focus goes).
  FFindDialog->OnClose = [this](TObject*) {
    // A hidden form stays hidden when the search box closes.
    if (FForm->getVisible()) FForm->Show();
  };
  FPrinter = new TRiloMemoPrinter(FForm);

  // Leaving CanClose false keeps the window open, so a cancelled question or a failed save stops
  // the closing.
  FForm->OnCloseQuery = [this](TObject*, Boolean& CanClose) { CanClose = ConfirmDiscard(); };
  Ask = [this](const std::string& Q) { return AskWithBox(Q); };
  Tell = [this](const std::string& M) { TellWithBox(M); };
  ChooseFile = [this](TFilePurpose P, std::string& Path) { return ChooseWithDialog(P, Path); };
  // The memo tells caret moves and changes, not a selection that grows or
  // shrinks around a caret that stays (a click in the line margin, a drag
  // along the lines): once the input waiting is handled, the status line
  // catches up with whatever changed.
  FPreviousIdle = Application->OnIdle;
  Application->OnIdle = [this](TObject* Sender) {
    Refresh();
    // The handler found at construction still gets its turn; the destructor puts it back.
    if (FPreviousIdle) FPreviousIdle(Sender);
  };
  // Setting the memo up lays its (empty) text out again, which counts as a change.
  FMemo->setModified(false);
  Refresh();
}

TEditorWindow::~TEditorWindow() {
  // The idle handler captures this, so it has to go before the object does. Each window puts back
  // the handler it found, which means that several windows must be destroyed in the reverse order
  // of their creation.
  Application->OnIdle = FPreviousIdle;
  FMemo->OnChange = nullptr;
  FMemo->OnSelMove = nullptr;
  FMemo->setHighlighter(nullptr);
  // Memo and gutter both go with the form; letting go of the memo first makes the order of their
  // destruction irrelevant.
  FGutter->SetRiloMemo(nullptr);
  FForm->OnCloseQuery = nullptr;
  delete FForm;
}

TMenuItem* TEditorWindow::MenuItem(const std::string& Name) const {
  const auto It = FItems.find(Name);
  return It == FItems.end() ? nullptr : It->second;
}

// ---- the file ---------------------------------------------------------------

bool TEditorWindow::LoadFile(const std::string& Path) {
  TEditorText Text;
  struct stat St;
  // Only ENOENT means a new file, which keeps the defaults of TEditorText. Any other stat failure
  // goes on to the read, whose exception carries the reason to the user.
  if (::stat(Path.c_str(), &St) != 0 && errno == ENOENT) {
    // A new file: saving creates it.
  } else {
    // Reading and decoding finish before the memo is touched, so a failure leaves the present
    // text, name and encoding as they were.
    try {
      Text = DecodeFileText(ReadWholeFile(Path));
    } catch (const std::exception& E) {
      Tell(E.what());
      return false;
    }
  }
  TStringStream In(Text.Text);
  FMemo->LoadFromStream(&In);
  FMemo->setLineBreak(Text.LineBreak);
  // Filling the memo is not an edit by the user, so a text just loaded must not ask to be saved.
  FMemo->setModified(false);
  FFileName = Path;
  FEncoding = Text.Encoding;
  FByteOrderMark = Text.ByteOrderMark;
  FUnmappable = Text.Unmappable;
  Refresh();
  // Told after Refresh, so the window already shows the new file when the message appears.
  if (FUnmappable > 0)
    Tell(BaseName(Path) + ": " + std::to_string(FUnmappable) +
         (FUnmappable == 1 ? " character is" : " characters are") +
         " not in code page 1252 and shown as '?'. Saving over the file asks first.");
  return true;
}

bool TEditorWindow::SaveTo(const std::string& Path) {
  // Asks only when the file that held the characters is about to be overwritten; under another
  // name the original stays whole.
  if (Path == FFileName && FUnmappable > 0 &&
      Ask(BaseName(Path) + " had " + std::to_string(FUnmappable) +
          (FUnmappable == 1 ? " character" : " characters") +
          " that code page 1252 cannot hold. Saving over it replaces them with '?'. Save anyway?") !=
          TEditorAnswer::Yes)
    return false;
  // The file is replaced by renaming a new one over it, which a folder the
  // user may write allows even where the file itself is not the user's to
  // write; such a file is refused as writing it in place would be.
  if (::access(Path.c_str(), F_OK) == 0 && ::access(Path.c_str(), W_OK) != 0) {
    Tell("cannot write " + Path + ": " + SystemReason());
    return false;
  }
  TStringStream Out;
  FMemo->SaveToStream(&Out);
  try {
    ReplaceFileContent(Path, EncodeFileText(Out.DataString(), FEncoding, FByteOrderMark));
  } catch (const std::exception& E) {
    Tell(E.what());
    return false;
  }
  // The new name is taken over only once the write has succeeded. After a failure the old name and
  // the modified mark remain, so ConfirmDiscard still protects the text.
  FFileName = Path;
  // The file now holds exactly what the memo shows, so the next save has nothing more to lose and
  // does not ask.
  FUnmappable = 0;
  FMemo->setModified(false);
  Refresh();
  return true;
}

bool TEditorWindow::ConfirmDiscard() {
  if (!Modified()) return true;
  const std::string Name = FFileName.empty() ? std::string("Untitled") : BaseName(FFileName);
  switch (Ask("Save changes to " + Name + "?")) {
    // Yes counts only if the save went through: cancelling the file dialog or failing to write
    // returns false, and the caller keeps the text.
    case TEditorAnswer::Yes: return FileSave();
    case TEditorAnswer::No: return true;
    case TEditorAnswer::Cancel: break;
  }
  return false;
}

bool TEditorWindow::FileNew() {
  if (!ConfirmDiscard()) return false;
  FMemo->SetTextBuf("");
  // From here on the file state returns to that of a fresh window: LF breaks and UTF-8 without a
  // byte order mark, with no name, so the next save asks for one.
  FMemo->setLineBreak(rbLF);
  FMemo->setModified(false);
  FFileName.clear();
  FEncoding = TFileEncoding::Utf8;
  FByteOrderMark = false;
  FUnmappable = 0;
  Refresh();
  return true;
}

bool TEditorWindow::FileOpen() {
  if (!ConfirmDiscard()) return false;
  std::string Path;
  // Nothing has been cleared yet, so cancelling the dialog keeps the current text even after the
  // user answered No to saving it.
  if (!ChooseFile(TFilePurpose::Open, Path)) return false;
  return LoadFile(Path);
}

bool TEditorWindow::FileSave() { return FFileName.empty() ? FileSaveAs() : SaveTo(FFileName); }

bool TEditorWindow::FileSaveAs() {
  // The current name goes in as the dialog's suggestion and comes back as the chosen path.
  std::string Path = FFileName;
  if (!ChooseFile(TFilePurpose::Save, Path)) return false;
  return SaveTo(Path);
}

// Writes a copy in another format. The window's file name and modified mark stay as they are, so
// an export does not count as saving.
bool TEditorWindow::ExportTo(TFilePurpose Purpose) {
  std::string Path;
  if (!ChooseFile(Purpose, Path)) return false;
  try {
    // Every purpose other than ExportRtf ends up as HTML, so a new export format needs its own
    // branch here.
    if (Purpose == TFilePurpose::ExportRtf) {
      TRiloToRTF Rtf(nullptr);
      Rtf.setRiloMemo(FMemo);
      Rtf.SaveToFile(Path);
    } else {
      TRiloToHTML Html(nullptr);
      Html.setRiloMemo(FMemo);
      Html.SaveToFile(Path);
    }
  } catch (const std::exception& E) {
    Tell(E.what());
    return false;
  }
  return true;
}

// Runs before each print and preview because the file name may have changed since the last one.
void TEditorWindow::PreparePrinter() {
  const std::string Name = FFileName.empty() ? std::string("Untitled") : BaseName(FFileName);
  FPrinter->setHeader(Name);
  FPrinter->setFooter("Page {p}");
  Printer()->setTitle(Name);
}

void TEditorWindow::Print() {
  PreparePrinter();
  try {
    PrintMemo(FPrinter, FMemo);
  } catch (const std::exception& E) {
    Tell(E.what());
  }
}

void TEditorWindow::PrintPreview() {
  PreparePrinter();
  PreviewMemo(FPrinter, FMemo);
}

// Close raises OnCloseQuery, where ConfirmDiscard can still refuse.
void TEditorWindow::Quit() { FForm->Close(); }

// ---- what the window shows -----------------------------------------------------

std::string TEditorWindow::Caption() const {
  return std::string(Modified() ? "*" : "") + (FFileName.empty() ? std::string("Untitled") : BaseName(FFileName)) +
         " - rilo edit";
}

void TEditorWindow::Refresh() {
  const std::string Status = " " + EditorStatusText(*FMemo);
  if (Status != FStatus->getCaption()) {
    FStatus->setCaption(Status);
    // Status starts with a space, so the line reads "status Offset 0 ..." without adding one here.
    Report("status" + Status);
  }
  const std::string Title = Caption();
  // FShownCaption starts empty and a title never is, so the first call always sets the caption.
  if (Title != FShownCaption) {
    FShownCaption = Title;
    FForm->setCaption(Title);
    Report("caption " + Title);
  }
  // Done on every call, even when neither text changed, since menu states may depend on other
  // things.
  UpdateMenuStates();
}

void TEditorWindow::Report(const std::string& Line) const {
  if (OnReport) OnReport(Line);
}

// Called from OnShow handlers, when the dialog's window should exist; without a handle there is no
// id to report and the call does nothing.
void TEditorWindow::ReportDialog(TForm* Dialog) const {
  if (!OnReport || !Dialog || !Dialog->HandleAllocated()) return;
  Report("dialog " + Dialog->getCaption() + " " + std::to_string(WindowBackend().NativeWindow(Dialog->getHandle())));
}

// ---- the standard ways of asking ---------------------------------------------------

TEditorAnswer TEditorWindow::AskWithBox(const std::string& Question) const {
  Report("ask " + Question);
  std::unique_ptr<TForm> Box(CreateMessageDialog(Question, mtConfirmation, mbYesNoCancel));
  // Capturing Box by reference holds because ShowModal returns before Box goes out of scope.
  Box->OnShow = [this, &Box](TObject*) { ReportDialog(Box.get()); };
  const TModalResult R = Box->ShowModal();
  // Whatever is neither Yes nor No counts as Cancel, the answer that keeps the text.
  return R == mrYes ? TEditorAnswer::Yes : R == mrNo ? TEditorAnswer::No : TEditorAnswer::Cancel;
}

void TEditorWindow::TellWithBox(const std::string& Message) const {
  Report("tell " + Message);
  std::unique_ptr<TForm> Box(CreateMessageDialog(Message, mtWarning, TMsgDlgButtons{mbOK}));
  Box->OnShow = [this, &Box](TObject*) { ReportDialog(Box.get()); };
  Box->ShowModal();
}

bool TEditorWindow::ChooseWithDialog(TFilePurpose Purpose, std::string& Path) const {
  std::unique_ptr<TOpenDialog> Dialog;
  // Both exports use the save dialog as well. TSaveDialog is held as a TOpenDialog, so the setup
  // below serves both kinds.
  if (Purpose == TFilePurpose::Open)
    Dialog = std::make_unique<TOpenDialog>(nullptr);
  else
    Dialog = std::make_unique<TSaveDialog>(nullptr);
  switch (Purpose) {
    case TFilePurpose::Open:
    case TFilePurpose::Save:
      Dialog->setFilter("All files|*|Text files|*.txt");
      break;
    case TFilePurpose::ExportRtf:
      Dialog->setTitle("Export RTF");
      Dialog->setFilter("RTF documents|*.rtf|All files|*");
      Dialog->setDefaultExt("rtf");
      break;
    case TFilePurpose::ExportHtml:
      Dialog->setTitle("Export HTML");
      Dialog->setFilter("HTML documents|*.html;*.htm|All files|*");
      Dialog->setDefaultExt("html");
      break;
  }
  TOpenOptions Options = Dialog->getOptions();
  // Opening insists on a file that exists; saving and exporting ask before overwriting one.
  Options.Include(Purpose == TFilePurpose::Open ? ofFileMustExist : ofOverwritePrompt);
  Options.Include(ofPathMustExist);
  Dialog->setOptions(Options);
  if (!FFileName.empty()) Dialog->setInitialDir(FolderOf(FFileName));
  if (Purpose == TFilePurpose::Save) Dialog->setFileName(BaseName(Path));
  Dialog->OnShow = [this, &Dialog](TObject*) { ReportDialog(Dialog->getForm()); };
  // Path is written only after a confirmed choice, so cancelling leaves the caller's value alone.
  if (!Dialog->Execute()) return false;
  Path = Dialog->getFileName();
  return true;
}

// ---- find, font, highlighter ------------------------------------------------------

void TEditorWindow::Find() {
  // A selection within one paragraph becomes the search text. One that spans a break is passed
  // over, and the dialog keeps its earlier text.
  if (FMemo->getSelLength() != 0 && FMemo->getSelText().find_first_of("\r\n") == std::string::npos)
    FFindDialog->setFindText(FMemo->getSelText());
  FFindDialog->Execute();
}

bool TEditorWindow::FindNext() {
  const std::string Text = FFindDialog->getFindText();
  // With nothing to search for, the dialog opens instead; its OnFind calls back here once there is
  // a text.
  if (Text.empty()) {
    Find();
    return false;
  }
  const TFindOptions O = FFindDialog->getOptions();
  if (FMemo->FindText(Text, O.Contains(frDown), O.Contains(frMatchCase), O.Contains(frWholeWord))) {
    Refresh();
    return true;
  }
  Tell("Cannot find \"" + Text + "\"");
  return false;
}

void TEditorWindow::ChooseFont() {
  TFontDialog Dialog(nullptr);
  Dialog.setFont(FMemo->getFont());
  Dialog.OnShow = [this, &Dialog](TObject*) { ReportDialog(Dialog.getForm()); };
  // Only a confirmed choice changes the memo, and only its main font; the alternative font keeps
  // its own face and size.
  if (Dialog.Execute()) FMemo->getFont()->Assign(Dialog.getFont());
}

void TEditorWindow::SetHighlighter(const std::string& Name) {
  std::unique_ptr<TRiloHighlighter> Next = MakeHighlighter(Name);
  // The memo must point to the new highlighter before the move below destroys the old one, or it
  // would hold a dangling pointer in between.
  FMemo->setHighlighter(Next.get());
  FHighlighter = std::move(Next);
  FHighlighterName = Name;
  FMemo->ReApplyKeywords();
  UpdateMenuStates();
}

