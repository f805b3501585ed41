// The editor window's logic without a display: files in and out, the
// questions before anything is lost, the status line and caption, and the
// menu commands reached by their keys or clicked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EditorStatus.h"
#include "EditorWindow.h"
#include "accessories/RiloGutter.h"
#include "platform/win/InputInjection.h"
#include "platform/win/VirtualKeys.h"

namespace fs = std::filesystem;

namespace {

// Drives a TEditorWindow through injected keys, clicks and direct calls, with its questions,
// messages and file choices handled by the fixture instead of dialogs. A test sets Answers and
// Chosen first, acts, and then looks at the memo, the file on disk and the recorded Questions,
// Messages and Purposes. Type and Stroke process the pending messages before they return, so a
// check can follow directly. The recorded lists grow through a whole test, so counts checked near
// its end include earlier steps.
std::string ReadFile(const fs::path& Path) {
  std::ifstream F(Path, std::ios::binary);
  std::stringstream S;
  S << F.rdbuf();
  return S.str();
}

void WriteFile(const fs::path& Path, const std::string& Bytes) {
  std::ofstream F(Path, std::ios::binary | std::ios::trunc);
  F << Bytes;
}

class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("rilo-editor-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
    W = std::make_unique<TEditorWindow>();
    // Answers are used up in order. A question without a prepared answer fails the test and gets
    // Cancel, the reply that drops and overwrites nothing.
    W->Ask = [this](const std::string& Q) {
      Questions.push_back(Q);
      if (Answers.empty()) ADD_FAILURE() << "unexpected question: " << Q;
      const TEditorAnswer A = Answers.empty() ? TEditorAnswer::Cancel : Answers.front();
      if (!Answers.empty()) Answers.pop_front();
      return A;
    };
    W->Tell = [this](const std::string& M) { Messages.push_back(M); };
    // Every request is recorded, even one that is turned down. An empty Chosen acts as a cancelled
    // dialog; otherwise the same path is handed out until a test changes it.
    W->ChooseFile = [this](TFilePurpose P, std::string& Path) {
      Purposes.push_back(P);
      if (Chosen.empty()) return false;
      Path = Chosen;
      return true;
    };
    W->Form()->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    // The window's callbacks use members of this fixture that are declared after W and would be
    // destroyed before it, so the window goes first, while they still exist.
    W.reset();
    fs::remove_all(Dir);
  }

  std::string Path(const std::string& Name) const { return (Dir / Name).string(); }
  // The memo gives CR LF between paragraphs even where the file has a bare LF: a file with alpha
  // and LF reads here as alpha and CR LF.
  std::string Text() { return W->Memo()->GetTextPart(0, W->Memo()->GetTextLen()); }
  void Type(const std::string& S) {
    InjectText(S);
    Application->ProcessMessages();
  }
  void Stroke(Word Vk, Cardinal Mods) {
    InjectKeyStroke(Vk, Mods);
    Application->ProcessMessages();
  }

  fs::path Dir;
  std::unique_ptr<TEditorWindow> W;
  std::deque<TEditorAnswer> Answers;
  std::vector<std::string> Questions, Messages;
  std::vector<TFilePurpose> Purposes;
  std::string Chosen;
};

TEST_F(EditorWindowTest, AnUnchangedFileIsSavedAsItWasRead) {
  // One window serves all rows, so each load must also replace the encoding, mark and line break
  // of the file before it.
  const struct {
    const char* Name;
    std::string Bytes;
  } Cases[] = {
      {"lf", "one\ntwo\n"},
      {"crlf", "one\r\ntwo"},
      {"cr", "one\rtwo\r"},
      {"empty", ""},
      {"blank lines", "\n\n\n"},
      {"utf8 with bom", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\n"},
      {"latin-1 bytes", "caf\xE9\nna\xEFve\n"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    WriteFile(Path(C.Name), C.Bytes);
    ASSERT_TRUE(W->LoadFile(Path(C.Name)));
    EXPECT_FALSE(W->Modified());
    ASSERT_TRUE(W->FileSave());
    EXPECT_EQ(ReadFile(Path(C.Name)), C.Bytes);
  }
  EXPECT_TRUE(Messages.empty());
  EXPECT_TRUE(Questions.empty());
}

TEST_F(EditorWindowTest, TypedTextIsSavedInTheFilesEncoding) {
  WriteFile(Path("u.txt"), "na\xC3\xAFve\n");
  ASSERT_TRUE(W->LoadFile(Path("u.txt")));
  EXPECT_EQ(W->Encoding(), TFileEncoding::Utf8);
  W->Memo()->setSelStart(W->Memo()->GetTextLen());
  Type("caf\xE9 \x80");  // typed in code page 1252
  EXPECT_TRUE(W->Modified());
  ASSERT_TRUE(W->FileSave());
  // Both typed characters grow on saving: E9 becomes C3 A9, and 80, the euro sign, becomes E2 82
  // AC.
  EXPECT_EQ(ReadFile(Path("u.txt")), "na\xC3\xAFve\ncaf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_FALSE(W->Modified());

  // A lone EF before a v is not valid UTF-8, so this file is kept as bytes and the typed E9 is
  // saved as that one byte.
  WriteFile(Path("b.txt"), "na\xEFve\n");
  ASSERT_TRUE(W->LoadFile(Path("b.txt")));
  EXPECT_EQ(W->Encoding(), TFileEncoding::Bytes);
  W->Memo()->setSelStart(W->Memo()->GetTextLen());
  Type("caf\xE9");
  ASSERT_TRUE(W->FileSave());
  EXPECT_EQ(ReadFile(Path("b.txt")), "na\xEFve\ncaf\xE9");
}

TEST_F(EditorWindowTest, CharactersOutsideTheCodePageAreReportedOnceAndSavingOverAsks) {
  // Two characters of three bytes and one of four: 10 bytes, but 3 characters to report and three
  // question marks in the text.
  const std::string Original = "\xE4\xB8\xAD\xE6\x96\x87 and \xF0\x9F\x98\x80\n";
  WriteFile(Path("cjk.txt"), Original);
  ASSERT_TRUE(W->LoadFile(Path("cjk.txt")));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("3 characters"), std::string::npos) << Messages[0];
  EXPECT_EQ(Text(), "?? and ?\r\n");
  EXPECT_TRUE(W->LosesCharacters());

  Answers = {TEditorAnswer::No};
  EXPECT_FALSE(W->FileSave());
  EXPECT_EQ(ReadFile(Path("cjk.txt")), Original) << "the file was saved over without a yes";
  Answers = {TEditorAnswer::Cancel};
  EXPECT_FALSE(W->FileSave());
  EXPECT_EQ(ReadFile(Path("cjk.txt")), Original);
  EXPECT_EQ(Questions.size(), 2u);

  // Saved elsewhere the original stays untouched; no question.
  EXPECT_TRUE(W->SaveTo(Path("copy.txt")));
  EXPECT_EQ(Questions.size(), 2u);
  EXPECT_EQ(ReadFile(Path("copy.txt")), "?? and ?\n");
  EXPECT_EQ(ReadFile(Path("cjk.txt")), Original);

  ASSERT_TRUE(W->LoadFile(Path("cjk.txt")));
  Answers = {TEditorAnswer::Yes};
  EXPECT_TRUE(W->FileSave());
  EXPECT_EQ(ReadFile(Path("cjk.txt")), "?? and ?\n");
  // Nothing left to lose: the next save asks nothing.
  EXPECT_TRUE(W->FileSave());
  // The three questions are those answered with No, Cancel and Yes. Answers is empty by the second
  // save, so a further question would also fail the test in Ask.
  EXPECT_EQ(Questions.size(), 3u);
  EXPECT_EQ(Messages.size(), 2u) << "one report per file read";
}

TEST_F(EditorWindowTest, UnsavedChangesAreKeptSavedOrDroppedAsTheUserSays) {
  WriteFile(Path("a.txt"), "alpha\n");
  ASSERT_TRUE(W->LoadFile(Path("a.txt")));
  // Nothing changed: no question.
  EXPECT_TRUE(W->FileNew());
  EXPECT_TRUE(Questions.empty());

  ASSERT_TRUE(W->LoadFile(Path("a.txt")));
  Type("x");
  Answers = {TEditorAnswer::Cancel};
  EXPECT_FALSE(W->FileNew());
  EXPECT_EQ(Text(), "xalpha\r\n");
  EXPECT_EQ(W->FileName(), Path("a.txt"));
  EXPECT_EQ(Questions.back(), "Save changes to a.txt?");

  // Chosen is set so that a call of ChooseFile made too early would succeed and be recorded; the
  // question has to come first.
  Chosen = Path("a.txt");
  Answers = {TEditorAnswer::Cancel};
  EXPECT_FALSE(W->FileOpen());
  EXPECT_TRUE(Purposes.empty()) << "no file is chosen once the user cancelled";

  Answers = {TEditorAnswer::No};
  EXPECT_TRUE(W->FileNew());
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(ReadFile(Path("a.txt")), "alpha\n");

  Type("fresh");
  Chosen = Path("new.txt");
  Answers = {TEditorAnswer::Yes};  // an untitled text asks where to save it
  EXPECT_TRUE(W->FileNew());
  EXPECT_EQ(Questions.back(), "Save changes to Untitled?");
  EXPECT_EQ(ReadFile(Path("new.txt")), "fresh");

  // Closing the window asks as well; Cancel keeps it open.
  Type("more");
  Answers = {TEditorAnswer::Cancel};
  W->Quit();
  EXPECT_TRUE(W->Form()->getVisible());
  Answers = {TEditorAnswer::No};
  W->Quit();
  EXPECT_FALSE(W->Form()->getVisible());
}

TEST_F(EditorWindowTest, AFailedSaveKeepsTheChangesAndSaysWhy) {
  WriteFile(Path("a.txt"), "alpha\n");
  ASSERT_TRUE(W->LoadFile(Path("a.txt")));
  Type("x");
  // The folder is missing, so the write fails. File name and modified mark must stay those of
  // a.txt, or the next save would go to the wrong place or the change could be dropped without a
  // question.
  const std::string Nowhere = Path("no/such/folder/a.txt");
  EXPECT_FALSE(W->SaveTo(Nowhere));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("cannot write " + Nowhere), std::string::npos) << Messages[0];
  EXPECT_TRUE(W->Modified());
  EXPECT_EQ(W->FileName(), Path("a.txt"));

  // A file that is not the user's to write stays as it is, though its
  // folder would let a new file be renamed over it.
  if (::geteuid() != 0) {
    WriteFile(Path("ro.txt"), "read only\n");
    ::chmod(Path("ro.txt").c_str(), 0444);
    // LoadFile itself asks nothing: the x typed into a.txt is dropped here, and with Answers empty
    // a question would fail the test. The asking is done in FileNew, FileOpen and Quit.
    ASSERT_TRUE(W->LoadFile(Path("ro.txt")));
    Type("x");
    EXPECT_FALSE(W->FileSave());
    EXPECT_NE(Messages.back().find("cannot write " + Path("ro.txt") + ": Permission denied"), std::string::npos)
        << Messages.back();
    EXPECT_EQ(ReadFile(Path("ro.txt")), "read only\n");
    EXPECT_TRUE(W->Modified());
    // Takes this block's message off again, so that the count at the end is 2 with or without it:
    // one from SaveTo, one from the failed FileNew.
    Messages.pop_back();
  }

  // Yes to "save changes?" with a save that fails: nothing is dropped.
  Answers = {TEditorAnswer::No};
  W->FileNew();
  Type("untitled");
  Chosen = Nowhere;
  Answers = {TEditorAnswer::Yes};
  EXPECT_FALSE(W->FileNew());
  EXPECT_EQ(Text(), "untitled");
  EXPECT_TRUE(W->Modified());
  EXPECT_EQ(Messages.size(), 2u);
}

TEST_F(EditorWindowTest, FilesThatCannotBeReadAreReportedAndAMissingOneStartsEmpty) {
  WriteFile(Path("keep.txt"), "kept\n");
  ASSERT_TRUE(W->LoadFile(Path("keep.txt")));
  EXPECT_FALSE(W->LoadFile(Dir.string()));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("Is a directory"), std::string::npos) << Messages[0];
  EXPECT_EQ(Text(), "kept\r\n") << "a failed open leaves the text";
  EXPECT_EQ(W->FileName(), Path("keep.txt"));

  // A missing file counts as loaded: the text is emptied and the name taken over, but the file
  // comes into being only with the first save.
  ASSERT_TRUE(W->LoadFile(Path("later.txt")));
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(fs::exists(Path("later.txt")));
  Type("now");
  ASSERT_TRUE(W->FileSave());
  EXPECT_EQ(ReadFile(Path("later.txt")), "now");
}

TEST_F(EditorWindowTest, TheStatusLineAndCaptionFollowTheCaretAndTheChanges) {
  EXPECT_EQ(W->Form()->getCaption(), "Untitled - rilo edit") << "a new window has nothing to save";
  EXPECT_FALSE(W->Modified());
  WriteFile(Path("s.txt"), "first\nsecond line\n");
  ASSERT_TRUE(W->LoadFile(Path("s.txt")));
  EXPECT_EQ(W->Caption(), "s.txt - rilo edit");
  EXPECT_EQ(W->StatusText(), " Offset 0   Paragraph 1   Line 1   Column 1");
  Stroke(VK_DOWN, 0);
  Stroke(VK_END, 0);
  // The word first and its CR LF take offsets 0 to 6, so line two begins at 7 and its 11
  // characters end at 18. Columns count from 1, hence 12.
  EXPECT_EQ(W->StatusText(), " Offset 18   Paragraph 2   Line 2   Column 12");
  Stroke(VK_HOME, ikShift);
  // The caret moves back to 7 while the selection still reaches 18: 18 - 7 = 11.
  EXPECT_EQ(W->StatusText(), " Offset 7   Paragraph 2   Line 2   Column 1   Selected 11");
  Type("x");
  EXPECT_EQ(W->StatusText(), " Offset 8   Paragraph 2   Line 2   Column 2   Modified");
  EXPECT_EQ(W->Caption(), "*s.txt - rilo edit");
  EXPECT_EQ(W->Form()->getCaption(), "*s.txt - rilo edit");
  ASSERT_TRUE(W->FileSave());
  EXPECT_EQ(W->Form()->getCaption(), "s.txt - rilo edit");
  EXPECT_EQ(W->StatusText(), " Offset 8   Paragraph 2   Line 2   Column 2");
  W->FileNew();
  EXPECT_EQ(W->Form()->getCaption(), "Untitled - rilo edit");
}

TEST_F(EditorWindowTest, TheStatusLineShowsASelectionMadeAroundAStillCaret) {
  WriteFile(Path("m.txt"), "one two three\nfour\n");
  ASSERT_TRUE(W->LoadFile(Path("m.txt")));
  // A click in the memo's line margin selects the display line with its break.
  InjectClick(W->Memo()->getHandle(), mbLeft, 2, 5);
  Application->ProcessMessages();
  ASSERT_EQ(W->Memo()->getSelLength(), 15);
  // The selection of 13 characters and their CR LF runs forward from offset 0 and leaves the caret
  // there, so no caret movement goes with the change; the status line is read after an idle turn.
  Application->HandleMessage();  // nothing left to handle: the window is idle
  EXPECT_EQ(W->StatusText(), " Offset 0   Paragraph 1   Line 1   Column 1   Selected 15");
}

TEST_F(EditorWindowTest, MenuKeysReachTheirCommands) {
  W->Memo()->SetTextBuf("word");
  W->Memo()->setModified(false);
  Stroke('A', ikControl);
  // SelLength is signed and counts from SelStart, where the caret is: -4 selects from 4 back to 0.
  EXPECT_EQ(W->Memo()->getSelLength(), -4);
  Stroke('B', ikControl);
  EXPECT_EQ(Text(), "\x02word\x02");
  Stroke('Z', ikControl);
  EXPECT_EQ(Text(), "word");
  Stroke('Z', ikControl | ikShift);
  EXPECT_EQ(Text(), "\x02word\x02");
  Stroke('A', ikControl);
  Stroke('C', ikControl);
  W->Memo()->setSelStart(W->Memo()->GetTextLen());
  Stroke('V', ikControl);
  const std::string Pasted = Text();
  // The second search starts behind the first word, so it succeeds only if the paste added another
  // one.
  EXPECT_NE(Pasted.find("word", Pasted.find("word") + 4), std::string::npos) << Pasted;

  Chosen = Path("keys.txt");
  Stroke('S', ikControl);
  // The text has no name yet, so Ctrl+S has to ask for one, once and for saving.
  ASSERT_EQ(Purposes.size(), 1u);
  EXPECT_EQ(Purposes[0], TFilePurpose::Save);
  EXPECT_EQ(ReadFile(Path("keys.txt")), Pasted);
  Stroke('N', ikControl);
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(Questions.empty());
}

TEST_F(EditorWindowTest, FormatAndHighlighterItemsChangeTheMemoAndShowTheirState) {
  TRiloMemo* M = W->Memo();
  EXPECT_TRUE(M->getWordWrap());
  EXPECT_TRUE(W->MenuItem("FormatWordWrap")->getChecked());
  W->MenuItem("FormatWordWrap")->Click();
  EXPECT_FALSE(M->getWordWrap());
  EXPECT_FALSE(W->MenuItem("FormatWordWrap")->getChecked());

  const struct {
    const char* Item;
    TAlignment Alignment;
  } Aligns[] = {{"FormatAlignRight", taRightJustify}, {"FormatAlignCenter", taCenter}, {"FormatAlignLeft", taLeftJustify}};
  // After each click all three items are looked at, so a mark left on the item chosen before is
  // found too.
  for (const auto& A : Aligns) {
    W->MenuItem(A.Item)->Click();
    EXPECT_EQ(M->getAlignment(), A.Alignment);
    for (const auto& B : Aligns) EXPECT_EQ(W->MenuItem(B.Item)->getChecked(), B.Alignment == A.Alignment) << B.Item;
  }
  W->MenuItem("FormatJustify")->Click();
  EXPECT_TRUE(M->getJustified());
  EXPECT_TRUE(W->MenuItem("FormatJustify")->getChecked());

  const char* Names[] = {"None", "Extended", "Pascal", "HTML", "URL", "Number"};
  for (const char* N : Names) EXPECT_NE(W->MenuItem(std::string("Highlighter") + N), nullptr) << N;
  M->SetTextBuf("<b>bold</b> text");
  W->MenuItem("HighlighterHTML")->Click();
  EXPECT_NE(M->getHighlighter(), nullptr);
  EXPECT_EQ(W->HighlighterName(), "html");
  EXPECT_TRUE(W->MenuItem("HighlighterHTML")->getChecked());
  EXPECT_FALSE(W->MenuItem("HighlighterNone")->getChecked());
  // Formats every paragraph, 0 to the count minus 1, so that DynCount reflects the highlighter
  // chosen now and not an earlier state.
  M->FormatNow(0, M->GetParCount() - 1, true);
  EXPECT_GT(M->GetParPtr(0)->DynCount, 0) << "the tags are highlighted";
  W->MenuItem("HighlighterNone")->Click();
  EXPECT_EQ(M->getHighlighter(), nullptr);
  M->FormatNow(0, M->GetParCount() - 1, true);
  EXPECT_EQ(M->GetParPtr(0)->DynCount, 0) << "no highlighter, no styles";
}

TEST_F(EditorWindowTest, FindNextSelectsTheNextMatchAndSaysWhenThereIsNone) {
  W->Memo()->SetTextBuf("one two one");
  W->Memo()->setSelStart(0);
  W->Memo()->setSelStart(0);
  W->Memo()->setSelLength(3);
  W->Find();  // takes the selected word
  // Find has taken the word by now; going back to 0 lets the first FindNext return the match at 0
  // to 3.
  W->Memo()->setSelStart(0);
  EXPECT_TRUE(W->FindNext());
  EXPECT_EQ(W->Memo()->getSelText(), "one");
  EXPECT_TRUE(W->FindNext());
  // The second match covers 8 to 11, and SelStart stands at its end. The search does not start
  // over at the top, so the third call finds nothing.
  EXPECT_EQ(W->Memo()->getSelStart(), 11);
  EXPECT_FALSE(W->FindNext());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Cannot find \"one\"");
}

TEST_F(EditorWindowTest, ExportWritesTheStyledTextAsRtfAndHtml) {
  // The literal is split after the first 02 because the b of bold would be read as a hex digit.
  W->Memo()->SetTextBuf("\x02" "bold\x02 plain");
  Chosen = Path("out.rtf");
  EXPECT_TRUE(W->ExportTo(TFilePurpose::ExportRtf));
  const std::string Rtf = ReadFile(Path("out.rtf"));
  EXPECT_EQ(Rtf.compare(0, 5, "{\\rtf"), 0) << Rtf.substr(0, 40);
  EXPECT_NE(Rtf.find("\\b"), std::string::npos);
  Chosen = Path("out.html");
  EXPECT_TRUE(W->ExportTo(TFilePurpose::ExportHtml));
  const std::string Html = ReadFile(Path("out.html"));
  EXPECT_NE(Html.find("bold"), std::string::npos);
  EXPECT_NE(Html.find("<B>bold</B>"), std::string::npos) << Html;
  // A failed export has still asked for its path first, so Purposes gets a third entry and
  // Messages its only one.
  Chosen = Path("no/folder/out.rtf");
  EXPECT_FALSE(W->ExportTo(TFilePurpose::ExportRtf));
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Purposes, (std::vector<TFilePurpose>{TFilePurpose::ExportRtf, TFilePurpose::ExportHtml,
                                                 TFilePurpose::ExportRtf}));
}

}  // namespace

namespace {

TEST_F(EditorWindowTest, TheGutterStandsBesideTheMemoAndTheViewMenuHidesIt) {
  TRiloGutter* G = W->Gutter();
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->getRiloMemo(), W->Memo());
  EXPECT_TRUE(G->getVisible());
  EXPECT_EQ(W->Memo()->getLeft(), G->getLeft() + G->getWidth()) << "the memo starts where the gutter ends";
  EXPECT_TRUE(W->MenuItem("ViewGutter")->getChecked());
  W->MenuItem("ViewGutter")->Click();
  EXPECT_FALSE(G->getVisible());
  EXPECT_FALSE(W->MenuItem("ViewGutter")->getChecked());
  EXPECT_EQ(W->Memo()->getLeft(), 0) << "the memo takes the gutter's place";
  W->MenuItem("ViewGutter")->Click();
  EXPECT_TRUE(G->getVisible());
  W->MenuItem("ViewParagraphNumbers")->Click();
  EXPECT_TRUE(G->getParagraphNumbers());
  // These items are only looked up, not clicked, so what they open is not checked here.
  for (const char* Name : {"ToolsLinesEditor", "ToolsKeywords", "ToolsStartStopKeys"})
    EXPECT_NE(W->MenuItem(Name), nullptr) << Name;
}

}  // namespace
