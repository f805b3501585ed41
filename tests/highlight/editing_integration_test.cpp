// Highlighting as text is edited: re-parsing after a change, propagation of a
// new start key down the text, and DynText / SetDynText round trips.
#include <cstring>

#include "HighlightFixture.h"

using hl::ContextMap;
using hl::MakeMemo;
using hl::RecordsSound;
using hl::Styles;

namespace {

// An empty selection at Pos makes SetSelTextBuf insert Text there without replacing anything.
void Type(TRiloMemo& Memo, Integer Pos, const char* Text) {
  Memo.setSelStart(Pos);
  Memo.setSelLength(0);
  Memo.SetSelTextBuf(Text);
}

// Skips the head of a DynText string to reach its text: a 4-byte record count, then 64 bytes for
// each record. With a count of 2 the text begins at byte 4 + 128 = 132. S must hold at least the
// count.
std::string TextPart(const std::string& S) {
  Integer n = 0;
  std::memcpy(&n, S.data(), 4);
  return S.substr(4 + 64 * size_t(n));
}

// Breaks go between paragraphs and none follows the last, so a count of 2 gives "int x0", a break
// and "int x1", and a caller can append its own last paragraph.
std::string Paragraphs(int Count) {
  std::string s;
  for (int i = 0; i < Count; ++i) s += (i ? "\r\n" : "") + std::string("int x") + std::to_string(i);
  return s;
}

}  // namespace

TEST(EditingHighlight, StartKeyTypedAtTheTopPropagatesAsParagraphsAreParsed) {
  auto memo = MakeMemo(Paragraphs(30) + "\r\nend */ int");
  memo->getStartStopKeys()->AddStartStopKey("/*", "*/", 0, Styles(0), 1, 0, -1, -1, false);
  memo->getKeywords()->AddKeyWord("int", kWoWholeWordsOnly, Styles(hl::kBold), 2, 0, -1, -1);
  hl::Rehighlight(*memo);
  ASSERT_EQ(ContextMap(*memo).substr(0, 6), "222...");
  Type(*memo, 0, "/*");
  ASSERT_TRUE(RecordsSound(*memo));
  EXPECT_EQ(ContextMap(*memo).substr(0, 9), "11111111|") << "the edited paragraph is re-parsed at once";
  const Integer last = memo->GetParCount() - 1;
  // Parsing one paragraph at a time shows the hand-over: paragraph k can start inside the region
  // only if the state at the end of k - 1 reached it.
  for (Integer k = 1; k <= last; ++k) {
    memo->ParseStartStopNow(k);
    EXPECT_TRUE(memo->GetParPtr(k)->StartDynState->IsRegion()) << k;
  }
  hl::HighlightAll(*memo);
  const std::string map = ContextMap(*memo);
  EXPECT_EQ(map.substr(map.rfind('|')), "|111111.222") << "the region ends at the stop key";
  // Counted from the last '|', six region characters and one space put the first 2 at offset 8. An
  // earlier 2 would mean an "int" was matched inside the comment.
  EXPECT_EQ(map.find('2'), map.rfind('|') + 8) << "no keyword inside the comment";
  // Removing the start key hands the old state down again.
  memo->setSelStart(0);
  memo->setSelLength(2);
  memo->SetSelTextBuf("");
  // Only the last paragraph is named here, unlike the loop above.
  memo->ParseStartStopNow(last);
  hl::HighlightAll(*memo);
  EXPECT_EQ(ContextMap(*memo).substr(0, 6), "222...");
  EXPECT_TRUE(RecordsSound(*memo));
}

TEST(EditingHighlight, StopKeyTypedClosesTheRegion) {
  auto memo = MakeMemo("a /* b c d");
  memo->getStartStopKeys()->AddStartStopKey("/*", "*/", 0, Styles(0), 1, 0, -1, -1, false);
  hl::Rehighlight(*memo);
  ASSERT_EQ(ContextMap(*memo), "..11111111");
  Type(*memo, 6, "*");
  Type(*memo, 7, "/");
  EXPECT_EQ(ContextMap(*memo), "..111111....");
  EXPECT_TRUE(RecordsSound(*memo));
}

TEST(EditingHighlight, DynTextRoundTripsStoreRegionsAsUserRecords) {
  auto memo = MakeMemo("x /* c */ int y\r\nz int");
  memo->getStartStopKeys()->AddStartStopKey("/*", "*/", 0, Styles(0), 1, 0, -1, -1, false);
  memo->getKeywords()->AddKeyWord("int", 0, Styles(hl::kBold), 2, 0, -1, -1);
  hl::Rehighlight(*memo);
  // The end position is exclusive: 19 to 20 covers just the "i" of the second "int", so the map
  // reads 7 there and 2 for the remaining "nt".
  memo->SetDynStyle(19, 20, Styles(0), false, 7, 0, -1, -1);
  const std::string original = ContextMap(*memo);
  ASSERT_EQ(original, "..1111111.222..|..722");
  // Starting at 2 leaves out "x ", so the saved text begins exactly at the region's start key.
  const std::string saved = memo->DynText(2, memo->GetTextLen());

  auto target = MakeMemo("AB");
  target->SetDynText(1, 1, saved);
  EXPECT_EQ(ContextMap(*target), ".1111111.222..|..722.");
  // The target has no pairs or keywords of its own, so parsing could not have made these spans;
  // they must come from the saved string and appear at user level.
  EXPECT_EQ(hl::LevelMap(*target), ".uuuuuuu.uuu..|..uuu.");
  EXPECT_TRUE(RecordsSound(*target));
  // The copy's own DynText holds the same text and the same styles.
  const std::string again = target->DynText(1, target->GetTextLen() - 1);
  EXPECT_EQ(TextPart(again), TextPart(saved));
  auto third = MakeMemo("");
  third->SetDynText(0, 0, again);
  // Dropping the first and last characters removes the dots of "A" and "B", which the second
  // DynText left out.
  EXPECT_EQ(ContextMap(*third), ContextMap(*target).substr(1, ContextMap(*target).size() - 2));
}

TEST(EditingHighlight, SetDynTextWithAnEmptyStringDoesNothing) {
  auto memo = MakeMemo("abc");
  // The range 0 to 3 covers the whole text, so treating the empty string as a replacement would
  // leave a length of 0.
  memo->SetDynText(0, 3, "");
  EXPECT_EQ(memo->GetParPtr(0)->Length, 3);
}
