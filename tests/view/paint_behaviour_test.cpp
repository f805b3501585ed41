// What the painter draws, probed pixel by pixel in the synthetic test font:
// 8 pixels a character (9 bold), lines 17 pixels high with the baseline at 13,
// letters as filled boxes from x + 1 to x + 6 (small letters rows 6..12,
// capitals 3..12), other characters as outlined boxes, spaces as nothing.
#include <memory>

#include "view/PaintTestSupport.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr Integer kLH = 17;
constexpr Integer kSmallRow = 10;  // a row through every small letter of line 0

// A dynamic record over absolute positions Start..Stop with a raw style byte
// (highlight and the special underline cannot be asked for through TFontStyles).
void SetRecord(ProbeMemo& M, Integer Start, Integer Stop, Byte Style, TColor Backgnd, TColor Foregnd) {
  DynInfoRec Rec = EmptyDynInfo();
  Rec.Style = Style;
  Rec.Level = -1;
  Rec.Backgnd = Backgnd;
  Rec.Foregnd = Foregnd;
  TRiloNavigator A(&M), B(&M);
  A.SetPos(Start);
  B.SetPos(Stop);
  M.SetDynStyleP(&A, &B, Rec, true, true);
  M.UpdateModified();
}

// The rightmost x of colour C in row Y (-1: none).
Integer RightmostOf(const TPicturePixels& P, COLORREF C, Integer Y) {
  for (Integer X = P.Width() - 1; X >= 0; --X)
    if (P.Pixel(X, Y) == C) return X;
  return -1;
}

TEST(Painting, AnEmptyMemoShowsOneLineOfBackgroundAndTheEndOfTextMark) {
  struct Case {
    const char* Name;
    TColor Color;
    Integer Width;
    Integer MarkRow;  // -1: no mark
  };
  const Case Cases[] = {{"default red pen", clRed, 1, 17}, {"wider pen", clRed, 3, 18}, {"no colour", -1, 1, -1}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    PaintedMemo P(100, 60);
    P.Memo->getEndOfTextMark()->setColor(C.Color);
    P.Memo->getEndOfTextMark()->setWidth(C.Width);
    const TPicturePixels Pic = P.FreshPicture();
    Integer RedRows = 0;
    for (Integer Y = 0; Y < 60; ++Y) {
      const bool Red = Pic.Count(kRed, TRect(0, Y, 100, Y + 1)) == 100;
      RedRows += Red;
      if (Red) {
        EXPECT_TRUE(C.Width == 3 ? (Y >= 17 && Y <= 19) : Y == C.MarkRow) << "red row " << Y;
      }
    }
    EXPECT_EQ(RedRows, C.MarkRow < 0 ? 0 : C.Width);
    EXPECT_EQ(Pic.Count(kWhite, TRect(0, 0, 100, 60)), 100 * (60 - RedRows));
  }
}

TEST(Painting, RunColoursFollowHighlightDynamicRecordsAndParagraphs) {
  struct Case {
    const char* Name;
    Byte Style;                           // of a dynamic record over the text
    TColor RecordBackgnd, RecordForegnd;
    TColor ParForegnd;
    COLORREF Text, Back;
  };
  // Highlight gives red on the highlight background (yellow here); a record's
  // own colours win unless both are 0; a paragraph's text colour keeps the
  // record's text colour out.
  const Case Cases[] = {
      {"both colours 0 change nothing", kStyleHighlight, 0, 0, -1, kRed, kYellow},
      {"black text", kStyleHighlight, -1, 0, -1, kBlack, kYellow},
      {"own background", kStyleHighlight, clBlue, -1, -1, kRed, kBlue},
      {"paragraph colour", 0, clBlue, clRed, clGreen, RGB(0, 128, 0), kBlue},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    PaintedMemo P(200, 40);
    P.Memo->setHBColor(clYellow);
    P.Memo->SetTextBuf("ab cd");
    SetRecord(*P.Memo, 0, 5, C.Style, C.RecordBackgnd, C.RecordForegnd);
    if (C.ParForegnd != -1) P.Memo->setParForegnd(0, C.ParForegnd);
    const TPicturePixels Pic = P.FreshPicture();
    EXPECT_EQ(Pic.Pixel(8 + 3, kSmallRow), C.Text);  // inside "a"
    EXPECT_EQ(Pic.Pixel(8 + 7, kSmallRow), C.Back);  // between "a" and "b": the run's background box
    EXPECT_EQ(Pic.Pixel(8 + 40 + 2, kSmallRow), kWhite) << "nothing right of the text";
  }
}

TEST(Painting, StyleCodesAreDrawnOnlyWithoutStaticFormat) {
  for (const bool Codes : {true, false}) {
    SCOPED_TRACE(Codes ? "style codes" : "plain characters");
    PaintedMemo P(200, 40);
    P.Memo->setStaticFormat(Codes);
    P.Memo->SetTextBuf("a\x02" "b");
    const TPicturePixels Pic = P.FreshPicture();
    // With codes, bold "b" follows "a" at once and is 9 pixels wide; without,
    // code 2 is an outlined box in the second cell and "b" comes third.
    EXPECT_EQ(Pic.Row(kSmallRow, kBlack, 8, 40), Codes ? ".######..#######................"
                                                      : ".######..#....#..######.........");
  }
}

TEST(Painting, TrailingBlanksShowOnlyOnTheLastLineOfAParagraph) {
  PaintedMemo P(8 + 48 + 8, 60);
  P.Memo->setHBColor(clYellow);
  // "aaaa " wraps before "bbb" (6 characters fit); the paragraph ends in two blanks.
  P.Memo->SetTextBuf("\x03" "aaaa bbb  \x03");
  ASSERT_EQ(P.Memo->TotalLines, 2);
  const TPicturePixels Pic = P.FreshPicture();
  EXPECT_EQ(Pic.Pixel(8 + 4 * 8 + 3, kSmallRow), kWhite) << "a wrapped line's blank is not drawn";
  EXPECT_EQ(Pic.Pixel(8 + 3 * 8 + 3, kLH + kSmallRow), kYellow) << "the last line draws its blanks";
  EXPECT_EQ(Pic.Pixel(8 + 4 * 8 + 3, kLH + kSmallRow), kYellow);
}

TEST(Painting, ATabInAnOpaqueRunIsFilledToTheTabStopMeasuredFromTheAlignedLine) {
  for (const TAlignment A : {taLeftJustify, taCenter}) {
    SCOPED_TRACE(A == taLeftJustify ? "left" : "centred");
    PaintedMemo P(8 + 200 + 8, 40);
    P.Memo->setHBColor(clYellow);
    P.Memo->setAlignment(A);
    P.Memo->SetTextBuf("\x03" "a\tb\x03");
    // The line is 64 + 8 pixels wide: "a", the tab to the first stop, "b".
    const Integer Left = A == taLeftJustify ? 8 : 8 + (200 - 72) / 2;
    const TPicturePixels Pic = P.FreshPicture();
    EXPECT_EQ(Pic.Row(2, kYellow, Left, Left + 80), std::string(72, '#') + "........");
    EXPECT_EQ(Pic.Pixel(Left + 64 + 3, kSmallRow), kRed) << "b at the tab stop";
  }
}

TEST(Painting, AJustifiedParagraphStretchesEveryLineButItsLast) {
  PaintedMemo P(8 + 100 + 8, 80);
  P.Memo->setJustified(true);
  P.Memo->SetTextBuf("aa bb cc dd ee ff gg hh ii");
  ASSERT_EQ(P.Memo->TotalLines, 3);
  const TPicturePixels Pic = P.FreshPicture();
  // A letter box ends one pixel before its cell; stretched lines end at the margin.
  EXPECT_EQ(RightmostOf(Pic, kBlack, kSmallRow), 8 + 100 - 2);
  EXPECT_EQ(RightmostOf(Pic, kBlack, kLH + kSmallRow), 8 + 100 - 2);
  EXPECT_EQ(RightmostOf(Pic, kBlack, 2 * kLH + kSmallRow), 8 + 2 * 8 - 2) << "the last line stays left-aligned";
}

TEST(Painting, RightAlignedTextScrollsWithTheCaret) {
  PaintedMemo P(200, 40);
  P.Memo->setWordWrap(false);
  P.Memo->setAlignment(taRightJustify);
  P.Memo->SetTextBuf("abc");
  P.Memo->setDisplayLeft(16);
  P.Memo->setSelStart(3);
  const TPicturePixels Pic = P.FreshPicture();
  // The caret stands right of the last glyph, wherever the view is.
  EXPECT_EQ(P.Memo->getCaretX(), 200 - 8 - 16);
  EXPECT_EQ(RightmostOf(Pic, kBlack, kSmallRow), P.Memo->getCaretX() - 2);
}

struct TSelectionCase {
  const char* Name;
  TRiloMemoOptions Extra;
  Boolean ShowEndPar;
  COLORREF SelectedText, SelectedBack;
  Integer MarkPixels;  // of the end-of-paragraph mark in line 0
  Integer SpanEnd;     // x where the selected area of line 0 ends
};

TEST(Painting, SelectionsAreInvertedOrColouredWithTheEndOfParagraphMark) {
  const COLORREF Green = RGB(0, 128, 0);
  const TSelectionCase Cases[] = {
      {"inverted", 0, true, kWhite, kBlack, 5 * 5, 8 + 24},
      {"without the mark", 0, false, kWhite, kBlack, 0, 8 + 24},
      {"in colours", MemoOption(rmoWindowsSelColors), true, kYellow, Green, 5 * 5, 8 + 24},
      // The span covers where the mark would be; a mark would invert it back.
      {"to the right edge", MemoOption(rmoFullLineSelect), true, kWhite, kBlack, 5 * 5, 200},
  };
  for (const TSelectionCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    PaintedMemo P(200, 60);
    P.Memo->setOptions(kDefaultMemoOptions | C.Extra);
    P.Memo->setShowEndParSelected(C.ShowEndPar);
    P.Memo->setSelBackColor(clGreen);
    P.Memo->setSelTextColor(clYellow);
    P.Memo->SetTextBuf("abc\r\ndef");
    P.Memo->setSelStart(1);
    P.Memo->setSelLength(5);  // "bc", the break, "d"
    const TPicturePixels Pic = P.FreshPicture();
    EXPECT_EQ(Pic.Pixel(8 + 3, kSmallRow), kBlack) << "a is not selected";
    EXPECT_EQ(Pic.Pixel(8 + 8 + 3, kSmallRow), C.SelectedText) << "b is";
    EXPECT_EQ(Pic.Pixel(8 + 8 + 7, kSmallRow), C.SelectedBack);
    EXPECT_EQ(Pic.Pixel(C.SpanEnd - 1, 1), C.SelectedBack) << "the span reaches its end";
    if (C.SpanEnd < 200) {
      EXPECT_EQ(Pic.Pixel(C.SpanEnd + 6, 1), kWhite);
    }
    // The mark: half a space wide plus one, rows 5..9 (the middle third).
    EXPECT_EQ(Pic.Count(C.SelectedBack, TRect(8 + 24, 5, 8 + 24 + 5, 10)), C.MarkPixels);
    EXPECT_EQ(Pic.Pixel(8 + 3, kLH + kSmallRow), C.SelectedText) << "d on the next line";
  }
}

TEST(Painting, AHiddenSelectionShowsOnlyWhileTheMemoHasTheFocus) {
  PaintedMemo P(200, 40);
  P.Memo->SetTextBuf("abc");
  P.Memo->setSelStart(0);
  P.Memo->setSelLength(3);
  ASSERT_TRUE(P.Memo->Focused());
  EXPECT_EQ(P.Picture().Pixel(8 + 7, kSmallRow), kBlack) << "focused: inverted";
  // Another window takes the focus (the memo's own form would hand it back).
  TForm Other(nullptr);
  Other.Show();
  SetFocus(Other.getHandle());
  ASSERT_FALSE(P.Memo->Focused());
  EXPECT_EQ(P.Picture().Pixel(8 + 7, kSmallRow), kWhite) << "the focus left: hidden";
  P.Memo->setHideSelection(false);
  EXPECT_EQ(P.Picture().Pixel(8 + 7, kSmallRow), kBlack) << "HideSelection off: shown";
  P.Memo->setHideSelection(true);
  P.Memo->SetFocus();
  EXPECT_EQ(P.Picture().Pixel(8 + 7, kSmallRow), kBlack) << "focused again: shown";
}

TEST(Painting, ParagraphBackgroundHidesThePicture) {
  PaintedMemo P(100, 60);
  TBitmap Tile(4, 4);
  Tile.Canvas()->Brush()->setColor(clBlue);
  Tile.Canvas()->FillRect(TRect(0, 0, 4, 4));
  P.Memo->getBackgroundBmp()->setGraphic(&Tile);
  P.Memo->SetTextBuf("\r\n\r\n");
  P.Memo->setParBackgnd(1, clYellow);
  const TPicturePixels Pic = P.FreshPicture();
  EXPECT_EQ(Pic.Count(kBlue, TRect(0, 0, 100, kLH)), 100 * kLH);
  EXPECT_EQ(Pic.Count(kYellow, TRect(0, kLH, 100, 2 * kLH)), 100 * kLH);
  EXPECT_EQ(Pic.Count(kBlue, TRect(0, 2 * kLH, 100, 3 * kLH)), 100 * kLH);
  EXPECT_EQ(Pic.Pixel(50, 3 * kLH), kRed) << "the end-of-text mark";
  EXPECT_EQ(Pic.Count(kBlue, TRect(0, 3 * kLH + 1, 100, 60)), 100 * (60 - 3 * kLH - 1)) << "the picture below";
}

TEST(Painting, NothingIsPaintedInsideAnUpdateBracket) {
  PaintedMemo P(200, 40);
  P.Memo->SetTextBuf("abc");
  const TPicturePixels Before = P.FreshPicture();
  P.Memo->getLines()->BeginUpdate();
  P.Memo->setSelStart(0);
  P.Memo->setSelText("XYZ ");
  EXPECT_EQ(P.FreshPicture().Differences(Before), 0);
  P.Memo->getLines()->EndUpdate();
  EXPECT_EQ(P.Picture().Pixel(8 + 3, 4), kBlack) << "the capital X is drawn once the bracket closes";
}

TEST(Painting, PaintingLaysOutOnlyTheParagraphsItShows) {
  PaintedMemo P(200, 5 * kLH);
  P.Memo->setUpdateMode(umOnNeed);
  std::string Text;
  for (int i = 0; i < 200; ++i) Text += "paragraph\r\n";
  P.Memo->SetTextBuf(Text.c_str());
  P.FreshPicture();
  EXPECT_GT(FormattedCount(P.Memo), 0);
  EXPECT_LE(FormattedCount(P.Memo), 8);
}

TEST(Painting, DrawLineOnACanvasLeavesTheWindowAsItWas) {
  PaintedMemo P(200, 60);
  P.Memo->getKeywords()->AddKeyWord("bold", 0, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, -1);
  P.Memo->SetTextBuf("first\r\nsecond bold\r\nthird");
  const TPicturePixels Before = P.FreshPicture();
  const Integer Height = P.Memo->getLineHeight();
  TBitmap Canvas(200, 40);
  P.Memo->DrawLine(1, Canvas.Canvas(), TPoint(10, 20));
  // Line 1 with its top at y 20 and its text from x 10 + the left margin:
  // "second" then a blank and bold "bold" (9 pixels a letter).
  TTestCanvasPixels Got(Canvas);
  EXPECT_EQ(Got.Row(20 + kSmallRow, kBlack, 18, 18 + 7 * 8 + 4 * 9),
            LetterCells(6) + std::string(8, '.') + LetterCells(4, 9));
  EXPECT_EQ(Got.Count(kBlack, TRect(0, 0, 200, 20)), 0) << "nothing above the line";
  EXPECT_EQ(P.Memo->getLineHeight(), Height);
  EXPECT_EQ(P.FreshPicture().Differences(Before), 0);
}

TEST(Painting, FormatTextLaysOutForACanvasAndDrawLinesSpacesItsLines) {
  ProbeMemo M(nullptr);
  M.getFont()->setName("Rilo Test Fixed");
  M.SetTextBuf("aaaa bbbb cccc");
  TBitmap Page(300, 100);
  // 100 pixels less both margins: ten characters a line.
  M.FormatText(Page.Canvas(), 100);
  ASSERT_EQ(M.TotalLines, 2);
  EXPECT_EQ(M.getLines(0), "aaaa bbbb ");
  M.DrawLines(0, 1, Page.Canvas(), TPoint(0, 0), 20.6f);
  TTestCanvasPixels Got(Page);
  // Line tops at 0 and round(20.6) = 21; small letters fill rows 6..12 below a top.
  const std::string Blank(8, '.');
  EXPECT_EQ(Got.Row(kSmallRow, kBlack, 8, 8 + 80), LetterCells(4) + Blank + LetterCells(4) + Blank);
  EXPECT_EQ(Got.Row(21 + 12, kBlack, 8, 8 + 32), LetterCells(4));
  EXPECT_EQ(Got.Count(kBlack, TRect(0, 13, 300, 21 + 6)), 0) << "nothing between the lines";
}

TEST(Painting, APaintMessageWithADeviceContextDrawsTheWholeClientOntoIt) {
  PaintedMemo P(120, 40);
  P.Memo->SetTextBuf("abc");
  const TPicturePixels Window = P.FreshPicture();
  TBitmap Copy(120, 40);
  P.Memo->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Copy.DC()), 0);
  TTestCanvasPixels Got(Copy);
  Integer Differing = 0;
  for (Integer Y = 0; Y < 40; ++Y)
    for (Integer X = 0; X < 120; ++X) Differing += Got.Pixel(X, Y) != Window.Pixel(X, Y);
  EXPECT_EQ(Differing, 0);
}

}  // namespace
