/*
 * Drives the stream classes over owned memory, borrowed memory, strings, files and a pipe,
 * comparing position, size and contents after each transfer. Read and Write report how many bytes
 * they moved, while ReadBuffer and WriteBuffer turn a shortfall into an exception, so the tests
 * check both kinds of answer. All streams share one position that reading, writing and seeking
 * move, which is why many tests set it again before the next step. The file tests close one stream
 * before opening the next on the same path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "platform/Exceptions.h"
#include "platform/classes/Streams.h"

namespace {

// The process id keeps two runs of the test program apart in the shared temporary directory.
// Within one run, each test has to pass a different name.
std::string TempPath(const char* name) {
  return std::string(::testing::TempDir()) + "rilo_streams_" + std::to_string(getpid()) + "_" + name;
}

// Takes the length from the stream's size, so zero bytes inside the data are kept, and leaves the
// position alone.
std::string Contents(TCustomMemoryStream& m) {
  return std::string(static_cast<const char*>(m.Memory()), static_cast<size_t>(m.getSize()));
}

}  // namespace

TEST(MemoryStream, GrowsAcrossManyWritesAndKeepsEveryByte) {
  TMemoryStream m;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    // 7 and 256 have no common factor, so the bytes run through all 256 values before repeating,
    // and a lost or shifted byte shows up in the comparison.
    char c = static_cast<char>(i * 7);
    m.WriteBuffer(&c, 1);
    expected += c;
  }
  EXPECT_EQ(m.getSize(), 20000);
  EXPECT_EQ(m.getPosition(), 20000);
  EXPECT_GE(m.getCapacity(), 20000);
  EXPECT_EQ(Contents(m), expected);
}

TEST(MemoryStream, SeekPastEndThenWriteZeroFillsTheGap) {
  TMemoryStream m;
  m.WriteString("ab");
  // Two bytes plus three gives position 5. Seeking alone does not grow the stream: the later write
  // at 5 does, filling bytes 2 to 4 with zeros.
  EXPECT_EQ(m.Seek(3, soFromEnd), 5);
  char buf[4];
  EXPECT_EQ(m.Read(buf, 4), 0) << "reading past the end gives nothing";
  m.WriteString("z");
  EXPECT_EQ(Contents(m), std::string("ab\0\0\0z", 6));
  EXPECT_EQ(m.Seek(-1, soFromBeginning), -1) << "before the start is refused";
  EXPECT_EQ(m.getPosition(), 6);
  EXPECT_EQ(m.Seek(-2, soFromCurrent), 4);
  EXPECT_EQ(m.Seek(0, 7), -1) << "unknown origin";
}

TEST(MemoryStream, AWriteFarBeyondTheEndFailsCleanly) {
  TMemoryStream m;
  m.WriteString("keep");
  // The end of this write, 2^62 + 1, still fits in an int64_t, so the failure comes from the
  // allocation and is raised. At INT64_MAX the end itself would overflow, and Write answers 0
  // instead.
  m.Seek(int64_t(1) << 62, soFromBeginning);
  EXPECT_THROW(m.WriteString("x"), EOutOfMemory);
  EXPECT_EQ(m.getSize(), 4);
  EXPECT_EQ(Contents(m), "keep");
  m.Seek(INT64_MAX - 1, soFromBeginning);
  EXPECT_THROW(m.Write("x", 1), EOutOfMemory);
  m.Seek(INT64_MAX, soFromBeginning);
  EXPECT_EQ(m.Write("x", 1), 0) << "the end position would not fit";
  EXPECT_EQ(m.Seek(1, soFromCurrent), -1);

  TStringStream s("keep");
  s.Seek(int64_t(1) << 62, soFromBeginning);
  EXPECT_THROW(s.WriteString("x"), EOutOfMemory);
  EXPECT_EQ(s.DataString(), "keep");
}

TEST(MemoryStream, SetSizeTruncatesAndClampsThePosition) {
  TMemoryStream m;
  m.WriteString("hello world");
  m.setSize(5);
  EXPECT_EQ(m.getPosition(), 5);
  EXPECT_EQ(Contents(m), "hello");
  // Growing again has to clear the new bytes, or the " wo" cut off by the earlier setSize could
  // reappear.
  m.setSize(8);
  EXPECT_EQ(Contents(m), std::string("hello\0\0\0", 8));
  m.Clear();
  EXPECT_EQ(m.getSize(), 0);
  EXPECT_EQ(m.Memory(), nullptr);
}

TEST(MemoryStream, BorrowedMemoryIsReadInPlaceAndCopiedBeforeGrowing) {
  char data[] = "borrowed";
  TMemoryStream m;
  // The size leaves out the array's terminating zero. Appending "!" in place would overwrite that
  // zero, which the last check on data would notice.
  m.SetPointer(data, 8);
  EXPECT_EQ(m.Memory(), data);
  char buf[8];
  m.ReadBuffer(buf, 8);
  EXPECT_EQ(std::string(buf, 8), "borrowed");
  m.setPosition(0);
  m.WriteString("B");
  EXPECT_EQ(data[0], 'B') << "writes inside the size go to the borrowed memory";
  m.Seek(0, soFromEnd);
  m.WriteString("!");
  EXPECT_NE(m.Memory(), static_cast<void*>(data)) << "growth must not realloc memory the stream does not own";
  EXPECT_EQ(Contents(m), "Borrowed!");
  EXPECT_EQ(std::string(data), "Borrowed");
}

TEST(MemoryStream, CustomStreamWritesOnlyInsideItsMemory) {
  struct Fixed : TCustomMemoryStream {};
  char data[4] = {'a', 'b', 'c', 'd'};
  Fixed f;
  f.SetPointer(data, 4);
  f.setPosition(2);
  // From position 2 only two of the four bytes remain, so "XYZ" is cut to "XY". The base class
  // does not grow the memory it was given.
  EXPECT_EQ(f.Write("XYZ", 3), 2);
  EXPECT_EQ(std::string(data, 4), "abXY");
  f.setPosition(0);
  EXPECT_THROW(f.WriteBuffer("12345", 5), EWriteError);
}

TEST(Stream, ReadBufferAndWriteBufferRaiseOnShortTransfers) {
  TMemoryStream m;
  m.WriteString("abc");
  m.setPosition(1);
  char buf[8];
  try {
    m.ReadBuffer(buf, 3);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
  m.setPosition(0);
  m.ReadBuffer(buf, 3);
  m.ReadBuffer(buf, 0);  // nothing asked, nothing missing

  char fixedMem[2];
  struct Fixed : TCustomMemoryStream {} f;
  f.SetPointer(fixedMem, 2);
  try {
    f.WriteBuffer("abc", 3);
    FAIL();
  } catch (const EWriteError& e) {
    EXPECT_STREQ(e.what(), "Stream write error");
  }
  // Both are stream errors, so callers can catch them together.
  EXPECT_THROW(m.ReadBuffer(buf, 1), EStreamError);
}

TEST(Stream, CopyFromWholeOrPart) {
  TStringStream src("0123456789");
  TMemoryStream dst;
  // Position 7 would leave only three bytes, so a result of 10 proves that Count 0 rewinds the
  // source first.
  src.setPosition(7);
  EXPECT_EQ(dst.CopyFrom(&src, 0), 10) << "Count 0 copies everything from the start";
  EXPECT_EQ(Contents(dst), "0123456789");
  src.setPosition(2);
  TMemoryStream part;
  EXPECT_EQ(part.CopyFrom(&src, 3), 3);
  EXPECT_EQ(Contents(part), "234");
  src.setPosition(8);
  EXPECT_THROW(part.CopyFrom(&src, 5), EReadError);

  std::string big(200000, 'x');
  // A period of 251 does not line up with copy blocks of a power-of-two size, so a repeated or
  // swapped block changes the result.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
  TStringStream bigSrc(big);
  TMemoryStream bigDst;
  bigDst.CopyFrom(&bigSrc, 0);
  EXPECT_EQ(Contents(bigDst), big);
}

TEST(StringStream, OverwritesAndExtends) {
  TStringStream s("hello");
  s.setPosition(3);
  // Writing four characters at 3 replaces "lo" and adds two more, taking the length from 5 to 7.
  s.WriteString("p me");
  EXPECT_EQ(s.DataString(), "help me");
  s.setPosition(0);
  EXPECT_EQ(s.ReadString(4), "help");
  EXPECT_EQ(s.ReadString(100), " me");
  s.setSize(2);
  EXPECT_EQ(s.DataString(), "he");
  EXPECT_EQ(s.getPosition(), 2);
}

TEST(FileStream, CreateWriteReopenRead) {
  const std::string path = TempPath("rw.bin");
  {
    // The block ends the exclusive use of the file before the next stream opens it.
    TFileStream f(path, fmCreate | fmShareExclusive);
    f.WriteString("file contents");
    EXPECT_EQ(f.getSize(), 13);
  }
  {
    TFileStream f(path, fmOpenRead | fmShareDenyNone);
    char buf[32];
    EXPECT_EQ(f.Read(buf, 32), 13);
    EXPECT_EQ(std::string(buf, 13), "file contents");
    EXPECT_EQ(f.Seek(5, soFromBeginning), 5);
    EXPECT_EQ(f.Read(buf, 8), 8);
    EXPECT_EQ(std::string(buf, 8), "contents");
    EXPECT_THROW(f.WriteBuffer("x", 1), EWriteError) << "opened for reading only";
  }
  {
    TFileStream f(path, fmOpenReadWrite);
    f.setSize(4);
    EXPECT_EQ(f.getSize(), 4);
  }
  TMemoryStream m;
  m.LoadFromFile(path);
  EXPECT_EQ(Contents(m), "file");
  ::unlink(path.c_str());
}

TEST(FileStream, OpenAndCreateErrorsNameTheFileAndTheReason) {
  const std::string missingDir = TempPath("no_such_dir") + "/file.txt";
  try {
    TFileStream f(missingDir, fmOpenRead);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file \"" + missingDir + "\". " + std::strerror(ENOENT));
  }
  try {
    TFileStream f(missingDir, fmCreate);
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file \"" + missingDir + "\". " + std::strerror(ENOENT));
  }
  // A directory is not a file, even though Linux lets it be opened for reading.
  EXPECT_THROW(TFileStream(::testing::TempDir(), fmOpenRead), EFOpenError);
  EXPECT_THROW(TMemoryStream().LoadFromFile(missingDir), EStreamError);
}

TEST(FileStream, LoadFromFileReadsFilesWithoutAUsefulSizeToTheEnd) {
  // Files under /proc report a size of 0; a pipe has none at all.
  TMemoryStream proc;
  proc.LoadFromFile("/proc/self/status");
  EXPECT_NE(Contents(proc).find("Name:"), std::string::npos);

  const std::string fifo = TempPath("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string sent(200000, 'p');
  // Opening one end of a named pipe waits for the other end, so the writer needs its own thread.
  // Its stream closes when the lambda returns, which gives the reader its end of file.
  std::thread writer([&] {
    TFileStream out(fifo, fmOpenWrite);
    out.WriteString(sent);
  });
  TMemoryStream piped;
  piped.LoadFromFile(fifo);
  writer.join();
  ::unlink(fifo.c_str());
  EXPECT_EQ(Contents(piped), sent);
  EXPECT_EQ(piped.getPosition(), 0);
}
