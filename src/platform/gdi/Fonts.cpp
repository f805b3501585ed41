/*
 * Turns a logical font into measured, drawable form. RealiseFont looks in a process-wide cache and
 * on a miss builds either the synthetic font or a real one: the face name goes through an alias
 * table, fontconfig picks a font file, and FreeType opens it at one fixed em size from which
 * advances and metrics are computed. Glyph images are rendered later, on request, under the font's
 * own lock, because FreeType loads glyphs into a slot shared by the whole face. When a step of the
 * real path fails it yields null, and RealiseFont then uses the synthetic font instead.
 */
#include "platform/gdi/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <map>
#include <tuple>

#include <strings.h>

#include "platform/Cp1252.h"

// The FreeType face of a realised font, sized to its em once and never resized:
// every realised font has its own face, so nothing else can change its scale.
struct TFontFace {
  // Owned here, so each early return in MakeRealFont after the face is opened also closes it.
  FT_Face Face = nullptr;
  ~TFontFace() {
    if (Face) FT_Done_Face(Face);
  }
};

namespace {

// Larger em sizes are clamped: they only come from absurd heights, and glyph
// images grow with the square of the size.
constexpr Integer kMaxEmPixels = 2048;
// Cell height in pixels used when lfHeight is 0.
constexpr Integer kDefaultCellHeight = 13;

// One FreeType library, created on the first call and shared by all faces. Null when
// initialisation failed, which MakeRealFont checks before opening a file.
FT_Library Library() {
  static FT_Library Lib = [] {
    FT_Library L = nullptr;
    if (FT_Init_FreeType(&L) != 0) L = nullptr;
    return L;
  }();
  return Lib;
}

// The configuration lives until the process ends; it is then handed back to
// fontconfig so that leak checkers see a clean exit.
FcConfig* FontConfig() {
  static FcConfig* Config = [] {
    FcConfig* C = FcInitLoadConfigAndFonts();
    // Config is static, so the lambda reads it without a capture and still converts to the plain
    // function pointer that atexit requires.
    std::atexit([] {
      FcConfigDestroy(Config);
      FcFini();
    });
    return C;
  }();
  return Config;
}

// Used for cache keys and alias lookup, so "ARIAL" and "arial" are the same face. The cast to
// unsigned char matters because tolower is undefined for negative values other than EOF.
std::string Lower(const char* S) {
  std::string R;
  for (; *S; ++S) R += static_cast<char>(std::tolower(static_cast<unsigned char>(*S)));
  return R;
}

// strnlen bounds the read, since a name may fill the whole field without a terminating zero.
std::string FaceOf(const LOGFONTA& Log) {
  return std::string(Log.lfFaceName, strnlen(Log.lfFaceName, LF_FACESIZE));
}

// ---- the synthetic test font ----------------------------------------------

std::shared_ptr<TRealisedFont> MakeTestFont(const LOGFONTA& Log) {
  auto F = std::make_shared<TRealisedFont>();
  // Makes Glyph return nullptr and GlyphIndex return 0; Face stays null for this font.
  F->Synthetic = true;
  F->Family = TestFontFace;
  F->Bold = IsBoldWeight(Log.lfWeight);
  F->Italic = Log.lfItalic != 0;
  F->EmPixels = 16;
  const Integer W = F->Bold ? 9 : 8;
  std::fill(std::begin(F->Advance), std::end(F->Advance), W);
  TEXTMETRICA& M = F->Metrics;
  M.tmHeight = 16;
  M.tmAscent = 13;
  M.tmDescent = 3;
  M.tmInternalLeading = 0;
  M.tmExternalLeading = 0;
  M.tmAveCharWidth = W;
  M.tmMaxCharWidth = 9;
  M.tmWeight = F->Bold ? FW_BOLD : FW_NORMAL;
  M.tmOverhang = 0;
  M.tmItalic = F->Italic ? 1 : 0;
  M.tmPitchAndFamily = FF_MODERN;  // fixed pitch: TMPF_FIXED_PITCH clear
  M.tmCharSet = ANSI_CHARSET;
  F->UnderlineTop = 1;
  F->UnderlineThickness = 1;
  F->StrikeTop = -5;
  F->StrikeThickness = 1;
  return F;
}

// ---- face resolution -------------------------------------------------------

struct TFaceChoice {
  std::string File;
  Integer Index = 0;
  std::string Family;
  // Whether the matched face is itself bold or slanted. MakeRealFont compares these with the
  // request to decide what has to be synthesised.
  bool HasBold = false;
  bool HasItalic = false;
};

// Asks fontconfig for the closest scalable face. Returns false without a configuration, a match or
// a file name; Out is filled only on success.
bool Resolve(const std::string& Family, Byte Pitch, bool Bold, bool Italic, TFaceChoice& Out) {
  FcConfig* Config = FontConfig();
  if (!Config) return false;
  FcPattern* P = FcPatternCreate();
  if (!P) return false;
  // Family names are tried in the order they are added, so the requested one must go in before the
  // generic one.
  FcPatternAddString(P, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
  // An unknown family falls through to the generic one of the requested pitch.
  const char* Generic = (Pitch & 3) == FIXED_PITCH ? "monospace" : "sans-serif";
  FcPatternAddString(P, FC_FAMILY, reinterpret_cast<const FcChar8*>(Generic));
  FcPatternAddInteger(P, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(P, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddInteger(P, FC_WIDTH, FC_WIDTH_NORMAL);
  FcPatternAddBool(P, FC_SCALABLE, FcTrue);
  // Both substitutions have to run before FcFontMatch, which expects a pattern already completed
  // by the configuration's rules and defaults.
  FcConfigSubstitute(Config, P, FcMatchPattern);
  FcDefaultSubstitute(P);
  FcResult Result = FcResultNoMatch;
  FcPattern* M = FcFontMatch(Config, P, &Result);
  FcPatternDestroy(P);
  if (!M) return false;
  FcChar8* File = nullptr;
  FcChar8* Fam = nullptr;
  int Index = 0, Weight = FC_WEIGHT_REGULAR, Slant = FC_SLANT_ROMAN;
  bool Ok = FcPatternGetString(M, FC_FILE, 0, &File) == FcResultMatch && File;
  if (Ok) {
    // The strings belong to M, so they are copied before M is destroyed below.
    Out.File = reinterpret_cast<const char*>(File);
    if (FcPatternGetInteger(M, FC_INDEX, 0, &Index) == FcResultMatch) Out.Index = Index;
    if (FcPatternGetString(M, FC_FAMILY, 0, &Fam) == FcResultMatch && Fam)
      Out.Family = reinterpret_cast<const char*>(Fam);
    FcPatternGetInteger(M, FC_WEIGHT, 0, &Weight);
    FcPatternGetInteger(M, FC_SLANT, 0, &Slant);
    // Demi-bold already counts as bold, which keeps such a face from being emboldened again. A
    // match that states no weight counts as regular.
    Out.HasBold = Weight >= FC_WEIGHT_DEMIBOLD;
    Out.HasItalic = Slant != FC_SLANT_ROMAN;
  }
  FcPatternDestroy(M);
  return Ok;
}

Integer Round(double V) { return static_cast<Integer>(std::lround(V)); }

std::shared_ptr<TRealisedFont> MakeRealFont(const LOGFONTA& Log) {
  const bool Bold = IsBoldWeight(Log.lfWeight);
  const bool Italic = Log.lfItalic != 0;
  const std::string Family = MapFaceName(FaceOf(Log), Log.lfPitchAndFamily);
  TFaceChoice Choice;
  if (!Library() || !Resolve(Family, Log.lfPitchAndFamily, Bold, Italic, Choice)) return nullptr;

  auto Face = std::make_unique<TFontFace>();
  if (FT_New_Face(Library(), Choice.File.c_str(), Choice.Index, &Face->Face) != 0) return nullptr;
  FT_Face FtFace = Face->Face;
  // The em size is a divisor below, and bitmap-only faces cannot be set to any size.
  if (!FT_IS_SCALABLE(FtFace) || FtFace->units_per_EM == 0) return nullptr;

  const double Upem = FtFace->units_per_EM;
  // FreeType gives the descender as a negative number; Desc is the positive depth below the
  // baseline.
  double Asc = FtFace->ascender, Desc = -FtFace->descender;
  double LineGap = FtFace->height - (FtFace->ascender - FtFace->descender);
  // FreeType marks an absent OS/2 table with version 0xFFFF.
  if (auto* Os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(FtFace, FT_SFNT_OS2));
      Os2 && Os2->version != 0xFFFF && Os2->usWinAscent + Os2->usWinDescent > 0) {
    // The Windows metrics are what cell heights and ascents are defined by.
    Asc = Os2->usWinAscent;
    Desc = Os2->usWinDescent;
  }
  // Keeps the division by Asc + Desc below away from zero.
  if (Asc + Desc <= 0) {
    Asc = Upem * 0.8;
    Desc = Upem * 0.2;
  }

  int64_t Em;
  // A negative height is the em size itself, a positive one the whole cell. With 1000 units per
  // em, Asc 900 and Desc 300, height 24 gives 24 * 1000 / 1200 = 20, the same em as height -20.
  // Widening comes before the negation because the lowest Integer has no positive counterpart.
  if (Log.lfHeight < 0) {
    Em = -static_cast<int64_t>(Log.lfHeight);
  } else {
    const int64_t Cell = Log.lfHeight > 0 ? Log.lfHeight : kDefaultCellHeight;
    Em = std::llround(static_cast<double>(Cell) * Upem / (Asc + Desc));
  }
  // The lower bound matters too: a cell of 1 pixel can round to an em of 0.
  Em = std::clamp<int64_t>(Em, 1, kMaxEmPixels);
  if (FT_Set_Pixel_Sizes(FtFace, 0, static_cast<FT_UInt>(Em)) != 0) return nullptr;

  auto F = std::make_shared<TRealisedFont>();
  F->Family = Choice.Family.empty() ? Family : Choice.Family;
  F->File = Choice.File;
  F->FaceIndex = Choice.Index;
  F->Bold = Bold;
  F->Italic = Italic;
  F->SynthesisedBold = Bold && !Choice.HasBold;
  F->SynthesisedItalic = Italic && !Choice.HasItalic;
  F->EmPixels = static_cast<Integer>(Em);

  // Pixels per font unit, for example 20 / 1000 = 0.02.
  const double Scale = static_cast<double>(Em) / Upem;
  for (int C = 0; C < 256; ++C) {
    FT_UInt Gi = FT_Get_Char_Index(FtFace, Cp1252ToUnicode(static_cast<unsigned char>(C)));
    Integer A = 0;
    // The load flags match those in RenderLocked, so measured advances belong to the same hinted
    // glyphs that are drawn. Advances are in 64ths of a pixel and rounded to nearest: 490 becomes
    // (490 + 32) >> 6 = 8. A glyph that fails to load gets 0.
    if (FT_Load_Glyph(FtFace, Gi, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
      A = static_cast<Integer>((FtFace->glyph->advance.x + 32) >> 6);
    if (F->SynthesisedBold && A > 0) ++A;  // emboldened outlines need the room
    F->Advance[C] = std::max<Integer>(A, 0);
  }

  TEXTMETRICA& M = F->Metrics;
  // Ascent and descent are rounded separately and the height is their sum, so it can miss the
  // requested cell height. With 1000 units per em, Asc 950 and Desc 250, height 16 gives em 13,
  // ascent 12 and descent 3: 15 in all.
  M.tmAscent = std::max<Integer>(Round(Asc * Scale), 1);
  M.tmDescent = std::max<Integer>(Round(Desc * Scale), 0);
  M.tmHeight = M.tmAscent + M.tmDescent;
  M.tmInternalLeading = std::max<Integer>(M.tmHeight - F->EmPixels, 0);
  M.tmExternalLeading = std::max<Integer>(Round(LineGap * Scale), 0);
  M.tmAveCharWidth = F->Advance[static_cast<unsigned char>('x')];
  M.tmMaxCharWidth = std::max<Integer>(*std::max_element(std::begin(F->Advance), std::end(F->Advance)), 1);
  M.tmWeight = Bold ? FW_BOLD : FW_NORMAL;
  M.tmOverhang = 0;
  M.tmItalic = Italic ? 1 : 0;
  M.tmUnderlined = Log.lfUnderline ? 1 : 0;
  M.tmStruckOut = Log.lfStrikeOut ? 1 : 0;
  // In Win32 a set TMPF_FIXED_PITCH bit means variable pitch, hence the inverted test.
  M.tmPitchAndFamily = static_cast<Byte>((FT_IS_FIXED_WIDTH(FtFace) ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR |
                                         TMPF_TRUETYPE);
  M.tmCharSet = ANSI_CHARSET;

  F->UnderlineThickness = std::max<Integer>(Round(FtFace->underline_thickness * Scale), 1);
  // FreeType's underline position is the centre of the line, negative below the baseline, so half
  // the thickness is taken off to reach its top. Position -100 at scale 0.02 and thickness 1 gives
  // 2 - 0.5 = 1.5, rounded to 2. The minimum of 1 keeps the line below the baseline.
  F->UnderlineTop = std::max<Integer>(Round(-FtFace->underline_position * Scale - F->UnderlineThickness / 2.0), 1);
  double StrikePos = Asc * 0.26, StrikeSize = FtFace->underline_thickness;
  if (auto* Os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(FtFace, FT_SFNT_OS2)); Os2 && Os2->yStrikeoutSize > 0) {
    StrikePos = Os2->yStrikeoutPosition;
    StrikeSize = Os2->yStrikeoutSize;
  }
  F->StrikeThickness = std::max<Integer>(Round(StrikeSize * Scale), 1);
  // Font units count upwards and StrikeTop downwards, hence the sign change.
  F->StrikeTop = -std::max<Integer>(Round(StrikePos * Scale), 1);
  F->Face = std::move(Face);
  return F;
}

// The face name is the requested one, not its alias target, so "arial" and "helvetica" have
// separate entries.
struct TCacheKey {
  std::string Face;  // lower case
  Integer Height;
  bool Bold;
  bool Italic;
  Byte Pitch;
  bool operator<(const TCacheKey& O) const {
    return std::tie(Face, Height, Bold, Italic, Pitch) < std::tie(O.Face, O.Height, O.Bold, O.Italic, O.Pitch);
  }
};

}  // namespace

// Defined here, where TFontFace is complete, because destroying the unique_ptr to it needs the
// full type.
TRealisedFont::TRealisedFont() = default;
TRealisedFont::~TRealisedFont() = default;

// The caller holds GlyphLock and has checked Face, since loading overwrites the face's glyph slot.
// Returns false on failure and for glyphs without pixels, such as a space.
bool TRealisedFont::RenderLocked(unsigned char C, TGlyphImage& Out) const {
  FT_Face F = Face->Face;
  FT_UInt Gi = FT_Get_Char_Index(F, Cp1252ToUnicode(C));
  if (FT_Load_Glyph(F, Gi, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot Slot = F->glyph;
  if (Slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (SynthesisedItalic) {
      // 16.16 fixed point: 0x366A is about 0.213, so a point 100 units above the baseline moves 21
      // units right and the baseline stays put.
      FT_Matrix Shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
      FT_Outline_Transform(&Slot->outline, &Shear);
    }
    // The strength is a 24th of the em in 64ths of a pixel, at least half a pixel: em 20 gives
    // 1280 / 24 = 53, and below em 12 the minimum of 32 applies.
    if (SynthesisedBold) FT_Outline_Embolden(&Slot->outline, std::max<FT_Pos>(EmPixels * 64 / 24, 32));
  }
  if (FT_Render_Glyph(Slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& B = Slot->bitmap;
  if (B.width == 0 || B.rows == 0 || B.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  Out.Left = Slot->bitmap_left;
  Out.Top = Slot->bitmap_top;
  Out.Width = static_cast<Integer>(B.width);
  Out.Rows = static_cast<Integer>(B.rows);
  Out.Coverage.resize(static_cast<size_t>(Out.Width) * Out.Rows);
  // Copied row by row because FreeType's pitch may exceed the width, while Coverage is packed.
  for (Integer R = 0; R < Out.Rows; ++R)
    std::memcpy(&Out.Coverage[static_cast<size_t>(R) * Out.Width], B.buffer + static_cast<ptrdiff_t>(R) * B.pitch,
                static_cast<size_t>(Out.Width));
  return true;
}

// The result points either into this font, valid as long as the font lives, or to Scratch, valid
// until the caller reuses it.
const TGlyphImage* TRealisedFont::Glyph(unsigned char C, TGlyphImage& Scratch) const {
  if (Synthetic || !Face || !Face->Face) return nullptr;
  std::lock_guard<std::mutex> Guard(GlyphLock);
  if (EmPixels > kMaxCachedEm) return RenderLocked(C, Scratch) ? &Scratch : nullptr;
  if (GlyphDone[C]) return Glyphs[C].get();
  // Set before rendering, so a blank or failing glyph is tried once and afterwards answers with
  // its null entry.
  GlyphDone[C] = true;
  auto G = std::make_unique<TGlyphImage>();
  if (!RenderLocked(C, *G)) return nullptr;
  Glyphs[C] = std::move(G);
  return Glyphs[C].get();
}

Integer TRealisedFont::GlyphIndex(unsigned char C) const {
  if (Synthetic || !Face || !Face->Face) return 0;
  std::lock_guard<std::mutex> Guard(GlyphLock);
  return static_cast<Integer>(FT_Get_Char_Index(Face->Face, Cp1252ToUnicode(C)));
}

std::vector<std::string> InstalledFontFamilies() {
  std::vector<std::string> Out;
  FcConfig* Config = FontConfig();
  if (!Config) return Out;
  FcPattern* P = FcPatternCreate();
  FcPatternAddBool(P, FC_SCALABLE, FcTrue);
  FcObjectSet* Os = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* Set = FcFontList(Config, P, Os);
  FcObjectSetDestroy(Os);
  FcPatternDestroy(P);
  if (Set) {
    for (int I = 0; I < Set->nfont; ++I) {
      FcChar8* Family = nullptr;
      if (FcPatternGetString(Set->fonts[I], FC_FAMILY, 0, &Family) == FcResultMatch && Family)
        Out.emplace_back(reinterpret_cast<const char*>(Family));
    }
    FcFontSetDestroy(Set);
  }
  // Sorting and removing duplicates must ignore case alike, because std::unique only compares
  // neighbours. Which spelling of a name survives is not defined.
  std::sort(Out.begin(), Out.end(), [](const std::string& A, const std::string& B) {
    return strcasecmp(A.c_str(), B.c_str()) < 0;
  });
  Out.erase(std::unique(Out.begin(), Out.end(),
                        [](const std::string& A, const std::string& B) { return strcasecmp(A.c_str(), B.c_str()) == 0; }),
            Out.end());
  return Out;
}

bool IsTestFontFace(const char* Face) { return Face && strncasecmp(Face, TestFontFace, LF_FACESIZE) == 0; }

// The alias keys must be lower case, since the name is lowered before the lookup. The low two bits
// of PitchAndFamily hold the pitch and matter only for an empty name.
std::string MapFaceName(const std::string& Face, Byte PitchAndFamily) {
  static const std::map<std::string, std::string> Aliases = {
      {"arial", "Liberation Sans"},
      {"helvetica", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"},
      {"microsoft sans serif", "Liberation Sans"},
      {"ms shell dlg", "Liberation Sans"},
      {"ms shell dlg 2", "Liberation Sans"},
      {"tahoma", "Liberation Sans"},
      {"verdana", "Liberation Sans"},
      {"segoe ui", "Liberation Sans"},
      {"system", "Liberation Sans"},
      {"times new roman", "Liberation Serif"},
      {"times", "Liberation Serif"},
      {"ms serif", "Liberation Serif"},
      {"georgia", "Liberation Serif"},
      {"courier new", "Liberation Mono"},
      {"courier", "Liberation Mono"},
      {"fixedsys", "Liberation Mono"},
      {"terminal", "Liberation Mono"},
      {"consolas", "DejaVu Sans Mono"},
      {"lucida console", "DejaVu Sans Mono"},
  };
  if (Face.empty()) return (PitchAndFamily & 3) == FIXED_PITCH ? "Liberation Mono" : "Liberation Sans";
  auto It = Aliases.find(Lower(Face.c_str()));
  return It == Aliases.end() ? Face : It->second;
}

std::shared_ptr<const TRealisedFont> RealiseFont(const LOGFONTA& Log) {
  const bool Test = IsTestFontFace(Log.lfFaceName);
  // Height and pitch do not affect the test font, so they are zeroed and all its sizes share one
  // entry per weight and slant.
  TCacheKey Key{Lower(FaceOf(Log).c_str()), Test ? 0 : Log.lfHeight, IsBoldWeight(Log.lfWeight), Log.lfItalic != 0,
                static_cast<Byte>(Test ? 0 : Log.lfPitchAndFamily & 3)};
  static std::mutex Lock;
  static std::map<TCacheKey, std::shared_ptr<const TRealisedFont>> Cache;
  // Held while the font is built, so a key is realised once and faces are opened on the shared
  // FreeType library one at a time.
  std::lock_guard<std::mutex> Guard(Lock);
  auto It = Cache.find(Key);
  if (It != Cache.end()) return It->second;
  std::shared_ptr<TRealisedFont> F = Test ? MakeTestFont(Log) : MakeRealFont(Log);
  if (!F) F = MakeTestFont(Log);  // no usable font file: still measure and draw something
  Cache.emplace(Key, F);
  return F;
}
