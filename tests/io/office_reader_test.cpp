// The RTF we write, opened by LibreOffice: converted to text it gives back
// exactly the memo's characters; converted to PDF and drawn by poppler it
// shows the bold, italic and coloured runs (and no black box behind a span
// whose background has no colour). The page pictures stay in the build tree.
#include <gtest/gtest.h>

#include "io/ReaderTools.h"
#include "io/ShowcaseDocument.h"
#include "platform/Cp1252.h"

namespace {

using namespace readers;

class OfficeReader : public ::testing::Test {
 protected:
  void SetUp() override {
    soffice_ = FindProgram("soffice");
    if (soffice_.empty())
      GTEST_SKIP() << "LibreOffice (soffice) is not installed; `make deps-readers` installs the real readers";
    ASSERT_FALSE(dir_.Path().empty());
  }

  // Converts Rtf (written to NAME.rtf) with the filter; returns the file made.
  fs::path Convert(const std::string& Name, const std::string& Rtf, const std::string& Filter,
                   const std::string& Extension) {
    const fs::path source = dir_.Path() / (Name + ".rtf");
    WriteFile(source, Rtf);
    const TRunResult r =
        RunProgram({soffice_, "-env:UserInstallation=file://" + (dir_.Path() / "profile").string(), "--headless",
                    "--convert-to", Filter, "--outdir", dir_.Path().string(), source.string()},
                   dir_.Path() / (Name + "." + Extension + ".log"));
    EXPECT_EQ(r.ExitCode, 0) << r.Output << r.Errors;
    const fs::path made = dir_.Path() / (Name + "." + Extension);
    EXPECT_TRUE(fs::exists(made)) << r.Output << r.Errors;
    return made;
  }

  std::string soffice_;
  TScratchDir dir_;
};

std::string ComponentRtf(TRiloMemo& Memo) {
  TRiloToRTF rtf(nullptr);
  return exporting::ComponentText(rtf, Memo);
}

std::string ExpectedText() {
  std::string text;
  for (const std::string& p : showcase::VisibleParagraphs()) text += p + "\n";
  return text;
}

TEST_F(OfficeReader, TheTextComesBackExactly) {
  auto memo = showcase::MakeMemo();
  const std::pair<const char*, std::string> documents[] = {{"component", ComponentRtf(*memo)},
                                                          {"memo", exporting::MemoRtf(*memo, true)}};
  for (const auto& [name, rtf] : documents) {
    std::string text = ReadFile(Convert(name, rtf, "txt:Text (encoded):UTF8,LF", "txt"));
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    // LibreOffice puts a six-per-em space (U+2006) before each space of a run
    // of spaces when it reads RTF; the spaces themselves come through.
    for (size_t at = text.find("\xE2\x80\x86"); at != std::string::npos; at = text.find("\xE2\x80\x86", at))
      text.erase(at, 3);
    EXPECT_EQ(Utf8ToCp1252(text), ExpectedText()) << name;
  }
}

TEST_F(OfficeReader, StyledRunsShowInThePdf) {
  const std::string pdftoppm = FindProgram("pdftoppm");
  const std::string pdffonts = FindProgram("pdffonts");
  if (pdftoppm.empty() || pdffonts.empty()) GTEST_SKIP() << "poppler-utils (pdftoppm, pdffonts) is not installed";
  auto memo = showcase::MakeMemo();
  const fs::path pdf = Convert("page", ComponentRtf(*memo), "pdf", "pdf");

  const TRunResult fonts = RunProgram({pdffonts, pdf.string()}, dir_.Path() / "fonts.txt");
  EXPECT_NE(fonts.Output.find("Bold"), std::string::npos) << fonts.Output;
  EXPECT_NE(fonts.Output.find("Italic"), std::string::npos) << fonts.Output;

  const fs::path png = PictureDir() / "rtf_page.png";
  const TRunResult drawn = RunProgram({pdftoppm, "-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf.string(),
                                       (PictureDir() / "rtf_page").string()},
                                      dir_.Path() / "pdftoppm.txt");
  ASSERT_EQ(drawn.ExitCode, 0) << drawn.Errors;
  EXPECT_GT(CountPixels(png, Reddish), 15) << "the red keyword";
  EXPECT_GT(CountPixels(png, Bluish), 15) << "the blue keyword";
  EXPECT_GT(CountPixels(png, Greenish), 30) << "the green comment";
  // The comment has no background colour: no dark box behind its letters.
  const long dark = CountPixels(png, Dark);
  const long all = CountPixels(png, [](int, int, int) { return true; });
  EXPECT_LT(dark * 50, all) << "dark pixels: " << dark << " of " << all;
}

}  // namespace
