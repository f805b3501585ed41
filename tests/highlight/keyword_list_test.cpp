// The keyword table: records, prepared copies, list operations and its
// form-file data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "highlight/KeywordList.h"
#include "platform/Exceptions.h"
#include "platform/classes/Filer.h"
#include "text/Records.h"

namespace {

TFontStyles Bold() { return TFontStyles{TFontStyle::fsBold}; }

// The prepared copies must always follow the strings.
void ExpectPrepared(const TKeywordList& List) {
  // The loop reads a needle for each string, so unequal counts must end the helper first. The
  // assertion leaves only this function; the calling test goes on.
  ASSERT_EQ(List.Needles->Count(), List.GetCount());
  Integer longest = 0;
  bool anyNoCase = false;
  for (Integer i = 0; i < List.GetCount(); ++i) {
    const std::string s = List.Get(i);
    longest = std::max<Integer>(longest, Integer(s.size()));
    const TKeywordInfo* r = List.KeyRecord(i);
    std::string expected = s;
    // An entry without a record has no options, so its needle is expected to equal the string and
    // it does not count towards AnyNoCase.
    if (r) {
      // The unary plus passes a copy of the field's value, as the macro takes its arguments by
      // reference.
      EXPECT_EQ(+r->KeyLength, Integer(s.size()));
      if (!(r->Options & kWoMatchCase)) {
        anyNoCase = true;
        // Only a to z are raised here, so the helper suits lists in ASCII mode: with rmuAnsi a
        // keyword holding \xE9 would have the needle \xC9 and fail the comparison.
        for (char& c : expected)
          if (c >= 'a' && c <= 'z') c = char(c - 32);
      }
    }
    EXPECT_EQ(std::string(List.Needle(i)), expected) << i;
  }
  EXPECT_EQ(List.MaxKeyLength, longest);
  EXPECT_EQ(List.AnyNoCase, anyNoCase);
}

}  // namespace

TEST(KeywordList, AddKeyWordPreparesTheKeyword) {
  TKeywordList list;
  EXPECT_EQ(list.AddKeyWord("begin", 0, Bold(), 1, 0, -1, 0x0000FF), 0);
  EXPECT_EQ(list.MaxKeyLength, 5);
  // Options of 0 mean case does not matter, and such a needle is stored in upper case.
  EXPECT_STREQ(list.Needle(0), "BEGIN");
  EXPECT_EQ(+list.KeyRecord(0)->KeyLength, 5);
  EXPECT_TRUE(list.AnyNoCase);
  const TKeywordInfo info = list.getKeyInfo(0);
  EXPECT_EQ(+info.Options, 0);
  EXPECT_EQ(+info.Style, kStyleBold);
  EXPECT_EQ(+info.ContextNumber, 1);
  EXPECT_EQ(+info.Cursor, 0);
  EXPECT_EQ(+info.Backgnd, -1);
  EXPECT_EQ(+info.Foregnd, 0x0000FF);
  // The list's own record holds 5, as checked above; the copy starts zeroed and its length lies
  // beyond the copied bytes. Callers must take the length from KeyRecord.
  EXPECT_EQ(+info.KeyLength, 0) << "getKeyInfo copies only the 16 attribute bytes";
}

TEST(KeywordList, CaseRulesOfThePreparedCopies) {
  TKeywordList list;
  list.AddKeyWord("Exact", kWoMatchCase, Bold(), 1, 0, -1, -1);
  EXPECT_STREQ(list.Needle(0), "Exact");
  EXPECT_FALSE(list.AnyNoCase);
  list.Add("plain");  // no record: kept as it is and not counted as case-insensitive
  EXPECT_STREQ(list.Needle(1), "plain");
  EXPECT_FALSE(list.AnyNoCase);
  list.AddKeyWord("caf\xE9", 0, Bold(), 1, 0, -1, -1);
  // The default mode raises ASCII letters only, so \xE9 stays while "caf" becomes "CAF".
  EXPECT_STREQ(list.Needle(2), "CAF\xE9");
  list.setUpperCaseType(rmuAnsi);
  EXPECT_STREQ(list.Needle(2), "CAF\xC9");
  // A match-case needle must stay as typed whatever the mode.
  EXPECT_STREQ(list.Needle(0), "Exact");
  list.setUpperCaseType(rmuUserDefined);  // no user routine: as rmuAscii
  // Going back from \xC9 to \xE9 works only if the needles are made anew from the strings, not
  // from the previous needles.
  EXPECT_STREQ(list.Needle(2), "CAF\xE9");
  ExpectPrepared(list);
}

TEST(KeywordList, EveryChangeKeepsTheListPrepared) {
  TKeywordList list;
  list.AddKeyWord("alpha", 0, Bold(), 1, 0, -1, -1);
  list.AddKeyWord("be", kWoMatchCase, Bold(), 2, 0, -1, -1);
  list.AddKeyWord("longestword", 0, Bold(), 3, 0, -1, -1);
  ExpectPrepared(list);
  // Removes the longest keyword, so MaxKeyLength must fall from 11 to the 5 of "alpha"; a maximum
  // that only grows would fail here.
  list.Delete(2);
  ExpectPrepared(list);
  EXPECT_EQ(list.MaxKeyLength, 5);
  list.Put(1, "gamma");
  ExpectPrepared(list);
  // Inserting at the front shifts every entry, so needles and records must move along with their
  // strings.
  list.Insert(0, "x");
  ExpectPrepared(list);
  list.OnChange = [](TObject*) {};  // replaced again by the list's own handler
  // Within BeginUpdate and EndUpdate the prepared copies are not examined; the list has to be
  // consistent once the update has ended.
  list.BeginUpdate();
  list.Add("deltadelta");
  list.EndUpdate();
  ExpectPrepared(list);
  EXPECT_EQ(list.MaxKeyLength, 10);
  list.Clear();
  ExpectPrepared(list);
  EXPECT_EQ(list.MaxKeyLength, 0);
}

TEST(KeywordList, EntriesWithoutRecordReportDefaults) {
  TKeywordList list;
  list.Add("bare");
  const TKeywordInfo info = list.getKeyInfo(0);
  const TKeywordInfo zero{};
  // Compares raw bytes, so every field must be zero for an entry without a record.
  EXPECT_EQ(std::memcmp(&info, &zero, sizeof info), 0);
  EXPECT_EQ(list.KeyRecord(0), nullptr);
  TKeywordInfo set{};
  set.Options = kWoWholeWordsOnly;
  set.ContextNumber = 7;
  set.KeyLength = 99;  // not copied
  // The entry has no record yet, so setting its attributes must create one. Its KeyLength comes
  // from the string "bare", 4, and not from the 99 passed in.
  list.setKeyInfo(0, set);
  ASSERT_NE(list.KeyRecord(0), nullptr);
  EXPECT_EQ(+list.KeyRecord(0)->ContextNumber, 7);
  EXPECT_EQ(+list.KeyRecord(0)->KeyLength, 4);
}

TEST(KeywordList, AssignCopiesOnlyFromAnotherKeywordList) {
  TKeywordList a, b;
  a.AddKeyWord("one", 0, Bold(), 1, 5, 10, 20);
  a.Add("two");
  b.AddKeyWord("old", 0, Bold(), 9, 0, -1, -1);
  b.Assign(&a);
  ASSERT_EQ(b.GetCount(), 2);
  EXPECT_EQ(b.Get(0), "one");
  EXPECT_EQ(+b.getKeyInfo(0).Foregnd, 20);
  // Shared records would let a change or deletion in one list reach into the other.
  EXPECT_NE(b.KeyRecord(0), a.KeyRecord(0)) << "records are copied, not shared";
  // A missing record stays missing in the copy, unlike after reading a form, where each entry gets
  // one.
  EXPECT_EQ(+b.KeyRecord(1), nullptr);
  ExpectPrepared(b);

  TStringList other;
  other.Add("ignored");
  b.Assign(&other);
  // A plain string list carries no attributes; assigning it must neither add its strings nor clear
  // the two entries.
  EXPECT_EQ(+b.GetCount(), 2);
}

TEST(KeywordList, FormFileRoundTrip) {
  TKeywordList list;
  list.AddKeyWord("begin", kWoWholeWordsOnly, Bold(), 1, -21, -1, 0xFF);
  // Negative numbers, combined options and all six low style bits check that the form keeps signs
  // and whole bit sets.
  list.AddKeyWord("End", kWoMatchCase | kWoContextOnly, TFontStyles::FromBits(0x3F), -5, 3, 0x123456, -1);
  list.Add("bare");
  const std::string text = PersistentToFormText(&list, "TKeywordList");
  TKeywordList back;
  // This entry must be gone after reading: the form's entries replace the list and are not
  // appended.
  back.AddKeyWord("stale", 0, Bold(), 1, 0, -1, -1);
  FormTextToPersistent(text, &back);
  ASSERT_EQ(back.GetCount(), 3);
  for (Integer i = 0; i < 3; ++i) {
    EXPECT_EQ(back.Get(i), list.Get(i));
    const TKeywordInfo a = list.getKeyInfo(i), b = back.getKeyInfo(i);
    // Only the attribute bytes are compared. For "bare" both sides are zero, though one list has
    // no record for it and the other has a zeroed one.
    EXPECT_EQ(std::memcmp(&a, &b, kKeywordAttrSize), 0) << i;
  }
  EXPECT_NE(back.KeyRecord(2), nullptr) << "read entries always get a record";
  ExpectPrepared(back);
  // The length is not among the values of a form entry, so reading must work it out again from
  // "begin".
  EXPECT_EQ(+back.KeyRecord(0)->KeyLength, 5);
}

TEST(KeywordList, EmptyListWritesNothing) {
  TKeywordList list;
  const std::string text = PersistentToFormText(&list, "TKeywordList");
  EXPECT_EQ(text.find("Strings"), std::string::npos) << text;
}

TEST(KeywordList, MalformedFormDataRaisesAndKeepsTheList) {
  // A whole entry is a string followed by six integers; each text breaks that pattern, or the list
  // around it, at a different point.
  const std::string bad[] = {
      "<TKeywordList> { Strings = [ \"a\" 0 0 1 0 -1 ] }",                // an attribute missing
      "<TKeywordList> { Strings = [ \"a\" 0 0 1 0 -1 -1 \"b\" 0 ] }",     // second entry cut short
      "<TKeywordList> { Strings = [ 5 0 0 1 0 -1 -1 ] }",                 // keyword not a string
      "<TKeywordList> { Strings = [ \"a\" \"x\" 0 1 0 -1 -1 ] }",         // options not an integer
      "<TKeywordList> { Strings = \"a\" }",                               // not a list
      "<TKeywordList> { Strings = [ \"a\" 0 0 1 0 -1 -1 ",                // unterminated
  };
  for (const std::string& text : bad) {
    TKeywordList list;
    list.AddKeyWord("keep", 0, Bold(), 4, 0, -1, -1);
    // The second text holds a complete first entry, so storing entries while they are read would
    // already have changed the list. The whole value must be read before "keep" is replaced.
    EXPECT_THROW(FormTextToPersistent(text, &list), EReadError) << text;
    ASSERT_EQ(list.GetCount(), 1) << text;
    EXPECT_EQ(list.Get(0), "keep");
    EXPECT_EQ(+list.getKeyInfo(0).ContextNumber, 4);
    ExpectPrepared(list);
  }
}
