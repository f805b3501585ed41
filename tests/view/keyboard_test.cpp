// The keyboard as a person uses it: key strokes go through the window queue
// (WM_KEYDOWN, WM_CHAR, WM_KEYUP) to a focused memo on a form. Each script
// starts from a marked text ('|' caret, '^' the selection's other end) and
// ends in one.
#include <memory>

#include "platform/controls/Button.h"
#include "platform/controls/Clipbrd.h"
#include "view/UserSupport.h"

namespace {

// One case of a table: Keys are pressed in order on the text From, and the marked text must then
// equal To. A row that leaves Options out runs with the default options.
struct Script {
  const char* Name;
  const char* From;
  std::vector<TStroke> Keys;
  const char* To;
  TRiloMemoOptions Options = kDefaultMemoOptions;
};

// Each script gets a memo of its own, so overwrite mode, undo steps and a remembered column can't
// leak from one row into the next. Word wrap and options are set before the text. CheckIntegrity
// runs after the comparison, which catches an edit that gives the right text but leaves the memo's
// inner structure broken.
void RunScripts(const std::vector<Script>& Scripts, Boolean WordWrap = true) {
  for (const Script& S : Scripts) {
    SCOPED_TRACE(S.Name);
    TUserMemo U;
    U.Memo->setWordWrap(WordWrap);
    U.Memo->setOptions(S.Options);
    U.Set(S.From);
    U.Press(S.Keys);
    EXPECT_EQ(U.Marked(), S.To);
    U.Memo->CheckIntegrity();
  }
}

constexpr TRiloMemoOptions With(TRiloMemoOptions Extra) { return kDefaultMemoOptions | Extra; }
// Takes a mask like With does, so several options joined with | can be removed in one call; the
// other defaults stay on.
constexpr TRiloMemoOptions Without(TRiloMemoOptions Gone) {
  return static_cast<TRiloMemoOptions>(kDefaultMemoOptions & ~Gone);
}

}  // namespace

// Vertical moves aim at the x where the run of Up and Down began: from column 3, Up stops at the
// end of "ab", and the next Up is back in column 3. A Left in between makes column 1 the new aim.
// Literals such as "\x02" "b" are split because a hex escape takes in every hex digit that
// follows: "\x02b" would be the single character 0x2B.
TEST(Keyboard, MovementKeys) {
  RunScripts({
      {"left", "ab|cd", {K(VK_LEFT)}, "a|bcd"},
      {"right", "ab|cd", {K(VK_RIGHT)}, "abc|d"},
      {"left at the start of the text", "|abcd", {K(VK_LEFT)}, "|abcd"},
      {"right at the end of the text", "abcd|", {K(VK_RIGHT)}, "abcd|"},
      {"right over a paragraph break", "ab|\r\ncd", {K(VK_RIGHT)}, "ab\r\n|cd"},
      {"left over a paragraph break", "ab\r\n|cd", {K(VK_LEFT)}, "ab|\r\ncd"},
      {"left without shift drops the selection", "a|bc^d", {K(VK_LEFT)}, "|abcd"},
      {"home and end", "ab|cd\r\nef", {K(VK_END)}, "abcd|\r\nef"},
      {"home", "ab|cd\r\nef", {K(VK_HOME)}, "|abcd\r\nef"},
      {"ctrl+end", "ab|cd\r\nef", {Ctrl(VK_END)}, "abcd\r\nef|"},
      {"ctrl+home", "abcd\r\ne|f", {Ctrl(VK_HOME)}, "|abcd\r\nef"},
      {"alt+home does nothing", "ab|cd", {K(VK_HOME, ikAlt)}, "ab|cd"},
      {"up keeps the x of the first line it left", "abcdef\r\nab\r\nabc|def", {K(VK_UP), K(VK_UP)},
       "abc|def\r\nab\r\nabcdef"},
      {"up onto a shorter line", "abcdef\r\nab\r\nabc|def", {K(VK_UP)}, "abcdef\r\nab|\r\nabcdef"},
      {"down", "ab|cdef\r\nabcdef", {K(VK_DOWN)}, "abcdef\r\nab|cdef"},
      {"down on the last line", "ab\r\nc|d", {K(VK_DOWN)}, "ab\r\nc|d"},
      {"up on the first line", "a|b\r\ncd", {K(VK_UP)}, "a|b\r\ncd"},
      {"a horizontal move forgets the x", "abcdef\r\nab\r\nabc|def", {K(VK_UP), K(VK_LEFT), K(VK_UP)},
       "a|bcdef\r\nab\r\nabcdef"},
      {"right passes the codes and the letter after them", "a|\x02" "b\x02" "c", {K(VK_RIGHT)}, "a\x02" "b|\x02" "c"},
      {"left passes a letter and the codes before the caret", "xa\x02|bc", {K(VK_LEFT)}, "x|a\x02" "bc"},
  });
}

// The anchor '^' stays put while the caret moves, even across it. In "back over the anchor" the
// caret goes from 2 to 3, back to 2 where the selection is empty, then to 1, which selects the "b"
// on the anchor's other side.
TEST(Keyboard, ShiftExtendsTheSelectionFromItsAnchor) {
  RunScripts({
      {"shift+left twice", "ab|cd", {ShiftK(VK_LEFT), ShiftK(VK_LEFT)}, "|ab^cd"},
      {"back over the anchor", "ab|cd", {ShiftK(VK_RIGHT), ShiftK(VK_LEFT), ShiftK(VK_LEFT)}, "a|b^cd"},
      {"shift+end", "a|bcd\r\nef", {ShiftK(VK_END)}, "a^bcd|\r\nef"},
      {"shift+down", "a|bc\r\ndef", {ShiftK(VK_DOWN)}, "a^bc\r\nd|ef"},
      {"shift+ctrl+right", "|foo bar", {K(VK_RIGHT, ikShift | ikControl)}, "^foo |bar"},
  });
}

// A paragraph break is a stop of its own in both directions: Ctrl+Right from "foo |bar" halts at
// the paragraph's end, and it takes another press to cross to the next one. Inside a paragraph,
// Ctrl+Right skips the rest of the word with the punctuation and blanks behind it and lands on the
// next word's first letter.
TEST(Keyboard, WordMoves) {
  RunScripts({
      {"ctrl+left from a word's end", "foo bar|", {Ctrl(VK_LEFT)}, "foo |bar"},
      {"ctrl+left over blanks", "foo |bar", {Ctrl(VK_LEFT)}, "|foo bar"},
      {"ctrl+left inside a word", "foo ba|r", {Ctrl(VK_LEFT)}, "foo |bar"},
      // A paragraph start is left for the end of the paragraph before it.
      {"ctrl+left at a paragraph start", "foo\r\n|bar", {Ctrl(VK_LEFT)}, "foo|\r\nbar"},
      {"ctrl+left on from there", "foo\r\n|bar", {Ctrl(VK_LEFT), Ctrl(VK_LEFT)}, "|foo\r\nbar"},
      {"ctrl+left at the start of the text", "|foo", {Ctrl(VK_LEFT)}, "|foo"},
      {"ctrl+right to the next word", "|foo bar", {Ctrl(VK_RIGHT)}, "foo |bar"},
      {"ctrl+right over punctuation", "fo|o, bar", {Ctrl(VK_RIGHT)}, "foo, |bar"},
      {"ctrl+right to the paragraph end", "foo |bar\r\nx", {Ctrl(VK_RIGHT)}, "foo bar|\r\nx"},
      {"ctrl+right over the break", "foo|\r\nbar", {Ctrl(VK_RIGHT)}, "foo\r\n|bar"},
      // The end of the text reads as a CR; there is nothing after it.
      {"ctrl+right at the end of the text", "foo bar|", {Ctrl(VK_RIGHT)}, "foo bar|"},
      {"ctrl+right at the end stays", "a\r\nfoo|", {Ctrl(VK_RIGHT), Ctrl(VK_RIGHT)}, "a\r\nfoo|"},
  });
}

// The 8 given with VK_BACK is the character that the key also sends. Style codes never count as a
// step: Backspace and Delete take them along with the letter they enclose, so no unpaired code is
// left in the text. Shift+Delete cuts when something is selected, but with no selection, as here,
// it deletes the character before the caret.
TEST(Keyboard, DeletingKeys) {
  RunScripts({
      {"backspace", "ab|cd", {K(VK_BACK, 0, 8)}, "a|cd"},
      {"backspace at the start", "|abcd", {K(VK_BACK, 0, 8)}, "|abcd"},
      {"backspace joins paragraphs", "ab\r\n|cd", {K(VK_BACK, 0, 8)}, "ab|cd"},
      {"backspace deletes the selection", "a^bc|d", {K(VK_BACK, 0, 8)}, "a|d"},
      // The bold letter goes with its codes in one step.
      {"backspace over style codes", "x\x02" "a\x02|b", {K(VK_BACK, 0, 8)}, "x|b"},
      {"ctrl+backspace deletes the word", "foo bar|", {K(VK_BACK, ikControl)}, "foo |"},
      {"ctrl+backspace with the blanks after it", "foo bar |", {K(VK_BACK, ikControl)}, "foo |"},
      {"delete", "ab|cd", {K(VK_DELETE)}, "ab|d"},
      {"delete joins paragraphs", "ab|\r\ncd", {K(VK_DELETE)}, "ab|cd"},
      {"delete at the end of the text", "ab|", {K(VK_DELETE)}, "ab|"},
      {"delete before style codes", "ab|\x02" "c\x02" "d", {K(VK_DELETE)}, "ab|d"},
      {"ctrl+delete to the line end", "ab|cd\r\nef", {K(VK_DELETE, ikControl)}, "ab|\r\nef"},
      {"shift+delete before the caret", "ab|cd", {K(VK_DELETE, ikShift)}, "a|cd"},
  });
}

// The Insert key toggles between inserting and overwriting. Overwriting stops short of the
// paragraph break: at the end of "ab" the X is appended and the next paragraph isn't joined. Enter
// splits nothing in this mode; it moves to the start of the next line and adds a paragraph only
// when there is none.
TEST(Keyboard, TypingEnterTabAndOverwrite) {
  RunScripts({
      {"typing", "a|d", {Typed('b'), Typed('c')}, "abc|d"},
      {"typing replaces the selection", "a|bc^d", {Typed('X')}, "aX|d"},
      {"enter splits the paragraph", "ab|cd", {Typed('\r')}, "ab\r\n|cd"},
      {"tab", "ab|cd", {K(VK_TAB, 0, '\t')}, "ab\t|cd"},
      {"alt+tab is not the memo's", "ab|cd", {K(VK_TAB, ikAlt)}, "ab|cd"},
      {"overwrite replaces the character under the caret", "a|bcd", {K(VK_INSERT), Typed('X'), Typed('Y')},
       "aXY|d"},
      {"overwrite appends at a paragraph end", "ab|\r\ncd", {K(VK_INSERT), Typed('X')}, "abX|\r\ncd"},
      {"insert twice types again", "a|bc", {K(VK_INSERT), K(VK_INSERT), Typed('X')}, "aX|bc"},
      {"overwrite enter goes to the next line", "a|bc\r\ndef", {K(VK_INSERT), Typed('\r')}, "abc\r\n|def"},
      {"overwrite enter on the last line adds one", "ab|c", {K(VK_INSERT), Typed('\r')}, "abc\r\n|"},
      {"without the insert key option", "a|bc", {K(VK_INSERT), Typed('X')}, "aX|bc", Without(MemoOption(rmoInsertKeyActive))},
  });
}

// With a selection the pair of codes goes around it, and the selection grows to include both, with
// caret and anchor keeping their sides. Without one the caret ends up between the two codes, so
// text typed next falls inside the pair. One Ctrl+Z takes back a whole run of typing: the three
// letters of "abc" go together.
TEST(Keyboard, HotKeys) {
  RunScripts({
      {"ctrl+b wraps the selection in bold codes", "a|bc^d", {Ctrl('B')}, "a|\x02" "bc\x02^d"},
      {"ctrl+i without a selection", "ab|", {Ctrl('I')}, "ab\x01|\x01"},
      {"ctrl+u", "|ab^", {Ctrl('U')}, "|\x15" "ab\x15^"},
      {"ctrl+t", "a|b", {Ctrl('T')}, "a\t|b"},
      {"ctrl+p", "a|b", {Ctrl('P')}, "a\r\n\x10\r\n|b"},
      {"ctrl+z undoes the typing", "x|", {Typed('a'), Typed('b'), Typed('c'), Ctrl('Z')}, "x|"},
      {"ctrl+shift+z redoes it", "x|", {Typed('a'), Typed('b'), Ctrl('Z'), K('Z', ikControl | ikShift)}, "xab|"},
  });
  // Without EnableHotKeys the letters are only control characters, which type nothing.
  TUserMemo U;
  U.Memo->setEnableHotKeys(false);
  U.Set("a|bc^d");
  // The second argument is the character that Ctrl+B sends, 2, which is also the bold code. If the
  // memo typed it, it would replace the selected "bc".
  U.Press(Ctrl('B', 2));
  EXPECT_EQ(U.Marked(), "a|bc^d");
}

// Auto-indent copies only the blanks before the caret: after one Right in "\t\tab" the new
// paragraph gets one tab, and the second tab moves down with the text. Back-indent removes blanks
// down to the smaller indentation above, here from 4 to 2, or to 0 when no paragraph above has
// one; without the option a single blank goes.
TEST(Keyboard, IndentationOptions) {
  RunScripts({
      {"auto-indent copies the indentation", "  ab|", {Typed('\r')}, "  ab\r\n  |", With(MemoOption(rmoAutoIndent))},
      {"no further than the caret column", "\t\tab", {K(VK_RIGHT), Typed('\r')}, "\t\r\n\t|\tab",
       With(MemoOption(rmoAutoIndent))},
      {"without the option", "  ab|", {Typed('\r')}, "  ab\r\n|"},
      {"back-indent to the level above", "ab\r\n  cd\r\n    |ef", {K(VK_BACK, 0, 8)}, "ab\r\n  cd\r\n  |ef",
       With(MemoOption(rmoBackIndent))},
      {"back-indent to nothing", "  |ef", {K(VK_BACK, 0, 8)}, "|ef", With(MemoOption(rmoBackIndent))},
      {"without back-indent", "ab\r\n  cd\r\n    |ef", {K(VK_BACK, 0, 8)}, "ab\r\n  cd\r\n   |ef"},
  });
}

TEST(Keyboard, VirtualSpacesKeepTheColumn) {
  // rmoWrapCaret has to be off here, because with it Right at a line's end goes on to the next
  // line instead of into virtual space, as the last block shows.
  const TRiloMemoOptions Keep = Without(MemoOption(rmoWrapCaret)) | MemoOption(rmoKeepColumnPos);
  {
    // Right at the end of a line goes into virtual space; text typed there
    // is preceded by real spaces with rmoPutExtraSpaces.
    TUserMemo U;
    U.Memo->setOptions(Keep | MemoOption(rmoPutExtraSpaces));
    U.Set("ab|");
    U.Press({K(VK_RIGHT), K(VK_RIGHT)});
    EXPECT_EQ(U.Memo->getVirtualSpaces(), 2);
    // Virtual spaces are counted beside the text, not stored in it, but they do move the caret: a
    // margin of 8, two letters and two virtual spaces.
    EXPECT_EQ(U.Memo->getCaretX(), 8 + 4 * kCharW);
    U.Type("x");
    EXPECT_EQ(U.Marked(), "ab  x|");
  }
  {
    TUserMemo U;
    U.Memo->setOptions(Keep);
    U.Set("ab|");
    U.Press({K(VK_RIGHT), Typed('x')});
    EXPECT_EQ(U.Marked(), "abx|") << "without rmoPutExtraSpaces the blanks vanish";
  }
  {
    // Down from a long line through a short one and on to a long one.
    TUserMemo U;
    U.Memo->setOptions(Keep);
    U.Set("abcd|ef\r\nab\r\nabcdef");
    U.Press(K(VK_DOWN));
    EXPECT_EQ(U.Marked(), "abcdef\r\nab|\r\nabcdef");
    // Column 4 on the two-letter line is its end plus two virtual spaces. On the long line below,
    // column 4 is a real place again, so the count falls back to 0.
    EXPECT_EQ(U.Memo->getVirtualSpaces(), 2);
    EXPECT_EQ(U.Memo->getCaretX(), 8 + 4 * kCharW) << "the caret stays in its column";
    U.Press(K(VK_DOWN));
    EXPECT_EQ(U.Marked(), "abcdef\r\nab\r\nabcd|ef");
    EXPECT_EQ(U.Memo->getVirtualSpaces(), 0);
    U.Press(K(VK_LEFT));
    EXPECT_EQ(U.Marked(), "abcdef\r\nab\r\nabc|def");
  }
  {
    // With rmoWrapCaret (the default) Right at a line end goes to the next line.
    TUserMemo U;
    U.Memo->setOptions(kDefaultMemoOptions | MemoOption(rmoKeepColumnPos));
    U.Set("ab|\r\ncd");
    U.Press(K(VK_RIGHT));
    EXPECT_EQ(U.Marked(), "ab\r\n|cd");
  }
}

TEST(Keyboard, WrappedLines) {
  // 38 characters fit a line: the paragraph wraps after the blank behind the a's.
  const std::string Long = std::string(30, 'a') + " " + std::string(8, 'b') + " cc";
  TUserMemo U;
  // The a's and the blank take 31 columns; the eight b's would make 39, one more than fits, so the
  // second line starts at offset 31.
  U.Set("|" + Long);
  ASSERT_EQ(U.Memo->TotalLines, 2);
  U.Press(K(VK_END));
  EXPECT_EQ(U.Memo->getSelStart(), 31) << "the end of the first display line";
  EXPECT_EQ(U.Memo->getSelLine(), 0) << "shown at the end of that line";
  EXPECT_EQ(U.Memo->getCaretY(), 0);
  U.Press(K(VK_DOWN));
  EXPECT_EQ(U.Memo->getSelLine(), 1);
  // The caret comes down from column 31, but "bbbbbbbb cc" has only 11 characters, so it stops at
  // 31 + 11 = 42, the end of the text.
  EXPECT_EQ(U.Memo->getSelStart(), static_cast<Integer>(Long.size())) << "x beyond the short line: its end";
  U.Press(K(VK_HOME));
  EXPECT_EQ(U.Memo->getSelStart(), 31);
  EXPECT_EQ(U.Memo->getSelLine(), 1);
}

TEST(Keyboard, PageKeysMoveAWindowful) {
  std::string Text;
  for (int i = 0; i < 40; ++i) Text += (i ? "\r\n" : "") + std::string("line") + std::to_string(i);
  TUserMemo U;  // ten lines high: V = 11 lines, one partly shown
  U.Set("|" + Text);
  U.Press(K(VK_NEXT));
  // A page is V - 1 = 10 lines, so the caret goes 0, 10, 20 and back to 10.
  EXPECT_EQ(U.Memo->getSelLine(), 10);
  EXPECT_GT(U.Memo->getTopLine(), 0) << "the caret line is brought into view";
  U.Press(K(VK_NEXT));
  EXPECT_EQ(U.Memo->getSelLine(), 20);
  U.Press(K(VK_PRIOR));
  EXPECT_EQ(U.Memo->getSelLine(), 10);
  U.Press(ShiftK(VK_PRIOR));
  EXPECT_EQ(U.Memo->getSelLine(), 0);
  EXPECT_EQ(U.Memo->getSelLength(), U.Memo->getParsOffset(10));
  EXPECT_EQ(U.Memo->getTopLine(), 0);
}

TEST(Keyboard, ColumnBlocksWithShiftAlt) {
  TUserMemo U;
  U.Memo->setWordWrap(false);
  U.Set("a|bcd\r\nefgh\r\nijkl");
  U.Press({K(VK_DOWN, ikShift | ikAlt), K(VK_RIGHT, ikShift | ikAlt), K(VK_RIGHT, ikShift | ikAlt)});
  ASSERT_TRUE(U.Memo->getBlockMode());
  // Every line of the block ends with a break, the last one too.
  EXPECT_EQ(U.Memo->getSelText(), "bc\r\nfg\r\n");
  const TRect Block = U.Memo->GetColumnBlockXY();
  EXPECT_EQ(Block, TRect(1, 0, 3, 1));
  U.Picture().Save(LookPath("keyboard_column_block"));
  // Typing replaces the block's columns.
  U.Type("X");
  // "bc" and "fg" leave their lines, but the X goes only into the line that holds the caret.
  EXPECT_EQ(U.Marked(), "ad\r\neX|h\r\nijkl");
  EXPECT_FALSE(U.Memo->getBlockMode());

  // With word wrap there are no column blocks, and arrows with Alt do nothing.
  TUserMemo W;
  W.Set("a|bcd\r\nefgh");
  W.Press({K(VK_DOWN, ikShift | ikAlt), K(VK_RIGHT, ikShift | ikAlt)});
  EXPECT_FALSE(W.Memo->getBlockMode());
  EXPECT_EQ(W.Marked(), "a|bcd\r\nefgh");
}

TEST(Keyboard, ACaretMoveEndsTheColumnBlock) {
  // A block selected, then the caret put elsewhere: the next edit touches
  // only the new caret's place, and Shift+Alt starts a new block there.
  for (const char* How : {"setSelStart", "click", "arrow"}) {
    SCOPED_TRACE(How);
    TUserMemo U;
    U.Memo->setWordWrap(false);
    U.Set("a|bcd\r\nefgh\r\nijkl");
    U.Press({K(VK_DOWN, ikShift | ikAlt), K(VK_RIGHT, ikShift | ikAlt), K(VK_RIGHT, ikShift | ikAlt)});
    ASSERT_TRUE(U.Memo->getBlockMode());
    if (std::string(How) == "setSelStart")
      U.Memo->setSelStart(14);
    else if (std::string(How) == "click")
      U.Click(U.At(2, 2));
    else
      U.Press({K(VK_DOWN), K(VK_LEFT)});
    EXPECT_FALSE(U.Memo->getBlockMode());
    EXPECT_FALSE(U.Memo->getColumnSelection());
    U.Type("X");
    // "bc" and "fg" are still there: had the old block stayed in force, typing would have removed
    // them.
    EXPECT_EQ(U.Memo->GetTextPart(0, U.Memo->TextLength), "abcd\r\nefgh\r\nijXkl");
    U.Press(K(VK_RIGHT, ikShift | ikAlt));
    EXPECT_EQ(U.Memo->getSelText(), "k\r\n") << "a new block from the new caret";
  }
}

TEST(Keyboard, OnKeyDownComesFirstAndHearsKeysTheMemoCannotUse) {
  TUserMemo U;
  U.Set("|ab\r\ncd");
  std::vector<Word> Seen;
  bool Swallow = false;
  // Key is passed by reference, and setting it to 0 takes the key away from the memo. A key the
  // memo can do nothing with is reported a second time, which is why Left at offset 0 counts 2 and
  // a Right that moves counts 1.
  U.Memo->OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
    Seen.push_back(Key);
    if (Swallow) Key = 0;
  };
  // Left at the start of the text and Up on the first line: told again.
  U.Press(K(VK_LEFT));
  EXPECT_EQ(std::count(Seen.begin(), Seen.end(), VK_LEFT), 2);
  U.Press(K(VK_UP));
  EXPECT_EQ(std::count(Seen.begin(), Seen.end(), VK_UP), 2);
  U.Press(K(VK_RIGHT));
  EXPECT_EQ(std::count(Seen.begin(), Seen.end(), VK_RIGHT), 1);
  // A handler that takes the key leaves nothing for the memo to do.
  Swallow = true;
  U.Press({K(VK_RIGHT), K(VK_DELETE), K(VK_END)});
  EXPECT_EQ(U.Marked(), "a|b\r\ncd");
}

TEST(Keyboard, AReadOnlyMemoOnlyCopies) {
  TUserMemo U;
  U.Memo->setReadOnly(true);
  U.Set("a|bc^d");
  Clipboard()->setAsText("pasted");
  U.Press({Ctrl('C', 3)});
  EXPECT_EQ(Clipboard()->getAsText(), "bc");
  // The clipboard is filled anew so that the check after the keys can tell that neither Ctrl+X nor
  // anything else wrote to it.
  Clipboard()->setAsText("pasted");
  U.Press({K(VK_BACK, 0, 8), K(VK_DELETE), Typed('x'), Ctrl('V', 22), Ctrl('X', 24), K(VK_TAB, 0, '\t'),
           Typed('\r'), Ctrl('B'), Ctrl('Z'), K(VK_INSERT, ikShift)});
  EXPECT_EQ(U.Memo->GetTextPart(0, U.Memo->TextLength), "abcd");
  EXPECT_EQ(Clipboard()->getAsText(), "pasted");
  // It still moves and paints.
  U.Press(K(VK_END));
  EXPECT_EQ(U.Marked(), "abcd|");
  EXPECT_TRUE(U.Picture().Valid());
}

TEST(Keyboard, ADisplayOnlyMemoOnlyScrolls) {
  std::string Text;
  for (int i = 0; i < 40; ++i) Text += (i ? "\r\n" : "") + std::string(60, static_cast<char>('a' + i % 26));
  TUserMemo U;
  U.Memo->setWordWrap(false);
  U.Set("|" + Text);
  U.Memo->setDisplayOnly(true);
  U.Press({K(VK_DOWN), K(VK_DOWN), K(VK_NEXT)});
  // Page Down counts like an arrow here: three presses, three lines. Only with Ctrl do the page
  // keys go to the ends of the text.
  EXPECT_EQ(U.Memo->getTopLine(), 3) << "one line a press";
  U.Press(K(VK_UP));
  EXPECT_EQ(U.Memo->getTopLine(), 2);
  U.Press(K(VK_NEXT, ikControl));
  // V counts one line more than fits whole, so the + 1 lets the last line of the text be seen
  // completely.
  EXPECT_EQ(U.Memo->getTopLine(), 40 - U.Memo->getVisibleLines() + 1);
  U.Press(K(VK_PRIOR, ikControl));
  EXPECT_EQ(U.Memo->getTopLine(), 0);
  U.Press(K(VK_RIGHT));
  EXPECT_EQ(U.Memo->getDisplayLeft(), U.Memo->getHScrollUnit());
  U.Press(K(VK_END));
  EXPECT_EQ(U.Memo->getDisplayLeft(), U.Memo->getWidestLineWidth() + U.Memo->getRightMargin() - 320);
  U.Press(K(VK_HOME));
  EXPECT_EQ(U.Memo->getDisplayLeft(), 0);
  U.Press({Typed('x'), K(VK_DELETE), K(VK_BACK, 0, 8)});
  // The keys above scrolled the view but left the caret at the start of the text.
  EXPECT_EQ(U.Memo->getSelStart(), 0);
  EXPECT_EQ(U.Memo->GetTextPart(0, U.Memo->TextLength), Text);
}

TEST(Keyboard, TheMemoOnAFormKeepsItsKeys) {
  // Characters, arrows, Enter and (with WantTabs) Tab go to the memo; a
  // button's accelerator letter typed in the memo is text.
  TUserMemo U;
  auto* Save = new TButton(U.Form);
  Save->setCaption("&Save");
  Save->setParent(U.Form);
  Save->SetBounds(250, 140, 60, 24);
  int Clicks = 0;
  Save->OnClick = [&](TObject*) { ++Clicks; };
  U.Memo->SetFocus();
  U.Set("|");
  // The first letter is the button's accelerator, so a click would be counted if the form took it.
  U.Type("sa");
  U.Press({K(VK_LEFT), Typed('\r'), K(VK_TAB, 0, '\t'), K(VK_ESCAPE, 0, 27)});
  EXPECT_EQ(U.Marked(), "s\r\n\t|a");
  EXPECT_EQ(Clicks, 0);
  EXPECT_TRUE(U.Memo->Focused());
  // The sum of the Windows flags DLGC_WANTARROWS 1, DLGC_WANTTAB 2, DLGC_WANTALLKEYS 4 and
  // DLGC_WANTCHARS 128. Without WantTabs the 2 drops out, which gives the 133 below.
  EXPECT_EQ(SendMessage(U.Handle(), WM_GETDLGCODE, 0, 0), 135);
  // Without WantTabs, Tab moves the focus on.
  U.Memo->setWantTabs(false);
  EXPECT_EQ(SendMessage(U.Handle(), WM_GETDLGCODE, 0, 0), 133);
  U.Press(K(VK_TAB, ikControl, '\t'));
  EXPECT_EQ(U.Marked(), "s\r\n\t\t|a") << "Ctrl+Tab is no dialog key: the memo types it";
  U.Press(K(VK_TAB, 0, '\t'));
  EXPECT_EQ(U.Marked(), "s\r\n\t\t|a");
  EXPECT_TRUE(Save->Focused());
}

TEST(Keyboard, KeysReportCaretMovesAndStyleChanges) {
  TUserMemo U;
  U.Set("ab\x02" "cd\x02" "e|");
  int Moves = 0, Styles = 0;
  U.Memo->OnSelMove = [&](TObject*) { ++Moves; };
  U.Memo->OnStyleChange = [&](TObject*) { ++Styles; };
  U.Press(K(VK_LEFT));  // before "e": plain
  EXPECT_EQ(Moves, 1);
  EXPECT_EQ(Styles, 0);
  // The first press passes the closing code and "d" into the bold stretch, which is the one style
  // change; the second passes "c" and stays within it, so Moves grows by two and Styles by one.
  U.Press({K(VK_LEFT), K(VK_LEFT)});  // after "c": bold
  EXPECT_EQ(Moves, 3);
  EXPECT_EQ(Styles, 1);
  EXPECT_NE(U.Memo->getCurrentStyle() & 1, 0);
  U.Press(K(VK_INSERT));  // overwrite is reported as a style change
  EXPECT_EQ(Styles, 2);
}
