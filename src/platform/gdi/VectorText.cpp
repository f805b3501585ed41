// Text on vector DCs: the realised font's glyphs, from the same font file,
// shown with their characters attached so that the output stays text.
#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Cp1252.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/VectorDrawing.h"
#include "platform/gdi/VectorScope.h"

namespace {

// What distinguishes one cached face from another. The size is left out because Text sets it on
// the context, so one face serves all sizes.
struct TFaceKey {
  std::string File;
  Integer Index;
  bool Bold;
  bool Italic;
  // std::map needs a strict ordering over the same fields that make keys equal; a field added to
  // the key must be added here too, or different faces would share an entry.
  bool operator<(const TFaceKey& O) const {
    return std::tie(File, Index, Bold, Italic) < std::tie(O.File, O.Index, O.Bold, O.Italic);
  }
};

// One cairo face per font file, face index and synthesised style, kept for
// the life of the process like the realised fonts themselves.
cairo_font_face_t* FaceFor(const TRealisedFont& F) {
  static std::mutex Lock;
  static auto* Faces = new std::map<TFaceKey, cairo_font_face_t*>;
  const TFaceKey Key{F.File, F.FaceIndex, F.SynthesisedBold, F.SynthesisedItalic};
  // The lock is held from lookup to insertion, so two threads asking for the same new face cannot
  // both create it. The returned pointer stays owned by the map: callers must not destroy it.
  std::lock_guard<std::mutex> Guard(Lock);
  auto It = Faces->find(Key);
  if (It != Faces->end()) return It->second;
  FcPattern* P = FcPatternCreate();
  FcPatternAddString(P, FC_FILE, reinterpret_cast<const FcChar8*>(F.File.c_str()));
  FcPatternAddInteger(P, FC_INDEX, F.FaceIndex);
  cairo_font_face_t* Face = cairo_ft_font_face_create_for_pattern(P);
  FcPatternDestroy(P);
  unsigned Synth = 0;
  if (F.SynthesisedBold) Synth |= CAIRO_FT_SYNTHESIZE_BOLD;
  if (F.SynthesisedItalic) Synth |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
  if (Synth) cairo_ft_font_face_set_synthesize(Face, Synth);
  Faces->emplace(Key, Face);
  return Face;
}

// In Windows-1252 the accented capitals run from 0xC0 to 0xDE, with the multiplication sign 0xD7
// among them; the lower-case range from 0xDF likewise contains the division sign 0xF7. Both signs
// are left out and so get a hollow box.
bool IsUpperOrDigit(unsigned char C) {
  return (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || (C >= 0xC0 && C <= 0xDE && C != 0xD7);
}
bool IsLower(unsigned char C) { return (C >= 'a' && C <= 'z') || (C >= 0xDF && C != 0xF7); }

void Rect(cairo_t* Cr, double L, double T, double R, double B) {
  if (R > L && B > T) cairo_rectangle(Cr, L, T, R - L, B - T);
}

// The synthetic font's box glyph, the same shape as on a bitmap.
void BoxGlyph(cairo_t* Cr, unsigned char C, double X, double Baseline, Integer Advance, bool Italic) {
  // Blanks, including the no-break space, leave no mark; their advance is already part of the next
  // character's PenX.
  if (C == ' ' || C == 0xA0) return;
  const int Height = IsLower(C) ? 7 : 10;
  const bool Filled = IsUpperOrDigit(C) || IsLower(C);
  // One pixel stays free on each side: at X = 0 with Advance 8 the box covers [1, 7).
  const double Left = X + 1, Right = X + Advance - 1, Top = Baseline - Height;
  // The integer division matters for the height of 7: with Baseline 100 the split is 97, so rows
  // 93 to 96 shift and 97 to 99 stay.
  const double Split = Baseline - Height / 2;  // rows above are shifted for italic
  const double Shift = Italic ? 1 : 0;
  for (double Y = Top; Y < Baseline; ++Y) {
    const double S = Y < Split ? Shift : 0;
    // The exact comparisons work because Baseline is a clamped whole number and Y moves in steps
    // of 1.
    const bool EdgeRow = Y == Top || Y == Baseline - 1;
    if (Filled || EdgeRow) {
      Rect(Cr, Left + S, Y, Right + S, Y + 1);
    } else {
      Rect(Cr, Left + S, Y, Left + S + 1, Y + 1);
      Rect(Cr, Right - 1 + S, Y, Right + S, Y + 1);
    }
  }
  cairo_fill(Cr);
}

bool IsControl(char32_t U) { return U < 0x20 || (U >= 0x7F && U < 0xA0); }

// Writes one to four bytes, the lead byte carrying the highest bits. U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& Out, char32_t U) {
  if (U < 0x80) {
    Out += static_cast<char>(U);
  } else if (U < 0x800) {
    Out += static_cast<char>(0xC0 | (U >> 6));
    Out += static_cast<char>(0x80 | (U & 0x3F));
  } else if (U < 0x10000) {
    Out += static_cast<char>(0xE0 | (U >> 12));
    Out += static_cast<char>(0x80 | ((U >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (U & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (U >> 18));
    Out += static_cast<char>(0x80 | ((U >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((U >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (U & 0x3F));
  }
}

}  // namespace

namespace VectorGdi {

void Text(HDC DC, const TRealisedFont& F, const TTextRun& Run) {
  TVectorScope S(DC);
  if (!S) return;
  cairo_t* Cr = S.Cr;
  const TDcAttributes& A = DC->Attr;
  const LOGFONTA& Log = A.Font->Log;
  const TEXTMETRICA& M = F.Metrics;
  // Painting goes from back to front: the opaque rectangle, the cell background, the glyphs, then
  // underline and strikeout. Moving a background later would cover the text.
  if ((Run.Options & ETO_OPAQUE) && Run.Rect && !Run.Rect->IsEmpty()) {
    SetSourceColor(Cr, A.BkColor);
    Rect(Cr, ClampCoord(Run.Rect->Left), ClampCoord(Run.Rect->Top), ClampCoord(Run.Rect->Right),
         ClampCoord(Run.Rect->Bottom));
    cairo_fill(Cr);
  }
  // The clip narrows the one the scope has set and lasts for the rest of this call, underline and
  // strikeout included; the scope's destructor undoes it.
  if ((Run.Options & ETO_CLIPPED) && Run.Rect) S.ClipTo(*Run.Rect);
  const double Left = ClampCoord(Run.Left), Right = ClampCoord(int64_t(Run.Left) + Run.Width);
  const double Baseline = ClampCoord(Run.Baseline);
  if (A.BkMode == OPAQUE && Run.Width > 0) {
    SetSourceColor(Cr, A.BkColor);
    // The cell hangs from the ascent: Baseline 100, ascent 12 and height 15 fill rows 88 to 102.
    Rect(Cr, Left, Baseline - M.tmAscent, Right, Baseline - M.tmAscent + M.tmHeight);
    cairo_fill(Cr);
  }
  SetSourceColor(Cr, A.TextColor);
  if (F.Synthetic) {
    for (Integer I = 0; I < Run.Count; ++I)
      BoxGlyph(Cr, Run.Text[I], ClampCoord(Run.PenX[I]), Baseline, Run.Advance[I], F.Italic);
  } else if (!F.File.empty() && Run.Count > 0) {
    std::vector<cairo_glyph_t> Glyphs;
    std::vector<cairo_text_cluster_t> Clusters;
    std::string Utf8;
    Glyphs.reserve(static_cast<size_t>(Run.Count));
    Clusters.reserve(static_cast<size_t>(Run.Count));
    for (Integer I = 0; I < Run.Count; ++I) {
      const char32_t U = Cp1252ToUnicode(Run.Text[I]);
      // Skipping before anything is appended keeps text, glyphs and clusters in step. Later
      // characters do not move, since PenX gives each one its own position.
      if (IsControl(U)) continue;  // no glyph and no text: it only advances
      const size_t Before = Utf8.size();
      AppendUtf8(Utf8, U);
      cairo_glyph_t G;
      G.index = static_cast<unsigned long>(F.GlyphIndex(Run.Text[I]));
      G.x = ClampCoord(Run.PenX[I]);
      G.y = Baseline;
      Glyphs.push_back(G);
      // Ties one glyph to the bytes just appended, three for the euro sign. cairo rejects the call
      // unless the clusters add up to exactly the whole text and the whole glyph array.
      Clusters.push_back(cairo_text_cluster_t{static_cast<int>(Utf8.size() - Before), 1});
    }
    if (!Glyphs.empty()) {
      cairo_set_font_face(Cr, FaceFor(F));
      cairo_set_font_size(Cr, F.EmPixels);
      cairo_font_options_t* Options = cairo_font_options_create();
      // Positions are the realised font's advances: the outlines must not be
      // hinted or snapped to other metrics.
      cairo_font_options_set_hint_style(Options, CAIRO_HINT_STYLE_NONE);
      cairo_font_options_set_hint_metrics(Options, CAIRO_HINT_METRICS_OFF);
      cairo_set_font_options(Cr, Options);
      cairo_font_options_destroy(Options);
      // Flags of 0 mean that glyphs and clusters run in the same order as the text.
      cairo_show_text_glyphs(Cr, Utf8.data(), static_cast<int>(Utf8.size()), Glyphs.data(),
                             static_cast<int>(Glyphs.size()), Clusters.data(), static_cast<int>(Clusters.size()),
                             static_cast<cairo_text_cluster_flags_t>(0));
    }
  }
  // The lines are rectangles over the full run width, so they also bridge justified gaps and
  // skipped control characters. They use the text colour set above.
  if (Run.Width > 0) {
    if (Log.lfUnderline) Rect(Cr, Left, Baseline + F.UnderlineTop, Right, Baseline + F.UnderlineTop + F.UnderlineThickness);
    if (Log.lfStrikeOut) Rect(Cr, Left, Baseline + F.StrikeTop, Right, Baseline + F.StrikeTop + F.StrikeThickness);
    cairo_fill(Cr);
  }
}

}  // namespace VectorGdi
