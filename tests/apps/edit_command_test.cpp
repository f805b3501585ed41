// rilo edit run as a program without a display: the picture --snapshot
// writes, and clear errors with their exit codes.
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

// Checks rilo edit from outside with the display taken away: Rilo starts the program in a rebuilt
// environment that asks for the headless backend, collects both output streams in files and
// returns them with the exit status. One test reads a picture's size back from its PNG header
// through PngSize; the other runs a table of requests that must fail. Because the environment is
// rebuilt on each call, a DISPLAY set on the test machine does not reach the program.
extern char** environ;

namespace fs = std::filesystem;

namespace {

struct TRun {
  int Exit = -1;
  std::string Out, Err;
};

std::string Slurp(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

class EditCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("rilo-edit-command-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Runs rilo edit ARGS on the headless backend, as on a machine without a display.
  TRun Rilo(std::vector<std::string> Args) {
    Args.insert(Args.begin(), {RILO_EXE, "edit"});
    std::vector<char*> Argv;
    for (std::string& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    std::vector<std::string> Env;
    // Both variables are left out of the copy, so no second RILO_BACKEND entry stands beside the
    // one added below. The '=' in the prefix keeps longer names, such as DISPLAY_X=1, in the list.
    for (char** E = environ; *E; ++E)
      if (std::string(*E).rfind("RILO_BACKEND=", 0) != 0 && std::string(*E).rfind("DISPLAY=", 0) != 0)
        Env.push_back(*E);
    Env.push_back("RILO_BACKEND=headless");
    std::vector<char*> Envp;
    // The pointers lead into Env's strings, so this runs only after the last push_back, which
    // could have moved them.
    for (std::string& E : Env) Envp.push_back(E.data());
    Envp.push_back(nullptr);
    const fs::path OutPath = Dir / "stdout.txt", ErrPath = Dir / "stderr.txt";
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    // With /dev/null as standard input, a child that reads sees end of file at once instead of
    // holding up the test.
    posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 1, OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&Actions, 2, ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t Pid = 0;
    TRun R;
    const int Spawned = posix_spawn(&Pid, RILO_EXE, &Actions, nullptr, Argv.data(), Envp.data());
    posix_spawn_file_actions_destroy(&Actions);
    if (Spawned != 0) return R;
    int Status = 0;
    // Reading starts only after the child has ended, when both files are complete.
    waitpid(Pid, &Status, 0);
    R.Exit = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    R.Out = Slurp(OutPath);
    R.Err = Slurp(ErrPath);
    return R;
  }
  std::string File(const std::string& Name) const { return (Dir / Name).string(); }

  fs::path Dir;
};

// Width and height from a PNG's header; 0 x 0 when it is none.
std::pair<int, int> PngSize(const std::string& Bytes) {
  // The fields end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type, then
  // width at 16 and height at 20, four bytes each.
  if (Bytes.size() < 24 || Bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  auto Be = [&](size_t At) {
    int V = 0;
    // Most significant byte first; the cast keeps bytes above 127 from turning negative. 00 00 02
    // F8 gives 2 * 256 + 248 = 760.
    for (size_t I = 0; I < 4; ++I) V = (V << 8) | static_cast<unsigned char>(Bytes[At + I]);
    return V;
  };
  return {Be(16), Be(20)};
}

TEST_F(EditCommand, SnapshotWritesTheEditorWindowAndSaysWhere) {
  const std::string Sample = std::string(RILO_SOURCE_DIR) + "/samples/sample.txt";
  const TRun R = Rilo({Sample, "--highlighter", "extended", "--snapshot", File("e.png")});
  EXPECT_EQ(R.Exit, 0) << R.Err;
  EXPECT_NE(R.Out.find("wrote " + File("e.png")), std::string::npos) << R.Out;
  EXPECT_EQ(PngSize(Slurp(File("e.png"))), std::make_pair(760, 520));

  // A new text needs no file.
  const TRun New = Rilo({"--snapshot", File("new.png")});
  EXPECT_EQ(New.Exit, 0) << New.Err;
  EXPECT_NE(New.Out.find("a new text"), std::string::npos) << New.Out;

  // Characters the code page cannot hold are said on standard error; the
  // picture is still made.
  std::ofstream(File("cjk.txt"), std::ios::binary) << "\xE4\xB8\xAD\n";
  // The three bytes in cjk.txt are one UTF-8 character, so the message counts 1.
  const TRun Lossy = Rilo({File("cjk.txt"), "--snapshot", File("cjk.png")});
  EXPECT_EQ(Lossy.Exit, 0) << Lossy.Err;
  EXPECT_NE(Lossy.Err.find("1 character is not in code page 1252"), std::string::npos) << Lossy.Err;
  EXPECT_TRUE(fs::exists(File("cjk.png")));
}

TEST_F(EditCommand, SaysWhatIsWrong) {
  // The rows are built inside the test because some need Dir, which SetUp fills in. Status 2
  // stands for a command line that is refused, 1 for a request that could not be carried out.
  const struct {
    std::vector<std::string> Args;
    int Exit;
    std::string Error;
  } Cases[] = {
      {{"a.txt"}, 1, "no display to show the window on"},
      {{"a.txt", "b.txt"}, 2, "expected one FILE, got 'a.txt' and 'b.txt'"},
      {{"--highlighter", "nosuch", "--snapshot", "x.png"}, 2, "unknown highlighter 'nosuch'"},
      {{"--snapshot"}, 2, "--snapshot needs a value"},
      {{"--wrap"}, 2, "unknown option '--wrap'"},
      {{Dir.string(), "--snapshot", File("dir.png")}, 1, "Is a directory"},
      // Any option of the database form chooses it.
      {{"--table", "notes", "--field", "body"}, 2, "missing --db"},
  };
  for (const auto& C : Cases) {
    const TRun R = Rilo(C.Args);
    EXPECT_EQ(R.Exit, C.Exit) << C.Error << "\n" << R.Err;
    EXPECT_NE(R.Err.find(C.Error), std::string::npos) << R.Err;
  }
  EXPECT_FALSE(fs::exists(File("dir.png"))) << "no picture of a file that could not be read";
}

}  // namespace
