// The standard dialogs, driven through their controls as a person would:
// message boxes, opening and saving files, finding, fonts, colours, and the
// print dialog.
#include <fstream>

#include "ControlsSupport.h"
#include "PrintSupport.h"
#include "platform/SysUtils.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ColorDialog.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/FindDialog.h"
#include "platform/controls/FontDialog.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MessageDialog.h"
#include "platform/gdi/Gdi.h"
#include "platform/printers/PrintDialog.h"
#include "platform/printers/Printer.h"

namespace {

// Runs each dialog against scripted input and checks what it returns. A modal call does not return
// until it is answered, so the input is arranged beforehand, through TWhenIdle or through OnShow
// with steps posted to TLater, and the expectations after the call look at the outcome. Steps that
// must see the effect of earlier input are posted from inside the step before them. The find
// dialog is the exception: its Execute returns while the form is still up, so that test runs
// straight down and pumps messages itself. Part and ActiveMessage reach the controls by component
// name.
template <typename T>
T* Part(TForm* Form, const char* Name) {
  auto* C = dynamic_cast<T*>(Form->FindComponent(Name));
  // A missing name and a control of another type both end up as null here. The failure is recorded
  // with the name, but the test goes on and the caller still receives null.
  EXPECT_NE(C, nullptr) << Name;
  return C;
}

// The message box that is up now (the active form) and its text.
std::string ActiveMessage() {
  TForm* F = Screen->getActiveForm();
  // With no active form, or one without a "Message" label, the answer is an empty string, so a box
  // that never came up shows as a text mismatch in the caller.
  if (!F) return "";
  auto* L = dynamic_cast<TLabel*>(F->FindComponent("Message"));
  return L ? L->getCaption() : "";
}

}  // namespace

TEST_F(ControlsTest, MessageBoxesAnswerWithTheButtonChosen) {
  struct Case {
    const char* Name;
    TMsgDlgButtons Buttons;
    // A function and not a key code, because a case may need one key, two keys or a mouse click.
    std::function<void()> Input;
    Integer Expected;
  };
  const Case Cases[] = {
      {"Enter: OK is the default", mbOKCancel, [] { InjectKeyStroke(VK_RETURN, 0, '\r'); }, mrOk},
      {"Escape: Cancel", mbOKCancel, [] { InjectKeyStroke(VK_ESCAPE, 0, 27); }, mrCancel},
      {"Escape without Cancel: No", TMsgDlgButtons{mbYes, mbNo}, [] { InjectKeyStroke(VK_ESCAPE, 0, 27); }, mrNo},
      {"a letter without Alt", mbYesNoCancel, [] { InjectChar('n'); }, mrNo},
      {"Tab to the second button and Space", mbYesNoCancel,
       [] {
         InjectKeyStroke(VK_TAB, 0, '\t');
         InjectKeyStroke(VK_SPACE, 0, ' ');
       },
       mrNo},
      {"a click on Retry", mbAbortRetryIgnore,
       [] {
         // The button is looked up when the input runs; the box does not exist yet while the table
         // is being built.
         auto* B = dynamic_cast<TButton*>(Screen->getActiveForm()->FindComponent("Retry"));
         ClickMiddle(B);
       },
       mrRetry},
  };
  for (const Case& C : Cases) {
    std::string Seen;
    // Has to be in place before MessageDlg, which returns only once the box is answered. The text
    // is read before the input is sent, since the input closes the box.
    TWhenIdle Drive([&] {
      Seen = ActiveMessage();
      C.Input();
    });
    EXPECT_EQ(MessageDlg("Replace the file?", mtConfirmation, C.Buttons), C.Expected) << C.Name;
    EXPECT_EQ(Seen, "Replace the file?") << C.Name;
  }
  // The caption follows the kind; MessageBox answers IDs.
  TForm* F = CreateMessageDialog("Disk full", mtError, TMsgDlgButtons{mbOK});
  EXPECT_EQ(F->getCaption(), "Error");
  EXPECT_GE(F->getClientWidth(), 2 * 12 + 75);
  // CreateMessageDialog leaves the form to its caller, so the test deletes it.
  delete F;
  TWhenIdle Drive([] { InjectKeyStroke(VK_RETURN, 0, '\r'); });
  // MB_DEFBUTTON2 makes the second of Yes, No and Cancel the default, so the Enter injected above
  // answers IDNO and not IDYES.
  EXPECT_EQ(MessageBox("Save changes?", "Editor", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
}

TEST_F(ControlsTest, AMessageBoxPicture) {
  TForm* F = CreateMessageDialog("The document has been changed.\nSave the changes before closing?", mtWarning,
                                 mbYesNoCancel);
  F->Show();
  const std::string Path = SaveForm(F, "controls_message_box");
  // The icon's yellow and the message's black are there.
  EXPECT_GT(CountColour(F->getHandle(), TRect(12, 12, 44, 44), RGB(255, 255, 0)), 100);
  // Counts dark pixels to the right of the icon, whose rectangle ends at x = 44. The mask keeps
  // the low byte of the colour, which is red, so the icon's yellow (red 255) would not count while
  // black text does.
  Integer Ink = 0;
  for (Integer Y = 12; Y < 40; ++Y)
    for (Integer X = 56; X < F->getWidth(); ++X) Ink += (GetWindowPixel(F->getHandle(), X, Y) & 0xFF) < 100;
  EXPECT_GT(Ink, 100) << "the message";
  delete F;
}

namespace {

// A folder with a few files and a subfolder.
struct Files {
  TScratchDir Dir;
  Files() {
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a dialog lists them. The names mix upper and lower case and include a dot
    // file to exercise matching, sorting and hiding.
    for (const char* N : {"notes.txt", "README.TXT", "picture.png", ".hidden.txt"}) std::ofstream(Dir.File(N)) << "x";
    // Must come before inner.txt is written, because opening a stream does not create folders.
    std::filesystem::create_directory(Dir.File("sub"));
    std::ofstream(Dir.File("sub/inner.txt")) << "y";
  }
};

}  // namespace

TEST_F(ControlsTest, AnOpenDialogListsFiltersAndChooses) {
  Files Fs;
  TOpenDialog D(nullptr);
  D.setFilter("Text files|*.TXT|All files|*.*");
  D.setDefaultExt("TXT");
  D.setInitialDir(Fs.Dir.Path);
  D.setOptions(D.getOptions() + TOpenOptions{ofPathMustExist, ofFileMustExist});
  std::vector<std::string> Listed, AfterType, InSub;
  TLater Later;
  // Declared ahead of OnShow, which refers to it, and assigned further down. That is early enough
  // because nothing calls it until Execute runs.
  std::function<void(TForm*)> IntoSub;
  D.OnShow = [&](TObject*) {
    TForm* F = D.getForm();
    auto* List = Part<TListBox>(F, "FileList");
    for (Integer I = 0; I < List->Count(); ++I) Listed.push_back(List->getItems()->Strings(I));
    // Another filter from the combo box.
    Part<TComboBox>(F, "FilterCombo")->setItemIndex(1);
    // Called directly, in place of the event a person's choice would raise, so that the list is
    // filled again for the new filter.
    Part<TComboBox>(F, "FilterCombo")->OnChange(nullptr);
    for (Integer I = 0; I < List->Count(); ++I) AfterType.push_back(List->getItems()->Strings(I));
    // A name that does not exist: refused with a message (answered below), the dialog stays.
    Part<TEdit>(F, "FileNameEdit")->setText("missing");
    Part<TEdit>(F, "FileNameEdit")->SetFocus();
    InjectKeyStroke(VK_RETURN, 0, '\r');
    // F is copied into the callback because it is a local of the OnShow handler, which has
    // returned by the time the callback runs; a reference to it would dangle.
    Later.Post([&, F] {
      EXPECT_NE(ActiveMessage().find("File not found."), std::string::npos) << ActiveMessage();
      InjectKeyStroke(VK_RETURN, 0, '\r');
      Later.Post([&, F] { IntoSub(F); });
    });
  };
  IntoSub = [&](TForm* F) {
    {
      // Into the subfolder by a double click, and its file by name.
      auto* L = Part<TListBox>(F, "FileList");
      // Folders are listed with a trailing slash, so the search text needs it too.
      L->setItemIndex(L->getItems()->IndexOf("sub/"));
      L->OnDblClick(L);
      for (Integer I = 0; I < L->Count(); ++I) InSub.push_back(L->getItems()->Strings(I));
      Part<TEdit>(F, "FileNameEdit")->SetFocus();
      Part<TEdit>(F, "FileNameEdit")->setText("inner");  // the default extension is added
      InjectKeyStroke(VK_RETURN, 0, '\r');
    }
  };
  ASSERT_TRUE(D.Execute());
  // The order is the parent, folders, then files sorted without regard to case; a plain byte order
  // would put README.TXT before notes.txt. The first filter drops picture.png, and .hidden.txt is
  // absent although it matches the mask.
  EXPECT_EQ(Listed, (std::vector<std::string>{"../", "sub/", "notes.txt", "README.TXT"}));
  EXPECT_EQ(AfterType, (std::vector<std::string>{"../", "sub/", "notes.txt", "picture.png", "README.TXT"}));
  EXPECT_EQ(InSub, (std::vector<std::string>{"../", "inner.txt"}));
  // The default extension, matched without regard to case as the filter is.
  EXPECT_EQ(D.getFileName(), Fs.Dir.File("sub/inner.txt"));
  // The filter index counts from 1 while the combo box counts from 0, so item 1 chosen above is
  // filter 2.
  EXPECT_EQ(D.getFilterIndex(), 2);
  EXPECT_EQ(D.getFiles()->Count(), 1);
}

TEST_F(ControlsTest, ASaveDialogAsksBeforeReplacing) {
  Files Fs;
  TSaveDialog D(nullptr);
  D.setInitialDir(Fs.Dir.Path);
  D.setOptions(TOpenOptions{ofOverwritePrompt, ofHideReadOnly});
  TLater Later;
  std::string Asked;
  D.OnShow = [&](TObject*) {
    TForm* F = D.getForm();
    EXPECT_EQ(F->getCaption(), "Save As");
    EXPECT_EQ(Part<TButton>(F, "OkButton")->getCaption(), "&Save");
    Part<TEdit>(F, "FileNameEdit")->setText("notes.txt");
    ClickMiddle(Part<TButton>(F, "OkButton"));
    // Both steps are posted now and rely on running in order: the first answers the question about
    // notes.txt, the second needs the save dialog back before it types another name.
    Later.Post([&] {
      Asked = ActiveMessage();
      InjectKeyStroke('N', 0, 'n');  // No: back to the dialog
    });
    Later.Post([&, F] {
      Part<TEdit>(F, "FileNameEdit")->setText("new.txt");
      ClickMiddle(Part<TButton>(F, "OkButton"));
    });
  };
  ASSERT_TRUE(D.Execute());
  EXPECT_NE(Asked.find("notes.txt already exists."), std::string::npos) << Asked;
  EXPECT_EQ(D.getFileName(), Fs.Dir.File("new.txt"));
  // Cancel leaves FileName alone.
  D.OnShow = [&](TObject*) { InjectKeyStroke(VK_ESCAPE, 0, 27); };
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.getFileName(), Fs.Dir.File("new.txt"));
  EXPECT_TRUE(MatchesMask("Name.TXT", "*.txt"));
  // "*.*" takes in names without a dot as well.
  EXPECT_TRUE(MatchesMask("Makefile", "*.*"));
  // The mask has to cover the whole name, so ".txt" in the middle is not enough.
  EXPECT_FALSE(MatchesMask("a.txt.bak", "*.txt"));
  EXPECT_TRUE(MatchesMask("data1.csv", "data?.CSV"));
}

TEST_F(ControlsTest, TheFindDialogStaysOpenAndReportsEachSearch) {
  TFindDialog D(nullptr);
  D.setOptions(TFindOptions{frDown, frHideWholeWord});
  std::vector<std::string> Found;
  D.OnFind = [&](TObject*) {
    Found.push_back(D.getFindText() + (D.getOptions().Contains(frDown) ? " down" : " up") +
                    (D.getOptions().Contains(frMatchCase) ? " case" : ""));
  };
  // Returns at once with the form still showing, so no posted callbacks are needed from here on.
  EXPECT_TRUE(D.Execute());
  TForm* F = D.getForm();
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(F->getVisible());
  EXPECT_FALSE(Part<TCheckBox>(F, "WholeWordCheck")->getVisible());
  EXPECT_FALSE(Part<TButton>(F, "FindNextButton")->getEnabled()) << "nothing typed yet";
  // Typed without setting the focus first, which also shows that the dialog opens with the focus
  // in its text box.
  InjectText("needle");
  InjectKeyStroke(VK_RETURN, 0, '\r');
  InjectKeyStroke('C', ikAlt, 'c');  // Match case
  InjectKeyStroke('U', ikAlt, 'u');  // Up
  InjectKeyStroke('F', ikAlt, 'f');  // Find Next
  // The keys only take effect here. Enter searches with the initial options and gives "needle
  // down"; Alt+C and Alt+U then change them before Alt+F, giving "needle up case".
  Pump();
  EXPECT_EQ(Found, (std::vector<std::string>{"needle down", "needle up case"}));
  EXPECT_TRUE(D.Showing());
  InjectKeyStroke(VK_ESCAPE, 0, 27);
  Pump();
  EXPECT_FALSE(D.Showing());
  // Shown again with what was typed.
  D.Execute();
  EXPECT_EQ(Part<TEdit>(D.getForm(), "FindEdit")->getText(), "needle");
  D.CloseDialog();
}

TEST_F(ControlsTest, TheFontDialogChangesTheFontOnlyOnOk) {
  TFontDialog D(nullptr);
  D.getFont()->setName("Liberation Sans");
  D.getFont()->setSize(10);
  TLater Later;
  std::function<void(TForm*)> Answer;
  D.OnShow = [&](TObject*) {
    TForm* F = D.getForm();
    auto* Face = Part<TEdit>(F, "FaceEdit");
    EXPECT_EQ(Face->getText(), "Liberation Sans");
    Face->SetFocus();
    // Selected so that the typed name replaces "Liberation Sans" instead of being added to it.
    Face->SelectAll();
    InjectText("Liberation Mo");  // the list follows what is typed
    Later.Post([&, F] {
      auto* List = Part<TListBox>(F, "FaceList");
      EXPECT_EQ(List->getItems()->Strings(List->getItemIndex()), "Liberation Mono");
      List->setItemIndex(List->getItemIndex());
      List->OnClick(List);
      Part<TListBox>(F, "StyleList")->setItemIndex(3);
      Part<TListBox>(F, "StyleList")->OnClick(nullptr);
      Part<TCheckBox>(F, "UnderlineCheck")->setChecked(true);
      Part<TComboBox>(F, "ColorCombo")->setItemIndex(9);  // red
      Part<TComboBox>(F, "ColorCombo")->OnChange(nullptr);
      Part<TEdit>(F, "SizeEdit")->setText("big");
      ClickMiddle(Part<TButton>(F, "OkButton"));
      // Posted from within this step so that it runs after the click has brought up the message
      // about the size.
      Later.Post([&, F] { Answer(F); });
    });
  };
  Answer = [&](TForm* F) {
    {
      EXPECT_EQ(ActiveMessage(), "Size must be a number.");
      InjectKeyStroke(VK_RETURN, 0, '\r');
      Later.Post([&, F] {
        SaveForm(F, "controls_font_dialog");
        Part<TEdit>(F, "SizeEdit")->setText("14");
        ClickMiddle(Part<TButton>(F, "OkButton"));
      });
    }
  };
  ASSERT_TRUE(D.Execute());
  // The same pointer is read again after the cancelled run, which proves that this very font kept
  // size 14 although 30 had been typed.
  TFont* R = D.getFont();
  EXPECT_EQ(R->getName(), "Liberation Mono");
  EXPECT_EQ(R->getSize(), 14);
  // Bold and italic come from item 3 of the style list, underline from its own check box.
  EXPECT_EQ(R->getStyle(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline}));
  EXPECT_EQ(R->getColor(), clRed);
  D.OnShow = [&](TObject*) {
    Part<TEdit>(D.getForm(), "SizeEdit")->setText("30");
    InjectKeyStroke(VK_ESCAPE, 0, 27);
  };
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(R->getSize(), 14);
}

TEST_F(ControlsTest, TheColorDialogChoosesBySwatchOrByParts) {
  TColorDialog D(nullptr);
  D.setColor(clRed);
  TLater Later;
  D.OnShow = [&](TObject*) {
    TForm* F = D.getForm();
    EXPECT_EQ(Part<TEdit>(F, "RedEdit")->getText(), "255");
    // The basic grid has the focus on red's swatch (row 1, column 0); Right and Down move.
    InjectKeyStroke(VK_RIGHT);
    InjectKeyStroke(VK_DOWN);
    Later.Post([&, F] {
      // Row 2, column 1 of the swatches: red 255, green 128, blue 64.
      EXPECT_EQ(Part<TEdit>(F, "RedEdit")->getText(), "255");
      EXPECT_EQ(Part<TEdit>(F, "GreenEdit")->getText(), "128");
      EXPECT_EQ(Part<TEdit>(F, "BlueEdit")->getText(), "64");
      Part<TEdit>(F, "RedEdit")->setText("12");
      Part<TEdit>(F, "GreenEdit")->setText("34");
      Part<TEdit>(F, "BlueEdit")->setText("56");
      ClickMiddle(Part<TButton>(F, "AddCustomButton"));
      InjectKeyStroke(VK_RETURN, 0, '\r');  // the focused button takes Enter: a second custom colour
      ClickMiddle(Part<TButton>(F, "OkButton"));
    });
  };
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(D.getColor(), static_cast<TColor>(RGB(12, 34, 56)));
  // Custom colours are kept as hexadecimal red, green, blue: 12, 34, 56 become 0C, 22, 38. The
  // colour was added twice, by click and by Enter, so A and B hold it and C is still white.
  EXPECT_EQ(D.getCustomColors()->Values("ColorA"), "0C2238");
  EXPECT_EQ(D.getCustomColors()->Values("ColorB"), "0C2238");
  EXPECT_EQ(D.getCustomColors()->Values("ColorC"), "FFFFFF");
  // Kept custom colours come back; a part that is no number is refused.
  D.OnShow = [&](TObject*) {
    TForm* F = D.getForm();
    Part<TEdit>(F, "BlueEdit")->setText("300");
    InjectKeyStroke(VK_RETURN, 0, '\r');
    Later.Post([&] {
      EXPECT_EQ(ActiveMessage(), "Enter a number between 0 and 255.");
      InjectKeyStroke(VK_RETURN, 0, '\r');
      // Escape waits for another turn so that it reaches the colour dialog and not the message
      // that Enter is closing.
      Later.Post([] { InjectKeyStroke(VK_ESCAPE, 0, 27); });
    });
  };
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.getColor(), static_cast<TColor>(RGB(12, 34, 56)));
}

TEST_F(ControlsTest, ThePrintDialogChoosesPagesAndPaperForThePrinter) {
  TScratchDir Dir;
  auto* Mine = new TPrinter;
  Mine->setLpstatPath(Dir.File("none"));
  // SetPrinter hands back the printer it replaces. Old is kept so that the last line can put it
  // back and delete Mine, which that second call returns.
  TPrinter* Old = SetPrinter(Mine);
  TPrintDialog D(nullptr);
  // Only page numbers are allowed, which is why the Selection choice is expected to be disabled.
  D.setOptions(TPrintDialogOptions{poPageNums});
  D.setMinPage(1);
  D.setMaxPage(3);
  D.setFromPage(1);
  D.setToPage(3);
  TLater Later;
  std::string Refused;
  D.OnShow = [&](TObject*) {
    TForm* F = D.getForm();
    EXPECT_FALSE(Part<TRadioButton>(F, "SelectionRadio")->getEnabled());
    EXPECT_TRUE(Part<TRadioButton>(F, "AllRadio")->getChecked());
    EXPECT_EQ(Part<TComboBox>(F, "PrinterCombo")->getText(), "PDF file");
    Part<TEdit>(F, "FileEdit")->setText(Dir.File("chosen.pdf"));
    auto* From = Part<TEdit>(F, "FromEdit");
    From->SetFocus();
    From->SelectAll();
    InjectText("2");  // typing a page chooses the page range
    // Beyond the maximum page of 3, so Enter is refused with a message and the dialog stays for
    // the second posted step to correct.
    Part<TEdit>(F, "ToEdit")->setText("9");
    InjectKeyStroke(VK_RETURN, 0, '\r');
    Later.Post([&] {
      Refused = ActiveMessage();
      InjectKeyStroke(VK_RETURN, 0, '\r');
    });
    Later.Post([&, F] {
      Part<TEdit>(F, "ToEdit")->setText("3");
      auto* Paper = Part<TComboBox>(F, "PaperCombo");
      Paper->setItemIndex(Paper->getItems()->IndexOf("Letter"));
      Part<TRadioButton>(F, "LandscapeRadio")->setChecked(true);
      Part<TEdit>(F, "CopiesEdit")->setText("2");
      SaveForm(F, "controls_print_dialog");
      InjectKeyStroke(VK_RETURN, 0, '\r');
    });
  };
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(Refused, "This value is not within the page range.\nEnter a number between 1 and 3.");
  EXPECT_EQ(D.getPrintRange(), prPageNums);
  EXPECT_EQ(D.getFromPage(), 2);
  EXPECT_EQ(D.getToPage(), 3);
  EXPECT_EQ(D.getCopies(), 2);
  // The printer took the paper: its pages are Letter, landscape, now.
  EXPECT_EQ(Mine->getFileName(), Dir.File("chosen.pdf"));
  EXPECT_EQ(Mine->getPaperSize(), DMPAPER_LETTER);
  EXPECT_EQ(Mine->getOrientation(), poLandscape);
  // Letter is 11 inches wide in landscape, and 11 x 300 dots per inch is 3300; upright it would be
  // 8.5 x 300 = 2550.
  EXPECT_EQ(GetDeviceCaps(Mine->getHandle(), PHYSICALWIDTH), 3300);
  EXPECT_EQ(Mine->getCopies(), 2);
  // Cancel changes nothing.
  D.OnShow = [&](TObject*) {
    Part<TRadioButton>(D.getForm(), "PortraitRadio")->setChecked(true);
    InjectKeyStroke(VK_ESCAPE, 0, 27);
  };
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(Mine->getOrientation(), poLandscape);
  delete SetPrinter(Old);
}
