// TRiloMemo: the styled, highlighting multi-paragraph memo. This is the one
// header a user of the memo includes; it brings the navigator and the lists.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <algorithm>

#include "editing/MemoOptions.h"
#include "editing/MemoStrings.h"
#include "editing/UndoList.h"
#include "highlight/Highlighter.h"
#include "highlight/KeywordList.h"
#include "highlight/StartStopKeyList.h"
#include "layout/LayoutMemo.h"

struct TReplaceState;
class TMemoPainter;
class TPopupMenu;

// Notifications the memo sends to its own window procedure for its listeners.
constexpr Cardinal RM_VSCROLLED = WM_USER + 2;   // 1026: the view scrolled vertically
constexpr Cardinal RM_CONTEXTCLICK = WM_USER + 3;   // 1027: left or middle click on a span with a context
constexpr Cardinal RM_CARETMOVED = WM_USER + 4;  // 1028: the caret moved
constexpr Cardinal RM_CONTEXTRCLICK = WM_USER + 5;  // 1029: right click on a span with a context
// With 1027 and 1029, wParam is the span's context number and lParam the
// address of a std::string holding the span's text (valid while the message runs).

// The memo's own cursors, registered as application cursors by the first memo:
// the arrow of the line-selection margin ("RMRIGHTARROW") and the cursor of a
// drag that copies ("DRAGCOPY").
constexpr TCursor crRiloRightArrow = 0x7201;
constexpr TCursor crRiloDragCopy = 0x7202;

// Direction of the automatic scrolling while the mouse is held outside the window.
enum TMouseScrollType : Byte { msNoScroll, msUp, msDown, msLeft, msRight };

// TScrollStyle (which standard scroll bars the memo's window has) and
// TBorderStyle (its frame) are the controls' own (platform/controls/ControlTypes.h).

using TrmBeforeChangeEvent = std::function<void(TObject* Sender, PChar& Txt)>;

// The memo component. Created without a parent it is a text engine (load,
// edit, lay out, highlight, export); parented to a form it is a control with
// a window. Its text is a list of paragraphs carrying inline style codes;
// every change goes through SetSelTextBuf, with undo and redo.
class TRiloMemo : public TRiloLayoutMemo {
 public:
  explicit TRiloMemo(TComponent* AOwner);
  ~TRiloMemo() override;

  static constexpr const char* kVersion = "v5.3b";

  // Text replacement: the one path for every change of the text.
  virtual void SetSelTextBuf(PCChar Buf);
  void ClearSelection();
  void Clear();
  void InsertBlock(const std::string& Text);
  void SetDynText(Integer StartPos, Integer StopPos, const AnsiString& S);

  // Plain-text streams.
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  // The native stream: text, display lines and dynamic records as the memo
  // holds them (format in io/NativeStream.h). With Reformat the loaded text is
  // laid out again; without, the stored lines are used as they are.
  virtual void LoadFromNativeStream(TStream* Stream, Boolean Reformat);
  virtual void SaveToNativeStream(TStream* Stream);
  // The whole text as an RTF document; with DynFormat the dynamic styles too.
  void SaveToRTFStream(TStream* Stream, Boolean DynFormat);

  // Selection.
  Integer getSelStart();
  void setSelStart(Integer Value);
  Integer getSelLength() const { return FSelLength; }
  void setSelLength(Integer Value);
  std::string getSelText();
  void setSelText(const std::string& Value);
  Integer GetSelTextBuf(PChar Buffer, Integer BufSize);
  std::string GetTextPart(Integer Start, Integer Stop);
  PChar GetTextPartBuf(Integer Start, Integer Stop);
  void SelectAll();
  Integer getSelPar();
  void setSelPar(Integer Index);
  Integer getParsOffset(Integer Index) const { return ParStart(Index); }
  Integer getSelLine();
  void setSelLine(Integer Line);
  Integer getSelCol();
  void setSelCol(Integer Col);
  TRiloFontStyles getCurrentStyle();
  void SelectBlock(Integer Col1, Integer Par1, Integer Col2, Integer Par2);
  TRect GetColumnBlockXY();
  std::string SelectedBlockText();
  Boolean getBlockMode() const { return FBlockMode; }
  void SetBold() { SetSelAttrib(kCodeBold); }
  void SetItalic() { SetSelAttrib(kCodeItalic); }
  void SetUnderline() { SetSelAttrib(kCodeUnderline); }
  void SetHighlight() { SetSelAttrib(kCodeHighlight); }
  void SetAltFont() { SetSelAttrib(kCodeAltFont); }
  void SetSelAttrib(Char Code);
  void CheckIntegrity();
  TRiloNavigator* getSelStartNav() const { return FSelStart; }
  TRiloNavigator* getSelEndNav() const { return FSelEnd; }
  TRiloNavigator* getCaretNav() const { return FCaret; }
  Integer getVirtualSpaces() const { return FVirtualSpaces; }

  // Clipboard and search. A column block travels as text and, with the same
  // text, in the registered block format (BlockClipboardFormat), so that
  // pasting it inserts a column block again.
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  // Searches from the caret; a match is selected (searching down the caret
  // ends after it, searching up before it) and brought into view.
  Boolean FindText(const std::string& Text, Boolean Down, Boolean MatchCase, Boolean WholeWord);
  // "Borland IDE Block Type", registered on first use.
  static Cardinal BlockClipboardFormat();

  // Undo and redo.
  void Undo();
  void Redo();
  Boolean getCanUndo() const;
  Boolean getCanRedo() const;
  Integer getUndoCount() const { return FUndo.Count(); }
  TUndoInfo getUndoList(Integer Index) const { return FUndo.Info(Index); }
  void RemoveUndo(Integer Index) { FUndo.Remove(Index); }
  void ClearUndo() { FUndo.Clear(); }
  Integer getUndoMaxLevel() const { return FUndo.MaxLevel(); }
  void setUndoMaxLevel(Integer Value) { FUndo.SetMaxLevel(Value); }
  Integer getUndoMaxSpace() const { return FUndo.MaxSpace(); }
  void setUndoMaxSpace(Integer Value) { FUndo.SetMaxSpace(Value); }
  void ForceNewUndo() { FUndo.ForceNew = true; }
  // Makes the last undoable record undo and redo together with the one before
  // it (a drag-move: the deletion at the source and the insertion at the target).
  void GroupWithPreviousUndo();

  // Strings views and text accessors.
  TRiloLinesStrings* getLines() const { return FLinesView; }
  void setLines(TStrings* Value);
  TRiloParaStrings* getParaStrings() const { return FParaView; }
  Char getChar(Integer Pos);
  std::string getCurrentWord();
  std::string getLines(Integer Index);
  PChar getLinesBuf(Integer Index);
  std::string getParagraphs(Integer Index);
  PChar getParsBuf(Integer Index);
  void setParagraphs(Integer Index, const std::string& Value);
  void setParsBuf(Integer Index, PCChar Buffer);

  // Properties owned by the editing layer.
  TRiloMemoOptions getOptions() const { return FOptions; }
  void setOptions(TRiloMemoOptions Value);
  Boolean HasOption(TRiloMemoOption O) const { return (FOptions & MemoOption(O)) != 0; }
  TRiloLineBreak getLineBreak() const { return FLineBreak; }
  void setLineBreak(TRiloLineBreak Value) { FLineBreak = Value; }
  Char getNullReplacement() const { return FNullReplacement; }
  void setNullReplacement(Char Value) { FNullReplacement = Value; }
  void setStaticFormat(Boolean Value);
  Boolean getReadOnly() const { return FReadOnly; }
  void setReadOnly(Boolean Value) { FReadOnly = Value; }
  std::string getVersion() const { return kVersion; }
  void setVersion(const std::string&) {}

  // Layout properties: a change lays the text out again (RefreshDisplay), or
  // only repaints where the line breaks stay (see each setter).
  void setWordWrap(Boolean Value);
  void setAlignment(TAlignment Value);
  void setJustified(Boolean Value);
  void setLeftMargin(Integer Value);
  void setRightMargin(Integer Value);
  void setTabStops(Integer Value);
  // Assigns Value to the alternate font and lays the text out again, even
  // when nothing changed.
  void setfAltFont(TFont* Value);
  // Value <= 0: the line height follows the font (its height + 1); otherwise
  // it is fixed. Metrics are derived again without re-laying paragraphs.
  void setLineHeight(Integer Value);
  Boolean getAutoLineHeight() const { return FAutoLineHeight; }

  // Drawing properties: each setter repaints what it changes.
  TPicture* getBackgroundBmp() const { return FBackgroundBmp; }
  void setBackground(TPicture* Value) { FBackgroundBmp->Assign(Value); }
  TPen* getEndOfTextMark() const { return FEndOfTextMark; }
  void setEndOfTextMark(TPen* Value) { FEndOfTextMark->Assign(Value); }
  TPen* getSpecUnderline() const { return FSpecUnderline; }
  void setSpecUnderline(TPen* Value) { FSpecUnderline->Assign(Value); }
  // Colours of text highlighted by the highlight code (drawn and exported).
  TColor getHighlightColor() const { return FHighlightColor; }
  void setHTColor(TColor Value);
  TColor getHighlightBackgnd() const { return FHighlightBackgnd; }
  void setHBColor(TColor Value);
  TColor getSelBackColor() const { return FSelBackColor; }
  void setSelBackColor(TColor Value);
  TColor getSelTextColor() const { return FSelTextColor; }
  void setSelTextColor(TColor Value);
  Boolean getHideSelection() const { return FHideSelection; }
  void setHideSelection(Boolean Value);
  Boolean getShowEndParSelected() const { return FShowEndParSelected; }
  void setShowEndParSelected(Boolean Value);
  // Text and background colour of one whole paragraph (-1: none); a change
  // repaints the paragraph's lines.
  TColor getParForegnd(Integer Index) const { return GetParPtr(Index)->Foregnd; }
  void setParForegnd(Integer Index, TColor Color);
  TColor getParBackgnd(Integer Index) const { return GetParPtr(Index)->Backgnd; }
  void setParBackgnd(Integer Index, TColor Color);

  // Interaction properties (the keyboard and mouse handlers read them).
  Boolean getOverwrite() const { return FOverwrite; }
  void setOverwrite(Boolean Value);
  Boolean getDisplayOnly() const { return FDisplayOnly; }
  void setDisplayOnly(Boolean Value);
  Boolean getPassOverCodes() const { return FPassOverCodes; }
  void setPassOverCodes(Boolean Value) { FPassOverCodes = Value; }
  Boolean getWantTabs() const { return FWantTabs; }
  void setWantTabs(Boolean Value) { FWantTabs = Value; }
  Boolean getEnableHotKeys() const { return FEnableHotKeys; }
  void setEnableHotKeys(Boolean Value) { FEnableHotKeys = Value; }
  Integer getMouseWheelFactor() const { return FMouseWheelFactor; }
  void setMouseWheelFactor(Integer Value) { FMouseWheelFactor = Value; }

  // Form files: Lines and every published property of the memo (see
  // MemoFormFile.cpp for the names and defaults).
  void DefineProperties(TFiler* Filer) override;

  TrmBeforeChangeEvent OnBeforeChange;

  // Painting (implemented in the view layer). DrawLines draws display lines
  // First..Last onto Canvas, line i with its top at Origin.Y + (i - First) x
  // LineSpacing and its text from Origin.X + LeftMargin, after FormatText laid
  // the text out for that canvas; FormatText(nullptr, 0) measures the screen
  // font again.
  void DrawLines(Integer First, Integer Last, TCanvas* Canvas, const TPoint& Origin, Single LineSpacing);
  void DrawLine(Integer Line, TCanvas* Canvas, const TPoint& Origin) { DrawLines(Line, Line, Canvas, Origin, 0); }
  void FormatText(TCanvas* Canvas, Integer Width);
  // Lays everything out again and repaints it.
  void RefreshDisplay();
  void WMPaint(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void ETPenChange(TObject* Sender);
  void BackgroundChange(TObject* Sender);

  // Scrolling (view layer).
  void WMVSCROLL(TMessage& Message);
  void WMHSCROLL(TMessage& Message);
  void WMMouseWheel(TMessage& Message);
  // Scrolls so that the caret is visible.
  void ScrollInView();

  // Window integration (implemented in the view layer).
  void WndProc(TMessage& Message) override;
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void Loaded() override;
  void CMFontChanged(TMessage& Message);
  void CMCtl3Dchanged(TMessage& Message);
  void InvalidateLines(Integer First, Integer Last, Boolean Erase) override;
  void setVScrollParams() override;
  void setHScrollParams() override;
  void UpdateCaret(Boolean Recreate) override;
  void RepaintAll() override;
  // Components that see every message of the memo through Notification(Memo, 64).
  TList* getListeners() const { return FListeners; }
  const TMessage& getLastMessage() const { return FLastMessage; }
  static constexpr TOperation kListenerNotification = static_cast<TOperation>(64);
  TScrollStyle getScrollBars() const { return FScrollBars; }
  void setScrollBars(TScrollStyle Value);
  TBorderStyle getBorderStyle() const { return FBorderStyle; }
  void setBorderStyle(TBorderStyle Value);
  Integer getBaselineOffsetValue() const { return FBaselineOffset; }
  Integer getVScrollUnit() const { return FVScrollUnit; }
  Integer getHScrollUnit() const { return FHScrollUnit; }
  Integer getCaretX() const { return FCaretX; }
  Integer getCaretY() const { return FCaretY; }
  Integer getLineBitmapWidth() const { return FLineBitmap != nullptr ? FLineBitmapWidth : 0; }
  TBitmap* getLineBitmap() const { return FLineBitmap; }
  // View origin: TopOrigin is the document y of the window top, DisplayLeft the
  // horizontal offset; both in pixels, moved with the window contents.
  void SetTopLeft(Integer Top, Integer Left);
  void setTopOrigin(Integer Value) { SetTopLeft(Value, FDisplayLeft); }
  void setDisplayLeft(Integer Value) { SetTopLeft(FTopOrigin, Value); }
  // The origin of a line beyond 2^31 pixels is out of reach: it stops there.
  void setTopLine(Integer Line) { setTopOrigin(LineOriginOf(Line, 0)); }
  Integer getTopLine();
  Integer getCaretWidth() const { return FCaretWidth; }
  void setCaretWidth(Integer Value);
  Integer GetCaretWidth();
  void PlaceCaret();
  // Registers the memo's message handlers; the constructor calls it.
  void RegisterWindowHandlers();
  TNotifyEvent OnSelMove;
  TNotifyEvent OnStyleChange;
  TNotifyEvent OnVScroll;
  TNotifyEvent OnHScroll;

  // Keyboard, mouse and the built-in context menu (view layer).
  void WMGetDlgCode(TMessage& Message);
  void WMSetCursor(TMessage& Message);
  void WMCut(TMessage& Message);
  void WMCopy(TMessage& Message);
  void WMPaste(TMessage& Message);
  void WMUndo(TMessage& Message);
  void WMCaptureChanged(TMessage& Message);
  // The menu a right click shows when PopupMenu is nil; made on first need.
  // Its items: Undo, Redo, -, Cut, Copy, Paste, -, Select all.
  void CreatePopupMenu();
  TPopupMenu* getBuiltinMenu() const { return FBuiltinMenu; }
  // OnPopup of the built-in menu (Sender is the menu: the items are enabled
  // for the state of the memo) and OnClick of its items (the item's index
  // chooses the action).
  void PopupClickHandler(TObject* Sender);
  // Auto-scroll timing reads this clock (milliseconds, GetTickCount by default).
  static inline Cardinal (*AutoScrollClock)() = nullptr;
  Boolean getDragging() const { return FDragging; }
  Integer getLineSelLine() const { return FLineSelLine; }
  Boolean getColumnSelection() const { return FColumnSel; }

  // Update brackets used by the strings views.
  void BeginUpdateCounter() { ++FUpdateCount; }
  void EndUpdateCounter();

 protected:
  void ParagraphsCleared() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Keyboard (Keyboard.cpp, KeyMoves.cpp, KeyEditing.cpp).
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  // Mouse (Mouse.cpp, MouseDrag.cpp).
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DblClick() override;
  // Resets the selection to position 0 and all navigators after a load.
  void ResetAfterLoad(Integer OldTotalLines);
  void AfterNativeLoad(Boolean ReformatAfter, Integer WidestWidth, Boolean AllFormatted);

  // Selection state. FSelStart <= FSelEnd always; FCaret is one of them,
  // except while the selection is dragged: then it is the hover navigator, so
  // that the caret shows the drop point.
  Integer FSelLength = 0;
  Boolean FBlockMode = false;
  Integer FBlockStartCol = 0;
  Integer FBlockEndCol = 0;
  Integer FVirtualSpaces = 0;
  Integer FRememberedX = MinInt;  // MinInt = unset

  // Edit bookkeeping.
  Integer FReplaceDepth = 0;  // nested SetSelTextBuf calls
  Boolean FCleanupRunning = false;
  // Text goes in as it stands: no compensating codes and no clean-up of code
  // pairs (stored text read back, which must come back unchanged).
  Boolean FNoCompensation = false;
  // When set, the code-pair clean-up appends each position it deletes, in the
  // numbering of the moment (SetDynText maps its entries through them).
  std::vector<Integer>* FCleanupDeletions = nullptr;
  DynInfoRec FEndDynState{};
  TUndoList FUndo;

  TRiloMemoOptions FOptions = kDefaultMemoOptions;
  TRiloLineBreak FLineBreak = rbCRLF;
  Char FNullReplacement = 0;
  Boolean FReadOnly = false;

  TRiloParaStrings* FParaView = nullptr;
  TRiloLinesStrings* FLinesView = nullptr;

  // Drawing state read by the painter (view/MemoPainter.h).
  TPicture* FBackgroundBmp = nullptr;  // tiled behind the text; a change repaints
  TPen* FEndOfTextMark = nullptr;      // line under the last display line (colour -1: none)
  TPen* FSpecUnderline = nullptr;      // zig-zag of the special underline style
  TColor FHighlightColor = clRed;
  TColor FHighlightBackgnd = clWindow;
  TColor FSelBackColor = clHighlight;
  TColor FSelTextColor = clHighlightText;
  Boolean FHideSelection = true;
  Boolean FShowEndParSelected = true;
  friend class TMemoPainter;

  // Interaction state.
  Boolean FOverwrite = false;
  Boolean FDisplayOnly = false;
  Boolean FPassOverCodes = true;
  Boolean FWantTabs = true;
  Boolean FEnableHotKeys = true;
  Integer FMouseWheelFactor = 3;
  Integer FWheelAccumulator = 0;  // wheel delta not yet turned into line steps
  std::string FHighlighterName;   // read from a form file, resolved by Loaded

  // Keyboard state. Column selection (Shift+Alt+arrows, Alt+mouse) selects
  // a block between the anchor column FBlockStartCol and the moving column
  // FBlockEndCol; block mode is on while it selects anything.
  Boolean FColumnSel = false;
  Boolean FKeyReleased = false;          // a key went up since the last typed character
  TRiloNavigator* FMoveTarget = nullptr;  // where a movement key or a click goes

  // Mouse state.
  TRiloNavigator* FHover = nullptr;  // the text position under the mouse
  Integer FPressPos = 0;             // FHover's position when a button went down
  Boolean FButtonDown = false;       // left button down over the memo
  Boolean FWordMode = false;         // after a double click: dragging extends by words
  Integer FWordStart = 0;            // ... from the word double-clicked, FWordStart..FWordEnd
  Integer FWordEnd = 0;
  Boolean FOverSelection = false;    // the mouse is over the selection: a press drags it
  Boolean FSpanCursor = false;       // the cursor is a dynamic span's
  TCursor FSavedCursor = 0;          // the control's cursor before the memo replaced it
  Boolean FDragging = false;         // the selection is being dragged
  Boolean FDragOutside = false;      // ... and the mouse is outside the client area
  TMouseScrollType FScrollDir = msNoScroll;
  Integer FScrollSpeed = 0;          // distance beyond the edge, div 3
  TPoint FLastMouse{MinInt, MinInt};
  TPopupMenu* FBuiltinMenu = nullptr;

  // Keyboard steps.
  Boolean RunHotKey(Word Key, TShiftState Shift);
  void DisplayOnlyKey(Word Key, TShiftState Shift);
  // Move FMoveTarget. MoveLeft answers False at the start of the text, where
  // the key is offered to OnKeyDown again instead.
  Boolean MoveLeft(Boolean Ctrl);
  void MoveRight(Boolean Ctrl);
  // After the target was put on its new display line: the column of the
  // remembered x there, and virtual spaces beyond a short line.
  void VerticalMove(Boolean Shift);
  void KeyBackspace(Boolean Ctrl);
  void KeyDelete(TShiftState Shift);
  void KeyEnter();
  void KeyTyped(Char Key);
  // Puts the caret at Target with the signed selection length Length (the
  // anchor at Target + Length); start and end navigators follow.
  void PlaceSelection(TRiloNavigator* Target, Integer Length);
  // Column of the caret in block cells.
  Integer CaretBlockColumn() const;
  void ClearColumnSelection();

  // Mouse steps.
  // Puts FHover on the text under (X, Y); False when that line is not laid out.
  Boolean TrackHover(Integer X, Integer Y);
  void UpdateHoverCursor(Integer X);
  void DragMove(TShiftState Shift, Integer X, Integer Y);
  void AutoScrollLoop();
  void WordExtension(Boolean ExtendEnd);
  void DropSelection(TShiftState Shift);
  Boolean ContextClick(TMouseButton Button);
  void EndSelectionDrag();
  // The X primary selection follows the selection (view/PrimarySelection.cpp).
  void SyncPrimarySelection();
  void PastePrimaryAt(Integer Pos);

  // Window integration state.
  void CreateParams(TCreateParams& Params) override;
  void CreateHandle() override;
  void DestroyWindowHandle() override;
  TList* FListeners = nullptr;
  TMessage FLastMessage;
  Boolean FSkipLayout = false;  // font message raised only to refresh metrics
  TBitmap* FLineBitmap = nullptr;
  Integer FLineBitmapWidth = 0;
  TScrollStyle FScrollBars = ssVertical;
  TBorderStyle FBorderStyle = bsSingle;
  Integer FVScrollUnit = 1;  // pixels per vertical scroll-bar unit
  Integer FHScrollUnit = 1;  // pixels per horizontal scroll-bar unit
  Boolean FScrollParamsGuard = false;  // set while scroll parameters are computed
  Integer FCaretX = 0;  // caret position in client coordinates
  Integer FCaretY = 0;
  Integer FWideCaretWidth = 0;
  Integer FCaretWidth = 1;
  Boolean FAutoCaretWidth = false;
  Integer FReportedCaretPos = -1;  // caret position and style last reported by the events
  Integer FReportedStyle = -1;
  Boolean HasVertBar() const { return FScrollBars == ssVertical || FScrollBars == ssBoth; }
  Boolean HasHorzBar() const { return FScrollBars == ssHorizontal || FScrollBars == ssBoth; }
  // Makes the line bitmap client width x LineHeight; while a paint draws into
  // it, the change waits for the paint's end (FLineBitmapPending).
  void RecreateLineBitmap();
  // Document y of display line Line plus Extra, kept inside 32 bits.
  Integer LineOriginOf(Integer Line, Integer Extra) const;
  // Lays out the paragraphs still pending up to the one holding display line
  // Line, so that the line numbers there are exact.
  void LayOutUpToLine(Integer Line);
  // Paints Area of the client onto Target; OwnBitmap: compose the lines in a
  // bitmap of the paint's own instead of the line bitmap.
  void PaintArea(HDC Target, const TRect& Area, Boolean OwnBitmap);
  Boolean FPainting = false;
  Boolean FLineBitmapPending = false;
  Boolean HasListeners() const override;
  Boolean HasBackgroundPicture() const override;
  // Repaints the display lines of the selection (nothing without one).
  void InvalidateSelection();
  // The selection is drawn: there is one and it is not hidden (HideSelection
  // hides it while the memo is not focused).
  Boolean SelectionShown() const;
  void UpdateScrollPos(Boolean Vertical) override;

  friend class TUndoList;
  friend class TRiloMemoStrings;

 private:
  // The steps of SetSelTextBuf (TextReplacement.cpp, ReplaceParagraphs.cpp,
  // CodePairCleanup.cpp).
  void ReplaceSelection(const std::string& NewText);
  Boolean DeleteColumnBlock();
  void ReplaceOneParagraph(TReplaceState& S);
  void ReplaceParagraphs(TReplaceState& S);
  void AfterTextChange(TReplaceState& S);
  void MoveNavigatorsAfterEdit(const TReplaceState& S);
  void Rehighlight(TReplaceState& S);
  void CleanupCodePairs(Integer FirstPar, Integer LastPar, Integer& CaretPos);
  // Second navigator of the re-highlighting pass (the first is FEditNav).
  TRiloNavigator* FReparseStop = nullptr;
};

RILO_END_EXPORTS
