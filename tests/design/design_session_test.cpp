// A form file opened for designing: its components in design mode, the
// property editors reporting to the session, the form written back; and the
// designer window driven through its controls.
#include <memory>

#include "DesignSupport.h"
#include "design/DesignSession.h"
#include "design/DesignerForm.h"
#include "design/KeysEditorDialog.h"
#include "editing/Rilomemo.h"
#include "highlighters/ExtHighlighter.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StringGrid.h"

namespace {

// Opens a form file in a TDesignSession, changes it through property editors and the palette, and
// checks both the live components and the saved text. The first tests call the session directly;
// later ones click through the TFrmDesigner window on top of it. A dialog holds up the call that
// opens it until it closes, so a TScript with the steps for it has to exist before that call.
// Saved results are checked by reading the file again, often through a second session.
const std::string kSample = std::string(RILO_SOURCE_DIR) + "/samples/design_form.rfm";

// Each test works on its own copy of the sample, so saving leaves the sample unchanged and it can
// serve as the text to compare with.
class DesignSessionTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    Form = Dir.File("form.rfm");
    std::filesystem::copy_file(kSample, Form);
  }
  TDesignScratch Dir;
  std::string Form;
};

// Looks up the active form anew on each call, so every script step gets the dialog that is up when
// the step runs, not when the script was made.
TDlgKeysEditor* KeysDialog() {
  auto* D = dynamic_cast<TDlgKeysEditor*>(ActiveDialog());
  EXPECT_NE(D, nullptr) << "no keys dialog is up";
  return D;
}

}  // namespace

TEST_F(DesignSessionTest, TheFormIsReadDesignedAndWrittenBackAsItWas) {
  TDesignSession S(Form);
  std::vector<std::string> Names;
  for (TComponent* C : S.DesignedComponents()) {
    Names.push_back(C->getName());
    EXPECT_TRUE(C->IsDesigning()) << C->getName();
    EXPECT_FALSE(C->IsLoading()) << C->getName();
  }
  EXPECT_EQ(Names, (std::vector<std::string>{"RiloMemo1", "ExtHighlighter1", "OOPHighlighter1", "RiloToRTF1",
                                             "RiloToHTML1"}));
  // The name is given in lower case on purpose: the lookup ignores case.
  auto* Memo = dynamic_cast<TRiloMemo*>(S.FindDesigned("rilomemo1"));
  ASSERT_NE(Memo, nullptr);
  EXPECT_EQ(Memo->getParent(), S.getForm());
  // The highlighter named in the file must resolve to the very object in this session, although it
  // is listed after the memo that refers to it.
  EXPECT_EQ(Memo->getHighlighter(), S.FindDesigned("ExtHighlighter1"));
  EXPECT_EQ(Memo->getKeywords()->GetCount(), 2);
  // Setting properties while reading the file must not count as a change by the user.
  EXPECT_FALSE(S.IsModified());
  // Read and written again, the form file is the same text.
  EXPECT_EQ(S.FormText(), ReadWholeFile(kSample));
}

TEST_F(DesignSessionTest, AnEditorsChangeMarksTheFormAndSavingWritesIt) {
  TDesignSession S(Form);
  Integer Told = 0;
  S.OnModified = [&](TObject*) { ++Told; };
  auto* H = dynamic_cast<TExtHighlighter*>(S.FindDesigned("ExtHighlighter1"));
  auto Editor = S.EditorOf(H, "Keywords");
  // The steps run inside the modal loop that Edit starts: choose the cell in row 1, type the word,
  // press OK. Row 1 becomes keyword 1, counted from zero, as the check after saving shows.
  TScript Script({[] { ClickCell(KeysDialog()->StrGKeys, 0, 1); },
                  [] { InjectText("world"); },
                  [] { ClickMiddle(KeysDialog()->OKBtn); }});
  Editor->Edit();
  // Edit returns once the dialog is closed. A lower count would mean that it closed before all the
  // steps had their turn.
  EXPECT_EQ(Script.Ran(), Script.Count());
  EXPECT_TRUE(S.IsModified());
  // The whole dialog counts as one change: the session is told once, not for each key typed.
  EXPECT_EQ(Told, 1);
  S.Save();
  EXPECT_FALSE(S.IsModified());
  // A second session reads the file afresh, so the checks below see what was saved and not what S
  // holds in memory.
  TDesignSession Again(Form);
  auto* H2 = dynamic_cast<TExtHighlighter*>(Again.FindDesigned("ExtHighlighter1"));
  ASSERT_EQ(H2->getKeywords()->GetCount(), 2);
  EXPECT_EQ(H2->getKeywords()->Get(1), "world");
  // The new word took the attributes of the one above it.
  EXPECT_EQ(+H2->getKeywords()->GetKeyInfo(1).Backgnd, clYellow);
  // Asking for a property that the session has no editor for throws; it does not give back an
  // empty editor.
  EXPECT_THROW(S.EditorOf(H, "Separators"), EPropertyError);
}

TEST_F(DesignSessionTest, ANewComponentGetsTheFirstFreeNameAndAPlaceOnTheForm) {
  TDesignSession S(Form);
  auto Memo = PaletteClassOf(S.FindDesigned("RiloMemo1"));
  ASSERT_TRUE(Memo);
  TComponent* Added = S.AddComponent(*Memo);
  // RiloMemo1 is taken by the sample, so 2 is the first free number.
  EXPECT_EQ(Added->getName(), "RiloMemo2");
  EXPECT_TRUE(Added->IsDesigning());
  EXPECT_EQ(dynamic_cast<TControl*>(Added)->getParent(), S.getForm());
  EXPECT_TRUE(S.IsModified());
  // FormText gives the current state of the form, so the new memo appears in it without a save.
  EXPECT_NE(S.FormText().find("RiloMemo2 <TRiloMemo>"), std::string::npos);
}

TEST_F(DesignSessionTest, TheDesignerWindowListsComponentsAndOpensTheirEditors) {
  TDesignSession S(Form);
  // The window works on the session through a pointer, so S is declared first and outlives W.
  TFrmDesigner W(nullptr, &S);
  W.Show();
  std::vector<std::string> Items;
  for (Integer I = 0; I < W.LstComponents->Count(); ++I) Items.push_back(W.LstComponents->getItems()->Strings(I));
  EXPECT_EQ(Items, (std::vector<std::string>{"RiloMemo1: TRiloMemo", "ExtHighlighter1: TExtHighlighter",
                                             "OOPHighlighter1: TOOPHighlighter", "RiloToRTF1: TRiloToRTF",
                                             "RiloToHTML1: TRiloToHTML"}));
  EXPECT_EQ(W.PaletteButtons.size(), PaletteClasses("VSK").size());
  EXPECT_EQ(W.getCaption(), "Rilo Designer - form.rfm");
  // The memo's three editors with their texts.
  EXPECT_EQ(W.GrdProperties->getRowCount(), 4);
  EXPECT_EQ(W.GrdProperties->getCells(0, 2), "Keywords");
  EXPECT_EQ(W.GrdProperties->getCells(1, 3), "(TStartStopKeyList)");
  SaveForm(&W, "design_designer_window");
  // The export component: none; the Edit button has nothing to open.
  ClickAt(W.LstComponents, 20, W.LstComponents->ItemRect(3).Top + 4);
  Pump();
  EXPECT_EQ(W.SelectedComponent(), S.FindDesigned("RiloToRTF1"));
  EXPECT_EQ(W.GrdProperties->getCells(0, 1), "");
  EXPECT_FALSE(W.BtnEdit->getEnabled());
  // The memo's start-stop keys edited from the window: the caption marks the change.
  ClickAt(W.LstComponents, 20, W.LstComponents->ItemRect(0).Top + 4);
  Pump();
  ClickCell(W.GrdProperties, 0, 3);
  Pump();
  // Made before the click on Edit, since the dialog runs its own loop while that click is being
  // handled.
  TScript Script({[] { ClickMiddle(KeysDialog()->ChkBBold); }, [] { ClickMiddle(KeysDialog()->OKBtn); }});
  ClickMiddle(W.BtnEdit);
  Pump();
  EXPECT_EQ(Script.Ran(), Script.Count());
  EXPECT_EQ(W.getCaption(), "Rilo Designer - form.rfm *");
  auto* Memo = dynamic_cast<TRiloMemo*>(S.FindDesigned("RiloMemo1"));
  // The script clicked only the bold box, so italic has to come through from the style the entry
  // already had.
  EXPECT_EQ(Memo->getStartStopKeys()->Items(0)->Style, kStyleBold | kStyleItalic);
  // Closing asks about the change; Cancel keeps the window, No closes it unsaved.
  std::string Asked;
  // The question is read within the step, while the message box is up; after the click on Close
  // has been handled it is gone.
  TScript Cancel({[&] {
    Asked = ActiveMessage();
    InjectKeyStroke(VK_ESCAPE, 0, 27);
  }});
  ClickMiddle(W.BtnClose);
  Pump();
  EXPECT_EQ(Asked, "Save changes to form.rfm?");
  EXPECT_TRUE(W.getVisible());
  TScript No({[] { InjectKeyStroke('N', 0, 'n'); }});
  ClickMiddle(W.BtnClose);
  Pump();
  EXPECT_FALSE(W.getVisible());
  // Neither the edit nor closing with No may touch the file, so it still equals the sample.
  EXPECT_EQ(ReadWholeFile(Form), ReadWholeFile(kSample));
}

TEST_F(DesignSessionTest, ThePaletteOfTheWindowPutsAComponentOnTheForm) {
  TDesignSession S(Form);
  TFrmDesigner W(nullptr, &S);
  W.Show();
  // The button of the extended highlighter (its hint names the class).
  TSpeedButton* Ext = nullptr;
  // The button is found by its hint, so the test does not depend on the order of the palette.
  for (TSpeedButton* B : W.PaletteButtons)
    if (B->getHint() == "TExtHighlighter") Ext = B;
  ASSERT_NE(Ext, nullptr);
  ClickMiddle(Ext);
  Pump();
  ASSERT_NE(S.FindDesigned("ExtHighlighter2"), nullptr);
  // A component added from the palette is selected at once, and the grid shows its properties
  // without a further click.
  EXPECT_EQ(W.SelectedComponent(), S.FindDesigned("ExtHighlighter2"));
  EXPECT_EQ(W.GrdProperties->getCells(0, 1), "Keywords");
  // Save writes it; the caption loses its mark.
  ClickMiddle(W.BtnSave);
  Pump();
  EXPECT_EQ(W.getCaption(), "Rilo Designer - form.rfm");
  EXPECT_NE(ReadWholeFile(Form).find("ExtHighlighter2 <TExtHighlighter>"), std::string::npos);
}

TEST_F(DesignSessionTest, EveryPaletteComponentPutOnTheFormComesBackFromTheSavedFile) {
  // Names and classes are kept as strings because the components go away with the first session,
  // which ends with the inner block before the file is opened again.
  std::vector<std::pair<std::string, std::string>> Added;
  {
    TDesignSession S(Form);
    for (const TComponentClass& C : PaletteClasses("VSK")) {
      TComponent* New = S.AddComponent(C);
      EXPECT_EQ(New->ClassName(), C.ClassName);
      EXPECT_TRUE(New->IsDesigning()) << C.ClassName;
      Added.emplace_back(New->getName(), C.ClassName);
    }
    S.Save("");
  }
  TDesignSession Again(Form);
  for (const auto& [Name, Class] : Added) {
    TComponent* C = Again.FindDesigned(Name);
    ASSERT_NE(C, nullptr) << Name;
    EXPECT_EQ(C->ClassName(), Class);
    EXPECT_TRUE(C->IsDesigning()) << Name;
  }
  EXPECT_FALSE(Again.IsModified());
}
