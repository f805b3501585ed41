// The X11 backend end to end: the probe program on an X server of the test's
// own, driven from outside by xdotool and xclip like a person and another
// program would, its window read back with xwd.
#include "x11_support.h"

#ifdef RILO_HAVE_X11

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/Cp1252.h"

namespace {

void Sleep(int Ms) { std::this_thread::sleep_for(std::chrono::milliseconds(Ms)); }

// The loop variable is unsigned so that bytes above 127 give valid indexes: 0xE9 becomes
// Digits[14] and Digits[9], "e9".
std::string Hex(const std::string& Bytes) {
  static const char* Digits = "0123456789abcdef";
  std::string Out;
  for (unsigned char C : Bytes) {
    Out += Digits[C >> 4];
    Out += Digits[C & 15];
  }
  return Out;
}

// Must give the same numbers as the probe prints for its texts, so the order (XOR, then multiply),
// the wrap at 32 bits and the unsigned bytes all matter.
uint32_t Hash(const std::string& Bytes) {
  uint32_t H = 2166136261u;
  for (char C : Bytes) H = (H ^ static_cast<unsigned char>(C)) * 16777619u;
  return H;
}

// The probe's form is at (40, 30); its control, 240 x 160 with a vertical
// scroll bar, at (10, 10) inside it.
constexpr int FormX = 40, FormY = 30;
// The control thus starts at (50, 40) on the screen. Tests add client coordinates to this for
// xdotool, which holds only for a probe started at the default place.
constexpr int ControlX = FormX + 10, ControlY = FormY + 10;

// Each test gets its own X server, a connection to it, a temporary directory and the probes it
// starts. A test typically sends input through xdotool, waits with Await for the line the probe
// prints in answer, and compares that line or a picture of the window.
class X11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* Tool : {"Xvfb", "xdotool", "xclip", "xwd"})
      if (!OnPath(Tool)) GTEST_SKIP() << Tool << " is not installed (Debian packages xvfb, xdotool, xclip, x11-apps)";
    Server = std::make_unique<TXvfb>();
    ASSERT_TRUE(Server->Started()) << "Xvfb did not start";
    Dpy = XOpenDisplay(Server->Name().c_str());
    ASSERT_NE(Dpy, nullptr);
    // The process id and the test's name keep runs at the same time from sharing a directory.
    Dir = std::filesystem::temp_directory_path() /
          ("rilo-x11-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Dir);
  }
  // Runs after a skipped or failed SetUp too, hence the checks for a null display and an empty
  // path. The probes and the connection are clients of the server and must go first: Xlib by
  // default ends the whole process when it finds its connection broken.
  void TearDown() override {
    Probes.clear();
    if (Dpy) XCloseDisplay(Dpy);
    Server.reset();
    if (!Dir.empty()) std::filesystem::remove_all(Dir);
  }

  // The reference stays good when a second probe is started, because the vector holds pointers and
  // the probe itself does not move. The checks are EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  TProbe& Start(const std::string& Name, int X = FormX, int Y = FormY) {
    Probes.push_back(std::make_unique<TProbe>(*Server, Name, X, Y, (Dir / (Name + ".png")).string()));
    TProbe& P = *Probes.back();
    EXPECT_NE(P.Xid, 0u) << "the probe did not come up";
    EXPECT_TRUE(ShownWithKeyboard(P.Xid)) << "the probe's window is not shown with the keyboard";
    return P;
  }

  // Waits until the server shows the window and gives it the keyboard.
  bool ShownWithKeyboard(unsigned long Xid) {
    // Tries up to 500 times, 10 ms apart, so about five seconds at least before giving up. An Xid
    // of 0 fails at once. Keys sent before the window has the focus would go elsewhere.
    for (int I = 0; I < 500 && Xid; ++I) {
      XWindowAttributes A;
      Window Focus = 0;
      int Revert = 0;
      XGetInputFocus(Dpy, &Focus, &Revert);
      if (XGetWindowAttributes(Dpy, Xid, &A) && A.map_state == IsViewable && Focus == Xid) return true;
      Sleep(10);
    }
    return false;
  }

  // Runs a program with the environment of the test's server, so that it talks to that display and
  // not to the user's.
  TToolResult Tool(std::vector<std::string> Args, const std::string* In = nullptr, bool Capture = true) {
    return RunTool(Args, Server->Env(), In, Capture);
  }
  void Xdo(std::vector<std::string> Args) {
    Args.insert(Args.begin(), "xdotool");
    EXPECT_EQ(Tool(Args).ExitCode, 0);
  }
  // Keys may name a combination, such as "ctrl+shift+3"; xdotool presses the modifiers around the
  // key.
  void Key(const std::string& Keys) { Xdo({"key", "--delay", "20", Keys}); }
  // Takes screen coordinates. Move and click go in one xdotool run, so the click lands where the
  // pointer was just put.
  void ClickAt(int X, int Y, int Button = 1) {
    Xdo({"mousemove", std::to_string(X), std::to_string(Y), "click", std::to_string(Button)});
  }
  std::string ClipboardOut(const std::string& Selection, const std::string& Target) {
    return Tool({"xclip", "-o", "-selection", Selection, "-t", Target}).Out;
  }
  // Output is not captured, because the xclip that stays behind would keep a captured pipe open.
  void ClipboardIn(const std::string& Selection, const std::string& Utf8) {
    // xclip stays behind to answer, until somebody else takes the selection.
    EXPECT_EQ(Tool({"xclip", "-i", "-selection", Selection}, &Utf8, false).ExitCode, 0);
  }
  // Sends what a window manager sends when the user closes a window: a 32-bit WM_PROTOCOLS message
  // with the delete atom and a time. With no event mask it goes to the client that created the
  // window, and XSync makes sure the server has it on return.
  void SendDeleteWindow(unsigned long Xid) {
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
  // The lines of a probe that start with Prefix, from those read so far.
  static std::vector<std::string> Matching(TProbe& P, const std::string& Prefix) {
    std::vector<std::string> Out;
    for (const auto& L : P.Lines())
      if (L.compare(0, Prefix.size(), Prefix) == 0) Out.push_back(L);
    return Out;
  }

  std::unique_ptr<TXvfb> Server;
  // The test's own connection, apart from the probe's, used to ask about windows and to act as
  // another program.
  Display* Dpy = nullptr;
  std::filesystem::path Dir;
  std::vector<std::unique_ptr<TProbe>> Probes;
};

// Pixels of two pictures that differ, leaving out one rectangle (the caret).
int Differences(const TXPicture& A, const TXPicture& B, int Ex, int Ey, int Ew, int Eh) {
  // Pictures of different size give -1, so a comparison with 0 fails instead of reading outside
  // the smaller one.
  if (A.Width != B.Width || A.Height != B.Height) return -1;
  int N = 0;
  for (int Y = 0; Y < A.Height; ++Y)
    for (int X = 0; X < A.Width; ++X)
      if (!(X >= Ex && X < Ex + Ew && Y >= Ey && Y < Ey + Eh) && A.At(X, Y) != B.At(X, Y)) ++N;
  return N;
}

}  // namespace

TEST_F(X11Test, TheScreenShowsWhatTheWindowDrewAndAnUncoveredPartIsPaintedAgain) {
  TProbe& P = Start("A");
  Key("F7");
  int Cx = 0, Cy = 0, Cw = 0, Ch = 0;
  const std::string Snap = P.Await("snapshot caret ");
  ASSERT_EQ(std::sscanf(Snap.c_str(), "snapshot caret %d %d %d %d", &Cx, &Cy, &Cw, &Ch), 4) << Snap;
  // Read only after the snapshot line has arrived, which tells that F7 was handled.
  const TXPicture Drawn = ReadPng((Dir / "A.png").string());
  TXPicture Shown = DumpWindow(*Server, std::to_string(P.Xid));
  ASSERT_EQ(Shown.Width, 320);
  ASSERT_EQ(Shown.Height, 240);
  // The caret blinks on the screen; everything else is exactly what was drawn.
  EXPECT_EQ(Differences(Drawn, Shown, Cx, Cy, Cw, Ch), 0);
  EXPECT_EQ(Shown.At(50, 45), 0xFF0000u);             // the red box
  EXPECT_EQ(Shown.At(130, 35), 0x0000FFu);            // the blue one
  EXPECT_EQ(Shown.At(10 + 240 - 8, 10 + 80), 0xDADADAu);  // the scroll bar's track, drawn by us
  DumpWindow(*Server, "root").SaveAsPng(RILO_BINARY_DIR "/x11-probe-screen.png");

  // Another window over a part of the control, then gone: that part (in the
  // control's client coordinates) is painted again, and only that part.
  XSetWindowAttributes Attr{};
  // Override-redirect keeps a window manager from moving or framing the cover, and the server
  // fills the background itself, so the test need not draw.
  Attr.override_redirect = True;
  Attr.background_pixel = 0x00FF00;
  Window Cover = XCreateWindow(Dpy, DefaultRootWindow(Dpy), ControlX + 40, ControlY + 40, 100, 60, 0, CopyFromParent,
                               InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &Attr);
  XMapRaised(Dpy, Cover);
  XSync(Dpy, False);
  // Leaves the cover up for a moment, so that it really hides the part before it is destroyed.
  Sleep(200);
  XDestroyWindow(Dpy, Cover);
  XSync(Dpy, False);
  const std::string Paint = P.Await("main paint ");
  int L = 0, T = 0, R = 0, B = 0;
  ASSERT_EQ(std::sscanf(Paint.c_str(), "main paint %d %d %d %d", &L, &T, &R, &B), 4) << Paint;
  // The cover lay over 40 to 140 across and 40 to 100 down in the control. The painted rectangle
  // may be larger than that, but not the whole client area, which is 240 - 17 = 223 wide and 160
  // high.
  EXPECT_LE(L, 40);
  EXPECT_LE(T, 40);
  EXPECT_GE(R, 140);
  EXPECT_GE(B, 100);
  EXPECT_FALSE(L == 0 && T == 0 && R == 223 && B == 160) << "the whole control was painted";
  Key("F7");
  ASSERT_NE(P.Await("snapshot caret "), "");
  Shown = DumpWindow(*Server, std::to_string(P.Xid));
  // Compares with the first snapshot, not a new one, so a wrong repaint cannot pass by being wrong
  // in both pictures. No text was typed, so the first caret rectangle still serves.
  EXPECT_EQ(Differences(Drawn, Shown, Cx, Cy, Cw, Ch), 0) << "the uncovered part shows something else";
}

TEST_F(X11Test, KeysArriveAsVirtualKeysWithShiftStatesAndCp1252Characters) {
  TProbe& P = Start("A");
  Xdo({"type", "--delay", "30", "Ab1 \xC3\xA9\xE2\x82\xAC"});  // "Ab1 é€" in UTF-8
  Key("shift+Home");
  Key("ctrl+a");
  Key("ctrl+1");        // commands with Ctrl type nothing
  Key("ctrl+shift+3");
  Key("alt+x");
  Key("F7");  // only to know that every key before it has been handled
  // 118 is the virtual key of F7. Matching sees only lines already read, so the lists below are
  // complete only after this wait.
  ASSERT_NE(P.Await("main keyup 118"), "");
  std::string Typed;
  for (const auto& L : Matching(P, "main char ")) Typed += L.substr(10) + " ";
  // The codes are hexadecimal: "Ab1 ", then e9 and 80 for the accented letter and the euro sign in
  // code page 1252, and 01 from Ctrl+A. Ctrl+1 and Ctrl+Shift+3 leave nothing, and Alt+X appears
  // as a syschar instead.
  EXPECT_EQ(Typed, "41 62 31 20 e9 80 01 ");
  EXPECT_EQ(Matching(P, "main syschar "), std::vector<std::string>{"main syschar 78"});
  const std::vector<std::string> Downs = Matching(P, "main keydown ");
  auto Has = [&](const std::string& L) { return std::find(Downs.begin(), Downs.end(), L) != Downs.end(); };
  // Key numbers are decimal virtual keys, which name the key and not the character: 65 stands for
  // both the typed A and Ctrl+A, told apart only by the shift states.
  EXPECT_TRUE(Has("main keydown 65 first shift=1 ctrl=0")) << "capital A with Shift";
  EXPECT_TRUE(Has("main keydown 49 first shift=0 ctrl=0"));
  EXPECT_TRUE(Has("main keydown 36 first shift=1 ctrl=0")) << "Shift+Home";
  EXPECT_TRUE(Has("main keydown 65 first shift=0 ctrl=1")) << "Ctrl+A";
  EXPECT_TRUE(Has("main keydown 51 first shift=1 ctrl=1")) << "Ctrl+Shift+3";
  EXPECT_FALSE(Matching(P, "main syskeydown 88").empty()) << "Alt+X";
  // Every key that went down came up.
  EXPECT_EQ(Matching(P, "main keydown ").size() + Matching(P, "main syskeydown ").size(),
            Matching(P, "main keyup ").size() + Matching(P, "main syskeyup ").size());
}

TEST_F(X11Test, AKeyHeldDownRepeatsAsPressesOfAKeyAlreadyDown) {
  TProbe& P = Start("A");
  Xdo({"keydown", "b"});
  Sleep(1500);
  Xdo({"keyup", "b"});
  Key("F7");
  ASSERT_NE(P.Await("snapshot"), "");
  // X by default reports auto-repeat as pairs of release and press. The probe must see one first
  // press, then repeats, and a single release at the end.
  EXPECT_EQ(Matching(P, "main keydown 66 first").size(), 1u);
  EXPECT_GE(Matching(P, "main keydown 66 repeat").size(), 2u);
  EXPECT_EQ(Matching(P, "main keyup 66").size(), 1u);
  // Here 62 is the hexadecimal character "b" and 66 the decimal key. The prefix without "first" or
  // "repeat" counts both kinds, so each press must bring one character.
  EXPECT_EQ(Matching(P, "main char 62").size(), Matching(P, "main keydown 66").size());
}

TEST_F(X11Test, MouseButtonsMovesTheWheelAndDoubleClicksArriveInClientCoordinates) {
  TProbe& P = Start("A");
  ClickAt(ControlX + 40, ControlY + 30);
  EXPECT_EQ(P.Await("main lbuttondown"), "main lbuttondown 40 30");
  EXPECT_EQ(P.Await("main lbuttonup"), "main lbuttonup 40 30");
  Sleep(700);  // past the double-click time
  Xdo({"click", "--repeat", "2", "--delay", "80", "1"});
  // The short prefix takes whichever left-button line comes next, so this also fails if the first
  // click of the pair is joined to the earlier one as a double click.
  EXPECT_EQ(P.Await("main lbutton"), "main lbuttondown 40 30");
  EXPECT_EQ(P.Await("main lbuttondblclk"), "main lbuttondblclk 40 30");
  // X reports the wheel as buttons 4 (up) and 5 (down), which must arrive as one notch of 120
  // either way.
  Xdo({"click", "4"});
  EXPECT_EQ(P.Await("main wheel"), "main wheel 120");
  Xdo({"click", "5"});
  EXPECT_EQ(P.Await("main wheel"), "main wheel -120");
  ClickAt(ControlX + 60, ControlY + 70, 3);
  EXPECT_EQ(P.Await("main rbuttondown"), "main rbuttondown 60 70");

  // A drag keeps the mouse, also outside the window: client coordinates
  // beyond the window, with the left button in the key flags.
  Sleep(700);
  Xdo({"mousemove", std::to_string(ControlX + 10), std::to_string(ControlY + 10), "mousedown", "1"});
  Xdo({"mousemove", "600", "500"});
  Xdo({"mouseup", "1"});
  // The form ends at (360, 270), so (600, 500) lies well outside. In client coordinates that is
  // 600 - 50 = 550 and 500 - 40 = 460, and the last 1 is the left-button flag.
  EXPECT_NE(P.Await("main mousemove " + std::to_string(600 - ControlX) + " " + std::to_string(500 - ControlY) + " 1"), "");
  EXPECT_EQ(P.Await("main lbuttonup"),
            "main lbuttonup " + std::to_string(600 - ControlX) + " " + std::to_string(500 - ControlY));

  // The scroll bar's lower arrow, drawn by us, scrolls a line.
  ClickAt(ControlX + 240 - 8, ControlY + 160 - 8);
  // 1 is SB_LINEDOWN, sent on the press, and 8 is SB_ENDSCROLL, sent on the release.
  EXPECT_EQ(P.Await("main vscroll"), "main vscroll 1");
  EXPECT_EQ(P.Await("main vscroll"), "main vscroll 8");
}

TEST_F(X11Test, OurClipboardReachesOtherProgramsAsUtf8Latin1AndNamedFormats) {
  TProbe& P = Start("A");
  Key("F2");
  ASSERT_NE(P.Await("copied"), "");
  const std::string Targets = ClipboardOut("clipboard", "TARGETS");
  for (const char* T : {"UTF8_STRING", "STRING", "TEXT", "text/plain;charset=utf-8", "Borland IDE Block Type"})
    EXPECT_NE(Targets.find(T), std::string::npos) << T << " missing from " << Targets;
  // "Grüße € 5" CR LF "zwei": line breaks become LF; Latin-1 has no euro sign.
  EXPECT_EQ(ClipboardOut("clipboard", "UTF8_STRING"), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 5\nzwei");
  // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
  // and "e" is one.
  EXPECT_EQ(ClipboardOut("clipboard", "STRING"), "Gr\xFC\xDF" "e ? 5\nzwei");
  // The length is given because the block ends in a zero byte, which would otherwise be cut off: 8
  // characters and the zero make 9. Its CR LF pairs stay as they are, unlike those of the text
  // formats.
  EXPECT_EQ(ClipboardOut("clipboard", "Borland IDE Block Type"), std::string("ab\r\ncd\r\n\0", 9));
}

TEST_F(X11Test, TextFromOtherProgramsIsPastedAsCp1252WithCrLfBreaks) {
  TProbe& P = Start("A");
  struct TCase {
    const char* Utf8;
    const char* Cp1252;
  };
  // The second text mixes LF, CR LF and a lone CR. Each must become one CR LF, so an existing pair
  // must not be doubled.
  const TCase Cases[] = {
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},
      {"eins\nzwei\r\ndrei\rvier", "eins\r\nzwei\r\ndrei\r\nvier"},
      {"\xE2\x88\x9A ok", "? ok"},  // a character code page 1252 lacks
  };
  for (const TCase& C : Cases) {
    ClipboardIn("clipboard", C.Utf8);
    Key("F3");
    const std::string Cp(C.Cp1252);
    // The probe prints length, hash and bytes in hex. The first case has 6 bytes, shown as
    // 636166e92080.
    EXPECT_EQ(P.Await("paste-text"),
              "paste-text " + std::to_string(Cp.size()) + " " + std::to_string(Hash(Cp)) + " " + Hex(Cp))
        << C.Utf8;
    // xclip offers text only, so no block may be found, even though the text itself pastes.
    EXPECT_EQ(P.Await("paste-block"), "paste-block none");
  }
}

TEST_F(X11Test, LargeTextsCrossInPiecesBothWays) {
  TProbe& P = Start("A");
  Key("F8");
  const std::string Copied = P.Await("copied-large ");
  ASSERT_NE(Copied, "");
  std::string Ours;
  // Builds the text the probe is expected to have copied, whole lines until it reaches 1 MiB. Any
  // change to the line or the limit must be made in the probe too.
  for (int I = 0; Ours.size() < (1u << 20); ++I) Ours += "line " + std::to_string(I) + " \xE9\r\n";
  EXPECT_EQ(Copied, "copied-large " + std::to_string(Ours.size()) + " " + std::to_string(Hash(Ours)));
  std::string Utf8;
  // Code page 1252 has one byte per character, so converting byte by byte gives the same as
  // converting the whole text.
  for (char C : Ours)
    if (C != '\r') Utf8 += Cp1252ToUtf8(std::string(1, C));
  const std::string Got = ClipboardOut("clipboard", "UTF8_STRING");
  EXPECT_EQ(Got.size(), Utf8.size());
  // Compares inside EXPECT_TRUE so that a failure does not print two texts of a megabyte.
  EXPECT_TRUE(Got == Utf8);

  std::string Theirs;
  for (int I = 0; Theirs.size() < (3u << 20); ++I) Theirs += "zeile " + std::to_string(I) + " \xE2\x82\xAC\n";
  ClipboardIn("clipboard", Theirs);
  Key("F3");
  const std::string Expected = Utf8ToCp1252(Theirs);
  std::string WithCrLf;
  for (char C : Expected) WithCrLf += C == '\n' ? std::string("\r\n") : std::string(1, C);
  const std::string Line = P.Await("paste-text ", 20000);
  // Cuts off the last field and compares only length and hash, which are enough to tell a lost or
  // repeated piece.
  EXPECT_EQ(Line.substr(0, Line.rfind(' ')),
            "paste-text " + std::to_string(WithCrLf.size()) + " " + std::to_string(Hash(WithCrLf)));
}

TEST_F(X11Test, ThePrimarySelectionGoesBothWays) {
  TProbe& P = Start("A");
  Key("F4");
  ASSERT_NE(P.Await("primary-claimed"), "");
  EXPECT_EQ(ClipboardOut("primary", "UTF8_STRING"), "primary \xC3\xA9\xE2\x82\xAC\nend");
  EXPECT_EQ(ClipboardOut("primary", "STRING"), "primary \xE9?\nend");
  ClipboardIn("primary", "aus xclip \xC3\xA9");
  // The middle button pastes the primary selection, which xclip now owns in place of the probe.
  ClickAt(ControlX + 30, ControlY + 30, 2);
  EXPECT_EQ(P.Await("main primary"), "main primary " + Hex("aus xclip \xE9"));
}

TEST_F(X11Test, ABlockTravelsBetweenTwoProgramsOfOursUnderItsFormatName) {
  TProbe& A = Start("A");
  // Placed right of the first form, which ends at x = 360, so that neither covers the other.
  TProbe& B = Start("B", 420, 30);
  // Starting B gave it the keyboard, so the focus must go back to A before F2. With --sync,
  // xdotool waits until the focus has moved.
  Xdo({"windowfocus", "--sync", std::to_string(A.Xid)});
  Key("F2");
  ASSERT_NE(A.Await("copied"), "");
  Xdo({"windowfocus", "--sync", std::to_string(B.Xid)});
  Key("F3");
  const std::string Sample = "Gr\xFC\xDF" "e \x80 5\r\nzwei";
  EXPECT_EQ(B.Await("paste-text"), "paste-text " + std::to_string(Sample.size()) + " " +
                                       std::to_string(Hash(Sample)) + " " + Hex(Sample));
  // Both sides know the format's name, so the block arrives byte for byte, with its final zero.
  EXPECT_EQ(B.Await("paste-block"), "paste-block " + Hex(std::string("ab\r\ncd\r\n\0", 9)));
}

TEST_F(X11Test, TheWindowManagersCloseRequestClosesTheMainFormAndEndsTheProgram) {
  TProbe& P = Start("A");
  SendDeleteWindow(P.Xid);
  EXPECT_NE(P.Await("close"), "");
  EXPECT_NE(P.Await("exit"), "");
  // After the "exit" line the process itself must also end, with code 0.
  EXPECT_EQ(P.Wait(5000), 0);
}

TEST_F(X11Test, APopupMenuIsAnOverrideRedirectWindowOfItsOwn) {
  TProbe& P = Start("A");
  Key("F5");
  const std::string Up = P.Await("main popup ");
  int X = 0, Y = 0, Ix = 0, Iy = 0;
  // The line carries the menu's corner and a point to click on, both in screen coordinates.
  ASSERT_EQ(std::sscanf(Up.c_str(), "main popup %d %d %d %d", &X, &Y, &Ix, &Iy), 4) << Up;
  EXPECT_EQ(X, ControlX + 30);
  EXPECT_EQ(Y, ControlY + 30);
  // Among the server's windows: a mapped, override-redirect one at that place.
  Window Root = 0, Parent = 0, *Children = nullptr;
  unsigned Count = 0;
  // Lists the root's direct children. Override-redirect windows are not put into a window
  // manager's frame, so the menu is found here and its x and y are screen coordinates.
  XQueryTree(Dpy, DefaultRootWindow(Dpy), &Root, &Parent, &Children, &Count);
  bool Found = false;
  for (unsigned I = 0; I < Count; ++I) {
    XWindowAttributes A;
    if (XGetWindowAttributes(Dpy, Children[I], &A) && A.override_redirect && A.map_state == IsViewable &&
        A.x == X && A.y == Y)
      Found = true;
  }
  if (Children) XFree(Children);
  EXPECT_TRUE(Found);
  DumpWindow(*Server, "root").SaveAsPng(RILO_BINARY_DIR "/x11-probe-popup.png");
  ClickAt(Ix, Iy);
  EXPECT_EQ(P.Await("menu "), "menu Second");

  // Escape, and a press outside, close it without a choice.
  Key("F5");
  // Waits for the menu each time, since an Escape or click sent before it is up would not test the
  // menu.
  ASSERT_NE(P.Await("main popup "), "");
  Key("Escape");
  EXPECT_EQ(P.Await("menu "), "menu none");
  Key("F5");
  ASSERT_NE(P.Await("main popup "), "");
  ClickAt(700, 500);
  EXPECT_EQ(P.Await("menu "), "menu none");
}

TEST_F(X11Test, AModalFormTakesTheInputUntilItIsClosed) {
  TProbe& P = Start("A");
  Key("F6");
  const std::string Ready = P.Await("modal-ready ");
  ASSERT_NE(Ready, "");
  // "modal-ready " has 12 characters; the window's id follows in decimal.
  const unsigned long Modal = std::strtoul(Ready.c_str() + 12, nullptr, 10);
  ASSERT_NE(Modal, 0u);
  // Without this wait the "q" could be typed while the main form still has the keyboard.
  ASSERT_TRUE(ShownWithKeyboard(Modal));
  Xdo({"type", "q"});
  EXPECT_EQ(P.Await("modal char"), "modal char 71");
  // The main form takes no clicks meanwhile.
  ClickAt(ControlX + 20, ControlY + 20);
  Key("Return");
  EXPECT_EQ(P.Await("modal-result"), "modal-result 1");
  // Checked only after the dialog's result line, which came from a later key than the click, so
  // the click has had its chance to show up. It must also come before the "z" below, which does
  // reach the main form.
  EXPECT_TRUE(Matching(P, "main lbuttondown").empty());
  EXPECT_TRUE(Matching(P, "main char").empty());

  // Closed by the window manager: cancelled.
  Key("F6");
  const std::string Again = P.Await("modal-ready ");
  ASSERT_NE(Again, "");
  SendDeleteWindow(std::strtoul(Again.c_str() + 12, nullptr, 10));
  EXPECT_EQ(P.Await("modal-result"), "modal-result 2");
  // The main form has the keyboard again.
  Xdo({"type", "z"});
  EXPECT_EQ(P.Await("main char"), "main char 7a");
}

TEST_F(X11Test, FocusLeavesWithTheKeyboardAndComesBack) {
  TProbe& P = Start("A");
  ASSERT_FALSE(Matching(P, "main setfocus").empty());
  Window Other = XCreateSimpleWindow(Dpy, DefaultRootWindow(Dpy), 500, 300, 100, 100, 0, 0, 0xFFFFFF);
  XMapRaised(Dpy, Other);
  XSync(Dpy, False);
  // X refuses the focus to a window that is not viewable, so the window must be mapped before the
  // next call.
  Sleep(100);
  XSetInputFocus(Dpy, Other, RevertToParent, CurrentTime);
  XSync(Dpy, False);
  EXPECT_NE(P.Await("main killfocus"), "");
  XSetInputFocus(Dpy, P.Xid, RevertToParent, CurrentTime);
  XSync(Dpy, False);
  EXPECT_NE(P.Await("main setfocus"), "");
  Xdo({"type", "k"});
  EXPECT_EQ(P.Await("main char"), "main char 6b");
}

TEST_F(X11Test, TheCaretBlinksOnTheScreen) {
  TProbe& P = Start("A");
  Key("F7");
  int Cx = 0, Cy = 0, Cw = 0, Ch = 0;
  const std::string Snap = P.Await("snapshot caret ");
  ASSERT_EQ(std::sscanf(Snap.c_str(), "snapshot caret %d %d %d %d", &Cx, &Cy, &Cw, &Ch), 4) << Snap;
  bool SeenOn = false, SeenOff = false;
  // Looks up to 30 times, 100 ms apart, and stops once both states were seen, so no exact blink
  // time is assumed.
  for (int I = 0; I < 30 && !(SeenOn && SeenOff); ++I) {
    const TXPicture Shown = DumpWindow(*Server, std::to_string(P.Xid));
    // Stops the test before At is asked for a column the picture does not have, for instance if
    // the dump came back empty.
    ASSERT_GT(Shown.Width, Cx);
    // One pixel halfway down the caret's first column: black while the caret shows, white
    // background while it does not.
    const uint32_t C = Shown.At(Cx, Cy + Ch / 2);
    if (C == 0x000000u) SeenOn = true;
    if (C == 0xFFFFFFu) SeenOff = true;
    Sleep(100);
  }
  EXPECT_TRUE(SeenOn);
  EXPECT_TRUE(SeenOff);
}

#else

// Keeps the suite visible as skipped in such a build, instead of leaving it out without a word.
TEST(X11Test, BuiltWithoutX11) { GTEST_SKIP() << "the library was built without the X11 backend"; }

#endif  // RILO_HAVE_X11
