// rilo design, run as a program on the sample form: the listing of its
// components and property editors, an editor opened and pictured, and clear
// errors with a non-zero exit.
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

// Starts the built rilo program as a child process and judges it by what a shell would see: exit
// status, both output streams and the files it leaves. Each test has a temporary directory of its
// own; Rilo sends the child's streams into files there, waits for it to end and returns all three
// results in a TRun. The tests then match whole listings, the first bytes of a picture or a
// fragment of an error text. The child inherits the environment of the test process.
extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string kSample = std::string(RILO_SOURCE_DIR) + "/samples/design_form.rfm";

class DesignCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("rilo_design_test_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  std::string Path(const std::string& Name) const { return (Dir / Name).string(); }
  // Binary mode keeps a PNG's bytes as they are. A file that cannot be opened gives an empty
  // string, so a missing picture shows up as size 0 in the caller's check.
  static std::string Slurp(const std::string& P) {
    std::ifstream In(P, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }

  struct TRun {
    // No program can return -1 as its exit status, so it marks a child that never started or was
    // ended by a signal.
    int Exit = -1;
    std::string Out, Err;
  };
  TRun Rilo(std::vector<std::string> Args) {
    Args.insert(Args.begin(), {RILO_EXE, "design"});
    // The pointers lead into the strings of Args, so Args must be complete before this loop: a
    // later insert could move the strings and leave the pointers dangling.
    std::vector<char*> Argv;
    for (std::string& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    const std::string OutPath = Path("stdout.txt"), ErrPath = Path("stderr.txt");
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    // O_TRUNC empties the file of an earlier run, since one test may call Rilo several times.
    posix_spawn_file_actions_addopen(&Actions, 1, OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&Actions, 2, ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t Pid = 0;
    TRun R;
    const int Spawned = posix_spawn(&Pid, RILO_EXE, &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    if (Spawned != 0) return R;
    int Status = 0;
    waitpid(Pid, &Status, 0);
    R.Exit = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    R.Out = Slurp(OutPath);
    R.Err = Slurp(ErrPath);
    return R;
  }

  fs::path Dir;
};

}  // namespace

TEST_F(DesignCommand, ListsTheMemoComponentsWithTheirPropertyEditors) {
  const TRun R = Rilo({kSample, "--list"});
  ASSERT_EQ(R.Exit, 0) << R.Err;
  // The whole output is compared, so order and indentation count too; a component without property
  // editors, such as RiloToRTF1, still gets its own line.
  EXPECT_EQ(R.Out,
            "form Form1 (design_form.rfm)\n"
            "RiloMemo1: TRiloMemo (page VSK)\n"
            "  Lines: TStrings = (TStrings)  [TRiloLinesProperty, dialog, auto-update]\n"
            "  Keywords: TKeywordList = (TKeywordList)  [TKeywordsProperty, dialog, auto-update]\n"
            "  StartStopKeys: TStartStopKeyList = (TStartStopKeyList)  [TStartStopKeysProperty, dialog, auto-update]\n"
            "ExtHighlighter1: TExtHighlighter (page VSK)\n"
            "  Keywords: TExtKeywordList = (TKeywordList)  [TExtKeywordsProperty, dialog, auto-update]\n"
            "  StartStopKeys: TExtStartStopList = (TExtStartStopKeyList)  [TExtStartStopProperty, dialog, auto-update]\n"
            "OOPHighlighter1: TOOPHighlighter (page VSK)\n"
            "  Keywords: TOOPKeywordList = (TKeywordList)  [TOOPKeywordsProperty, dialog, auto-update]\n"
            "RiloToRTF1: TRiloToRTF (page VSK)\n"
            "RiloToHTML1: TRiloToHTML (page VSK)\n");
  // Without a display the listing is what the command does by itself.
  const TRun Plain = Rilo({kSample});
  EXPECT_EQ(Plain.Exit, 0) << Plain.Err;
  EXPECT_EQ(Plain.Out, R.Out);
}

TEST_F(DesignCommand, OpensAPropertyEditorAndPicturesItsDialog) {
  struct Case {
    const char* Property;
    size_t MinBytes;
  };
  for (const Case& C : {Case{"RiloMemo1.Keywords", 1000}, Case{"RiloMemo1.Lines", 1000},
                        Case{"ExtHighlighter1.StartStopKeys", 1000}, Case{"OOPHighlighter1.Keywords", 1000}}) {
    const std::string Picture = Path(std::string(C.Property) + ".png");
    const std::string Form = Path("form.rfm");
    // A fresh copy for each case keeps one case from reaching the next; without overwrite_existing
    // the second copy would throw.
    fs::copy_file(kSample, Form, fs::copy_options::overwrite_existing);
    const TRun R = Rilo({Form, "--edit", C.Property, "--picture", Picture});
    EXPECT_EQ(R.Exit, 0) << C.Property << ": " << R.Err;
    const std::string Png = Slurp(Picture);
    EXPECT_GT(Png.size(), C.MinBytes) << C.Property;
    EXPECT_EQ(Png.substr(0, 4), "\x89PNG") << C.Property;
    // Nobody answered the dialog: the form is not changed or written.
    EXPECT_EQ(R.Out, "") << C.Property;
    EXPECT_EQ(Slurp(Form), Slurp(kSample)) << C.Property;
  }
}

TEST_F(DesignCommand, RefusesWhatItCannotDo) {
  struct Case {
    std::vector<std::string> Args;
    int Exit;
    const char* Says;
  };
  // Exit 2 goes with a command line that is wrong in itself, exit 1 with a well-formed one that
  // fails on the form, such as Memo9, which the sample does not contain.
  const Case Cases[] = {
      {{}, 2, "the form file is missing"},
      {{kSample, "--edit", "RiloMemo1"}, 2, "--edit needs COMPONENT.PROPERTY"},
      {{kSample, "--picture", "x.png"}, 2, "--picture needs --edit"},
      {{kSample, "--frobnicate"}, 2, "unknown option '--frobnicate'"},
      {{kSample, "--edit", "Memo9.Lines"}, 1, "The form has no component Memo9"},
      {{kSample, "--edit", "RiloToRTF1.Lines"}, 1, "RiloToRTF1 has no property editor for Lines"},
      {{"/nonexistent/form.rfm"}, 1, "Cannot open file"},
  };
  for (const Case& C : Cases) {
    const TRun R = Rilo(C.Args);
    EXPECT_EQ(R.Exit, C.Exit) << C.Says;
    EXPECT_NE(R.Err.find(C.Says), std::string::npos) << R.Err;
  }
  // A document that is no form, and a class nobody registered.
  std::ofstream(Path("memo.rfm")) << "Memo1 <TRiloMemo> { }\n";
  std::ofstream(Path("alien.rfm")) << "Form1 <TForm> {\n  Thing1 <TAlien> { }\n}\n";
  const TRun NoForm = Rilo({Path("memo.rfm")});
  EXPECT_EQ(NoForm.Exit, 1);
  EXPECT_NE(NoForm.Err.find("Class mismatch: expected TForm, found TRiloMemo at line 1"), std::string::npos)
      << NoForm.Err;
  const TRun Alien = Rilo({Path("alien.rfm")});
  EXPECT_EQ(Alien.Exit, 1);
  EXPECT_NE(Alien.Err.find("Class TAlien not found at line 2, column 3"), std::string::npos) << Alien.Err;
}
