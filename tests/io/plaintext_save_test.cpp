// Saving plain text: line-break bytes, empty toggle pairs, trailing blanks,
// write errors, and save -> load -> save fixpoints for every line break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/MemoFixture.h"

namespace {

using Pars = std::vector<std::string>;

// Four paragraphs make three breaks. The empty last paragraph is why the bytes end with a break,
// and dropping it would lose that break on the next save.
TEST(PlainTextSave, EveryLineBreakWritesItsBytesBetweenParagraphsOnly) {
  struct Case {
    TRiloLineBreak lb;
    const char* bytes;
  } cases[] = {{rbCRLF, "a\r\n\r\nb\r\n"}, {rbLFCR, "a\n\r\n\rb\n\r"}, {rbCR, "a\r\rb\r"}, {rbLF, "a\n\nb\n"}};
  for (const Case& c : cases) {
    TTestMemo m;
    LoadBytes(m, "a\r\n\r\nb\r\n");
    ASSERT_EQ(Paragraphs(m), Pars({"a", "", "b", ""}));
    m.setLineBreak(c.lb);
    const std::string saved = SaveBytes(m);
    EXPECT_EQ(saved, c.bytes) << int(c.lb);
    // Keeps its default line break: the loader recognises breaks from the bytes, whatever the
    // setting.
    TTestMemo back;
    LoadBytes(back, saved);
    EXPECT_EQ(Paragraphs(back), Paragraphs(m)) << int(c.lb);
  }
}

// Within a run of codes with no text between them, a code survives only if it occurs an odd number
// of times. In 01 02 01 02 01 the three 01 leave one and the two 02 leave none. Text ends a run,
// so codes on both sides of "a" stay.
TEST(PlainTextSave, EmptyTogglePairsAreDroppedFromTheCopyOnly) {
  struct Case {
    std::string stored;
    std::string written;
  } cases[] = {
      {"a\x02\x02" "b", "ab"},
      {"\x02\x01\x02", "\x01"},
      {"\x01\x02\x02\x01x", "x"},             // nested pairs vanish too
      {"\x02\x02\x02", "\x02"},
      {"\x01\x02\x01\x02\x01", "\x01"},
      {"\x02" "a\x02", "\x02" "a\x02"},        // a pair around text stays
      {"\x03\x04\x15\x15\x04\x03", ""},
      {"\x02\x01" "a\x01\x02", "\x02\x01" "a\x01\x02"},
      {"x\x05\x05y", "x\x05\x05y"},           // not a style code
  };
  for (const Case& c : cases) {
    TTestMemo m;
    LoadBytes(m, c.stored);
    EXPECT_EQ(SaveBytes(m), c.written) << testing::PrintToString(c.stored);
    EXPECT_EQ(Paragraphs(m), Pars({c.stored}));  // the memo's text is unchanged
  }
  TTestMemo plain;  // without static formatting the codes are ordinary text
  plain.FStaticFormat = false;
  LoadBytes(plain, "a\x02\x02" "b");
  EXPECT_EQ(SaveBytes(plain), "a\x02\x02" "b");
}

TEST(PlainTextSave, DiscardTrailingSpacesOnSaving) {
  TTestMemo m;
  LoadBytes(m, "a  \r\n\t\r\nb \t");
  // Set only after loading, since the loader would otherwise strip the blanks itself. Saving trims
  // the last paragraph as well, which loading spares.
  m.FOptions |= MemoOption(rmoDiscardTrailingSpaces);
  EXPECT_EQ(SaveBytes(m), "a\r\n\r\nb");
  EXPECT_EQ(Paragraphs(m), Pars({"a  ", "\t", "b \t"}));
}

TEST(PlainTextSave, SaveLoadSaveIsAFixpointForEveryLineBreak) {
  // The bold codes enclose text, so saving keeps them; an empty pair would be dropped and the
  // paragraphs would differ.
  const std::string mixed = "first\r\nsecond\nthird\rfourth\n\rfifth\x02 bold\x02\r\n\r\n\tlast ";
  for (TRiloLineBreak lb : {rbCRLF, rbLFCR, rbCR, rbLF}) {
    TTestMemo a;
    LoadBytes(a, mixed);
    a.setLineBreak(lb);
    const std::string once = SaveBytes(a);
    TTestMemo b;
    // The second save needs the same setting to write the same break bytes.
    b.setLineBreak(lb);
    LoadBytes(b, once);
    EXPECT_EQ(Paragraphs(b), Paragraphs(a)) << int(lb);
    EXPECT_EQ(SaveBytes(b), once) << int(lb);
  }
  TTestMemo crlf;  // a text ending in CR LF is reproduced byte for byte
  LoadBytes(crlf, "x\r\ny\r\n");
  EXPECT_EQ(SaveBytes(crlf), "x\r\ny\r\n");
}

TEST(PlainTextSave, WriteErrorsPropagateAndKeepWhatWasWritten) {
  TTestMemo m;
  std::string text;
  // Comes to 328890 bytes, so the stream is full after less than a third of the text.
  for (int i = 0; i < 20000; ++i) text += "paragraph " + std::to_string(i) + "\r\n";
  LoadBytes(m, text);
  TFullStream full(100000);
  EXPECT_THROW(m.SaveToStream(&full), EWriteError);
  // The write that hits the limit is cut short, not dropped, so exactly 100000 bytes arrive.
  EXPECT_EQ(full.written.size(), 100000u);
  EXPECT_EQ(FindBrokenInvariant(m), 0);
}

TEST(PlainTextSave, ProgressFiresOnceMoreAtTheEnd) {
  TTestMemo m;
  LoadBytes(m, "a\nb");
  int calls = 0;
  m.OnProgress = [&calls](TObject*) { ++calls; };
  const Integer saved = ProgressInterval;
  // An interval this long keeps reports during the save from falling due, leaving the closing one.
  // The variable is global, hence the restore.
  ProgressInterval = 1000000;
  SaveBytes(m);
  ProgressInterval = saved;
  EXPECT_EQ(calls, 1);
}

}  // namespace
