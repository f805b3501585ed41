/*
 * Runs the spooler's command-line programs as child processes and turns their outcome into results
 * or exceptions. A print job is flattened into an argument vector and run with its output
 * discarded; the exit status then decides whether EPrinter is thrown. Listing the queues uses the
 * same runner with output captured, but treats failure as an empty list.
 */
#include "platform/printers/Spooler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "platform/SysUtils.h"
#include "platform/printers/PrinterErrors.h"

extern char** environ;

TProgramResult RunProgram(const std::string& Program, const std::vector<std::string>& Arguments,
                          bool CaptureOutput) {
  TProgramResult R;
  if (Program.empty() || Program[0] != '/') return R;
  int Pipe[2] = {-1, -1};
  // Close-on-exec keeps both pipe ends out of the child; the dup2 copy on descriptor 1 survives
  // the exec.
  if (CaptureOutput && pipe2(Pipe, O_CLOEXEC) != 0) return R;
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
  if (CaptureOutput)
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 1);
  else
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);

  std::vector<char*> Argv;
  Argv.push_back(const_cast<char*>(Program.c_str()));
  for (const std::string& A : Arguments) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  pid_t Pid = -1;
  const int Err = posix_spawn(&Pid, Program.c_str(), &Actions, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  // The parent must drop its write end, or the read loop would never see end of file.
  if (CaptureOutput) close(Pipe[1]);
  if (Err != 0) {
    if (CaptureOutput) close(Pipe[0]);
    return R;
  }
  R.Started = true;
  // Drained before waitpid, because a child facing a full pipe would block and never exit.
  if (CaptureOutput) {
    char Buffer[4096];
    for (;;) {
      const ssize_t N = read(Pipe[0], Buffer, sizeof Buffer);
      if (N > 0) {
        R.Output.append(Buffer, static_cast<size_t>(N));
      } else if (N == 0 || errno != EINTR) {
        break;
      }
    }
    close(Pipe[0]);
  }
  int Status = 0;
  while (waitpid(Pid, &Status, 0) < 0) {
    if (errno != EINTR) return R;
  }
  // A program that could not be executed ends with 127, as from a shell.
  R.ExitStatus = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return R;
}

// Two collated copies of /tmp/a.pdf on queue Q, with no title and media A4, give: -d Q -n 2 -o
// collate=true -o media=A4 /tmp/a.pdf.
std::vector<std::string> LpArguments(const TSpoolJob& Job) {
  std::vector<std::string> A = {"-d", Job.Queue};
  if (!Job.Title.empty()) {
    A.push_back("-t");
    A.push_back(Job.Title);
  }
  A.push_back("-n");
  A.push_back(IntToStr(Job.Copies < 1 ? 1 : Job.Copies));
  if (Job.Copies > 1) {
    A.push_back("-o");
    A.push_back(Job.Collate ? "collate=true" : "collate=false");
  }
  if (!Job.Media.empty()) {
    A.push_back("-o");
    A.push_back("media=" + Job.Media);
  }
  A.push_back(Job.File);
  return A;
}

void SubmitToSpooler(const std::string& LpPath, const TSpoolJob& Job) {
  const TProgramResult R = RunProgram(LpPath, LpArguments(Job), false);
  // 127 counts as not started; other nonzero codes, and -1 after a signal, count as refused.
  if (!R.Started || R.ExitStatus == 127) throw EPrinter(kSpoolerStartText);
  if (R.ExitStatus != 0) throw EPrinter(kSpoolerRefusedText);
}

std::vector<std::string> ListSpoolerQueues(const std::string& LpstatPath) {
  std::vector<std::string> Queues;
  if (access(LpstatPath.c_str(), X_OK) != 0) return Queues;
  const TProgramResult R = RunProgram(LpstatPath, {"-e"}, true);
  if (!R.Started || R.ExitStatus != 0) return Queues;
  std::istringstream In(R.Output);
  std::string Line;
  while (std::getline(In, Line)) {
    Line = Trim(Line);
    if (!Line.empty()) Queues.push_back(Line);
  }
  return Queues;
}
