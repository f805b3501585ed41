// The bytes of a file as the editor's memo holds them, and back.
//
// Files on Linux are UTF-8, the memo's characters single bytes of code page
// 1252. A file whose bytes are valid UTF-8 (a byte order mark is allowed and
// kept) is converted: each character becomes its code page 1252 byte, one
// that the code page has not becomes '?' and is counted. Saving converts
// back, so an unchanged file is written as it was read, except for the
// characters counted. Any other file (Latin-1 or code page 1252 text,
// binary data) is taken byte for byte and saved byte for byte.
#pragma once

#include <string>

#include "editing/MemoOptions.h"
#include "platform/Types.h"

enum class TFileEncoding : Byte { Utf8, Bytes };

struct TEditorText {
  std::string Text;  // code page 1252, to be loaded into the memo as it is
  TFileEncoding Encoding = TFileEncoding::Utf8;
  bool ByteOrderMark = false;
  // Characters of the file that code page 1252 cannot hold (now '?').
  Integer Unmappable = 0;
  // The first paragraph break of the file (LF, the break of Linux files,
  // when it has none), so that saving keeps the file's kind of break.
  TRiloLineBreak LineBreak = rbLF;
};

TEditorText DecodeFileText(const std::string& Bytes);

// The bytes to write for the memo's text Cp1252 in the file's encoding.
std::string EncodeFileText(const std::string& Cp1252, TFileEncoding Encoding, bool ByteOrderMark);

// The first paragraph break in Text (CR LF, LF CR, CR or LF), LF for none.
TRiloLineBreak FirstLineBreak(const std::string& Text);
