// The memo's cache of upper-cased paragraph text: reuse rules and what gets
// converted.
#include <cstring>

#include "HighlightFixture.h"

namespace {

Integer gConverted = 0;
void CountingUpper(PChar Buffer) {
  for (; *Buffer; ++Buffer) {
    ++gConverted;
    if (*Buffer >= 'a' && *Buffer <= 'z') *Buffer = char(*Buffer - 32);
  }
}

struct UserUpperFixture : ::testing::Test {
  void SetUp() override {
    UserUpperCaseProc = CountingUpper;
    gConverted = 0;
  }
  void TearDown() override { UserUpperCaseProc = nullptr; }
};

}  // namespace

TEST_F(UserUpperFixture, OnlyNewCharactersAreConverted) {
  auto memo = hl::MakeMemo("abcdefghijklmnop\r\nqrstuvwxyz");
  memo->setUpperCaseType(rmuUserDefined);
  struct Case {
    Integer par, offset, count;
    const char* text;
    Integer converted;
  } cases[] = {
      {0, 4, 3, "EFG", 3},
      {0, 4, 3, "EFG", 0},      // same stretch
      {0, 5, 1, "F", 0},        // inside it
      {0, 6, 4, "GHIJ", 3},     // reaches beyond its end
      {0, 2, 2, "CD", 2},       // touches its start
      {0, 0, 12, "ABCDEFGHIJKL", 4},  // covers it and more on both sides
      {0, 14, 2, "OP", 2},      // touches the end again
      {1, 0, 3, "QRS", 3},      // another paragraph: a fresh stretch
      {0, 0, 2, "AB", 2},
      {0, 9, 2, "JK", 2},       // not touching: a fresh stretch
  };
  for (const Case& c : cases) {
    gConverted = 0;
    PChar p = memo->GetUpText(nullptr, c.par, c.offset, c.count);
    EXPECT_EQ(std::string(p, size_t(c.count)), c.text) << c.par << " " << c.offset << " " << c.count;
    EXPECT_EQ(gConverted, c.converted) << c.par << " " << c.offset << " " << c.count;
  }
}

TEST_F(UserUpperFixture, LoadingAndChangingTheModeEmptyTheCache) {
  auto memo = hl::MakeMemo("abcdef");
  memo->setUpperCaseType(rmuUserDefined);
  memo->GetUpText(nullptr, 0, 0, 6);
  memo->SetTextBuf("uvwxyz");
  gConverted = 0;
  EXPECT_EQ(std::string(memo->GetUpText(nullptr, 0, 0, 6), 6), "UVWXYZ");
  EXPECT_EQ(gConverted, 6);
  memo->setUpperCaseType(rmuAscii);
  memo->setUpperCaseType(rmuUserDefined);
  gConverted = 0;
  memo->GetUpText(nullptr, 0, 1, 2);
  EXPECT_EQ(gConverted, 2);
}

TEST(UpTextCache, FollowsTheMemosMode) {
  auto memo = hl::MakeMemo("caf\xE9");
  EXPECT_EQ(std::string(memo->GetUpText(nullptr, 0, 0, 4), 4), "CAF\xE9");
  memo->setUpperCaseType(rmuAnsi);
  EXPECT_EQ(std::string(memo->GetUpText(nullptr, 0, 0, 4), 4), "CAF\xC9");
  EXPECT_EQ(memo->getKeywords()->getUpperCaseType(), rmuAnsi);
  EXPECT_EQ(memo->getStartStopKeys()->getUpperCaseType(), rmuAnsi);
}
