// Writing a buffer of any size through TStream::WriteBuffer, whose count is a
// 32-bit integer.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstddef>
#include <string>

#include "platform/Classes.h"

inline void WriteAll(TStream* Stream, const char* Data, size_t Count) {
  constexpr size_t kPiece = size_t(1) << 30;
  while (Count > 0) {
    const size_t n = Count < kPiece ? Count : kPiece;
    Stream->WriteBuffer(Data, static_cast<Integer>(n));
    Data += n;
    Count -= n;
  }
}

inline void WriteAll(TStream* Stream, const std::string& S) { WriteAll(Stream, S.data(), S.size()); }

RILO_END_EXPORTS
