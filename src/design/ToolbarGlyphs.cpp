/*
 * Builds the tool-bar glyphs from character grids held in the source. A name is looked up in a
 * fixed table, and the grid found is translated pixel by pixel into a new bitmap. Redo and End
 * have no grids of their own: they are derived from Undo and Start by mirroring and flipping, so a
 * change to either source changes both buttons.
 */
#include "design/ToolbarGlyphs.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

// One character per pixel: '.' transparent, k black, g grey, s silver,
// w white, y yellow, o olive, n navy, r red.
using TPixelArt = std::vector<std::string>;

// Any letter without a case becomes fuchsia, so a mistyped one shows as a hole. No listed letter
// maps to fuchsia, which keeps drawn pixels from turning transparent.
TColor ColourOf(char C) {
  switch (C) {
    case 'k': return clBlack;
    case 'g': return clGray;
    case 's': return clSilver;
    case 'w': return clWhite;
    case 'y': return clYellow;
    case 'o': return clOlive;
    case 'n': return clNavy;
    case 'r': return clRed;
    default: return clFuchsia;  // transparent
  }
}

// Each grid must have 16 rows of 16 characters, since the drawing loop indexes it without
// checking, and its last row must begin with '.', because the bottom-left pixel sets the
// transparent colour.
const TPixelArt kOpen = {
    "................", "................", "................", ".kkkk...........",
    "kyyyyk..........", "kyyyyykkkkkkk...", "kyyyyyyyyyyyk...", "kyyykkkkkkkkkkk.",
    "kyykoooooooooook", "kykoooooooooook.", "kykooooooooook..", "kkoooooooooook..",
    "kkooooooooook...", "kkkkkkkkkkkk....", "................", "................",
};
const TPixelArt kSave = {
    "................", ".kkkkkkkkkkkkkk.", ".knkwwwwwwwwknk.", ".knkwwwwwwwwknk.",
    ".knkwwwwwwwwknk.", ".knkwwwwwwwwknk.", ".knkwwwwwwwwknk.", ".knnkkkkkkkknnk.",
    ".knnnnnnnnnnnnk.", ".knnkkkkkkkknnk.", ".knnksskkwwknnk.", ".knnksskkwwknnk.",
    ".knnksskkwwknnk.", "..kkkkkkkkkkkkk.", "................", "................",
};
const TPixelArt kSearch = {
    "................", "...kkkkk........", "..kwwwwwk.......", ".kwwsswwwk......",
    ".kwswwwwwk......", ".kwswwwwwk......", ".kwwwwwwwk......", "..kwwwwwk.......",
    "...kkkkkkk......", ".........kk.....", "..........kk....", "...........kk...",
    "............kk..", ".............k..", "................", "................",
};
const TPixelArt kCut = {
    "................", "...k.....k......", "...k.....k......", "...kk...kk......",
    "....k...k.......", "....kk.kk.......", ".....kkk........", "......k.........",
    ".....rkr........", "...rrr.rrr......", "..r..r.r..r.....", "..r..r.r..r.....",
    "..r..r.r..r.....", "...rr...rr......", "................", "................",
};
const TPixelArt kCopy = {
    "................", "kkkkkk..........", "kwwwwkk.........", "kwkkwkwk........",
    "kwwwwkkkkkkk....", "kwkkkkwwwwkwk...", "kwwwkwkkkwkwwk..", "kwkkkwwwwwkkkk..",
    "kwwwkwkkkkkwwk..", "kkkkkwwwwwwwwk..", "....kwkkkkkkwk..", "....kwwwwwwwwk..",
    "....kwkkkkkkwk..", "....kwwwwwwwwk..", "....kkkkkkkkkk..", "................",
};
const TPixelArt kPaste = {
    "................", ".....kkkk.......", "..kkkkwwkkkk....", ".koookkkkoook...",
    ".kookkkkkkook...", ".koookwwwwkwk...", ".koookwkkwkwwk..", ".koookwwwwkkkk..",
    ".koookwkkkkwwk..", ".koookwwwwwwwk..", ".koookwkkkkkwk..", ".koookwwwwwwwk..",
    ".koookwkkkkkwk..", "..kkkkwwwwwwwk..", "......kkkkkkkk..", "................",
};
// Also the source of Redo. Mirroring brings the right end of the last row to the bottom-left
// corner, so that end must be '.' too.
const TPixelArt kUndo = {
    "................", "................", "....n...........", "...nn...........",
    "..nnnnnnnnn.....", ".nnnnnnnnnnn....", "..nnnnnnnnnnn...", "...nn......nnn..",
    "....n.......nn..", "............nn..", "............nn..", "...........nnn..",
    "..........nnn...", "........nnnn....", "................", "................",
};
// Also the source of End: flipped, the bar in rows 1 and 2 lands in rows 14 and 13 and the arrow
// points down to it.
const TPixelArt kStart = {
    "................", "..kkkkkkkkkkkk..", "..kkkkkkkkkkkk..", "................",
    ".......nn.......", "......nnnn......", ".....nnnnnn.....", "....nnnnnnnn....",
    "...nnnnnnnnnn...", ".......nn.......", ".......nn.......", ".......nn.......",
    ".......nn.......", ".......nn.......", "................", "................",
};

// Takes its argument by value, so the source grid stays as it is. Column X moves to 15 - X: the
// 'n' at column 4 of Undo's row 2 ends up at column 11.
TPixelArt Mirrored(TPixelArt Art) {
  for (std::string& Row : Art) std::reverse(Row.begin(), Row.end());
  return Art;
}

// Upside down (the art's empty top row becomes the transparent bottom row).
TPixelArt Flipped(TPixelArt Art) {
  std::reverse(Art.begin(), Art.end());
  return Art;
}

const TPixelArt* ArtOf(const std::string& Name) {
  // The derived grids are made once, on the first lookup, and being static they stay valid behind
  // the pointers handed out.
  static const TPixelArt Redo = Mirrored(kUndo);
  static const TPixelArt End = Flipped(kStart);
  struct TEntry {
    const char* Name;
    const TPixelArt* Art;
  };
  static const TEntry Table[] = {{"Open", &kOpen}, {"Save", &kSave},   {"Search", &kSearch}, {"Cut", &kCut},
                                 {"Copy", &kCopy}, {"Paste", &kPaste}, {"Undo", &kUndo},     {"Redo", &Redo},
                                 {"Start", &kStart}, {"End", &End}};
  // The comparison is exact, including case: "open" finds nothing and yields nullptr.
  for (const TEntry& E : Table)
    if (Name == E.Name) return E.Art;
  return nullptr;
}

}  // namespace

TBitmap* MakeToolbarGlyph(const std::string& Name) {
  const TPixelArt* Art = ArtOf(Name);
  // Checked before the bitmap is created, so an unknown name allocates nothing.
  if (!Art) return nullptr;
  auto* B = new TBitmap;
  // A new bitmap is empty, so it needs its size before pixels can be set.
  B->setWidth(16);
  B->setHeight(16);
  TCanvas* C = B->getCanvas();
  // Y picks the row and X the character in it: in the Open grid, row 4 starts "ky", giving black
  // at (0, 4) and yellow at (1, 4).
  for (Integer Y = 0; Y < 16; ++Y)
    for (Integer X = 0; X < 16; ++X) C->setPixels(X, Y, ColourOf((*Art)[size_t(Y)][size_t(X)]));
  return B;
}
