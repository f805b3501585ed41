// The menu entry points: Print runs the print dialog on a fresh snapshot of
// the memo and prints what was chosen; cancelling prints nothing.
#include "PrintFixture.h"
#include "accessories/PrintMemo.h"
#include "platform/ControlsSupport.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/printers/PrintDialog.h"

namespace {

// PrintMemo does not return until its dialog is closed, so a test first posts what to do in the
// dialog and then calls PrintMemo; the dialog's own message loop runs the posted body. The text of
// 120 lines fills 3 pages.
class PrintMenu : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    DrainQueue();
    ResetClickHistory();
    // The path lies in the test's own folder, so the machine's lpstat is not the one asked for
    // printers.
    Printer()->setLpstatPath(Dir.File("no-lpstat"));
    FiftyLinesPerPage();
    SetText(NumberedLines(120, "L"));
  }
  // Runs Body in the print dialog once it is up.
  void InDialog(std::function<void(TForm*)> Body) {
    // Body is copied into the posted call, which runs after InDialog has returned.
    FLater.Post([this, Body] {
      TForm* F = Screen->getActiveForm();
      ASSERT_NE(F, nullptr);
      ASSERT_NE(F->FindComponent("PagesRadio"), nullptr) << "the print dialog is up";
      Body(F);
    });
  }
  // Gives null when the form has no component of that name or it is of another class.
  template <typename T>
  static T* Part(TForm* F, const char* Name) {
    return dynamic_cast<T*>(F->FindComponent(Name));
  }
  TLater FLater;
};

TEST_F(PrintMenu, PrintsThePagesChosenInTheDialog) {
  // Starts as true, so the check after the dialog also fails if the body did not run.
  bool SelectionOffered = true;
  InDialog([&](TForm* F) {
    SelectionOffered = Part<TRadioButton>(F, "SelectionRadio")->getEnabled();
    // The dialog comes up with the last page of the fresh layout filled in.
    EXPECT_EQ(Part<TEdit>(F, "ToEdit")->getText(), "3");
    Part<TEdit>(F, "FromEdit")->setText("2");
    Part<TEdit>(F, "ToEdit")->setText("2");
    Part<TRadioButton>(F, "PagesRadio")->setChecked(true);
    ClickMiddle(Part<TButton>(F, "OkButton"));
  });
  EXPECT_TRUE(PrintMemo(MP.get(), Memo.get()));
  EXPECT_FALSE(SelectionOffered) << "no selection, no selection choice";
  EXPECT_EQ(PdfInfo(Pdf, "Pages"), "1");
  EXPECT_EQ(BodyWords(Pdf).at(0).at(0).Text, "L51");
}

TEST_F(PrintMenu, PrintsTheSelectionAndTheTextAsItIsNow) {
  MP->Print();  // an older snapshot
  SetText("one two three four");
  // The selection starts after the 4 characters of "one ".
  Memo->setSelStart(4);
  Memo->setSelLength(9);  // "two three"
  InDialog([&](TForm* F) {
    auto* Selection = Part<TRadioButton>(F, "SelectionRadio");
    EXPECT_TRUE(Selection->getEnabled());
    Selection->setChecked(true);
    ClickMiddle(Part<TButton>(F, "OkButton"));
  });
  EXPECT_TRUE(PrintMemo(MP.get(), Memo.get()));
  EXPECT_EQ(Joined(BodyWords(Pdf).at(0)), "twothree");
  // All pages afterwards: the whole text again.
  InDialog([&](TForm* F) { ClickMiddle(Part<TButton>(F, "OkButton")); });
  EXPECT_TRUE(PrintMemo(MP.get(), Memo.get()));
  EXPECT_EQ(Joined(BodyWords(Pdf).at(0)), "onetwothreefour");
}

TEST_F(PrintMenu, CancellingPrintsNothing) {
  InDialog([&](TForm* F) { ClickMiddle(Part<TButton>(F, "CancelButton")); });
  EXPECT_FALSE(PrintMemo(MP.get(), Memo.get()));
  EXPECT_FALSE(std::filesystem::exists(Pdf));
}

}  // namespace
