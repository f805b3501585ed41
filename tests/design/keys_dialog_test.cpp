// The keyword and start-stop dialogs, driven through their controls as a
// person would: the grid, the check boxes, the colour buttons, the cursor
// list, the number fields and the buttons.
#include "DesignSupport.h"
#include "design/KeyTableEditing.h"
#include "design/KeysEditorDialog.h"
#include "highlight/KeywordList.h"
#include "highlight/StartStopKeyList.h"
#include "highlighters/ExtKeywordList.h"
#include "highlighters/ExtStartStopList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Shape.h"
#include "platform/controls/StringGrid.h"

namespace {

using KeysDialogTest = DesignTest;

// Looks the dialog up afresh on each call, since the steps of a script run one by one while the
// dialog is up. A failed cast is recorded as a test failure and null is returned; the expectation
// does not end the test.
TDlgKeysEditor* Dialog() {
  auto* D = dynamic_cast<TDlgKeysEditor*>(ActiveDialog());
  EXPECT_NE(D, nullptr) << "no keys dialog is up";
  return D;
}

void ClickOk() { ClickMiddle(Dialog()->OKBtn); }

// Two keywords: begin (bold, whole words, context 1, red) and end (italic, context 2, no colours).
void FillTwoKeywords(TKeywordList& L) {
  // The arguments after the text are options, style bits, context, cursor, background and
  // foreground, the same order as in TKeywordRow. The background is -1, which the dialog shows as
  // no colour, so only the foreground swatch is visible for this entry.
  L.AddKeyWord("begin", kWoWholeWordsOnly, TFontStyles::FromBits(1), 1, crDefault, -1, clRed);
  // Both colours are 0 here instead of -1. The dialog shows this pair as no colours too, and the
  // tests for an unchanged table rely on the 0 staying 0.
  L.AddKeyWord("end", 0, TFontStyles::FromBits(2), 2, crHandPoint, 0, 0);
}

// A plain copy of one entry, so that a table can be compared as a whole and an earlier state
// outlives a change of the list. The tests fill it by position, so the order of the members has to
// match their braces.
struct TKeywordRow {
  std::string Text;
  Byte Options, Style;
  Integer Context;
  TCursor Cursor;
  TColor Backgnd, Foregnd;
  bool operator==(const TKeywordRow&) const = default;
};

// GoogleTest prints a row through this operator when a comparison fails. The casts to int make the
// two bytes appear as numbers and not as characters.
std::ostream& operator<<(std::ostream& O, const TKeywordRow& R) {
  return O << R.Text << " opt " << int(R.Options) << " style " << int(R.Style) << " ctx " << R.Context << " cur "
           << R.Cursor << " bg " << R.Backgnd << " fg " << R.Foregnd;
}

// Takes text and record of each entry by the same index, so a list whose texts and records have
// slipped apart gives rows that differ from the expected ones.
std::vector<TKeywordRow> Rows(const TKeywordList& L) {
  std::vector<TKeywordRow> Out;
  for (Integer I = 0; I < L.GetCount(); ++I) {
    const TKeywordInfo K = L.getKeyInfo(I);
    Out.push_back({L.Get(I), K.Options, K.Style, K.ContextNumber, K.Cursor, K.Backgnd, K.Foregnd});
  }
  return Out;
}

}  // namespace

// The first step reads what is shown for "begin", the entry selected when the dialog opens, and
// ends by selecting "end"; the second step reads that entry. The values are kept in locals and
// compared after the dialog has closed.
TEST_F(KeysDialogTest, TheKeywordsDialogShowsTheTableAndTheSelectedEntrysAttributes) {
  TKeywordList L;
  FillTwoKeywords(L);
  std::string Caption, Title, Options, Context, CursorName;
  std::vector<std::string> Cells;
  Integer RowCount = 0;
  // Each flag starts at the opposite of its expected value, so a step that never ran cannot pass
  // for a correct dialog.
  bool Bold = false, Italic = true, Whole = false, FgShown = false, BgShown = true, CrossShown = true, Hint = false;
  bool EndHasNoColours = false;
  TScript Script({[&] {
                    TDlgKeysEditor* D = Dialog();
                    Caption = D->getCaption();
                    Title = D->gbTitle->getCaption();
                    Options = D->gbOptions->getCaption();
                    RowCount = D->StrGKeys->getRowCount();
                    for (Integer R = 0; R < RowCount; ++R) Cells.push_back(D->StrGKeys->getCells(0, R));
                    Bold = D->ChkBBold->getChecked();
                    Italic = D->ChkBItalic->getChecked();
                    Whole = D->ChkBWholeWords->getChecked();
                    FgShown = D->ShpForegnd->getVisible();
                    BgShown = D->ShpBackgnd->getVisible();
                    CrossShown = D->ChkBCrossPar->getVisible();
                    Context = D->EdContext->getText();
                    Hint = D->LblHint->getVisible();
                    EXPECT_EQ(D->ShpForegnd->getBrush()->getColor(), clRed);
                    SaveForm(D, "design_keywords_dialog");
                    // ClickCell takes the column first, then the row: this is the first column of
                    // the second row, "end". Its attributes are read in the next step, after the
                    // click has been handled.
                    ClickCell(D->StrGKeys, 0, 1);
                  },
                  [&] {
                    TDlgKeysEditor* D = Dialog();
                    EndHasNoColours = !D->ShpForegnd->getVisible() && !D->ShpBackgnd->getVisible();
                    CursorName = D->cbCursors->getText();
                    EXPECT_TRUE(D->ChkBItalic->getChecked());
                    EXPECT_EQ(D->LblMouse->getCursor(), crHandPoint);
                    ClickOk();
                  }});
  // Nothing changed: the table is not rebuilt.
  TKeywordInfo* RecordBefore = L.KeyRecord(0);
  // The result tells whether the list was changed. OK alone is not enough for true: the user only
  // moved between rows here.
  EXPECT_FALSE(EditKeywordList(&L));
  EXPECT_EQ(Script.Ran(), Script.Count());
  // Comparing the address and not the content shows that the record was left in place; a table
  // refilled with equal values would satisfy a comparison of rows.
  EXPECT_EQ(L.KeyRecord(0), RecordBefore);
  EXPECT_EQ(Caption, "Keywords editor");
  EXPECT_EQ(Title, "Keywords");
  EXPECT_EQ(Options, "Options for selected keyword");
  // Two entries plus the empty row at the end, in which a new entry is typed.
  EXPECT_EQ(RowCount, 3);
  EXPECT_EQ(Cells, (std::vector<std::string>{"begin", "end", ""}));
  EXPECT_TRUE(Bold);
  EXPECT_FALSE(Italic);
  EXPECT_TRUE(Whole);
  EXPECT_TRUE(FgShown);
  EXPECT_FALSE(BgShown);
  // The box for crossing paragraphs belongs to start-stop pairs and stays hidden for keywords.
  EXPECT_FALSE(CrossShown);
  EXPECT_TRUE(Hint) << "the grid has the focus";
  EXPECT_EQ(Context, "1");
  EXPECT_TRUE(EndHasNoColours) << "colours 0 and 0 are shown as none";
  EXPECT_EQ(CursorName, "crHandPoint");
}

// Every change is made to the second entry, each click in a step of its own, and the whole table
// is compared at the end. That also proves that the first entry is not touched.
TEST_F(KeysDialogTest, EditedAttributesGoIntoTheTableOnOk) {
  TKeywordList L;
  FillTwoKeywords(L);
  // Left empty until the step sets it, so a step that did not run differs from "shown" as well as
  // from "hidden".
  std::string Swatch;
  TScript Script({// The second entry: bold and underline on, italic off, whole words.
                  [&] { ClickCell(Dialog()->StrGKeys, 0, 1); },
                  [&] { ClickMiddle(Dialog()->ChkBBold); },
                  [&] { ClickMiddle(Dialog()->ChkBItalic); },
                  [&] { ClickMiddle(Dialog()->ChkBUnderline); },
                  [&] { ClickMiddle(Dialog()->ChkBWholeWords); },
                  // Context 42, typed; leaving the field takes it.
                  [&] { ClickMiddle(Dialog()->EdContext); },
                  [&] {
                    // Ctrl+A selects the old text "2", so the typed 42 replaces it instead of
                    // being added to it. The last argument is the character belonging to the key,
                    // 1 for Ctrl+A.
                    InjectKeyStroke('A', ikControl, 1);
                    InjectText("42");
                  },
                  // The mouse pointer by the label's accelerator and the arrow keys.
                  [&] { InjectKeyStroke('P', ikAlt, 'p'); },
                  [&] { InjectKeyStroke(VK_DOWN); },
                  // A background colour from the colour dialog.
                  [&] { ClickMiddle(Dialog()->BtnBackgnd); },
                  [&] {
                    // The colour dialog now lies over the keys dialog, so it is the active one and
                    // Dialog() would not find its type here.
                    TForm* C = ActiveDialog();
                    // A failed ASSERT returns from this lambda only; the test itself goes on, and
                    // the remaining steps still have to close the dialogs.
                    ASSERT_NE(C, nullptr);
                    Part<TEdit>(C, "RedEdit")->setText("0");
                    Part<TEdit>(C, "GreenEdit")->setText("128");
                    Part<TEdit>(C, "BlueEdit")->setText("255");
                    ClickMiddle(Part<TButton>(C, "OkButton"));
                  },
                  [&] {
                    TDlgKeysEditor* D = Dialog();
                    Swatch = D->ShpBackgnd->getVisible() ? "shown" : "hidden";
                    EXPECT_FALSE(D->ShpForegnd->getVisible());
                    ClickOk();
                  }});
  ASSERT_TRUE(EditKeywordList(&L));
  EXPECT_EQ(Script.Ran(), Script.Count());
  EXPECT_EQ(Swatch, "shown");
  // The foreground went to "none" with the background chosen alone; the cursor
  // is the one after crHandPoint in the list.
  std::vector<std::string> Names;
  // Collects the cursor names in the order the function reports them, which is taken as the order
  // of the combo box. The expected cursor is derived from that order, so no name is fixed here.
  GetCursorValues([&](const std::string& N) { Names.push_back(N); });
  const auto Hand = std::find(Names.begin(), Names.end(), "crHandPoint");
  // One Down key moves one entry on from crHandPoint, so there has to be an entry after it before
  // the next line reads it.
  ASSERT_NE(Hand + 1, Names.end());
  const TCursor Next = StringToCursor(*(Hand + 1));
  // The style of "end" goes from 2 (italic) to 3 with bold, to 1 without italic and to 5 with
  // underline, written as 1 | 4. The colours go from 0 and 0 to the chosen background and -1, not
  // to the background and 0.
  EXPECT_EQ(Rows(L), (std::vector<TKeywordRow>{{"begin", kWoWholeWordsOnly, 1, 1, crDefault, -1, clRed},
                                               {"end", kWoWholeWordsOnly, 1 | 4, 42, Next, RGB(0, 128, 255), -1}}));
  // The prepared copies follow the new table.
  EXPECT_EQ(std::string(L.Needle(1)), "END");
}

TEST_F(KeysDialogTest, EntriesComeAndGoThroughTheGrid) {
  // One way of changing the rows: the steps, the texts left afterwards, and whether
  // EditKeywordList reports a change. Rebuilt is true unless a case says otherwise.
  struct Case {
    const char* Name;
    std::vector<std::function<void()>> Steps;
    std::vector<std::string> Expected;
    bool Rebuilt = true;
  };
  const Case Cases[] = {
      {"a row whose text is cleared is dropped",
       {[] { ClickCell(Dialog()->StrGKeys, 0, 0); },
        [] {
          // F2 opens the cell for editing, Ctrl+A and Backspace empty it and Enter confirms. The
          // row may stay in the grid until OK, where an entry without text is left out of the
          // table.
          InjectKeyStroke(VK_F2);
          InjectKeyStroke('A', ikControl, 1);
          InjectKeyStroke(VK_BACK, 0, '\b');
          InjectKeyStroke(VK_RETURN, 0, '\r');
        },
        [] { ClickOk(); }},
       {"end"}},
      {"Remove takes the current row and its record out",
       {[] { ClickCell(Dialog()->StrGKeys, 0, 0); },
        [] { ClickMiddle(Dialog()->BtnRemove); },
        [] {
          // The row below moved up and is shown: end's italic.
          EXPECT_TRUE(Dialog()->ChkBItalic->getChecked());
          // Three rows less the removed one: "end" and the new-entry row.
          EXPECT_EQ(Dialog()->StrGKeys->getRowCount(), 2);
          ClickOk();
        }},
       {"end"}},
      {"Remove on the new-entry row does nothing",
       {[] { ClickCell(Dialog()->StrGKeys, 0, 2); },
        [] { ClickMiddle(Dialog()->BtnRemove); },
        [] {
          // Rows 0 and 1 hold the keywords, so row 2 is the new-entry row. It has to survive
          // Remove, or nothing could be added any more, and OK then reports no change.
          EXPECT_EQ(Dialog()->StrGKeys->getRowCount(), 3);
          ClickOk();
        }},
       {"begin", "end"},
       false},
      {"typing in the new-entry row adds an entry and a new-entry row below it",
       {[] { ClickCell(Dialog()->StrGKeys, 0, 2); },
        [] {
          // Typing on a selected cell starts the editing, so no F2 is needed here.
          InjectText("loop");
          InjectKeyStroke(VK_RETURN, 0, '\r');
        },
        [] {
          // Three rows before, four now: the typed row became an entry and row 3 is the new empty
          // one.
          EXPECT_EQ(Dialog()->StrGKeys->getRowCount(), 4);
          EXPECT_EQ(Dialog()->StrGKeys->getCells(0, 3), "");
          ClickOk();
        }},
       {"begin", "end", "loop"}},
  };
  // Each case gets its own list and script, so an entry removed in one case is present again in
  // the next.
  for (const Case& C : Cases) {
    TKeywordList L;
    FillTwoKeywords(L);
    TScript Script(C.Steps);
    EXPECT_EQ(EditKeywordList(&L), C.Rebuilt) << C.Name;
    EXPECT_EQ(Script.Ran(), Script.Count()) << C.Name;
    std::vector<std::string> Texts;
    for (Integer I = 0; I < L.GetCount(); ++I) Texts.push_back(L.Get(I));
    EXPECT_EQ(Texts, C.Expected) << C.Name;
    // Every entry keeps the attributes of its own row.
    for (Integer I = 0; I < L.GetCount(); ++I) {
      // When "begin" is removed, "end" moves from index 1 to index 0 and must bring its context 2
      // along; finding 1 would mean that the text moved but the record did not.
      if (L.Get(I) == "end") {
        // The unary plus makes a temporary copy, so EXPECT_EQ binds its reference to that and not
        // to the field in the record.
        EXPECT_EQ(+L.getKeyInfo(I).ContextNumber, 2) << C.Name;
      }
    }
  }
}

TEST_F(KeysDialogTest, ANewEntryTakesTheLastEntrysAttributesOrTheDefaultsOfAnEmptyTable) {
  {
    TKeywordList L;
    TScript Script({[] {
                      EXPECT_EQ(Dialog()->StrGKeys->getRowCount(), 1);
                      // No Enter follows, so the text is still in the open cell when OK is clicked
                      // and has to be taken from there.
                      InjectText("while");
                    },
                    [] { ClickOk(); }});
    ASSERT_TRUE(EditKeywordList(&L));
    // The defaults of an empty keyword table: no options, no style, context 1, default cursor and
    // colours 0 and 0.
    EXPECT_EQ(Rows(L), (std::vector<TKeywordRow>{{"while", 0, 0, 1, crDefault, 0, 0}}));
  }
  {
    TKeywordList L;
    FillTwoKeywords(L);
    TScript Script({[] { ClickCell(Dialog()->StrGKeys, 0, 2); }, [] { InjectText("loop"); }, [] { ClickOk(); }});
    ASSERT_TRUE(EditKeywordList(&L));
    ASSERT_EQ(L.GetCount(), 3);
    // The new entry copies "end", the last one: style 2, context 2, the hand cursor and colours 0
    // and 0. Nothing comes from "begin", the entry selected when the dialog opened.
    EXPECT_EQ(Rows(L)[2], (TKeywordRow{"loop", 0, 2, 2, crHandPoint, 0, 0}));
  }
}

TEST_F(KeysDialogTest, CancelLeavesTheTableAsItWas) {
  // The Cancel button and the Escape key have to end in the same state.
  for (const bool ByEscape : {false, true}) {
    TKeywordList L;
    FillTwoKeywords(L);
    const auto Before = Rows(L);
    TScript Script({[] { ClickMiddle(Dialog()->ChkBItalic); },
                    [] { ClickMiddle(Dialog()->BtnRemove); },
                    [ByEscape] {
                      // The dialog knows of the changes, yet the list must not: the edits are made
                      // on the dialog's own records and reach the list only on OK.
                      EXPECT_TRUE(Dialog()->Changed);
                      if (ByEscape)
                        InjectKeyStroke(VK_ESCAPE, 0, 27);
                      else
                        ClickMiddle(Dialog()->CancelBtn);
                    }});
    EXPECT_FALSE(EditKeywordList(&L));
    EXPECT_EQ(Script.Ran(), Script.Count());
    EXPECT_EQ(Rows(L), Before);
  }
}

// The wrong text goes through three stages: the message, the field with the focus and the old
// value still in the record, and then a corrected value that Enter takes over.
TEST_F(KeysDialogTest, AContextThatIsNoNumberIsRefusedAndTheFocusStaysInTheField) {
  TKeywordList L;
  FillTwoKeywords(L);
  std::string Message;
  bool FocusBack = false;
  Integer Kept = 0;
  TScript Script({[] { ClickMiddle(Dialog()->EdContext); },
                  [] {
                    InjectKeyStroke('A', ikControl, 1);
                    InjectText("x1");
                  },
                  // Leaving the field shows the conversion error.
                  [] { ClickCell(Dialog()->StrGKeys, 0, 0); },
                  [&] {
                    // The message box is up now, so its text is read before Enter closes it.
                    Message = ActiveMessage();
                    InjectKeyStroke(VK_RETURN, 0, '\r');
                  },
                  [&] {
                    TDlgKeysEditor* D = Dialog();
                    FocusBack = D->EdContext->Focused();
                    // Reads the dialog's own record, not the list: a refused text leaves the
                    // former context 1 in it.
                    Kept = D->Records[0].ContextNumber;
                    // Corrected and confirmed with Enter, without leaving the field first.
                    InjectKeyStroke('A', ikControl, 1);
                    InjectText("7");
                    // Enter works as OK while the field still has the focus, so the 7 must be
                    // taken without the field being left.
                    InjectKeyStroke(VK_RETURN, 0, '\r');
                  }});
  ASSERT_TRUE(EditKeywordList(&L));
  EXPECT_EQ(Script.Ran(), Script.Count());
  EXPECT_EQ(Message, "'x1' is not a valid integer value");
  EXPECT_TRUE(FocusBack);
  EXPECT_EQ(Kept, 1);
  EXPECT_EQ(+L.getKeyInfo(0).ContextNumber, 7);
}

// The entry "begin" has a red foreground, so the reset is a real change; "end" has no colours, so
// the same button must not count as one.
TEST_F(KeysDialogTest, ResettingTheColoursLeavesNoColour) {
  TKeywordList L;
  FillTwoKeywords(L);
  TScript Script({[] { ClickMiddle(Dialog()->BtnResetColors); },
                  [] {
                    EXPECT_FALSE(Dialog()->ShpForegnd->getVisible());
                    ClickOk();
                  }});
  ASSERT_TRUE(EditKeywordList(&L));
  EXPECT_EQ(+L.getKeyInfo(0).Foregnd, -1);
  EXPECT_EQ(+L.getKeyInfo(0).Backgnd, -1);
  // On an entry without colours the button changes nothing.
  TScript Again({[] { ClickCell(Dialog()->StrGKeys, 0, 1); },
                 [] { ClickMiddle(Dialog()->BtnResetColors); },
                 [] { ClickOk(); }});
  EXPECT_FALSE(EditKeywordList(&L));
  // Still 0, not -1: the reset leaves an entry alone that already shows no colours, even if it
  // writes them differently.
  EXPECT_EQ(+L.getKeyInfo(1).Backgnd, 0);
}

// The dialog has no box for kWoContextOnly. Clearing the match-case box must take out that one bit
// and keep the rest, so options made up from the boxes alone would fail here.
TEST_F(KeysDialogTest, AnOptionWithoutABoxSurvivesAnEditOfTheOthers) {
  TKeywordList L;
  L.AddKeyWord("ctx", kWoContextOnly | kWoMatchCase, TFontStyles::FromBits(0), 3, crDefault, -1, -1);
  TScript Script({[] { ClickMiddle(Dialog()->ChkBMatchCase); }, [] { ClickOk(); }});
  ASSERT_TRUE(EditKeywordList(&L));
  EXPECT_EQ(L.getKeyInfo(0).Options, kWoContextOnly);
}

// ---- start-stop pairs ---------------------------------------------------------

namespace {

// The counterpart of TKeywordRow for pairs. Scope and Priority default to 0, so rows of the plain
// list can be written without them; the cursor is not part of the comparison.
struct TPairRow {
  std::string Start, Stop;
  Byte Options, Style;
  Integer Context;
  TColor Backgnd, Foregnd;
  bool ParagraphBound;
  Smallint Scope = 0, Priority = 0;
  bool operator==(const TPairRow&) const = default;
};

std::ostream& operator<<(std::ostream& O, const TPairRow& R) {
  return O << R.Start << " " << R.Stop << " opt " << int(R.Options) << " style " << int(R.Style) << " ctx "
           << R.Context << " bg " << R.Backgnd << " fg " << R.Foregnd << " bound " << R.ParagraphBound << " scope "
           << R.Scope << " prio " << R.Priority;
}

// Copies the pairs in list order and leaves Scope and Priority at 0, because the plain list does
// not offer them.
std::vector<TPairRow> Pairs(const TStartStopKeyList& L) {
  std::vector<TPairRow> Out;
  for (Integer I = 0; I < L.getCount(); ++I) {
    const StartStopInfo& P = *L.Items(I);
    Out.push_back({P.getStartKey(), P.getStopKey(), P.Options, P.Style, P.ContextNumber, P.Backgnd, P.Foregnd,
                   P.ParagraphBound});
  }
  return Out;
}

// Starts from the plain rows and adds the two extended values by index. This needs Pairs to give
// exactly one row for each item, in the same order.
std::vector<TPairRow> ExtPairs(const TExtStartStopList& L) {
  std::vector<TPairRow> Out = Pairs(L);
  for (Integer I = 0; I < L.getCount(); ++I) {
    Out[size_t(I)].Scope = L.ExtItems(I)->Scope;
    Out[size_t(I)].Priority = L.ExtItems(I)->Priority;
  }
  return Out;
}

}  // namespace

TEST_F(KeysDialogTest, TheStartStopDialogEditsPairsAndTheirParagraphBound) {
  TStartStopKeyList L;
  // The last argument is the paragraph bound. The check box shows its opposite: false here means
  // that the pair may cross paragraphs, so the box is checked.
  L.AddStartStopKey("{", "}", 0, TFontStyles::FromBits(2), 3, crDefault, -1, clNavy, false);
  L.AddStartStopKey("//", "", 0, TFontStyles::FromBits(2), 3, crDefault, -1, clGreen, true);
  std::string Caption, Title, Options;
  std::vector<std::string> Row0;
  bool CrossShown = false, CrossFirst = false, CrossSecond = true;
  TScript Script({[&] {
                    TDlgKeysEditor* D = Dialog();
                    Caption = D->getCaption();
                    Title = D->gbTitle->getCaption();
                    Options = D->gbOptions->getCaption();
                    Row0 = {D->StrGKeys->getCells(0, 0), D->StrGKeys->getCells(1, 0)};
                    CrossShown = D->ChkBCrossPar->getVisible();
                    CrossFirst = D->ChkBCrossPar->getChecked();
                    EXPECT_EQ(D->StrGKeys->getColCount(), 2);
                    EXPECT_EQ(D->StrGKeys->getColWidths(0), 130);
                    SaveForm(D, "design_start_stop_dialog");
                    ClickCell(D->StrGKeys, 0, 1);
                  },
                  [&] {
                    CrossSecond = Dialog()->ChkBCrossPar->getChecked();
                    // Goes back to the first row before its box is clicked, as the box always acts
                    // on the selected pair.
                    ClickCell(Dialog()->StrGKeys, 0, 0);
                  },
                  // The first pair stops at the paragraph end from now on.
                  [] { ClickMiddle(Dialog()->ChkBCrossPar); },
                  // A third pair typed into both cells of the new-entry row.
                  [] { ClickCell(Dialog()->StrGKeys, 0, 2); },
                  [] {
                    // Enter confirms the start key, Right moves on to the stop column of the same
                    // row, and the second text goes there.
                    InjectText("(*");
                    InjectKeyStroke(VK_RETURN, 0, '\r');
                    InjectKeyStroke(VK_RIGHT);
                    InjectText("*)");
                    InjectKeyStroke(VK_RETURN, 0, '\r');
                  },
                  [] { ClickOk(); }});
  ASSERT_TRUE(EditStartStopList(&L));
  EXPECT_EQ(Script.Ran(), Script.Count());
  EXPECT_EQ(Caption, "Start-Stop keys Editor");
  EXPECT_EQ(Title, "   Start key                    Stop key");
  EXPECT_EQ(Options, "Options for selected start-stop key");
  EXPECT_EQ(Row0, (std::vector<std::string>{"{", "}"}));
  EXPECT_TRUE(CrossShown);
  EXPECT_TRUE(CrossFirst);
  EXPECT_FALSE(CrossSecond);
  // The first pair changes only its bound, from false to true. The third takes style 2, context 3,
  // green and the bound from "//", the last pair before it.
  EXPECT_EQ(Pairs(L), (std::vector<TPairRow>{{"{", "}", 0, 2, 3, -1, clNavy, true},
                                             {"//", "", 0, 2, 3, -1, clGreen, true},
                                             {"(*", "*)", 0, 2, 3, -1, clGreen, true}}));
  // The pairs are prepared as the list prepares added pairs.
  EXPECT_EQ(+L.Items(2)->SameStartAs, -1);
  EXPECT_FALSE(L.Prepared);
}

TEST_F(KeysDialogTest, APairWithoutStartKeyIsDroppedAndCancelKeepsThePairs) {
  TStartStopKeyList L;
  L.AddStartStopKey("<", ">", kWoMatchCase, TFontStyles::FromBits(0), 1, crDefault, -1, -1, false);
  L.AddStartStopKey("'", "'", 0, TFontStyles::FromBits(0), 2, crDefault, -1, -1, true);
  const auto Before = Pairs(L);
  TScript Cancelled({[] { ClickMiddle(Dialog()->ChkBCrossPar); }, [] { ClickMiddle(Dialog()->CancelBtn); }});
  EXPECT_FALSE(EditStartStopList(&L));
  EXPECT_EQ(Pairs(L), Before);
  // No click comes first: the grid has the focus and its first cell is selected when the dialog
  // opens, so F2 edits the start key "<".
  TScript Cleared({[] { InjectKeyStroke(VK_F2); },
                   [] {
                     InjectKeyStroke('A', ikControl, 1);
                     InjectKeyStroke(VK_DELETE);
                     InjectKeyStroke(VK_RETURN, 0, '\r');
                   },
                   [] { ClickOk(); }});
  ASSERT_TRUE(EditStartStopList(&L));
  // The stop key ">" was still in its cell, but a pair needs its start key, so the whole row goes.
  // Compare "//" in the test above, which is kept with an empty stop key.
  EXPECT_EQ(Pairs(L), (std::vector<TPairRow>{Before[1]}));
}

// ---- the extended tables ------------------------------------------------------

TEST_F(KeysDialogTest, TheExtendedDialogCarriesScopeAndPriority) {
  TExtKeywordList L;
  // The numbers 7, 6 and 0 are the context, the scope and the priority, as the expectations at the
  // end show.
  L.AddExtKeyWord("MOV", kWoWholeWordsOnly, 1, 7, 6, 0, crDefault, clYellow, -1);
  std::string Caption, Scope, Priority;
  std::string RangeMessage;
  TScript Script({[&] {
                    // Scope and priority fields exist only in the extended dialog, so the base
                    // pointer from Dialog() has to be cast further.
                    auto* D = dynamic_cast<TDlgExtKeysEditor*>(Dialog());
                    ASSERT_NE(D, nullptr);
                    Caption = D->getCaption();
                    Scope = D->EdScope->getText();
                    Priority = D->EdPriority->getText();
                    SaveForm(D, "design_ext_keywords_dialog");
                    ClickMiddle(D->EdPriority);
                  },
                  [] {
                    InjectKeyStroke('A', ikControl, 1);
                    // 40000 is a valid integer but above 32767, so it passes the conversion and is
                    // stopped by the range check when Tab leaves the field.
                    InjectText("40000");
                    InjectKeyStroke(VK_TAB, 0, '\t');
                  },
                  // 16 bits only: the value is refused.
                  [&] {
                    RangeMessage = ActiveMessage();
                    InjectKeyStroke(VK_RETURN, 0, '\r');
                  },
                  [] {
                    InjectKeyStroke('A', ikControl, 1);
                    // The upper limit itself is accepted. The text is typed without a click on the
                    // field, so the focus has to be back there after the message.
                    InjectText("32767");
                    InjectKeyStroke(VK_TAB, 0, '\t');
                  },
                  [] {
                    auto* D = dynamic_cast<TDlgExtKeysEditor*>(Dialog());
                    ClickMiddle(D->EdScope);
                  },
                  [] {
                    InjectKeyStroke('A', ikControl, 1);
                    // Zero is a valid scope. The field is not left by Tab this time; the click on
                    // OK takes the value.
                    InjectText("0");
                  },
                  [] { ClickOk(); }});
  ASSERT_TRUE(EditExtKeywordList(&L));
  EXPECT_EQ(Script.Ran(), Script.Count());
  EXPECT_EQ(Caption, "Extended Keywords editor");
  EXPECT_EQ(Scope, "6");
  EXPECT_EQ(Priority, "0");
  EXPECT_EQ(RangeMessage, "The value must lie between -32768 and 32767");
  ASSERT_EQ(L.GetCount(), 1);
  const TExtKeywordInfo I = L.GetKeyInfo(0);
  EXPECT_EQ(+I.Scope, 0);
  EXPECT_EQ(+I.Priority, 32767);
  EXPECT_EQ(+I.ContextNumber, 7);
  EXPECT_EQ(+I.Backgnd, clYellow);
  EXPECT_EQ(I.Options, kWoWholeWordsOnly);
}

TEST_F(KeysDialogTest, TheExtendedStartStopDialogStartsAnEmptyTableWithoutColours) {
  TExtStartStopList L;
  std::string Caption;
  bool Swatches = true;
  TScript Script({[&] {
                    TDlgKeysEditor* D = Dialog();
                    Caption = D->getCaption();
                    // Joined with "or", so one visible swatch is enough to fail.
                    Swatches = D->ShpForegnd->getVisible() || D->ShpBackgnd->getVisible();
                    InjectText("asm");
                    InjectKeyStroke(VK_RETURN, 0, '\r');
                    InjectKeyStroke(VK_RIGHT);
                    InjectText("end");
                    InjectKeyStroke(VK_RETURN, 0, '\r');
                  },
                  [] { ClickMiddle(dynamic_cast<TDlgExtKeysEditor*>(Dialog())->EdScope); },
                  [] {
                    InjectKeyStroke('A', ikControl, 1);
                    InjectText("6");
                    InjectKeyStroke(VK_TAB, 0, '\t');
                  },
                  [] { ClickMiddle(Dialog()->ChkBWholeWords); },
                  [] {
                    SaveForm(Dialog(), "design_ext_start_stop_dialog");
                    ClickOk();
                  }});
  ASSERT_TRUE(EditExtStartStopList(&L));
  EXPECT_EQ(Script.Ran(), Script.Count());
  EXPECT_EQ(Caption, "Extended Start-Stop keys Editor");
  EXPECT_FALSE(Swatches);
  // The defaults differ from those of a plain keyword table: context 1 as there, but colours -1
  // and -1 instead of 0 and 0. Priority was never typed and stays 0.
  TPairRow Want{"asm", "end", kWoWholeWordsOnly, 0, 1, -1, -1, false};
  Want.Scope = 6;
  EXPECT_EQ(ExtPairs(L), (std::vector<TPairRow>{Want}));
}
