/*
 * Builds and runs a modal form whose own memo holds a working copy of a target memo's text, look
 * and options. The constructor creates menu, toolbar, status bar and dialogs and then the memo;
 * FormShow copies the target in and clears the change flags. Memo and font events then enable
 * Apply and refresh the buttons and the status line. BtnApplyClick writes back to the target,
 * BtnOkClick goes through it when something is pending, and BtnCancelClick restores the text saved
 * by FormShow if it was overwritten. File commands act on the working memo and leave the target
 * alone.
 */
#include "design/LinesEditorForm.h"

#include <memory>

#include "design/ToolbarGlyphs.h"
#include "platform/SysUtils.h"
#include "platform/controls/Button.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/FindDialog.h"
#include "platform/controls/FontDialog.h"
#include "platform/controls/Label.h"
#include "platform/controls/Menus.h"
#include "platform/controls/MessageDialog.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SpeedButton.h"
#include "platform/graphics/Bitmap.h"
#include "platform/win/VirtualKeys.h"

namespace {

// The toolbar panel is 6 pixels higher than this and its buttons sit at top 3, which leaves 3
// pixels free above and below them.
constexpr Integer kButtonSize = 25;

// The style buttons and menu items: the code each toggles and its bit in CurrentStyle.
struct TStyleCommand {
  // Pointers to members rather than to controls, so that one constant table serves every form
  // instance. They are resolved with this->*, which gives a usable control only after BuildMenu
  // and BuildToolbar have assigned it.
  TSpeedButton* TFrmRiloLines::*Button;
  TMenuItem* TFrmRiloLines::*Item;
  Char Code;
  Byte Bit;
};
// Both click handlers, RefreshStyleButtons and the button set-up in BuildToolbar walk this table,
// so a row needs a matching button, menu item, code and bit. The set-up numbers the button groups
// in this order, from 1 for bold to 5 for the alternate font.
constexpr TStyleCommand kStyleCommands[] = {
    {&TFrmRiloLines::SpeedBtnBold, &TFrmRiloLines::Bold1, kCodeBold, kStyleBold},
    {&TFrmRiloLines::SpeedBtnItalic, &TFrmRiloLines::Italic1, kCodeItalic, kStyleItalic},
    {&TFrmRiloLines::SpeedBtnUnderline, &TFrmRiloLines::Underline1, kCodeUnderline, kStyleUnderline},
    {&TFrmRiloLines::SpeedBtnHighlight, &TFrmRiloLines::Highlight1, kCodeHighlight, kStyleHighlight},
    {&TFrmRiloLines::SpeedBtnAltFont, &TFrmRiloLines::Alternatefont1, kCodeAltFont, kStyleAltFont},
};

// Shows a failure of a command in a message box; the editor stays open.
template <typename F>
void Reporting(F&& Command) {
  // Catches what derives from std::exception; anything else thrown passes on to the caller.
  try {
    Command();
  } catch (const std::exception& E) {
    MessageDlg(E.what(), mtError, TMsgDlgButtons{mbOK});
  }
}

}  // namespace

TFrmRiloLines::TFrmRiloLines(TComponent* AOwner) : TForm(AOwner) {
  setName("FrmRiloLines");
  setCaption("Rilo Lines Editor");
  setPosition(poScreenCenter);
  setBorderIcons(TBorderIcons{biMinimize, biMaximize});
  setShowHint(true);
  getFont()->setName("Arial");
  getFont()->setSize(8);
  SetBounds(0, 0, 620, 420);

  // The parts are built before FormCreate makes the memo. That works because the handlers attached
  // here look up FMemo when they run, not when they are attached.
  BuildMenu();
  BuildToolbar();
  BuildStatus();

  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->setName("OpenDialog1");
  OpenDialog1->setDefaultExt("TXT");
  OpenDialog1->setFilter("Text files|*.TXT|All files|*.*");
  OpenDialog1->setOptions(OpenDialog1->getOptions() + TOpenOptions{ofPathMustExist, ofFileMustExist});
  SaveDialog1 = new TSaveDialog(this);
  SaveDialog1->setName("SaveDialog1");
  SaveDialog1->setFilter("Text files (*.TXT)|*.TXT|RTF files (*.RTF)|*.RTF|All files (*.*)|*.*");
  SaveDialog1->setOptions(TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofPathMustExist});
  // The dialog adds the extension that saving adds, so that it asks about
  // replacing the file that is really written.
  SaveDialog1->setDefaultExt("TXT");
  FindDialog1 = new TFindDialog(this);
  FindDialog1->setName("FindDialog1");
  FindDialog1->setOptions(TFindOptions{frDown, frHideWholeWord});
  // The same method serves the dialog's find button and the Find Next menu item, so both search
  // with the text and options the dialog holds.
  FindDialog1->OnFind = [this](TObject* S) { FindDialog1Find(S); };
  FontDialog1 = new TFontDialog(this);
  FontDialog1->setName("FontDialog1");

  OnShow = [this](TObject* S) { FormShow(S); };
  FormCreate(this);
}

void TFrmRiloLines::BuildMenu() {
  MainMenu1 = new TMainMenu(this);
  MainMenu1->setName("MainMenu1");
  // Creates one menu item and adds it to Parent, or to the menu bar when Parent is null. An empty
  // name is not set, so that several separators can exist side by side, and a null handler leaves
  // the item without a click event.
  auto Item = [this](TMenuItem* Parent, const char* Name, const char* Caption, TShortCut Keys,
                     void (TFrmRiloLines::*Handler)(TObject*)) {
    auto* I = new TMenuItem(this);
    if (Name[0] != '\0') I->setName(Name);
    I->setCaption(Caption);
    I->setShortCut(Keys);
    if (Handler) I->OnClick = [this, Handler](TObject* S) { (this->*Handler)(S); };
    if (Parent)
      Parent->Add(I);
    else
      MainMenu1->Items()->Add(I);
    return I;
  };
  auto Line = [&](TMenuItem* Parent) { Item(Parent, "", "-", scNone, nullptr); };
  using F = TFrmRiloLines;
  File1 = Item(nullptr, "File1", "&File", scNone, nullptr);
  New1 = Item(File1, "New1", "&New", scNone, &F::New1Click);
  Open1 = Item(File1, "Open1", "&Open...", scNone, &F::Open1Click);
  Save1 = Item(File1, "Save1", "&Save", scNone, &F::Save1Click);
  SaveAs1 = Item(File1, "SaveAs1", "Save &As...", scNone, &F::SaveAs1Click);
  Edit1 = Item(nullptr, "Edit1", "&Edit", scNone, &F::Edit1Click);
  // Undo and Redo show their keys as part of the caption but pass scNone, so the menu itself does
  // not claim those keys.
  Undo1 = Item(Edit1, "Undo1", "&Undo (Ctrl-Z)", scNone, &F::Undo1Click);
  Redo1 = Item(Edit1, "Redo1", "&Redo (Ctrl-Shift-Z)", scNone, &F::BtnRedoClick);
  Line(Edit1);
  Cut1 = Item(Edit1, "Cut1", "Cu&t", ShortCut('X', {ssCtrl}), &F::Cut1Click);
  Copy1 = Item(Edit1, "Copy1", "&Copy", ShortCut('C', {ssCtrl}), &F::Copy1Click);
  Paste1 = Item(Edit1, "Paste1", "&Paste", ShortCut('V', {ssCtrl}), &F::Paste1Click);
  Line(Edit1);
  SelectAll1 = Item(Edit1, "SelectAll1", "Select &All", ShortCut('A', {ssCtrl}), &F::SelectAll1Click);
  Line(Edit1);
  Bold1 = Item(Edit1, "Bold1", "Bold", ShortCut('B', {ssCtrl}), &F::StyleMenuClick);
  Italic1 = Item(Edit1, "Italic1", "Italic", ShortCut('I', {ssCtrl}), &F::StyleMenuClick);
  Underline1 = Item(Edit1, "Underline1", "Underline", ShortCut('U', {ssCtrl}), &F::StyleMenuClick);
  Highlight1 = Item(Edit1, "Highlight1", "Highlight", ShortCut('H', {ssCtrl}), &F::StyleMenuClick);
  Alternatefont1 = Item(Edit1, "Alternatefont1", "Alternate font", ShortCut('F', {ssCtrl}), &F::StyleMenuClick);
  Search1 = Item(nullptr, "Search1", "&Search", scNone, nullptr);
  Find1 = Item(Search1, "Find1", "&Find...", scNone, &F::Find1Click);
  FindNext1 = Item(Search1, "FindNext1", "Find &Next", ShortCut(VK_F3, {}), &F::FindDialog1Find);
  // Stays disabled until FindDialog1Find has run once, since before that there is no search to
  // repeat.
  FindNext1->setEnabled(false);
  Setup1 = Item(nullptr, "Setup1", "Se&tup", scNone, nullptr);
  MnuFont = Item(Setup1, "MnuFont", "Font...", scNone, &F::MnuFontClick);
  MnuAltFont = Item(Setup1, "MnuAltFont", "Alternate font...", scNone, &F::MnuAltFontClick);
  Line(Setup1);
  Toolbar1 = Item(Setup1, "Toolbar1", "&Toolbar", scNone, &F::Toolbar1Click);
  Toolbar1->setChecked(true);
  setMenu(MainMenu1);
}

void TFrmRiloLines::BuildToolbar() {
  PanToolbar = new TPanel(this);
  PanToolbar->setName("PanToolbar");
  PanToolbar->setCaption("");
  PanToolbar->setAlign(alTop);
  PanToolbar->setHeight(kButtonSize + 6);
  PanToolbar->setParent(this);
  // The left edge of the next button. Button advances it by 25 and Gap by 6: Open is at 4, Save at
  // 29, and after the gap Search is at 60.
  Integer X = 4;
  auto Button = [&](const char* Name, const char* Hint, const char* Glyph, const char* Caption,
                    void (TFrmRiloLines::*Handler)(TObject*)) {
    auto* B = new TSpeedButton(this);
    B->setName(Name);
    B->setHint(Hint);
    B->setCaption(Caption);
    B->SetBounds(X, 3, kButtonSize, kButtonSize);
    B->setFlat(true);
    if (Glyph) {
      // The bitmap belongs to this block and is freed at its end, once the button has been given
      // it. The style buttons pass a null glyph and show a letter instead.
      std::unique_ptr<TBitmap> Picture(MakeToolbarGlyph(Glyph));
      B->setGlyph(Picture.get());
    }
    B->OnClick = [this, Handler](TObject* S) { (this->*Handler)(S); };
    B->setParent(PanToolbar);
    X += kButtonSize;
    return B;
  };
  auto Gap = [&] { X += 6; };
  using F = TFrmRiloLines;
  SpeedBtnOpen = Button("SpeedBtnOpen", "Open File", "Open", "", &F::Open1Click);
  SpeedBtnSave = Button("SpeedBtnSave", "Save File", "Save", "", &F::Save1Click);
  Gap();
  SpeedBtnSearch = Button("SpeedBtnSearch", "Search", "Search", "", &F::Find1Click);
  Gap();
  SpeedBtnCut = Button("SpeedBtnCut", "Cut", "Cut", "", &F::Cut1Click);
  SpeedBtnCopy = Button("SpeedBtnCopy", "Copy", "Copy", "", &F::Copy1Click);
  SpeedBtnPaste = Button("SpeedBtnPaste", "Paste", "Paste", "", &F::Paste1Click);
  Gap();
  BtnUndo = Button("BtnUndo", "Undo (Ctrl+Z)", "Undo", "", &F::Undo1Click);
  BtnRedo = Button("BtnRedo", "Redo (Ctrl+Shift+Z)", "Redo", "", &F::BtnRedoClick);
  // A new memo has nothing to undo or redo; from then on MemoChange sets both states.
  BtnUndo->setEnabled(false);
  BtnRedo->setEnabled(false);
  Gap();
  SpeedBtnBold = Button("SpeedBtnBold", "Bold (Ctrl+B)", nullptr, "B", &F::StyleButtonClick);
  SpeedBtnItalic = Button("SpeedBtnItalic", "Italic (Ctrl+I)", nullptr, "I", &F::StyleButtonClick);
  SpeedBtnUnderline = Button("SpeedBtnUnderline", "Underline (Ctrl+U)", nullptr, "U", &F::StyleButtonClick);
  SpeedBtnHighlight = Button("SpeedBtnHighlight", "Color Highlight (Ctrl+H)", nullptr, "H", &F::StyleButtonClick);
  SpeedBtnAltFont = Button("SpeedBtnAltFont", "Alternate Font (Ctrl+F)", nullptr, "F", &F::StyleButtonClick);
  // Each toggle has a group of its own, so that it is up or down by itself.
  Integer Group = 1;
  for (const TStyleCommand& C : kStyleCommands) {
    TSpeedButton* B = this->*C.Button;
    B->setGroupIndex(Group++);
    B->setAllowAllUp(true);
    B->setParentFont(false);
    B->getFont()->setName("Times New Roman");
    B->getFont()->setSize(10);
  }
  // Each letter shows the effect it stands for. This has to follow the loop, which gives all five
  // buttons the same face and size and would otherwise overwrite the alternate font's face.
  SpeedBtnBold->getFont()->setStyle(TFontStyles{TFontStyle::fsBold});
  SpeedBtnItalic->getFont()->setStyle(TFontStyles{TFontStyle::fsItalic});
  SpeedBtnUnderline->getFont()->setStyle(TFontStyles{TFontStyle::fsUnderline});
  SpeedBtnHighlight->getFont()->setColor(clRed);
  SpeedBtnAltFont->getFont()->setName("Courier New");
  Gap();
  BtnStart = Button("BtnStart", "Goto start of text", "Start", "", &F::BtnStartClick);
  BtnEnd = Button("BtnEnd", "Goto end of text", "End", "", &F::BtnEndClick);
}

void TFrmRiloLines::BuildStatus() {
  PanStatus = new TPanel(this);
  PanStatus->setName("PanStatus");
  PanStatus->setCaption("");
  PanStatus->setAlign(alBottom);
  PanStatus->setHeight(35);
  PanStatus->setParent(this);
  auto Text = [this](const char* Name, const char* Caption, Integer Left, Integer Width) {
    auto* L = new TLabel(this);
    L->setName(Name);
    L->setCaption(Caption);
    // A width of 0 asks for a label that sizes itself to its caption. The two value labels have a
    // fixed width of 64 instead, so a growing number does not change their size.
    L->setAutoSize(Width == 0);
    L->SetBounds(Left, 11, Width, 14);
    L->setParent(PanStatus);
    return L;
  };
  Label1 = Text("Label1", "offset:", 8, 0);
  LblOffset = Text("LblOffset", "0", 44, 64);
  Label2 = Text("Label2", "parag:", 116, 0);
  LblPar = Text("LblPar", "1", 150, 64);
  BtnOk = new TButton(this);
  BtnOk->setName("BtnOk");
  BtnOk->setCaption("&OK");
  // The modal result ends ShowModal with mrOk, which is what EditMemoLines tests to tell a
  // confirmed edit from any other way of closing.
  BtnOk->setModalResult(mrOk);
  BtnCancel = new TBitBtn(this);
  BtnCancel->setName("BtnCancel");
  BtnCancel->setKind(bkCancel);
  BtnApply = new TButton(this);
  BtnApply->setName("BtnApply");
  BtnApply->setCaption("&Apply");
  BtnApply->setEnabled(false);
  for (TButton* B : std::initializer_list<TButton*>{BtnOk, BtnCancel, BtnApply}) {
    B->SetBounds(0, 5, 75, 25);
    B->setParent(PanStatus);
  }
  // The buttons keep to the right edge as the form is sized.
  PanStatus->OnResize = [this](TObject*) {
    // Places the buttons from right to left, so the order on screen is OK, Cancel, Apply. With a
    // client width of 612, X starts at 604 and the left edges become 529 for Apply, 448 for Cancel
    // and 367 for OK.
    Integer X = PanStatus->getClientWidth() - 8;
    for (TButton* B : std::initializer_list<TButton*>{BtnApply, BtnCancel, BtnOk}) {
      X -= B->getWidth();
      B->setLeft(X);
      X -= 6;
    }
  };
  // Run once by hand, because until now all three buttons lie on top of each other at left 0.
  PanStatus->OnResize(PanStatus);
  BtnOk->OnClick = [this](TObject* S) { BtnOkClick(S); };
  BtnCancel->OnClick = [this](TObject* S) { BtnCancelClick(S); };
  BtnApply->OnClick = [this](TObject* S) { BtnApplyClick(S); };
}

void TFrmRiloLines::FormCreate(TObject*) {
  FMemo = new TRiloMemo(this);
  FMemo->setName("RiloMemo1");
  FMemo->setParent(this);
  // Takes the area that the toolbar panel at the top and the status panel at the bottom leave
  // free.
  FMemo->setAlign(alClient);
  setActiveControl(FMemo);
  FMemo->OnChange = [this](TObject* S) { MemoChange(S); };
  FMemo->OnSelMove = [this](TObject* S) { MemoSelMove(S); };
  FMemo->OnStyleChange = [this](TObject* S) { MemoStyleChange(S); };
  FMemo->setScrollBars(ssVertical);
}

void TFrmRiloLines::FormShow(TObject*) {
  setCaption("Rilo Lines Editor");
  // Without a target the editor keeps what it holds, and BtnApplyClick and BtnCancelClick write
  // nothing either.
  if (!FTarget) return;
  // Kept for two uses: it fills the editor below, and BtnCancelClick puts it back into the target
  // after an Apply.
  FSavedText = FTarget->getLines()->Text();
  // The handlers the fonts had before this form hooked them (once, so that a
  // second showing does not hook them to themselves).
  if (!FFontsHooked) {
    FOldFontChange = FMemo->getFont()->OnChange;
    FOldAltFontChange = FMemo->getAltFont()->OnChange;
    FFontsHooked = true;
  }
  // The original handlers are in place while the target's fonts are copied in, so that this
  // copying does not pass through FontChange and AltFontChange and count as an edit by the user.
  // The form's own handlers are attached after it.
  FMemo->getFont()->OnChange = FOldFontChange;
  FMemo->getAltFont()->OnChange = FOldAltFontChange;
  FMemo->setFont(FTarget->getFont());
  FMemo->setfAltFont(FTarget->getAltFont());
  FMemo->setSelStart(0);
  FMemo->setSelLength(0);
  FMemo->setHTColor(FTarget->getHighlightColor());
  FMemo->setHBColor(FTarget->getHighlightBackgnd());
  FMemo->setColor(FTarget->getColor());
  FMemo->setAlignment(FTarget->getAlignment());
  FMemo->setJustified(FTarget->getJustified());
  FMemo->setOptions(FTarget->getOptions());
  FMemo->SetTextBuf(FSavedText->c_str());
  FMemo->getFont()->OnChange = [this](TObject* S) { FontChange(S); };
  FMemo->getAltFont()->OnChange = [this](TObject* S) { AltFontChange(S); };
  // The flags and Apply are reset last because filling the memo can itself run MemoChange, which
  // enables Apply. Earlier, the form could open with a change pending that nobody made.
  FMemo->setModified(false);
  FFontChanged = false;
  FAltFontChanged = false;
  FClosed = false;
  BtnApply->setEnabled(false);
  RefreshStatus();
  RefreshStyleButtons();
}

void TFrmRiloLines::MemoChange(TObject*) {
  BtnApply->setEnabled(true);
  // The toolbar buttons follow every change, while the menu items are brought up to date when the
  // Edit menu opens.
  BtnUndo->setEnabled(FMemo->getCanUndo());
  BtnRedo->setEnabled(FMemo->getCanRedo());
}

void TFrmRiloLines::MemoSelMove(TObject*) { RefreshStatus(); }

void TFrmRiloLines::MemoStyleChange(TObject*) { RefreshStyleButtons(); }

void TFrmRiloLines::RefreshStatus() {
  LblOffset->setCaption(IntToStr(FMemo->getSelStart()));
  // Paragraphs count from 0 in the memo and from 1 on screen, so the first one shows as 1. The
  // offset is shown as it is, from 0.
  LblPar->setCaption(IntToStr(FMemo->getSelPar() + 1));
}

void TFrmRiloLines::RefreshStyleButtons() {
  const TRiloFontStyles Style = FMemo->getCurrentStyle();
  for (const TStyleCommand& C : kStyleCommands) (this->*C.Button)->setDown((Style & C.Bit) != 0);
}

void TFrmRiloLines::FontChange(TObject* Sender) {
  // Recorded apart from the alternate font, so that Apply sends the target just the font that was
  // changed.
  FFontChanged = true;
  BtnApply->setEnabled(true);
  // Passes the event on to the handler this one replaced, so that whatever was attached to the
  // memo's font still runs. It may be empty, hence the test.
  if (FOldFontChange) FOldFontChange(Sender);
}

void TFrmRiloLines::AltFontChange(TObject* Sender) {
  FAltFontChanged = true;
  BtnApply->setEnabled(true);
  if (FOldAltFontChange) FOldAltFontChange(Sender);
}

void TFrmRiloLines::BtnApplyClick(TObject*) {
  if (!FTarget) return;
  if (FFontChanged) {
    FTarget->setFont(FMemo->getFont());
    // Stays set for the rest of the form's life: Cancel takes back the text but not the fonts, so
    // TargetChanged must go on reporting them.
    FFontsApplied = true;
  }
  if (FAltFontChanged) {
    FTarget->setfAltFont(FMemo->getAltFont());
    FFontsApplied = true;
  }
  FFontChanged = false;
  FAltFontChanged = false;
  BtnApply->setEnabled(false);
  // The whole text goes to the target, however long it is.
  FTarget->SetTextBuf(FMemo->getLines()->Text().c_str());
  // Tells BtnCancelClick that the target's text has been overwritten and must be restored from
  // FSavedText.
  FTextApplied = true;
  if (FMemo->CanFocus()) FMemo->SetFocus();
}

void TFrmRiloLines::BtnOkClick(TObject* Sender) {
  // Apply being enabled is the sign of a pending change. When it is disabled the target is not
  // written to again, so confirming without an edit leaves its text and undo history alone.
  if (BtnApply->getEnabled()) BtnApplyClick(Sender);
  FSavedText.reset();
  FClosed = true;
  FindDialog1->CloseDialog();
}

void TFrmRiloLines::BtnCancelClick(TObject*) {
  // Only an applied text needs taking back: an untouched target keeps its
  // paragraph colours, selection and undo history.
  if (FTarget && FSavedText && FTextApplied) {
    FTarget->SetTextBuf(FSavedText->c_str());
    // The target has its former text again, so TargetChanged no longer counts the text as a
    // change.
    FTextApplied = false;
  }
  FSavedText.reset();
  // Marks the session as finished, so that CloseWithoutOk does not run the cancel steps a second
  // time.
  FClosed = true;
  FindDialog1->CloseDialog();
}

void TFrmRiloLines::CloseWithoutOk() {
  if (!FClosed) BtnCancelClick(this);
}

void TFrmRiloLines::New1Click(TObject*) {
  FMemo->Clear();
  // Without a name the next Save goes through Save As, which also chooses the format again.
  FFileName.clear();
}

void TFrmRiloLines::Open1Click(TObject*) {
  if (OpenDialog1->Execute()) Reporting([this] { LoadFile(OpenDialog1->getFileName()); });
}

void TFrmRiloLines::LoadFile(const std::string& FileName) {
  FFileName = FileName;
  {
    // The inner block closes the file before the display is refreshed. An exception from opening
    // or reading leaves this method; Open1Click shows it as a message, but a direct caller has to
    // handle it.
    TFileStream Stream(FileName, fmOpenRead);
    FMemo->LoadFromStream(&Stream);
  }
  RefreshStatus();
  RefreshStyleButtons();
}

void TFrmRiloLines::Save1Click(TObject* Sender) {
  if (FFileName.empty()) {
    SaveAs1Click(Sender);
    return;
  }
  Reporting([this] { SaveFile(); });
}

void TFrmRiloLines::SaveAs1Click(TObject*) {
  if (!SaveDialog1->Execute()) return;
  std::string Name = SaveDialog1->getFileName();
  // A bare name gets the extension: "notes" becomes "notes.TXT". "notes.rtf" keeps its own, and a
  // name that ends in a dot stays as typed.
  if (ExtractFileExt(Name).empty() && (Name.empty() || Name.back() != '.')) Name += ".TXT";
  // The extension decides the format, whatever its case, so "notes.rtf" is saved as RTF. The
  // choice is remembered for later Save commands.
  FSaveAsRTF = UpperCase(ExtractFileExt(Name)) == ".RTF";
  FFileName = Name;
  Reporting([this] { SaveFile(); });
}

void TFrmRiloLines::SaveFile() {
  // fmCreate replaces a file that already exists. The stream closes the file when the method ends,
  // also when saving throws.
  TFileStream Stream(FFileName, fmCreate);
  if (FSaveAsRTF)
    FMemo->SaveToRTFStream(&Stream, false);
  else
    FMemo->SaveToStream(&Stream);
}

void TFrmRiloLines::Cut1Click(TObject*) { FMemo->CutToClipboard(); }

void TFrmRiloLines::Copy1Click(TObject*) { FMemo->CopyToClipboard(); }

void TFrmRiloLines::Paste1Click(TObject*) { FMemo->PasteFromClipboard(); }

void TFrmRiloLines::Undo1Click(TObject*) { FMemo->Undo(); }

void TFrmRiloLines::BtnRedoClick(TObject*) { FMemo->Redo(); }

void TFrmRiloLines::Edit1Click(TObject*) {
  // A click on the top-level item comes as its menu opens, so both entries are current when the
  // user sees them.
  Undo1->setEnabled(FMemo->getCanUndo());
  Redo1->setEnabled(FMemo->getCanRedo());
}

void TFrmRiloLines::SelectAll1Click(TObject*) { FMemo->SelectAll(); }

void TFrmRiloLines::ToggleStyle(Char Code) {
  FMemo->SetSelAttrib(Code);
}

void TFrmRiloLines::StyleMenuClick(TObject* Sender) {
  for (const TStyleCommand& C : kStyleCommands)
    if (Sender == this->*C.Item) ToggleStyle(C.Code);
}

void TFrmRiloLines::StyleButtonClick(TObject* Sender) {
  for (const TStyleCommand& C : kStyleCommands) {
    TSpeedButton* B = this->*C.Button;
    if (Sender != B) continue;
    ToggleStyle(C.Code);
    // The click has already flipped the button by itself, so it is set again from the style the
    // memo really has now.
    B->setDown((FMemo->getCurrentStyle() & C.Bit) != 0);
  }
}

void TFrmRiloLines::BtnStartClick(TObject*) {
  // Drops the selection first, so that the move to the start does not leave text selected.
  FMemo->setSelLength(0);
  FMemo->setSelStart(0);
  FMemo->ScrollInView();
  if (FMemo->CanFocus()) FMemo->SetFocus();
}

void TFrmRiloLines::BtnEndClick(TObject*) {
  FMemo->setSelLength(0);
  FMemo->setSelStart(FMemo->GetTextLen());
  FMemo->ScrollInView();
  if (FMemo->CanFocus()) FMemo->SetFocus();
}

void TFrmRiloLines::Find1Click(TObject*) { FindDialog1->Execute(); }

void TFrmRiloLines::FindDialog1Find(TObject*) {
  const TCursor Was = Screen->getCursor();
  Screen->setCursor(crHourGlass);
  const TFindOptions O = FindDialog1->getOptions();
  const Boolean Found = FMemo->FindText(FindDialog1->getFindText(), O.Contains(frDown), O.Contains(frMatchCase),
                                     O.Contains(frWholeWord));
  Screen->setCursor(Was);
  if (Found)
    FMemo->ScrollInView();
  else
    ShowMessage("Search string not found");
  // Brings the focus back to the form from the find dialog or the message. Find Next is enabled
  // after any search, found or not.
  SetFocus();
  FindNext1->setEnabled(true);
}

void TFrmRiloLines::MnuFontClick(TObject*) {
  FontDialog1->setFont(FMemo->getFont());
  // Changes the editor's font alone. FontChange, hooked to that font, records the change, and the
  // target receives it with Apply.
  if (FontDialog1->Execute()) FMemo->setFont(FontDialog1->getFont());
}

void TFrmRiloLines::MnuAltFontClick(TObject*) {
  FontDialog1->setFont(FMemo->getAltFont());
  if (FontDialog1->Execute()) FMemo->setfAltFont(FontDialog1->getFont());
}

void TFrmRiloLines::Toolbar1Click(TObject*) {
  PanToolbar->setVisible(!PanToolbar->getVisible());
  Toolbar1->setChecked(PanToolbar->getVisible());
}

Boolean EditMemoLines(TRiloMemo* Memo) {
  std::unique_ptr<TFrmRiloLines> Form(new TFrmRiloLines(Application));
  // Must come before ShowModal, because FormShow copies from the target as the form appears.
  Form->setTargetMemo(Memo);
  // After a click on Cancel this does nothing more, since FClosed is set; a form closed in another
  // way gets its text restored here. The result is read after that, so a text applied and then
  // cancelled does not count, while an applied font does.
  if (Form->ShowModal() != mrOk) Form->CloseWithoutOk();
  return Form->TargetChanged();
}
