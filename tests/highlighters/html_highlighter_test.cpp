// The HTML highlighter: which attribute set each piece of markup gets, its
// element table, XML, the chain, and re-parsing that starts inside a piece.
#include "HighlighterFixture.h"
#include "highlighters/ExtHighlighter.h"
#include "highlighters/HtmlElements.h"
#include "highlighters/HtmlHighlighter.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Colors.h"

namespace {

// The styled runs, each named by the attribute set its record comes from.
std::string Sets(TRiloMemo& Memo, THtmlHighlighter& H) {
  // A run is matched to a set by its values, so two sets with equal style and colours could not be
  // told apart, and the last one in this order would win. The default sets listed here all differ.
  const std::pair<const char*, THighlightInfo*> sets[] = {
      {"Bracket", H.getBracket()},         {"Keyword", H.getHtmlKeyword()},     {"Tag", H.getHtmlTag()},
      {"Comment", H.getHtmlComment()},     {"Attribute", H.getHtmlAttribute()}, {"Value", H.getHtmlAttributeValue()},
      {"Script", H.getScriptContent()},    {"Special", H.getSpecialChars()},    {"Unknown", H.getUnknownTag()}};
  std::string out;
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* p = Memo.GetParPtr(i);
    if (i > 0) out += " |";
    Integer o = 0;
    while (o < p->Length) {
      // A run is a stretch governed by one record index, so neighbouring records with equal
      // attributes still come out as two runs. Unstyled stretches are passed over.
      const Integer k = hls::RecordIndexAt(p, o);
      Integer e = o + 1;
      while (e < p->Length && hls::RecordIndexAt(p, e) == k) ++e;
      const DynInfoRec& r = *p->DynBefore(k);
      if (r.IsStyled()) {
        // The question mark stays when a styled record fits none of the sets, so a stray one shows
        // in the result. Only the low six bits of its style take part in the comparison.
        std::string name = "?";
        for (auto [n, info] : sets)
          if ((r.Style & 0x3F) == info->RecordStyle() && r.Backgnd == info->getBackground() &&
              r.Foregnd == info->getForeground())
            name = n;
        out += " " + std::string(p->Text + o, size_t(e - o)) + ":" + name;
      }
      o = e;
    }
  }
  if (!out.empty() && out[0] == ' ') out.erase(0, 1);
  return out;
}

std::string SetsOf(const std::string& Text, bool Xml = false) {
  THtmlHighlighter h(nullptr);
  h.setXMLSyntax(Xml);
  auto memo = hls::Highlighted(Text, &h);
  return Sets(*memo, h);
}

}  // namespace

TEST(HtmlHighlighter, ElementTable) {
  EXPECT_STREQ(HtmlElements[0].Name, "SCRIPT");
  EXPECT_STREQ(HtmlElements[kHtmlElementCount - 1].Name, "!DOCTYPE");
  std::string noAttributes, noClose;
  // Collecting the names in table order checks the flags of every element at once, and the
  // relative order of the exceptions with them.
  for (const HtmlElementRecord& e : HtmlElements) {
    ASSERT_NE(e.Name, nullptr);
    if (!e.TakesAttributes) noAttributes += std::string(e.Name) + " ";
    if (!e.MayClose) noClose += std::string(e.Name) + " ";
  }
  EXPECT_EQ(noAttributes, "B BR HEAD HTML I S TITLE U ");
  EXPECT_EQ(noClose, "SCRIPT BASE BASEFONT BR FRAME IMG INPUT META !DOCTYPE ");
  EXPECT_EQ(FindHtmlElement("TD", 2, false), 93);
  // The last argument asks for an end tag. BR is in the table but may not be closed, so the answer
  // is -1, the same as for a name that is not there.
  EXPECT_EQ(FindHtmlElement("BR", 2, true), -1);
  // The whole name has to match: TD at the front of TDX is not enough.
  EXPECT_EQ(FindHtmlElement("TDX", 3, false), -1);
}

TEST(HtmlHighlighter, WhatMarkupGets) {
  struct Case {
    const char* What;
    const char* Text;
    const char* Expected;
  };
  // Text without a set, such as the x in "<b>x</b>", does not appear in the expected strings.
  // Within a tag the blank before an attribute belongs to Tag, the name and its equals sign form
  // one Attribute run, and the value follows as Value. In a script body the "<" of "a<b" opens no
  // tag; only the end tag stops the body, and it is one Bracket run as a whole.
  const Case cases[] = {
      {"an element without attributes and its end tag", "<b>x</b>",
       "<:Bracket b:Keyword >:Bracket <:Bracket /b:Keyword >:Bracket"},
      {"the rest of such a tag", "<b x>", "<:Bracket b:Keyword  x:Unknown >:Bracket"},
      {"an end tag of an element that may not be closed", "</br>", "<:Bracket /br:Unknown >:Bracket"},
      {"an unknown element", "<blah a=1>", "<:Bracket blah a=1:Unknown >:Bracket"},
      {"a quoted value with a space", "<a href=\"x y\" t>",
       "<:Bracket a:Keyword  :Tag href=:Attribute \"x y\":Value  t:Tag >:Bracket"},
      {"values without quotes", "<a x=1 y=2>",
       "<:Bracket a:Keyword  :Tag x=:Attribute 1:Value  :Tag y=:Attribute 2:Value >:Bracket"},
      {"a comment with two hyphens inside", "a <!-- b -- c --> d", "<!-- b -- c -->:Comment"},
      {"the shortest comment", "<!-->x", "<!-->:Comment"},
      {"a script body", "<script type=t>if (a<b) x</SCRIPT>y",
       "<:Bracket script:Keyword  :Tag type=:Attribute t:Value >:Bracket if (a<b) x:Script </SCRIPT>:Bracket"},
      {"a script without attributes, end in any case", "<SCRIPT>a<b</Script>",
       "<:Bracket SCRIPT:Keyword >:Bracket a<b:Script </Script>:Bracket"},
      {"a server block", "<%= x %>y", "<:Bracket %= x %:Script >:Bracket"},
      {"a processing instruction", "<?xml v?>", "<:Bracket ?xml v?:Script >:Bracket"},
      {"references", "a &amp; b &#169;c &lt d", "&amp;:Special &#169;:Special &lt:Special"},
      {"a doctype", "<!DOCTYPE html>", "<:Bracket !DOCTYPE:Keyword  html:Tag >:Bracket"},
  };
  for (const Case& c : cases) EXPECT_EQ(SetsOf(c.Text), c.Expected) << c.What;
}

// With XML syntax a name missing from the element table is no Unknown: x:Item keeps its colon,
// takes attributes and may be closed.
TEST(HtmlHighlighter, XmlNamesAreAllKnown) {
  EXPECT_EQ(SetsOf("<x:Item a='1'>t</x:Item>", true),
            "<:Bracket x:Item:Keyword  :Tag a=:Attribute '1':Value >:Bracket <:Bracket /x:Item:Keyword >:Bracket");
}

TEST(HtmlHighlighter, StatesInTheContexts) {
  THtmlHighlighter h(nullptr);
  auto memo = hls::Highlighted("<a x=1>&lt;<!--c-->", &h);
  // The numbers are contexts here, and they tell apart what the attribute sets do not: an opening
  // bracket has 4 and a closing one 7, though both use the Bracket set.
  EXPECT_EQ(hls::Spans(*memo), "<:4 a:5  :1 x=:8 1:9 >:7 &lt;:10 <!--c-->:3");
  // The entry is a key number, here 0, with bit 0x8000 set. 0x8000 exceeds the Smallint maximum of
  // 32767, so the cast turns the expected value into the same negative number as the stored one.
  EXPECT_EQ(+memo->GetParPtr(0)->Dyns[0].KeyStack[0], Smallint(0x8000));
  // The script body carries local key 0, a "<%" block 108.
  auto script = hls::Highlighted("<script>x</script><%y%>", &h);
  EXPECT_EQ(hls::Spans(*script), "<:4 script:5 >:7 x:2 </script>:7 <:4 %y%:2 >:7");
}

TEST(HtmlHighlighter, TheOwnPairTableOnlyWithAChain) {
  TExtHighlighter sub(nullptr);
  sub.getKeywords()->AddExtKeyWord("k", kWoWholeWordsOnly, 0, 40, 0, 0, 0, -1, -1);
  THtmlHighlighter h(nullptr);
  h.getStartStopKeys()->AddExStartStopKey("[", "]", 0, 0, 30, 0, 0, 0, -1, -1, false);
  auto memo = hls::Highlighted("<b>[x] k", &h);
  // Without a chain both "[x]" and "k" stay plain, although the pair is already in the
  // highlighter's own table.
  EXPECT_EQ(hls::Spans(*memo), "<:4 b:5 >:7");
  h.setSubHighlighter(&sub);
  // The text has not changed, so the keyword pass is asked for explicitly before the same memo is
  // looked at again.
  memo->ReApplyKeywords();
  hl::HighlightAll(*memo);
  EXPECT_EQ(hls::Spans(*memo), "<:4 b:5 >:7 [x]:30 k:40");
  // The own pairs come after the recogniser's 111 key numbers.
  ParInfo* p = memo->GetParPtr(0);
  // Offset 3 is the "[". The recogniser uses the numbers 0 to 110, so the first own pair, index 0,
  // becomes 111 + 0.
  EXPECT_EQ(+p->DynBefore(hls::RecordIndexAt(p, 3))->KeyStack[0], Smallint(0x8000 | 111));
}

TEST(HtmlHighlighter, ReParsingInsideAPieceReadsItAgain) {
  struct Case {
    const char* What;
    const char* Text;
    Integer At;
    const char* Insert;
  };
  // At counts characters from the start of the text. In the first case offset 10 lies between x
  // and y, so the value becomes "x zy". In the third a hyphen at 3 turns "<!- x -->" into "<!-- x
  // -->", which changes the meaning of text on both sides of the edit.
  const Case cases[] = {
      {"typing into a quoted value", "<a href=\"xy\" t>", 10, " z"},
      {"typing at a value's start", "<a href=xy t>", 8, "\""},
      {"completing a comment opener", "<!- x -->", 3, "-"},
      {"breaking an element name at a paragraph end", "<pre class=c>", 2, "\r\n"},
      {"typing after a closing bracket", "<b>x", 3, "<"},
      {"typing into an attribute name", "<a hrf=1>", 4, "e"},
  };
  for (const Case& c : cases) {
    THtmlHighlighter h(nullptr);
    auto memo = hls::Highlighted(c.Text, &h);
    memo->setSelStart(c.At);
    memo->SetSelTextBuf(c.Insert);
    hl::HighlightAll(*memo);
    THtmlHighlighter h2(nullptr);
    // The reference has its own highlighter, so no state can pass from the edited memo into it.
    auto fresh = hls::Highlighted(hls::Text(*memo), &h2);
    EXPECT_EQ(hls::CharacterRecords(*memo), hls::CharacterRecords(*fresh)) << c.What;
  }
}

TEST(HtmlHighlighter, AttributeSetsInAFormFile) {
  THtmlHighlighter h(nullptr);
  h.getBracket()->setForeground(clRed);
  h.getScriptContent()->setAltFont(false);
  h.setXMLSyntax(true);
  const std::string text = ComponentToFormText(&h);
  EXPECT_NE(text.find("Bracket.Foreground = 255"), std::string::npos) << text;
  THtmlHighlighter back(nullptr);
  FormTextToComponent(text, &back);
  EXPECT_EQ(back.getBracket()->getForeground(), clRed);
  // Only the foreground was changed, so the bold of the default has to survive the reading of a
  // partly changed set.
  EXPECT_EQ(back.getBracket()->getStyle(), TFontStyles{TFontStyle::fsBold});
  EXPECT_FALSE(back.getScriptContent()->getAltFont());
  EXPECT_TRUE(back.getXMLSyntax());
  EXPECT_EQ(back.getHtmlComment()->getForeground(), clOlive);
}

TEST(HtmlHighlighter, Defaults) {
  THtmlHighlighter h(nullptr);
  struct Row {
    THighlightInfo* Set;
    Byte Style;
    bool AltFont;
    TColor Backgnd, Foregnd;
  };
  const Row rows[] = {
      {h.getDefaultText(), 0, false, -1, clWindowText},    {h.getHtmlKeyword(), kStyleBold, false, -1, clNavy},
      {h.getHtmlTag(), kStyleItalic, false, -1, clGreen},  {h.getHtmlComment(), kStyleItalic, false, -1, clOlive},
      {h.getHtmlAttribute(), 0, false, -1, clGreen},       {h.getHtmlAttributeValue(), 0, false, -1, clGray},
      {h.getScriptTag(), kStyleBold, false, clWindow, clPurple}, {h.getScriptContent(), 0, true, -1, clWindowText},
      {h.getUnknownTag(), 0, false, -1, clRed},            {h.getBracket(), kStyleBold, false, -1, clBlue},
      {h.getSpecialChars(), 0, false, -1, clFuchsia},
  };
  // Style and alternate font are checked separately because getStyle leaves the latter out: the
  // script content has style 0 with AltFont on.
  for (const Row& r : rows) {
    EXPECT_EQ(r.Set->getStyle().Bits_(), r.Style);
    EXPECT_EQ(r.Set->getAltFont(), r.AltFont);
    EXPECT_EQ(r.Set->getBackground(), r.Backgnd);
    EXPECT_EQ(r.Set->getForeground(), r.Foregnd);
  }
  EXPECT_FALSE(h.getXMLSyntax());
}
