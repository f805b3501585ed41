/*
 * Feeds literal text to ParseFormDocument and checks both outcomes: an EReadError that says what
 * was found and where, or a tree of objects, properties and values. One test pins exact error
 * messages, one drives nesting far past the limit, and one reads a valid document and walks the
 * result from the top-level objects down to list items and children. The tests share no state, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Exceptions.h"
#include "platform/classes/FormFile.h"

// The whole message is compared, so rewording an error or shifting a position by one breaks a row.
// Lines and columns count from 1: "F <T> {" has seven characters, so end of file is at column 8. A
// fault inside a quoted string is placed at the offending character, but an unterminated string is
// placed at its opening quote, since that is where the reader must look. CRLF and a lone CR each
// count as one line break, and names differing only in case are duplicates.
TEST(FormFileSyntax, MalformedDocumentsRaiseReadErrorsWithPositions) {
  struct Case {
    std::string text;
    // Exact text expected from Message(), including the position suffix.
    std::string message;
  } cases[] = {
      {"F <T> {", "Expected '}', found end of file at line 1, column 8"},
      {"F <T> { X = 1", "Expected '}', found end of file at line 1, column 14"},
      {"F <T {", "Expected '>' after the class name, found '{' at line 1, column 6"},
      {"F T> {}", "Expected '<' before a class name, found 'T' at line 1, column 3"},
      {"<> {}", "Expected class name, found '>' at line 1, column 2"},
      {"F <T> }", "Expected '{', found '}' at line 1, column 7"},
      {"F <T> {\n  X 1\n}", "Expected '=' after the property name, found number at line 2, column 5"},
      {"F <T> {\n  X =\n}", "Expected value, found '}' at line 3, column 1"},
      {"F <T> {\n  X = \"abc\n}", "Unterminated string at line 2, column 7"},
      {"F <T> {\n  X = \"abc", "Unterminated string at line 2, column 7"},
      {"F <T> {\n  X = \"a\\q\"\n}", "Invalid escape sequence in string at line 2, column 9"},
      {"F <T> {\n  X = \"a\\x4\"\n}", "Invalid escape sequence in string at line 2, column 9"},
      {"F <T> {\n  X = \"a\\xG0\"\n}", "Invalid escape sequence in string at line 2, column 9"},
      {std::string("F <T> {\n  X = \"a\x01\"\n}"), "Control character \\x01 in string at line 2, column 9"},
      {std::string("F <T> {\n  X = \"a\tb\"\n}"), "Control character \\x09 in string at line 2, column 9"},
      {"F <T> {\n  X = 99999999999999999999\n}", "Integer out of range at line 2, column 7"},
      {"F <T> {\n  X = -\n}", "Invalid number at line 2, column 7"},
      {"F <T> {\n  X = 12abc\n}", "Invalid number at line 2, column 7"},
      {"F <T> {\n  X = 1.\n}", "Invalid number at line 2, column 7"},
      {"F <T> {\n  X = 1e\n}", "Invalid number at line 2, column 7"},
      {"F <T> {\n  X = 1e999\n}", "Floating point number out of range at line 2, column 7"},
      {"F <T> {\n  X = [ 1 2\n}", "Expected value, found '}' at line 3, column 1"},
      {"F <T> {\n  X = [ 1 2", "Expected ']', found end of file at line 2, column 12"},
      {"F <T> {\n  X = ( a b.c )\n}", "Expected set element or ')', found 'b.c' at line 2, column 11"},
      {"F <T> {\n  X = ( a 1 )\n}", "Expected set element or ')', found number at line 2, column 11"},
      {"F <T> {\n  X = hex\"0A1\"\n}", "Odd number of hex digits in binary data at line 2, column 14"},
      {"F <T> {\n  X = hex\"0A 1Z\"\n}", "Invalid hex digit 'Z' in binary data at line 2, column 15"},
      {"F <T> {\n  X = hex\"0A", "Unterminated binary data at line 2, column 7"},
      {"F <T> {\n  X = 1\n  x = 2\n}", "Duplicate property \"x\" at line 3, column 3"},
      {"F <T> {\n  X. = 1\n}", "Invalid identifier at line 2, column 3"},
      {"F <T> {\n  X = @\n}", "Invalid character '@' at line 2, column 7"},
      {std::string("F <T> {\n  X = 1 \xE9\n}"), "Invalid character \\xE9 at line 2, column 9"},
      {"F <T> {\n  A.B <T> { }\n}", "Invalid object name at line 2, column 3"},
      {"F <T> {\n  A <T> { }\n  a <U> { }\n}", "Duplicate object name \"a\" at line 3, column 3"},
      {"F <T> {\n  = 1\n}", "Expected property name or object, found '=' at line 2, column 3"},
      {"F <T> {}\n]", "Expected '<' before a class name, found ']' at line 2, column 1"},
      {"F <T> { # comment }\n", "Expected '}', found end of file at line 2, column 1"},
      {"F <T> {\r\n  X = ?\r\n}", "Invalid character '?' at line 2, column 7"},
      {"F <T> {\r  X = ?\r}", "Invalid character '?' at line 2, column 7"},
  };
  // A row that parses without error is recorded and the loop goes on, so one run reports every
  // failing row. An exception of another type is not caught here and ends the test.
  for (const auto& c : cases) {
    try {
      ParseFormDocument(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.message) << "input: " << c.text;
    }
  }
}

// A limit on depth has to stop the parser before recursion uses up the stack, which would kill the
// whole test process instead of failing one test.
TEST(FormFileSyntax, NestingIsBoundedSoHostileInputCannotExhaustTheStack) {
  // The brackets are never closed, so a parser without a limit would, if it survived, complain
  // about end of file. Looking for "Nesting too deep" in the message tells the two apart.
  std::string deep = "F <T> {\n  X = " + std::string(100000, '[');
  try {
    ParseFormDocument(deep);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_NE(e.Message().find("Nesting too deep"), std::string::npos) << e.Message();
  }
  // Nests through child objects instead of lists. The object name is optional, so a class in angle
  // brackets is enough to open each level.
  std::string objects;
  for (int i = 0; i < 100000; ++i) objects += "<T> { ";
  EXPECT_THROW(ParseFormDocument(objects), EReadError);
  // A sensible depth is fine.
  std::string ok = "F <T> {\n  X = " + std::string(100, '[') + std::string(100, ']') + "\n}";
  EXPECT_NO_THROW(ParseFormDocument(ok));
}

// One document gathers the optional and unusual spellings, and the checks below address properties
// by their position in it. Inserting or removing a property or a line means updating the indexes,
// the counts and the expected line numbers.
TEST(FormFileSyntax, AcceptedSpellings) {
  const std::string text =
      "# a comment line\n"
      "Form1 <TForm> {   # trailing comment\n"
      "  Caption = \"quote \\\" backslash \\\\ hex \\x41\\xff\"\n"
      "  Raw = \"caf\xE9\"\n"
      "  Numbers = [ -0 007 -12 1.5 -2.5e-3 4E+2 ]\n"
      "  Flags = true\n"
      "  Off = false\n"
      "  Ref = Form2.Memo1\n"
      "  Style = ( fsBold fsItalic )\n"
      "  Data = hex\"\n"
      "    DEADbeef\n"
      "    00\"\n"
      "  Empty = [ ]\n"
      "  <TUnnamed> { }\n"
      "  Child <TMemo> { Tag = 1 }\n"
      "}\n"
      "Second <TForm> { }";
  // The sizes are asserted with ASSERT before indexing, because going on with a short vector would
  // read past its end.
  TFormDocument doc = ParseFormDocument(text);
  ASSERT_EQ(doc.Objects.size(), 2u);
  const TFormObject& f = doc.Objects[0];
  EXPECT_EQ(f.Name, "Form1");
  EXPECT_EQ(f.ClassName, "TForm");
  EXPECT_EQ(f.Line, 2);
  ASSERT_EQ(f.Properties.size(), 9u);
  // Escapes are decoded to single bytes: \x41 becomes A and \xff becomes byte FF, with hex digits
  // taken in either case.
  EXPECT_EQ(f.Properties[0].Value.Text, "quote \" backslash \\ hex A\xFF");
  EXPECT_EQ(f.Properties[1].Value.Text, "caf\xE9") << "raw high bytes are accepted on reading";
  const auto& nums = f.Properties[2].Value.Items;
  ASSERT_EQ(nums.size(), 6u);
  // A minus sign before zero does not turn the number into a float; only a fraction or an exponent
  // does in this list.
  EXPECT_EQ(nums[0].Type, vaInteger);
  // Leading zeros are dropped and do not mean octal.
  EXPECT_EQ(nums[1].Int, 7);
  EXPECT_EQ(nums[2].Int, -12);
  EXPECT_EQ(nums[3].Type, vaFloat);
  EXPECT_DOUBLE_EQ(nums[4].Float, -2.5e-3);
  EXPECT_DOUBLE_EQ(nums[5].Float, 400);
  EXPECT_EQ(f.Properties[3].Value.Type, vaTrue);
  EXPECT_EQ(f.Properties[4].Value.Type, vaFalse);
  EXPECT_EQ(f.Properties[5].Value.Text, "Form2.Memo1");
  EXPECT_EQ(f.Properties[6].Value.Items.size(), 2u);
  // Binary data may span lines, with the white space between digits skipped. The length 5 is given
  // explicitly because the last byte is zero and would otherwise end the string early.
  EXPECT_EQ(f.Properties[7].Value.Text, std::string("\xDE\xAD\xBE\xEF\x00", 5));
  EXPECT_TRUE(f.Properties[8].Value.Items.empty());
  ASSERT_EQ(f.Children.size(), 2u);
  // An object without a name gets an empty one and still takes its place among the children.
  EXPECT_EQ(f.Children[0].Name, "");
  EXPECT_EQ(f.Children[1].Name, "Child");
  EXPECT_EQ(f.Children[1].Line, 15);
  EXPECT_EQ(f.Children[1].Column, 3);
  // Empty input, or input with only comments and blanks, is a valid document with no objects.
  EXPECT_TRUE(ParseFormDocument("").Objects.empty());
  EXPECT_TRUE(ParseFormDocument("  # nothing\n\n").Objects.empty());
}
