// rilo print, run as a program: the PDF it writes (pages, header and
// footer, margins, paper, a range of pages), read back with poppler, and
// clear errors with a non-zero exit for command lines it cannot follow.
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

#include "platform/PrintSupport.h"

// POSIX leaves it to the program to declare environ. Rilo passes it to posix_spawn, so the child
// runs with the test's own environment.
extern char** environ;

namespace {

// Exit stays -1 when the program could not be started or was ended by a signal, so it can never
// pass for one of the exit codes 0, 1 and 2 that the tests expect.
struct TRun {
  int Exit = -1;
  std::string Out, Err;
};

class PrintCommand : public ::testing::Test {
 protected:
  std::string File(const std::string& Name, const std::string& Content) {
    const std::string P = Dir.File(Name);
    std::ofstream(P, std::ios::binary) << Content;
    return P;
  }

  // Runs the program to its end. Its output goes to files instead of pipes, so the child cannot
  // block on a full pipe while the test waits. Each run truncates the same two files, which is why
  // their text is copied into the result.
  TRun Rilo(std::vector<std::string> Args) {
    Args.insert(Args.begin(), {RILO_EXE, "print"});
    std::vector<char*> Argv;
    // The pointers lead into the strings of Args, so Args must not change from here until the
    // spawn. posix_spawn finds the end of the list by the null pointer.
    for (std::string& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    const std::string OutPath = Dir.File("stdout.txt"), ErrPath = Dir.File("stderr.txt");
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 1, OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&Actions, 2, ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t Pid = 0;
    TRun R;
    const int Spawned = posix_spawn(&Pid, RILO_EXE, &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    if (Spawned != 0) return R;
    int Status = 0;
    // The output files are complete only once the child has ended, so the wait comes before
    // reading them.
    waitpid(Pid, &Status, 0);
    R.Exit = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    R.Out = ReadFile(OutPath);
    R.Err = ReadFile(ErrPath);
    return R;
  }

  // 120 numbered lines: three pages of 50 at 0.2 inch between margins of 0.8 inch.
  std::string ThreePages() {
    std::string S;
    for (int I = 1; I <= 120; ++I) S += "Line" + std::to_string(I) + "\r\n";
    return File("lines.txt", S);
  }
  // Fifty lines of 0.2 inch and two margins of 0.8 need 11.6 inches of paper. On letter, 11 inches
  // high, only 47 lines would fit and the pages would no longer start at Line51 and Line101.
  const std::vector<std::string> kFiftyPerPage = {"--margins", "0.75,0.8,0.5,0.8", "--line-spacing", "0.2"};

  std::vector<std::string> With(std::vector<std::string> A, const std::vector<std::string>& More) {
    A.insert(A.end(), More.begin(), More.end());
    return A;
  }

  TScratchDir Dir;
};

TEST_F(PrintCommand, PrintsTheSampleWithHeaderFooterAndMargins) {
  const std::string Out = Dir.File("sample.pdf");
  const TRun R = Rilo({std::string(RILO_SOURCE_DIR) + "/samples/sample.txt", "-o", Out, "--keys",
                       std::string(RILO_SOURCE_DIR) + "/samples/sample_keys.txt", "--header", "Notebook, page {p}",
                       "--footer", "{p}", "--margins", "1,1,1,1"});
  ASSERT_EQ(R.Exit, 0) << R.Err;
  EXPECT_EQ(R.Out, "wrote " + Out + ": 2 pages (pages 1 to 2 of 2)\n");
  EXPECT_EQ(PdfInfo(Out, "Pages"), "2");
  const std::string Text = PdfText(Out);
  EXPECT_NE(Text.find("Notebook, page 1"), std::string::npos) << Text;
  EXPECT_NE(Text.find("Notebook, page 2"), std::string::npos) << Text;
  EXPECT_NE(Text.find("The Lighthouse Keeper's Notebook"), std::string::npos);
  EXPECT_NE(Text.find("End of the first notebook."), std::string::npos);
  // The body's left edge is one inch from the paper's.
  double Left = 1e9;
  // Positions are in points, 72 to the inch. Words that start within the top inch are left out, so
  // the header does not count. If no word is left, Left stays at 1e9 and the check below fails.
  for (const TPdfWord& W : PdfWords(Out))
    if (W.Page == 1 && W.YMin > 72) Left = std::min(Left, W.XMin);
  EXPECT_NEAR(Left, 72, 1);
  // The styles show on the page: the keyword "storm" is dark red.
  cairo_surface_t* Img = PdfPageImage(Out, 1, 50, Dir.File("page1.png"));
  ASSERT_EQ(cairo_surface_status(Img), CAIRO_STATUS_SUCCESS);
  int Red = 0;
  for (int Y = 0; Y < cairo_image_surface_get_height(Img); ++Y)
    for (int X = 0; X < cairo_image_surface_get_width(Img); ++X) {
      const uint32_t P = ImagePixel(Img, X, Y);
      // A dark red such as 0x8B0000 counts (139, 0, 0). Black fails on red, white on green and
      // blue, and so does an edge pixel half blended with white, about (197, 128, 128).
      Red += ((P >> 16) & 0xFF) > 130 && ((P >> 8) & 0xFF) < 60 && (P & 0xFF) < 60;
    }
  cairo_surface_destroy(Img);
  EXPECT_GT(Red, 3);
}

TEST_F(PrintCommand, PrintsARangeOfPages) {
  const std::string In = ThreePages(), Out = Dir.File("range.pdf");
  // A range that runs past the end is cut to the last page, and a single number means that page
  // alone. With 50 lines to a page, page 2 starts at Line51 and page 3 at Line101.
  struct {
    std::string Pages;
    std::string Message;
    std::string FirstWord;
    std::string PageCount;
  } Cases[] = {
      {"2-2", "wrote " + Out + ": 1 page (pages 2 to 2 of 3)\n", "Line51", "1"},
      {"3", "wrote " + Out + ": 1 page (pages 3 to 3 of 3)\n", "Line101", "1"},
      {"2-99", "wrote " + Out + ": 2 pages (pages 2 to 3 of 3)\n", "Line51", "2"},
  };
  for (const auto& C : Cases) {
    const TRun R = Rilo(With({In, "-o", Out, "--pages", C.Pages}, kFiftyPerPage));
    ASSERT_EQ(R.Exit, 0) << C.Pages << ": " << R.Err;
    EXPECT_EQ(R.Out, C.Message);
    EXPECT_EQ(PdfInfo(Out, "Pages"), C.PageCount) << C.Pages;
    EXPECT_EQ(PdfWords(Out).at(0).Text, C.FirstWord) << C.Pages;
  }
  // The cases above left a PDF here. Without removing it, the last check could not show that the
  // refused run wrote nothing.
  std::filesystem::remove(Out);
  const TRun R = Rilo(With({In, "-o", Out, "--pages", "4-5"}, kFiftyPerPage));
  EXPECT_EQ(R.Exit, 1);
  EXPECT_EQ(R.Err, "rilo print: " + In + " has 3 pages, so there is no page 4 to print\n");
  EXPECT_FALSE(std::filesystem::exists(Out));
}

TEST_F(PrintCommand, PrintsOnThePaperChosen) {
  const std::string In = ThreePages(), Out = Dir.File("letter.pdf");
  const TRun R = Rilo({In, "-o", Out, "--paper", "letter"});
  ASSERT_EQ(R.Exit, 0) << R.Err;
  // rfind from position 0 tests for a prefix, so anything after the size is ignored. Letter is 8.5
  // by 11 inches, which is 612 by 792 points.
  EXPECT_EQ(PdfInfo(Out, "Page size").rfind("612 x 792", 0), 0u) << PdfInfo(Out, "Page size");
}

TEST_F(PrintCommand, RefusesWhatItCannotFollow) {
  const std::string In = ThreePages(), Out = Dir.File("never.pdf");
  // Exit code 2 stands for a command line that cannot be followed, 1 for a sound one that fails on
  // its files, as in the last two cases.
  struct {
    std::vector<std::string> Args;
    int Exit;
    std::string ErrStart;
  } Cases[] = {
      {{In}, 2, "rilo print: missing -o OUT.pdf"},
      {{"-o", Out}, 2, "rilo print: missing FILE"},
      {{In, "-o", "-"}, 2, "rilo print: -o needs a file name"},
      {{In, "-o", Out, "--margins", "1,2,3"}, 2, "rilo print: --margins takes four inches"},
      {{In, "-o", Out, "--margins", "1,2,3,x"}, 2, "rilo print: --margins takes four inches"},
      {{In, "-o", Out, "--margins", "1,2,3,-1"}, 2, "rilo print: --margins takes four inches"},
      {{In, "-o", Out, "--pages", "0-2"}, 2, "rilo print: --pages takes A-B"},
      {{In, "-o", Out, "--pages", "3-2"}, 2, "rilo print: --pages takes A-B"},
      {{In, "-o", Out, "--paper", "papyrus"}, 2, "rilo print: unknown paper 'papyrus' (known: "},
      {{In, "-o", Out, "--highlighter", "klingon"}, 2, "rilo print: unknown highlighter 'klingon'"},
      {{In, "-o", Out, "--size", "0"}, 2, "rilo print: --size needs a whole number"},
      {{In, "-o", Out, "--bogus"}, 2, "rilo print: unknown option '--bogus'"},
      {{Dir.File("missing.txt"), "-o", Out}, 1, "rilo print: "},
      {{In, "-o", Dir.File("no-such-folder/out.pdf")}, 1, "rilo print: "},
  };
  for (const auto& C : Cases) {
    const TRun R = Rilo(C.Args);
    EXPECT_EQ(R.Exit, C.Exit) << C.ErrStart << "\n" << R.Err;
    EXPECT_EQ(R.Err.rfind(C.ErrStart, 0), 0u) << R.Err;
    // All cases share this one path and none may create it, so a file left by one would fail the
    // later ones too.
    EXPECT_FALSE(std::filesystem::exists(Out));
  }
}

}  // namespace
