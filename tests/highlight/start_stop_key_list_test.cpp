// The start-stop pair table and the record array it is built on.
#include <gtest/gtest.h>

#include <string>

#include "highlight/StartStopKeyList.h"
#include "platform/Exceptions.h"
#include "platform/classes/Filer.h"
#include "text/Records.h"

namespace {

TFontStyles Italic() { return TFontStyles{TFontStyle::fsItalic}; }

}  // namespace

TEST(DynArray, CountCapacityAndRange) {
  TStartStopKeyList list;
  EXPECT_EQ(list.RecordSize, sizeof(StartStopInfo));
  // Together the three checks pin Stride to RecordSize rounded up to a multiple of 16: it is such
  // a multiple, never smaller than the record, and less than 16 bytes larger. A 40-byte record,
  // for example, would need a stride of 48.
  EXPECT_EQ(list.Stride % 16, 0);
  EXPECT_GE(list.Stride, list.RecordSize);
  EXPECT_LT(list.Stride - list.RecordSize, 16);
  // A negative count ends as an empty list instead of raising, so index 0 stays out of range until
  // the first pair is added.
  list.SetCount(-5);
  EXPECT_EQ(list.Count, 0);
  EXPECT_THROW(list.getPointer(0), ERangeError);
  list.AddStartStopKey("a", "b", 0, Italic(), 1, 0, -1, -1, false);
  EXPECT_NO_THROW(list.getPointer(0));
  EXPECT_THROW(list.getPointer(1), ERangeError);
  EXPECT_THROW(list.getPointer(-1), ERangeError);
  // Only the message is checked here. That index 1 raises at all is settled by EXPECT_THROW above,
  // since this block would pass silently if nothing were thrown.
  try {
    list.getPointer(1);
  } catch (const ERangeError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds");
  }
  // This is the smallest capacity whose size in bytes no longer fits a signed 32-bit integer. With
  // a stride of 48 it would be 44739243 records, or 2147483664 bytes; the request has to raise
  // rather than wrap to a small allocation.
  EXPECT_THROW(list.SetCapacity(2147483647 / list.Stride + 1), EOutOfMemory);
}

TEST(StartStopKeyList, AddKeepsKeysAndFindsSameStart) {
  TStartStopKeyList list;
  EXPECT_EQ(list.AddStartStopKey("(*", "*)", 0, Italic(), 1, 0, -1, -1, false), 0);
  const StartStopInfo* p = list.Items(0);
  EXPECT_EQ(p->getStartKey(), "(*");
  EXPECT_EQ(p->getStopKey(), "*)");
  EXPECT_STREQ(p->StartKeyBuf, "(*");
  // -1 means that no earlier pair has the same start. The unary plus hands EXPECT_EQ a promoted
  // copy, so its reference parameters do not bind to the field itself.
  EXPECT_EQ(+p->SameStartAs, -1);
  // The stop key plays no part in the comparison: equal start key and options are enough to link
  // this pair to index 0.
  EXPECT_EQ(list.AddStartStopKey("(*", "end", 0, Italic(), 2, 0, -1, -1, false), 1);
  EXPECT_EQ(+list.Items(1)->SameStartAs, 0);
  // Different options: not the same start.
  list.AddStartStopKey("(*", "x", kWoMatchCase, Italic(), 3, 0, -1, -1, false);
  EXPECT_EQ(+list.Items(2)->SameStartAs, -1);
  // Same prepared key from a different spelling.
  list.AddStartStopKey("rem", "", 0, Italic(), 4, 0, -1, -1, true);
  list.AddStartStopKey("REM", "z", 0, Italic(), 5, 0, -1, -1, true);
  EXPECT_EQ(+list.Items(4)->SameStartAs, 3);
  EXPECT_EQ(list.MaxStartKeyLen, 3);
  EXPECT_FALSE(list.Prepared);
}

TEST(StartStopKeyList, CaseInsensitivePairsAreStoredInCapitals) {
  TStartStopKeyList list;
  list.AddStartStopKey("Rem", "", 0, Italic(), 1, 0, -1, -1, true);
  const StartStopInfo* p = list.Items(0);
  EXPECT_STREQ(p->StartKeyBuf, "REM");
  EXPECT_EQ(+p->StopKeyLen, 0);
  EXPECT_STREQ(p->StopKeyBuf, "");
  EXPECT_EQ(p->getStartKey(), "Rem");

  // The form text carries the stored capitals and not the spelling that was passed in, so after
  // reading back even getStartKey returns REM.
  TStartStopKeyList back;
  FormTextToPersistent(PersistentToFormText(&list, "TStartStopKeyList"), &back);
  ASSERT_EQ(back.Count, 1);
  EXPECT_EQ(back.Items(0)->getStartKey(), "REM");
  EXPECT_TRUE(back.Items(0)->ParagraphBound);
}

TEST(StartStopKeyList, UpperCaseTypeConvertsOnlyCaseInsensitivePairs) {
  TStartStopKeyList list;
  list.AddStartStopKey("caf\xE9", "\xE9nd", 0, Italic(), 1, 0, -1, -1, false);
  list.AddStartStopKey("caf\xE9", "x", kWoMatchCase, Italic(), 1, 0, -1, -1, false);
  EXPECT_STREQ(list.Items(0)->StartKeyBuf, "CAF\xE9");
  list.setUpperCaseType(rmuAnsi);
  EXPECT_STREQ(list.Items(0)->StartKeyBuf, "CAF\xC9");
  EXPECT_STREQ(list.Items(0)->StopKeyBuf, "\xC9ND");
  EXPECT_STREQ(list.Items(1)->StartKeyBuf, "caf\xE9");
  // Capitalizing \xC9 could not bring \xE9 back, so the buffers must be rebuilt from the spelling
  // first given and not from their current contents.
  list.setUpperCaseType(rmuAscii);
  EXPECT_STREQ(list.Items(0)->StartKeyBuf, "CAF\xE9");
  EXPECT_EQ(list.Items(0)->getStartKey(), "caf\xE9");
}

// Clear leaves MaxStartKeyLen at 5, the length of the longest key added before, so afterwards it
// is an upper bound and not the length of a stored key.
TEST(StartStopKeyList, ClearKeepsRoomForTwoAndTheLongestKey) {
  TStartStopKeyList list;
  for (int i = 0; i < 5; ++i) list.AddStartStopKey(std::string(size_t(i + 1), 'k'), "s", 0, Italic(), 1, 0, -1, -1, false);
  list.Clear();
  EXPECT_EQ(list.Count, 0);
  EXPECT_EQ(list.Capacity, 2);
  EXPECT_EQ(list.MaxStartKeyLen, 5);
}

TEST(StartStopKeyList, FormFileRoundTrip) {
  TStartStopKeyList list;
  list.AddStartStopKey("/*", "*/", kWoMatchCase, Italic(), 3, -21, 0xFFFFFF, 0x808080, false);
  list.AddStartStopKey("begin", "end", kWoWholeWordsOnly, TFontStyles::FromBits(0x21), -1, 5, -1, -1, true);
  TStartStopKeyList back;
  // Reading replaces the contents instead of appending: this pair must be gone afterwards, leaving
  // a count of 2 and not 3.
  back.AddStartStopKey("stale", "x", 0, Italic(), 1, 0, -1, -1, false);
  FormTextToPersistent(PersistentToFormText(&list, "TStartStopKeyList"), &back);
  ASSERT_EQ(back.Count, 2);
  const StartStopInfo* a = back.Items(0);
  EXPECT_EQ(a->getStartKey(), "/*");
  EXPECT_EQ(a->getStopKey(), "*/");
  EXPECT_EQ(+a->Options, kWoMatchCase);
  EXPECT_EQ(+a->Style, kStyleItalic);
  EXPECT_EQ(+a->ContextNumber, 3);
  EXPECT_EQ(+a->Cursor, -21);
  EXPECT_EQ(+a->Backgnd, 0xFFFFFF);
  EXPECT_EQ(+a->Foregnd, 0x808080);
  EXPECT_FALSE(a->ParagraphBound);
  const StartStopInfo* b = back.Items(1);
  // Without kWoMatchCase the second pair comes back in capitals, while its style bits and
  // paragraph binding survive unchanged.
  EXPECT_EQ(b->getStartKey(), "BEGIN");
  EXPECT_EQ(b->getStopKey(), "END");
  EXPECT_EQ(+b->Style, 0x21);
  EXPECT_TRUE(b->ParagraphBound);
  EXPECT_FALSE(back.Prepared);
}

// Each pair takes nine values: two strings, six numbers and a boolean. A reader must not touch the
// existing pairs until the whole list has proved well formed, because every failure here has to
// leave the one old pair in place.
TEST(StartStopKeyList, MalformedFormDataRaisesAndKeepsThePairs) {
  const std::string bad[] = {
      "<TStartStopKeyList> { Keys = [ \"/*\" \"*/\" 0 0 1 0 -1 -1 ] }",        // boolean missing
      "<TStartStopKeyList> { Keys = [ \"/*\" \"*/\" 0 0 1 0 -1 -1 7 ] }",      // not a boolean
      "<TStartStopKeyList> { Keys = [ \"/*\" 1 0 0 1 0 -1 -1 false ] }",       // stop key not a string
      "<TStartStopKeyList> { Keys = 3 }",
  };
  for (const std::string& text : bad) {
    TStartStopKeyList list;
    list.AddStartStopKey("keep", "me", 0, Italic(), 9, 0, -1, -1, false);
    EXPECT_THROW(FormTextToPersistent(text, &list), EReadError) << text;
    ASSERT_EQ(list.Count, 1) << text;
    EXPECT_EQ(list.Items(0)->getStartKey(), "keep");
    EXPECT_EQ(+list.Items(0)->ContextNumber, 9);
  }
}
