// rilo edit --db, run as a program against a real SQLite file and the
// throw-away PostgreSQL server: the window it shows of a record, and clear
// errors for addresses, tables, fields and records it cannot open.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/db/DbFixture.h"
#include "platform/gdi/Gdi.h"

// Runs rilo edit on a prepared notes table, once per database driver, and judges it by exit
// status, output text and the picture of its window. SetUp lets DriverTest provide the database
// and then gives record 2 two paragraphs; Rilo starts the child with its streams in files under
// Dir; the window test finds the two line numbers again as dark pixels. The EditDbAddress tests
// need no table, so they stand outside the fixture and start the program through a shell.
extern char** environ;

namespace {

struct TRun {
  int Exit = -1;
  std::string Out, Err;
};

class EditDbCommand : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    // A skip in DriverTest::SetUp only leaves that function, so it has to be tested for here
    // before the database is used. Dir then stays empty, which TearDown checks.
    if (IsSkipped()) return;
    char Templ[] = "/tmp/rilo-edit-db-XXXXXX";
    ASSERT_NE(mkdtemp(Templ), nullptr);
    Dir = Templ;
    CreateNotes();
    // The CR LF splits the text into two paragraphs, which gives the gutter the numbers 1 and 2
    // that the window test looks for.
    Db().ExecSQL("UPDATE notes SET body = " + P(1) + " WHERE id = 2",
                 {TDBValue::Text("The second note\r\nhas \x02two\x02 paragraphs.")});
  }
  void TearDown() override {
    if (!Dir.empty()) std::filesystem::remove_all(Dir);
    DriverTest::TearDown();
  }

  TRun Rilo(std::vector<std::string> Args) {
    Args.insert(Args.begin(), {RILO_EXE, "edit"});
    std::vector<char*> Argv;
    for (std::string& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    const std::string OutPath = Dir + "/stdout.txt", ErrPath = Dir + "/stderr.txt";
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
    waitpid(Pid, &Status, 0);
    R.Exit = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    auto Slurp = [](const std::string& Path) {
      std::ifstream In(Path);
      std::stringstream S;
      S << In.rdbuf();
      return S.str();
    };
    R.Out = Slurp(OutPath);
    R.Err = Slurp(ErrPath);
    return R;
  }
  // Addresses as a user types them: a path for SQLite, a keyword list for PostgreSQL.
  std::string Address() const { return ConnectionString(); }

  std::string Dir;
};
RILO_INSTANTIATE_FOR_DRIVERS(EditDbCommand);

TEST_P(EditDbCommand, ShowsTheChosenRecordInAWindowWithNumberedLines) {
  const std::string Png = Dir + "/edit.png";
  const TRun R = Rilo({"--db", Address(), "--table", "notes", "--field", "body", "--record", "2", "--snapshot", Png});
  ASSERT_EQ(R.Exit, 0) << R.Err;
  EXPECT_EQ(R.Out, "notes.body: record 2 of 3\n");
  HBITMAP B = ReadBitmapPng(Png);
  ASSERT_NE(B, nullptr);
  const TSize Size = GetBitmapDimension(B);
  EXPECT_EQ(Size.cx, 640);
  EXPECT_EQ(Size.cy, 420);
  // Two numbered lines in the gutter, below the buttons: dark pixels in its
  // strip on two rows of text and none below them.
  HDC DC = CreateCompatibleDC(nullptr);
  SelectObject(DC, B);
  // Counts pixels whose red, green and blue are all below 100 in the leftmost 34 columns, from row
  // Top up to but not including Bottom: black counts, mid grey (128) does not. Each row of text is
  // 16 pixels high, so the first is 36 to 52.
  auto DarkIn = [DC](Integer Top, Integer Bottom) {
    Integer N = 0;
    for (Integer Y = Top; Y < Bottom; ++Y)
      for (Integer X = 0; X < 34; ++X) {
        const COLORREF C = GetPixel(DC, X, Y);
        N += GetRValue(C) < 100 && GetGValue(C) < 100 && GetBValue(C) < 100;
      }
    return N;
  };
  EXPECT_GT(DarkIn(36, 52), 5) << "1";
  EXPECT_GT(DarkIn(52, 68), 5) << "2";
  EXPECT_EQ(DarkIn(70, 380), 0);
  // A bitmap must not be deleted while it is selected into a device context, so the context goes
  // first.
  DeleteDC(DC);
  DeleteObject(B);
  // copy_file does not create out/, so the folder must exist; the parameter in the name keeps the
  // drivers' pictures apart.
  std::filesystem::copy_file(Png, std::string(RILO_SOURCE_DIR) + "/out/edit_db_" + GetParam() + ".png",
                             std::filesystem::copy_options::overwrite_existing);
}

TEST_P(EditDbCommand, SaysWhatItCannotOpen) {
  struct Case {
    std::vector<std::string> Args;
    int Exit;
    std::string Error;
  };
  const std::string A = Address();
  // Record numbers count from 1: 0 is refused as a bad argument with status 2, while 9 is well
  // formed and fails with 1 because the table holds 3 records.
  const std::vector<Case> Cases = {
      {{"--table", "notes", "--field", "body"}, 2, "missing --db"},
      {{"--db", A, "--field", "body"}, 2, "missing --table"},
      {{"--db", A, "--table", "notes", "--field", "body", "--record", "0"}, 2, "--record needs a record number"},
      {{"--db", A, "--table", "nosuch", "--field", "body", "--snapshot", Dir + "/x.png"}, 1, "Table 'nosuch' not found"},
      {{"--db", A, "--table", "notes", "--field", "nosuch", "--snapshot", Dir + "/x.png"}, 1, "Field 'nosuch' not found"},
      {{"--db", A, "--table", "notes", "--field", "body", "--record", "9", "--snapshot", Dir + "/x.png"},
       1,
       "No record 9 (the table has 3)"},
      {{"--db", A, "--table", "notes", "--field", "body"}, 1, "no display"},
  };
  for (const Case& C : Cases) {
    const TRun R = Rilo(C.Args);
    EXPECT_EQ(R.Exit, C.Exit) << C.Error << "\n" << R.Err;
    EXPECT_NE(R.Err.find(C.Error), std::string::npos) << R.Err;
  }
}

TEST(EditDbAddress, AMissingSqliteFileIsReportedAndNotCreated) {
  const std::string Missing = "/tmp/rilo-edit-db-missing-" + std::to_string(getpid()) + ".db";
  const std::string Exe = RILO_EXE;
  const std::string Cmd = Exe + " edit --db " + Missing + " --table notes --field body --snapshot /dev/null 2>&1";
  FILE* P = popen(Cmd.c_str(), "r");
  ASSERT_NE(P, nullptr);
  std::string Out;
  char Buf[256];
  while (fgets(Buf, sizeof Buf, P)) Out += Buf;
  EXPECT_NE(pclose(P), 0);
  EXPECT_NE(Out.find("No database file '" + Missing + "'"), std::string::npos) << Out;
  // SQLite creates a missing file on an ordinary open, so a mistyped path could otherwise leave an
  // empty database behind.
  EXPECT_FALSE(std::filesystem::exists(Missing));
}

TEST(EditDbAddress, AServerThatCannotBeReachedIsReportedWithoutThePassword) {
  const std::string Exe = RILO_EXE;
  // The single quotes keep the keyword list one argument for the shell. A host that begins with a
  // slash is a socket directory to PostgreSQL's client library, so the connection fails without
  // using the network.
  const std::string Cmd = Exe +
                          " edit --db 'host=/nonexistent-rilo-socket-dir dbname=notes user=rilo password=s3cretPw' "
                          "--table notes --field body --snapshot /dev/null 2>&1";
  FILE* P = popen(Cmd.c_str(), "r");
  ASSERT_NE(P, nullptr);
  std::string Out;
  char Buf[256];
  while (fgets(Buf, sizeof Buf, P)) Out += Buf;
  EXPECT_NE(pclose(P), 0);
  EXPECT_NE(Out.find("rilo edit: "), std::string::npos) << Out;
  EXPECT_EQ(Out.find("s3cretPw"), std::string::npos) << Out;
}

}  // namespace
