#include "EditorFile.h"

#include "platform/Cp1252.h"

namespace {

const char kBom[] = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence at Bytes[I] and its code point; 0 when
// the bytes there are not a well-formed sequence.
size_t SequenceAt(const std::string& Bytes, size_t I, char32_t& Code) {
  const auto B = [&](size_t K) { return static_cast<unsigned char>(Bytes[I + K]); };
  const unsigned char C = B(0);
  if (C < 0x80) {
    Code = C;
    return 1;
  }
  size_t Length;
  char32_t Min;
  if (C >= 0xC2 && C <= 0xDF) {
    Length = 2, Min = 0x80, Code = C & 0x1F;
  } else if (C >= 0xE0 && C <= 0xEF) {
    Length = 3, Min = 0x800, Code = C & 0x0F;
  } else if (C >= 0xF0 && C <= 0xF4) {
    Length = 4, Min = 0x10000, Code = C & 0x07;
  } else {
    return 0;
  }
  if (I + Length > Bytes.size()) return 0;
  for (size_t K = 1; K < Length; ++K) {
    if ((B(K) & 0xC0) != 0x80) return 0;
    Code = (Code << 6) | (B(K) & 0x3F);
  }
  if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
  return Length;
}

}  // namespace

bool IsValidUtf8(const std::string& Bytes) {
  char32_t Code = 0;
  for (size_t I = 0; I < Bytes.size();) {
    const size_t N = SequenceAt(Bytes, I, Code);
    if (N == 0) return false;
    I += N;
  }
  return true;
}

TRiloLineBreak FirstLineBreak(const std::string& Text) {
  const size_t At = Text.find_first_of("\r\n");
  if (At == std::string::npos) return rbLF;
  const bool Cr = Text[At] == '\r';
  const bool Pair = At + 1 < Text.size() && Text[At + 1] == (Cr ? '\n' : '\r');
  if (Cr) return Pair ? rbCRLF : rbCR;
  return Pair ? rbLFCR : rbLF;
}

TEditorText DecodeFileText(const std::string& Bytes) {
  TEditorText R;
  if (!IsValidUtf8(Bytes)) {
    R.Encoding = TFileEncoding::Bytes;
    R.Text = Bytes;
  } else {
    size_t I = 0;
    if (Bytes.compare(0, 3, kBom) == 0) {
      R.ByteOrderMark = true;
      I = 3;
    }
    R.Text.reserve(Bytes.size() - I);
    char32_t Code = 0;
    while (I < Bytes.size()) {
      const unsigned char C = static_cast<unsigned char>(Bytes[I]);
      if (C < 0x80) {
        R.Text += static_cast<char>(C);
        ++I;
        continue;
      }
      I += SequenceAt(Bytes, I, Code);
      const int Byte = UnicodeToCp1252(Code);
      if (Byte < 0) ++R.Unmappable;
      R.Text += Byte < 0 ? '?' : static_cast<char>(Byte);
    }
  }
  R.LineBreak = FirstLineBreak(R.Text);
  return R;
}

std::string EncodeFileText(const std::string& Cp1252, TFileEncoding Encoding, bool ByteOrderMark) {
  if (Encoding == TFileEncoding::Bytes) return Cp1252;
  std::string Out = ByteOrderMark ? std::string(kBom) : std::string();
  Out += Cp1252ToUtf8(Cp1252);
  return Out;
}
