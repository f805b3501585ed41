// Byte streams: the abstract TStream, memory streams (owned or borrowed
// memory), file streams and string streams. Positions and sizes are 64-bit.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "platform/classes/Object.h"

constexpr Word soFromBeginning = 0;
constexpr Word soFromCurrent = 1;
constexpr Word soFromEnd = 2;

// TFileStream modes. The share flags are accepted and ignored.
constexpr Word fmCreate = 0xFF00;
constexpr Word fmOpenRead = 0x0000;
constexpr Word fmOpenWrite = 0x0001;
constexpr Word fmOpenReadWrite = 0x0002;
constexpr Word fmShareCompat = 0x0000;
constexpr Word fmShareExclusive = 0x0010;
constexpr Word fmShareDenyWrite = 0x0020;
constexpr Word fmShareDenyRead = 0x0030;
constexpr Word fmShareDenyNone = 0x0040;

class TStream : public TObject {
 public:
  // Read and Write move up to Count bytes and return how many moved (0 at the
  // end of the data or for Count <= 0).
  virtual Integer Read(void* Buffer, Integer Count) = 0;
  virtual Integer Write(const void* Buffer, Integer Count) = 0;
  // Returns the new position, or -1 (position unchanged) when the target lies
  // before the start or the origin is unknown. Seeking past the end is allowed.
  virtual int64_t Seek(int64_t Offset, Word Origin) = 0;

  int64_t getPosition();
  void setPosition(int64_t Pos);
  virtual int64_t getSize();
  virtual void setSize(int64_t NewSize);

  // Exactly Count bytes or EReadError "Stream read error" / EWriteError "Stream write error".
  void ReadBuffer(void* Buffer, Integer Count);
  void WriteBuffer(const void* Buffer, Integer Count);
  // Copies Count bytes from Source's position; Count 0 copies the whole of
  // Source from its beginning. Returns the number of bytes copied.
  int64_t CopyFrom(TStream* Source, int64_t Count);

  // Convenience for whole strings of bytes.
  void WriteString(const std::string& S);
  std::string ReadAll();  // from the position to the end
};

// Invariants: 0 <= FSize; FMemory holds at least FSize bytes (nil when 0 and not
// borrowed); FPosition >= 0 and may exceed FSize.
class TCustomMemoryStream : public TStream {
 public:
  Integer Read(void* Buffer, Integer Count) override;
  // Writes inside the current size only; TMemoryStream grows instead.
  Integer Write(const void* Buffer, Integer Count) override;
  int64_t Seek(int64_t Offset, Word Origin) override;
  int64_t getSize() override { return FSize; }

  Pointer Memory() const { return FMemory; }
  // Makes the stream read (and overwrite) Size bytes of memory it does not own.
  virtual void SetPointer(Pointer Ptr, int64_t Size);
  void SaveToStream(TStream* Stream);
  void SaveToFile(const std::string& FileName);

 protected:
  Pointer FMemory = nullptr;
  int64_t FSize = 0;
  int64_t FPosition = 0;
};

class TMemoryStream : public TCustomMemoryStream {
 public:
  TMemoryStream() = default;
  ~TMemoryStream() override;

  Integer Write(const void* Buffer, Integer Count) override;
  void setSize(int64_t NewSize) override;
  void SetPointer(Pointer Ptr, int64_t Size) override;  // releases owned memory first

  void Clear();
  void LoadFromStream(TStream* Stream);
  void LoadFromFile(const std::string& FileName);

  int64_t getCapacity() const { return FCapacity; }
  void setCapacity(int64_t NewCapacity);  // never below the size

 private:
  void Reserve(int64_t Needed);  // geometric growth
  void Release();

  int64_t FCapacity = 0;
  bool FOwnsMemory = true;
};

class TFileStream : public TStream {
 public:
  // fmCreate creates or truncates; otherwise the low two bits choose read,
  // write or read-write. Failures raise EFCreateError "Cannot create file "NAME". reason"
  // or EFOpenError "Cannot open file "NAME". reason".
  TFileStream(const std::string& FileName, Word Mode);
  ~TFileStream() override;

  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  int64_t Seek(int64_t Offset, Word Origin) override;
  void setSize(int64_t NewSize) override;  // EStreamError on failure

  int getHandle() const { return FHandle; }
  const std::string& getFileName() const { return FFileName; }

 private:
  int FHandle = -1;
  std::string FFileName;
};

class TStringStream : public TStream {
 public:
  explicit TStringStream(const std::string& AString = std::string());

  Integer Read(void* Buffer, Integer Count) override;
  // Overwrites from the position and extends the string when needed.
  Integer Write(const void* Buffer, Integer Count) override;
  int64_t Seek(int64_t Offset, Word Origin) override;
  int64_t getSize() override { return static_cast<int64_t>(FDataString.size()); }
  void setSize(int64_t NewSize) override;

  const std::string& DataString() const { return FDataString; }
  std::string ReadString(Integer Count);

 private:
  std::string FDataString;
  int64_t FPosition = 0;
};

RILO_END_EXPORTS
