// The HTML we write, read by headless Chromium: the document it builds holds
// exactly the memo's text and exactly the elements we opened (a misnested
// tag would make the parser split an element into more), and its picture
// shows the coloured runs. The picture stays in the build tree.
#include <gtest/gtest.h>

#include "io/ReaderTools.h"
#include "io/ShowcaseDocument.h"
#include "platform/Cp1252.h"

namespace {

using namespace readers;

class BrowserReader : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium_ = FindProgram("chromium");
    if (chromium_.empty()) GTEST_SKIP() << "Chromium is not installed; `make deps-readers` installs the real readers";
    ASSERT_FALSE(dir_.Path().empty());
  }

  TRunResult Run(const std::vector<std::string>& Extra, const fs::path& Page, const std::string& Log) {
    std::vector<std::string> argv = {chromium_,
                                     "--headless",
                                     "--disable-gpu",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--no-first-run",
                                     "--user-data-dir=" + (dir_.Path() / ("profile-" + Log)).string()};
    if (::geteuid() == 0) argv.push_back("--no-sandbox");  // the sandbox refuses to run as root
    argv.insert(argv.end(), Extra.begin(), Extra.end());
    argv.push_back("file://" + Page.string());
    return RunProgram(argv, dir_.Path() / (Log + ".out"));
  }

  std::string chromium_;
  TScratchDir dir_;
};

std::string ExportHtml(TRiloMemo& Memo) {
  TRiloToHTML html(nullptr);
  return exporting::ComponentText(html, Memo);
}

size_t Count(const std::string& Text, const std::string& What) {
  size_t n = 0;
  for (size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1)) ++n;
  return n;
}

// The text of a serialized body: tags dropped, <br> as a line end, the source
// line breaks dropped, entities decoded, no-break spaces as spaces.
std::string BodyText(const std::string& Dom) {
  const size_t open = Dom.find("<body");
  const size_t close = Dom.find("</body>");
  if (open == std::string::npos || close == std::string::npos) return "(no body)";
  std::string body = Dom.substr(open, close - open), text;
  for (size_t i = 0; i < body.size();) {
    if (body[i] == '<') {
      const size_t end = body.find('>', i);
      if (body.compare(i, 3, "<br") == 0) text += '\n';
      i = end == std::string::npos ? body.size() : end + 1;
    } else if (body[i] == '&') {
      static const std::pair<const char*, const char*> kEntities[] = {
          {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}};
      bool known = false;
      for (const auto& [entity, ch] : kEntities)
        if (body.compare(i, std::strlen(entity), entity) == 0) {
          text += ch;
          i += std::strlen(entity);
          known = true;
          break;
        }
      if (!known) text += body[i++];
    } else if (body[i] == '\n' || body[i] == '\r') {
      ++i;
    } else if (body.compare(i, 2, "\xC2\xA0") == 0) {
      text += ' ';
      i += 2;
    } else {
      text += body[i++];
    }
  }
  return text;
}

TEST_F(BrowserReader, TheDocumentHoldsTheTextAndOurElementsOnly) {
  auto memo = showcase::MakeMemo();
  const std::string html = ExportHtml(*memo);
  const fs::path page = dir_.Path() / "page.html";
  WriteFile(page, html);
  const TRunResult r = Run({"--dump-dom"}, page, "dom");
  ASSERT_EQ(r.ExitCode, 0) << r.Errors;
  const std::string dom = Utf8ToCp1252(r.Output);

  std::string expected;
  for (const std::string& p : showcase::VisibleParagraphs()) expected += p + "\n";
  EXPECT_EQ(BodyText(dom), expected) << dom;

  // Every element we opened is one element in the document, no more.
  const std::pair<const char*, const char*> kTags[] = {{"<B>", "<b>"}, {"<I>", "<i>"}, {"<U>", "<u>"},
                                                       {"<FONT", "<font"}, {"<BR>", "<br>"}};
  for (const auto& [ours, parsed] : kTags) {
    EXPECT_GT(Count(html, ours), 0u) << ours;
    EXPECT_EQ(Count(dom, parsed), Count(html, ours)) << ours << "\n" << dom;
  }
}

TEST_F(BrowserReader, ThePictureShowsTheColouredRuns) {
  auto memo = showcase::MakeMemo();
  const fs::path page = dir_.Path() / "page.html";
  WriteFile(page, ExportHtml(*memo));
  const fs::path png = PictureDir() / "html_page.png";
  const TRunResult r = Run({"--hide-scrollbars", "--window-size=900,360", "--screenshot=" + png.string()}, page, "shot");
  ASSERT_EQ(r.ExitCode, 0) << r.Errors;
  EXPECT_GT(CountPixels(png, Reddish), 15) << "the red keyword";
  EXPECT_GT(CountPixels(png, Bluish), 15) << "the blue keyword";
  EXPECT_GT(CountPixels(png, Greenish), 30) << "the green comment";
}

}  // namespace
