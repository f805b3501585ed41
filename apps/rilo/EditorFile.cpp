/*
 * Turns a file's bytes into single-byte text and back. DecodeFileText tests all the bytes at once,
 * so one malformed sequence leaves the whole file unconverted. The encoding and byte order mark it
 * returns must be passed to EncodeFileText to get the file's form back.
 */
#include "EditorFile.h"

#include "platform/Cp1252.h"

namespace {

const char kBom[] = "\xEF\xBB\xBF";

}  // namespace

TRiloLineBreak FirstLineBreak(const std::string& Text) {
  const size_t At = Text.find_first_of("\r\n");
  if (At == std::string::npos) return rbLF;
  const bool Cr = Text[At] == '\r';
  // Only two different characters make a pair: "\n\r" is LF CR, while "\n\n" is two breaks and
  // gives rbLF.
  const bool Pair = At + 1 < Text.size() && Text[At + 1] == (Cr ? '\n' : '\r');
  if (Cr) return Pair ? rbCRLF : rbCR;
  return Pair ? rbLFCR : rbLF;
}

TEditorText DecodeFileText(const std::string& Bytes) {
  TEditorText R;
  if (!IsWellFormedUtf8(Bytes)) {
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
      // Moves past the whole sequence, so a character of several bytes becomes one: the three
      // bytes of the euro sign give 0x80.
      I += Utf8SequenceAt(Bytes, I, Code);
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
