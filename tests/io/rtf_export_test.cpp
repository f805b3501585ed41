// TRiloToRTF and what every export component shares: the line structure,
// line spacing, selections, keywords brought up to date first, the
// clipboard, files and the link to the memo.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "io/ExportFixture.h"
#include "platform/controls/Clipbrd.h"

namespace {

using namespace exporting;

// Compares the RTF of the export component with expected documents put together line by line. A
// memo is filled, given keywords or a selection and linked to the component, which then delivers
// through a stream, a string, a file or the clipboard. Whole texts and selections share one frame:
// header, colour table, paragraph format with the opening style group, body and end. Other tests
// follow the link itself when it is missing, dropped or restored from form text.
std::string Lines(std::initializer_list<std::string> L) {
  std::string s;
  for (const std::string& l : L) s += l + "\r\n";
  return s;
}

// The NUL is added as a char because a plain literal would end before it. Lines puts CR LF behind
// it, so a document ends in 6 + 1 + 2 = 9 bytes.
const std::string kEnd = std::string("\\par }") + '\0';

TEST(RtfExport, LinesOfTheWholeText) {
  auto memo = MakeMemo("ab\r\n{c}");
  TRiloToRTF rtf(nullptr);
  EXPECT_EQ(ComponentText(rtf, *memo), Lines({kHeader, "{\\colortbl", kBaseColors + "}\\pard\\ql\\sl-200" + kPlain,
                                              "ab", "\\par \\{c\\}", kEnd}));
  // This test never calls setRiloMemo, so getText depends on the link that ComponentText left in
  // rtf.
  EXPECT_EQ(rtf.getText(), ComponentText(rtf, *memo));
}

// Zero leaves \sl out and a positive leading is written as it stands. A negative one multiplies
// the font size in twentieths of a point: -2 at size 12 gives -2 * 12 * 20 = -480.
TEST(RtfExport, LineSpacing) {
  struct Case {
    Integer leading, size;
    std::string spacing;
  } cases[] = {{0, 10, ""}, {240, 10, "\\sl240"}, {-1, 10, "\\sl-200"}, {-2, 12, "\\sl-480"}};
  for (const Case& c : cases) {
    auto memo = MakeMemo("x");
    memo->getFont()->setSize(c.size);
    TRiloToRTF rtf(nullptr);
    rtf.setRTFLeading(c.leading);
    // \fs counts half points, so size 12 is written as \fs24.
    const std::string group = "\\plain\\f0\\fs" + std::to_string(2 * c.size) + "\\cf0\\cb2 ";
    EXPECT_EQ(ComponentText(rtf, *memo),
              Lines({kHeader, "{\\colortbl", kBaseColors + "}\\pard\\ql" + c.spacing + group, "x", kEnd}))
        << c.leading;
  }
}

// The two leading codes turn bold on and off before any character, so the opening group stays
// plain and no second one follows. After b, three codes act as one and give a single plain group.
TEST(RtfExport, TheOpeningGroupCountsAndEscapesDoNotRenewIt) {
  auto memo = MakeMemo("\x02\x02{x\x02" "b\x02\x02\x02}");
  TRiloToRTF rtf(nullptr);
  rtf.setRTFLeading(0);
  EXPECT_EQ(ComponentText(rtf, *memo), Lines({kHeader, "{\\colortbl", kBaseColors + "}\\pard\\ql" + kPlain,
                                              "\\{x" + kBold + "b" + kPlain + "\\}", kEnd}));
}

TEST(RtfExport, ASelectionInsideAKeywordOpensWithItsGroup) {
  auto memo = MakeMemo("one begin two\r\nthree");
  memo->getKeywords()->AddKeyWord("begin", kWoWholeWordsOnly, TFontStyles::FromBits(kStyleBold), 1, 0, 0, clBlue);
  // Offset 5 is the e of "begin"; the selection covers 4 + 4 + 2 + 2 characters, the break
  // counting as two.
  memo->setSelStart(5);
  memo->setSelLength(12);  // "egin two", the break, "th"
  TRiloToRTF rtf(nullptr);
  rtf.setRTFLeading(0);
  rtf.setRiloMemo(memo.get());
  // The base colours fill entries 0 to 3, so background 0 becomes entry 4 and blue entry 5.
  const std::string blueBold = "\\plain\\f0\\fs20\\b\\cf5\\cb4 ";
  // The record in force at the selection start and the ones up to its end
  // give the colours: background 0 and the keyword's blue.
  EXPECT_EQ(rtf.getSelection(), Lines({kHeader, "{\\colortbl",
                                       kBaseColors + "\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\\pard\\ql" +
                                           blueBold,
                                       "egin" + kPlain + " two", "\\par th", kEnd}));
  // The test never asks for keyword matching itself; the export has to do it before it reads the
  // styles.
  EXPECT_TRUE(memo->GetParPtr(0)->KeywordsApplied);
  EXPECT_FALSE(memo->GetParPtr(0)->Formatted);  // to be laid out again with its keyword
}

TEST(RtfExport, WithoutDynFormatNothingIsParsedOrMatched) {
  auto memo = MakeMemo("begin /* x */");
  memo->getKeywords()->AddKeyWord("begin", 0, TFontStyles::FromBits(kStyleBold), 1, 0, 0, clBlue);
  memo->getStartStopKeys()->AddStartStopKey("/*", "*/", 0, TFontStyles::FromBits(kStyleItalic), 2, 0, -1, clRed,
                                            false);
  TRiloToRTF rtf(nullptr);
  rtf.setDynFormat(false);
  rtf.setRTFLeading(0);
  EXPECT_EQ(ComponentText(rtf, *memo),
            Lines({kHeader, "{\\colortbl", kBaseColors + "}\\pard\\ql" + kPlain, "begin /* x */", kEnd}));
  // Both flags have to be read before DynFormat goes on, as the second export parses and matches
  // the same paragraph.
  EXPECT_FALSE(memo->GetParPtr(0)->StartStopParsed);
  EXPECT_FALSE(memo->GetParPtr(0)->KeywordsApplied);
  rtf.setDynFormat(true);
  const std::string text = ComponentText(rtf, *memo);
  EXPECT_NE(text.find("\\b\\cf"), std::string::npos) << text;
  EXPECT_NE(text.find("\\i\\cf"), std::string::npos) << text;
}

TEST(RtfExport, AKeywordAtAParagraphEndDoesNotStyleTheNextParagraph) {
  auto memo = MakeMemo("if x end\r\nnext");
  memo->getKeywords()->AddKeyWord("end", kWoWholeWordsOnly, TFontStyles::FromBits(kStyleItalic), 2, 0, -1, clBlue);
  TRiloToRTF rtf(nullptr);
  rtf.setRTFLeading(0);
  const std::string text = ComponentText(rtf, *memo);
  // The keyword ends where its paragraph ends, so no character is left there to carry the return
  // to plain. The plain group has to follow \par instead, ahead of "next".
  EXPECT_NE(text.find("\r\n\\par " + kPlain + "next\r\n"), std::string::npos) << text;
}

TEST(RtfExport, NoMemoNoOutput) {
  TRiloToRTF rtf(nullptr);
  TStringStream s;
  rtf.SaveToStream(&s);
  EXPECT_EQ(s.DataString(), "");
  EXPECT_EQ(rtf.getText(), "");
  EXPECT_EQ(rtf.getSelection(), "");
  rtf.SaveToFile("/nonexistent-dir/never-created.rtf");  // does nothing, so no error
  auto memo = MakeMemo("");
  rtf.setRiloMemo(memo.get());
  EXPECT_EQ(rtf.getText(), "");  // an empty text gives an empty string
}

TEST(RtfExport, TheLinkIsDroppedWhenTheMemoGoes) {
  // Declared outside the block so that it outlives the memo; getText afterwards must not reach for
  // the destroyed one.
  TRiloToRTF rtf(nullptr);
  {
    auto memo = MakeMemo("x");
    rtf.setRiloMemo(memo.get());
    EXPECT_EQ(rtf.getRiloMemo(), memo.get());
  }
  EXPECT_EQ(rtf.getRiloMemo(), nullptr);
  EXPECT_EQ(rtf.getText(), "");
}

TEST(RtfExport, SaveToFileWritesTheStreamOutput) {
  auto memo = MakeMemo("file\r\ntext");
  TRiloToRTF rtf(nullptr);
  const std::string path = testing::TempDir() + "rilo_rtf_export_test.rtf";
  rtf.setRiloMemo(memo.get());
  rtf.SaveToFile(path);
  // Binary mode keeps CR LF and the closing NUL unchanged for the comparison.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), ComponentText(rtf, *memo));
  std::remove(path.c_str());
  // With a memo linked the file is really to be created, so the missing directory raises an error,
  // unlike in NoMemoNoOutput.
  EXPECT_THROW(rtf.SaveToFile("/nonexistent-dir/x.rtf"), EFCreateError);
}

TEST(RtfExport, CopyToClipboardPutsTheSelectionUnderItsFormat) {
  auto memo = MakeMemo("copy me");
  TRiloToRTF rtf(nullptr);
  rtf.setRiloMemo(memo.get());
  const Cardinal format = rtf.ClipboardFormat();
  EXPECT_EQ(format, RegisterClipboardFormat("Rich Text Format"));
  EXPECT_EQ(rtf.ClipboardFormat(), format);

  // A marker: copying without a selection must leave the clipboard as it was, not empty it.
  Clipboard()->setAsText("untouched");
  rtf.CopyToClipboard();  // no selection
  EXPECT_EQ(Clipboard()->getAsText(), "untouched");

  memo->setSelStart(0);
  memo->setSelLength(4);
  rtf.CopyToClipboard();
  HGLOBAL block = Clipboard()->GetAsHandle(format);
  ASSERT_NE(block, nullptr);
  const std::string expected = rtf.getSelection();
  // One byte more than the text, for a terminating zero. The text holds a NUL of its own, so its
  // length has to come from expected and not from a search for the first zero.
  ASSERT_EQ(GlobalSize(block), expected.size() + 1);
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  EXPECT_EQ(std::string(bytes, expected.size()), expected);
  EXPECT_EQ(bytes[expected.size()], 0);
  EXPECT_EQ(expected.substr(expected.size() - 9), std::string("\\par }") + '\0' + "\r\n");
  GlobalUnlock(block);
  GlobalFree(block);
  EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));  // the RTF replaced what was there
}

TEST(RtfExport, AClipboardHeldElsewhereFailsCleanly) {
  auto memo = MakeMemo("copy me");
  memo->SelectAll();
  TRiloToRTF rtf(nullptr);
  rtf.setRiloMemo(memo.get());
  ASSERT_TRUE(OpenClipboard(reinterpret_cast<HWND>(1)));  // held by someone else
  EXPECT_THROW(rtf.CopyToClipboard(), Exception);
  // Reached even if the expectation above fails, since EXPECT_THROW does not leave the test;
  // otherwise the clipboard would stay open for later tests.
  CloseClipboard();
}

TEST(RtfExport, ProgressIsReportedAtTheEnd) {
  auto memo = MakeMemo("a\r\nb");
  TRiloToRTF rtf(nullptr);
  int calls = 0;
  rtf.OnProgress = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &rtf);
    ++calls;
  };
  ComponentText(rtf, *memo);
  EXPECT_GE(calls, 1);
}

TEST(RtfExport, PropertiesGoToFormFiles) {
  TComponent owner(nullptr);
  auto* memo = new TRiloMemo(&owner);
  memo->setName("Memo1");
  auto* rtf = new TRiloToRTF(&owner);
  rtf->setName("Rtf1");
  rtf->setRTFLeading(300);
  rtf->setDynFormat(false);
  rtf->setRiloMemo(memo);
  // The link is stored as the memo's name, so the memo must have one before this call.
  const std::string form = PersistentToFormText(rtf, "TRiloToRTF");
  EXPECT_NE(form.find("RTFLeading = 300"), std::string::npos) << form;
  EXPECT_NE(form.find("RiloMemo = Memo1"), std::string::npos) << form;

  // A fresh component writes \sl-200 and dynamic styles, as the tests above show, so 300 and false
  // must have come from the form text.
  auto* copy = new TRiloToRTF(&owner);
  copy->SetLoading(true);
  FormTextToPersistent(form, copy);
  copy->Loaded();
  EXPECT_EQ(copy->getRTFLeading(), 300);
  EXPECT_FALSE(copy->getDynFormat());
  EXPECT_EQ(copy->getRiloMemo(), memo);
}

}  // namespace
