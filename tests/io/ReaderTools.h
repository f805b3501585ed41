// Running the real readers of our documents (LibreOffice, Chromium, poppler)
// from tests: finding them, running them with an argument vector (no shell)
// under a time limit, scratch folders, and looking at the pictures they make.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace readers {

namespace fs = std::filesystem;

// The full path of an executable found on PATH, or "".
inline std::string FindProgram(const std::string& Name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / Name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::string();
}

inline std::string ReadFile(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct TRunResult {
  int ExitCode = -1;     // -1 when killed or not started
  bool TimedOut = false;
  std::string Output;    // standard output
  std::string Errors;    // standard error
};

// Runs Argv[0] (a full path) with Argv; standard output is gathered in
// OutputFile, standard error next to it.
inline TRunResult RunProgram(const std::vector<std::string>& Argv, const fs::path& OutputFile,
                             std::chrono::seconds Limit = std::chrono::seconds(180)) {
  TRunResult result;
  std::vector<char*> args;
  for (const std::string& a : Argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string errorFile = OutputFile.string() + ".err";
  posix_spawn_file_actions_addopen(&actions, 1, OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);  // its own group, so a timeout ends its children too
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (spawned != 0) return result;
  const auto deadline = std::chrono::steady_clock::now() + Limit;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      result.TimedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!result.TimedOut && WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
  result.Output = ReadFile(OutputFile);
  result.Errors = ReadFile(errorFile);
  return result;
}

// A fresh folder under /tmp, removed with the object.
class TScratchDir {
 public:
  TScratchDir() {
    std::string templ = (fs::temp_directory_path() / "rilo-readers-XXXXXX").string();
    if (::mkdtemp(templ.data())) path_ = templ;
  }
  ~TScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

inline void WriteFile(const fs::path& Path, const std::string& Bytes) {
  std::ofstream out(Path, std::ios::binary);
  out << Bytes;
}

// Where the pictures of these tests are kept for a person to look at.
inline fs::path PictureDir() {
  const fs::path dir = fs::path(RILO_READERS_OUT);
  std::error_code ignored;
  fs::create_directories(dir, ignored);
  return dir;
}

// Counts the pixels of a PNG for which Test(r, g, b) holds; -1 when the file
// is not a readable PNG.
template <typename Test>
long CountPixels(const fs::path& Png, Test&& Fn) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(Png.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return -1;
  }
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const cairo_format_t format = cairo_image_surface_get_format(s);
  long n = 0;
  if (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t p;
        std::memcpy(&p, data + y * stride + x * 4, 4);
        if (Fn(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF))) ++n;
      }
  }
  cairo_surface_destroy(s);
  return n;
}

inline bool Reddish(int R, int G, int B) { return R > 170 && G < 90 && B < 90; }
inline bool Greenish(int R, int G, int B) { return G > 90 && R < 70 && B < 70; }
inline bool Bluish(int R, int G, int B) { return B > 170 && R < 90 && G < 90; }
inline bool Dark(int R, int G, int B) { return R < 80 && G < 80 && B < 80; }

}  // namespace readers
