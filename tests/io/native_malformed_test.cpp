// Hostile and broken native streams: truncated at every offset, counts set to
// extreme values, every bit flipped, and fields that contradict each other.
// Each must be refused with EReadError, leaving one empty paragraph and
// everything at position 0, or be accepted with a sound memo that saves back
// to the same bytes.
#include <gtest/gtest.h>

#include <climits>

#include "io/MemoFixture.h"
#include "io/StyledFixture.h"

namespace {

using namespace styled;

// Three paragraphs: two lines, a region across a break, codes.
std::string SmallStream() {
  // After the 16-byte header each paragraph takes 20 bytes of counts, 36 per line, 60 per record
  // and then its text, so the paragraphs start at 16, 174 and 293 and the stream ends at 349. The
  // bold code in the first text is not switched off, so the lines of the other two start bold.
  return NativeStream({
      {"ab \x02" "cd", {Line(0, 3, 0, 0, 24), Line(3, 6, 0, 0, 16)}, {Record(1, 0xC1, clRed, -1, 3)}},
      {"efg", {Line(0, 3, kStyleBold)}, {Record(2, 0)}},
      {"", {Line(0, 0, kStyleBold)}, {}},
  }, 40);
}

// Loads Bytes into a memo that held other text; returns whether it was accepted.
::testing::AssertionResult RefusedOrSound(const std::string& Bytes, std::string* Message = nullptr) {
  // Text, selection and navigator are set away from 0 first, so that position 0 afterwards is the
  // work of the load. Position 12 lies in the second paragraph, which is gone after a refusal.
  TTestMemo m;
  m.SetTextBuf("previous\r\ntext");
  m.setSelStart(4);
  m.setSelLength(3);
  TRiloNavigator nav(&m);
  nav.SetPos(12);
  try {
    LoadNative(m, Bytes);
  } catch (const EReadError& e) {
    if (Message) *Message = e.what();
    if (nav.Pos != 0) return ::testing::AssertionFailure() << "navigator left at " << nav.Pos;
    return EmptyMemo(m) << " after: " << e.what();
  } catch (const std::exception& e) {
    // Any other exception, such as bad_alloc for an absurd count, would mean that a value was used
    // before it was checked.
    return ::testing::AssertionFailure() << "not a read error: " << e.what();
  }
  if (Message) *Message = "";
  // FindBrokenInvariant gives 0 for a sound memo, otherwise a number that goes into the failure
  // text. CheckIntegrity below reports by throwing.
  if (int broken = FindBrokenInvariant(m)) return ::testing::AssertionFailure() << "accepted, invariant " << broken;
  try {
    m.CheckIntegrity();
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << "accepted, " << e.what();
  }
  if (nav.Pos != 0 || m.getSelStart() != 0) return ::testing::AssertionFailure() << "accepted, not at 0";
  const std::string again = SaveNative(m);
  // Only as many bytes as were saved are compared, so bytes behind the last paragraph do not count
  // as a difference.
  if (again != Bytes.substr(0, again.size())) return ::testing::AssertionFailure() << "accepted, saves differently";
  return ::testing::AssertionSuccess();
}

// Looks only at whether the load is refused, not at the memo left behind. Other exceptions pass
// through and fail the test, and Message is left alone when the load is accepted.
bool Refused(const std::string& Bytes, std::string* Message = nullptr) {
  TTestMemo m;
  try {
    LoadNative(m, Bytes);
  } catch (const EReadError& e) {
    if (Message) *Message = e.what();
    return true;
  }
  return false;
}

// S is taken by value, so the caller's stream stays whole, and four bytes replace four, so later
// offsets do not move.
std::string WithInt(std::string S, size_t At, Integer V) { return S.replace(At, 4, Int32(V)); }

// The tests below damage this stream, and their refusals prove something only if it loads
// undamaged.
TEST(NativeMalformed, TheSmallStreamItselfLoads) { EXPECT_FALSE(Refused(SmallStream())); }

TEST(NativeMalformed, EveryTruncationIsRefused) {
  const std::string s = SmallStream();
  // The cuts run from no bytes at all to one byte short of the whole.
  for (size_t n = 0; n < s.size(); ++n) {
    std::string message;
    ASSERT_TRUE(Refused(s.substr(0, n), &message)) << "cut at " << n;
    EXPECT_EQ(message.rfind("Invalid native stream: ", 0), 0u) << message;
    // Loads the same bytes again into a memo that held text, to check the recovery that Refused
    // does not look at.
    EXPECT_TRUE(RefusedOrSound(s.substr(0, n))) << "cut at " << n;
  }
}

TEST(NativeMalformed, ExtremeCountsAreRefusedOrHarmless) {
  const std::string s = SmallStream();
  // Offsets of every count in the stream: header totals and paragraph count,
  // then length, first line, start, records and lines of each paragraph.
  std::vector<size_t> fields = {0, 4, 8, 12};
  size_t at = 16;
  for (int p = 0; p < 3; ++p) {
    for (size_t f = 0; f < 5; ++f) fields.push_back(at + 4 * f);
    Integer len, dyns, lines;
    std::memcpy(&len, &s[at], 4);
    std::memcpy(&dyns, &s[at + 12], 4);
    std::memcpy(&lines, &s[at + 16], 4);
    // The sizes come from the undamaged stream: the first paragraph takes 20 + 72 + 60 + 6 = 158
    // bytes, so the second starts at 174.
    at += 20 + 36 * size_t(lines) + 60 * size_t(dyns) + size_t(len);
  }
  // If the size of LineInfo or DynInfoRec changed, the walk would miss the end, and the loop below
  // would overwrite the wrong bytes.
  ASSERT_EQ(at, s.size());
  // Some values equal what is already there, such as 0 for the first line of the first paragraph,
  // so a load may also be accepted.
  for (size_t f : fields)
    for (Integer v : {0, 1, 2, INT_MAX, INT_MAX - 1, -1, -2, INT_MIN, 1 << 20})
      EXPECT_TRUE(RefusedOrSound(WithInt(s, f, v))) << "field at " << f << " = " << v;
}

TEST(NativeMalformed, EveryBitFlipIsRefusedOrHarmless) {
  const std::string s = SmallStream();
  for (size_t i = 0; i < s.size(); ++i)
    for (int bit = 0; bit < 8; ++bit) {
      // A fresh copy for each flip keeps the damage to one bit. A flip inside a letter can leave a
      // valid stream, which must then save back with the changed letter.
      std::string t = s;
      t[i] = char(t[i] ^ (1 << bit));
      ASSERT_TRUE(RefusedOrSound(t)) << "byte " << i << " bit " << bit;
    }
}

TEST(NativeMalformed, ContradictionsAreNamedWithTheirOffset) {
  // Header, counts, two lines, one record and six characters add up to 174.
  const size_t par1 = 16 + 20 + 2 * 36 + 60 + 6;  // second paragraph block
  // The offset in a message is mostly that of the field at fault, but a block too long for the
  // stream is reported at its start, 16, and not at its record count, 28. The backward line
  // changes two fields so that the lines still join; otherwise the gap between them would be a
  // second fault.
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"no paragraphs", Int32(0) + Int32(0) + Int32(0) + Int32(0), "paragraph count below 1 at offset 12"},
      {"more paragraphs than bytes", Int32(0) + Int32(1) + Int32(0) + Int32(1000) + SmallStream().substr(16),
       "paragraph count larger than the stream can hold at offset 12"},
      {"text length", WithInt(SmallStream(), 0, 14), "text length not matching the paragraphs at offset 0"},
      {"line total", WithInt(SmallStream(), 4, 3), "line total not matching the paragraphs at offset 4"},
      {"negative widest width", WithInt(SmallStream(), 8, -5), "negative widest line width at offset 8"},
      {"first line", WithInt(SmallStream(), par1 + 4, 1),
       "first line not following the paragraph before at offset " + std::to_string(par1 + 4)},
      {"start position", WithInt(SmallStream(), par1 + 8, 6),
       "start position not following the paragraph before at offset " + std::to_string(par1 + 8)},
      {"line start", WithInt(SmallStream(), 16 + 20, 1), "first line not starting at 0 at offset 36"},
      {"line gap", WithInt(SmallStream(), 16 + 20 + 36, 2),
       "line not starting where the line before stops at offset 72"},
      {"line end", WithInt(SmallStream(), 16 + 20 + 36 + 4, 4),
       "last line not stopping at the paragraph end at offset 76"},
      {"backward line", WithInt(WithInt(SmallStream(), 16 + 20 + 4, -1), 16 + 20 + 36, -1),
       "line stopping before it starts at offset 40"},
      {"negative width", WithInt(SmallStream(), 16 + 20 + 8, -3), "negative line width at offset 44"},
      {"record beyond the paragraph", WithInt(SmallStream(), 16 + 20 + 72, 8),
       "record outside its paragraph at offset 108"},
      {"negative length", WithInt(SmallStream(), 16, -1), "negative paragraph length at offset 16"},
      {"negative record count", WithInt(SmallStream(), 16 + 12, -1), "negative record count at offset 28"},
      {"no line", WithInt(SmallStream(), 16 + 16, 0), "line count below 1 at offset 32"},
      {"record count beyond the stream", WithInt(SmallStream(), 16 + 12, 1 << 24),
       "paragraph block longer than the stream at offset 16"},
  };
  for (const Case& c : cases) {
    std::string message;
    ASSERT_TRUE(Refused(c.bytes, &message)) << c.name;
    EXPECT_EQ(message, std::string("Invalid native stream: ") + c.message) << c.name;
    EXPECT_TRUE(RefusedOrSound(c.bytes)) << c.name;
  }
}

TEST(NativeMalformed, RecordsAndCharactersTheMemoCannotHold) {
  // NativeStream makes the totals agree, so the named fault is the only one. With one paragraph
  // and one line, the line is at 36 and the records, or the text if there are none, start at 72; a
  // second record is at 132.
  struct Case {
    const char* name;
    std::vector<TPar> pars;
    const char* message;
  } cases[] = {
      {"records out of order", {{"abcd", {}, {Record(3, 0x81), Record(1, 0)}}},
       "records out of order at offset 132"},
      {"level beyond the key stack", {{"ab", {}, {[] { auto r = Record(0, 0xC1); r.Level = 16; return r; }()}}},
       "region level out of range at offset 77"},
      {"level below -1", {{"ab", {}, {[] { auto r = Record(0, 0); r.Level = -2; return r; }()}}},
       "region level out of range at offset 77"},
      {"CR in the text", {{"a\rb", {}, {}}}, "CR inside a paragraph at offset 73"},
      {"#0 in the text", {{std::string("ab\0", 3), {}, {}}}, "#0 inside a paragraph at offset 74"},
      {"line style beyond the styles", {{"ab", {Line(0, 2, 0x40)}, {}}}, "line style out of range at offset 64"},
  };
  for (const Case& c : cases) {
    std::string message;
    ASSERT_TRUE(Refused(NativeStream(c.pars), &message)) << c.name;
    EXPECT_EQ(message, std::string("Invalid native stream: ") + c.message) << c.name;
  }
  // A lone LF is an ordinary character of a paragraph (an edit can put it there).
  EXPECT_FALSE(Refused(NativeStream({{"a\nb", {}, {}}})));
}

TEST(NativeMalformed, AStaleLineCacheIsLaidOutAgainNotRefused) {
  // StartDyn counts the records before a line; a memo whose records changed
  // since layout saves an old count, which the loader must take.
  TTestMemo m;
  // The first paragraph claims 5 records before its line but has none. It is loaded as not
  // formatted, while the second, whose count is right, keeps its layout.
  LoadNative(m, NativeStream({{"abc", {Line(0, 3, 0, 5)}, {}}, {"de", {}, {}}}));
  EXPECT_FALSE(m.GetParPtr(0)->Formatted);
  EXPECT_TRUE(m.GetParPtr(1)->Formatted);
}

TEST(NativeMalformed, AFailingStreamIsPassedOnAfterRecovery) {
  const std::string s = SmallStream();
  // The failure comes at the first byte, inside the 16-byte header, and at the very last byte,
  // when nearly everything has been read.
  for (int64_t failAt : {int64_t(0), int64_t(10), int64_t(s.size() - 1)}) {
    TTestMemo m;
    m.SetTextBuf("abc");
    TFailingStream stream(s, failAt);
    EXPECT_THROW(m.LoadFromNativeStream(&stream, false), EReadError) << failAt;
    EXPECT_TRUE(EmptyMemo(m));
  }
}

}  // namespace
