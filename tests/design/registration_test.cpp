// What the package registers with the designer (the palette, the property
// editors with their texts and attributes, the palette pictures), and what
// each property editor does to its component and to the designer.
#include <memory>

#include "DesignSupport.h"
#include "accessories/RiloGutter.h"
#include "accessories/Rilodb.h"
#include "accessories/rmprint.h"
#include "design/HighlighterPropertyEditors.h"
#include "design/KeysEditorDialog.h"
#include "design/LinesEditorForm.h"
#include "editing/Rilomemo.h"
#include "highlighters/ExtHighlighter.h"
#include "highlighters/HtmlHighlighter.h"
#include "highlighters/NumberHighlighter.h"
#include "highlighters/OOPHighlighter.h"
#include "highlighters/URLHighlighter.h"
#include "io/RiloToFormat.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/StringGrid.h"
#include "platform/SysUtils.h"
#include "platform/graphics/Bitmap.h"

namespace {

using RegistrationTest = DesignTest;

// Keeps the order and any duplicates of the input, so comparing the result with a literal list
// checks the order of registration as well as the members.
std::vector<std::string> Names(const std::vector<TComponentClass>& Classes) {
  std::vector<std::string> Out;
  for (const TComponentClass& C : Classes) Out.push_back(C.ClassName);
  return Out;
}

// The property editor of Component's property Name, for a selection of that component.
std::unique_ptr<TPropertyEditor> EditorOf(TComponent* Component, const std::string& Name, TFormDesigner* Designer) {
  // A property without a registered editor gives an empty pointer instead of a failure here, which
  // is why some callers assert the result before they call Edit().
  const auto Binding = FindPropertyEditor(Component, Name);
  if (!Binding) return nullptr;
  return MakePropertyEditor(*Binding, Designer, {Component});
}

// Looks the dialog up afresh on each call, since it is there only while an editor's Edit() is
// running. Call it from inside a script step, not from the body of a test. The cast also checks
// that the dialog on top is the keys editor and not some other one.
TDlgKeysEditor* KeysDialog() {
  auto* D = dynamic_cast<TDlgKeysEditor*>(ActiveDialog());
  EXPECT_NE(D, nullptr) << "no keys dialog is up";
  return D;
}

}  // namespace

TEST_F(RegistrationTest, EveryComponentIsOnThePageVSKWithItsPicture) {
  EXPECT_EQ(std::string(kPalettePage), "VSK");
  const auto Pages = PalettePages();
  EXPECT_NE(std::find(Pages.begin(), Pages.end(), "VSK"), Pages.end());
  // Vector equality compares position by position, so this pins the order on the page too. A newly
  // registered class has to be added here and to the count at the end of the test.
  EXPECT_EQ(Names(PaletteClasses("VSK")),
            (std::vector<std::string>{"TRiloMemo", "TRiloGutter", "TRiloMemoPrinter", "TURLHighlighter",
                                      "THtmlHighlighter", "TNumberHighlighter", "TOOPHighlighter", "TExtHighlighter",
                                      "TDBRiloMemo", "TRiloToRTF", "TRiloToHTML"}));
  // The components made in the loop are handed to this owner, and the test deletes none of them
  // itself.
  TComponent Owner(nullptr);
  for (const TComponentClass& C : PaletteClasses("VSK")) {
    // The class makes what it names, and the form reader knows it by that name.
    TComponent* Made = C.Create(&Owner);
    EXPECT_EQ(Made->ClassName(), C.ClassName);
    EXPECT_TRUE(FindComponentClass(C.ClassName)) << C.ClassName;
    EXPECT_EQ(PalettePageOf(C.ClassName), "VSK");
    // Every class but the number highlighter has a picture named after it.
    std::unique_ptr<TBitmap> Picture(LoadPaletteBitmap(C.ClassName));
    // Checks both directions at once: a missing picture fails for ten of the classes, and a
    // picture that turns up for TNumberHighlighter fails as well.
    EXPECT_EQ(Picture != nullptr, C.ClassName != "TNumberHighlighter") << C.ClassName;
    if (Picture) {
      EXPECT_EQ(Picture->getWidth(), 24);
    }
  }
  // Every picture belongs to a registered class.
  for (const char* R : {"TRILOMEMO", "TDBRILOMEMO", "TRILOGUTTER", "TRILOMEMOPRINTER", "TRILOTOHTML", "TRILOTORTF",
                        "TEXTHIGHLIGHTER", "THTMLHIGHLIGHTER", "TOOPHIGHLIGHTER", "TURLHIGHLIGHTER"}) {
    // The pictures go by upper-case names while the classes are registered in mixed case, so the
    // match below compares UpperCase(ClassName), for example "TRiloMemo" with "TRILOMEMO".
    EXPECT_TRUE(HasPaletteBitmap(R)) << R;
    const auto Classes = PaletteClasses("VSK");
    EXPECT_TRUE(std::any_of(Classes.begin(), Classes.end(),
                            [&](const TComponentClass& C) { return UpperCase(C.ClassName) == R; }))
        << R;
  }
  // Registering again changes nothing.
  Register();
  EXPECT_EQ(PaletteClasses("VSK").size(), 11u);
}

// Takes each editor through the same path the designer would: look up the binding by component and
// property, make the editor from it, then read its texts. No dialog is opened here; the tests
// further down call Edit().
TEST_F(RegistrationTest, ThePropertyEditorsShowFixedTextsAndOfferTheirDialogs) {
  // One row per registered editor. Make builds the component under a given owner; the other fields
  // are the names and texts expected for its property.
  struct Case {
    std::function<TComponent*(TComponent*)> Make;
    const char* Property;
    const char* Editor;
    const char* Type;
    const char* Value;
  };
  // Type and Value are separate columns because the shown text does not follow from the property
  // type: a TOOPKeywordList and a TExtKeywordList both show "(TKeywordList)", and a
  // TExtStartStopList shows "(TExtStartStopKeyList)".
  const Case Cases[] = {
      {[](TComponent* O) { return new TRiloMemo(O); }, "Lines", "TRiloLinesProperty", "TStrings", "(TStrings)"},
      {[](TComponent* O) { return new TRiloMemo(O); }, "Keywords", "TKeywordsProperty", "TKeywordList",
       "(TKeywordList)"},
      {[](TComponent* O) { return new TRiloMemo(O); }, "StartStopKeys", "TStartStopKeysProperty", "TStartStopKeyList",
       "(TStartStopKeyList)"},
      {[](TComponent* O) { return new TOOPHighlighter(O); }, "Keywords", "TOOPKeywordsProperty", "TOOPKeywordList",
       "(TKeywordList)"},
      {[](TComponent* O) { return new TExtHighlighter(O); }, "Keywords", "TExtKeywordsProperty", "TExtKeywordList",
       "(TKeywordList)"},
      {[](TComponent* O) { return new TExtHighlighter(O); }, "StartStopKeys", "TExtStartStopProperty",
       "TExtStartStopList", "(TExtStartStopKeyList)"},
  };
  TComponent Owner(nullptr);
  TCountingDesigner Designer(&Owner);
  for (const Case& C : Cases) {
    TComponent* Component = C.Make(&Owner);
    const auto Binding = FindPropertyEditor(Component, C.Property);
    // Has to be an assertion that stops the test, because the lines below dereference Binding.
    ASSERT_TRUE(Binding) << C.Editor;
    EXPECT_EQ(Binding->EditorClass.ClassName, C.Editor);
    EXPECT_EQ(Binding->PropertyType, C.Type);
    auto Editor = MakePropertyEditor(*Binding, &Designer, {Component});
    EXPECT_EQ(Editor->ClassName(), C.Editor);
    EXPECT_EQ(Editor->GetValue(), C.Value) << C.Editor;
    EXPECT_EQ(Editor->GetAttributes(), (TPropertyAttributes{paDialog, paAutoUpdate})) << C.Editor;
    EXPECT_EQ(Editor->GetName(), C.Property);
    // A typed value is no list: refused.
    try {
      // The failure on the next line is reached only if SetValue returns normally. An exception of
      // another type is not caught here and fails the test by itself.
      Editor->SetValue("begin");
      ADD_FAILURE() << C.Editor << " took a typed value";
    } catch (const EPropertyError& E) {
      EXPECT_STREQ(E.what(), "Invalid property value");
    }
  }
  // Covers all six editors together: neither reading their texts nor refusing a typed value may
  // count as a change to the form.
  EXPECT_EQ(Designer.ModifiedCount, 0);
  // The memo's three editors in the order they were registered; the other
  // components have none.
  TRiloMemo Memo(nullptr);
  std::vector<std::string> MemoProps;
  for (const auto& B : PropertyEditorsFor(&Memo)) MemoProps.push_back(B.PropertyName);
  EXPECT_EQ(MemoProps, (std::vector<std::string>{"Lines", "Keywords", "StartStopKeys"}));
  THtmlHighlighter Html(nullptr);
  TURLHighlighter Url(nullptr);
  TNumberHighlighter Number(nullptr);
  TRiloToRTF Rtf(nullptr);
  TRiloToHTML ToHtml(nullptr);
  TRiloGutter Gutter(nullptr);
  TRiloMemoPrinter Printer(nullptr);
  // The element type is spelled out because the pointers are to different classes, from which no
  // common type could be deduced.
  for (TComponent* C : std::initializer_list<TComponent*>{&Html, &Url, &Number, &Rtf, &ToHtml, &Gutter, &Printer})
    EXPECT_TRUE(PropertyEditorsFor(C).empty()) << C->ClassName();
  // The data-aware memo is a memo: its tables take the memo's editors.
  TDBRiloMemo DBMemo(nullptr);
  std::vector<std::string> DBMemoProps;
  for (const auto& B : PropertyEditorsFor(&DBMemo)) DBMemoProps.push_back(B.PropertyName);
  EXPECT_EQ(DBMemoProps, MemoProps);
}

// Pairs each editor class with a component it was not registered for. Edit() must check the
// component's class before it shows anything, so the test expects the exception and also that no
// dialog was ever up.
TEST_F(RegistrationTest, AnEditorAppliedToAnotherClassFailsWithTheInvalidCastBeforeAnyDialog) {
  struct Case {
    const char* Editor;
    TPropertyEditorClass Class;
    std::function<TComponent*(TComponent*)> Make;
  };
  const Case Cases[] = {
      {"Lines on a highlighter", EditorClassOf<TRiloLinesProperty>(),
       [](TComponent* O) { return new TExtHighlighter(O); }},
      {"Keywords on a highlighter", EditorClassOf<TKeywordsProperty>(),
       [](TComponent* O) { return new TExtHighlighter(O); }},
      {"StartStopKeys on an export component", EditorClassOf<TStartStopKeysProperty>(),
       [](TComponent* O) { return new TRiloToRTF(O); }},
      {"the Pascal keywords on an extended highlighter", EditorClassOf<TOOPKeywordsProperty>(),
       [](TComponent* O) { return new TExtHighlighter(O); }},
      {"the extended keywords on the Pascal highlighter", EditorClassOf<TExtKeywordsProperty>(),
       [](TComponent* O) { return new TOOPHighlighter(O); }},
      {"the extended pairs on a memo", EditorClassOf<TExtStartStopProperty>(),
       [](TComponent* O) { return new TRiloMemo(O); }},
  };
  TComponent Owner(nullptr);
  TCountingDesigner Designer(&Owner);
  for (const Case& C : Cases) {
    bool DialogSeen = false;
    // If a dialog does come up, Escape closes it, so a broken check shows as a failed expectation
    // instead of a test that waits for input.
    TWhenIdle Watch([&] {
      DialogSeen = ActiveDialog() != nullptr;
      if (DialogSeen) InjectKeyStroke(VK_ESCAPE, 0, 27);
    });
    // The editor is made straight from its class, because a lookup by component and property would
    // not yield these mismatched pairs. The property name is the same in every row; only the
    // component's class matters to the cast.
    auto Editor = C.Class.Create(&Designer, {C.Make(&Owner)}, "Keywords", "");
    try {
      Editor->Edit();
      ADD_FAILURE() << C.Editor << ": no error";
    } catch (const EInvalidCast& E) {
      EXPECT_STREQ(E.what(), "Invalid class typecast") << C.Editor;
    }
    EXPECT_FALSE(DialogSeen) << C.Editor;
  }
  EXPECT_EQ(Designer.ModifiedCount, 0);
}

TEST_F(RegistrationTest, TheMemosKeywordEditorReappliesTheKeywordsAndTellsTheDesigner) {
  TForm Form(nullptr);
  auto* Memo = new TRiloMemo(&Form);
  Memo->setParent(&Form);
  Memo->SetTextBuf("begin x end");
  Form.Show();
  TCountingDesigner Designer(&Form);
  auto Editor = EditorOf(Memo, "Keywords", &Designer);
  ASSERT_TRUE(Editor);
  // Cancel: nothing changes, nothing is reported.
  {
    // The steps are set up before Edit() because Edit() returns only once the dialog is closed.
    // Comparing Ran() with Count() afterwards proves that the typing and the click took place;
    // without it, "nothing changed" would also hold if no step had run.
    TScript Script({[] { InjectText("end"); }, [] { ClickMiddle(KeysDialog()->CancelBtn); }});
    Editor->Edit();
    EXPECT_EQ(Script.Ran(), Script.Count());
    EXPECT_EQ(Memo->getKeywords()->GetCount(), 0);
    EXPECT_EQ(Designer.ModifiedCount, 0);
  }
  // OK: the keyword is in the table and in the text at once (context 1).
  {
    TScript Script({[] { InjectText("end"); }, [] { ClickMiddle(KeysDialog()->OKBtn); }});
    Editor->Edit();
    ASSERT_EQ(Memo->getKeywords()->GetCount(), 1);
    EXPECT_EQ(Designer.ModifiedCount, 1);
    Pump();
    // In "begin x end" the word "end" covers offsets 8 to 10, so 9 lies inside the new keyword,
    // while 3 lies inside "begin", which is in no table and keeps context 0.
    Memo->setSelStart(9);
    EXPECT_EQ(Memo->GetSelContext(), 1);
    Memo->setSelStart(3);
    EXPECT_EQ(Memo->GetSelContext(), 0);
  }
  // The pairs' editor likewise.
  auto Pairs = EditorOf(Memo, "StartStopKeys", &Designer);
  TScript Script({[] {
                    InjectText("x");
                    InjectKeyStroke(VK_RETURN, 0, '\r');
                  },
                  [] { ClickMiddle(KeysDialog()->ChkBBold); },
                  [] { ClickMiddle(KeysDialog()->OKBtn); }});
  Pairs->Edit();
  ASSERT_EQ(Memo->getStartStopKeys()->getCount(), 1);
  EXPECT_EQ(Memo->getStartStopKeys()->Items(0)->Style, kStyleBold);
  // The designer is shared with the keyword edits above, so the count is cumulative: one for the
  // confirmed keyword and one for the pair.
  EXPECT_EQ(Designer.ModifiedCount, 2);
  // The region reaches the end of the text, with the pair's context 1.
  Pump();
  Memo->setSelStart(11);
  EXPECT_EQ(Memo->GetSelContext(), 1);
}

// The edit goes to the highlighter, not to the memo, and the memo has to show it because the
// highlighter is attached to it. Both editors are run against one designer: the first is
// confirmed, the second cancelled.
TEST_F(RegistrationTest, TheExtendedHighlightersEditorsReapplyItsMemos) {
  TForm Form(nullptr);
  auto* H = new TExtHighlighter(&Form);
  auto* Memo = new TRiloMemo(&Form);
  Memo->setParent(&Form);
  Memo->SetTextBuf("say hello");
  Memo->setHighlighter(H);
  Form.Show();
  TCountingDesigner Designer(&Form);
  auto Editor = EditorOf(H, "Keywords", &Designer);
  TScript Script({[] { InjectText("hello"); }, [] { ClickMiddle(KeysDialog()->OKBtn); }});
  Editor->Edit();
  ASSERT_EQ(H->getKeywords()->GetCount(), 1);
  EXPECT_EQ(Designer.ModifiedCount, 1);
  Pump();
  // "hello" starts at offset 4 of "say hello", so 7 is inside it. The context 1 can only have come
  // through the highlighter's table, as no keyword was given to the memo itself.
  Memo->setSelStart(7);
  EXPECT_EQ(Memo->GetSelContext(), 1);
  auto Pairs = EditorOf(H, "StartStopKeys", &Designer);
  TScript Cancelled({[] { InjectText("say"); }, [] { ClickMiddle(KeysDialog()->CancelBtn); }});
  Pairs->Edit();
  EXPECT_EQ(H->getStartStopKeys()->getCount(), 0);
  // Still the one change from the keyword edit; the cancelled pairs add none.
  EXPECT_EQ(Designer.ModifiedCount, 1);
}

// The dialog works on a copy of the table in which rows can be removed and renamed, whereas the
// highlighter's word list is fixed. On OK the attributes therefore have to be matched by word and
// not by row number. The script shifts the rows on purpose so that a copy by position would be
// noticed.
TEST_F(RegistrationTest, ThePascalKeywordsTakeBackOnlyAttributesEachForItsOwnWord) {
  TOOPHighlighter H(nullptr);
  TExtKeywordList* Table = H.getKeywords();
  const Integer Count = Table->GetCount();
  // This and the next entry are taken before the dialog runs and serve as the reference for what
  // must be unchanged afterwards.
  const TExtKeywordInfo Array = Table->GetKeyInfo(1);  // "array", a reserved word
  const TExtKeywordInfo Asm = Table->GetKeyInfo(80);   // "ASM", an assembler word
  TCountingDesigner Designer;
  auto Editor = EditorOf(&H, "Keywords", &Designer);
  ASSERT_TRUE(Editor);
  std::string FirstRow;
  // The first row ("and") made italic, the second ("array") removed, the
  // third ("as") renamed, and a word added at the end.
  TScript Script({[&] {
                    // Read while the dialog is up, and checked after Edit() returns. The click
                    // that follows needs no selection first, since the first row is the current
                    // one when the dialog opens.
                    FirstRow = KeysDialog()->StrGKeys->getCells(0, 0);
                    ClickMiddle(KeysDialog()->ChkBItalic);
                  },
                  [] {
                    TStringGrid* G = KeysDialog()->StrGKeys;
                    // Column 0, row 1, which is "array" at this point. The offset of 5 puts the
                    // click inside the cell and off its border.
                    const TRect R = G->CellRect(0, 1);
                    ClickAt(G, R.Left + 5, R.Top + 5);
                  },
                  [] { ClickMiddle(KeysDialog()->BtnRemove); },
                  // A click on the current cell (now "as") opens its editor.
                  [] {
                    TStringGrid* G = KeysDialog()->StrGKeys;
                    const TRect R = G->CellRect(0, 1);
                    ClickAt(G, R.Left + 5, R.Top + 5);
                  },
                  [] {
                    // Ctrl+A selects the whole cell text, so the typing replaces "as" instead of
                    // adding to it; Return then ends the cell edit.
                    InjectKeyStroke('A', ikControl, 1);
                    InjectText("renamed");
                    InjectKeyStroke(VK_RETURN, 0, '\r');
                  },
                  [] { ClickMiddle(KeysDialog()->OKBtn); }});
  Editor->Edit();
  // Without this, a script that stopped early could leave the table untouched and let most of the
  // checks below pass.
  EXPECT_EQ(Script.Ran(), Script.Count());
  EXPECT_EQ(FirstRow, "and");
  EXPECT_EQ(Designer.ModifiedCount, 1);
  // The table keeps its words and its length.
  ASSERT_EQ(Table->GetCount(), Count);
  // The renamed row matches no word of the table, so "as" stays as it was and "renamed" does not
  // enter the list.
  EXPECT_EQ(Table->Get(0), "and");
  EXPECT_EQ(Table->Get(1), "array");
  EXPECT_EQ(Table->Get(2), "as");
  // "and" got the edit; "array", removed from the copy, and every later word
  // keep their own attributes instead of taking their neighbours'.
  EXPECT_EQ(Table->GetKeyInfo(0).Style, kStyleBold | kStyleItalic);
  EXPECT_EQ(Table->GetKeyInfo(1).Style, Array.Style);
  // Entries 79 and 80 lie on either side of a change of attributes. With "array" gone, row 79 of
  // the copy holds the word of entry 80, so copying by position would give entry 79 its
  // neighbour's context. The unary plus promotes small integer types to int, so a failure prints
  // numbers and not characters.
  EXPECT_EQ(+Table->GetKeyInfo(79).ContextNumber, 1);
  EXPECT_EQ(+Table->GetKeyInfo(80).ContextNumber, +Asm.ContextNumber);
  EXPECT_EQ(+Table->GetKeyInfo(80).Backgnd, +Asm.Backgnd);
  // Scope and priority are no part of what is copied back.
  EXPECT_EQ(+Table->GetKeyInfo(80).Scope, 6);
  // Cancel takes nothing back.
  TScript Cancelled({[] { ClickMiddle(KeysDialog()->ChkBItalic); }, [] { ClickMiddle(KeysDialog()->CancelBtn); }});
  // The dialog opens again with "and" already italic, so this click would take the italic away;
  // Cancel must leave both bold and italic in the table.
  Editor->Edit();
  EXPECT_EQ(Table->GetKeyInfo(0).Style, kStyleBold | kStyleItalic);
  EXPECT_EQ(Designer.ModifiedCount, 1);
}

// Three runs of the same editor on one memo: applied then cancelled, confirmed without a change,
// and confirmed with one. Only the last may be reported, and each run starts from the text the
// previous one left, so their order matters.
TEST_F(RegistrationTest, TheLinesEditorTellsTheDesignerOnlyOfAChangeThatStays) {
  TForm Form(nullptr);
  auto* Memo = new TRiloMemo(&Form);
  Memo->setParent(&Form);
  Memo->SetTextBuf("one");
  TCountingDesigner Designer(&Form);
  auto Editor = EditorOf(Memo, "Lines", &Designer);
  // A lambda and not a stored pointer, because the form is looked up anew by each step while it is
  // shown.
  auto Lines = [] { return ShownForm<TFrmRiloLines>(); };
  // Types into the form's own memo, not the component's. The caret goes to the end first, so there
  // is no selection to replace and the text is appended.
  auto Append = [&](const char* Text) {
    TRiloMemo* M = Lines()->getEditorMemo();
    M->setSelStart(M->GetTextLen());
    M->setSelText(Text);
  };
  // Apply comes before Cancel so that the test covers a change that was already applied: the memo
  // must be back at "one" and the designer must hear nothing.
  TScript Cancelled({[&] { Append(" two"); }, [&] { ClickMiddle(Lines()->BtnApply); },
                     [&] { ClickMiddle(Lines()->BtnCancel); }});
  Editor->Edit();
  EXPECT_EQ(Designer.ModifiedCount, 0);
  EXPECT_EQ(Memo->GetTextPart(0, Memo->GetTextLen()), "one");
  TScript Unchanged({[&] { ClickMiddle(Lines()->BtnOk); }});
  Editor->Edit();
  EXPECT_EQ(Designer.ModifiedCount, 0);
  TScript Confirmed({[&] { Append(" two"); }, [&] { ClickMiddle(Lines()->BtnOk); }});
  Editor->Edit();
  EXPECT_EQ(Designer.ModifiedCount, 1);
  EXPECT_EQ(Memo->GetTextPart(0, Memo->GetTextLen()), "one two");
}

// Changing the style of the whole keyword group asks first when the component is being designed.
// The test answers the box once with Cancel and once with OK, and checks the group's style and a
// word of the table each time.
TEST_F(RegistrationTest, ThePascalGroupChangeAsksInAMessageBoxAtDesignTime) {
  // The question is asked through this hook, so without it there would be no box to answer and the
  // rest would prove nothing.
  ASSERT_TRUE(TOOPHighlighter::ConfirmChange);
  TComponent Form(nullptr);
  // Set before the highlighter is created, since the highlighter takes the design state from its
  // owner; the assertion below confirms it did.
  Form.SetDesigning(true);
  // Owned by a designed form, the highlighter is designed too.
  auto* H = new TOOPHighlighter(&Form);
  ASSERT_TRUE(H->IsDesigning());
  std::string Asked;
  // Cancel has to come first. It expects the initial bold to survive, and after an OK the group
  // would already be italic.
  for (const Integer Answer : {mrCancel, mrOk}) {
    // Installed before setStyle, because that call does not return until the box is answered. The
    // callback records the question and then presses Return for OK or Escape for Cancel.
    TWhenIdle Answering([&] {
      Asked = ActiveMessage();
      if (Answer == mrOk)
        InjectKeyStroke(VK_RETURN, 0, '\r');
      else
        InjectKeyStroke(VK_ESCAPE, 0, 27);
    });
    H->getKeywordsOOP()->setStyle(TFontStyles{TFontStyle::fsItalic});
    EXPECT_EQ(Asked, "Are you sure you want to change the style of all your OOP keywords?");
    const TFontStyles Want = Answer == mrOk ? TFontStyles{TFontStyle::fsItalic} : TFontStyles{TFontStyle::fsBold};
    EXPECT_EQ(H->getKeywordsOOP()->getStyle(), Want);
    // Entry 0 of the table must follow the group: it turns italic only when the group did, and
    // stays bold after Cancel.
    EXPECT_EQ(H->getKeywords()->GetKeyInfo(0).Style, Answer == mrOk ? kStyleItalic : kStyleBold);
  }
}
