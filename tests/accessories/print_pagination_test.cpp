// Pagination alone: how many pages a text of so many display lines and page
// breaks fills, which print lines are blank fillers, and which display lines
// each page shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accessories/PrintPagination.h"

namespace {

struct TPaginationCase {
  const char* Name;
  Integer TotalLines;
  Integer LinesPerPage;
  std::vector<Integer> Breaks;  // first display lines of page-break paragraphs
  Integer Pages;
  std::vector<Integer> Fillers;
  // For each page: the display lines it shows, or {-1, -1} for a blank page.
  std::vector<std::pair<Integer, Integer>> PageLines;
};

class Pagination : public ::testing::TestWithParam<TPaginationCase> {};

TEST_P(Pagination, FillsPagesAndMapsTheirLines) {
  const TPaginationCase& C = GetParam();
  TPrintPagination P;
  for (Integer B : C.Breaks) P.AddBreak(B);
  P.Paginate(C.TotalLines, C.LinesPerPage);
  EXPECT_EQ(P.PageCount(), C.Pages);
  std::vector<Integer> Fillers;
  Integer Total = 0;
  for (const auto& B : P.Breaks()) {
    Fillers.push_back(B.Filler);
    Total += B.Filler;
  }
  EXPECT_EQ(Fillers, C.Fillers);
  EXPECT_EQ(P.FillerTotal(), Total);
  ASSERT_EQ(C.PageLines.size(), size_t(C.Pages));
  for (Integer Page = 0; Page < C.Pages; ++Page) {
    Integer First = -1, Last = -1;
    if (!P.PageLines(Page, C.LinesPerPage - 1, First, Last)) First = Last = -1;
    EXPECT_EQ(std::make_pair(First, Last), C.PageLines[size_t(Page)]) << "page " << Page;
  }
}

// Every display line appears on exactly one page, in order, and each break's
// line is the first line of its page.
TEST_P(Pagination, ShowsEveryLineOnceAndStartsPagesAtBreaks) {
  const TPaginationCase& C = GetParam();
  TPrintPagination P;
  for (Integer B : C.Breaks) P.AddBreak(B);
  P.Paginate(C.TotalLines, C.LinesPerPage);
  std::vector<Integer> Shown;
  std::vector<Integer> PageFirsts;
  for (Integer Page = 0; Page < P.PageCount(); ++Page) {
    Integer First = 0, Last = 0;
    if (!P.PageLines(Page, C.LinesPerPage - 1, First, Last)) continue;
    PageFirsts.push_back(First);
    for (Integer L = First; L <= Last; ++L) Shown.push_back(L);
  }
  std::vector<Integer> All;
  for (Integer L = 0; L < C.TotalLines; ++L) All.push_back(L);
  EXPECT_EQ(Shown, All);
  for (Integer B : C.Breaks)
    EXPECT_NE(std::find(PageFirsts.begin(), PageFirsts.end(), B), PageFirsts.end()) << "break at line " << B;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pagination,
    ::testing::Values(
        TPaginationCase{"OneLine", 1, 50, {}, 1, {}, {{0, 0}}},
        TPaginationCase{"ALittleMoreThanTwoPages", 120, 50, {}, 3, {}, {{0, 49}, {50, 99}, {100, 119}}},
        TPaginationCase{"ExactlyTwoPages", 100, 50, {}, 2, {}, {{0, 49}, {50, 99}}},
        TPaginationCase{"OneLinePerPage", 3, 1, {}, 3, {}, {{0, 0}, {1, 1}, {2, 2}}},
        TPaginationCase{"BreakInsideAPage", 30, 10, {14}, 4, {6}, {{0, 9}, {10, 13}, {14, 23}, {24, 29}}},
        TPaginationCase{"BreakOnAPageStartGetsABlankPage", 20, 10, {10}, 3, {10}, {{0, 9}, {-1, -1}, {10, 19}}},
        TPaginationCase{"BreakAsTheFirstParagraph", 5, 10, {0}, 2, {10}, {{-1, -1}, {0, 4}}},
        TPaginationCase{"TwoBreaksInARow", 12, 10, {3, 4}, 3, {7, 9}, {{0, 2}, {3, 3}, {4, 11}}},
        TPaginationCase{"BreakOnTheLastLine", 10, 4, {9}, 4, {3}, {{0, 3}, {4, 7}, {8, 8}, {9, 9}}}),
    [](const ::testing::TestParamInfo<TPaginationCase>& I) { return std::string(I.param.Name); });

TEST(PaginationMapping, FillerLinesAnswerTheMarkerAndTextLinesShiftPastThem) {
  TPrintPagination P;
  P.AddBreak(14);
  P.Paginate(30, 10);  // lines 14.. start page 2 (print line 20): print lines 14..19 are filler
  EXPECT_EQ(P.PrintLineToMemoLine(13), 13);
  for (Integer L = 14; L < 20; ++L) EXPECT_EQ(P.PrintLineToMemoLine(L), TPrintPagination::kFillerLine) << L;
  EXPECT_EQ(P.PrintLineToMemoLine(20), 14);
  EXPECT_EQ(P.PrintLineToMemoLine(35), 29);
}

TEST(PaginationMapping, PagesThatDoNotExistShowNothing) {
  TPrintPagination P;
  P.Paginate(120, 50);
  Integer First = 0, Last = 0;
  EXPECT_FALSE(P.PageLines(-1, 49, First, Last));
  EXPECT_FALSE(P.PageLines(3, 49, First, Last));
  EXPECT_FALSE(P.PageLines(MaxInt, 49, First, Last));
  // Part of a page: up to a row of it.
  ASSERT_TRUE(P.PageLines(1, 4, First, Last));
  EXPECT_EQ(First, 50);
  EXPECT_EQ(Last, 54);
}

TEST(PaginationMapping, LinesThatFitCountWholeLinesOfAnExactPitch) {
  struct {
    double Height, Pitch;
    Integer Lines;
  } Cases[] = {
      {3058, 16, 191}, {3058, 20.4, 149}, {100, 25, 4}, {99.9, 25, 3}, {10, 25, 1},
      {0, 16, 1},      {-50, 16, 1},      {100, 0, 1},  {1e12, 1, MaxInt},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(TPrintPagination::LinesThatFit(C.Height, C.Pitch), C.Lines) << C.Height << " / " << C.Pitch;
}

}  // namespace
