/*
 * Reads whole files into strings and writes strings back, with kStandardStream standing for
 * standard input or output. A regular file is replaced by writing a temporary file beside it and
 * renaming that over it, while devices and pipes are written directly. Failures are thrown as
 * runtime_error with the system's reason.
 */
#include "FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

std::string Shown(const std::string& Path, const char* Stream) {
  return Path == kStandardStream ? std::string(Stream) : Path;
}

// Error is handed in because building the message could change errno.
[[noreturn]] void Fail(const std::string& What, const std::string& Path, int Error) {
  throw std::runtime_error(What + " " + Path + ": " + std::strerror(Error));
}

// Writes all of Bytes to Fd; false with errno set when the system refuses.
bool WriteAll(int Fd, const std::string& Bytes) {
  const char* p = Bytes.data();
  size_t left = Bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(Fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part: 60 of 100 bytes leaves 40 for the next round.
    p += n;
    left -= size_t(n);
  }
  return true;
}

// Closes Fd whatever happens, keeping the errno of the failure being reported.
struct FdCloser {
  // A reference, so that the owner can set its descriptor to -1 after closing it and prevent a
  // second close.
  int& Fd;
  ~FdCloser() {
    if (Fd >= 0) {
      const int saved = errno;
      ::close(Fd);
      errno = saved;
    }
  }
};

// The mask can be read only by setting it, hence the two calls. A mask of 022 gives 0644.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string SystemReason() { return std::strerror(errno); }

std::string ReadWholeFile(const std::string& Path) {
  const std::string shown = Shown(Path, "standard input");
  int fd = 0;
  if (Path != kStandardStream) {
    fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("cannot open", shown, errno);
  }
  // Standard input is not ours to close; -1 keeps the closer idle.
  int owned = Path != kStandardStream ? fd : -1;
  FdCloser closer{owned};
  std::string bytes;
  struct stat st;
  if (::fstat(fd, &st) == 0) {
    if (S_ISDIR(st.st_mode)) Fail("cannot read", shown, EISDIR);
    // The size only saves reallocations; the loop reads to the end whatever it says.
    if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(size_t(st.st_size));
  }
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot read", shown, errno);
    }
    if (n == 0) break;
    bytes.append(chunk, size_t(n));
  }
  return bytes;
}

void ReplaceFileContent(const std::string& Path, const std::string& Bytes) {
  if (Path == kStandardStream) {
    if (!WriteAll(1, Bytes)) Fail("cannot write", "standard output", errno);
    return;
  }
  // The file that receives the bytes: the end of a chain of links.
  std::string target = Path;
  // Fails for a file that does not exist yet, and Path is then used as given.
  if (char* real = ::realpath(Path.c_str(), nullptr)) {
    target = real;
    std::free(real);
  }
  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) Fail("cannot write", Path, EISDIR);
    // A device or a pipe cannot be replaced by renaming; it takes the bytes.
    int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) Fail("cannot write", Path, errno);
    FdCloser closer{fd};
    if (!WriteAll(fd, Bytes)) Fail("cannot write", Path, errno);
    // Closed by hand because a late write error may show up only here.
    const int done = ::close(fd);
    fd = -1;
    if (done != 0) Fail("cannot write", Path, errno);
    return;
  }

  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // In the same folder, since rename cannot cross file systems.
  std::string temp = dir + "/." + base + ".rilo-XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) Fail("cannot write", Path, errno);
  FdCloser closer{fd};
  auto failRemovingTemp = [&](int Error) {
    ::unlink(temp.c_str());
    Fail("cannot write", Path, Error);
  };
  // mkostemp creates the file for its owner alone, so the old mode, or the usual one for new
  // files, is set.
  if (::fchmod(fd, exists ? (st.st_mode & 07777) : NewFileMode()) != 0) failRemovingTemp(errno);
  if (exists && ::geteuid() == 0) {
    // Converting someone else's file as root keeps it theirs; not being able
    // to is no reason to fail.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) errno = 0;
  }
  if (!WriteAll(fd, Bytes)) failRemovingTemp(errno);
  // Flushed before the rename, so that the name does not pass to content still waiting to reach
  // the disk.
  if (::fsync(fd) != 0) failRemovingTemp(errno);
  const int done = ::close(fd);
  fd = -1;
  if (done != 0) failRemovingTemp(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) failRemovingTemp(errno);
}
