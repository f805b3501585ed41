// TRiloToHTML: sizes, colours, the tag stack, the document and fragment
// lines, the text's entities, and dynamic styles.
#include <gtest/gtest.h>

#include "io/ExportFixture.h"
#include "io/HtmlTagStack.h"
#include "platform/controls/Clipbrd.h"

namespace {

using namespace exporting;

// Cuts Text at each CR LF and drops the pair, so a blank line in the middle keeps its place as an
// entry of its own. Text after the last CR LF is reported as a failure and left out of the result.
std::vector<std::string> LinesOf(const std::string& Text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < Text.size()) {
    const size_t end = Text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
    if (end == std::string::npos) break;
    lines.push_back(Text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The lines between <DIV ...> and </DIV> of a whole-text export.
std::vector<std::string> BodyLines(TRiloMemo& Memo, bool DynFormat = true) {
  TRiloToHTML html(nullptr);
  html.setDynFormat(DynFormat);
  const std::vector<std::string> all = LinesOf(ComponentText(html, Memo));
  // The DIV line is matched by its start because the ALIGN value in it varies with the memo; the
  // closing line has no attributes and is compared whole.
  auto div = std::find_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("<DIV", 0) == 0; });
  auto end = std::find(all.begin(), all.end(), "</DIV>");
  EXPECT_TRUE(div != all.end() && end != all.end());
  // The failed expectation above does not stop the function, so this return keeps div + 1 from
  // stepping past the end of the list when no DIV line was found.
  if (div == all.end() || end == all.end()) return {};
  return std::vector<std::string>(div + 1, end);
}

TEST(HtmlExport, SizeToString) {
  TRiloToHTML html(nullptr);
  // The steps are uneven: 9, 10 and 11 share step 3, 16 and 17 share step 6, and sizes of 4 and
  // below, negative ones too, give 0. The quotation marks belong to the result.
  const std::pair<Integer, const char*> cases[] = {
      {-3, "\"0\""}, {4, "\"0\""}, {5, "\"1\""},  {6, "\"1\""},  {7, "\"2\""},  {9, "\"3\""}, {10, "\"3\""},
      {11, "\"3\""}, {12, "\"4\""}, {16, "\"6\""}, {17, "\"6\""}, {18, "\"7\""}, {20, "\"7\""}};
  for (const auto& [size, text] : cases) EXPECT_EQ(html.SizeToString(size), text) << size;
  // A handler takes the place of the table: 24 / 10 is 2 in integer division, so it answers +2,
  // and SizeToString still puts the quotation marks around the answer.
  html.OnGetSize = [](TObject*, Integer Size, std::string& Html) { Html = "+" + std::to_string(Size / 10); };
  EXPECT_EQ(html.SizeToString(24), "\"+2\"");
}

TEST(HtmlExport, ColourText) {
  // A TColor keeps red in its lowest byte while HTML writes red first, so 0x123456 comes out as
  // 563412.
  const std::pair<TColor, const char*> cases[] = {{clNone, ""},
                                                  {clWhite, "\"#FFFFFF\""},
                                                  {clRed, "\"#FF0000\""},
                                                  {clBlue, "\"#0000FF\""},
                                                  {TColor(0x123456), "\"#563412\""},
                                                  {clWindow, "\"#FFFFFF\""},
                                                  {clWindowText, "\"#000000\""}};
  for (const auto& [color, text] : cases) EXPECT_EQ(HtmlColorText(color), text) << color;
}

TEST(HtmlExport, TagStackMovesAreWellNested) {
  const std::string alt = "<FONT FACE=\"Alt\" SIZE=\"4\">";
  // The wanted byte is the full set of styles for the text that follows, not a change to the set
  // before. Bits 1, 2, 4 and 8 stand for B, I, U and S, 16 for the coloured FONT and 32 for the
  // alternate font.
  struct Step {
    Byte wanted;
    TColor color;
    std::string tags;
  };
  // Tags must close in the reverse of the order they were opened. Going from italic with bold
  // inside it to bold alone (3 to 1) therefore closes both and opens bold again, although bold
  // itself did not change.
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"bold, then bold italic opens only <I>", {{1, clNone, "<B>"}, {3, clNone, "<I>"}, {0, clNone, "</I></B>"}}},
      {"italic, then bold", {{2, clNone, "<I>"}, {1, clNone, "</I><B>"}}},
      // Opened out of bit order: italic first, bold inside it. Bold goes,
      // italic stays; at the end bold closes before italic.
      {"closing innermost first", {{2, clNone, "<I>"}, {3, clNone, "<B>"}, {0, clNone, "</B></I>"}}},
      {"dropping an outer level reopens the inner ones",
       {{2, clNone, "<I>"}, {3, clNone, "<B>"}, {1, clNone, "</B></I><B>"}}},
      {"another colour closes and reopens the FONT",
       {{16 | 1, clRed, "<B><FONT COLOR=\"#FF0000\">"},
        {16 | 1, clBlue, "</FONT><FONT COLOR=\"#0000FF\">"},
        {16 | 1, clBlue, ""},
        {0, clNone, "</FONT></B>"}}},
      {"all six in bit order", {{63, clLime, "<B><I><U><S><FONT COLOR=\"#00FF00\">" + alt},
                                {0, clNone, "</FONT></FONT></S></U></I></B>"}}},
      {"alternate font under a colour", {{32, clNone, alt}, {48, clRed, "<FONT COLOR=\"#FF0000\">"},
                                          {0, clNone, "</FONT></FONT>"}}},
  };
  for (const Case& c : cases) {
    // The stack is new for each case but kept through its steps, because the tags returned depend
    // on what is still open: asking for blue a second time gives no tags.
    THtmlTagStack stack;
    for (size_t i = 0; i < c.steps.size(); ++i)
      EXPECT_EQ(stack.Transition(c.steps[i].wanted, c.steps[i].color, alt), c.steps[i].tags)
          << c.name << ", step " << i;
  }
}

TEST(HtmlExport, TheWholeTextIsADocument) {
  // Each paragraph becomes one line ended by BR. One more line follows the last BR before the DIV
  // closes; it takes the closing tags of styles still open at the end of the text, and here there
  // are none.
  auto memo = MakeMemo("first\r\nsecond");
  TRiloToHTML html(nullptr);
  EXPECT_EQ(LinesOf(ComponentText(html, *memo)),
            (std::vector<std::string>{"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">", "<HTML>", "<HEAD>",
                                      "<TITLE>RiloToHtml view</TITLe>", "</HEAD>",
                                      "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">",
                                      "<BASEFONT FACE=\"Arial\" SIZE=\"3\">", "<DIV ALIGN=LEFT>", "first<BR>",
                                      "second<BR>", "", "</DIV>", "</BODY>", "</HTML>"}));
  // getText is given no memo, so it works on the one the component got through ComponentText, and
  // both must give the same text.
  EXPECT_EQ(html.getText(), ComponentText(html, *memo));
}

TEST(HtmlExport, ASelectionIsAFragment) {
  auto memo = MakeMemo("first\r\nsecond");
  memo->getFont()->setSize(12);
  memo->setAlignmentValue(taCenter);
  memo->setJustifiedValue(true);  // not exported
  // Positions count the line break as two characters: 2 to 9 takes rst (2 to 4), CR LF (5 and 6)
  // and se (7 and 8), so a length of 7 gives two partial lines.
  memo->setSelStart(2);
  memo->setSelLength(7);
  TRiloToHTML html(nullptr);
  html.setRiloMemo(memo.get());
  EXPECT_EQ(LinesOf(html.getSelection()),
            (std::vector<std::string>{"<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">",
                                      "<BASEFONT FACE=\"Arial\" SIZE=\"4\">", "<DIV ALIGN=CENTER>", "rst<BR>", "se<BR>",
                                      "", "</DIV>"}));
  // BODY and BASEFONT have a switch each, while the DIV stays and carries the alignment. The
  // alignment is changed after the first export and must show in the second, so an export may not
  // keep the old value.
  html.setBodyTag(false);
  html.setBaseFont(false);
  memo->setAlignmentValue(taRightJustify);
  EXPECT_EQ(LinesOf(html.getSelection()),
            (std::vector<std::string>{"<DIV ALIGN=RIGHT>", "rst<BR>", "se<BR>", "", "</DIV>"}));
}

TEST(HtmlExport, OptionalDocumentLines) {
  auto memo = MakeMemo("x");
  TRiloToHTML html(nullptr);
  // With these settings the HTML and HEAD lines are gone from both ends. BODY has its own switch
  // and stays, and since this is a whole text and not a selection, it is closed again at the end.
  html.setDocType("");
  html.setHeadTag(false);
  html.setTitle("");
  EXPECT_EQ(LinesOf(ComponentText(html, *memo)),
            (std::vector<std::string>{"<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">",
                                      "<BASEFONT FACE=\"Arial\" SIZE=\"3\">", "<DIV ALIGN=LEFT>", "x<BR>", "", "</DIV>",
                                      "</BODY>"}));
}

TEST(HtmlExport, CharactersAndStaticStyles) {
  // The style codes are switches: one turns a style on and the next of the same kind turns it off.
  // \x01 is italic, \x02 bold, \x03 highlight, \x04 the alternate font and \x15 underline.
  struct Case {
    const char* name;
    // Some literals are split because a hex escape takes in every hex digit that follows: \x02a in
    // one piece would be the single character 0x2A.
    std::string text;
    // In a run of spaces only the last stays a plain space, so three spaces give two no-break
    // entities and one space; HTML would otherwise show the run as one.
    std::vector<std::string> body;
  } cases[] = {
      {"entities", "a<b>&\"c\"\td", {"a&lt;b&gt;&amp;&quot;c&quot;&#9;d<BR>", ""}},
      {"spaces", "a b  c   d", {"a b&nbsp; c&nbsp;&nbsp; d<BR>", ""}},
      {"bytes above 127 as they are", "caf\xe9", {"caf\xe9<BR>", ""}},
      {"bold then bold italic", "\x02" "a\x01" "b", {"<B>a<I>b<BR>", "</I></B>"}},
      {"italic then bold", "\x01" "a\x01\x02" "b", {"<I>a</I><B>b<BR>", "</B>"}},
      {"italic, bold inside, italic off", "\x01" "a\x02" "b\x01" "c\x02",
       {"<I>a<B>b</B></I><B>c</B><BR>", ""}},
      {"highlight in the highlight colour", "\x03h\x03", {"<FONT COLOR=\"#FF0000\">h</FONT><BR>", ""}},
      {"alternate font", "\x04" "alt", {"<FONT FACE=\"Courier New\" SIZE=\"4\">alt<BR>", "</FONT>"}},
      {"underline across paragraphs", "\x15u\r\nv\x15", {"<U>u<BR>", "v</U><BR>", ""}},
  };
  for (const Case& c : cases) {
    auto memo = MakeMemo(c.text);
    EXPECT_EQ(BodyLines(*memo), c.body) << c.name;
  }
}

TEST(HtmlExport, DynamicStyles) {
  struct Case {
    const char* name;
    Byte style;
    // Background comes before foreground, the order in which SetDynStyle takes them below. The
    // background is not written to the HTML here, but it decides what foreground 0 means: black
    // beside yellow, no colour beside another 0.
    TColor back, fore;
    std::vector<std::string> body;  // of "ab\x02cd" with the span over "bc"
  } cases[] = {
      {"coloured span", kStyleItalic, clYellow, clBlue,
       {"a<I><FONT COLOR=\"#0000FF\">bc</FONT></I><B>d<BR>", "</B>"}},
      {"no foreground, no highlight: no FONT COLOR", kStyleItalic, clYellow, -1, {"a<I>bc</I><B>d<BR>", "</B>"}},
      {"clNone foreground", kStyleItalic, -1, clNone, {"a<I>bc</I><B>d<BR>", "</B>"}},
      {"no foreground but highlight: the highlight colour", kStyleHighlight, clYellow, -1,
       {"a<FONT COLOR=\"#FF0000\">bc</FONT><B>d<BR>", "</B>"}},
      // Colours 0 and 0 mean no colours, as when the span is drawn.
      {"both colours 0", kStyleUnderline, 0, 0, {"a<U>bc</U><B>d<BR>", "</B>"}},
      {"black on yellow is a colour", kStyleUnderline, clYellow, 0,
       {"a<U><FONT COLOR=\"#000000\">bc</FONT></U><B>d<BR>", "</B>"}},
  };
  for (const Case& c : cases) {
    auto memo = MakeMemo("ab\x02" "cd");
    // The bold code counts as a character: a is 0, b 1, the code 2, c 3 and d 4. The end is not
    // included, so the span covers b, the code and c. Its own style replaces the static one, so
    // bold first shows at d.
    memo->SetDynStyle(1, 4, TFontStyles::FromBits(c.style), false, 1, 0, c.back, c.fore);
    EXPECT_EQ(BodyLines(*memo), c.body) << c.name;
    EXPECT_EQ(BodyLines(*memo, false), (std::vector<std::string>{"ab<B>cd<BR>", "</B>"})) << c.name;
  }
}

TEST(HtmlExport, AdjacentKeywordsWithOtherColoursChangeTheFont) {
  auto memo = MakeMemo("redblue");
  // The spans meet at 3 and neither sets a style bit. Only the colour differs, so comparing styles
  // alone would find no change and leave the second word red.
  memo->SetDynStyle(0, 3, TFontStyles::FromBits(0), true, 1, 0, -1, clRed);
  memo->SetDynStyle(3, 7, TFontStyles::FromBits(0), true, 2, 0, -1, clBlue);
  EXPECT_EQ(BodyLines(*memo), (std::vector<std::string>{
                                  "<FONT COLOR=\"#FF0000\">red</FONT><FONT COLOR=\"#0000FF\">blue<BR>", "</FONT>"}));
}

TEST(HtmlExport, AKeywordAtAParagraphEndDoesNotStyleTheNextParagraph) {
  // The keyword ends where its paragraph ends, so its tags close at the start of the next line,
  // ahead of the text there and after the BR.
  auto memo = MakeMemo("if x end\r\nnext");
  memo->getKeywords()->AddKeyWord("end", kWoWholeWordsOnly, TFontStyles::FromBits(kStyleItalic), 2, 0, -1, clBlue);
  EXPECT_EQ(BodyLines(*memo),
            (std::vector<std::string>{"if x <I><FONT COLOR=\"#0000FF\">end<BR>", "</FONT></I>next<BR>", ""}));
}

TEST(HtmlExport, AStartStopRegionAcrossParagraphsStaysOpen) {
  // The region includes both of its keys, so the tags stay open over the BR and close right after
  // the second key, leaving d plain.
  auto memo = MakeMemo("a /* b\r\nc */ d");
  memo->getStartStopKeys()->AddStartStopKey("/*", "*/", 0, TFontStyles::FromBits(kStyleItalic), 2, 0, -1, clGreen,
                                            false);
  EXPECT_EQ(BodyLines(*memo), (std::vector<std::string>{"a <I><FONT COLOR=\"#008000\">/* b<BR>",
                                                        "c */</FONT></I> d<BR>", ""}));
}

TEST(HtmlExport, ClipboardGetsTheHtmlText) {
  auto memo = MakeMemo("<copied>");
  memo->SelectAll();
  TRiloToHTML html(nullptr);
  html.setRiloMemo(memo.get());
  const Cardinal format = html.ClipboardFormat();
  // Registering the same name again returns the same number, so the test can ask for it once more
  // and compare.
  EXPECT_EQ(format, RegisterClipboardFormat("HTML Format"));
  html.CopyToClipboard();
  HGLOBAL block = Clipboard()->GetAsHandle(format);
  ASSERT_NE(block, nullptr);
  const std::string expected = html.getSelection();
  // The pointer holds only until GlobalUnlock, and the string is read up to the first zero byte,
  // so the block must end in one.
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block))), expected);
  // Two texts that both lacked the paragraph would be equal as well, so its presence is checked on
  // its own.
  EXPECT_NE(expected.find("&lt;copied&gt;<BR>"), std::string::npos);
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST(HtmlExport, PropertiesGoToFormFiles) {
  TRiloToHTML html(nullptr);
  html.setTitle("Listing");
  // HeadTag is on by default, so if the form text left it out, the copy would read back true.
  html.setHeadTag(false);
  html.setDocType("");
  const std::string form = PersistentToFormText(&html, "TRiloToHTML");
  TRiloToHTML copy(nullptr);
  FormTextToPersistent(form, &copy);
  EXPECT_EQ(copy.getTitle(), "Listing");
  EXPECT_FALSE(copy.getHeadTag());
  EXPECT_EQ(copy.getDocType(), "");
  EXPECT_TRUE(copy.getBodyTag());
  EXPECT_TRUE(copy.getBaseFont());
}

}  // namespace
