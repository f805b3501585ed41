/*
 * Draws the palette pictures in code: a table gives each resource name its letters and tile
 * colour, and one painter turns a row into a framed tile with centred text. Registration hands the
 * designer one callback per row.
 */
#include "design/PaletteBitmaps.h"

#include "platform/designer/DesignRegistry.h"
#include "platform/graphics/Canvas.h"

namespace {

// | resource          | shows | tile colour |
struct TPalettePicture {
  const char* Resource;
  const char* Letters;
  TColor Tile;
};
constexpr TPalettePicture kPictures[] = {
    {"TRILOMEMO", "RM", clNavy},        {"TDBRILOMEMO", "DB", clTeal},       {"TRILOGUTTER", "12", clGray},
    {"TRILOMEMOPRINTER", "Pr", clMaroon}, {"TRILOTOHTML", "<>", clGreen},     {"TRILOTORTF", "Rt", clOlive},
    {"TEXTHIGHLIGHTER", "Ex", clPurple},  {"THTMLHIGHLIGHTER", "Ht", clBlue}, {"TOOPHIGHLIGHTER", "Pa", clRed},
    {"TURLHIGHLIGHTER", "@", 0x0080FF},
};

void Paint(const TPalettePicture& P, TCanvas* C, const TRect& A) {
  C->getBrush()->setColor(clBtnFace);
  C->FillRect(A);
  const TRect Tile(A.Left + 1, A.Top + 1, A.Right - 1, A.Bottom - 1);
  C->getBrush()->setColor(P.Tile);
  C->getPen()->setColor(clBlack);
  C->Rectangle(Tile);
  // A lighter edge at the top and left gives the tile some depth.
  C->getPen()->setColor(clSilver);
  // The edge runs just inside the black frame, and LineTo leaves out its end point: in a 24 x 24
  // area at 0,0 it covers x 2 to 21.
  C->MoveTo(Tile.Left + 1, Tile.Bottom - 2);
  C->LineTo(Tile.Left + 1, Tile.Top + 1);
  C->LineTo(Tile.Right - 1, Tile.Top + 1);
  C->getFont()->setName("Arial");
  // Negative asks for character height rather than cell height; multiplying first keeps precision,
  // so a height of 32 gives -14.
  C->getFont()->setHeight(-(A.Height() * 11 / 24));
  C->getFont()->setStyle(TFontStyles{TFontStyle::fsBold});
  C->getFont()->setColor(clWhite);
  // A clear brush keeps the text from painting a box over the tile; it is set back to solid
  // afterwards.
  C->getBrush()->setStyle(bsClear);
  const TSize Ext = C->TextExtent(P.Letters);
  C->TextOut(A.Left + (A.Width() - Ext.cx) / 2, A.Top + (A.Height() - Ext.cy) / 2, P.Letters);
  C->getBrush()->setStyle(bsSolid);
}

}  // namespace

void RegisterPaletteBitmaps() {
  // Capturing P by reference is sound because it refers to an element of the static table, which
  // outlives the loop.
  for (const TPalettePicture& P : kPictures)
    RegisterPaletteBitmap(P.Resource, [&P](TCanvas* C, const TRect& A) { Paint(P, C, A); });
}
