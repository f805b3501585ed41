/*
 * Checks number formatting through picture strings and through a count of significant digits, by
 * comparing results with literal text. The tests are independent of each other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/FormatFloat.h"

// Semicolons separate pictures for positive, negative and zero values. An empty negative section
// falls back to the first with a minus sign, so -2 gives "-2.00". Integer placeholders set the
// digits before the point in scientific form: "00.0E+00" turns 12345.678 into 12.3E+03.
TEST(FormatFloat, PicturesTable) {
  struct Case {
    const char* Format;
    double Value;
    const char* Expected;
  };
  const Case cases[] = {
      {"0.00", 3.14159, "3.14"},
      {"0.00", 2.5, "2.50"},
      {"0.00", -0.001, "0.00"},  // rounds to zero: no minus sign
      {"0.00", -1.5, "-1.50"},
      {"#.##", 0.5, ".5"},
      {"#.##", 1, "1"},
      {"0.##", 0, "0"},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0", 999, "999"},
      {"#,##0", 1000, "1,000"},
      {"#,##0", -1000000, "-1,000,000"},
      {"000", 7, "007"},
      {"0", 1234, "1234"},  // digits beyond the placeholders are kept
      {"$#,##0.00", 12.5, "$12.50"},
      {"0.0 kg", 3, "3.0 kg"},
      {"\"#\"0", 5, "#5"},
      {"'0.'0", 5, "0.5"},
      {"0.00;(0.00)", -4.2, "(4.20)"},
      {"0.00;(0.00)", 4.2, "4.20"},
      {"0.00;(0.00);nil", 0, "nil"},
      {"0.00;;nil", -2, "-2.00"},
      {"0.00E+00", 12345.678, "1.23E+04"},
      {"0.00E+00", 0.00012345, "1.23E-04"},
      {"0.0E-0", 12345.678, "1.2E4"},
      {"00.0E+00", 12345.678, "12.3E+03"},
      {"0.00e+000", -1.5, "-1.50e+000"},
      {"", 1.0 / 3.0, "0.333333333333333"},
      {"no digits", 5, "no digits"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.Format, c.Value), c.Expected) << c.Format << " " << c.Value;
}

TEST(FormatFloat, NotANumberAndInfinity) {
  // The picture is ignored for values that are not finite.
  EXPECT_EQ(FormatFloat("0.00", std::nan("")), "NAN");
  EXPECT_EQ(FormatFloat("0.00", -INFINITY), "-INF");
  EXPECT_EQ(FormatSignificant(INFINITY, 15), "INF");
  // The sum is slightly above 0.3 in binary; 15 digits round that away, 17 reveal it.
  EXPECT_EQ(FormatSignificant(0.1 + 0.2, 15), "0.3");
  EXPECT_EQ(FormatSignificant(0.1 + 0.2, 17), "0.30000000000000004");
}
