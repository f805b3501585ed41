#include "ThrowawayPostgres.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The newest Debian PostgreSQL with both programs the server needs.
std::string FindBinDir() {
  const fs::path root = "/usr/lib/postgresql";
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return "";
  int best = -1;
  std::string bin;
  for (const auto& e : fs::directory_iterator(root, ec)) {
    const fs::path b = e.path() / "bin";
    if (!fs::exists(b / "initdb", ec) || !fs::exists(b / "pg_ctl", ec)) continue;
    const int v = std::atoi(e.path().filename().c_str());
    if (v > best) {
      best = v;
      bin = b.string();
    }
  }
  return bin;
}

std::string FindRunuser() {
  for (const char* p : {"/usr/sbin/runuser", "/sbin/runuser", "/usr/bin/runuser"})
    if (access(p, X_OK) == 0) return p;
  return "";
}

// Runs Argv without a shell, its output going to LogFile; the exit status, or
// -1 when it could not be started.
int Run(const std::vector<std::string>& Argv, const std::string& LogFile) {
  std::vector<char*> args;
  for (const std::string& a : Argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, LogFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A copy of a freshly made cluster kept next to the test program, so that
// only the first test process of a build pays for initdb.
fs::path TemplateFolder(const std::string& Bin) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path() / ("pg-template-" + fs::path(Bin).parent_path().filename().string());
}

bool ChownTree(const fs::path& Root, uid_t Uid, gid_t Gid) {
  if (lchown(Root.c_str(), Uid, Gid) != 0) return false;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(Root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (lchown(it->path().c_str(), Uid, Gid) != 0) return false;
  return !ec;
}

bool CopyTree(const fs::path& From, const fs::path& To) {
  std::error_code ec;
  fs::copy(From, To, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  return !ec;
}

std::string Tail(const std::string& File) {
  std::ifstream in(File);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
  return s.size() > 600 ? s.substr(s.size() - 600) : s;
}

}  // namespace

TThrowawayPostgres* TThrowawayPostgres::Get(std::string& Why) {
  static std::unique_ptr<TThrowawayPostgres> server;
  static bool tried = false;
  static std::string why;
  if (!tried) {
    tried = true;
    std::unique_ptr<TThrowawayPostgres> s(new TThrowawayPostgres());
    if (s->Start(why)) server = std::move(s);
  }
  Why = why;
  return server.get();
}

bool TThrowawayPostgres::Start(std::string& Why) {
  const std::string bin = FindBinDir();
  if (bin.empty()) {
    Why = "no PostgreSQL server programs under /usr/lib/postgresql (Debian package postgresql)";
    return false;
  }
  // initdb refuses to run as root: the server then runs as nobody.
  std::vector<std::string> asUser;
  uid_t uid = geteuid();
  gid_t gid = getegid();
  if (uid == 0) {
    const std::string runuser = FindRunuser();
    const passwd* pw = getpwnam("nobody");
    if (runuser.empty() || !pw) {
      Why = "running as root without runuser or the user nobody to run the server as";
      return false;
    }
    asUser = {runuser, "-u", "nobody", "--"};
    uid = pw->pw_uid;
    gid = pw->pw_gid;
  }
  // The socket path must stay short: keep the folder directly under /tmp.
  char templ[] = "/tmp/rilo-pg-XXXXXX";
  if (!mkdtemp(templ)) {
    Why = "cannot create a temporary folder";
    return false;
  }
  FFolder = templ;
  if (chown(FFolder.c_str(), uid, gid) != 0 || chmod(FFolder.c_str(), 0700) != 0) {
    Why = "cannot hand the temporary folder to the server's user";
    fs::remove_all(FFolder);
    return false;
  }
  const std::string data = FFolder + "/data";
  const int port = 20000 + static_cast<int>(getpid() % 20000);

  auto command = [&](std::vector<std::string> Argv) {
    std::vector<std::string> full = asUser;
    full.insert(full.end(), Argv.begin(), Argv.end());
    return full;
  };
  // The setup log is written by this process (it may be root), so it lives
  // next to the folder the server owns rather than inside it.
  const std::string setupLog = FFolder + ".log";
  const fs::path cache = TemplateFolder(bin);
  std::error_code ec;
  bool made = !cache.empty() && fs::exists(cache / "PG_VERSION", ec) && CopyTree(cache, data) &&
              ChownTree(data, uid, gid);
  if (!made) {
    fs::remove_all(data, ec);
    if (Run(command({bin + "/initdb", "-D", data, "-U", "rilo", "-A", "trust", "-E", "UTF8", "--no-locale",
                     "--no-sync"}),
            setupLog) != 0) {
      Why = "initdb failed: " + Tail(setupLog);
      fs::remove_all(FFolder);
      fs::remove(setupLog);
      return false;
    }
    // Published whole or not at all: a half copy never carries the name.
    if (!cache.empty()) {
      const fs::path part = cache.string() + ".part-" + std::to_string(getpid());
      if (!CopyTree(data, part) || rename(part.c_str(), cache.c_str()) != 0) fs::remove_all(part, ec);
    }
  }
  const std::string options = "-k " + FFolder + " -p " + std::to_string(port) +
                              " -c listen_addresses= -F -c shared_buffers=16MB -c max_connections=30";
  if (Run(command({bin + "/pg_ctl", "-D", data, "-l", FFolder + "/server.log", "-w", "-t", "60", "-o", options,
                   "start"}),
          setupLog) != 0) {
    Why = "the server did not start: " + Tail(setupLog) + Tail(FFolder + "/server.log");
    fs::remove_all(FFolder);
    fs::remove(setupLog);
    return false;
  }
  fs::remove(setupLog);

  // The watchdog: waits until the pipe's writing end closes (this process
  // ended, however), then stops the server and removes the folder.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    Run(command({bin + "/pg_ctl", "-D", data, "-m", "immediate", "-w", "stop"}), "/dev/null");
    fs::remove_all(FFolder);
    Why = "cannot create the watchdog pipe";
    return false;
  }
  std::vector<std::string> argv = {"/bin/sh", "-c", "cat >/dev/null; \"$@\"; rm -rf -- \"$0\"", FFolder};
  for (const std::string& a : command({bin + "/pg_ctl", "-D", data, "-m", "immediate", "-w", "stop"}))
    argv.push_back(a);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[0], 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own process group, so that an interrupt of the test run reaches the
  // test, whose end the watchdog then sees, and not the watchdog itself.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, "/bin/sh", &fa, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  close(fds[0]);
  if (rc != 0) {
    close(fds[1]);
    Run(command({bin + "/pg_ctl", "-D", data, "-m", "immediate", "-w", "stop"}), "/dev/null");
    fs::remove_all(FFolder);
    Why = "cannot start the watchdog";
    return false;
  }
  FWatchdogPipe = fds[1];
  FWatchdogPid = pid;
  FConnectionString = "host=" + FFolder + " port=" + std::to_string(port) + " user=rilo dbname=postgres";
  return true;
}

TThrowawayPostgres::~TThrowawayPostgres() {
  if (FWatchdogPipe >= 0) close(FWatchdogPipe);
  if (FWatchdogPid > 0) {
    int status = 0;
    while (waitpid(FWatchdogPid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}
