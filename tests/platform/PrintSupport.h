// Helpers of the printer tests: a scratch directory, and reading PDF files
// back with the poppler tools (pdftotext, pdfinfo, pdftoppm).
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/printers/Spooler.h"

// A fresh directory under the system's temporary directory, removed afterwards.
class TScratchDir {
 public:
  TScratchDir() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "rilo-print-test-XXXXXX").string();
    std::vector<char> Buffer(Pattern.begin(), Pattern.end());
    Buffer.push_back(0);
    Path = mkdtemp(Buffer.data()) ? Buffer.data() : "";
  }
  ~TScratchDir() {
    std::error_code Ec;
    if (!Path.empty()) std::filesystem::remove_all(Path, Ec);
  }
  std::string File(const std::string& Name) const { return (std::filesystem::path(Path) / Name).string(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> Out;
    for (const auto& E : std::filesystem::directory_iterator(Path)) Out.push_back(E.path().filename().string());
    return Out;
  }
  std::string Path;
};

inline std::string PopplerTool(const std::string& Name) {
  const std::string P = "/usr/bin/" + Name;
  EXPECT_EQ(access(P.c_str(), X_OK), 0) << Name << " is missing: install poppler-utils (make deps)";
  return P;
}

// The text of a PDF, pages separated by form feeds (pdftotext -layout).
inline std::string PdfText(const std::string& Pdf, bool Layout = false) {
  std::vector<std::string> Args;
  if (Layout) Args.push_back("-layout");
  Args.push_back(Pdf);
  Args.push_back("-");
  const TProgramResult R = RunProgram(PopplerTool("pdftotext"), Args, true);
  EXPECT_TRUE(R.Started && R.ExitStatus == 0) << "pdftotext failed on " << Pdf;
  return R.Output;
}

// The value of one field of pdfinfo ("Pages", "Page size", "Title").
inline std::string PdfInfo(const std::string& Pdf, const std::string& Field) {
  const TProgramResult R = RunProgram(PopplerTool("pdfinfo"), {Pdf}, true);
  EXPECT_TRUE(R.Started && R.ExitStatus == 0) << "pdfinfo failed on " << Pdf;
  std::istringstream In(R.Output);
  std::string Line;
  while (std::getline(In, Line))
    if (Line.rfind(Field + ":", 0) == 0) {
      std::string V = Line.substr(Field.size() + 1);
      return V.substr(V.find_first_not_of(' '));
    }
  return "";
}

// A word's box in a PDF page, in points from the page's top-left corner.
struct TPdfWord {
  std::string Text;
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  int Page = 0;
};

inline std::vector<TPdfWord> PdfWords(const std::string& Pdf) {
  const TProgramResult R = RunProgram(PopplerTool("pdftotext"), {"-bbox", Pdf, "-"}, true);
  EXPECT_TRUE(R.Started && R.ExitStatus == 0);
  std::vector<TPdfWord> Words;
  std::istringstream In(R.Output);
  std::string Line;
  int Page = 0;
  auto Attr = [](const std::string& L, const std::string& Name) {
    const size_t P = L.find(Name + "=\"");
    return P == std::string::npos ? 0.0 : std::stod(L.substr(P + Name.size() + 2));
  };
  while (std::getline(In, Line)) {
    if (Line.find("<page ") != std::string::npos) ++Page;
    const size_t W = Line.find("<word ");
    if (W == std::string::npos) continue;
    TPdfWord Word;
    Word.Page = Page;
    Word.XMin = Attr(Line, "xMin");
    Word.YMin = Attr(Line, "yMin");
    Word.XMax = Attr(Line, "xMax");
    Word.YMax = Attr(Line, "yMax");
    const size_t A = Line.find('>', W) + 1, B = Line.find("</word>");
    Word.Text = Line.substr(A, B - A);
    Words.push_back(Word);
  }
  return Words;
}

// Page Page (1-based) rendered at Dpi into a PNG file; the image, which the
// caller destroys.
inline cairo_surface_t* PdfPageImage(const std::string& Pdf, int Page, int Dpi, const std::string& PngPath) {
  const std::string Root = PngPath.substr(0, PngPath.size() - 4);
  const TProgramResult R = RunProgram(
      PopplerTool("pdftoppm"),
      {"-r", std::to_string(Dpi), "-f", std::to_string(Page), "-l", std::to_string(Page), "-png", "-singlefile", Pdf,
       Root},
      false);
  EXPECT_TRUE(R.Started && R.ExitStatus == 0);
  return cairo_image_surface_create_from_png(PngPath.c_str());
}

inline uint32_t ImagePixel(cairo_surface_t* S, int X, int Y) {
  cairo_surface_flush(S);
  const auto* Row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(S) +
                                                      static_cast<ptrdiff_t>(Y) * cairo_image_surface_get_stride(S));
  return Row[X] & 0xFFFFFF;
}

// Pixels darker than mid-grey in a rectangle of the image.
inline int DarkPixels(cairo_surface_t* S, int X0, int Y0, int X1, int Y1) {
  int N = 0;
  for (int Y = Y0; Y < Y1; ++Y)
    for (int X = X0; X < X1; ++X) {
      const uint32_t P = ImagePixel(S, X, Y);
      if (((P >> 16) & 0xFF) + ((P >> 8) & 0xFF) + (P & 0xFF) < 3 * 128) ++N;
    }
  return N;
}

inline std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}
