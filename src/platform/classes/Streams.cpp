/*
 * Moves bytes between callers and memory blocks, files or strings through one small interface. The
 * base class builds position, size, exact-count transfer and copying on the virtual Read, Write
 * and Seek. Those calls may move fewer bytes than asked; ReadBuffer and WriteBuffer turn a
 * shortfall into an exception. Memory and string streams work out seek targets with a shared
 * helper, while file streams leave the position to the kernel. The growable memory stream also
 * tracks whether it owns its block and copies borrowed memory before it resizes.
 */
#include "platform/classes/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Exceptions.h"

namespace {

// Computes a seek target without moving anything, so callers update FPosition only when Ok is
// true. With Position 10 and Size 100, -4 from the current position gives 6, while -101 from the
// end fails.
int64_t Target(int64_t Offset, Word Origin, int64_t Position, int64_t Size, bool& Ok) {
  Ok = true;
  int64_t base;
  switch (Origin) {
    case soFromBeginning: base = 0; break;
    case soFromCurrent: base = Position; break;
    case soFromEnd: base = Size; break;
    default: Ok = false; return -1;
  }
  // Comparing against INT64_MAX - Offset avoids forming a sum that overflows, which is undefined
  // for signed integers. A negative Offset can't overflow because base is not negative.
  if ((Offset > 0 && base > INT64_MAX - Offset) || base + Offset < 0) {
    Ok = false;
    return -1;
  }
  return base + Offset;
}

}  // namespace

// ---- TStream ----------------------------------------------------------------

int64_t TStream::getPosition() { return Seek(0, soFromCurrent); }

void TStream::setPosition(int64_t Pos) { Seek(Pos, soFromBeginning); }

// Measures by seeking to the end and back, so this default needs a stream that can seek; it
// restores the position before returning.
int64_t TStream::getSize() {
  int64_t pos = Seek(0, soFromCurrent);
  int64_t size = Seek(0, soFromEnd);
  Seek(pos, soFromBeginning);
  return size;
}

void TStream::setSize(int64_t) {}

void TStream::ReadBuffer(void* Buffer, Integer Count) {
  // A short read raises after the bytes it did get have been consumed, so the position is not
  // rolled back.
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, Integer Count) {
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream* Source, int64_t Count) {
  if (Count == 0) {
    // The rewind makes the copy start at the beginning, so that the full size is available to
    // read.
    Source->setPosition(0);
    Count = Source->getSize();
  }
  const int64_t total = Count;
  // Bounds the buffer at 61440 bytes: copying 100000 bytes takes one round of 61440 and one of
  // 38560. If Source runs short, ReadBuffer raises and the rounds already written stay in this
  // stream.
  constexpr Integer kChunk = 0xF000;
  std::vector<char> buf(static_cast<size_t>(std::min<int64_t>(Count, kChunk)));
  while (Count > 0) {
    Integer n = static_cast<Integer>(std::min<int64_t>(Count, kChunk));
    Source->ReadBuffer(buf.data(), n);
    WriteBuffer(buf.data(), n);
    Count -= n;
  }
  return total;
}

void TStream::WriteString(const std::string& S) {
  size_t done = 0;
  while (done < S.size()) {
    // Write counts are Integers, so a long string goes out in pieces of at most 1 GiB.
    Integer n = static_cast<Integer>(std::min<size_t>(S.size() - done, 1u << 30));
    WriteBuffer(S.data() + done, n);
    done += static_cast<size_t>(n);
  }
}

std::string TStream::ReadAll() {
  std::string out;
  int64_t pos = getPosition();
  int64_t size = getSize();
  // The size is just a hint for the reservation; the loop below runs until Read returns nothing,
  // which also covers streams that can't report a size.
  if (pos >= 0 && size > pos) out.reserve(static_cast<size_t>(size - pos));
  char buf[65536];
  for (;;) {
    Integer n = Read(buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

// ---- TCustomMemoryStream -------------------------------------------------------

Integer TCustomMemoryStream::Read(void* Buffer, Integer Count) {
  // A position past the end is legal after Seek; catching it here keeps FSize - FPosition positive
  // below.
  if (Count <= 0 || FPosition >= FSize) return 0;
  Integer n = static_cast<Integer>(std::min<int64_t>(Count, FSize - FPosition));
  std::memcpy(Buffer, static_cast<char*>(FMemory) + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

Integer TCustomMemoryStream::Write(const void* Buffer, Integer Count) {
  if (Count <= 0 || FPosition >= FSize) return 0;
  // The block can't grow here, so the write is cut at the end: with size 10 and position 8,
  // writing 5 bytes stores 2 and returns 2.
  Integer n = static_cast<Integer>(std::min<int64_t>(Count, FSize - FPosition));
  std::memmove(static_cast<char*>(FMemory) + FPosition, Buffer, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

int64_t TCustomMemoryStream::Seek(int64_t Offset, Word Origin) {
  bool ok;
  int64_t t = Target(Offset, Origin, FPosition, FSize, ok);
  if (!ok) return -1;
  FPosition = t;
  return t;
}

void TCustomMemoryStream::SetPointer(Pointer Ptr, int64_t Size) {
  FMemory = Ptr;
  FSize = Size < 0 ? 0 : Size;
  FPosition = 0;
}

void TCustomMemoryStream::SaveToStream(TStream* Stream) {
  const char* p = static_cast<const char*>(FMemory);
  int64_t left = FSize;
  while (left > 0) {
    Integer n = static_cast<Integer>(std::min<int64_t>(left, 1 << 30));
    Stream->WriteBuffer(p, n);
    p += n;
    left -= n;
  }
}

void TCustomMemoryStream::SaveToFile(const std::string& FileName) {
  TFileStream f(FileName, fmCreate);
  SaveToStream(&f);
}

// ---- TMemoryStream ------------------------------------------------------------

TMemoryStream::~TMemoryStream() { Release(); }

void TMemoryStream::Release() {
  // Borrowed memory belongs to the lender and is merely forgotten. FSize and FPosition are left
  // for the caller to reset, as Clear and SetPointer do.
  if (FOwnsMemory) std::free(FMemory);
  FMemory = nullptr;
  FCapacity = 0;
  FOwnsMemory = true;
}

void TMemoryStream::Clear() {
  Release();
  FSize = 0;
  FPosition = 0;
}

void TMemoryStream::SetPointer(Pointer Ptr, int64_t Size) {
  // The owned block must go first, because the base call overwrites FMemory, the pointer needed to
  // free it.
  Release();
  TCustomMemoryStream::SetPointer(Ptr, Size);
  FCapacity = FSize;
  FOwnsMemory = false;
}

void TMemoryStream::setCapacity(int64_t NewCapacity) {
  // Raising the request to FSize keeps live bytes from being cut off; a request of 0 on an empty
  // stream frees the block.
  NewCapacity = std::max(NewCapacity, FSize);
  if (NewCapacity == FCapacity && FOwnsMemory) return;
  // Beyond the user address space of any current machine no allocation can work.
  if (NewCapacity > (int64_t(1) << 47)) RaiseOutOfMemory();
  if (!FOwnsMemory) {
    // Borrowed memory is never resized in place: copy it into our own block.
    void* p = NewCapacity ? std::malloc(static_cast<size_t>(NewCapacity)) : nullptr;
    if (NewCapacity && !p) RaiseOutOfMemory();
    if (FSize) std::memcpy(p, FMemory, static_cast<size_t>(FSize));
    FMemory = p;
    FOwnsMemory = true;
  } else if (NewCapacity == 0) {
    std::free(FMemory);
    FMemory = nullptr;
  } else {
    void* p = std::realloc(FMemory, static_cast<size_t>(NewCapacity));
    // On failure the old block is still valid and still held by FMemory, so the content survives
    // the exception.
    if (!p) RaiseOutOfMemory();
    FMemory = p;
  }
  FCapacity = NewCapacity;
}

void TMemoryStream::Reserve(int64_t Needed) {
  // A borrowed block goes on to setCapacity even when it is large enough, because it must be
  // copied before it counts as ours.
  if (Needed <= FCapacity && FOwnsMemory) return;
  if (Needed > (int64_t(1) << 47)) RaiseOutOfMemory();
  // Takes the larger of 1.5 times the capacity and Needed rounded up to 8 KiB: from capacity 0, a
  // need of 100 gives 8192; from 65536, a need of 65537 gives 98304.
  int64_t cap = std::max<int64_t>(FCapacity + FCapacity / 2, (Needed + 0x1FFF) & ~int64_t(0x1FFF));
  setCapacity(std::max(cap, Needed));
}

void TMemoryStream::setSize(int64_t NewSize) {
  if (NewSize < 0) NewSize = 0;
  const int64_t old = FSize;
  if (NewSize > FCapacity || !FOwnsMemory) {
    if (NewSize > FCapacity) Reserve(NewSize);
    else setCapacity(FCapacity);
  }
  // FSize still holds the old size up to here, because setCapacity uses it to decide how many
  // bytes to preserve. The added part is then cleared, since malloc and realloc leave it
  // undefined.
  if (NewSize > old) std::memset(static_cast<char*>(FMemory) + old, 0, static_cast<size_t>(NewSize - old));
  FSize = NewSize;
  if (FPosition > FSize) FPosition = FSize;
}

Integer TMemoryStream::Write(const void* Buffer, Integer Count) {
  // The second test refuses a write whose end would not fit in 64 bits.
  if (Count <= 0 || FPosition > INT64_MAX - Count) return 0;
  const int64_t end = FPosition + Count;
  // With size 4 and position 6, writing 2 bytes gives end 8; bytes 4 and 5 stay zero and the data
  // fills 6 and 7. A write inside the current size skips setSize, so on borrowed memory it changes
  // the lender's bytes.
  if (end > FSize) {
    const int64_t pos = FPosition;
    // setSize zero-fills any gap between the old end and a position beyond it.
    setSize(end);
    FPosition = pos;
  }
  std::memmove(static_cast<char*>(FMemory) + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition = end;
  return Count;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
  // Loads the whole source whatever its position was, and leaves this stream at 0, ready for
  // reading.
  Stream->setPosition(0);
  const int64_t count = Stream->getSize();
  setSize(count);
  FPosition = 0;
  char* p = static_cast<char*>(FMemory);
  int64_t left = count;
  while (left > 0) {
    Integer n = static_cast<Integer>(std::min<int64_t>(left, 1 << 30));
    Stream->ReadBuffer(p, n);
    p += n;
    left -= n;
  }
}

// Reads to the end instead of trusting the size a file reports: pipes,
// terminals and files such as those under /proc report 0 or nothing at all.
void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream f(FileName, fmOpenRead);
  struct stat st;
  int64_t hint = 0;
  if (::fstat(f.getHandle(), &st) == 0 && S_ISREG(st.st_mode)) hint = static_cast<int64_t>(st.st_size);
  setSize(0);
  FPosition = 0;
  if (hint > 0) Reserve(hint + 1);
  constexpr Integer kChunk = 1 << 16;
  for (;;) {
    // Keeps at least 64 KiB free behind the data, so each read can go straight into the block.
    if (FCapacity - FSize < kChunk) Reserve(FSize + kChunk);
    // TFileStream::Read reports a failure just as a short or zero count; clearing errno first lets
    // the code below tell an error from the end of the file.
    errno = 0;
    const Integer n = f.Read(static_cast<char*>(FMemory) + FSize, kChunk);
    if (n <= 0) {
      if (errno != 0 && errno != EINTR)
        throw EReadError("Cannot read file \"" + FileName + "\". " + std::strerror(errno));
      break;
    }
    // The bytes bypassed Write, so the size is advanced by hand; FPosition stays 0.
    FSize += n;
  }
}

// ---- TFileStream --------------------------------------------------------------

TFileStream::TFileStream(const std::string& FileName, Word Mode) : FFileName(FileName) {
  // Share flags may be or'ed into fmCreate as well; they do not turn it into a read.
  if ((Mode & fmCreate) == fmCreate) {
    // O_RDWR lets a newly created file be read back through the same stream. The umask narrows the
    // 0666 permissions, and O_CLOEXEC closes the descriptor in programs started by exec.
    FHandle = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (FHandle < 0)
      throw EFCreateError("Cannot create file \"" + FileName + "\". " + std::strerror(errno));
    return;
  }
  int flags;
  // The mask drops the share bits: fmOpenRead | fmShareDenyWrite is 0x0020, which leaves 0 and
  // opens read-only. A value of 3 matches no mode and raises.
  switch (Mode & 3) {
    case fmOpenRead: flags = O_RDONLY; break;
    case fmOpenWrite: flags = O_WRONLY; break;
    case fmOpenReadWrite: flags = O_RDWR; break;
    default: throw EFOpenError("Cannot open file \"" + FileName + "\". " + std::strerror(EINVAL));
  }
  FHandle = ::open(FileName.c_str(), flags | O_CLOEXEC);
  if (FHandle < 0) throw EFOpenError("Cannot open file \"" + FileName + "\". " + std::strerror(errno));
  // A directory opens for reading on Linux but is no file to stream.
  struct stat st;
  if (::fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(FHandle);
    // The destructor does not run for a constructor that throws, so the descriptor has to be
    // closed here.
    FHandle = -1;
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + std::strerror(EISDIR));
  }
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

Integer TFileStream::Read(void* Buffer, Integer Count) {
  if (Count <= 0) return 0;
  Integer done = 0;
  // read may deliver less than asked, as pipes do, so it is repeated until Count is met, the data
  // ends or an error occurs. An interrupted call is retried; bytes obtained before an error are
  // still counted.
  while (done < Count) {
    ssize_t n = ::read(FHandle, static_cast<char*>(Buffer) + done, static_cast<size_t>(Count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<Integer>(n);
  }
  return done;
}

Integer TFileStream::Write(const void* Buffer, Integer Count) {
  if (Count <= 0) return 0;
  Integer done = 0;
  // Partial writes are continued. When an error stops the loop, the smaller count returned makes
  // WriteBuffer raise.
  while (done < Count) {
    ssize_t n = ::write(FHandle, static_cast<const char*>(Buffer) + done, static_cast<size_t>(Count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<Integer>(n);
  }
  return done;
}

int64_t TFileStream::Seek(int64_t Offset, Word Origin) {
  int whence;
  switch (Origin) {
    case soFromBeginning: whence = SEEK_SET; break;
    case soFromCurrent: whence = SEEK_CUR; break;
    case soFromEnd: whence = SEEK_END; break;
    default: return -1;
  }
  off_t r = ::lseek(FHandle, static_cast<off_t>(Offset), whence);
  return r < 0 ? -1 : static_cast<int64_t>(r);
}

void TFileStream::setSize(int64_t NewSize) {
  if (NewSize < 0 || ::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0)
    throw EStreamError("Cannot set the size of file \"" + FFileName + "\". " +
                       std::strerror(NewSize < 0 ? EINVAL : errno));
  // ftruncate does not move the file offset: after cutting a file to 40 bytes with the position at
  // 70, this brings it back to 40.
  if (getPosition() > NewSize) Seek(0, soFromEnd);
}

// ---- TStringStream ------------------------------------------------------------

TStringStream::TStringStream(const std::string& AString) : FDataString(AString) {}

Integer TStringStream::Read(void* Buffer, Integer Count) {
  const int64_t size = getSize();
  if (Count <= 0 || FPosition >= size) return 0;
  Integer n = static_cast<Integer>(std::min<int64_t>(Count, size - FPosition));
  std::memcpy(Buffer, FDataString.data() + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

Integer TStringStream::Write(const void* Buffer, Integer Count) {
  if (Count <= 0 || FPosition > INT64_MAX - Count) return 0;
  // Limits the string to 2^47 bytes before resizing; the check above already ensures that this sum
  // can't overflow.
  if (FPosition + Count > (int64_t(1) << 47)) RaiseOutOfMemory();
  const int64_t end = FPosition + Count;
  // Resizing pads with zero bytes, so a write beyond the old end leaves a zeroed gap, as in
  // TMemoryStream.
  if (end > getSize()) FDataString.resize(static_cast<size_t>(end), '\0');
  std::memmove(FDataString.data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition = end;
  return Count;
}

int64_t TStringStream::Seek(int64_t Offset, Word Origin) {
  bool ok;
  int64_t t = Target(Offset, Origin, FPosition, getSize(), ok);
  if (!ok) return -1;
  FPosition = t;
  return t;
}

void TStringStream::setSize(int64_t NewSize) {
  if (NewSize > (int64_t(1) << 47)) RaiseOutOfMemory();
  FDataString.resize(static_cast<size_t>(std::max<int64_t>(NewSize, 0)), '\0');
  if (FPosition > getSize()) FPosition = getSize();
}

std::string TStringStream::ReadString(Integer Count) {
  const int64_t size = getSize();
  if (Count <= 0 || FPosition >= size) return std::string();
  // Near the end the result is shorter than asked: "abcdef" at position 4 with Count 10 yields
  // "ef" and moves the position to 6.
  Integer n = static_cast<Integer>(std::min<int64_t>(Count, size - FPosition));
  std::string r = FDataString.substr(static_cast<size_t>(FPosition), static_cast<size_t>(n));
  FPosition += n;
  return r;
}
