// render_text IN.txt OUT.png [WIDTH]
//
// The smallest use of the memo: load a text file into a TRiloMemo, let it
// break the paragraphs into lines for a given width (word wrap, tabs,
// justification, real fonts) and draw those lines into a PNG picture. No
// window and no display are needed.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "editing/Rilomemo.h"
#include "layout/LinePreview.h"
#include "platform/gdi/Png.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: " << argv[0] << " IN.txt OUT.png [WIDTH]\n";
    return 2;
  }
  const std::string input = argv[1];
  const std::string output = argv[2];
  int width = 480;
  if (argc == 4) {
    char* end = nullptr;
    const long value = std::strtol(argv[3], &end, 10);
    if (*argv[3] == '\0' || *end != '\0' || value < 1 || value > 16000) {
      std::cerr << "WIDTH must be a whole number of pixels from 1 to 16000, not '" << argv[3] << "'\n";
      return 2;
    }
    width = static_cast<int>(value);
  }

  try {
    TMemoryStream bytes;
    bytes.LoadFromFile(input);
    bytes.setPosition(0);

    // A memo without an owner or a parent is a text engine of its own.
    TRiloMemo memo(nullptr);
    memo.getFont()->setName("DejaVu Sans");
    memo.getFont()->setSize(11);
    memo.setWordWrapValue(true);
    memo.setJustifiedValue(true);
    memo.LoadFromStream(&bytes);

    HBITMAP picture = TLinePreview::Render(memo, width);
    const TSize size = GetBitmapDimension(picture);
    const bool written = WriteBitmapPng(picture, output);
    DeleteObject(picture);
    if (!written) {
      std::cerr << "cannot write " << output << "\n";
      return 1;
    }
    std::cout << output << ": " << size.cx << " x " << size.cy << " pixels, " << memo.GetParCount()
              << " paragraphs in " << memo.TotalLines << " lines\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << input << ": " << e.what() << "\n";
    return 1;
  }
}
