// Processes, the display and pictures of the X11 tests.
#ifdef RILO_HAVE_X11
#include "x11_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

// Runs X11 programs as child processes, talks to them over pipes with time limits, and turns
// window dumps and PNG files into plain 0xRRGGBB pixels. Children are started through Spawn and
// collected through WaitPid. A TXvfb has to be started first, because its Env() carries the
// DISPLAY value that probes and the window dump hand to their programs. A probe's output flows
// from its pipe into Buffer, is cut into lines kept in All, and is searched from there by Await.
// Failures come back as -1, an empty string or an empty picture rather than as exceptions.
extern char** environ;

namespace {

// Names are compared up to the '=', so an extra "DISPLAY=:5" drops an inherited "DISPLAY=:0" and
// the child sees one value. Two entries of Extra with the same name would both be kept.
std::vector<std::string> MergedEnv(const std::vector<std::string>& Extra) {
  std::vector<std::string> Out;
  for (char** E = environ; *E; ++E) {
    const std::string Var = *E;
    const std::string Key = Var.substr(0, Var.find('='));
    bool Replaced = false;
    for (const auto& X : Extra)
      if (X.substr(0, X.find('=')) == Key) Replaced = true;
    if (!Replaced) Out.push_back(Var);
  }
  Out.insert(Out.end(), Extra.begin(), Extra.end());
  return Out;
}

// The result points into the buffers of Strings, which must stay alive and unchanged while it is
// used. The closing null pointer is how exec finds the end of argv and envp.
std::vector<char*> Pointers(std::vector<std::string>& Strings) {
  std::vector<char*> P;
  for (auto& S : Strings) P.push_back(S.data());
  P.push_back(nullptr);
  return P;
}

// Starts a program; OutWrite / InRead become its standard output / input
// when not -1 (-2: /dev/null). Returns the pid or -1.
int Spawn(std::vector<std::string> Args, const std::vector<std::string>& Extra, int InRead, int OutWrite) {
  std::vector<std::string> Env = MergedEnv(Extra);
  auto Argv = Pointers(Args);
  auto Envp = Pointers(Env);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  // The copy made by dup2 does not inherit close-on-exec, so the child keeps its standard stream
  // while the O_CLOEXEC pipe ends of the callers vanish at exec.
  if (InRead >= 0) posix_spawn_file_actions_adddup2(&Actions, InRead, 0);
  if (InRead == -2) posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
  if (OutWrite >= 0) posix_spawn_file_actions_adddup2(&Actions, OutWrite, 1);
  if (OutWrite == -2) posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t Pid = -1;
  const int Rc = posix_spawnp(&Pid, Argv[0], &Actions, nullptr, Argv.data(), Envp.data());
  posix_spawn_file_actions_destroy(&Actions);
  // posix_spawnp returns its error code directly, and Pid is meaningful only when that is 0.
  return Rc == 0 ? Pid : -1;
}

// Polls every 10 ms, since waitpid has no timeout of its own. The child is checked before the
// clock, so a timeout of 0 still collects one that has already ended. A child killed by a signal
// gives 128 plus its number, as in a shell: SIGTERM (15) gives 143. Both a timeout and a waitpid
// error give -1.
int WaitPid(int Pid, int TimeoutMs) {
  const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
  for (;;) {
    int Status = 0;
    const pid_t R = waitpid(Pid, &Status, WNOHANG);
    if (R == Pid) return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
    if (R < 0) return -1;
    if (std::chrono::steady_clock::now() >= End) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

bool OnPath(const std::string& Program) {
  const char* Path = std::getenv("PATH");
  std::string P = Path ? Path : "/usr/bin:/bin";
  size_t Start = 0;
  // The comparison includes P.size() so that a trailing ':' ends the loop through an empty last
  // entry. With "/usr/bin:/bin" the first End is 8, Start moves to 9, and the second search finds
  // no ':' and takes the rest. Empty entries are skipped.
  while (Start <= P.size()) {
    const size_t End = P.find(':', Start);
    const std::string Dir = P.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
    if (!Dir.empty() && access((Dir + "/" + Program).c_str(), X_OK) == 0) return true;
    if (End == std::string::npos) break;
    Start = End + 1;
  }
  return false;
}

TToolResult RunTool(const std::vector<std::string>& Args, const std::vector<std::string>& Env, const std::string* In,
                    bool CaptureOut) {
  TToolResult R;
  int OutPipe[2] = {-1, -1}, InPipe[2] = {-1, -1};
  if (CaptureOut && pipe2(OutPipe, O_CLOEXEC) != 0) return R;
  if (In && pipe2(InPipe, O_CLOEXEC) != 0) return R;
  const int Pid = Spawn(Args, Env, In ? InPipe[0] : -2, CaptureOut ? OutPipe[1] : -2);
  // The parent must drop its copy of the write end, or the read loop below would not see end of
  // file when the child exits.
  if (CaptureOut) close(OutPipe[1]);
  if (In) close(InPipe[0]);
  if (Pid < 0) {
    if (CaptureOut) close(OutPipe[0]);
    if (In) close(InPipe[1]);
    return R;
  }
  if (In) {
    size_t Done = 0;
    // A pipe may accept fewer bytes than offered, so writing resumes at Done.
    while (Done < In->size()) {
      const ssize_t N = write(InPipe[1], In->data() + Done, In->size() - Done);
      if (N <= 0) break;
      Done += static_cast<size_t>(N);
    }
    // Closing the write end is what tells the child that its input is complete.
    close(InPipe[1]);
  }
  if (CaptureOut) {
    char Buf[65536];
    for (;;) {
      pollfd P{OutPipe[0], POLLIN, 0};
      // The 10 seconds limit each silence, not the whole run: a tool that keeps printing is read
      // to its end. After a silence the output read so far is kept.
      if (poll(&P, 1, 10000) <= 0) break;
      const ssize_t N = read(OutPipe[0], Buf, sizeof Buf);
      if (N <= 0) break;
      R.Out.append(Buf, static_cast<size_t>(N));
    }
    close(OutPipe[0]);
  }
  R.ExitCode = WaitPid(Pid, 10000);
  return R;
}

// ---- the display -------------------------------------------------------------

TXvfb::TXvfb() {
  if (!OnPath("Xvfb")) return;
  int Fds[2];
  if (pipe(Fds) != 0) return;
  // The server picks a free display number and writes it to the descriptor.
  fcntl(Fds[0], F_SETFD, FD_CLOEXEC);
  // This pipe is made without O_CLOEXEC because the server must inherit the write end under the
  // very number given after -displayfd. Only the read end is marked to close.
  Pid = Spawn({"Xvfb", "-displayfd", std::to_string(Fds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"}, {},
              -2, -2);
  close(Fds[1]);
  if (Pid < 0) {
    close(Fds[0]);
    return;
  }
  std::string Number;
  for (;;) {
    pollfd P{Fds[0], POLLIN, 0};
    if (poll(&P, 1, 10000) <= 0) break;
    char C;
    // Reads one byte at a time up to the newline: "99\n" gives Number "99" and display 99. If
    // nothing arrives, Display stays -1 and Started() reports false.
    if (read(Fds[0], &C, 1) != 1 || C == '\n') break;
    Number += C;
  }
  close(Fds[0]);
  if (!Number.empty()) Display = std::atoi(Number.c_str());
}

TXvfb::~TXvfb() {
  if (Pid > 0) {
    kill(Pid, SIGTERM);
    // SIGTERM gives the server five seconds to shut down by itself; SIGKILL follows only if it has
    // not been collected by then. The second wait collects the killed process so no zombie
    // remains.
    if (WaitPid(Pid, 5000) < 0) {
      kill(Pid, SIGKILL);
      WaitPid(Pid, 5000);
    }
  }
}

// ---- the probe ------------------------------------------------------------------

TProbe::TProbe(const TXvfb& Server, const std::string& AName, int X, int Y, const std::string& Snapshot)
    : Name(AName) {
  int Fds[2];
  if (pipe2(Fds, O_CLOEXEC) != 0) return;
  std::vector<std::string> Args{RILO_X11_PROBE, Name, std::to_string(X), std::to_string(Y)};
  if (!Snapshot.empty()) Args.insert(Args.end(), {"--snapshot", Snapshot});
  std::vector<std::string> Env = Server.Env();
  Env.push_back("RILO_BACKEND=x11");
  Pid = Spawn(Args, Env, -2, Fds[1]);
  close(Fds[1]);
  OutFd = Fds[0];
  const std::string Ready = Await("ready ", 10000);
  // The probe's name is already stripped, so "ready 4194305" is left and the 6 skips "ready ". Xid
  // stays 0 when the line does not come in time.
  if (!Ready.empty()) Xid = std::strtoul(Ready.c_str() + 6, nullptr, 10);
}

TProbe::TProbe(const TXvfb& Server, const std::vector<std::string>& Args, const std::vector<std::string>& ExtraEnv) {
  int Fds[2];
  if (pipe2(Fds, O_CLOEXEC) != 0) return;
  std::vector<std::string> Env = Server.Env();
  Env.push_back("RILO_BACKEND=x11");
  Env.insert(Env.end(), ExtraEnv.begin(), ExtraEnv.end());
  // Name stays empty here, so ReadLine keeps each line whole, and nothing waits for a "ready"
  // line.
  Pid = Spawn(Args, Env, -2, Fds[1]);
  close(Fds[1]);
  OutFd = Fds[0];
}

TProbe::~TProbe() {
  // A timeout of 0 collects a program that has already ended; one still running is asked to stop.
  if (Pid > 0 && WaitPid(Pid, 0) < 0) {
    kill(Pid, SIGTERM);
    WaitPid(Pid, 5000);
  }
  if (OutFd >= 0) close(OutFd);
}

bool TProbe::ReadLine(std::string& Line, int TimeoutMs) {
  const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
  for (;;) {
    // Buffered lines are served before the clock and the descriptor are looked at, so they can
    // still be read after the program has closed its output. One read may bring several lines, and
    // the rest waits here for later calls.
    const size_t Nl = Buffer.find('\n');
    if (Nl != std::string::npos) {
      Line = Buffer.substr(0, Nl);
      Buffer.erase(0, Nl + 1);
      if (!Name.empty() && Line.compare(0, Name.size() + 1, Name + " ") == 0) Line.erase(0, Name.size() + 1);
      All.push_back(Line);
      return true;
    }
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - std::chrono::steady_clock::now());
    if (OutFd < 0 || Left.count() <= 0) return false;
    pollfd P{OutFd, POLLIN, 0};
    if (poll(&P, 1, static_cast<int>(Left.count())) <= 0) return false;
    char Buf[65536];
    const ssize_t N = read(OutFd, Buf, sizeof Buf);
    // At end of file the descriptor becomes -1, which makes the next pass return false. Text after
    // the last newline stays in Buffer and is not reported as a line.
    if (N <= 0) {
      close(OutFd);
      OutFd = -1;
      continue;
    }
    Buffer.append(Buf, static_cast<size_t>(N));
  }
}

std::string TProbe::Await(const std::string& Prefix, int TimeoutMs) {
  const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
  for (;;) {
    // Taken moves past lines that do not match as well. After "a", "b", "c", awaiting "b" leaves
    // Taken at 2, so awaiting "a" next does not find the earlier one. Lines collected by Drain are
    // searched here before any new reading.
    while (Taken < All.size()) {
      const std::string& L = All[Taken++];
      if (L.compare(0, Prefix.size(), Prefix) == 0) return L;
    }
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - std::chrono::steady_clock::now());
    std::string Line;
    if (Left.count() <= 0 || !ReadLine(Line, static_cast<int>(Left.count()))) return "";
  }
}

void TProbe::Drain(int ForMs) {
  std::string Line;
  const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(ForMs);
  for (;;) {
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - std::chrono::steady_clock::now());
    if (Left.count() <= 0 || !ReadLine(Line, static_cast<int>(Left.count()))) return;
  }
}

int TProbe::Wait(int TimeoutMs) {
  if (Pid <= 0) return -1;
  const int Code = WaitPid(Pid, TimeoutMs);
  // Forgetting the collected pid keeps the destructor from signalling a number the system may have
  // given to another process. After a timeout the pid is kept, so Wait can be called again.
  if (Code >= 0) Pid = -1;
  return Code;
}

// ---- pictures -------------------------------------------------------------------

namespace {

// Going through unsigned char avoids sign extension of bytes above 127. Bytes 00 00 03 20 give
// 800. The caller checks that four bytes exist at At.
uint32_t Card32(const std::string& D, size_t At) {
  const auto* P = reinterpret_cast<const unsigned char*>(D.data() + At);
  return (uint32_t(P[0]) << 24) | (uint32_t(P[1]) << 16) | (uint32_t(P[2]) << 8) | P[3];
}

// How far a colour mask is shifted, to read 8 bits of it.
int MaskShift(uint32_t Mask) {
  int S = 0;
  // A mask of 0xFF00 gives 8. The test for zero keeps an empty mask from looping forever.
  while (Mask && !(Mask & 1)) {
    Mask >>= 1;
    ++S;
  }
  return S;
}

}  // namespace

// XWD: a header of 25 big-endian CARD32 (header size, version, format,
// depth, width, height, x offset, byte order, bitmap unit, bit order, pad,
// bits per pixel, bytes per line, visual class, red, green and blue masks,
// bits per RGB, colormap entries, number of colours, window geometry), the
// window name up to the header size, colours of 12 bytes, then the rows.
TXPicture DumpWindow(const TXvfb& Server, const std::string& Window) {
  TXPicture P;
  std::vector<std::string> Args{"xwd", "-silent"};
  if (Window == "root")
    Args.push_back("-root");
  else
    Args.insert(Args.end(), {"-id", Window});
  const TToolResult R = RunTool(Args, Server.Env());
  const std::string& D = R.Out;
  // 100 bytes are the 25 header fields of 4 bytes each, so field n lies at offset 4 * n; width,
  // field 4, is at 16.
  if (R.ExitCode != 0 || D.size() < 100) return P;
  const uint32_t HeaderSize = Card32(D, 0), Width = Card32(D, 16), Height = Card32(D, 20);
  const uint32_t ByteOrder = Card32(D, 28), Bpp = Card32(D, 44), Bpl = Card32(D, 48);
  const uint32_t RedMask = Card32(D, 56), GreenMask = Card32(D, 60), BlueMask = Card32(D, 64);
  const uint32_t Colors = Card32(D, 76);
  const size_t Data = HeaderSize + static_cast<size_t>(Colors) * 12;
  if (Bpp != 32 || D.size() < Data + static_cast<size_t>(Bpl) * Height) return P;
  P.Width = static_cast<int>(Width);
  P.Height = static_cast<int>(Height);
  P.Pixels.resize(static_cast<size_t>(Width) * Height);
  for (uint32_t Y = 0; Y < Height; ++Y)
    for (uint32_t X = 0; X < Width; ++X) {
      // Rows are Bpl bytes apart, which may be more than Width * 4 because of padding.
      const auto* B = reinterpret_cast<const unsigned char*>(D.data() + Data + Y * Bpl + X * 4);
      const uint32_t V = ByteOrder == 0 ? (uint32_t(B[3]) << 24 | uint32_t(B[2]) << 16 | uint32_t(B[1]) << 8 | B[0])
                                        : (uint32_t(B[0]) << 24 | uint32_t(B[1]) << 16 | uint32_t(B[2]) << 8 | B[3]);
      // With a red mask of 0xFF0000, V = 0x336699 gives Rv = 0x33. Packing the three parts again
      // makes the result independent of the server's mask order.
      const uint32_t Rv = (V & RedMask) >> MaskShift(RedMask), Gv = (V & GreenMask) >> MaskShift(GreenMask),
                     Bv = (V & BlueMask) >> MaskShift(BlueMask);
      P.Pixels[Y * Width + X] = (Rv << 16) | (Gv << 8) | Bv;
    }
  return P;
}

TXPicture ReadPng(const std::string& Path) {
  TXPicture P;
  cairo_surface_t* S = cairo_image_surface_create_from_png(Path.c_str());
  // On failure cairo returns a surface in an error state, not null, so the destroy below fits both
  // cases and the picture stays empty.
  if (cairo_surface_status(S) == CAIRO_STATUS_SUCCESS) {
    P.Width = cairo_image_surface_get_width(S);
    P.Height = cairo_image_surface_get_height(S);
    const int Stride = cairo_image_surface_get_stride(S);
    const unsigned char* Data = cairo_image_surface_get_data(S);
    P.Pixels.resize(static_cast<size_t>(P.Width) * P.Height);
    for (int Y = 0; Y < P.Height; ++Y)
      for (int X = 0; X < P.Width; ++X)
        P.Pixels[static_cast<size_t>(Y) * P.Width + X] =
            reinterpret_cast<const uint32_t*>(Data + static_cast<ptrdiff_t>(Y) * Stride)[X] & 0xFFFFFF;
  }
  cairo_surface_destroy(S);
  return P;
}

bool TXPicture::SaveAsPng(const std::string& Path) const {
  if (Width <= 0 || Height <= 0) return false;
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
  const int Stride = cairo_image_surface_get_stride(S);
  unsigned char* Data = cairo_image_surface_get_data(S);
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X)
      reinterpret_cast<uint32_t*>(Data + static_cast<ptrdiff_t>(Y) * Stride)[X] = At(X, Y);
  // Cairo has to be told that the pixels were changed behind its back before it uses the surface
  // again.
  cairo_surface_mark_dirty(S);
  const bool Ok = cairo_surface_write_to_png(S, Path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(S);
  return Ok;
}
#endif  // RILO_HAVE_X11
