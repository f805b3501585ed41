// render_text IN.txt OUT.png [WIDTH]
//
// The smallest use of the memo: load a text file into a TRiloMemo on a form,
// let it break the paragraphs into lines for a given width (word wrap, tabs,
// justification, real fonts) and save what it paints as a PNG picture. With
// no display the form is an off-screen window, so none is needed.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "editing/Rilomemo.h"
#include "platform/Forms.h"
#include "platform/gdi/Png.h"
#include "platform/graphics/Bitmap.h"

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

    TForm form(nullptr);
    auto* memo = new TRiloMemo(&form);  // the form frees it
    memo->setBorderStyle(bsNone);
    memo->setScrollBars(ssNone);
    memo->setUpdateMode(umImmediate);
    memo->getFont()->setName("DejaVu Sans");
    memo->getFont()->setSize(11);
    memo->setJustified(true);
    memo->LoadFromStream(&bytes);
    form.SetBounds(0, 0, width, 100);
    memo->setParent(&form);
    memo->SetBounds(0, 0, width, 100);
    memo->HandleNeeded();  // lays the text out for the width

    // As tall as the text, then painted into a bitmap of that size.
    const long long height = static_cast<long long>(memo->TotalLines) * memo->getLineHeight();
    if (height < 1 || height > 32767) {
      std::cerr << input << ": the picture would be " << width << " x " << height << " pixels\n";
      return 1;
    }
    form.SetBounds(0, 0, width, static_cast<int>(height));
    memo->SetBounds(0, 0, width, static_cast<int>(height));
    TBitmap picture(width, static_cast<int>(height));
    memo->Perform(WM_PAINT, reinterpret_cast<WPARAM>(picture.DC()), 0);
    const bool written = WriteBitmapPng(picture.Handle(), output);
    if (!written) {
      std::cerr << "cannot write " << output << "\n";
      return 1;
    }
    std::cout << output << ": " << width << " x " << height << " pixels, " << memo->GetParCount()
              << " paragraphs in " << memo->TotalLines << " lines\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << input << ": " << e.what() << "\n";
    return 1;
  }
}
