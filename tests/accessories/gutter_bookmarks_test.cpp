// The gutter's ten bookmarks, set, cleared and jumped to with the keys the
// memo receives, followed as the text moves, and let go of with the memo.
#include <climits>

#include "accessories/GutterFixture.h"
#include "platform/classes/Filer.h"

namespace {

// A strip row with nothing drawn: 28 columns, because the last two of the strip's 30 pixels are
// its raised edge.
const std::string kNothing(28, '.');
// The middle row of an icon: navy edge, yellow inside, navy digit strokes.
bool IsIconRow(const std::string& Row) {
  // The icon takes columns 9 to 18, so both ends must be navy with some yellow between them. The
  // '#' test covers the whole row, not just those ten columns. Row[18] is read unchecked, so Row
  // needs at least 19 characters.
  return Row.substr(9, 10).find('Y') != std::string::npos && Row[9] == 'N' && Row[18] == 'N' &&
         Row.find('#') == std::string::npos;
}

// A script of key strokes on lines, with the bookmarks expected afterwards.
TEST(GutterBookmarks, CtrlShiftDigitSetsClearsRefusesAndMoves) {
  // Expected lists the complete state after the step, not just the bookmark the key touched, in
  // ascending bookmark order to match how the loop collects it.
  struct Step {
    Integer CaretLine;
    char Digit;
    std::vector<std::pair<Integer, Integer>> Expected;  // (bookmark, line) of every set one
    const char* What;
  };
  const Step Steps[] = {
      {2, '3', {{3, 2}}, "sets bookmark 3 on line 2"},
      {2, '3', {}, "the same key on the same line removes it"},
      {2, '3', {{3, 2}}, "set again"},
      {4, '5', {{3, 2}, {5, 4}}, "another bookmark on another line"},
      {4, '3', {{3, 2}, {5, 4}}, "a line that carries another bookmark refuses it"},
      {6, '3', {{3, 6}, {5, 4}}, "on a free line it moves there"},
      {2, '0', {{0, 2}, {3, 6}, {5, 4}}, "bookmark 0"},
      {9, '9', {{0, 2}, {3, 6}, {5, 4}, {9, 9}}, "bookmark 9"},
  };
  GutterFixture G(200);
  G.SetText(Numbered(12));
  for (const Step& S : Steps) {
    G.Memo->setSelLine(S.CaretLine);
    // A digit's virtual key code equals its ASCII code, so the character itself serves as the key.
    G.Key(static_cast<Word>(S.Digit), ikControl | ikShift);
    std::vector<std::pair<Integer, Integer>> Set;
    for (Integer B = 0; B < kBookmarkCount; ++B)
      if (G.Gutter->getBookmarks(B) >= 0) Set.emplace_back(B, G.Gutter->getBookmarks(B));
    EXPECT_EQ(Set, S.Expected) << S.What;
    // Each set bookmark's icon replaces its line's number.
    const TPicturePixels P = G.Picture();
    for (Integer Line = 0; Line < 11; ++Line) {
      const bool Marked = G.Gutter->GetBookmarkFromLine(Line) >= 0;
      const std::string Row = G.LineRow(P, Line);
      if (Marked)
        EXPECT_TRUE(IsIconRow(Row)) << S.What << ", line " << Line << ": " << Row;
      else
        EXPECT_EQ(Row, WithDigits(Line < 9 ? 10 : 6, Line < 9 ? 1 : 2)) << S.What << ", line " << Line;
    }
  }
  // The memo did not take the keys as text.
  EXPECT_EQ(G.Memo->getParagraphs(0), "line 1");
}

TEST(GutterBookmarks, CtrlDigitPutsTheCaretAtTheBookmarkedLineAndScrollsItIntoView) {
  GutterFixture G(119);
  G.SetText(Numbered(60));
  G.Memo->setSelLine(40);
  // The bookmark is set with the caret at column 3, so landing on the line's start later shows
  // that the jump goes to the line, not to the old caret position.
  G.Memo->setSelCol(3);
  G.Key('4', ikControl | ikShift);
  ASSERT_EQ(G.Gutter->getBookmarks(4), 40);
  G.Memo->setSelStart(0);
  G.Memo->ScrollInView();
  ASSERT_EQ(G.Memo->getTopOrigin(), 0);

  G.Key('4', ikControl);
  EXPECT_EQ(G.Memo->getSelStart(), G.Memo->getParsOffset(40)) << "the start of the line";
  const Integer Top = G.Memo->getTopLine();
  EXPECT_LE(Top, 40);
  EXPECT_GT(Top + 119 / 17, 40) << "in view";
  // The gutter scrolled with it: the icon stands on the caret's row.
  const TPicturePixels P = G.Picture();
  EXPECT_TRUE(IsIconRow(G.Row(P, G.Memo->getCaretY() + GutterFixture::kBaseline - 5)));

  // A digit with no bookmark leaves the caret where it is.
  G.Key('7', ikControl);
  EXPECT_EQ(G.Memo->getSelStart(), G.Memo->getParsOffset(40));
  // JumpToBookmark does the same from the program.
  G.Memo->setSelStart(0);
  G.Gutter->JumpToBookmark(4);
  EXPECT_EQ(G.Memo->getSelStart(), G.Memo->getParsOffset(40));
}

TEST(GutterBookmarks, DigitsWithoutCtrlOrWithAltAreNotBookmarkKeys) {
  GutterFixture G(100);
  G.SetText(Numbered(5));
  G.Memo->setSelLine(1);
  // Ctrl alone and Ctrl+Shift are left out because those are the jump and set keys. Adding Alt to
  // either must disable it.
  for (Cardinal Modifiers : {Cardinal(0), Cardinal(ikShift), Cardinal(ikControl | ikAlt),
                             Cardinal(ikControl | ikShift | ikAlt)}) {
    G.Key('2', Modifiers);
    EXPECT_EQ(G.Gutter->getBookmarks(2), -1) << "modifiers " << Modifiers;
  }
  // Not a digit.
  G.Key('A', ikControl | ikShift);
  for (Integer B = 0; B < kBookmarkCount; ++B) EXPECT_EQ(G.Gutter->getBookmarks(B), -1);
}

TEST(GutterBookmarks, FollowTheirTextWhenLinesComeAndGoAbove) {
  GutterFixture G(200);
  G.SetText(Numbered(10));
  ASSERT_TRUE(G.Gutter->BookmarkLine(3, 1));
  G.Picture();
  G.Memo->setSelStart(0);
  G.Memo->setSelText("new\r\nlines\r\n");
  // Two paragraphs inserted above: 3 + 2 = 5.
  EXPECT_EQ(G.Gutter->getBookmarks(1), 5);
  {
    const TPicturePixels P = G.Picture();
    EXPECT_TRUE(IsIconRow(G.LineRow(P, 5)));
    EXPECT_EQ(G.LineRow(P, 3), WithDigits(10, 1)) << "the old place shows its number again";
  }
  // Deleting lines above moves it back up; the bookmarked text is "line 4".
  G.Memo->setSelStart(0);
  G.Memo->setSelLength(static_cast<Integer>(std::string("new\r\nlines\r\nline 1\r\n").size()));
  G.Memo->setSelText("");
  EXPECT_EQ(G.Gutter->getBookmarks(1), 2);
  EXPECT_EQ(G.Memo->getLines(2), "line 4");
  const TPicturePixels P = G.Picture();
  EXPECT_TRUE(IsIconRow(G.LineRow(P, 2)));
}

TEST(GutterBookmarks, IndexesOutsideTheTenSlotsAnswerNothingOrAreRefused) {
  GutterFixture G(100);
  G.SetText(Numbered(5));
  for (Integer B = 0; B < 5; ++B) ASSERT_TRUE(G.Gutter->BookmarkLine(B, B));
  for (Integer Index : {-1, -2, 10, 11, INT_MIN, INT_MAX}) EXPECT_EQ(G.Gutter->getBookmarks(Index), -1) << Index;
  // Reading a bad index quietly answers -1, but setting or jumping with one throws.
  for (Integer Index : {-1, 10}) {
    EXPECT_THROW(G.Gutter->BookmarkLine(0, Index), ERangeError) << Index;
    EXPECT_THROW(G.Gutter->JumpToBookmark(Index), ERangeError) << Index;
  }
  // Lines the memo does not have.
  G.Gutter->ClearBookmarks();
  // The five lines are 0 to 4, so 5 is the first one missing. A bad line returns false, unlike a
  // bad index, and leaves the slot unset.
  for (Integer Line : {-1, 5, 100}) {
    EXPECT_FALSE(G.Gutter->BookmarkLine(Line, 0)) << Line;
    EXPECT_EQ(G.Gutter->getBookmarks(0), -1);
  }
}

TEST(GutterBookmarks, ClearBookmarksRemovesThemAll) {
  GutterFixture G(100);
  G.SetText(Numbered(5));
  // Each set bookmark adds one navigator to the memo's list. Counts are compared with this
  // starting value, so the list need not begin empty.
  const Integer Before = G.Memo->NavList->Count();
  for (Integer B = 0; B < 5; ++B) ASSERT_TRUE(G.Gutter->BookmarkLine(B, B));
  EXPECT_EQ(G.Memo->NavList->Count(), Before + 5);
  G.Gutter->ClearBookmarks();
  for (Integer B = 0; B < kBookmarkCount; ++B) EXPECT_EQ(G.Gutter->getBookmarks(B), -1);
  EXPECT_EQ(G.Memo->NavList->Count(), Before) << "the navigators are freed";
  const TPicturePixels P = G.Picture();
  for (Integer Line = 0; Line < 5; ++Line) EXPECT_EQ(G.LineRow(P, Line), WithDigits(10, 1));
}

TEST(GutterBookmarks, SwitchedOffTheKeysDoNothingAndTheIconsHide) {
  GutterFixture G(100);
  G.SetText(Numbered(5));
  ASSERT_TRUE(G.Gutter->BookmarkLine(1, 6));
  G.Gutter->setBookmarks(false);
  G.Memo->setSelLine(3);
  G.Key('2', ikControl | ikShift);
  EXPECT_EQ(G.Gutter->getBookmarks(2), -1);
  G.Key('6', ikControl);
  EXPECT_EQ(G.Memo->getSelLine(), 3);
  {
    const TPicturePixels P = G.Picture();
    EXPECT_EQ(G.LineRow(P, 1), WithDigits(10, 1)) << "the number instead of the icon";
  }
  G.Gutter->setBookmarks(true);
  const TPicturePixels P = G.Picture();
  EXPECT_TRUE(IsIconRow(G.LineRow(P, 1))) << "kept while off";
}

TEST(GutterBookmarks, AnotherMemoOrNoneDropsThemAndMovesTheListener) {
  GutterFixture G(100);
  G.SetText(Numbered(5));
  ASSERT_TRUE(G.Gutter->BookmarkLine(2, 2));
  auto* Other = new TRiloMemo(G.Form);
  Other->SetTextBuf(Numbered(3).c_str());
  // Counted with bookmark 2 still set, hence one fewer once the gutter lets go of this memo.
  const Integer MemoNavs = G.Memo->NavList->Count();
  G.Gutter->SetRiloMemo(Other);
  EXPECT_EQ(G.Memo->NavList->Count(), MemoNavs - 1);
  EXPECT_EQ(G.Gutter->getBookmarks(2), -1);
  EXPECT_EQ(G.Memo->getListeners()->IndexOf(G.Gutter), -1);
  EXPECT_GE(Other->getListeners()->IndexOf(G.Gutter), 0);
  G.Gutter->SetRiloMemo(nullptr);
  EXPECT_EQ(Other->getListeners()->IndexOf(G.Gutter), -1);
  EXPECT_FALSE(G.Gutter->BookmarkLine(0, 1)) << "no memo";
  // Numbers need a memo: the strip is only its colour.
  const TPicturePixels P = G.Picture();
  EXPECT_EQ(G.LineRow(P, 0), kNothing);
}

TEST(GutterBookmarks, AMemoDestroyedFirstLeavesTheGutterWithoutOne) {
  GutterFixture G(100);
  G.SetText(Numbered(5));
  ASSERT_TRUE(G.Gutter->BookmarkLine(1, 1));
  ASSERT_TRUE(G.Gutter->BookmarkLine(3, 8));
  delete G.Memo;
  G.Memo = nullptr;
  EXPECT_EQ(G.Gutter->getRiloMemo(), nullptr);
  for (Integer B = 0; B < kBookmarkCount; ++B) EXPECT_EQ(G.Gutter->getBookmarks(B), -1);
  // Forces a paint with no memo attached. Nothing is asserted: the test passes if neither this nor
  // the final clear touches the deleted memo.
  G.Gutter->Invalidate();
  PumpUntilIdle();
  UpdateWindow(G.Form->getHandle());
  G.Gutter->ClearBookmarks();
}

TEST(GutterBookmarks, AGutterDestroyedFirstLeavesTheMemoWithoutItsNavigators) {
  GutterFixture G(100);
  G.SetText(Numbered(5));
  const Integer Navs = G.Memo->NavList->Count();
  ASSERT_TRUE(G.Gutter->BookmarkLine(1, 1));
  delete G.Gutter;
  G.Gutter = nullptr;
  EXPECT_EQ(G.Memo->NavList->Count(), Navs);
  EXPECT_EQ(G.Memo->getListeners()->Count(), 0);
  // The memo goes on taking keys and messages.
  G.Memo->setSelLine(2);
  // A listener entry left behind would send this key, and the text change after it, to the deleted
  // gutter.
  G.Key('1', ikControl | ikShift);
  G.Memo->setSelText("x");
}

TEST(GutterBookmarks, FormFilesKeepTheSettingsAndTheMemo) {
  auto Build = [](TForm* Form, bool Named) {
    auto* Memo = new TRiloMemo(Form);
    auto* Gutter = new TRiloGutter(Form);
    if (Named) {
      // The stream refers to the memo by name, so the link can be restored only if both components
      // are named.
      Memo->setName("Memo1");
      Gutter->setName("Gutter1");
    }
    return std::pair{Memo, Gutter};
  };
  TForm Source(nullptr);
  Source.setName("Form1");
  auto [Memo, Gutter] = Build(&Source, true);
  Gutter->SetRiloMemo(Memo);
  Gutter->setAlignment(taRightJustify);
  Gutter->setParagraphNumbers(true);
  Gutter->setBookmarks(false);
  TMemoryStream Stream;
  {
    TWriter W(&Stream);
    W.WriteComponent(&Source);
  }
  // The length is passed explicitly because the stream's memory is not promised to end in a null
  // character.
  const std::string Text(static_cast<const char*>(Stream.Memory()), static_cast<size_t>(Stream.getSize()));
  EXPECT_NE(Text.find("RiloMemo = Memo1"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("LineNumbers"), std::string::npos) << "defaults are not stored";

  TForm Target(nullptr);
  auto [Memo2, Gutter2] = Build(&Target, true);
  // Writing left the position at the end; reading must start from the beginning.
  Stream.setPosition(0);
  TReader R(&Stream);
  R.ReadComponent(&Target);
  EXPECT_EQ(Gutter2->getRiloMemo(), Memo2);
  EXPECT_EQ(Gutter2->getAlignment(), taRightJustify);
  EXPECT_TRUE(Gutter2->getParagraphNumbers());
  // Never written to the stream, so this value is the new gutter's own default.
  EXPECT_TRUE(Gutter2->getLineNumbers());
  EXPECT_FALSE(Gutter2->getBookmarks());
  // Restoring the link must also register the gutter as a listener; a bare pointer would leave it
  // deaf to the memo's keys and changes.
  EXPECT_GE(Memo2->getListeners()->IndexOf(Gutter2), 0);
}

}  // namespace
