// The Object Pascal highlighter: its tables, what it marks in source text, and
// how its attribute sets and individual keyword formats reach the tables.
#include <set>

#include "HighlighterFixture.h"
#include "highlighters/OOPHighlighter.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Colors.h"

namespace {

// Returns the styled spans of Text under a default highlighter as text:context, with a bar between
// paragraphs.
std::string SpansOf(const std::string& Text) {
  TOOPHighlighter h(nullptr);
  auto memo = hls::Highlighted(Text, &h);
  return hls::Spans(*memo);
}

// The colours and style of the span that governs the first occurrence of Word.
DynInfoRec RecordOf(TRiloMemo& Memo, const std::string& Word) {
  const std::string text = hls::Text(Memo);
  const size_t at = text.find(Word);
  EXPECT_NE(at, std::string::npos) << Word;
  TRiloNavigator n(&Memo);
  // Position at is also the end of whatever precedes the word, so the navigator goes one character
  // further to be inside it.
  n.SetPos(Integer(at) + 1);
  return n.GetDynInfo();
}

}  // namespace

TEST(OOPHighlighter, KeywordTable) {
  TOOPHighlighter h(nullptr);
  TExtKeywordList& k = *h.getKeywords();
  ASSERT_EQ(k.GetCount(), 246);
  // Samples at the seams of the table. The index of a keyword is part of the form-file data, as
  // ModFormats stores it, so an entry that moves would hand its saved format to another word.
  const std::pair<Integer, const char*> names[] = {{0, "and"},     {3, "begin"}, {47, "program"}, {48, "property"},
                                                   {73, "xor"},    {74, "implements"}, {79, "write"},
                                                   {80, "ASM"},    {81, "END"}, {82, "AAA"},    {131, "JCXZ"},
                                                   {245, "XOR"}};
  for (auto [i, name] : names) EXPECT_EQ(k.Get(i), name) << i;
  for (Integer i = 0; i < k.GetCount(); ++i) {
    const TExtKeywordInfo info = k.GetKeyInfo(i);
    // Entries from kFirstAsmKeyword on apply in scope 6, the context of the asm block. The
    // directives 74 to 79 have scope 0 like the reserved words before them, so the table alone
    // does not confine them to a property.
    const bool oop = i < TOOPHighlighter::kFirstAsmKeyword;
    EXPECT_EQ(+info.Options, kWoWholeWordsOnly) << i;
    EXPECT_EQ(+info.Style, kStyleBold) << i;
    EXPECT_EQ(+info.ContextNumber, oop ? 1 : 7) << i;
    EXPECT_EQ(+info.Scope, oop ? 0 : 6) << i;
    EXPECT_EQ(+info.Priority, 0) << i;
    EXPECT_EQ(+info.Cursor, 0) << i;
    EXPECT_EQ(+info.Backgnd, oop ? -1 : clYellow) << i;
    EXPECT_EQ(+info.Foregnd, -1) << i;
  }
}

TEST(OOPHighlighter, PairTable) {
  struct Row {
    const char *Start, *Stop;
    TWordOptions Options;
    Byte Style;
    Integer Context;
    Smallint Scope;
    TColor Backgnd, Foregnd;
    Boolean Bound;
  };
  const Byte I = kStyleItalic;
  // Rows 1 to 5 come again as 6 to 10 with scope 6, so that strings and comments work in an asm
  // block as well, which row 11 opens with context 6. Only the string changes its context, from 2
  // to 8. The order matters to the tests below, which address pairs 1 and 6 by index.
  const Row rows[] = {
      {"property", ";", kWoWholeWordsOnly, 0, 0, 0, -1, -1, false},
      {"'", "'", 0, I, 2, 0, clSilver, clBlack, true},
      {"//", "", 0, I, 3, 0, -1, clBlue, true},
      {"{$", "}", 0, I, 4, 0, clTeal, clWhite, false},
      {"{", "}", 0, I, 3, 0, -1, clNavy, false},
      {"(*", "*)", 0, I, 3, 0, -1, clGreen, false},
      {"'", "'", 0, I, 8, 6, clSilver, clBlack, true},
      {"//", "", 0, I, 3, 6, -1, clBlue, true},
      {"{$", "}", 0, I, 4, 6, clTeal, clWhite, false},
      {"{", "}", 0, I, 3, 6, -1, clNavy, false},
      {"(*", "*)", 0, I, 3, 6, -1, clGreen, false},
      {"asm", "end", kWoWholeWordsOnly, kStyleUnderline, 6, 0, -1, clPurple, false},
  };
  TOOPHighlighter h(nullptr);
  ASSERT_EQ(h.getStartStopKeys()->Count, 12);
  for (Integer i = 0; i < 12; ++i) {
    const TExtStartStopPair p = h.getStartStopKeys()->getExtStartStopInfo(i);
    const Row& r = rows[i];
    EXPECT_EQ(p.StartKey, r.Start) << i;
    EXPECT_EQ(p.StopKey, r.Stop) << i;
    EXPECT_EQ(+p.Options, r.Options) << i;
    EXPECT_EQ(+p.Style, r.Style) << i;
    EXPECT_EQ(+p.ContextNumber, r.Context) << i;
    EXPECT_EQ(+p.Scope, r.Scope) << i;
    EXPECT_EQ(+p.Priority, 0) << i;
    EXPECT_EQ(+p.Cursor, 0) << i;
    EXPECT_EQ(+p.Backgnd, r.Backgnd) << i;
    EXPECT_EQ(+p.Foregnd, r.Foregnd) << i;
    EXPECT_EQ(+p.ParagraphBound, r.Bound) << i;
  }
}

TEST(OOPHighlighter, Delimiters) {
  std::string members;
  for (int c = 0; c < 256; ++c)
    if (OOPDelimiters.Contains(static_cast<unsigned char>(c))) members.push_back(static_cast<char>(c));
  // The dollar sign is not among them, so "$1F" stays one word and can be recognised as a number.
  EXPECT_EQ(members, "\t \"'(),-./:;<=>[]{}");
  TOOPHighlighter h(nullptr);
  EXPECT_EQ(h.getSeparatorSet(), OOPDelimiters);
  // Both highlighters have to cut the text into the same words.
  EXPECT_EQ(h.getNumberHighlighter()->getSeparatorSet(), OOPDelimiters);
}

// In the expected strings 1 is a reserved word, 2 a string, 3 a comment, 4 a directive and 5 a
// number; 6 is the plain text of an asm block, 7 its keywords and 8 its strings.
TEST(OOPHighlighter, WhatSourceTextGets) {
  struct Case {
    const char* What;
    const char* Text;
    const char* Expected;
  };
  // The runs with 0 are the property region itself: it ends at the first semicolon, so the later
  // "read" stays plain. In the asm case the MOV behind "end" is outside scope 6 and gets nothing.
  // The number 1 inside the block is marked with 5, so numbers are looked for there too.
  const Case cases[] = {
      {"reserved words, any case", "Begin x end", "Begin:1 end:1"},
      {"property directives only in a property", "property P: T read F write F; read x",
       "property:1  P: T :0 read:1  F :0 write:1  F;:0"},
      {"property in a string or a comment", "'property read' { property read }",
       "'property read':2 { property read }:3"},
      {"asm block with mnemonics", "asm MOV EAX, 1; mov ebx end MOV",
       "asm:7  :6 MOV:7  EAX, :6 1:5 ; :6 mov:7  ebx :6 end:7"},
      {"quotes inside and outside asm", "'a' asm 'b' end",
       "'a':2 asm:7  :6 'b':8  :6 end:7"},
      {"line comment ends with its paragraph", "x // c\r\ny { d\r\ne } z", "// c:3 | { d:3 | e }:3"},
      {"directive before brace comment", "{$R+} {x}", "{$R+}:4 {x}:3"},
      {"parenthesis-star comment across paragraphs", "(* a\r\nb *) c", "(* a:3 | b *):3"},
      {"numbers in code only", "x := 12 + $1F; '3' { 4 } 5x", "12:5 $1F:5 '3':2 { 4 }:3"},
      {"ASM a keyword only where it opens the block", "asm x asm end", "asm:7  x asm :6 end:7"},
  };
  for (const Case& c : cases) EXPECT_EQ(SpansOf(c.Text), c.Expected) << c.What;
}

TEST(OOPHighlighter, AsmKeywordsAreYellowAndCaseDoesNotMatter) {
  TOOPHighlighter h(nullptr);
  auto memo = hls::Highlighted("asm mov eax, ebx end; mov", &h);
  const DynInfoRec mov = RecordOf(*memo, "mov");
  EXPECT_EQ(+mov.Context, 7);
  EXPECT_EQ(+mov.Backgnd, clYellow);
  EXPECT_EQ(mov.Style & kStyleBold, kStyleBold);
  TRiloNavigator last(memo.get());
  // One before the end is inside the second "mov", which comes after "end" and therefore is not
  // styled.
  last.SetPos(memo->GetTextLen() - 1);
  EXPECT_FALSE(last.GetDynInfo().IsStyled());
}

TEST(OOPHighlighter, LoadingAppliesTheAttributeSetsToThePairs) {
  TOOPHighlighter h(nullptr);
  // The constructor underlines the asm pair, although its attribute set has no such style. The two
  // agree only after Loaded.
  EXPECT_EQ(+h.getStartStopKeys()->ExtItems(TOOPHighlighter::kAsmPair)->Info.Style, kStyleUnderline);
  h.getStrings()->setBackground(clWhite);  // at run time: the tables change, nothing else
  // One set serves two pairs: the string in code, 1, and the string in an asm block, 6.
  EXPECT_EQ(+h.getStartStopKeys()->ExtItems(1)->Info.Backgnd, clWhite);
  EXPECT_EQ(+h.getStartStopKeys()->ExtItems(6)->Info.Backgnd, clWhite);
  // Numbers have no entry in the tables; their set is passed on to the number highlighter.
  h.getNumbers()->setForeground(clGreen);
  EXPECT_EQ(h.getNumberHighlighter()->getForegnd(), clGreen);
  // Plays the end of reading from a form file. Loaded copies the sets into the pairs, which
  // removes the underline and keeps the purple.
  h.SetLoading(true);
  h.Loaded();
  EXPECT_EQ(+h.getStartStopKeys()->ExtItems(TOOPHighlighter::kAsmPair)->Info.Style, 0);
  EXPECT_EQ(+h.getStartStopKeys()->ExtItems(TOOPHighlighter::kAsmPair)->Info.Foregnd, clPurple);
}

TEST(OOPHighlighter, GroupChangesAskAtDesignTimeAndKeepIndividualFormats) {
  TOOPHighlighter h(nullptr);
  std::vector<std::string> asked;
  bool answer = false;
  // The hook stands in for the question to the user: it records the message and returns the
  // current value of answer, false at first, which refuses the change.
  TOOPHighlighter::ConfirmChange = [&](const std::string& Message) {
    asked.push_back(Message);
    return answer;
  };
  // An individual colour for keyword 3 (begin).
  TExtKeywordInfo begin = h.getKeywords()->GetKeyInfo(3);
  begin.Foregnd = clRed;
  h.getKeywords()->SetKeyInfo(3, begin);

  h.SetDesigning(true);
  h.getKeywordsOOP()->setStyle(TFontStyles{});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Are you sure you want to change the style of all your OOP keywords?");
  EXPECT_EQ(h.getKeywordsOOP()->getStyle(), TFontStyles{TFontStyle::fsBold});  // Cancel: stays bold
  EXPECT_EQ(+h.getKeywords()->GetKeyInfo(0).Style, kStyleBold);

  answer = true;
  h.getKeywordsASM()->setForeground(clNavy);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], "Are you sure you want to change the color of all your ASM keywords?");
  // The new colour reaches keyword 100, an ASM one, and leaves keyword 10 of the other group
  // alone.
  EXPECT_EQ(+h.getKeywords()->GetKeyInfo(100).Foregnd, clNavy);
  EXPECT_EQ(+h.getKeywords()->GetKeyInfo(10).Foregnd, -1);

  // A style change leaves the keyword's own colour; a colour change replaces it.
  h.getKeywordsOOP()->setStyle(TFontStyles{TFontStyle::fsItalic});
  EXPECT_EQ(+h.getKeywords()->GetKeyInfo(3).Style, kStyleItalic);
  EXPECT_EQ(+h.getKeywords()->GetKeyInfo(3).Foregnd, clRed);
  h.getKeywordsOOP()->setForeground(clGreen);
  EXPECT_EQ(+h.getKeywords()->GetKeyInfo(3).Foregnd, clGreen);
  // The hook is shared by the class, and the lambda refers to the locals asked and answer, so it
  // has to be cleared before they go out of scope.
  TOOPHighlighter::ConfirmChange = nullptr;
}

TEST(OOPHighlighter, IndividualFormatsInAFormFile) {
  TComponent form(nullptr);
  auto* h = new TOOPHighlighter(&form);
  h->setName("Pas1");
  TExtKeywordInfo info = h->getKeywords()->GetKeyInfo(12);
  info.Foregnd = clRed;
  info.Style = kStyleBold | kStyleUnderline;
  h->getKeywords()->SetKeyInfo(12, info);
  // The group colour reaches keyword 12 as well, so its item holds 12632256, which is silver
  // (0xC0C0C0), next to its own red, 255, and style 5, bold 1 plus underline 4. Keywords that
  // equal their group get no item.
  h->getKeywordsOOP()->setBackground(clSilver);  // the group: keywords 0..79 follow
  const std::string text = ComponentToFormText(h);
  // One item of seven integers: index, options, style, context, cursor, colours.
  EXPECT_NE(text.find("ModFormats = [ 12 2 5 1 0 12632256 255 ]"), std::string::npos) << text;

  TComponent form2(nullptr);
  auto* back = new TOOPHighlighter(&form2);
  FormTextToComponent(text, back);
  EXPECT_EQ(+back->getKeywords()->GetKeyInfo(12).Foregnd, clRed);
  EXPECT_EQ(+back->getKeywords()->GetKeyInfo(12).Style, kStyleBold | kStyleUnderline);
  // Keyword 11 has no item of its own, so its silver can only come from the group's attribute set.
  EXPECT_EQ(+back->getKeywords()->GetKeyInfo(11).Backgnd, clSilver);
  EXPECT_EQ(+back->getKeywords()->GetKeyInfo(11).Foregnd, -1);
  EXPECT_EQ(+back->getKeywords()->GetKeyInfo(200).Backgnd, clYellow);
  EXPECT_EQ(ComponentToFormText(back), text);
}

TEST(OOPHighlighter, TheOlderFormatsAreRead) {
  TComponent form(nullptr);
  auto* h = new TOOPHighlighter(&form);
  // Six integers per keyword from keyword 0 on; an index outside the table is dropped.
  const std::string text =
      "Pas1 <TOOPHighlighter> {\n"
      "  Keywords.Formats = [ 0 4 1 0 -1 255  2 1 1 0 65535 -1 ]\n"
      "  ModFormats = [ 5 2 2 1 0 -1 16711680  999 2 2 1 0 -1 0 ]\n"
      "}\n";
  // Formats has no index, so position decides: 0 4 1 0 -1 255 are options, style, context, cursor,
  // background and foreground of keyword 0, and the next six belong to keyword 1. ModFormats puts
  // the index first: 5, and then 999, which lies beyond the 246 entries.
  FormTextToComponent(text, h);
  EXPECT_EQ(+h->getKeywords()->GetKeyInfo(0).Style, 4);
  EXPECT_EQ(+h->getKeywords()->GetKeyInfo(0).Options, 0);
  EXPECT_EQ(+h->getKeywords()->GetKeyInfo(0).Foregnd, 255);
  EXPECT_EQ(+h->getKeywords()->GetKeyInfo(1).Backgnd, 65535);
  // The list of formats ends after keyword 1, so this one keeps the bold of its group.
  EXPECT_EQ(+h->getKeywords()->GetKeyInfo(2).Style, kStyleBold);  // follows its group
  EXPECT_EQ(+h->getKeywords()->GetKeyInfo(5).Foregnd, 16711680);
  EXPECT_EQ(+h->getKeywords()->GetKeyInfo(5).Style, kStyleItalic);
  EXPECT_EQ(+h->getKeywords()->GetKeyInfo(5).Scope, 0);  // scope and priority stay
}
