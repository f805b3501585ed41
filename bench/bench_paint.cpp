// Painting speed: a full repaint of a 1000 x 800 memo window holding styled,
// highlighted text, next to a plain Cairo draw of the same glyph runs (same
// font files, same run starts, same colours) onto an image surface; and a
// one-line scroll (ScrollWindow plus the uncovered strip) next to the full
// repaint.
//
// Goals: full repaint <= 2 x the Cairo draw; one-line scroll <= 1/10 of the
// full repaint. Also timed: one keystroke in a visible paragraph together
// with the paint that shows it.
//
// Each benchmark alternates its baseline and its subject in one loop, so both
// see the same load. Counters: <name>_median_us and <name>_p99_us of both;
// ratio_median and ratio_p99 = subject over baseline.
#include <benchmark/benchmark.h>

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editing/Rilomemo.h"
#include "platform/Forms.h"
#include "platform/gdi/Fonts.h"
#include "platform/win/Win.h"

namespace {

constexpr Integer kWidth = 1000;
constexpr Integer kHeight = 800;

std::string MakeText(int Paragraphs) {
  static const char* const Lines[] = {
      "begin x := 'text'; { a note about the value } end; if a > b then (* block comment *) c := d;",
      "  plain words in a paragraph of prose, with a \x02" "bold\x02 word and an \x01italic\x01 one, long enough to wrap "
      "once or twice in a window a thousand pixels wide, \x03highlighted\x03 here and there.",
      "\tindented by a tab, then 'a string' and { a comment } and more plain text to fill the line",
      "end"};
  std::string Text;
  for (int i = 0; i < Paragraphs; ++i) {
    if (i) Text += "\r\n";
    Text += Lines[i % 4];
  }
  return Text;
}

// A memo filling a 1000 x 800 headless window, its text highlighted and laid out.
struct TPaintMemo {
  std::unique_ptr<TForm> Form;
  TRiloMemo* Memo = nullptr;

  TPaintMemo() {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, kWidth, kHeight);
    Memo = new TRiloMemo(Form.get());
    Memo->setBorderStyle(bsNone);
    Memo->setScrollBars(ssNone);
    Memo->setUpdateMode(umImmediate);
    Memo->getFont()->setName("DejaVu Sans");
    Memo->getFont()->setSize(10);
    auto* K = Memo->getKeywords();
    K->AddKeyWord("begin", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, clNavy);
    K->AddKeyWord("end", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, clNavy);
    K->AddKeyWord("if", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, clNavy);
    K->AddKeyWord("then", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, clNavy);
    auto* P = Memo->getStartStopKeys();
    P->AddStartStopKey("{", "}", 0, TFontStyles{TFontStyle::fsItalic}, 2, 0, -1, clGreen, false);
    P->AddStartStopKey("(*", "*)", 0, TFontStyles{TFontStyle::fsItalic}, 2, 0, -1, clGreen, false);
    P->AddStartStopKey("'", "'", 0, TFontStyles{}, 3, 0, RGB(255, 236, 236), clMaroon, true);
    Memo->setParent(Form.get());
    Memo->SetBounds(0, 0, kWidth, kHeight);
    Form->Show();
    const std::string Text = MakeText(400);
    Memo->SetTextBuf(Text.c_str());
    Memo->setTopLine(40);
    Application->ProcessMessages();
    Paint();
  }
  void Paint() {
    Memo->Invalidate();
    UpdateWindow(Memo->getHandle());
  }
};

// ---- the Cairo baseline: the same runs drawn with cairo_show_glyphs --------------

struct TCairoRun {
  cairo_scaled_font_t* Font;
  double R, G, B;
  std::vector<cairo_glyph_t> Glyphs;
};

class TCairoFaces {
 public:
  ~TCairoFaces() {
    for (auto& F : FScaled) cairo_scaled_font_destroy(F.second);
    for (auto& F : FFaces) cairo_font_face_destroy(F.second);
    for (FT_Face F : FFtFaces) FT_Done_Face(F);
    if (FLibrary) FT_Done_FreeType(FLibrary);
  }
  // The scaled font of the memo's font in Style (bold 1, italic 2).
  cairo_scaled_font_t* Font(TRiloMemo& Memo, Byte Style) {
    auto It = FScaled.find(Style);
    if (It != FScaled.end()) return It->second;
    if (!FLibrary) FT_Init_FreeType(&FLibrary);
    LOGFONTA Log = Memo.getFont()->LogFont();
    Log.lfWeight = (Style & 1) ? FW_BOLD : FW_NORMAL;
    Log.lfItalic = (Style & 2) ? 1 : 0;
    const auto Real = RealiseFont(Log);
    FT_Face Face = nullptr;
    FT_New_Face(FLibrary, Real->File.c_str(), Real->FaceIndex, &Face);
    FFtFaces.push_back(Face);
    cairo_font_face_t* CF = cairo_ft_font_face_create_for_ft_face(Face, 0);
    FFaces[Style] = CF;
    cairo_matrix_t M, Id;
    cairo_matrix_init_scale(&M, Real->EmPixels, Real->EmPixels);
    cairo_matrix_init_identity(&Id);
    cairo_font_options_t* O = cairo_font_options_create();
    cairo_scaled_font_t* SF = cairo_scaled_font_create(CF, &M, &Id, O);
    cairo_font_options_destroy(O);
    FScaled[Style] = SF;
    return SF;
  }

 private:
  FT_Library FLibrary = nullptr;
  std::vector<FT_Face> FFtFaces;
  std::map<Byte, cairo_font_face_t*> FFaces;
  std::map<Byte, cairo_scaled_font_t*> FScaled;
};

// The glyph runs of the visible lines: split where the memo splits them (style
// codes, dynamic records, tabs), starting where column mapping puts them.
std::vector<TCairoRun> VisibleRuns(TRiloMemo& Memo, TCairoFaces& Faces) {
  std::vector<TCairoRun> Runs;
  const Integer LH = Memo.getLineHeight();
  const Integer Top = Memo.getTopLine();
  for (Integer N = Top; N < Top + kHeight / LH + 1 && N < Memo.TotalLines; ++N) {
    TRiloNavigator Nav(&Memo);
    Nav.SetLineNb(N);
    const Integer P = Nav.GetParNb();
    ParInfo* Par = Memo.GetParPtr(P);
    const Integer L = Nav.GetParLine();
    const LineInfo Line = Par->Line(L);
    Byte Static = Line.StartStyle;
    Integer Next = 0;
    while (Next < Par->DynCount && Par->Dyns[Next].Start <= Line.Start) ++Next;
    const Integer Baseline = (N - Top) * LH + Memo.getBaselineOffsetValue();
    Integer J = Line.Start;
    while (J < Line.Stop) {
      const Char C = Par->Text[J];
      if (IsStyleCode(C)) {
        Static ^= StyleCodeBit(C);
        ++J;
        continue;
      }
      if (C == 9) {
        ++J;
        continue;
      }
      while (Next < Par->DynCount && Par->Dyns[Next].Start <= J) ++Next;
      const DynInfoRec& Dyn = Next > 0 ? Par->Dyns[Next - 1] : *Par->StartDynState;
      const Integer Limit = Next < Par->DynCount ? Par->Dyns[Next].Start : Line.Stop;
      Integer E = J;
      while (E < Line.Stop && E < Limit && Par->Text[E] != 9 && !IsStyleCode(Par->Text[E])) ++E;
      const Byte Style = (Dyn.Style & kDynStyled) ? Byte(Dyn.Style & 0x3F) : Static;
      TCairoRun Run;
      Run.Font = Faces.Font(Memo, Style & 3);
      const TColor Color = (Dyn.Style & kDynStyled) && Dyn.Foregnd != -1 ? Dyn.Foregnd
                           : (Style & kStyleHighlight)                      ? clRed
                                                                            : clBlack;
      Run.R = GetRValue(Color) / 255.0;
      Run.G = GetGValue(Color) / 255.0;
      Run.B = GetBValue(Color) / 255.0;
      const std::string Utf8(Par->Text + J, Par->Text + E);
      cairo_glyph_t* Glyphs = nullptr;
      int Count = 0;
      const double X = Memo.ColPos(Par, P, L, J - Line.Start);
      cairo_scaled_font_text_to_glyphs(Run.Font, X, Baseline, Utf8.c_str(), int(Utf8.size()), &Glyphs, &Count,
                                       nullptr, nullptr, nullptr);
      Run.Glyphs.assign(Glyphs, Glyphs + Count);
      cairo_glyph_free(Glyphs);
      Runs.push_back(std::move(Run));
      J = E;
    }
  }
  return Runs;
}

struct TFigures {
  double Median = 0, P99 = 0;
};

TFigures Summarise(std::vector<double> S) {
  TFigures F;
  if (S.empty()) return F;
  std::sort(S.begin(), S.end());
  F.Median = S[S.size() / 2];
  F.P99 = S[std::min(S.size() - 1, S.size() * 99 / 100)];
  return F;
}

template <typename F>
double Micros(F&& Work) {
  const auto T0 = std::chrono::steady_clock::now();
  Work();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - T0).count();
}

// Each iteration times the baseline and then the subject, so that both see
// the same load of the machine; the ratios compare their medians and p99s.
template <typename TBase, typename TSubject>
void Compare(benchmark::State& State, const char* Base, const char* Subject, TBase&& RunBase, TSubject&& RunSubject) {
  std::vector<double> B, S;
  for (auto _ : State) {
    B.push_back(Micros(RunBase));
    S.push_back(Micros(RunSubject));
    State.SetIterationTime(S.back() / 1e6);
  }
  const TFigures FB = Summarise(B), FS = Summarise(S);
  State.counters[std::string(Base) + "_median_us"] = FB.Median;
  State.counters[std::string(Base) + "_p99_us"] = FB.P99;
  State.counters[std::string(Subject) + "_median_us"] = FS.Median;
  State.counters[std::string(Subject) + "_p99_us"] = FS.P99;
  State.counters["ratio_median"] = FS.Median / FB.Median;
  State.counters["ratio_p99"] = FS.P99 / FB.P99;
}

// Full repaint of the memo against Cairo drawing the same glyph runs.
void RepaintVsCairo(benchmark::State& State) {
  TPaintMemo T;
  TCairoFaces Faces;
  const std::vector<TCairoRun> Runs = VisibleRuns(*T.Memo, Faces);
  cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  Compare(
      State, "cairo", "repaint",
      [&] {
        cairo_t* Cr = cairo_create(Surface);
        cairo_set_source_rgb(Cr, 1, 1, 1);
        cairo_paint(Cr);
        for (const TCairoRun& R : Runs) {
          cairo_set_scaled_font(Cr, R.Font);
          cairo_set_source_rgb(Cr, R.R, R.G, R.B);
          cairo_show_glyphs(Cr, R.Glyphs.data(), int(R.Glyphs.size()));
        }
        cairo_destroy(Cr);
        cairo_surface_flush(Surface);
      },
      [&] { T.Paint(); });
  cairo_surface_destroy(Surface);
  State.counters["runs"] = double(Runs.size());
}

// One line scrolled (ScrollWindow plus the strip it uncovers) against a full repaint.
void ScrollVsRepaint(benchmark::State& State) {
  TPaintMemo T;
  const Integer Top = T.Memo->getTopLine();
  int Step = 0;
  Compare(
      State, "repaint", "scroll", [&] { T.Paint(); },
      [&] {
        // Down one line, then back, so that every scroll moves the same pixels.
        T.Memo->setTopLine(Top + ((Step++ & 1) ? 0 : 1));
        UpdateWindow(T.Memo->getHandle());
      });
}

// One keystroke in a visible paragraph with the paint that shows it, against
// a full repaint.
void KeystrokeVsRepaint(benchmark::State& State) {
  TPaintMemo T;
  TRiloMemo& M = *T.Memo;
  TRiloNavigator Nav(&M);
  Nav.SetLineNb(M.getTopLine() + 5);
  const Integer At = M.getParsOffset(Nav.GetParNb() | 1) + 4;  // inside "plain" of a wrapped paragraph
  Compare(
      State, "repaint", "keystroke",
      [&] {
        // Take the last character out again (untimed by the subject), then repaint.
        M.setSelStart(At);
        M.setSelLength(1);
        M.setSelText("");
        T.Paint();
        M.setSelStart(At);
      },
      [&] {
        M.setSelText("y");
        UpdateWindow(M.getHandle());
      });
}

}  // namespace

BENCHMARK(RepaintVsCairo)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(ScrollVsRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(KeystrokeVsRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

BENCHMARK_MAIN();
