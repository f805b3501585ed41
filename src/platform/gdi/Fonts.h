// Realised fonts: a logical font resolved to a real face (fontconfig +
// FreeType) or to the built-in synthetic test font, with everything measuring
// needs precomputed.
//
// Invariants of a TRealisedFont once built (it is immutable afterwards, apart
// from the lazily filled glyph images):
//   - Advance[c] is the pixel advance of byte c (code page 1252), >= 0;
//     measuring a run is the sum of these, nothing else;
//   - Metrics.tmHeight == tmAscent + tmDescent, tmInternalLeading ==
//     max(0, tmHeight - EmPixels), tmMaxCharWidth == max(1, max Advance),
//     tmAveCharWidth == Advance['x'], tmOverhang == 0;
//   - the synthetic font ("Rilo Test Fixed") has Advance 8 (9 when bold) for
//     every byte and metrics 16 / 13 / 3 / 0 / max width 9 whatever the size.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

// A rendered glyph: 8-bit coverage, Left/Top relative to the pen point on the
// baseline (Top = rows above the baseline, as in FreeType).
struct TGlyphImage {
  Integer Left = 0;
  Integer Top = 0;
  Integer Width = 0;
  Integer Rows = 0;
  std::vector<Byte> Coverage;  // Rows x Width
};

struct TFontFace;  // the FreeType side, private to Fonts.cpp

struct TRealisedFont {
  TRealisedFont();
  ~TRealisedFont();
  TRealisedFont(const TRealisedFont&) = delete;
  TRealisedFont& operator=(const TRealisedFont&) = delete;

  bool Synthetic = false;  // the built-in test font
  std::string Family;      // resolved family name ("Liberation Sans", ...)
  std::string File;        // font file ("" for the synthetic font)
  Integer FaceIndex = 0;
  bool Bold = false;
  bool Italic = false;
  bool SynthesisedBold = false;    // family had no bold face: outlines emboldened
  bool SynthesisedItalic = false;  // family had no italic face: outlines slanted
  Integer EmPixels = 0;
  Integer Advance[256] = {};
  TEXTMETRICA Metrics;
  // Decoration lines, in pixels relative to the baseline (positive = below).
  Integer UnderlineTop = 1;
  Integer UnderlineThickness = 1;
  Integer StrikeTop = -5;
  Integer StrikeThickness = 1;

  // The glyph image of byte C; nullptr for the synthetic font or a glyph that
  // draws nothing. Rendered on first use and kept, except for fonts larger
  // than kMaxCachedEm (printing sizes), whose glyphs are rendered into Scratch
  // each time so that memory stays bounded.
  const TGlyphImage* Glyph(unsigned char C, TGlyphImage& Scratch) const;
  static constexpr Integer kMaxCachedEm = 200;
  // The index of byte C's glyph in the font file (0, the missing glyph, for
  // a character the face lacks and for the synthetic font); vector output
  // shows these glyphs from the same file.
  Integer GlyphIndex(unsigned char C) const;

  std::unique_ptr<TFontFace> Face;

 private:
  bool RenderLocked(unsigned char C, TGlyphImage& Out) const;
  mutable std::mutex GlyphLock;
  mutable std::unique_ptr<TGlyphImage> Glyphs[256];
  mutable bool GlyphDone[256] = {};
};

// The realised font for a logical font, from the process-wide cache (key: face
// name, height, bold, italic, pitch). Never fails: unknown faces fall back to
// the configuration's best match, and when no font file at all can be loaded
// the synthetic font stands in.
std::shared_ptr<const TRealisedFont> RealiseFont(const LOGFONTA& Log);

// The family a Windows face name stands for on this system ("Arial" ->
// "Liberation Sans", ...); other names are returned as they are.
std::string MapFaceName(const std::string& Face, Byte PitchAndFamily);

// The font families installed on the system, sorted and without duplicates.
std::vector<std::string> InstalledFontFamilies();

// True when the face name selects the synthetic test font.
bool IsTestFontFace(const char* Face);

// Bold means lfWeight >= FW_BOLD, for real and synthetic fonts alike.
inline bool IsBoldWeight(Integer Weight) { return Weight >= FW_BOLD; }

RILO_END_EXPORTS
