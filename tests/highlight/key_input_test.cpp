// Keywords and start-stop keys that matching and parsing cannot hold are
// refused where they come in, with a clear error and the lists unchanged:
// a NUL in a keyword or key, a start or stop key longer than the 8-bit key
// lengths of the dynamic records allow.
#include <string>

#include "HighlightFixture.h"
#include "platform/Exceptions.h"
#include "platform/classes/Filer.h"

namespace {

// The bar after each keyword makes the count visible too: an empty entry would still add one.
std::string Keywords(TKeywordList& L) {
  std::string s;
  for (Integer i = 0; i < L.GetCount(); ++i) s += L.Get(i) + "|";
  return s;
}

// Writes a pair as start key, space, stop key and bar, so the single pair of the cases below reads
// "{ }|".
std::string Pairs(TStartStopKeyList& L) {
  std::string s;
  for (Integer i = 0; i < L.Count; ++i) s += L.Items(i)->getStartKey() + " " + L.Items(i)->getStopKey() + "|";
  return s;
}

// The explicit length is needed because a string built from the pointer alone would end at the
// NUL, after "ab". The literal is split after \x05 since the hex escape would otherwise take in
// the following letters c to f.
const std::string kNul("ab\0\x05" "cdefgh", 9);

}  // namespace

TEST(KeywordInput, ANulIsRefusedByEveryWayIn) {
  TKeywordList list;
  list.AddKeyWord("end", 0, hl::Styles(0), 1, 0, -1, -1);
  EXPECT_THROW(list.AddKeyWord(kNul, 0, hl::Styles(0), 1, 0, -1, -1), EListError);
  EXPECT_THROW(list.Add(kNul), EListError);
  EXPECT_THROW(list.Insert(0, kNul), EListError);
  EXPECT_THROW(list.Put(0, kNul), EListError);
  // Checked after all four refusals: neither the strings nor the longest length, 3 for "end", may
  // show a trace of the refused keyword.
  EXPECT_EQ(Keywords(list), "end|");
  EXPECT_EQ(list.MaxKeyLength, 3);
  try {
    list.Add(kNul);
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "Keyword holds a NUL character");
  }
}

TEST(KeywordInput, AFormKeywordWithANulIsAReadErrorAndMatchingStaysSound) {
  auto memo = hl::MakeMemo("xx ab");
  memo->getKeywords()->AddKeyWord("xx", 0, hl::Styles(hl::kBold), 5, 0, -1, -1);
  try {
    // The doubled backslashes leave the escapes in the form text, so the NUL first arises when the
    // form reader decodes the string.
    FormTextToComponent("<TRiloMemo> {\n  Keywords.Strings = [ \"ab\\x00\\x05cdefgh\" 1 0 5 0 -1 -1 ]\n}\n", memo.get());
    FAIL() << "a keyword with a NUL was read";
  } catch (const EReadError& e) {
    // Column 24 is the opening quote of the keyword, so the position names the value and not the
    // property.
    EXPECT_EQ(e.Message(), "Invalid property value: keyword holds a NUL character at line 2, column 24");
  }
  EXPECT_EQ(Keywords(*memo->getKeywords()), "xx|");
  // Matching runs after the failed read to show that the earlier keyword still works: "xx" gives
  // 55, and "ab", the part before the NUL, is not matched.
  hl::Rehighlight(*memo);
  EXPECT_EQ(hl::ContextMap(*memo), "55...");
  EXPECT_TRUE(hl::RecordsSound(*memo));
}

TEST(StartStopKeyInput, KeysAreRefusedWhenTheyCannotBeHeld) {
  // 254 and not 255, because a whole-word start key is recorded with one more character for its
  // delimiter and the sum must fit in 8 bits.
  const std::string longest(254, '/');
  struct Case {
    const char* what;
    std::string start, stop;
    const char* error;  // nullptr: accepted
  } cases[] = {
      {"keys of the longest length", longest, longest, nullptr},
      {"a start key one longer", longest + "/", "*/", "Start key is longer than 254 characters"},
      {"a stop key one longer", "/*", longest + "*", "Stop key is longer than 254 characters"},
      {"a start key whose length wraps 16 bits", std::string(65537, '/'), "*", "Start key is longer than 254 characters"},
      {"a NUL in the start key", std::string("a\0b", 3), "b", "Start key holds a NUL character"},
      {"a NUL in the stop key", "a", std::string("\0", 1), "Stop key holds a NUL character"},
  };
  // Each case gets a fresh list with one valid pair, so a refusal can be told from a list that was
  // emptied. The 65537-character key guards the order of check and narrowing: cut to 16 bits its
  // length would be 1 and pass.
  for (const Case& c : cases) {
    TStartStopKeyList list;
    list.AddStartStopKey("{", "}", 0, hl::Styles(0), 1, 0, -1, -1, false);
    const Integer maxStart = list.MaxStartKeyLen;
    try {
      list.AddStartStopKey(c.start, c.stop, 0, hl::Styles(0), 1, 0, -1, -1, false);
      // Reached only if the pair was accepted, so a case that expects an error fails here when
      // nothing is thrown.
      EXPECT_EQ(c.error, nullptr) << c.what;
      EXPECT_EQ(list.Count, 2) << c.what;
      EXPECT_EQ(list.Items(1)->StartKeyLen, Smallint(c.start.size())) << c.what;
    } catch (const EListError& e) {
      ASSERT_NE(c.error, nullptr) << c.what << ": " << e.Message();
      EXPECT_EQ(e.Message(), c.error) << c.what;
      EXPECT_EQ(Pairs(list), "{ }|") << c.what;
      // The longest start key length must not have been raised before the refusal.
      EXPECT_EQ(list.MaxStartKeyLen, maxStart) << c.what;
    }
  }
}

TEST(StartStopKeyInput, TheLongestKeysParseWithTheirDelimiterCounted) {
  // Whole words: the record counts one more for the delimiter after the
  // start key, 255, which its 8-bit field still holds.
  const std::string key(254, 'k');
  auto memo = hl::MakeMemo("a " + key + " b end c");
  memo->getStartStopKeys()->AddStartStopKey(key, "end", kWoWholeWordsOnly | kWoMatchCase, hl::Styles(0), 3, 0, -1, -1,
                                            false);
  hl::Rehighlight(*memo);
  // The region covers the 254 characters of the key and the six of " b end", 260 in all; "a "
  // before it and " c" after it stay plain.
  EXPECT_EQ(hl::ContextMap(*memo), ".." + std::string(254 + 6, '3') + "..");
  const ParInfo* par = memo->GetParPtr(0);
  ASSERT_GE(par->DynCount, 1);
  EXPECT_EQ(par->Dyns[0].StartKeyLen, 255);
  EXPECT_TRUE(hl::RecordsSound(*memo));
}

TEST(StartStopKeyInput, AFormWithAnOverlongKeyIsAReadErrorAndWritesBack) {
  auto memo = hl::MakeMemo("a //// b */ c");
  memo->getStartStopKeys()->AddStartStopKey("/*", "*/", 0, hl::Styles(0), 1, 0, -1, -1, false);
  // 40000 does not fit a signed 16-bit length either, so the check has to see the full size of the
  // string.
  const std::string form =
      "<TRiloMemo> {\n  StartStopKeys.Keys = [ \"" + std::string(40000, '/') + "\" \"*/\" 0 0 1 0 -1 -1 false ]\n}\n";
  try {
    FormTextToComponent(form, memo.get());
    FAIL() << "an over-long start key was read";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Invalid property value: start key is longer than 254 characters at line 2, column 26");
  }
  EXPECT_EQ(Pairs(*memo->getStartStopKeys()), "/* */|");
  // Writing the component after the refused read shows that its pairs are still in a state that
  // can be stored.
  EXPECT_NO_THROW(ComponentToFormText(memo.get()));
  // Here the stop key is the faulty one, and it too must leave the existing pair alone.
  const std::string nul = "<TRiloMemo> {\n  StartStopKeys.Keys = [ \"{\" \"\\x00\" 0 0 1 0 -1 -1 false ]\n}\n";
  EXPECT_THROW(FormTextToComponent(nul, memo.get()), EReadError);
  EXPECT_EQ(Pairs(*memo->getStartStopKeys()), "/* */|");
}
