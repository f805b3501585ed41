// The lines editor, driven through its buttons, menus and dialogs as a
// person would, on a target memo placed on a form of its own. Text typed
// into the editor's memo goes through the memo's selection operations (the
// keyboard of the memo is tested with the memo).
#include "DesignSupport.h"
#include "design/LinesEditorForm.h"
#include "platform/SysUtils.h"
#include "platform/controls/Button.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Edit.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/FindDialog.h"
#include "platform/controls/Label.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SpeedButton.h"

namespace {

// Gives each test a target memo whose fonts, colours, alignment and options are set to chosen
// values, so that the editor can be checked for taking them over. A counter on OnChange shows
// whether the target was written to.
class LinesEditorTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    Host.SetBounds(0, 0, 300, 200);
    // Created with Host as its owner, so no test deletes it.
    Target = new TRiloMemo(&Host);
    Target->setParent(&Host);
    Target->SetBounds(0, 0, 300, 200);
    Target->getFont()->setName("DejaVu Sans");
    Target->getFont()->setSize(11);
    Target->getAltFont()->setName("DejaVu Sans Mono");
    Target->setHTColor(clBlue);
    Target->setHBColor(clYellow);
    Target->setColor(clInfoBk);
    Target->setAlignment(taCenter);
    Target->setJustified(true);
    Target->setOptions(Target->getOptions() | MemoOption(rmoAutoIndent));
    Target->SetTextBuf(kText);
    // Cleared after the text is set, so that a modified flag seen later comes from the editor.
    Target->setModified(false);
    // Connected last, so the changes made by this set-up are not counted and a test may expect
    // exactly 0.
    Target->OnChange = [this](TObject*) { ++TargetChanges; };
  }
  // Each \2 is one character that switches bold, and it counts in every position: "lines" begins
  // at 5, "editor" at 12 and the second paragraph at 20. The positions used in the tests depend on
  // this text.
  static constexpr const char* kText = "The \2lines\2 editor\r\nedits a copy of the text.";
  // The text with its style codes, as the comparisons with kText need it.
  std::string TargetText() { return Target->GetTextPart(0, Target->GetTextLen()); }

  TForm Host{nullptr};
  TRiloMemo* Target = nullptr;
  Integer TargetChanges = 0;
};

// Finds the editor among the shown forms on each call, so it can be used only from a step that
// runs while EditMemoLines is waiting.
TFrmRiloLines* Editor() {
  auto* F = ShownForm<TFrmRiloLines>();
  EXPECT_NE(F, nullptr) << "the lines editor is not up";
  return F;
}

TRiloMemo* EditorMemo() { return Editor()->getEditorMemo(); }

// Puts Text at the end of the editor's text, as typing there would.
void TypeAtEnd(const std::string& Text) {
  TRiloMemo* M = EditorMemo();
  // Drops the selection first; setSelText replaces whatever is selected, and here it must only
  // insert.
  M->setSelLength(0);
  M->setSelStart(M->GetTextLen());
  M->setSelText(Text);
}

}  // namespace

// The step collects what the editor shows and then cancels. The first half of the checks concerns
// the copy, the second half the target, which must not even have seen an OnChange.
TEST_F(LinesEditorTest, TheEditorOpensOnACopyOfTheTargetAndCancelLeavesTheTargetAlone) {
  // A paragraph colour is not part of the text, so writing the same text back could lose it
  // without a difference in TargetText.
  Target->setParForegnd(1, clGreen);
  // The defaults are chosen to differ from the expected values, so a step that did not run is
  // noticed.
  struct {
    std::string Caption, Text, Font, AltFont, Offset, Par;
    TColor Color = 0, HT = 0, HB = 0;
    TAlignment Alignment = taLeftJustify;
    bool Justified = false, AutoIndent = false, Apply = true, Undo = true, FindNext = true, Toolbar = false;
    bool ModifiedAfterShow = true;
  } Seen;
  TScript Script({[&] {
    TFrmRiloLines* F = Editor();
    TRiloMemo* M = F->getEditorMemo();
    Seen.Caption = F->getCaption();
    Seen.Text = M->GetTextPart(0, M->GetTextLen());
    Seen.Font = M->getFont()->getName();
    Seen.AltFont = M->getAltFont()->getName();
    Seen.Color = M->getColor();
    Seen.HT = M->getHighlightColor();
    Seen.HB = M->getHighlightBackgnd();
    Seen.Alignment = M->getAlignment();
    Seen.Justified = M->getJustified();
    Seen.AutoIndent = M->HasOption(rmoAutoIndent);
    Seen.Apply = F->BtnApply->getEnabled();
    // One value for both buttons: false means that neither undo nor redo is enabled, so filling
    // the editor with the copy must not count as a step to undo.
    Seen.Undo = F->BtnUndo->getEnabled() || F->BtnRedo->getEnabled();
    Seen.FindNext = F->FindNext1->getEnabled();
    Seen.Toolbar = F->Toolbar1->getChecked();
    Seen.Offset = F->LblOffset->getCaption();
    Seen.Par = F->LblPar->getCaption();
    Seen.ModifiedAfterShow = M->getModified();
    // Scroll bars and alignment belong to the editor's own layout; the target was given neither in
    // the set-up.
    EXPECT_EQ(M->getScrollBars(), ssVertical);
    EXPECT_EQ(M->getAlign(), alClient);
    EXPECT_EQ(F->getActiveControl(), M);
    EXPECT_EQ(F->SpeedBtnBold->getHint(), "Bold (Ctrl+B)");
    SaveForm(F, "design_lines_editor");
    ClickMiddle(F->BtnCancel);
  }});
  EXPECT_FALSE(EditMemoLines(Target));
  EXPECT_EQ(Script.Ran(), Script.Count());
  EXPECT_EQ(Seen.Caption, "Rilo Lines Editor");
  EXPECT_EQ(Seen.Text, kText);
  EXPECT_EQ(Seen.Font, "DejaVu Sans");
  EXPECT_EQ(Seen.AltFont, "DejaVu Sans Mono");
  EXPECT_EQ(Seen.Color, clInfoBk);
  EXPECT_EQ(Seen.HT, clBlue);
  EXPECT_EQ(Seen.HB, clYellow);
  EXPECT_EQ(Seen.Alignment, taCenter);
  EXPECT_TRUE(Seen.Justified);
  EXPECT_TRUE(Seen.AutoIndent);
  EXPECT_FALSE(Seen.Apply);
  EXPECT_FALSE(Seen.Undo);
  EXPECT_FALSE(Seen.FindNext);
  EXPECT_TRUE(Seen.Toolbar);
  // The offset counts from 0 and the paragraph from 1, so a caret at the very start shows "0" and
  // "1".
  EXPECT_EQ(Seen.Offset, "0");
  EXPECT_EQ(Seen.Par, "1");
  EXPECT_FALSE(Seen.ModifiedAfterShow);
  // Nothing was written to the target: its paragraph colour and state stay.
  EXPECT_EQ(TargetText(), kText);
  EXPECT_EQ(Target->getParForegnd(1), clGreen);
  EXPECT_FALSE(Target->getModified());
  // Cancel without a preceding Apply has nothing to take back and must not write the old text
  // again, which would raise the event.
  EXPECT_EQ(TargetChanges, 0);
}

// Apply writes to the target while the editor stays open; Cancel afterwards has to restore the
// text from before the editor was opened, not the applied one.
TEST_F(LinesEditorTest, ApplyWritesTheTextAndCancelTakesItBack) {
  std::string AfterApply;
  bool ApplyAfterEdit = false, ApplyAfterApply = true, UndoAfterEdit = false;
  TScript Script({[&] {
                    TypeAtEnd(" More.");
                    ApplyAfterEdit = Editor()->BtnApply->getEnabled();
                    UndoAfterEdit = Editor()->BtnUndo->getEnabled();
                    ClickMiddle(Editor()->BtnApply);
                  },
                  [&] {
                    // Read in a step of its own, while the editor is still up, because Cancel
                    // changes the text again.
                    AfterApply = TargetText();
                    ApplyAfterApply = Editor()->BtnApply->getEnabled();
                    ClickMiddle(Editor()->BtnCancel);
                  }});
  // False although the target was written to in between: after Cancel its text is the old one
  // again.
  EXPECT_FALSE(EditMemoLines(Target));
  EXPECT_EQ(Script.Ran(), Script.Count());
  EXPECT_TRUE(ApplyAfterEdit);
  EXPECT_TRUE(UndoAfterEdit);
  EXPECT_FALSE(ApplyAfterApply);
  EXPECT_EQ(AfterApply, std::string(kText) + " More.");
  EXPECT_EQ(TargetText(), kText);
}

TEST_F(LinesEditorTest, OkAppliesWhatIsLeftAndNothingTwice) {
  Integer ChangesAtApply = 0;
  TScript Script({[&] {
                    TypeAtEnd(" One.");
                    ClickMiddle(Editor()->BtnApply);
                  },
                  [&] {
                    // Kept before OK is clicked, to be compared with the count after it.
                    ChangesAtApply = TargetChanges;
                    ClickMiddle(Editor()->BtnOk);
                  }});
  // OK itself has nothing left to write here, but the text applied earlier is a change, so the
  // result is true.
  EXPECT_TRUE(EditMemoLines(Target));
  EXPECT_EQ(TargetText(), std::string(kText) + " One.");
  // Only more than 0 is asked for, as one Apply may raise OnChange several times. The exact
  // comparison is the one between this count and the final one.
  EXPECT_GT(ChangesAtApply, 0);
  EXPECT_EQ(TargetChanges, ChangesAtApply) << "OK after Apply wrote the text again";
  // A change after no Apply goes with OK.
  TScript Again({[] {
                   TypeAtEnd(" Two.");
                   ClickMiddle(Editor()->BtnOk);
                 }});
  EXPECT_TRUE(EditMemoLines(Target));
  // The second run opens on the text with " One.", so its copy was taken anew from the target.
  EXPECT_EQ(TargetText(), std::string(kText) + " One. Two.");
}

TEST_F(LinesEditorTest, ALongTextIsAppliedWhole) {
  std::string Long;
  // Stops at the first length of 40000 or more: the numbers 0 to 1326 give 40027 characters, more
  // than a signed 16-bit length could hold.
  for (Integer I = 0; Long.size() < 40000; ++I) Long += "paragraph " + IntToStr(I) + " of a long text\r\n";
  TScript Script({[&] {
    // Replaces the text as a whole and not through the selection; OK has to notice this change
    // too.
    EditorMemo()->SetTextBuf(Long.c_str());
    ClickMiddle(Editor()->BtnOk);
  }});
  EXPECT_TRUE(EditMemoLines(Target));
  // The length is compared on its own, so a text cut off on the way shows up as two numbers before
  // the long strings are printed.
  EXPECT_EQ(Target->GetTextLen(), static_cast<Integer>(Long.size()));
  EXPECT_EQ(TargetText(), Long);
}

TEST_F(LinesEditorTest, SavingAddsTXTToANameWithoutExtensionAndWritesRTFForRTF) {
  struct Case {
    const char* Typed;
    const char* Written;
    bool Rtf;
  };
  // An extension is added only when the name has no dot: "notes" becomes "notes.TXT" while
  // "notes." stays as typed. The format follows the extension, so of these names only "page.rtf"
  // is written as RTF.
  const Case Cases[] = {{"notes", "notes.TXT", false}, {"notes.", "notes.", false}, {"page.rtf", "page.rtf", true},
                        {"plain.txt", "plain.txt", false}};
  for (const Case& C : Cases) {
    // A new directory for each case, so no file of an earlier case can bring up the question about
    // overwriting.
    TDesignScratch Dir;
    std::string Name, Saved;
    // Starts at the wrong value, so the step has to set it.
    bool Rtf = !C.Rtf;
    TScript Script({[&] {
                      // Points the dialog to the scratch directory, so that a bare name typed
                      // there ends up in it.
                      Editor()->SaveDialog1->setInitialDir(Dir.Path);
                      // No file yet: Save asks for a name.
                      ClickMiddle(Editor()->SpeedBtnSave);
                    },
                    [&] {
                      TForm* D = ActiveDialog();
                      ASSERT_NE(D, nullptr);
                      EXPECT_EQ(D->getCaption(), "Save As");
                      Part<TEdit>(D, "FileNameEdit")->setText(C.Typed);
                      ClickMiddle(Part<TButton>(D, "OkButton"));
                    },
                    [&] {
                      Name = Editor()->getFileName();
                      Rtf = Editor()->getSaveAsRTF();
                      ClickMiddle(Editor()->BtnCancel);
                    }});
    // The result does not matter: the editor is cancelled after saving, and the file is what is
    // checked.
    EditMemoLines(Target);
    EXPECT_EQ(Script.Ran(), Script.Count()) << C.Typed;
    EXPECT_EQ(Name, Dir.File(C.Written)) << C.Typed;
    EXPECT_EQ(Rtf, C.Rtf) << C.Typed;
    Saved = ReadWholeFile(Dir.File(C.Written));
    // For RTF only the beginning is checked; rfind with position 0 looks for a prefix. Plain text
    // must match kText to the byte, with its style codes and \r\n.
    if (C.Rtf)
      EXPECT_EQ(Saved.rfind("{\\rtf1", 0), 0u) << C.Typed;
    else
      EXPECT_EQ(Saved, kText) << C.Typed;
  }
}

// Answering No leaves the save dialog open, which is why the script needs Escape for it before it
// can cancel the editor.
TEST_F(LinesEditorTest, SavingOverAnExistingFileAsksFirst) {
  TDesignScratch Dir;
  { std::ofstream(Dir.File("kept.TXT")) << "old"; }
  std::string Asked;
  TScript Script({[&] {
                    Editor()->SaveDialog1->setInitialDir(Dir.Path);
                    ClickMiddle(Editor()->SpeedBtnSave);
                  },
                  [&] {
                    // Typed without an extension. The question must be about "kept.TXT", so the
                    // extension has to be added before the dialog looks for an existing file.
                    Part<TEdit>(ActiveDialog(), "FileNameEdit")->setText("kept");
                    ClickMiddle(Part<TButton>(ActiveDialog(), "OkButton"));
                  },
                  [&] {
                    Asked = ActiveMessage();
                    InjectKeyStroke('N', 0, 'n');  // No: back to the dialog
                  },
                  [&] { InjectKeyStroke(VK_ESCAPE, 0, 27); },
                  [&] { ClickMiddle(Editor()->BtnCancel); }});
  EditMemoLines(Target);
  EXPECT_EQ(Script.Ran(), Script.Count());
  // Only this part is searched for, as the message may have more text around it.
  EXPECT_NE(Asked.find("kept.TXT already exists."), std::string::npos) << Asked;
  EXPECT_EQ(ReadWholeFile(Dir.File("kept.TXT")), "old");
}

TEST_F(LinesEditorTest, OpeningAFileLoadsItAndOkGivesItToTheTarget) {
  TDesignScratch Dir;
  { std::ofstream(Dir.File("letter.txt"), std::ios::binary) << "Dear reader,\r\nhello.\r\n"; }
  std::string Loaded, Par;
  TScript Script({[&] {
                    Editor()->OpenDialog1->setInitialDir(Dir.Path);
                    ClickMiddle(Editor()->SpeedBtnOpen);
                  },
                  [&] {
                    Part<TEdit>(ActiveDialog(), "FileNameEdit")->setText("letter");  // TXT is the default extension
                    ClickMiddle(Part<TButton>(ActiveDialog(), "OkButton"));
                  },
                  [&] {
                    TRiloMemo* M = EditorMemo();
                    Loaded = M->GetTextPart(0, M->GetTextLen());
                    // The name carries the lower-case extension of the file on disk, while saving
                    // "notes" gives "notes.TXT".
                    EXPECT_EQ(Editor()->getFileName(), Dir.File("letter.txt"));
                    ClickMiddle(Editor()->BtnOk);
                  }});
  EXPECT_TRUE(EditMemoLines(Target));
  EXPECT_EQ(Loaded, "Dear reader,\r\nhello.\r\n");
  // The closing \r\n of the file is kept, so the target ends with an empty paragraph.
  EXPECT_EQ(TargetText(), "Dear reader,\r\nhello.\r\n");
}

TEST_F(LinesEditorTest, AFileThatCannotBeReadIsReportedAndTheEditorStaysOpen) {
  TDesignScratch Dir;
  std::string Message;
  // Calls the method straight from the step, without the menu command around it, so the exception
  // passes out through EditMemoLines. The steps after this one may not run, and their number is
  // not checked.
  TScript Script({[&] { Editor()->LoadFile(Dir.File("absent.txt")); },
                  [&] {
                    Message = ActiveMessage();
                    if (!Message.empty()) InjectKeyStroke(VK_RETURN, 0, '\r');
                  },
                  [&] { ClickMiddle(Editor()->BtnCancel); }});
  // LoadFile itself lets the error through; the menu command reports it.
  EXPECT_THROW(EditMemoLines(Target), EFOpenError);
  TScript Menu({[&] {
                  // Open... names a file that is gone by the time it is read.
                  Editor()->OpenDialog1->setInitialDir(Dir.Path);
                  // Replaces the whole set of options. Without an option that demands an existing
                  // file, the dialog accepts "gone.txt" and the error arises only when the file is
                  // loaded.
                  Editor()->OpenDialog1->setOptions(TOpenOptions{ofHideReadOnly});
                  ClickMiddle(Editor()->SpeedBtnOpen);
                },
                [&] {
                  Part<TEdit>(ActiveDialog(), "FileNameEdit")->setText("gone.txt");
                  ClickMiddle(Part<TButton>(ActiveDialog(), "OkButton"));
                },
                [&] {
                  Message = ActiveMessage();
                  InjectKeyStroke(VK_RETURN, 0, '\r');
                },
                [&] { ClickMiddle(Editor()->BtnCancel); }});
  EditMemoLines(Target);
  EXPECT_EQ(Menu.Ran(), Menu.Count());
  // The wording after this part, such as the file name, is left open.
  EXPECT_NE(Message.find("Cannot open file"), std::string::npos) << Message;
  EXPECT_EQ(TargetText(), kText);
}

// The buttons are pressed or not according to the style at the caret, so moving the caret from a
// step is enough to change them.
TEST_F(LinesEditorTest, TheStyleButtonsFollowTheCaretAndToggleTheSelection) {
  bool InBold = false, InPlain = true, AfterSelection = true, BetweenCodes = false;
  std::string Styled;
  TScript Script({[&] {
                    TRiloMemo* M = EditorMemo();
                    // The code stands at 4 and the letters at 5 to 9, so 6 lies between the "l"
                    // and the "i".
                    M->setSelStart(6);  // inside "lines"
                    InBold = Editor()->SpeedBtnBold->getDown();
                    M->setSelStart(14);  // inside "editor"
                    InPlain = Editor()->SpeedBtnBold->getDown();
                    // "editor" selected, then the italic button: the caret stays
                    // before the new code, outside the italic text.
                    M->setSelStart(12);
                    // From 12, six characters reach to 18, which is just "editor" without the line
                    // break.
                    M->setSelLength(6);
                    ClickMiddle(Editor()->SpeedBtnItalic);
                  },
                  [&] {
                    AfterSelection = Editor()->SpeedBtnItalic->getDown();
                    // Without a selection the caret goes between the two codes.
                    TRiloMemo* M = EditorMemo();
                    // Setting the caret also ends the selection left by the italic step, so the
                    // underline button finds nothing selected.
                    M->setSelStart(M->GetTextLen());
                    ClickMiddle(Editor()->SpeedBtnUnderline);
                  },
                  [&] {
                    TRiloMemo* M = EditorMemo();
                    // The caret stands between two codes with no text in them, and still the
                    // button is down, so text typed next would be underlined.
                    BetweenCodes = Editor()->SpeedBtnUnderline->getDown();
                    Styled = M->GetTextPart(0, M->GetTextLen());
                    ClickMiddle(Editor()->BtnOk);
                  }});
  EXPECT_TRUE(EditMemoLines(Target));
  EXPECT_TRUE(InBold);
  EXPECT_FALSE(InPlain);
  EXPECT_FALSE(AfterSelection);
  EXPECT_TRUE(BetweenCodes);
  // In octal, \1 is italic and \25 is underline, which is 21 in decimal. The codes go around the
  // selected word, and the empty underline pair stays in the text although nothing was typed into
  // it.
  EXPECT_EQ(Styled, "The \2lines\2 \1editor\1\r\nedits a copy of the text.\25\25");
  EXPECT_EQ(TargetText(), Styled);
}

TEST_F(LinesEditorTest, TheMenuShortcutsToggleStyles) {
  std::string Styled;
  TScript Script({[&] {
                    TRiloMemo* M = EditorMemo();
                    M->setSelStart(0);
                    M->setSelLength(3);
                    // U is the 21st letter, so Ctrl+U carries the character 21, the same value as
                    // the underline code.
                    InjectKeyStroke('U', ikControl, 21);
                  },
                  [&] {
                    // Eight characters: the code, "The", the code, the space, the bold code and
                    // the "l" of "lines".
                    Styled = EditorMemo()->GetTextPart(0, 8);
                    ClickMiddle(Editor()->BtnCancel);
                  }});
  EditMemoLines(Target);
  EXPECT_EQ(Styled, "\25The\25 \2l");
}

// The find dialog stays open beside the editor, so one script can search, repeat the search with
// F3 and then change the text in the same dialog.
TEST_F(LinesEditorTest, FindSelectsTheNextMatchOrSaysThatThereIsNone) {
  Integer Start = -1, Length = 0, Second = -1;
  std::string Message;
  bool NextEnabled = false;
  TScript Script({[&] { ClickMiddle(Editor()->SpeedBtnSearch); },
                  [&] {
                    // Taken from the dialog component and not from ActiveDialog, since the search
                    // window does not block the editor.
                    TForm* D = Editor()->FindDialog1->getForm();
                    ASSERT_NE(D, nullptr);
                    Part<TEdit>(D, "FindEdit")->setText("T");
                    ClickMiddle(Part<TButton>(D, "FindNextButton"));
                  },
                  [&] {
                    Start = EditorMemo()->getSelStart();
                    Length = EditorMemo()->getSelLength();
                    // The command was disabled when the editor opened, and a first search enables
                    // it.
                    NextEnabled = Editor()->FindNext1->getEnabled();
                    // F3 finds the next one ("edits" has a t; case is ignored).
                    InjectKeyStroke(VK_F3);
                  },
                  [&] {
                    Second = EditorMemo()->getSelStart();
                    Part<TEdit>(Editor()->FindDialog1->getForm(), "FindEdit")->setText("absent");
                    ClickMiddle(Part<TButton>(Editor()->FindDialog1->getForm(), "FindNextButton"));
                  },
                  [&] {
                    Message = ActiveMessage();
                    InjectKeyStroke(VK_RETURN, 0, '\r');
                  },
                  [&] { ClickMiddle(Editor()->BtnCancel); }});
  EditMemoLines(Target);
  EXPECT_EQ(Script.Ran(), Script.Count());
  // Searching down, the caret stands after the match.
  EXPECT_EQ(Start, 1);
  // The match at 0 has length 1 and the caret is at 1, so the selection runs backwards from the
  // caret and its length is -1.
  EXPECT_EQ(Length, -1);
  EXPECT_TRUE(NextEnabled);
  // The search goes on from 1. The letters of "editor" begin at 12, its t is at 15 and the caret
  // comes to stand at 16.
  EXPECT_EQ(Second, 16);  // after the t of "editor"
  EXPECT_EQ(Message, "Search string not found");
}

// The cut text is pasted at the end, the paste is undone, and a copy then replaces the clipboard.
// Each button is checked through the text that the next step finds.
TEST_F(LinesEditorTest, CutCopyPasteAndUndoWorkFromTheToolbar) {
  std::string AfterCut, AfterPaste, AfterUndo;
  bool UndoEnabled = false;
  TScript Script({[&] {
                    TRiloMemo* M = EditorMemo();
                    M->setSelStart(0);
                    M->setSelLength(4);  // "The "
                    ClickMiddle(Editor()->SpeedBtnCut);
                  },
                  [&] {
                    TRiloMemo* M = EditorMemo();
                    AfterCut = M->GetTextPart(0, M->GetTextLen());
                    UndoEnabled = Editor()->BtnUndo->getEnabled();
                    // The caret goes to the end first, so the paste appears as "The " after the
                    // full stop and not at the place of the cut.
                    M->setSelStart(M->GetTextLen());
                    ClickMiddle(Editor()->SpeedBtnPaste);
                  },
                  [&] {
                    TRiloMemo* M = EditorMemo();
                    AfterPaste = M->GetTextPart(0, M->GetTextLen());
                    ClickMiddle(Editor()->BtnUndo);
                  },
                  [&] {
                    TRiloMemo* M = EditorMemo();
                    AfterUndo = M->GetTextPart(0, M->GetTextLen());
                    // Undoing the paste makes redo available.
                    EXPECT_TRUE(Editor()->BtnRedo->getEnabled());
                    M->setSelStart(0);
                    M->setSelLength(3);
                    ClickMiddle(Editor()->SpeedBtnCopy);
                  },
                  [&] { ClickMiddle(Editor()->BtnCancel); }});
  EditMemoLines(Target);
  EXPECT_EQ(Script.Ran(), Script.Count());
  EXPECT_EQ(AfterCut, "\2lines\2 editor\r\nedits a copy of the text.");
  EXPECT_TRUE(UndoEnabled);
  EXPECT_EQ(AfterPaste, "\2lines\2 editor\r\nedits a copy of the text.The ");
  // One undo takes back the paste alone; the cut before it stays.
  EXPECT_EQ(AfterUndo, AfterCut);
  // Three characters from the start of the cut text: the bold code counts as one, so only "l" and
  // "i" follow it.
  EXPECT_EQ(Clipboard()->getAsText(), "\2li");
  EXPECT_EQ(TargetText(), kText);
}

TEST_F(LinesEditorTest, TheStartAndEndButtonsMoveTheCaretAndTheStatusFollows) {
  std::string OffsetAtEnd, ParAtEnd, OffsetAtStart;
  TScript Script({[&] { ClickMiddle(Editor()->BtnEnd); },
                  [&] {
                    OffsetAtEnd = Editor()->LblOffset->getCaption();
                    ParAtEnd = Editor()->LblPar->getCaption();
                    ClickMiddle(Editor()->BtnStart);
                  },
                  [&] {
                    OffsetAtStart = Editor()->LblOffset->getCaption();
                    // The click on the button must not keep the focus, or typing after it would
                    // miss the memo.
                    EXPECT_TRUE(EditorMemo()->Focused());
                    ClickMiddle(Editor()->BtnCancel);
                  }});
  EditMemoLines(Target);
  // The target still has the same text as the editor, so its length, 45 for kText, is the offset
  // at the end. One \r\n makes two paragraphs.
  EXPECT_EQ(OffsetAtEnd, IntToStr(Target->GetTextLen()));
  EXPECT_EQ(ParAtEnd, "2");
  EXPECT_EQ(OffsetAtStart, "0");
}

TEST_F(LinesEditorTest, TheToolbarComesAndGoesFromTheSetupMenu) {
  bool Hidden = false, Unchecked = false, Back = false;
  // Alt+T opens the menu and the plain T in the next step picks the item. They are separate steps,
  // as the menu has to be up before it can take the letter.
  TScript Script({[&] { InjectKeyStroke('T', ikAlt, 't'); },
                  [&] { InjectKeyStroke('T', 0, 't'); },
                  [&] {
                    Hidden = !Editor()->PanToolbar->getVisible();
                    Unchecked = !Editor()->Toolbar1->getChecked();
                    // Invokes the item directly this time; its check mark and the panel have to
                    // change together again.
                    Editor()->Toolbar1->Click();
                    Back = Editor()->PanToolbar->getVisible() && Editor()->Toolbar1->getChecked();
                    ClickMiddle(Editor()->BtnCancel);
                  }});
  EditMemoLines(Target);
  EXPECT_EQ(Script.Ran(), Script.Count());
  EXPECT_TRUE(Hidden);
  EXPECT_TRUE(Unchecked);
  EXPECT_TRUE(Back);
}

TEST_F(LinesEditorTest, AFontChosenInTheEditorGoesToTheTargetWithApplyAndStays) {
  bool ApplyAfterFont = false;
  // The font dialog holds up the call that opens it until it is closed, and the next step is what
  // closes it. Soon puts the click off, so this step can end first.
  TScript Script({[&] { Script.Soon([] { Editor()->MnuFont->Click(); }); },
                  [&] {
                    TForm* D = ActiveDialog();
                    ASSERT_NE(D, nullptr);
                    Part<TEdit>(D, "SizeEdit")->setText("16");
                    ClickMiddle(Part<TButton>(D, "OkButton"));
                  },
                  [&] {
                    ApplyAfterFont = Editor()->BtnApply->getEnabled();
                    ClickMiddle(Editor()->BtnApply);
                  },
                  // Cancel takes the text back, not the font.
                  [&] { ClickMiddle(Editor()->BtnCancel); }});
  // True in spite of Cancel, because the font stays changed;
  // ApplyWritesTheTextAndCancelTakesItBack has the contrary case, with a text change only.
  EXPECT_TRUE(EditMemoLines(Target)) << "the applied font is a change of the target";
  EXPECT_TRUE(ApplyAfterFont);
  EXPECT_EQ(Target->getFont()->getSize(), 16);
  EXPECT_EQ(Target->getFont()->getName(), "DejaVu Sans");
  EXPECT_EQ(TargetText(), kText);
}

TEST_F(LinesEditorTest, ClosingTheWindowActsAsCancel) {
  TScript Script({[&] {
                    TypeAtEnd("!");
                    ClickMiddle(Editor()->BtnApply);
                  },
                  [&] { PostMessage(Editor()->getHandle(), WM_CLOSE, 0, 0); }});
  EXPECT_FALSE(EditMemoLines(Target));
  EXPECT_EQ(TargetText(), kText);
}

TEST_F(LinesEditorTest, OpeningTheEditMenuEnablesUndoAndRedoAsTheMemoCan) {
  // Filled in the order undo, redo before typing, undo, redo after typing, and last whether the
  // undo restored the text.
  std::vector<bool> Seen;
  TScript Script({[&] { InjectKeyStroke('E', ikAlt, 'e'); },
                  [&] {
                    Seen.push_back(Editor()->Undo1->getEnabled());
                    Seen.push_back(Editor()->Redo1->getEnabled());
                    // Closes the menu, so that the second Alt+E opens it anew and the items are
                    // set again for the changed memo.
                    InjectKeyStroke(VK_ESCAPE, 0, 27);
                  },
                  [&] {
                    TypeAtEnd("?");
                    InjectKeyStroke('E', ikAlt, 'e');
                  },
                  [&] {
                    Seen.push_back(Editor()->Undo1->getEnabled());
                    Seen.push_back(Editor()->Redo1->getEnabled());
                    // "&Undo (Ctrl-Z)" by its letter.
                    InjectKeyStroke('U', 0, 'u');
                  },
                  [&] {
                    TRiloMemo* M = EditorMemo();
                    Seen.push_back(M->GetTextPart(0, M->GetTextLen()) == kText);
                    ClickMiddle(Editor()->BtnCancel);
                  }});
  EditMemoLines(Target);
  EXPECT_EQ(Script.Ran(), Script.Count());
  EXPECT_EQ(Seen, (std::vector<bool>{false, false, true, false, true}));
}
