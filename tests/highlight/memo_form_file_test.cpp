// The highlighting properties of the memo in a form file.
#include "HighlightFixture.h"
#include "platform/Exceptions.h"
#include "platform/classes/Filer.h"

// Writes a memo's highlighting properties to form text and reads them back into a second memo,
// which must end up with the same lists and settings. The other tests check that untouched
// properties leave no trace in the text and that an unknown enumeration name is rejected.
TEST(MemoFormFile, HighlightingPropertiesRoundTrip) {
  auto memo = hl::MakeMemo("");
  memo->getKeywords()->AddKeyWord("begin", kWoWholeWordsOnly, hl::Styles(hl::kBold), 3, 0, -1, 0xFF);
  memo->getStartStopKeys()->AddStartStopKey("{", "}", 0, hl::Styles(0), 1, 0, -1, -1, false);
  memo->setApplyStartStopKeys(false);
  memo->setUpperCaseType(rmuAnsi);
  memo->setSeparators(" ;");
  const std::string text = ComponentToFormText(memo.get());

  auto back = hl::MakeMemo("");
  FormTextToComponent(text, back.get());
  ASSERT_EQ(back->getKeywords()->GetCount(), 1);
  EXPECT_EQ(back->getKeywords()->Get(0), "begin");
  // The unary plus hands the macro a plain value instead of a reference to the field.
  EXPECT_EQ(+back->getKeywords()->getKeyInfo(0).ContextNumber, 3);
  ASSERT_EQ(back->getStartStopKeys()->Count, 1);
  EXPECT_EQ(back->getStartStopKeys()->Items(0)->getStopKey(), "}");
  EXPECT_FALSE(back->getApplyStartStopKeys());
  // Never changed on the source memo, so it must still be on after reading.
  EXPECT_TRUE(back->getApplyKeyWords());
  EXPECT_EQ(back->getUpperCaseType(), rmuAnsi);
  EXPECT_EQ(back->getSeparators(), " ;");
}

TEST(MemoFormFile, DefaultsAreNotWritten) {
  auto memo = hl::MakeMemo("");
  const std::string text = ComponentToFormText(memo.get());
  for (const char* name : {"Keywords", "StartStopKeys", "ApplyKeyWords", "UpperCaseType", "Separators"})
    EXPECT_EQ(text.find(name), std::string::npos) << name << "\n" << text;
}

TEST(MemoFormFile, UnknownUpperCaseModeIsAReadError) {
  auto memo = hl::MakeMemo("");
  std::string text = ComponentToFormText(memo.get());
  const size_t brace = text.find('{');
  ASSERT_NE(brace, std::string::npos);
  // Placed right behind the first brace, the line is read as a property of the memo.
  text.insert(brace + 1, "\n  UpperCaseType = rmuKlingon\n");
  EXPECT_THROW(FormTextToComponent(text, memo.get()), EReadError);
  // The failed read must leave the mode as it was.
  EXPECT_EQ(memo->getUpperCaseType(), rmuAscii);
}
