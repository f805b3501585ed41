// rilo edit on an X server of the test's own, used from outside as a person
// and other programs would: xdotool types, clicks and drags, xclip hands it
// text and reads its selections, xwd reads its window back. The editor says
// what happens through --report (its status line, caption and dialogs), so
// that the tests wait for conditions instead of sleeping.
#include "platform/x11_support.h"

#ifdef RILO_HAVE_X11

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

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

// Where things are in the window (DejaVu Sans 11 pt): the menu bar's 21
// pixels, then display lines of 19 pixels; the text starts right of the
// 44-pixel gutter and the memo's margin.
constexpr int kTextLeft = 53;
int LineY(int Line) { return 21 + 19 * Line + 9; }

class EditorX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* Tool : {"Xvfb", "xdotool", "xclip", "xwd"})
      if (!OnPath(Tool)) GTEST_SKIP() << Tool << " is not installed (Debian packages xvfb, xdotool, xclip, x11-apps)";
    Server = std::make_unique<TXvfb>();
    ASSERT_TRUE(Server->Started()) << "Xvfb did not start";
    Dpy = XOpenDisplay(Server->Name().c_str());
    ASSERT_NE(Dpy, nullptr);
    Dir = fs::temp_directory_path() / ("rilo-edit-x11-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
  }
  void TearDown() override {
    Editor.reset();
    if (Dpy) XCloseDisplay(Dpy);
    Server.reset();
    if (!Dir.empty()) fs::remove_all(Dir);
  }

  // Starts the editor (on File when not empty) and waits until its window
  // shows with the keyboard (with Keyboard false: until it says it shows).
  void Start(const std::string& File, bool Keyboard = true) {
    std::vector<std::string> Args{RILO_EXE, "edit", "--report"};
    if (!File.empty()) Args.push_back(File);
    Editor = std::make_unique<TProbe>(*Server, Args);
    Seen.clear();
    const std::string Line = Editor->Await("window ", 20000);
    ASSERT_NE(Line, "") << "the editor did not come up";
    Xid = std::strtoul(Line.c_str() + 7, nullptr, 10);
    if (Keyboard) {
      ASSERT_TRUE(HasKeyboard(Xid)) << "the editor's window is not shown with the keyboard";
      // The caption names the file once it is loaded. Taking that line here
      // means a later wait for the saved caption sees only a new one.
      if (!File.empty()) {
        ASSERT_TRUE(AwaitCaption(fs::path(File).filename().string() + " - rilo edit")) << "the file did not load";
      }
    }
  }

  // Waits until the server shows the window and gives it the keyboard.
  bool HasKeyboard(unsigned long Wnd) {
    for (int I = 0; I < 1000 && Wnd; ++I) {
      XWindowAttributes A;
      Window Focus = 0;
      int Revert = 0;
      XGetInputFocus(Dpy, &Focus, &Revert);
      if (XGetWindowAttributes(Dpy, Wnd, &A) && A.map_state == IsViewable && Focus == Wnd) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // The window other than the editor's that gets the keyboard (a dialog
  // that opens); 0 when none does within five seconds.
  unsigned long AwaitOtherWindow() {
    for (int I = 0; I < 500; ++I) {
      Window Focus = 0;
      int Revert = 0;
      XGetInputFocus(Dpy, &Focus, &Revert);
      if (Focus != 0 && Focus != Xid && Focus != PointerRoot) return Focus;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }

  // The first report line not looked at yet by a wait for Prefix that
  // starts with Prefix and contains Part (with Exact: is Prefix + Part);
  // "" when none comes within the time. Each prefix has its own place in
  // the lines, so waiting for one kind of line passes over no other kind.
  std::string Await(const std::string& Prefix, const std::string& Part = "", int TimeoutMs = 15000,
                    bool Exact = false) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    size_t& At = Seen[Prefix];
    for (;;) {
      const std::vector<std::string>& Lines = Editor->Lines();
      while (At < Lines.size()) {
        const std::string& L = Lines[At++];
        if (L.compare(0, Prefix.size(), Prefix) != 0) continue;
        if (Exact ? L == Prefix + Part : L.find(Part) != std::string::npos) return L;
      }
      if (std::chrono::steady_clock::now() >= End) return "";
      Editor->Await("", 50);  // reads what comes next
    }
  }
  bool AwaitCaption(const std::string& Caption) { return !Await("caption ", Caption, 15000, true).empty(); }
  // Waits for a dialog with this caption to come up with the keyboard.
  bool AwaitDialog(const std::string& Caption) {
    const std::string L = Await("dialog " + Caption + " ");
    if (L.empty()) return false;
    return HasKeyboard(std::strtoul(L.c_str() + 8 + Caption.size(), nullptr, 10));
  }

  TToolResult Tool(std::vector<std::string> Args, const std::string* In = nullptr, bool Capture = true) {
    return RunTool(Args, Server->Env(), In, Capture);
  }
  void Xdo(std::vector<std::string> Args) {
    Args.insert(Args.begin(), "xdotool");
    EXPECT_EQ(Tool(Args).ExitCode, 0);
  }
  void Key(const std::string& Keys) { Xdo({"key", "--delay", "30", Keys}); }
  void Type(const std::string& Utf8) { Xdo({"type", "--delay", "30", Utf8}); }
  // X and Y in the editor window's coordinates.
  void MoveTo(int X, int Y) {
    Xdo({"mousemove", "--window", std::to_string(Xid), std::to_string(X), std::to_string(Y)});
  }
  void ClickAt(int X, int Y, int Button = 1) {
    MoveTo(X, Y);
    Xdo({"click", std::to_string(Button)});
  }
  std::string SelectionOut(const std::string& Selection) {
    return Tool({"xclip", "-o", "-selection", Selection, "-t", "UTF8_STRING"}).Out;
  }
  void SelectionIn(const std::string& Selection, const std::string& Utf8) {
    // xclip stays behind to answer until somebody else takes the selection.
    EXPECT_EQ(Tool({"xclip", "-i", "-selection", Selection}, &Utf8, false).ExitCode, 0);
    // xclip returns before the copy it leaves behind owns the selection:
    // wait until the selection answers with the text.
    const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (SelectionOut(Selection) != Utf8) {
      ASSERT_LT(std::chrono::steady_clock::now(), Until) << "xclip never took the " << Selection << " selection";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  void CloseWindow() {
    XEvent E{};
    E.xclient.type = ClientMessage;
    E.xclient.window = Xid;
    E.xclient.message_type = XInternAtom(Dpy, "WM_PROTOCOLS", False);
    E.xclient.format = 32;
    E.xclient.data.l[0] = static_cast<long>(XInternAtom(Dpy, "WM_DELETE_WINDOW", False));
    E.xclient.data.l[1] = CurrentTime;
    XSendEvent(Dpy, Xid, False, NoEventMask, &E);
    XSync(Dpy, False);
  }
  std::string File(const std::string& Name) const { return (Dir / Name).string(); }

  std::unique_ptr<TXvfb> Server;
  Display* Dpy = nullptr;
  fs::path Dir;
  std::unique_ptr<TProbe> Editor;
  std::map<std::string, size_t> Seen;
  unsigned long Xid = 0;
};

TEST_F(EditorX11Test, TypedTextAClickAndTheSaveKeyReachTheFile) {
  WriteFile(File("s.txt"), "alpha\nbeta gamma\n");
  Start(File("s.txt"));
  Type("Zo\xC3\xAB ");  // "Zoë " in UTF-8
  ASSERT_NE(Await("status ", "Offset 4   Paragraph 1   Line 1   Column 5   Modified"), "");
  EXPECT_TRUE(AwaitCaption("*s.txt - rilo edit"));
  // Far right of the second line: the caret goes to its end.
  ClickAt(600, LineY(1));
  ASSERT_NE(Await("status ", "Offset 21   Paragraph 2   Line 2   Column 11"), "");
  Type("!");
  Key("ctrl+s");
  ASSERT_TRUE(AwaitCaption("s.txt - rilo edit"));
  EXPECT_EQ(ReadFile(File("s.txt")), "Zo\xC3\xAB alpha\nbeta gamma!\n");
}

TEST_F(EditorX11Test, ADragSelectsAndOtherProgramsReadTheSelection) {
  WriteFile(File("d.txt"), "one two three\nfour\n");
  Start(File("d.txt"));
  MoveTo(kTextLeft + 2, LineY(0));
  Xdo({"mousedown", "1"});
  MoveTo(300, LineY(0));
  MoveTo(600, LineY(0));
  Xdo({"mouseup", "1"});
  ASSERT_NE(Await("status ", "Selected 13"), "");
  EXPECT_EQ(SelectionOut("primary"), "one two three");
  Key("ctrl+c");
  EXPECT_EQ(SelectionOut("clipboard"), "one two three");
  // Shift+click extends the selection into the next paragraph.
  Xdo({"keydown", "shift"});
  ClickAt(600, LineY(1));
  Xdo({"keyup", "shift"});
  ASSERT_NE(Await("status ", "Selected 19"), "");
  EXPECT_EQ(SelectionOut("primary"), "one two three\nfour");
}

TEST_F(EditorX11Test, TextFromAnotherProgramIsPastedAndSavedAsUtf8) {
  WriteFile(File("p.txt"), "end\n");
  Start(File("p.txt"));
  SelectionIn("clipboard", "pasted \xE2\x82\xAC ");  // "pasted € "
  Key("ctrl+v");
  ASSERT_NE(Await("status ", "Offset 9 "), "");
  // A middle click pastes the primary selection where it is clicked.
  SelectionIn("primary", "mid ");
  ClickAt(600, LineY(0), 2);
  ASSERT_NE(Await("status ", "Offset 16 "), "");
  Key("ctrl+s");
  ASSERT_TRUE(AwaitCaption("p.txt - rilo edit"));
  EXPECT_EQ(ReadFile(File("p.txt")), "pasted \xE2\x82\xAC endmid \n");
}

TEST_F(EditorX11Test, ClosingWithUnsavedChangesAsksFirst) {
  WriteFile(File("c.txt"), "kept\n");
  Start(File("c.txt"));
  Type("x");
  ASSERT_NE(Await("status ", "Modified"), "");
  CloseWindow();
  ASSERT_TRUE(AwaitDialog("Confirm"));
  Key("Escape");  // Cancel: the window stays
  ASSERT_TRUE(HasKeyboard(Xid));
  EXPECT_EQ(Editor->Wait(200), -1) << "the editor ended after Cancel";
  Key("ctrl+q");
  ASSERT_TRUE(AwaitDialog("Confirm"));
  Key("n");
  EXPECT_EQ(Editor->Wait(15000), 0);
  EXPECT_EQ(ReadFile(File("c.txt")), "kept\n");

  Start(File("c.txt"));
  Type("y");
  ASSERT_NE(Await("status ", "Modified"), "");
  Key("ctrl+q");
  ASSERT_TRUE(AwaitDialog("Confirm"));
  Key("y");
  EXPECT_EQ(Editor->Wait(15000), 0);
  EXPECT_EQ(ReadFile(File("c.txt")), "ykept\n");
}

TEST_F(EditorX11Test, AFileWithCharactersOutsideTheCodePageIsSavedOverOnlyAfterAYes) {
  const std::string Original = "\xE4\xB8\xAD text\n";  // a CJK character
  WriteFile(File("u.txt"), Original);
  Start(File("u.txt"), false);  // the message comes up over the window
  ASSERT_NE(Await("tell ", "1 character is not in code page 1252"), "");
  ASSERT_TRUE(AwaitDialog("Warning"));
  Key("Return");
  ASSERT_TRUE(HasKeyboard(Xid));
  Key("ctrl+s");
  ASSERT_TRUE(AwaitDialog("Confirm"));
  Key("n");
  ASSERT_TRUE(HasKeyboard(Xid));
  EXPECT_EQ(ReadFile(File("u.txt")), Original);
  Key("ctrl+s");
  ASSERT_TRUE(AwaitDialog("Confirm"));
  Key("y");
  ASSERT_TRUE(HasKeyboard(Xid));
  // The save has happened once the editor answers the next key.
  Key("End");
  ASSERT_NE(Await("status ", "Offset 6 "), "");
  EXPECT_EQ(ReadFile(File("u.txt")), "? text\n");
}

TEST_F(EditorX11Test, ANewTextIsSavedWhereTheSaveDialogSays) {
  Start("");
  EXPECT_TRUE(AwaitCaption("Untitled - rilo edit"));
  Type("fresh");
  ASSERT_NE(Await("status ", "Offset 5 "), "");
  Key("ctrl+s");
  ASSERT_TRUE(AwaitDialog("Save As"));
  Key("ctrl+a");
  Type(File("new.txt"));
  Key("Return");
  ASSERT_TRUE(AwaitCaption("new.txt - rilo edit"));
  EXPECT_EQ(ReadFile(File("new.txt")), "fresh");
}

TEST_F(EditorX11Test, DraggingTheSelectedWordMovesIt) {
  WriteFile(File("m.txt"), "alpha beta\n");
  Start(File("m.txt"));
  MoveTo(kTextLeft + 8, LineY(0));
  Xdo({"click", "--repeat", "2", "--delay", "80", "1"});
  ASSERT_NE(Await("status ", "Selected 5"), "");
  MoveTo(kTextLeft + 10, LineY(0));
  Xdo({"mousedown", "1"});
  for (int X = kTextLeft + 20; X <= 400; X += 40) MoveTo(X, LineY(0));
  Xdo({"mouseup", "1"});
  ASSERT_NE(Await("status ", "Modified"), "");
  Key("ctrl+s");
  ASSERT_TRUE(AwaitCaption("m.txt - rilo edit"));
  EXPECT_EQ(ReadFile(File("m.txt")), " betaalpha\n");
  // One undo puts it back.
  Key("ctrl+z");
  Key("ctrl+s");
  ASSERT_TRUE(AwaitCaption("m.txt - rilo edit"));
  EXPECT_EQ(ReadFile(File("m.txt")), "alpha beta\n");
}

TEST_F(EditorX11Test, TheOpenAndFindDialogsWork) {
  WriteFile(File("first.txt"), "first\n");
  WriteFile(File("second.txt"), "one beta two beta\n");
  Start(File("first.txt"));
  Key("ctrl+o");
  ASSERT_TRUE(AwaitDialog("Open"));
  Key("ctrl+a");
  Type(File("second.txt"));
  Key("Return");
  ASSERT_TRUE(AwaitCaption("second.txt - rilo edit"));
  ASSERT_TRUE(HasKeyboard(Xid));

  Key("ctrl+shift+f");
  ASSERT_TRUE(AwaitDialog("Find"));
  Type("beta");
  Key("Return");
  ASSERT_NE(Await("status ", "Offset 8   Paragraph 1   Line 1   Column 9   Selected 4"), "");
  Key("Return");
  ASSERT_NE(Await("status ", "Offset 17 "), "");
  Key("Escape");
  ASSERT_TRUE(HasKeyboard(Xid));
  // F3 searches on from the caret with what was asked for last.
  Key("ctrl+Home");
  ASSERT_NE(Await("status ", "Offset 0 "), "");
  Key("F3");
  ASSERT_NE(Await("status ", "Offset 8 "), "");
}

TEST_F(EditorX11Test, TheFileMenuExportsAndShowsThePrintPreview) {
  WriteFile(File("x.txt"), "\x02" "bold\x02 words\n");
  Start(File("x.txt"));
  Key("alt+f");
  Key("h");  // Export HTML...
  ASSERT_TRUE(AwaitDialog("Export HTML"));
  Key("ctrl+a");
  Type(File("x"));  // the dialog adds .html
  Key("Return");
  ASSERT_TRUE(HasKeyboard(Xid));
  std::string Html;
  for (int I = 0; I < 300 && Html.find("</HTML>") == std::string::npos; ++I) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Html = ReadFile(File("x.html"));
  }
  EXPECT_NE(Html.find("<B>bold</B> words"), std::string::npos) << Html;

  Key("alt+f");
  Key("v");  // Print preview
  const unsigned long Preview = AwaitOtherWindow();
  ASSERT_NE(Preview, 0u) << "no preview window came up";
  const unsigned long Editor = Xid;
  Xid = Preview;
  CloseWindow();
  Xid = Editor;
  EXPECT_TRUE(HasKeyboard(Xid)) << "the editor did not get the keyboard back after the preview";
}

// Dark pixels of the first display line of the text: more where it is bold.
int InkOfFirstLine(const TXPicture& P) {
  int N = 0;
  for (int Y = 22; Y < 41 && Y < P.Height; ++Y)
    for (int X = kTextLeft; X < 400 && X < P.Width; ++X)
      if ((P.At(X, Y) & 0xFF) < 0x80) ++N;
  return N;
}

TEST_F(EditorX11Test, AKeywordAddedInTheToolsDialogShowsInTheTextAtOnce) {
  WriteFile(File("k.txt"), "lamp and lamp\n");
  Start(File("k.txt"));
  Key("End");  // the caret away from the words measured
  ASSERT_NE(Await("status ", "Offset 13 "), "");
  const int Plain = InkOfFirstLine(DumpWindow(*Server, std::to_string(Xid)));
  ASSERT_GT(Plain, 0);
  Key("alt+t");
  Key("k");  // Keywords...
  const unsigned long Dialog = AwaitOtherWindow();
  ASSERT_NE(Dialog, 0u) << "the keyword dialog did not come up";
  Key("F2");
  Type("lamp");
  Key("Return");
  Key("alt+b");  // Bold
  Xdo({"mousemove", "--window", std::to_string(Dialog), "412", "25", "click", "1"});  // OK
  ASSERT_TRUE(HasKeyboard(Xid));
  int Ink = Plain;
  for (int I = 0; I < 200 && Ink < Plain * 23 / 20; ++I) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Ink = InkOfFirstLine(DumpWindow(*Server, std::to_string(Xid)));
  }
  EXPECT_GE(Ink, Plain * 23 / 20) << "the keyword is not drawn bold";
}

TEST_F(EditorX11Test, ABookmarkInTheGutterTakesTheCaretBack) {
  WriteFile(File("b.txt"), "first\nsecond\nthird\n");
  Start(File("b.txt"));
  Key("Down");
  ASSERT_NE(Await("status ", "Paragraph 2 "), "");
  Key("ctrl+shift+3");
  Key("ctrl+End");
  ASSERT_NE(Await("status ", "Paragraph 4 "), "");
  Key("ctrl+3");
  EXPECT_NE(Await("status ", "Offset 7   Paragraph 2 "), "");
}

// Pixels of two pictures that differ, leaving out one rectangle (the caret).
int Differences(const TXPicture& A, const TXPicture& B, int Ex, int Ey, int Ew, int Eh) {
  if (A.Width != B.Width || A.Height != B.Height) return -1;
  int N = 0;
  for (int Y = 0; Y < A.Height; ++Y)
    for (int X = 0; X < A.Width; ++X)
      if (!(X >= Ex && X < Ex + Ew && Y >= Ey && Y < Ey + Eh) && A.At(X, Y) != B.At(X, Y)) ++N;
  return N;
}

TEST_F(EditorX11Test, TheScreenShowsWhatTheEditorDrawsAndTheHighlighterMenuColoursTheText) {
  const std::string Sample = std::string(RILO_SOURCE_DIR) + "/samples/page.html";
  // The reference: the same window drawn in memory.
  const std::string Reference = File("reference.png");
  const TToolResult R = RunTool({RILO_EXE, "edit", Sample, "--snapshot", Reference}, {"RILO_BACKEND=headless"});
  ASSERT_EQ(R.ExitCode, 0) << R.Out;
  const TXPicture Drawn = ReadPng(Reference);
  ASSERT_GT(Drawn.Width, 0);

  Start(Sample);
  // The caret blinks at the start of the text; everything else is what was
  // drawn, once the window has been painted.
  TXPicture Shown;
  int Diff = -1;
  for (int I = 0; I < 100 && Diff != 0; ++I) {
    Shown = DumpWindow(*Server, std::to_string(Xid));
    Diff = Differences(Drawn, Shown, kTextLeft - 6, 21, 12, 22);
    if (Diff != 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(Diff, 0) << "the window shows something else than the editor drew";
  Shown.SaveAsPng(RILO_BINARY_DIR "/editor-x11-plain.png");

  // A click on the Highlighter title opens its menu; H chooses HTML.
  ClickAt(210, 10);
  Key("h");
  auto Coloured = [](const TXPicture& P) {
    int N = 0;
    for (int Y = 22; Y < P.Height - 30; ++Y)
      for (int X = 50; X < P.Width - 20; ++X) {
        const uint32_t C = P.At(X, Y);
        const int Rv = C >> 16, Gv = (C >> 8) & 255, Bv = C & 255;
        if (std::max({Rv, Gv, Bv}) - std::min({Rv, Gv, Bv}) > 80) ++N;
      }
    return N;
  };
  const int Before = Coloured(Shown);
  int After = Before;
  for (int I = 0; I < 200 && After <= Before + 200; ++I) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Shown = DumpWindow(*Server, std::to_string(Xid));
    After = Coloured(Shown);
  }
  EXPECT_GT(After, Before + 200) << "the tags are not coloured";
  Shown.SaveAsPng(RILO_BINARY_DIR "/editor-x11-html.png");
}

}  // namespace

#endif  // RILO_HAVE_X11
