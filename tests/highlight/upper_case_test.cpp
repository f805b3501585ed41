// Upper-casing modes and the application-wide user routine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "highlight/WordOptions.h"

namespace {

// S is taken by value, so the routine rewrites this copy in place through data(), whose
// terminating zero ends the conversion.
std::string Upper(TrmUpperCase Mode, std::string S) {
  UpperCaseRoutine(Mode)(S.data());
  return S;
}

// Only 'x' changes, and it becomes 'Y', which plain upper-casing would not give. Any 'Y' in a
// result therefore shows that this routine ran.
void ReverseCase(PChar Buffer) {
  for (; *Buffer; ++Buffer) *Buffer = (*Buffer == 'x') ? 'Y' : *Buffer;
}

// UserUpperCaseProc is global, so it must be null again however the test ends, or later tests
// would convert through ReverseCase.
struct UserProcGuard {
  ~UserProcGuard() { UserUpperCaseProc = nullptr; }
};

}  // namespace

TEST(UpperCase, ModesConvertAsDocumented) {
  struct Case {
    TrmUpperCase mode;
    std::string in, out;
  } cases[] = {
      {rmuAscii, "begin End", "BEGIN END"},
      {rmuAscii, "caf\xE9", "CAF\xE9"},         // only a..z change
      {rmuAnsi, "caf\xE9", "CAF\xC9"},          // the code page's letters too
      {rmuAnsi, "\xFF\x9A", "\x9F\x8A"},        // y-diaeresis, s-caron
      {rmuUserDefined, "caf\xE9", "CAF\xE9"},   // no routine: as rmuAscii
      {static_cast<TrmUpperCase>(7), "ab", "AB"},
  };
  for (const Case& c : cases) EXPECT_EQ(Upper(c.mode, c.in), c.out) << int(c.mode) << " " << c.in;
}

TEST(UpperCase, UserRoutineIsChosenOnEveryCall) {
  UserProcGuard guard;
  const TUpperCaseProc before = UpperCaseRoutine(rmuUserDefined);
  UserUpperCaseProc = ReverseCase;
  EXPECT_EQ(Upper(rmuUserDefined, "xax"), "YaY");
  // A value outside the named modes follows the user routine too; with none set, 7 in the table
  // above converts like rmuAscii.
  EXPECT_EQ(Upper(static_cast<TrmUpperCase>(9), "x"), "Y");
  EXPECT_EQ(Upper(rmuAscii, "xax"), "XAX");
  UserUpperCaseProc = nullptr;
  EXPECT_EQ(UpperCaseRoutine(rmuUserDefined), before);
}
