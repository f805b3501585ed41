// The native stream: the bytes written for known memos, what loading makes
// of a stream, and save -> load -> save over generated styled documents.
#include <gtest/gtest.h>

#include "io/MemoFixture.h"
#include "io/StyledFixture.h"

namespace {

using namespace styled;

// Built by count, because a std::string made from a plain literal would stop at its first NUL.
std::string Zeros(size_t N) { return std::string(N, '\0'); }

// The expected bytes are put together by hand, so a mistake that saving and loading share still
// shows here. A 16-byte header comes first, then for each paragraph 20 bytes of numbers, 36 bytes
// per line and the text. For "ab\r\nc" the header gives 5 characters (2 + 2 for the break + 1),
// and "c" is stored with length 1 and offset 4, past "ab" and its break. A style carried into a
// paragraph is the byte at offset 28 of its line.
TEST(NativeStream, BytesOfKnownMemos) {
  struct Case {
    const char* name;
    std::string text;  // loaded as plain text
    std::string bytes;
  } cases[] = {
      {"empty memo", "",
       Int32(0) + Int32(1) + Int32(0) + Int32(1) +                      // header
           Int32(0) + Int32(0) + Int32(0) + Int32(0) + Int32(1) + Zeros(36)},
      {"two paragraphs", "ab\r\nc",
       Int32(5) + Int32(2) + Int32(0) + Int32(2) +                      //
           Int32(2) + Int32(0) + Int32(0) + Int32(0) + Int32(1) +        // "ab"
           Int32(0) + Int32(2) + Zeros(28) + "ab" +                      //
           Int32(1) + Int32(1) + Int32(4) + Int32(0) + Int32(1) +        // "c"
           Int32(0) + Int32(1) + Zeros(28) + "c"},
      {"bold code carried to the next line start", "\x02x\r\n",
       Int32(4) + Int32(2) + Int32(0) + Int32(2) +                      //
           Int32(2) + Int32(0) + Int32(0) + Int32(0) + Int32(1) +        //
           Int32(0) + Int32(2) + Zeros(28) + "\x02x" +                   //
           Int32(0) + Int32(1) + Int32(4) + Int32(0) + Int32(1) +        // empty, starts bold
           Zeros(28) + std::string(1, '\x01') + Zeros(7)},
  };
  for (const Case& c : cases) {
    TTestMemo m;
    LoadBytes(m, c.text);
    EXPECT_EQ(SaveNative(m), c.bytes) << c.name;
  }
}

TEST(NativeStream, RecordsAreWrittenByteForByteAfterTheLines) {
  TTestMemo m;
  LoadBytes(m, "abc");
  // The first two arguments are start and stop, so only the "b" is styled. That takes two records
  // of 60 bytes: one opens the style at 1, the other ends it at 2.
  m.SetDynStyle(1, 2, TFontStyles::FromBits(kStyleBold), false, 7, 3, clRed, clBlue);
  const std::string s = SaveNative(m);
  // 16 + 20 + 36 + 120 + 3 = 195 bytes. Asserted, since the fixed offsets below would read outside
  // a shorter string.
  ASSERT_EQ(s.size(), 16u + 20u + 36u + 2 * 60u + 3u);
  EXPECT_EQ(s.substr(16 + 12, 4), Int32(2));  // DynCount
  // The records start at 72, behind the paragraph's only line; the second one starts at 132.
  const size_t r = 16 + 20 + 36;
  EXPECT_EQ(s.substr(r, 4), Int32(1));                  // Start
  EXPECT_EQ(Byte(s[r + 4]), 0x81);                      // bold, styled
  EXPECT_EQ(Byte(s[r + 5]), 0xFF);                      // Level -1
  EXPECT_EQ(s.substr(r + 8, 4), Int32(clRed));          // Backgnd
  EXPECT_EQ(s.substr(r + 12, 4), Int32(clBlue));        // Foregnd
  EXPECT_EQ(s.substr(r + 16, 4), Int32(7));             // Context
  EXPECT_EQ(s.substr(r + 20, 2), std::string("\x03\x00", 2));  // Cursor
  EXPECT_EQ(s.substr(r + 60, 4), Int32(2));             // the record restoring the plain state
  EXPECT_EQ(Byte(s[r + 64]) & 0x80, 0);
  EXPECT_EQ(s.substr(s.size() - 3), "abc");
}

TEST(NativeStream, LoadingRestoresTextLinesRecordsAndStartStates) {
  const DynInfoRec region = Record(2, 0xC2, clGreen, clYellow, 4);
  const std::vector<TPar> pars = {
      {"one two", {Line(0, 4, 0, 0, 32), Line(4, 7, 0, 0, 24)}, {}},
      {"/* x", {}, {region}},
      {"y */", {}, {Record(4, 0)}},
      {"", {}, {}},
  };
  TTestMemo m;
  m.SetTextBuf("old text that goes away");
  // A colour on the old paragraph shows that loading starts from fresh records: every colour must
  // read -1 afterwards.
  m.GetParPtr(0)->Foregnd = clRed;
  LoadNative(m, NativeStream(pars, 123));
  ASSERT_EQ(m.GetParCount(), 4);
  EXPECT_EQ(Paragraphs(m), (std::vector<std::string>{"one two", "/* x", "y */", ""}));
  // Each break counts as two characters and the last paragraph is empty, which gives 21.
  EXPECT_EQ(m.TextLength, 7 + 2 + 4 + 2 + 4 + 2);
  EXPECT_EQ(m.TotalLines, 5);
  EXPECT_EQ(m.getWidestLineWidth(), 123);
  EXPECT_NO_THROW(m.CheckIntegrity());
  EXPECT_EQ(m.GetParPtr(0)->LineCount, 2);
  EXPECT_EQ(m.GetParPtr(0)->Line(1).TextWidth, 24);
  EXPECT_EQ(m.ParFirstLine(3), 4);
  for (Integer i = 0; i < 4; ++i) {
    EXPECT_EQ(m.GetParPtr(i)->Foregnd, -1);
    EXPECT_EQ(m.GetParPtr(i)->Backgnd, -1);
    EXPECT_TRUE(m.GetParPtr(i)->Formatted);
    EXPECT_TRUE(m.GetParPtr(i)->StartStopParsed);
  }
  // The first paragraph starts plain; after a paragraph with records the
  // next ones start in a copy of its last record.
  EXPECT_FALSE(m.GetParPtr(0)->StartDynState->IsStyled());
  // Compares pointers: without records in between, both paragraphs share one state object.
  EXPECT_EQ(m.GetParPtr(1)->StartDynState, m.GetParPtr(0)->StartDynState);
  // Paragraph 2 opens inside the region that paragraph 1 left open. Its own unstyled record at 4
  // closes it, so paragraph 3 starts plain again.
  EXPECT_TRUE(SameDynState(*m.GetParPtr(2)->StartDynState, region));
  EXPECT_EQ(m.GetParPtr(2)->StartDynState->Context, 4);
  EXPECT_FALSE(m.GetParPtr(3)->StartDynState->IsStyled());
  EXPECT_EQ(m.GetParPtr(1)->DynCapacity, 1);
}

TEST(NativeStream, LoadingPutsEverythingAtZeroAndFiresNothing) {
  TTestMemo m;
  m.SetTextBuf("some\r\ntext here");
  m.setSelStart(7);
  m.setSelLength(3);
  // A navigator besides the memo's own ones must be moved to 0 too, or it would keep a position in
  // text that is gone.
  TRiloNavigator other(&m);
  other.SetPos(9);
  // Setting the text marked the memo as modified. Cleared here, so that the check below shows the
  // native load leaves the flag alone, unlike a plain text load.
  m.setModified(false);
  int changes = 0, parses = 0;
  m.OnChange = [&](TObject*) { ++changes; };
  m.OnParse = [&](TObject*, Integer, Integer) { ++parses; };
  LoadNative(m, NativeStream({{"first", {}, {}}, {"second", {}, {}}}));
  EXPECT_EQ(m.getSelStart(), 0);
  EXPECT_EQ(m.getSelLength(), 0);
  EXPECT_EQ(other.Pos, 0);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(parses, 0);
  EXPECT_FALSE(m.getModified());
  EXPECT_FALSE(m.getCanUndo());
  // The loaded text is usable right away.
  m.setSelStart(5);
  m.SetSelTextBuf("!");
  EXPECT_EQ(Paragraphs(m), (std::vector<std::string>{"first!", "second"}));
  EXPECT_NO_THROW(m.CheckIntegrity());
}

TEST(NativeStream, ReformatMarksTheTextForLayout) {
  TTestMemo m;
  LoadNative(m, NativeStream({{"abc", {}, {}}}), true);
  // The memo has no window to lay the text out for, so the paragraph stays unformatted and the
  // widest width is 0 until a layout is made.
  EXPECT_FALSE(m.GetParPtr(0)->Formatted);
  EXPECT_EQ(m.getWidestLineWidth(), 0);
}

// Content and bytes are both compared, because equal bytes alone would not reveal something that
// saving leaves out. The seed in the message is enough to rebuild a failing document.
TEST(NativeStream, SaveLoadSaveIsAFixpointOverStyledDocuments) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    TRiloMemo source(nullptr);
    MakeStyledDocument(source, seed);
    const std::string first = SaveNative(source);
    TRiloMemo copy(nullptr);
    LoadNative(copy, first);
    ASSERT_TRUE(SameContent(source, copy)) << "seed " << seed;
    EXPECT_NO_THROW(copy.CheckIntegrity()) << "seed " << seed;
    EXPECT_EQ(SaveNative(copy), first) << "seed " << seed;
  }
}

TEST(NativeStream, TheGeneratedDocumentsCarryWhatTheFormatStores) {
  // Guards the fixpoint test above against documents too plain to prove it.
  int lines = 0, records = 0, regions = 0, users = 0;
  // Must cover the same seeds as the fixpoint test, or the counts say nothing about its documents.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    TRiloMemo m(nullptr);
    MakeStyledDocument(m, seed);
    for (Integer i = 0; i < m.GetParCount(); ++i) {
      const ParInfo* p = m.GetParPtr(i);
      // Adds 1 for a paragraph of several lines, so this counts paragraphs, not lines.
      lines += p->LineCount > 1;
      records += p->DynCount;
      for (Integer k = 0; k < p->DynCount; ++k) {
        regions += p->Dyns[k].IsRegion();
        users += p->Dyns[k].IsUser();
      }
    }
  }
  EXPECT_GT(lines, 10);
  EXPECT_GT(records, 100);
  EXPECT_GT(regions, 50);
  EXPECT_GT(users, 10);
}

TEST(NativeStream, StreamIsLeftJustAfterTheNativeData) {
  const std::string native = NativeStream({{"abc", {}, {}}});
  // Native data may sit inside a larger stream: loading starts at the current position, not at 0,
  // and must leave "tail" unread.
  TStringStream s("xy" + native + "tail");
  s.setPosition(2);
  TTestMemo m;
  m.LoadFromNativeStream(&s, false);
  EXPECT_EQ(s.getPosition(), 2 + int64_t(native.size()));
  EXPECT_EQ(Paragraphs(m), (std::vector<std::string>{"abc"}));
}

TEST(NativeStream, SaveErrorsPropagate) {
  TTestMemo m;
  m.SetTextBuf("abc");
  // Room for 10 bytes is less than the 16-byte header, so the save fails before any paragraph is
  // complete.
  TFullStream full(10);
  EXPECT_THROW(m.SaveToNativeStream(&full), EWriteError);
}

}  // namespace
