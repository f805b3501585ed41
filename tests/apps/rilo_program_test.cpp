// The rilo program as a user runs it: what reaches the files and the two
// output streams, and the exit codes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
  int Code = -1;
  std::string Out, Err;
};

std::string Temp(const std::string& Name) {
  return std::string(::testing::TempDir()) + "rilo_program_" + std::to_string(::getpid()) + "_" + Name;
}

std::string ReadFile(const std::string& Path) {
  std::ifstream f(Path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void WriteFile(const std::string& Path, const std::string& Bytes) {
  std::ofstream f(Path, std::ios::binary | std::ios::trunc);
  f << Bytes;
}

// Runs rilo with Args; Input goes to its standard input, Stdout names where
// its standard output goes (a file of ours when empty). FileSizeLimit > 0
// makes writes beyond that many bytes fail, as on a full disk.
Result Rilo(const std::vector<std::string>& Args, const std::string& Input = "", const std::string& Stdout = "",
            rlim_t FileSizeLimit = 0) {
  const std::string in = Temp("stdin"), out = Temp("stdout"), err = Temp("stderr");
  WriteFile(in, Input);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int i = ::open(in.c_str(), O_RDONLY);
    const int o = ::open((Stdout.empty() ? out : Stdout).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(i, 0);
    ::dup2(o, 1);
    ::dup2(e, 2);
    if (FileSizeLimit > 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails with EFBIG
      const rlimit limit{FileSizeLimit, FileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv{const_cast<char*>(RILO_PROGRAM)};
    for (const std::string& a : Args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(RILO_PROGRAM, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  Result r;
  r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.Out = Stdout.empty() ? ReadFile(out) : "";
  r.Err = ReadFile(err);
  ::unlink(in.c_str());
  ::unlink(out.c_str());
  ::unlink(err.c_str());
  return r;
}

// Files in Path's folder whose names start like a temporary file made for it.
int LeftBeside(const std::string& Path) {
  const size_t slash = Path.rfind('/');
  const std::string prefix = "." + Path.substr(slash + 1) + ".";
  int n = 0;
  if (DIR* d = ::opendir(Path.substr(0, slash).c_str())) {
    while (const dirent* e = ::readdir(d))
      if (std::string(e->d_name).rfind(prefix, 0) == 0) ++n;
    ::closedir(d);
  }
  return n;
}

}  // namespace

TEST(RiloConvert, EveryByteButTheBreaksComesThrough) {
  const std::string in = Temp("codes.txt"), out = Temp("codes.out");
  // Adjacent code pairs and codes left open at a paragraph's end.
  WriteFile(in, "a\x02\x02" "b\r\nc\x01\r\n\x15\x15\n");
  const Result r = Rilo({"convert", "--line-break", "lf", in, out});
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_EQ(ReadFile(out), "a\x02\x02" "b\nc\x01\n\x15\x15\n");
  ::unlink(in.c_str());
  ::unlink(out.c_str());
}

TEST(RiloConvert, ANulIsRefusedUnlessAReplacementIsGiven) {
  const std::string in = Temp("nul.txt"), out = Temp("nul.out");
  WriteFile(in, std::string("before\r\nx\0after\r\n", 17));
  const Result refused = Rilo({"convert", "--line-break", "lf", in, out});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_NE(refused.Err.find("NUL byte at offset 9"), std::string::npos) << refused.Err;
  EXPECT_NE(::access(out.c_str(), F_OK), 0) << "nothing is written";

  const Result replaced = Rilo({"convert", "--line-break", "lf", "--null-replacement", "_", in, out});
  EXPECT_EQ(replaced.Code, 0) << replaced.Err;
  EXPECT_EQ(ReadFile(out), "before\nx_after\n");
  ::unlink(in.c_str());
  ::unlink(out.c_str());
}

TEST(RiloConvert, InPlaceConversionKeepsTheInputWhenWritingFails) {
  const std::string path = Temp("inplace.txt");
  const std::string text = std::string(3000, 'w') + "\r\n" + std::string(3000, 'v') + "\r\n";
  WriteFile(path, text);
  ::chmod(path.c_str(), 0640);
  // A file-size limit below the text makes the write fail part way.
  const Result failed = Rilo({"convert", "--line-break", "lf", path, path}, "", "", 4096);
  EXPECT_EQ(failed.Code, 1);
  EXPECT_NE(failed.Err.find("cannot write " + path + ": File too large"), std::string::npos) << failed.Err;
  EXPECT_EQ(ReadFile(path), text) << "the input is intact";
  EXPECT_EQ(LeftBeside(path), 0) << "the temporary file is gone";

  const Result done = Rilo({"convert", "--line-break", "lf", path, path});
  EXPECT_EQ(done.Code, 0) << done.Err;
  EXPECT_EQ(ReadFile(path), std::string(3000, 'w') + "\n" + std::string(3000, 'v') + "\n");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
  EXPECT_EQ(LeftBeside(path), 0);
  ::unlink(path.c_str());
}

TEST(RiloStats, StandardInputAndProcFilesAreReadToTheEnd) {
  const Result piped = Rilo({"stats", "-"}, "one\ntwo\nthree");
  EXPECT_EQ(piped.Code, 0) << piped.Err;
  EXPECT_NE(piped.Out.find("paragraphs:  3"), std::string::npos) << piped.Out;
  EXPECT_NE(piped.Out.find("bytes:       13"), std::string::npos) << piped.Out;

  const Result proc = Rilo({"stats", "/proc/self/status"});
  EXPECT_EQ(proc.Code, 0) << proc.Err;
  EXPECT_EQ(proc.Out.find("paragraphs:  1\n"), std::string::npos) << proc.Out;

  const Result converted = Rilo({"convert", "--line-break", "crlf", "-", "-"}, "a\nb");
  EXPECT_EQ(converted.Code, 0) << converted.Err;
  EXPECT_EQ(converted.Out, "a\r\nb");
}

// export and import read "-" as standard input too: a native stream made
// from piped text comes back through a pipe as the same text.
TEST(RiloStandardInput, ExportAndImportReadFromAPipe) {
  const Result html = Rilo({"export", "--format", "html", "-", "-o", "-"}, "first line\nsecond");
  EXPECT_EQ(html.Code, 0) << html.Err;
  EXPECT_NE(html.Out.find("second"), std::string::npos) << html.Out;

  const Result native = Rilo({"export", "--format", "native", "-", "-o", "-"}, "first line\nsecond");
  ASSERT_EQ(native.Code, 0) << native.Err;
  const Result back = Rilo({"import", "--line-break", "lf", "-", "-o", "-"}, native.Out);
  EXPECT_EQ(back.Code, 0) << back.Err;
  EXPECT_EQ(back.Out, "first line\nsecond");
}

TEST(RiloErrors, FailuresNameTheFileAndTheReason) {
  const std::string missing = Temp("missing.txt");
  const Result r = Rilo({"stats", missing});
  EXPECT_EQ(r.Code, 1);
  EXPECT_NE(r.Err.find("cannot open " + missing + ": No such file or directory"), std::string::npos) << r.Err;

  const std::string in = Temp("small.txt");
  WriteFile(in, "x\n");
  const Result dir = Rilo({"convert", "--line-break", "lf", in, ::testing::TempDir()});
  EXPECT_EQ(dir.Code, 1);
  EXPECT_NE(dir.Err.find("Is a directory"), std::string::npos) << dir.Err;

  // Standard output on a full device.
  const Result full = Rilo({"stats", in}, "", "/dev/full");
  EXPECT_EQ(full.Code, 1);
  EXPECT_NE(full.Err.find("cannot write standard output: No space left on device"), std::string::npos) << full.Err;
  const Result fullHelp = Rilo({"convert", "--help"}, "", "/dev/full");
  EXPECT_EQ(fullHelp.Code, 1);
  ::unlink(in.c_str());
}

namespace {

const char* const kCommands[] = {"stats", "convert", "render", "export", "import", "print", "design", "edit"};

// The options named in Text: words such as -o or --line-break that begin the
// text or follow a blank, "[" or "|".
std::set<std::string> OptionsIn(const std::string& Text) {
  static const std::regex option("(?:^|[\\s\\[|])(--?[a-z][a-z0-9-]*)");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(Text.begin(), Text.end(), option); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

// The commands of the README's usage block, each with the options its lines
// name (comments after "#" left out).
std::map<std::string, std::set<std::string>> ReadmeUsage() {
  const std::string readme = ReadFile(std::string(RILO_SOURCE_DIR) + "/README.md");
  const size_t intro = readme.find("`rilo` is the command-line program:");
  const size_t begin = readme.find("```sh\n", intro);
  const size_t end = readme.find("```", begin + 6);
  std::map<std::string, std::set<std::string>> usage;
  if (intro == std::string::npos || begin == std::string::npos || end == std::string::npos) return usage;
  std::istringstream lines(readme.substr(begin + 6, end - begin - 6));
  std::string line, command;
  while (std::getline(lines, line)) {
    const size_t comment = line.find(" #");
    if (comment != std::string::npos) line.erase(comment);
    if (line.rfind("rilo ", 0) == 0) {
      std::istringstream words(line);
      words >> command >> command;
    }
    if (command.empty() || command == "help" || command == "COMMAND") continue;
    for (const std::string& o : OptionsIn(line)) usage[command].insert(o);
    usage[command];
  }
  return usage;
}

// The options listed one a line under "options:" in a help text.
std::set<std::string> ListedOptions(const std::string& Help) {
  std::set<std::string> listed;
  std::istringstream lines(Help);
  std::string line;
  bool inList = false;
  while (std::getline(lines, line)) {
    if (line == "options:") {
      inList = true;
    } else if (line.empty()) {
      inList = false;
    } else if (inList && line.rfind("  -", 0) == 0) {
      listed.insert(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  return listed;
}

std::string Joined(const std::set<std::string>& Words) {
  std::string out;
  for (const std::string& w : Words) out += (out.empty() ? "" : " ") + w;
  return out;
}

}  // namespace

TEST(RiloHelp, EveryCommandHasHelp) {
  for (const char* command : kCommands) {
    const Result r = Rilo({command, "--help"});
    EXPECT_EQ(r.Code, 0) << command << r.Err;
    EXPECT_EQ(r.Out.rfind(std::string("usage: rilo ") + command + " ", 0), 0u) << r.Out;
    EXPECT_TRUE(r.Err.empty()) << r.Err;
    // Beyond the usage line and the summary, a text of its own.
    EXPECT_GE(std::count(r.Out.begin(), r.Out.end(), '\n'), 5) << command << ":\n" << r.Out;
  }
  const Result convert = Rilo({"convert", "--help"});
  EXPECT_NE(convert.Out.find("--null-replacement"), std::string::npos) << convert.Out;
  const Result wrong = Rilo({"convert", "--bogus"});
  EXPECT_EQ(wrong.Code, 2);
  EXPECT_NE(wrong.Err.find("rilo convert --help"), std::string::npos) << wrong.Err;
}

// The README's usage block, the usage line of "rilo COMMAND --help" and its
// list of options name the same options, and the command takes each of them.
TEST(RiloHelp, TheHelpTheReadmeAndTheCommandAgreeOnTheOptions) {
  const auto readme = ReadmeUsage();
  std::set<std::string> documented;
  for (const auto& [command, options] : readme) documented.insert(command);
  EXPECT_EQ(documented, std::set<std::string>(std::begin(kCommands), std::end(kCommands)));
  for (const char* command : kCommands) {
    SCOPED_TRACE(command);
    const Result help = Rilo({command, "--help"});
    const std::string usageLine = help.Out.substr(0, help.Out.find('\n'));
    const std::set<std::string> usage = OptionsIn(usageLine.substr(usageLine.find(command)));
    std::set<std::string> listed = ListedOptions(help.Out);
    EXPECT_EQ(listed.count("--help"), listed.empty() ? 0u : 1u) << help.Out;
    listed.erase("--help");
    const auto inReadme = readme.find(command);
    const std::set<std::string> fromReadme = inReadme == readme.end() ? std::set<std::string>{} : inReadme->second;
    EXPECT_EQ(Joined(usage), Joined(fromReadme)) << "the usage line against the README";
    EXPECT_EQ(Joined(listed), Joined(usage)) << "the options listed against the usage line:\n" << help.Out;
    for (const std::string& option : usage) {
      // Alone, an option the command takes is missing its value or the other
      // arguments, or (a flag that makes a whole command line of a window)
      // meets the lack of a display; one it does not take is unknown.
      const Result r = Rilo({command, option});
      EXPECT_TRUE(r.Code == 2 || (r.Code == 1 && r.Err.find("no display") != std::string::npos))
          << option << ": " << r.Code << " " << r.Err;
      EXPECT_EQ(r.Err.find("unknown"), std::string::npos) << option << ": " << r.Err;
    }
  }
}
