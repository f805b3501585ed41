// rilo render, run as a program: the picture it writes, the parts of the text
// it shows, highlighting from a keys file, and clear errors with a non-zero
// exit for pictures it cannot make.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

// Runs the rilo executable as a child process and checks what it leaves behind: the exit status,
// the text on its two output streams and the pixels of the picture. A test writes its input files
// into a folder of its own, calls Rilo, which returns once the child has ended, and then opens the
// picture through TPng. The pixel positions tested count on the fixed cell size of the font in
// kTestFont.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Exit stays -1 when the program could not be started or was ended by a signal. A real exit status
// lies between 0 and 255, so the two cannot be mixed up.
struct TRun {
  int Exit = -1;
  std::string Out, Err;
};

// A folder of its own for each test, removed afterwards.
class RenderCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart, and the test's name keeps
    // the tests within one program apart.
    Dir = fs::temp_directory_path() /
          ("rilo_render_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }

  std::string File(const std::string& Name, const std::string& Content) {
    const fs::path P = Dir / Name;
    // The unnamed stream is closed at the end of this statement, so the content is in the file
    // before a child reads it. Binary mode keeps "\r\n" as written, which matters where offsets
    // are counted.
    std::ofstream(P, std::ios::binary) << Content;
    return P.string();
  }
  std::string Path(const std::string& Name) const { return (Dir / Name).string(); }

  TRun Rilo(std::vector<std::string> Args) {
    Args.insert(Args.begin(), {RILO_EXE, "render"});
    std::vector<char*> Argv;
    // Argv points into the strings of Args, so Args must not change from here until the child is
    // spawned. That is why the program name and "render" are inserted first.
    for (std::string& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    const std::string OutPath = Path("stdout.txt"), ErrPath = Path("stderr.txt");
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    // Descriptors 1 and 2 are the child's standard output and standard error. O_TRUNC clears what
    // an earlier run in the same test wrote, since the runs share these two files.
    posix_spawn_file_actions_addopen(&Actions, 1, OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&Actions, 2, ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t Pid = 0;
    TRun R;
    const int Spawned = posix_spawn(&Pid, RILO_EXE, &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    // Without a child there is nothing to wait for and no output to read, so Exit keeps its -1.
    if (Spawned != 0) return R;
    int Status = 0;
    waitpid(Pid, &Status, 0);
    R.Exit = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    auto Slurp = [](const std::string& P) {
      std::ifstream In(P);
      std::stringstream S;
      S << In.rdbuf();
      return S.str();
    };
    R.Out = Slurp(OutPath);
    R.Err = Slurp(ErrPath);
    return R;
  }

  fs::path Dir;
};

// The pixels of a PNG file.
class TPng {
 public:
  // B is declared before DC and so is read first. GetPixel works on a device context, hence the
  // bitmap is selected into one.
  explicit TPng(const std::string& Path) : B(ReadBitmapPng(Path)), DC(CreateCompatibleDC(nullptr)) {
    if (B) SelectObject(DC, B);
  }
  // The device context goes first, because GDI does not delete a bitmap that is still selected
  // into one.
  ~TPng() {
    DeleteDC(DC);
    if (B) DeleteObject(B);
  }
  bool Valid() const { return B != nullptr; }
  // Check Valid before calling this or Pixel: neither tests for a missing bitmap.
  TSize Size() const { return GetBitmapDimension(B); }
  COLORREF Pixel(Integer X, Integer Y) const { return GetPixel(DC, X, Y); }

 private:
  HBITMAP B;
  HDC DC;
};

const std::vector<std::string> kTestFont = {"--font", "Rilo Test Fixed"};

// A is a copy, so the argument lists of the callers stay as they are and can be extended again.
std::vector<std::string> With(std::vector<std::string> A, const std::vector<std::string>& More) {
  A.insert(A.end(), More.begin(), More.end());
  return A;
}

TEST_F(RenderCommand, DrawsTheTextAtTheGivenWidthAsHighAsItIs) {
  const std::string In = File("in.txt", "abc\r\nsecond line\r\nthird");
  const TRun R = Rilo(With({In, "--out", Path("out.png"), "--width", "120"}, kTestFont));
  ASSERT_EQ(R.Exit, 0) << R.Err;
  EXPECT_EQ(R.Out, Path("out.png") + ": 120 x 51 pixels, 3 lines\n");
  EXPECT_EQ(R.Err, "");
  TPng P(Path("out.png"));
  ASSERT_TRUE(P.Valid());
  EXPECT_EQ(P.Size().cx, 120);
  EXPECT_EQ(P.Size().cy, 3 * 17);
  // The text starts after a margin of 8 pixels, so x = 11 lies 3 pixels into the first cell and y
  // = 10 within the first line.
  EXPECT_EQ(P.Pixel(8 + 3, 10), RGB(0, 0, 0)) << "the a";
  // x = 8 + 24 + 3 = 35 falls into the fourth cell, just past the three letters.
  EXPECT_EQ(P.Pixel(8 + 3 * 8 + 3, 10), RGB(255, 255, 255)) << "nothing after abc";
}

TEST_F(RenderCommand, ShowsAPartSelectionAndHighlighting) {
  const std::string In = File("in.txt", "zero\r\none key\r\ntwo\r\nthree");
  const std::string Keys = File("keys.txt",
                                "# one keyword, in blue\n"
                                "keyword key fg=#0000FF\n"
                                "pair t o fg=clRed paragraph\n");
  const TRun R = Rilo(With({In, "--out", Path("out.png"), "--width", "200", "--height", "34", "--top-line", "1",
                            "--select", "7:2", "--keys", Keys},
                           kTestFont));
  ASSERT_EQ(R.Exit, 0) << R.Err;
  TPng P(Path("out.png"));
  ASSERT_EQ(P.Size().cy, 34);
  // Line 1 at the top: "one key", its "ne" selected (inverted), "key" blue.
  EXPECT_EQ(P.Pixel(8 + 3, 10), RGB(0, 0, 0)) << "o";
  EXPECT_EQ(P.Pixel(8 + 8 + 3, 10), RGB(255, 255, 255)) << "n, inverted";
  EXPECT_EQ(P.Pixel(8 + 8 + 7, 10), RGB(0, 0, 0)) << "between n and e, inverted";
  EXPECT_EQ(P.Pixel(8 + 4 * 8 + 3, 10), RGB(0, 0, 255)) << "k of the keyword";
  // y = 27 is in the second line shown, which begins at 17.
  EXPECT_EQ(P.Pixel(8 + 3, 17 + 10), RGB(255, 0, 0)) << "t of the region on line 2";
}

TEST_F(RenderCommand, PicturesTooLargeOrWithoutRoomAreClearErrors) {
  // 72,000 lines of 30,000 pixels: more than 2^31 pixels high.
  const std::string Many = File("many.txt", std::string(72000, '\n'));
  const std::string Small = File("small.txt", "text");
  struct Case {
    const char* Name;
    std::vector<std::string> Args;
    int Exit;
    const char* Message;
  };
  // Exit 2 goes with an option value that is malformed or outside its fixed range, exit 1 with
  // values that are valid alone but do not suit the text or the picture. For example, 16000 x 5000
  // is 80000000 pixels, above the 67108864 allowed, and width 16 is used up by two margins of 8.
  const Case Cases[] = {
      {"lines x line height beyond 32 bits", {Many, "--line-height", "30000"}, 1,
       "the picture would be 400 x 2160030000 pixels"},
      {"a top line beyond 32 bits of pixels", {Many, "--line-height", "30000", "--height", "100", "--top-line", "71999"},
       1, "--top-line 71999 lies more than 2147483647 pixels down"},
      {"more pixels than a picture holds", {Small, "--width", "16000", "--height", "5000"}, 1,
       "67108864 pixels in all"},
      {"no room between the margins", {Small, "--width", "16"}, 1, "--width 16 leaves no room for text"},
      {"a top line beyond the text", {Small, "--top-line", "1"}, 1, "--top-line 1 lies beyond the text's 1 lines"},
      {"a selection beyond the text", {Small, "--select", "5:1"}, 1, "--select starts at 5"},
      {"a height beyond a bitmap", {Small, "--height", "40000"}, 2, "--height needs a whole number from 1 to 32767"},
      {"a selection without its length", {Small, "--select", "3"}, 2, "--select takes START:LEN"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TRun R = Rilo(With(With(C.Args, {"--out", Path("out.png")}), kTestFont));
    EXPECT_EQ(R.Exit, C.Exit);
    EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
    // A refused picture must not leave a file, not even an empty one. The cases share this name,
    // so a file left by one would also fail those after it.
    EXPECT_FALSE(fs::exists(Path("out.png")));
  }
}

TEST_F(RenderCommand, KeysFileMistakesNameTheLine) {
  const std::string In = File("in.txt", "text");
  struct Case {
    const char* Keys;
    const char* Message;
  };
  // The messages are searched for within the output, so they can begin at the file name whatever
  // folder comes before it. The first case has its mistake on the second line to show that lines
  // are counted from 1.
  const Case Cases[] = {
      {"keyword ok\nkeyword bad blod\n", "keys.txt:2: unknown attribute 'blod'"},
      {"word x\n", "keys.txt:1: a line starts with keyword or pair, not 'word'"},
      {"pair \"(\n", "keys.txt:1: a quoted word has no closing quote"},
      {"pair (\n", "keys.txt:1: a pair line needs its start and stop keys"},
      {"keyword x fg=#12345\n", "keys.txt:1: '#12345' is not a colour"},
      {"keyword x context=0\n", "keys.txt:1: context=0 needs a number from 1 to 32767"},
  };
  for (const Case& C : Cases) {
    const std::string Keys = File("keys.txt", C.Keys);
    const TRun R = Rilo(With({In, "--out", Path("out.png"), "--keys", Keys}, kTestFont));
    EXPECT_EQ(R.Exit, 1) << C.Keys;
    EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
  }
  // none.txt is never created, so this run fails on opening the file, not on its content.
  const TRun Missing = Rilo(With({In, "--out", Path("out.png"), "--keys", Path("none.txt")}, kTestFont));
  EXPECT_EQ(Missing.Exit, 1);
  EXPECT_NE(Missing.Err.find("cannot open keys file"), std::string::npos) << Missing.Err;
}

TEST_F(RenderCommand, AnUnknownFontIsReportedWithTheFaceDrawnInstead) {
  const std::string In = File("in.txt", "text");
  // kTestFont is left out here, as --font is the option under test.
  const TRun Unknown = Rilo({In, "--out", Path("out.png"), "--font", "NoSuchFontXYZ"});
  EXPECT_EQ(Unknown.Exit, 0);
  // An unknown font is a notice, not a failure: the exit code is 0 and the picture is written. The
  // text compared stops at the opening quote, so the test does not depend on which face is
  // substituted.
  EXPECT_NE(Unknown.Err.find("no font named 'NoSuchFontXYZ' is installed; drawing with '"), std::string::npos)
      << Unknown.Err;
  EXPECT_TRUE(fs::exists(Path("out.png")));
  for (const char* Known : {"DejaVu Sans", "Arial", "Rilo Test Fixed"}) {
    const TRun R = Rilo({In, "--out", Path("out.png"), "--font", Known});
    EXPECT_EQ(R.Exit, 0);
    EXPECT_EQ(R.Err, "") << Known;
  }
}

}  // namespace
