// Reformat scheduling: when paragraphs are laid out (at once, when needed, or in
// background slices driven by a message the memo posts to itself), and the one
// update path that runs after every modification of the text.
#include "layout/LayoutMemo.h"

#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Painting.h"

// Three passes lay paragraphs out through ReformatPar: FormatNow over a given range, RMUpdateBkg
// in timed slices, and UpdateModified over an edited stretch. Each adds up the change in line
// count, then shifts remembered line numbers, puts the DC's font back and corrects the scroll
// state. They share the pending range FBkgNext..FBkgLast, which is empty when the last index is
// below the next one and may reach past the text until ClampBackgroundRange cuts it. While
// FUpdateCount is above zero, slices do no work and the pending range waits.
Integer ProgressInterval = 300;

namespace {

// Tells whether a component was destroyed while it was watched: the message
// loop that runs between two slices may free the memo's form.
class TDestructionWatch : public TComponent {
 public:
  // Registering for free notification makes the watched component call Notification when it is
  // destroyed, which clears FWatched.
  explicit TDestructionWatch(TComponent* AWatched) : TComponent(nullptr), FWatched(AWatched) {
    FWatched->FreeNotification(this);
  }
  ~TDestructionWatch() override {
    // After the component is gone the pointer is null, so nothing is unregistered on a dead
    // object.
    if (FWatched != nullptr) FWatched->RemoveFreeNotification(this);
  }
  TDestructionWatch(const TDestructionWatch&) = delete;
  TDestructionWatch& operator=(const TDestructionWatch&) = delete;
  Boolean Gone() const { return FWatched == nullptr; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    // Removal notices can also concern other components, hence the comparison with the watched
    // one.
    if (Operation == opRemove && AComponent == FWatched) FWatched = nullptr;
    TComponent::Notification(AComponent, Operation);
  }

 private:
  TComponent* FWatched;
};

}  // namespace

// ---- shared pieces of the layout passes --------------------------------------

void TRiloLayoutMemo::RestoreLayoutFont(HDC DC, HFONT& OldFont) {
  // Selecting the old font back releases the layout font, which must not be deleted while it is
  // still selected in a DC. OldFont is then nulled, so a second call neither selects nor deletes
  // anything.
  if (DC != nullptr && OldFont != nullptr) {
    HGDIOBJ Last = SelectObject(DC, reinterpret_cast<HGDIOBJ>(OldFont));
    if (Last != nullptr && Last != reinterpret_cast<HGDIOBJ>(OldFont)) DeleteObject(Last);
  }
  OldFont = nullptr;
  FLayoutDC = nullptr;
  FLayoutStyle = -1;
}

// Width is chosen together with the DC: the measuring DC first, then the window's canvas, and
// without a window a null DC with the control's plain width.
HDC TRiloLayoutMemo::ScreenLayoutDC(Integer& Width) {
  if (FMeasureDC != nullptr) {
    Width = FMeasureWidth;
    return FMeasureDC;
  }
  if (HandleAllocated() && FCanvas != nullptr) {
    Width = getClientWidth();
    return FCanvas->getHandle();
  }
  Width = getWidth();
  return nullptr;
}

// A draw canvas takes precedence and brings its own format width. UpdateModified bypasses this
// choice and uses ScreenLayoutDC directly.
HDC TRiloLayoutMemo::PassLayoutDC(Integer& Width) {
  if (FDrawCanvas != nullptr) {
    Width = FCanvasFormatWidth;
    return FDrawCanvas->getHandle();
  }
  return ScreenLayoutDC(Width);
}

void TRiloLayoutMemo::ReportProgress(Integer ParIndex, HDC DC, HFONT OldFont) {
  if (!OnProgress) return;
  // FormatNow resets FLastProgressTime when it starts, so a pass that ends within the interval
  // reports nothing on the way. Slices do not reset it, so there the interval runs on across
  // slices.
  const Cardinal Now = GetTickCount();
  // Signed, so that a negative interval reports every paragraph.
  if (static_cast<int64_t>(Now - FLastProgressTime) <= ProgressInterval) return;
  FLastProgressTime = Now;
  const Integer Count = Max(GetParCount(), 1);
  // The product is formed in 64 bits so that a large index cannot overflow; paragraph 50 of 200
  // gives 25.
  FProgress = static_cast<Integer>(static_cast<int64_t>(ParIndex) * 100 / Count);
  if (FProgress >= 100) FProgress = 99;  // 100 is reported only once everything is laid out
  // The handler may draw on the same DC: give it the DC's own font meanwhile.
  HGDIOBJ Current = nullptr;
  if (DC != nullptr && OldFont != nullptr) Current = SelectObject(DC, reinterpret_cast<HGDIOBJ>(OldFont));
  OnProgress(this);
  // The layout font goes back in, because the pass goes on measuring with it.
  if (Current != nullptr) SelectObject(DC, Current);
}

void TRiloLayoutMemo::ReportDone() {
  FProgress = 100;
  if (OnProgress) OnProgress(this);
}

void TRiloLayoutMemo::AfterLinesMoved(Integer OldEndLine, Integer LineDiff) {
  // OldEndLine: first display line behind the laid-out stretch, old numbering.
  if (FLineSelLine >= OldEndLine)
    FLineSelLine += LineDiff;
  else if (FLineSelLine >= OldEndLine - LineDiff && LineDiff != 0)
    FLineSelLine = -1;
  if (LineDiff != 0 && FWidestLine >= OldEndLine) FWidestLine += LineDiff;
}

// Keeps the same text at the top of the window when lines above it come or go, and returns true
// only if the origin moved. The cached line number is dropped first so that it is worked out from
// the new layout. With a line height of 16 and an origin of 165, the 5 odd pixels are kept: if the
// top line is now number 13, the origin becomes 213.
Boolean TRiloLayoutMemo::KeepTopLine() {
  if (!HandleAllocated() || FLineHeight <= 0 || FTopLine == nullptr) return false;
  FTopLine->ParLine = kInvalid;
  const Integer Top = FTopLine->GetLineNb() * FLineHeight + FTopOrigin % FLineHeight;
  if (Top == FTopOrigin) return false;
  FTopOrigin = Top;
  UpdateScrollPos(true);
  return true;
}

Integer TRiloLayoutMemo::TopParagraph() {
  if (FTopLine == nullptr) return 0;
  return FTopLine->GetParNb();
}

Integer TRiloLayoutMemo::TopLineNumber() {
  if (FLineHeight <= 0) return 0;
  return FTopOrigin / FLineHeight;
}

Boolean TRiloLayoutMemo::CaretInParagraph(Integer ParIndex) {
  return FCaret != nullptr && FCaret->Par != nullptr && FCaret->ParNb == ParIndex;
}

// FCaret is not checked here; call this only after CaretInParagraph has returned true.
void TRiloLayoutMemo::DropCaretLineCache() {
  FCaret->ParLine = kInvalid;
}

// ---- Reformat and FormatNow ---------------------------------------------------

void TRiloLayoutMemo::Reformat() {
  FWidestWidth = 0;
  FWidestLine = -1;
  FLineSelLine = -1;
  const Integer Count = GetParCount();
  // Old line counts stay in place; only the flag is cleared, so later passes can still compute
  // line differences.
  ParList->ForEachParagraph([](ParInfo& Par) { Par.Formatted = false; });
  FBkgNext = 0;
  FBkgLast = Count - 1;

  // The flags and the pending range are already set, so a later pass can pick the work up from
  // them.
  if (ComponentState().Contains(csLoading) || FUpdateCount > 0) return;
  // Drawing to a canvas and design mode with a window lay everything out at once, whatever the
  // update mode.
  if (FDrawCanvas != nullptr || (ComponentState().Contains(csDesigning) && HandleAllocated())) {
    FormatNow(0, Count - 1, true);
    return;
  }
  if (!HandleAllocated()) return;
  switch (FUpdateMode) {
    case umImmediate:
      FormatNow(0, Count - 1, true);
      // FormatNow can return before it settles the range, when the client width changed during the
      // pass, so the range is closed here as well.
      MarkBackgroundDone();
      break;
    case umBackground:
      PostBackgroundSlice();
      break;
    case umOnNeed:
      break;
  }
}

void TRiloLayoutMemo::ParagraphsCleared() {
  // New paragraphs are appended after this, none of them laid out: the whole
  // text is pending until a pass or on-need layout reaches it.
  FBkgNext = 0;
  // An open end: ClampBackgroundRange cuts it to the real last paragraph before a pass uses it.
  FBkgLast = MaxInt;
  FWidestWidth = 0;
  FWidestLine = -1;
  TRiloHighlightMemo::ParagraphsCleared();
}

void TRiloLayoutMemo::ClampBackgroundRange() {
  const Integer Count = GetParCount();
  if (FBkgLast >= Count) FBkgLast = Count - 1;
}

// Leaves the range empty, with last below next; ExtendBackgroundRange starts a new one from that
// state.
void TRiloLayoutMemo::MarkBackgroundDone() {
  FBkgNext = GetParCount();
  FBkgLast = -1;
}

// FBkgPending keeps a second slice message from being queued while one is waiting or a slice is
// running.
void TRiloLayoutMemo::PostBackgroundSlice() {
  if (FBkgPending || !HandleAllocated()) return;
  FBkgPending = true;
  PostMessage(getHandle(), RM_UPDATEBKG, 1, 0);
}

// Returns the lines gained or lost by this paragraph. SelectFont must be true just for the first
// paragraph of a pass, which fills OldFont for the later RestoreLayoutFont. CaretLaidOut is set
// but not cleared here, so it adds up over the pass.
Integer TRiloLayoutMemo::LayOutInPass(HDC DC, Integer Width, ParInfo* Par, Integer Index, Boolean SelectFont,
                                      HFONT& OldFont, Boolean& CaretLaidOut) {
  const Integer OldLines = Par->LineCount;
  Integer FirstChanged = 0;
  Integer LastChanged = 0;
  ReformatPar(DC, SelectFont, Width, Par, Index, FirstChanged, LastChanged, true, OldFont);
  if (CaretInParagraph(Index)) {
    DropCaretLineCache();
    CaretLaidOut = true;
  }
  return Par->LineCount - OldLines;
}

// Lays out First..Last, clamped to the text; without All, paragraphs already formatted are
// skipped. Layout moves FBkgNext along as it goes, and the end of the method decides whether that
// progress counts.
void TRiloLayoutMemo::FormatNow(Integer First, Integer Last, Boolean All) {
  ClampBackgroundRange();
  const Integer Count = GetParCount();
  if (Last > Count - 1) Last = Count - 1;
  if (First < 0) First = 0;
  if (Last < First) return;

  const Boolean WasFormatting = FFormatting;
  FFormatting = true;
  FLastProgressTime = GetTickCount();
  const Integer SavedNext = FBkgNext;
  const Boolean Printing = FDrawCanvas != nullptr;
  const Integer OldWidest = FWidestWidth;

  Integer Width = 0;
  HDC DC = PassLayoutDC(Width);
  HFONT OldFont = nullptr;
  Boolean FontSelected = false;
  Boolean AnyLaidOut = false;
  Boolean CaretLaidOut = false;
  Integer LineDiff = 0;

  for (Integer i = First; i <= Last; ++i) {
    ParseStartStopNow(i);
    ParInfo* Par = GetParPtr(i);
    if (All || !Par->Formatted) {
      ReportProgress(i, DC, FontSelected ? OldFont : nullptr);
      LineDiff += LayOutInPass(DC, Width, Par, i, !FontSelected, OldFont, CaretLaidOut);
      FontSelected = true;
      AnyLaidOut = true;
      FBkgNext = i + 1;
    }
  }

  Boolean Stop = false;
  if (AnyLaidOut) {
    // Layout keeps every later paragraph's first line; the lines behind the
    // pass start here now.
    const Integer EndLine = ParFirstLine(Last) + GetParPtr(Last)->LineCount;
    // EndLine is in the new numbering, so the gain is taken off again: an end at 43 after gaining
    // 3 lines was 40 before.
    AfterLinesMoved(EndLine - LineDiff, LineDiff);
    InvalidateNavs(NavList, ParStart(First) - 1, Last);
    if (FontSelected) RestoreLayoutFont(DC, OldFont);
    if (LineDiff != 0) {
      // If the top paragraph lies before First, its line number cannot have changed.
      if (TopParagraph() >= First) KeepTopLine();
      if (!Printing) {
        setVScrollParams();
        // A new client width re-laid everything; this pass is obsolete.
        if (FClientWidthChanged) Stop = true;
      }
    }
    if (!Stop && !Printing) {
      if (CaretLaidOut) UpdateCaret(false);
      if (FWidestWidth != OldWidest && !FWordWrap) {
        setHScrollParams();
        UpdateScrollPos(false);
      }
    }
  }

  // The earlier value is restored instead of false, so an enclosing pass stays marked as running.
  FFormatting = WasFormatting;
  if (Stop) return;
  // Only a pass that began exactly at the background position may advance it. Laying out 40..50
  // while the slices stand at 10 must not make them skip 10..39.
  if (First != SavedNext) {
    FBkgNext = SavedNext;
  } else {
    // Every paragraph of First..Last is laid out now, skipped ones included.
    if (FBkgNext < Last + 1) FBkgNext = Last + 1;
    if (FBkgNext > FBkgLast) {
      MarkBackgroundDone();
      if (AnyLaidOut && OnProgress) ReportDone();
    }
  }
}

// ---- background slices ---------------------------------------------------------

void TRiloLayoutMemo::RMUpdateBkg(TMessage& Message) {
  if (FUpdateCount > 0) {
    // Nothing is posted any more: the update that ends the bracket starts again.
    FBkgPending = false;
    return;
  }
  // Set for direct calls too, so that layout extending the range during the slice does not post
  // another message.
  FBkgPending = true;
  ClampBackgroundRange();
  if (FBkgLast < FBkgNext || FBkgNext >= GetParCount()) {
    FBkgPending = false;
    MarkBackgroundDone();
    return;
  }

  const Cardinal Start = GetTickCount();
  const Boolean Printing = FDrawCanvas != nullptr;
  const Integer OldWidest = FWidestWidth;
  const Integer FirstPar = FBkgNext;
  Integer Width = 0;
  HDC DC = PassLayoutDC(Width);
  HFONT OldFont = nullptr;
  Boolean FontSelected = false;
  Boolean AnyLaidOut = false;
  Boolean CaretLaidOut = false;
  Integer LineDiff = 0;
  const Integer TopLineNb = TopLineNumber();
  const Integer ClientH = getClientHeight();
  const Integer Count = GetParCount();

  // While this is set, ExtendBackgroundRange does not lower FBkgNext under the running loop.
  FInBackgroundSlice = true;
  // The first paragraph is always laid out, so every slice makes progress.
  while (FBkgNext <= FBkgLast && FBkgNext < Count) {
    const Integer i = FBkgNext;
    ParInfo* Par = GetParPtr(i);
    ReportProgress(i, DC, FontSelected ? OldFont : nullptr);
    if (!Par->Formatted) {
      if (!Par->StartStopParsed) ParseStartStopNow(i);
      LineDiff += LayOutInPass(DC, Width, Par, i, !FontSelected, OldFont, CaretLaidOut);
      FontSelected = true;
      AnyLaidOut = true;
      // Paragraphs that show in the window are repainted as they get their lines.
      const Integer ParLine = ParFirstLine(i);
      if (FLineHeight > 0 && ParLine + Par->LineCount > TopLineNb && ParLine * FLineHeight - FTopOrigin < ClientH)
        InvalidateLines(ParLine, ParLine + Par->LineCount - 1, false);
    }
    ++FBkgNext;
    // Layout keeps running into text that is still not laid out.
    if (FBkgNext > FBkgLast && FBkgNext < Count && !GetParPtr(FBkgNext)->Formatted) FBkgLast = FBkgNext;
    // The time is tested after each paragraph, so one long paragraph can exceed the slice. The
    // unsigned difference stays right when the tick count wraps.
    if (GetTickCount() - Start >= BackgroundSliceTime) break;
  }
  FInBackgroundSlice = false;

  if (AnyLaidOut) {
    // FBkgNext already points behind the last paragraph visited, hence the - 1.
    const Integer EndLine = ParFirstLine(FBkgNext - 1) + GetParPtr(FBkgNext - 1)->LineCount;
    AfterLinesMoved(EndLine - LineDiff, LineDiff);
    if (FontSelected) RestoreLayoutFont(DC, OldFont);
    InvalidateNavs(NavList, ParStart(FirstPar) - 1, FBkgNext - 1);
    if (LineDiff != 0 && !Printing) setVScrollParams();
    if (!Printing) {
      if (CaretLaidOut) UpdateCaret(false);
      KeepTopLine();
      if (FWidestWidth != OldWidest && !FWordWrap) {
        setHScrollParams();
        UpdateScrollPos(false);
      }
    }
  }

  if (FBkgNext > FBkgLast || FBkgNext >= Count) {
    FBkgPending = false;
    MarkBackgroundDone();
    ReportDone();
    return;
  }
  // Direct calls pass 0 and continue the work themselves; only posted slices run the message loop
  // and post a successor.
  if (Message.WParam != 0) {
    TDestructionWatch Watch(this);
    Application->ProcessMessages();
    // Once the memo is gone no member may be touched, so this test must come before any other.
    if (Watch.Gone()) return;
    // Handlers run by the message loop may have changed the mode, destroyed the window or finished
    // the range, so all of it is tested again.
    if (FUpdateMode == umBackground && !Application->getTerminated() && HandleAllocated() &&
        FBkgNext <= FBkgLast) {
      // Posted directly, because FBkgPending is still true and PostBackgroundSlice would refuse.
      PostMessage(getHandle(), RM_UPDATEBKG, 1, 0);
      return;
    }
  }
  // The chain ends here even if paragraphs remain; clearing the flag lets PostBackgroundSlice
  // start it again.
  FBkgPending = false;
}

// Runs one slice inside the call, without going through the message queue.
void TRiloLayoutMemo::RunBackgroundSlice(WPARAM WParam) {
  TMessage M;
  M.Msg = RM_UPDATEBKG;
  M.WParam = WParam;
  RMUpdateBkg(M);
}

void TRiloLayoutMemo::KickBackground() {
  if (!HandleAllocated()) return;
  ClampBackgroundRange();
  if (FUpdateMode == umImmediate) {
    // The range shrinks with every slice; it is done when last < next.
    while (FBkgLast >= FBkgNext && FUpdateCount == 0) RunBackgroundSlice(0);
  } else if (FUpdateMode == umBackground && !FBkgPending && FBkgLast >= FBkgNext) {
    // One slice runs at once and the rest goes through the queue. A slice run with 0 leaves
    // FBkgPending false, so the post is accepted.
    RunBackgroundSlice(0);
    if (FBkgLast >= FBkgNext) PostBackgroundSlice();
  }
}

// Widens the range to take in LastPar: 10..20 becomes 10..30 for 30, or 5..20 for 5 when no pass
// is running. An empty range becomes that single paragraph.
void TRiloLayoutMemo::ExtendBackgroundRange(Integer LastPar) {
  if (LastPar < 0 || LastPar >= GetParCount()) return;
  ClampBackgroundRange();
  if (FBkgLast < FBkgNext) {
    FBkgNext = LastPar;
    FBkgLast = LastPar;
  } else {
    if (LastPar > FBkgLast) FBkgLast = LastPar;
    // A running pass keeps its running line count; lowering its next paragraph
    // would break it. What it leaves behind is laid out when needed.
    if (LastPar < FBkgNext && !FFormatting && !FInBackgroundSlice) FBkgNext = LastPar;
  }
  if (FUpdateMode == umBackground && FUpdateCount == 0) PostBackgroundSlice();
}

void TRiloLayoutMemo::setUpdateMode(TUpdateMode Value) {
  if (Value == FUpdateMode) return;
  FUpdateMode = Value;
  if (!HandleAllocated()) return;
  ClampBackgroundRange();
  if (Value == umImmediate) {
    // Only unformatted paragraphs of the pending range are laid out; work already done is kept.
    FormatNow(FBkgNext, FBkgLast, false);
  } else if (Value == umBackground) {
    KickBackground();
  }
}

// ---- the update after a modification -----------------------------------------

void TRiloLayoutMemo::ExtendMods(Integer Par, Integer Line, Integer LastPar) {
  // A negative FModLastPar means nothing is collected yet. The first values then start at the end
  // of the text, so the first edit replaces them.
  if (FModLastPar < 0) {
    FModFirstPar = GetParCount();
    FModFirstLine = TotalLines;
  }
  if (Par <= FModFirstPar) {
    FModFirstPar = Par;
    FModFirstLine = Min(FModFirstLine, ParFirstLine(Par) + Line);
  }
  FModLastPar = Max(FModLastPar, LastPar);
  if (FStartStopFrontier >= Par) FStartStopFrontier = Par - 1;
  // With this cleared, UpdateModified parses the paragraph again and lays it out in full instead
  // of stopping early.
  FOneParagraph = false;
}

void TRiloLayoutMemo::ResetPendingModification() {
  FModFirstLine = TotalLines;
  FModFirstPar = GetParCount();
  // The -1 is the mark for "nothing pending" that ExtendMods and UpdateModified test.
  FModLastPar = -1;
  FModExtraLines = 0;
}

// Lays out the edited paragraphs, moves the unchanged text below them on screen, repaints the
// changed lines, hands what is left to the background range and finally reports the change.
// Without a pending modification or a window the matching steps are skipped, but Change is still
// called.
void TRiloLayoutMemo::UpdateModified() {
  const Integer Count = GetParCount();
  const Boolean Pending = FModFirstLine >= 0 && FModLastPar >= 0 && FModFirstPar < Count;
  Integer InvalidFirst = 0;
  Integer InvalidLast = -1;
  Integer LineDiff = 0;
  Integer OldLastLineEnd = 0;  // first line behind the re-laid stretch, before the edit
  Boolean SeveralParagraphs = false;
  // KeepTopLine may move FTopOrigin later, while the pixels on screen still match this old origin.
  const Integer OldTop = FTopOrigin;
  FClientWidthChanged = false;

  if (Pending) {
    if (FModLastPar >= Count) FModLastPar = Count - 1;
    const Integer A = FModFirstPar;
    Integer Width = 0;
    HDC DC = ScreenLayoutDC(Width);
    HFONT OldFont = nullptr;
    if (!FOneParagraph) ParseStartStopNow(A);

    ParInfo* Par = GetParPtr(A);
    const Integer OldLines = Par->LineCount;
    const Integer ParLine = ParFirstLine(A);
    // Turned from a display line into a line within the paragraph: 42 in a paragraph starting at
    // 40 gives 2.
    Integer FirstChanged = Max(FModFirstLine - ParLine, 0);
    Integer LastChanged = 0;
    // Only an edit confined to one paragraph may stop early; the repaint then ends at LastChanged
    // instead of the paragraph's last line.
    const Boolean EarlyStop = A == FModLastPar && FOneParagraph;
    ReformatPar(DC, true, Width, Par, A, FirstChanged, LastChanged, !EarlyStop, OldFont);
    LineDiff = Par->LineCount - OldLines;
    if (CaretInParagraph(A)) DropCaretLineCache();
    InvalidFirst = Min(FModFirstLine, ParLine + Max(FirstChanged, 0));
    InvalidLast = EarlyStop ? ParLine + LastChanged : ParLine + Par->LineCount - 1;

    ClampBackgroundRange();
    // The paragraphs behind A become pending again, so those the loop below leaves out are still
    // reached.
    FBkgNext = Min(FBkgNext, A + 1);
    FBkgLast = Max(FBkgLast, FModLastPar);

    const Integer TopPar = TopParagraph();
    const Integer TopLineNb = TopLineNumber();
    Integer Running = ParLine + Par->LineCount;
    Integer i = A + 1;
    for (;; ++i) {
      if (i >= Count) break;
      ParInfo* P = GetParPtr(i);
      if (i > FModLastPar) {
        // Text behind the edit whose styling changed joins while it is visible.
        if (P->Formatted || i > TopPar + FVisibleLines) break;
        FModLastPar = i;
      }
      SeveralParagraphs = true;
      const Boolean Visible = Running >= TopLineNb && Running <= TopLineNb + FVisibleLines;
      // Outside immediate mode, paragraphs off screen are not laid out here. They keep their old
      // line count, which Running still adds so that the following positions stay consistent.
      if (FUpdateMode == umImmediate || Visible) {
        ParseStartStopNow(i);
        Boolean CaretLaidOut = false;
        LineDiff += LayOutInPass(DC, Width, P, i, false, OldFont, CaretLaidOut);
      }
      Running += P->LineCount;
      InvalidLast = Running - 1;
    }
    RestoreLayoutFont(DC, OldFont);
    AfterLinesMoved(Running - LineDiff, LineDiff);
    // Before the edit, the text behind the stretch started here on screen.
    OldLastLineEnd = Running - LineDiff - FModExtraLines;
    InvalidateNavs(NavList, ParStart(A) - 1, FModLastPar);
  }

  if (HandleAllocated()) {
    if (Pending) {
      KeepTopLine();
      const Integer Moved = (LineDiff + FModExtraLines) * FLineHeight;
      const Integer OriginShift = FTopOrigin - OldTop;
      // The text moves by its own shift less that of the origin. Two new lines of 16 pixels give
      // 32, but if the origin also moved by 32 nothing moves on screen.
      if (Moved != 0 || OriginShift != 0) ScrollBelow(OldLastLineEnd, Moved - OriginShift, OldTop);
      // Raised so that a Reformat or slice set off by the new scroll range only records work; the
      // KickBackground calls below carry it out.
      ++FUpdateCount;
      setVScrollParams();
      --FUpdateCount;
      UpdateScrollPos(true);
    }
    // A negative FWidestLine means the widest line is unknown, so it is searched again. Without
    // wrapping the first line's width stands for the paragraph, and on a tie the earlier paragraph
    // wins.
    if (!FWordWrap && FWidestLine < 0) {
      const Integer OldWidest = FWidestWidth;
      Integer Widest = 0;
      Integer WidestLine = -1;
      for (Integer i = 0; i < GetParCount(); ++i) {
        ParInfo* P = GetParPtr(i);
        if (WidestLine < 0 || P->FirstLineInfo.TextWidth > Widest) {
          Widest = P->FirstLineInfo.TextWidth;
          WidestLine = ParFirstLine(i);
        }
      }
      FWidestWidth = Widest;
      FWidestLine = WidestLine;
      if (FWidestWidth != OldWidest) {
        setHScrollParams();
        UpdateScrollPos(false);
      }
    }
    // Done after scrolling, since these line numbers belong to the new layout and origin.
    if (Pending) InvalidateLines(InvalidFirst, InvalidLast, false);
    if (FClientWidthChanged || SeveralParagraphs) KickBackground();
    UpdateCaret(false);
  }

  // Reset before Change, whose handlers may edit the text again and begin collecting a new
  // modification.
  ResetPendingModification();
  if (HandleAllocated()) KickBackground();
  Change();
}

// Moves the pixels behind the edit instead of repainting them. OldTop is used because the screen
// still shows the old origin.
void TRiloLayoutMemo::ScrollBelow(Integer OldLineBehind, Integer Dy, Integer OldTop) {
  if (Dy == 0 || FLineHeight <= 0) return;
  const Integer ClientH = getClientHeight();
  const Integer ClientW = getClientWidth();
  const Integer Y = OldLineBehind * FLineHeight - OldTop;
  // For an upward move the area must include the target: Y 160 with Dy -32 gives a top of 128.
  const Integer Top = Max(Min(Y, Y + Dy), 0);
  if (Top >= ClientH) return;
  TRect Area(0, Top, ClientW, ClientH);
  // A background picture must not travel with the text, so the area is repainted instead, as it is
  // for very large distances.
  if (HasBackgroundPicture() || Dy <= -32768 || Dy >= 32768) {
    InvalidateRect(getHandle(), &Area, false);
    return;
  }
  // ScrollWindow itself invalidates the strip it uncovers.
  ScrollWindow(getHandle(), 0, Dy, &Area, &Area);
}

// Listeners get their message before the OnChange handler runs.
void TRiloLayoutMemo::Change() {
  if (HasListeners()) Perform(CM_TEXTCHANGED, 0, 0);
  if (OnChange) OnChange(this);
}
