// libFuzzer target: arbitrary bytes read as a file by rilo edit. The UTF-8
// test must agree with the platform's converter, a file taken byte for byte
// must be the bytes, a UTF-8 file read without loss must be written back as
// it was, and the text must survive the memo's plain-text load and save with
// the line break the file was found to use (empty style-code pairs dropped,
// as the memo saves them).
#include <cstdint>
#include <string>

#include "EditorFile.h"
#include "FuzzSupport.h"
#include "platform/Cp1252.h"

namespace {

const char* const kTarget = "fuzz_editor_file";

bool IsStyleCode(char C) { return C == 1 || C == 2 || C == 3 || C == 4 || C == 21; }

// What the memo writes of a paragraph while style codes are in force: a code
// followed, after nothing but other codes, by the same code again is an
// empty toggle pair, and both go (the scan goes on at the same place).
std::string WithoutEmptyPairs(std::string P) {
  size_t I = 0;
  while (I < P.size()) {
    if (IsStyleCode(P[I])) {
      size_t J = I + 1;
      while (J < P.size() && IsStyleCode(P[J]) && P[J] != P[I]) ++J;
      if (J < P.size() && P[J] == P[I]) {
        P.erase(J, 1);
        P.erase(I, 1);
        continue;
      }
    }
    ++I;
  }
  return P;
}

// The text as the memo saves it: its paragraphs split at every break the
// memo knows (CR LF, LF CR, CR, LF), joined by Break.
std::string AsSaved(const std::string& Text, const char* Break) {
  std::string Out, Par;
  for (size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C == '\r' || C == '\n') {
      const char Other = C == '\r' ? '\n' : '\r';
      if (I + 1 < Text.size() && Text[I + 1] == Other) ++I;
      (Out += WithoutEmptyPairs(Par)) += Break;
      Par.clear();
    } else {
      Par += C;
    }
  }
  return Out + WithoutEmptyPairs(Par);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
  const TEditorText T = DecodeFileText(Bytes);
  if (T.Encoding == TFileEncoding::Bytes) {
    if (IsWellFormedUtf8(Bytes)) fuzz::Fail(kTarget, "valid UTF-8 taken byte for byte");
    if (T.Text != Bytes) fuzz::Fail(kTarget, "a byte file's text is not its bytes");
    if (EncodeFileText(T.Text, T.Encoding, false) != Bytes) fuzz::Fail(kTarget, "a byte file written otherwise");
  } else {
    const std::string Body = T.ByteOrderMark ? Bytes.substr(3) : Bytes;
    if (T.Text != Utf8ToCp1252(Body, '?')) fuzz::Fail(kTarget, "UTF-8 read otherwise than the platform reads it");
    if (T.Unmappable == 0 && EncodeFileText(T.Text, T.Encoding, T.ByteOrderMark) != Bytes)
      fuzz::Fail(kTarget, "a UTF-8 file read without loss is written back otherwise");
  }
  // Through the memo: the text comes back with every break as the first one.
  // (A NUL would be replaced on loading.)
  if (T.Text.find('\0') == std::string::npos) {
    TRiloMemo Memo(nullptr);
    TStringStream In(T.Text);
    Memo.LoadFromStream(&In);
    Memo.setLineBreak(T.LineBreak);
    TStringStream Out;
    Memo.SaveToStream(&Out);
    const char* Break = T.LineBreak == rbCRLF ? "\r\n" : T.LineBreak == rbLFCR ? "\n\r" : T.LineBreak == rbCR ? "\r" : "\n";
    if (Out.DataString() != AsSaved(T.Text, Break)) fuzz::Fail(kTarget, "the memo's save differs from the text");
  }
  return 0;
}
