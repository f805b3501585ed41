// TClipboard: the clipboard as an object, with text and blocks by format.
//
// Open and Close nest; the first block set inside one Open ... Close empties
// the clipboard first, so several formats of one piece of data go together.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/Classes.h"
#include "platform/win/Clipboard.h"

class TClipboard : public TPersistent {
 public:
  // Exception "Cannot open clipboard" when another opener holds it.
  void Open();
  void Close();
  void Clear();
  Boolean HasFormat(Cardinal Format) const;
  std::string getAsText();
  void setAsText(const std::string& Value);
  // A copy of the block of Format (nullptr when absent); the caller frees it.
  HGLOBAL GetAsHandle(Cardinal Format);
  // Takes the block over.
  void SetAsHandle(Cardinal Format, HGLOBAL Value);
  void SetTextBuf(const char* Buffer);
  // Copies at most BufSize - 1 characters and a zero; returns the count copied.
  Integer GetTextBuf(char* Buffer, Integer BufSize);

 private:
  void Adding();
  Integer FOpenRefCount = 0;
  Boolean FEmptied = false;
};

// The one clipboard object of the program.
TClipboard* Clipboard();

RILO_END_EXPORTS
