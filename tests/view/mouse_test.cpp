// The mouse as a person uses it: presses, moves and releases injected into
// the window queue of a memo on a headless form. Positions are character
// cells of the synthetic test font (TUserMemo::At).
#include <algorithm>

#include "platform/win/PrimarySelection.h"
#include "view/UserSupport.h"

namespace {

// The plain text, for checks where the caret and selection marks that Marked() writes would be in
// the way.
std::string TextOf(TRiloMemo* M) { return M->GetTextPart(0, M->TextLength); }

// A component that records the context clicks its memo sends.
class TContextListener : public TComponent {
 public:
  explicit TContextListener(TRiloMemo* AMemo) : TComponent(nullptr), Memo(AMemo) {}
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == TRiloMemo::kListenerNotification) {
      const TMessage& M = Memo->getLastMessage();
      if (M.Msg == RM_CONTEXTCLICK || M.Msg == RM_CONTEXTRCLICK) {
        Messages.push_back(M.Msg);
        Contexts.push_back(static_cast<Integer>(M.WParam));
        // LParam carries a pointer to the text, so the string is copied while the notification
        // runs and does not depend on how long the sender keeps it.
        Texts.push_back(*reinterpret_cast<const std::string*>(M.LParam));
      }
      return;
    }
    TComponent::Notification(AComponent, Operation);
  }
  TRiloMemo* Memo;
  // The three vectors grow together, so one index describes one click.
  std::vector<Cardinal> Messages;
  std::vector<Integer> Contexts;
  std::vector<std::string> Texts;
};

}  // namespace

TEST(Mouse, AClickPlacesTheCaretAndShiftClickExtendsFromTheAnchor) {
  TUserMemo U;
  U.Set("abcdef\r\nghij");
  U.Click(U.At(2, 0));
  // Marked() writes the caret as | and the other end of a selection, the anchor, as ^; a lone |
  // means that nothing is selected.
  EXPECT_EQ(U.Marked(), "ab|cdef\r\nghij");
  U.Click(U.At(5, 0), TMouseButton::mbLeft, ikShift);
  EXPECT_EQ(U.Marked(), "ab^cde|f\r\nghij");
  // The anchor is still 2 from the first plain click, not 5 from the last one, so a click at 1
  // selects just "b" with the caret on its left.
  U.Click(U.At(1, 0), TMouseButton::mbLeft, ikShift);
  EXPECT_EQ(U.Marked(), "a|b^cdef\r\nghij") << "the caret flips to the other side of the anchor";
  U.Click(U.At(3, 1), TMouseButton::mbLeft, ikShift);
  EXPECT_EQ(U.Marked(), "ab^cdef\r\nghi|j");
  U.Click(TPoint(300, 5));
  EXPECT_EQ(U.Marked(), "abcdef|\r\nghij") << "right of a line: its end";
  U.Click(TPoint(20, 150));
  EXPECT_EQ(U.Marked(), "abcdef\r\nghij|") << "below the text: its end";
  // The right half of a character places the caret after it.
  U.Click(TPoint(U.At(2, 0).X + 5, 5));
  EXPECT_EQ(U.Marked(), "abc|def\r\nghij");
}

TEST(Mouse, AClickFocusesTheMemo) {
  TUserMemo U;
  auto* Other = new ProbeMemo(U.Form);
  Other->setParent(U.Form);
  Other->SetBounds(0, 120, 320, 50);
  Other->SetFocus();
  PumpUntilIdle();
  ASSERT_FALSE(U.Memo->Focused());
  U.Set("abc");
  U.Click(U.At(1, 0));
  EXPECT_TRUE(U.Memo->Focused());
  // The click that brings the focus also places the caret; it is not used up by the change of
  // focus.
  EXPECT_EQ(U.Memo->getSelStart(), 1);
}

TEST(Mouse, ADoubleClickSelectsAWordAndDraggingOnExtendsByWords) {
  struct Case {
    const char* Name;
    Integer Col;
    TRiloMemoOptions Options;
    const char* Selected;
  };
  const Case Cases[] = {
      {"inside a word", 5, kDefaultMemoOptions, "bar"},
      {"at a word's start", 4, kDefaultMemoOptions, "bar"},
      {"with its trailing blanks", 5, kDefaultMemoOptions | MemoOption(rmoLargeWordSelect), "bar  "},
      {"a blank selects the word before it", 8, kDefaultMemoOptions, "bar "},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TUserMemo U;
    U.Memo->setOptions(C.Options);
    // "bar" is at 4 to 6 and the blanks at 7 and 8. A double click at 8 selects from 4 up to 8, so
    // only the first blank is included.
    U.Set("foo bar  baz");
    U.DoubleClick(U.At(C.Col, 0));
    EXPECT_EQ(U.Memo->getSelText(), C.Selected);
  }
  // The second press held and dragged: whole words on either side of the first.
  TUserMemo U;
  U.Set("one two three four");
  const TPoint P = U.At(5, 0);
  ResetClickHistory();
  InjectMouseMove(U.Handle(), P.X, P.Y);
  InjectClick(U.Handle(), TMouseButton::mbLeft, P.X, P.Y);
  // The press after a full click at the same point makes the double click. No release follows yet,
  // so the moves below extend the selection by words.
  InjectMouseDown(U.Handle(), TMouseButton::mbLeft, P.X, P.Y);
  PumpUntilIdle();
  EXPECT_EQ(U.Memo->getSelText(), "two");
  U.MoveTo(U.At(9, 0));
  EXPECT_EQ(U.Memo->getSelText(), "two three");
  // The first word, "two" at 4 to 6, stays the fixed part: the pointer in "three" gives 4 to 13,
  // and the pointer in "one" gives 0 to 7.
  U.MoveTo(U.At(1, 0));
  EXPECT_EQ(U.Memo->getSelText(), "one two") << "back over the first word, which stays selected";
  InjectMouseUp(U.Handle(), TMouseButton::mbLeft, U.At(1, 0).X, P.Y);
  PumpUntilIdle();
  EXPECT_EQ(U.Memo->getSelText(), "one two");
}

TEST(Mouse, TheLeftMarginSelectsWholeLines) {
  TUserMemo U;
  U.Set("abc\r\ndef\r\nghi");
  U.MoveTo(TPoint(2, 5));
  EXPECT_EQ(GetCursor(), LoadCursorByName("RMRIGHTARROW")) << "the margin shows its arrow at once";
  EXPECT_EQ(U.Memo->getLineSelLine(), 0);
  U.Click(TPoint(2, kLineH + 5));
  EXPECT_EQ(U.Marked(), "abc\r\n|def\r\n^ghi") << "a line with its paragraph break";
  U.Click(TPoint(2, 2 * kLineH + 5));
  EXPECT_EQ(U.Marked(), "abc\r\ndef\r\n|ghi^") << "the last line has no break";
  // Dragging down puts the anchor at the start of the pressed line and the caret at the end of the
  // last one. A plain click, or a drag upwards, has the caret at the start instead.
  U.Drag(TPoint(2, 5), {TPoint(2, kLineH + 5), TPoint(2, 2 * kLineH + 5)});
  EXPECT_EQ(U.Marked(), "^abc\r\ndef\r\nghi|") << "dragging down adds whole lines";
  U.Drag(TPoint(2, 2 * kLineH + 5), {TPoint(2, kLineH + 5)});
  EXPECT_EQ(U.Marked(), "abc\r\n|def\r\nghi^") << "dragging up keeps the pressed line";
  // Out of the margin, the cursor is the memo's own again.
  U.MoveTo(U.At(1, 0));
  U.MoveTo(U.At(2, 0));
  // -1 means that the pointer is over no line of the margin; over the margin the value is the
  // index of that line, counted from 0.
  EXPECT_EQ(U.Memo->getLineSelLine(), -1);
  EXPECT_EQ(U.Memo->getCursor(), crIBeam);
  EXPECT_EQ(GetCursor(), CursorHandle(crIBeam));
  // With rmoNoLineSelection the margin is text.
  U.Memo->setOptions(kDefaultMemoOptions | MemoOption(rmoNoLineSelection));
  U.Click(TPoint(2, kLineH + 5));
  EXPECT_EQ(U.Marked(), "abc\r\n|def\r\nghi");
}

TEST(Mouse, AltDragSelectsAColumnBlockWithoutWordWrap) {
  TUserMemo U;
  U.Memo->setWordWrap(false);
  U.Set("abcd\r\nefgh\r\nijkl");
  U.Drag(U.At(1, 0), {U.At(2, 1), U.At(3, 2)}, ikAlt);
  ASSERT_TRUE(U.Memo->getBlockMode());
  EXPECT_EQ(U.Memo->getSelText(), "bc\r\nfg\r\njk\r\n");
  EXPECT_EQ(U.Memo->GetColumnBlockXY(), TRect(1, 0, 3, 2));
  const TPicturePixels Pic = U.Picture();
  Pic.Save(LookPath("mouse_column_block"));
  // The block is inverted in columns 1 and 2 of the three lines only.
  for (Integer Line = 0; Line < 3; ++Line) {
    // The 8 pixel margin, one 8 pixel cell and 7 more give x = 23, the last pixel of column 1. No
    // letter box reaches it, so it shows the background: black where inverted, white in column 3.
    EXPECT_EQ(Pic.Pixel(8 + 8 + 7, Line * kLineH + 2), RGB(0, 0, 0)) << "line " << Line;
    EXPECT_EQ(Pic.Pixel(8 + 3 * 8 + 7, Line * kLineH + 2), RGB(255, 255, 255)) << "line " << Line;
  }
  // Beyond the end of a short line the block takes virtual columns.
  U.Set("ab\r\nefgh");
  U.Drag(U.At(1, 1), {U.At(5, 0)}, ikAlt);
  EXPECT_EQ(U.Memo->GetColumnBlockXY(), TRect(1, 0, 5, 1));
  // The caret is at column 5 of "ab", which has 2 characters, so 5 - 2 = 3 columns are virtual.
  // They add no blanks to the selected text.
  EXPECT_EQ(U.Memo->getVirtualSpaces(), 3);
  EXPECT_EQ(U.Memo->getSelText(), "b\r\nfgh\r\n");

  // With word wrap Alt makes an ordinary selection.
  TUserMemo W;
  W.Set("abcd\r\nefgh");
  W.Drag(W.At(1, 0), {W.At(3, 1)}, ikAlt);
  EXPECT_FALSE(W.Memo->getBlockMode());
  EXPECT_EQ(W.Marked(), "a^bcd\r\nefg|h");
}

TEST(Mouse, DraggingTheSelectionMovesItAndOneUndoPutsItBack) {
  TUserMemo U;
  U.Set("abc def ghi");
  U.Memo->setSelStart(4);
  U.Memo->setSelLength(3);
  U.MoveTo(U.At(5, 0));
  EXPECT_EQ(U.Memo->getCursor(), crArrow) << "over the selection: a drag can start";
  // Press on it and carry it: the caret shows the drop point meanwhile.
  InjectMouseDown(U.Handle(), TMouseButton::mbLeft, U.At(5, 0).X, 5);
  PumpUntilIdle();
  // The press alone starts the drag; the pointer has not moved yet.
  ASSERT_TRUE(U.Memo->getDragging());
  EXPECT_EQ(GetScreenCursor(), crDrag);
  U.MoveTo(U.At(11, 0));
  EXPECT_EQ(U.Memo->getCaretX(), 8 + 11 * kCharW);
  // The pointer stays where it is, so the cursor has to follow the key itself and not wait for the
  // next mouse move.
  U.Hold(ikControl);
  EXPECT_EQ(GetScreenCursor(), crRiloDragCopy) << "with Ctrl the drop would copy";
  U.Release(ikControl);
  EXPECT_EQ(GetScreenCursor(), crDrag);
  TPicturePixels(ComposeWindow(U.Handle(), true)).Save(LookPath("mouse_drag_drop_point"));
  InjectMouseUp(U.Handle(), TMouseButton::mbLeft, U.At(11, 0).X, 5);
  PumpUntilIdle();
  EXPECT_FALSE(U.Memo->getDragging());
  EXPECT_EQ(GetScreenCursor(), crDefault);
  // The drop point was 11, but taking the three characters of "def" out in front of it shifts it
  // to 8, the end of "abc  ghi".
  EXPECT_EQ(U.Marked(), "abc  ghi^def|") << "moved, and selected where it landed";
  U.Press(Ctrl('Z'));
  EXPECT_EQ(TextOf(U.Memo), "abc def ghi") << "one undo restores both places";
  U.Press(K('Z', ikControl | ikShift));
  EXPECT_EQ(TextOf(U.Memo), "abc  ghidef") << "and one redo moves it again";
}

TEST(Mouse, CtrlAtTheDropCopies) {
  TUserMemo U;
  U.Set("abc def");
  U.Memo->setSelStart(0);
  U.Memo->setSelLength(3);
  U.MoveTo(U.At(1, 0));
  // Ctrl is passed for the drop only and not for the press or the moves, so the state of the key
  // at the release decides between moving and copying.
  U.Drag(U.At(1, 0), {U.At(7, 0)}, 0, ikControl);
  // The source stays in place, so the drop point 7 needs no shift, unlike in a move.
  EXPECT_EQ(U.Marked(), "abc def^abc|");
  U.Press(Ctrl('Z'));
  EXPECT_EQ(TextOf(U.Memo), "abc def") << "one undo takes the copy away";
  EXPECT_FALSE(U.Memo->getCanUndo()) << "and nothing else was changed";
}

TEST(Mouse, ADropInsideTheSelectionOrOutsideTheWindowChangesNoText) {
  TUserMemo U;
  U.Set("abc def ghi");
  U.Memo->setSelStart(4);
  U.Memo->setSelLength(3);
  U.MoveTo(U.At(4, 0));
  // The selection covers 4 to 7 and the drop is at 6, inside it: the release then acts like a
  // click and takes the selection away.
  U.Drag(U.At(4, 0), {U.At(6, 0)});
  EXPECT_EQ(U.Marked(), "abc de|f ghi") << "inside: only the caret moves";

  U.Memo->setSelStart(4);
  U.Memo->setSelLength(3);
  U.MoveTo(U.At(5, 0));
  ResetClickHistory();
  InjectMouseDown(U.Handle(), TMouseButton::mbLeft, U.At(5, 0).X, 5);
  // The negative x is left of the window. The move is injected by hand so that the cursor can be
  // checked before the button is released.
  InjectMouseMove(U.Handle(), -60, 5);
  PumpUntilIdle();
  EXPECT_EQ(GetScreenCursor(), crNoDrop);
  InjectMouseUp(U.Handle(), TMouseButton::mbLeft, -60, 5);
  PumpUntilIdle();
  EXPECT_EQ(U.Marked(), "abc |def^ ghi") << "outside: the drag is cancelled";
  EXPECT_EQ(GetScreenCursor(), crDefault);
}

TEST(Mouse, WithoutDragAndDropAPressOnTheSelectionStartsANewOne) {
  for (const char* How : {"rmoNoDragnDrop", "ReadOnly"}) {
    SCOPED_TRACE(How);
    TUserMemo U;
    if (std::string(How) == "ReadOnly")
      U.Memo->setReadOnly(true);
    else
      U.Memo->setOptions(kDefaultMemoOptions | MemoOption(rmoNoDragnDrop));
    U.Set("abc def ghi");
    U.Memo->setSelStart(4);
    U.Memo->setSelLength(3);
    U.MoveTo(U.At(5, 0));
    // Without dragging the selection is ordinary text to the pointer, so the I-beam stays where a
    // draggable selection would show the arrow.
    EXPECT_EQ(U.Memo->getCursor(), crIBeam);
    U.Drag(U.At(5, 0), {U.At(9, 0)});
    EXPECT_FALSE(U.Memo->getDragging());
    // The press at 5 gives up the old selection of 4 to 7 and becomes the new anchor, and the drag
    // carries the caret to 9.
    EXPECT_EQ(U.Marked(), "abc d^ef g|hi");
  }
}

TEST(Mouse, HoldingTheMouseBeyondTheEdgeScrollsAtTheSpeedOfItsDistance) {
  // The loop's clock is ours: it runs 10 ms a reading, and at 2000 ms the
  // button is released.
  static Cardinal FakeNow;
  static Cardinal ReleaseAt;
  static HWND Target;
  static bool Released;
  TRiloMemo::AutoScrollClock = [] {
    FakeNow += 10;
    // The scroll loop runs inside PumpUntilIdle, so the test cannot release the button from
    // outside; the clock does it, and Released makes sure it does so once.
    if (!Released && FakeNow >= ReleaseAt) {
      Released = true;
      InjectMouseUp(Target, TMouseButton::mbLeft, 20, 300);
    }
    return FakeNow;
  };
  struct Case {
    Integer Beyond;  // pixels below the window
    Integer AtLeast, AtMost;  // lines scrolled in 2000 ms
  };
  // 1-2 pixels: no delay; 3-5: 400 ms a line; 6-8: 300; 9-11: 200; 21-23: 30;
  // from 24 on without delay again.
  const Case Cases[] = {{4, 4, 6}, {7, 6, 8}, {10, 9, 11}, {22, 30, 50}, {1, 80, 290}, {30, 80, 290}};
  std::string Text;
  // 300 lines are more than the largest allowed scroll of 290, so the end of the text cannot be
  // what stops the loop.
  for (int i = 0; i < 300; ++i) Text += (i ? "\r\n" : "") + std::to_string(i);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Beyond);
    TUserMemo U;
    U.Set(Text);
    // The statics outlive each case, so the clock, the release time and the flag are set back
    // before the press.
    FakeNow = 0;
    ReleaseAt = 2000;
    Released = false;
    Target = U.Handle();
    ResetClickHistory();
    InjectMouseMove(U.Handle(), 9, 20);
    InjectMouseDown(U.Handle(), TMouseButton::mbLeft, 9, 20);
    // The window is ten lines high, so this point lies C.Beyond pixels below its lower edge.
    InjectMouseMove(U.Handle(), 9, 10 * kLineH + C.Beyond);
    PumpUntilIdle();
    ASSERT_TRUE(Released);
    // The release brings the caret's line, partly shown at the bottom, wholly
    // into view: one line more than the loop scrolled.
    const Integer Lines = U.Memo->getTopLine() - 1;
    EXPECT_GE(Lines, C.AtLeast);
    EXPECT_LE(Lines, C.AtMost);
    EXPECT_EQ(U.Memo->getSelLine(), U.Memo->getTopLine() + U.Memo->getVisibleLines() - 2) << "the selection follows";
    // SelStart is the caret and SelLength counts from it to the anchor, so it is negative after a
    // drag down. Their sum is the anchor, which stays at the start of paragraph 1, where the press
    // at y = 20 landed.
    EXPECT_EQ(U.Memo->getSelStart() + U.Memo->getSelLength(), U.Memo->getParsOffset(1));
  }
  // The clock is shared by all memos, so it must not stay in place for the tests that run later.
  TRiloMemo::AutoScrollClock = nullptr;
}

TEST(Mouse, SpansWithAContextReportClicksAndShowTheirCursor) {
  TUserMemo U;
  U.Set("see www.example.org now");
  // The address starts after the four characters of "see " and is 15 long, so the span is 4 to 19
  // with the end exclusive; 42 is the context that the clicks report.
  U.Memo->SetDynStyle(4, 19, TFontStyles{TFontStyle::fsUnderline}, false, 42, crHandPoint, -1, clBlue);
  PumpUntilIdle();
  TContextListener L(U.Memo);
  U.Memo->getListeners()->Add(&L);
  std::vector<std::vector<Integer>> Reported;
  U.Memo->OnContext = [&](TObject*, Integer Context, Integer Start, Integer Stop) {
    Reported.push_back({Context, Start, Stop});
  };
  U.MoveTo(U.At(8, 0));
  EXPECT_EQ(U.Memo->getCursor(), crHandPoint);
  U.Click(U.At(8, 0));
  ASSERT_EQ(Reported.size(), 1u);
  EXPECT_EQ(Reported[0], (std::vector<Integer>{42, 4, 19}));
  ASSERT_EQ(L.Messages.size(), 1u);
  EXPECT_EQ(L.Messages[0], RM_CONTEXTCLICK);
  EXPECT_EQ(L.Contexts[0], 42);
  EXPECT_EQ(L.Texts[0], "www.example.org");
  // A right click reports 1029 and shows no menu.
  U.Click(U.At(10, 0), TMouseButton::mbRight);
  ASSERT_EQ(L.Messages.size(), 2u);
  EXPECT_EQ(L.Messages[1], RM_CONTEXTRCLICK);
  EXPECT_EQ(U.Memo->getBuiltinMenu(), nullptr);
  // A press that became a drag is no click.
  U.Drag(U.At(5, 0), {U.At(9, 0)});
  // The two entries are the left and the right click, as OnContext fires for both; the drag added
  // none although it began and ended on the span.
  EXPECT_EQ(Reported.size(), 2u);
  EXPECT_EQ(U.Memo->getSelText(), "ww.e");
  // Off the span the cursor is the memo's own.
  U.MoveTo(U.At(21, 0));
  EXPECT_EQ(U.Memo->getCursor(), crIBeam);
  U.Click(U.At(21, 0));
  EXPECT_EQ(Reported.size(), 2u);
  U.Memo->getListeners()->Remove(&L);
}

TEST(Mouse, TheSelectionIsOfferedAsThePrimarySelectionAndAMiddleClickPastesIt) {
  TUserMemo U;
  U.Set("|abc def");
  U.Press({ShiftK(VK_RIGHT), ShiftK(VK_RIGHT), ShiftK(VK_RIGHT)});
  EXPECT_EQ(GetPrimarySelectionOwner(), U.Handle());
  EXPECT_EQ(ReadPrimarySelection(), "abc") << "the text as it is selected when read";
  // The click pastes the memo's own selection and also moves the caret, which ends that selection.
  // The text must therefore be read before the caret moves, or there would be nothing left to
  // paste.
  U.Click(U.At(7, 0), TMouseButton::mbMiddle);
  EXPECT_EQ(U.Marked(), "abc defabc|");
  EXPECT_EQ(GetPrimarySelectionOwner(), nullptr) << "nothing selected: nothing offered";
  // Another window's selection pastes the same way; a read-only memo takes none.
  TForm Other(nullptr);
  Other.SetBounds(500, 400, 60, 40);
  Other.Show();
  // The claim hands over a function instead of a text, and the function is called when the
  // selection is read.
  ClaimPrimarySelection(Other.getHandle(), [] { return std::string("zz"); });
  U.Click(U.At(3, 0), TMouseButton::mbMiddle);
  EXPECT_EQ(U.Marked(), "abczz| defabc");
  U.Memo->setReadOnly(true);
  U.Click(U.At(0, 0), TMouseButton::mbMiddle);
  EXPECT_EQ(TextOf(U.Memo), "abczz defabc");
  ReleasePrimarySelection(Other.getHandle());
}

TEST(Mouse, APictureOfAColumnBlockAndTheDropCaretInARealFont) {
  // For a person to look at: a block selected with Alt and the mouse in a
  // monospaced face, then the selection carried to a drop point.
  TUserMemo U;
  U.Memo->getFont()->setName("DejaVu Sans Mono");
  U.Memo->setWordWrap(false);
  U.Set("procedure Paint;\r\nbegin\r\n  Canvas.Brush := clRed;\r\n  Canvas.Pen := clBlue;\r\nend;");
  const Integer W = U.Memo->getSpaceWidth();
  const Integer LH = U.Memo->getLineHeight();
  // One pixel into the cell keeps the point in its left half, so the caret goes before the
  // character; half a line height keeps it well inside the line.
  auto Cell = [&](Integer Col, Integer Line) { return TPoint(8 + Col * W + 1, Line * LH + LH / 2); };
  U.Drag(Cell(2, 2), {Cell(8, 3)}, ikAlt);
  ASSERT_TRUE(U.Memo->getBlockMode());
  EXPECT_EQ(U.Memo->getSelText(), "Canvas\r\nCanvas\r\n");
  // Taken now, because the next lines replace the block with an ordinary selection of the nine
  // characters of "procedure".
  const TPicturePixels Block = U.Picture();
  U.Memo->setSelStart(0);
  U.Memo->setSelLength(9);
  U.MoveTo(Cell(3, 0));
  InjectMouseDown(U.Handle(), TMouseButton::mbLeft, Cell(3, 0).X, Cell(3, 0).Y);
  U.MoveTo(Cell(4, 4));
  const TPicturePixels Dragging(ComposeWindow(U.Handle(), true));
  InjectMouseUp(U.Handle(), TMouseButton::mbLeft, Cell(4, 4).X, Cell(4, 4).Y);
  PumpUntilIdle();
  EXPECT_EQ(TextOf(U.Memo), " Paint;\r\nbegin\r\n  Canvas.Brush := clRed;\r\n  Canvas.Pen := clBlue;\r\nend;procedure");
  const TPicturePixels Dropped = U.Picture();
  TPicturePixels::Stack({&Block, &Dragging, &Dropped}).Save(LookPath("mouse_block_and_drop_real_font"));
}

TEST(Mouse, AnotherWindowTakingTheMouseEndsTheDrag) {
  // A dialog that grabs the mouse in the middle of a drag: no release will
  // come to the memo, so the drag ends where it is and the memo types again.
  TUserMemo U;
  U.Set("abc def");
  U.Memo->setSelStart(0);
  U.Memo->setSelLength(3);
  U.MoveTo(U.At(1, 0));
  InjectMouseDown(U.Handle(), TMouseButton::mbLeft, U.At(1, 0).X, 5);
  U.MoveTo(U.At(6, 0));
  ASSERT_TRUE(U.Memo->getDragging());
  TForm Dialog(nullptr);
  Dialog.SetBounds(500, 400, 60, 40);
  Dialog.Show();
  SetCapture(Dialog.getHandle());
  // There is no pumping between SetCapture and this check: the drag has to end while the mouse is
  // being taken, not with some later message.
  EXPECT_FALSE(U.Memo->getDragging());
  EXPECT_EQ(GetScreenCursor(), crDefault);
  ReleaseCapture();
  // This release arrives after the drag has ended and must not be taken for a drop.
  InjectMouseUp(U.Handle(), TMouseButton::mbLeft, U.At(6, 0).X, 5);
  PumpUntilIdle();
  EXPECT_EQ(TextOf(U.Memo), "abc def") << "nothing was dropped";
  U.Memo->SetFocus();
  // End moves the caret behind the text and drops the selection; typing over a selected "abc"
  // would replace it instead of adding the "x".
  U.Press(K(VK_END));
  U.Type("x");
  EXPECT_EQ(TextOf(U.Memo), "abc defx");
}

TEST(Mouse, ADisplayOnlyMemoTakesTheFocusButPlacesNoCaret) {
  TUserMemo U;
  U.Set("abc def");
  U.Memo->setDisplayOnly(true);
  TForm Other(nullptr);
  Other.SetBounds(500, 400, 60, 40);
  Other.Show();
  // The other form must really have the focus here, or the check after the click would prove
  // nothing.
  ASSERT_FALSE(U.Memo->Focused());
  U.Click(U.At(5, 0));
  EXPECT_TRUE(U.Memo->Focused());
  // An ordinary memo would have its caret at 5 after this click; here it stays at 0.
  EXPECT_EQ(U.Memo->getSelStart(), 0);
  U.DoubleClick(U.At(5, 0));
  EXPECT_EQ(U.Memo->getSelLength(), 0) << "no word selection either";
}
