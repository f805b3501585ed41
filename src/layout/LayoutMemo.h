// The layout layer of the memo: fonts and measuring state, paragraph layout,
// column and pixel mapping, and the scheduling of layout (immediate, on need,
// background slices) with the one update path after a modification.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <vector>

#include "highlight/HighlightMemo.h"
#include "platform/gdi/Gdi.h"
#include "platform/graphics/Graphics.h"

enum TUpdateMode : Byte { umImmediate = 0, umOnNeed = 1, umBackground = 2 };

// Milliseconds between two OnProgress calls while loading, saving and formatting;
// below 0, formatting reports every paragraph it lays out.
extern Integer ProgressInterval;

constexpr Cardinal RM_UPDATEBKG = 1025;  // background layout slice (WM_USER + 1)

class TRiloLayoutMemo : public TRiloHighlightMemo {
 public:
  explicit TRiloLayoutMemo(TComponent* AOwner);
  ~TRiloLayoutMemo() override;

  // Paragraph layout: re-lays Par from line FirstLine (paragraph-relative); on
  // return FirstLine..LastLine are the changed lines in the new numbering.
  // SelectFont starts a measuring pass on DC: the fonts of the styles met are
  // realised once per pass, each selected into DC only while its advances are
  // read, so the DC keeps its own font and OldFont is left as the caller set it
  // (a caller that restores OldFont when it is set stays correct).
  virtual void ReformatPar(HDC DC, Boolean SelectFont, Integer Width, ParInfo* Par, Integer ParIndex,
                           Integer& FirstLine, Integer& LastLine, Boolean Full, HFONT& OldFont);

  Integer ColPos(ParInfo* Par, Integer ParIndex, Integer LineIndex, Integer Col) override;
  Integer ColNb(ParInfo* Par, Integer ParIndex, Integer LineIndex, Integer X, Boolean TabSnap) override;
  Integer LinePos(Integer Index) override;
  Integer LineNb(Integer Y) override;
  Integer GetPar(Integer Offset);

  // Lays out every paragraph with DC (the font of each run is selected into it)
  // for a client of Width pixels, as a pass of FormatNow would; line numbers,
  // TotalLines and the widest line follow. Used where the memo has no window
  // (tests, pictures, command-line rendering) and the DC is a screen or memory DC.
  void FormatWithDC(HDC DC, Integer Width);
  // Makes layout and column mapping measure with DC (owned by the caller, who
  // keeps it alive meanwhile) for a client Width pixels wide even without a
  // window; nullptr undoes it. FormatWithDC sets it.
  void setMeasureDC(HDC DC, Integer Width);
  HDC getMeasureDC() const { return FMeasureDC; }
  // Tab stops lie every TabUnit() pixels (TabStops x space width, at least 1).
  Integer TabUnit() const;
  // The first tab stop strictly right of X (X measured from the tab origin).
  Integer NextTabStop(Integer X) const;

  // Scheduling.
  void Reformat() override;
  void FormatNow(Integer First, Integer Last, Boolean All);
  void ExtendMods(Integer Par, Integer Line, Integer LastPar) override;
  void RMUpdateBkg(TMessage& Message);
  void UpdateModified() override;
  void ExtendBackgroundRange(Integer LastPar) override;
  void ClearOneParagraphFlag() override { FOneParagraph = false; }
  virtual void Change();
  TUpdateMode getUpdateMode() const { return FUpdateMode; }
  void setUpdateMode(TUpdateMode Value);
  Integer getUpdateCount() const override { return FUpdateCount; }
  Integer getProgress() const { return FProgress; }

  TNotifyEvent OnChange;
  TNotifyEvent OnProgress;

  // Layout settings (setters that re-lay call RefreshDisplay).
  Boolean getWordWrap() const { return FWordWrap; }
  TAlignment getAlignment() const { return FAlignment; }
  Boolean getJustified() const { return FJustified; }
  Integer getLeftMargin() const { return FLeftMargin; }
  Integer getRightMargin() const { return FRightMargin; }
  Integer getTabStops() const { return FTabStops; }
  TFont* getAltFont() const { return FAltFont; }
  Integer getSpaceWidth() const { return FSpaceWidth; }
  Integer getOutputChunk() const { return FOutputChunk; }
  Integer getDisplayLeft() const { return FDisplayLeft; }
  Integer getWidestLineWidth() const { return FWidestWidth; }
  Integer getWidestLineIndex() const { return FWidestLine; }
  Integer getCharWidthAtCol() const { return FCharWidthAtPos; }
  Integer getVisibleLines() const { return FVisibleLines; }

  // Geometry setters used by the layers above and by tests.
  void setWordWrapValue(Boolean Value) { FWordWrap = Value; }
  void setAlignmentValue(TAlignment Value) { FAlignment = Value; }
  void setJustifiedValue(Boolean Value) { FJustified = Value; }
  void setMarginsValue(Integer Left, Integer Right) { FLeftMargin = Left; FRightMargin = Right; }
  void setTabStopsValue(Integer Value) { FTabStops = Value; }

  // Re-measures the font metrics (line height, baseline, space width, output
  // chunk) from the current Font on the control canvas or a screen DC.
  void MeasureFontMetrics();

  // Hooks implemented by the view layer; the versions here only keep the state
  // the layout needs consistent.
  virtual void InvalidateLines(Integer First, Integer Last, Boolean Erase);
  virtual void setVScrollParams();
  virtual void setHScrollParams();
  virtual void UpdateCaret(Boolean Recreate);
  void RepaintAll() override;

 protected:
  // Effective style byte of a run from the static style and a dynamic record's style.
  Byte AttrToExtFontStyles(Byte Static, Byte Dyn) const;
  // Fills a LOGFONT for an effective style (alternate font on bit 0x20).
  void SetupLogFontStyle(LOGFONTA& LogFont, Byte Styles) const;
  // Width of Count characters measured in pieces of at most the output chunk.
  Integer RunWidth(HDC DC, PCChar Text, Integer Count) const;
  // Styled space width and overhang of the font selected into DC.
  void MeasureStyledSpace(HDC DC);
  friend class TLayoutFontSwitch;
  // Client width that column mapping aligns lines in.
  Integer MappingClientWidth() const;
  // Window x of a line's left end before scrolling, and whether the line is
  // stretched by justification.
  Integer LineOrigin(const LineInfo& Line, Boolean& Justified) const;
  // The DC column mapping measures with: the measuring DC when one is set, a
  // DC of the window while it exists, else a screen DC. ReleaseMappingDC gives
  // it back; Source tells which one it was.
  enum class TMappingDCSource : Byte { mdMeasure, mdWindow, mdScreen };
  HDC AcquireMappingDC(TMappingDCSource& Source);
  void ReleaseMappingDC(HDC DC, TMappingDCSource Source);

  // Layout settings.
  Boolean FWordWrap = true;
  TAlignment FAlignment = taLeftJustify;
  Boolean FJustified = false;
  Integer FLeftMargin = 8;
  Integer FRightMargin = 8;
  Integer FTabStops = 8;
  TFont* FAltFont = nullptr;

  // Measuring state.
  Integer FSpaceWidth = 1;      // width of " " in Font: tab unit, block column unit
  Integer FStyledSpace = 1;     // space width of the font currently selected for layout
  Integer FOverhang = 0;
  Integer FOutputChunk = 4096;  // longest run given to one extent call
  Integer FWidestWidth = 0;
  Integer FWidestLine = -1;
  Integer FCharWidthAtPos = 0;  // side result of ColPos: width of the character after the position
  Integer FDisplayLeft = 0;
  Integer FVisibleLines = 1;
  Boolean FAutoLineHeight = true;
  TCanvas* FDrawCanvas = nullptr;  // set while laying out for a printer or preview canvas
  Integer FCanvasFormatWidth = 0;
  HDC FMeasureDC = nullptr;  // see setMeasureDC
  Integer FMeasureWidth = 0;
  // Measuring fonts of the current layout pass, one per combination of the
  // glyph-relevant style bits (bold, italic, underline, strike-out, alternate
  // font): each is realised once per pass on the pass's DC and only its
  // advance table, space width and overhang are kept. FLayoutStyle is the key
  // of the one in use (-1: none yet).
  struct TStyleMetrics {
    Boolean Valid = false;
    Integer Space = 1;
    Integer Overhang = 0;
    Integer Advance[256] = {};
    // Advance in bits 0-31, 1 in bit 32 for a space, in bit 48 for a style
    // code and in bit 56 for a tab, so that adding the entries of a few bytes
    // gives their width, their spaces and whether one of them needs a decision.
    uint64_t Packed[256] = {};
  };
  static constexpr Integer kGlyphKeys = 32;
  static Integer GlyphKey(Byte Styles) { return (Styles & 0x0F) | ((Styles & kStyleAltFont) >> 1); }
  // A font whose runs are plain advance sums: no overhang, and a space as
  // wide as its advance.
  static bool PlainMetrics(Integer Space, Integer Overhang, const Integer* Advance) {
    return Overhang == 0 && Space == Advance[static_cast<unsigned char>(' ')];
  }
  const TStyleMetrics& StyleMetrics(HDC DC, Integer Key);
  HDC FLayoutDC = nullptr;
  Integer FLayoutStyle = -1;
  // Packed advance tables of the plain fonts of this pass by static style,
  // for the dynamic style byte FPlainDyn (-1: none kept), nil where not known
  // yet or not plain; the fast pass of layout switches tables at style codes.
  const uint64_t* FPlainTables[64] = {};
  Integer FPlainDyn = -1;
  std::vector<TStyleMetrics> FStyleMetrics = std::vector<TStyleMetrics>(kGlyphKeys);
  // ReformatPar sums runs of plain words in a fast pass; off, every byte takes
  // the general walk (tests compare the two).
  Boolean FFastWalk = true;
  std::vector<LineInfo> FNewLines;  // lines built by ReformatPar, reused between calls

  // Scheduling state.
  TUpdateMode FUpdateMode = umBackground;
  Integer FBkgNext = 0;   // background range: next paragraph to lay out
  Integer FBkgLast = -1;  // ... and the last one; nothing pending while FBkgLast < FBkgNext
  Boolean FBkgPending = false;
  Integer FModFirstLine = 0;  // pending modification; FModLastPar = -1: none
  Integer FModFirstPar = 0;
  Integer FModLastPar = -1;
  Integer FModExtraLines = 0;
  Boolean FOneParagraph = false;
  Integer FProgress = -1;
  Cardinal FLastProgressTime = 0;
  Boolean FFormatting = false;
  Integer FUpdateCount = 0;
  Integer FLineSelLine = -1;  // line of a line selection by mouse, kept in step by layout

  // Scheduling internals (Scheduling.cpp).
 public:
  // Characters that the general walk of paragraph layout has measured since
  // the program started, so that tests can compare layout work with the
  // length of a text.
  static inline int64_t MeasuredCharacters = 0;
  // Milliseconds one background slice lays out before it yields (GetTickCount).
  static inline Cardinal BackgroundSliceTime = 25;

 protected:
  Boolean FInBackgroundSlice = false;
  Boolean FClientWidthChanged = false;  // set by setVScrollParams when it handled a new client width
  // Device context and width for layout on screen: the control canvas and
  // ClientWidth with a window, else none (one line per paragraph) and Width.
  HDC ScreenLayoutDC(Integer& Width);
  // As ScreenLayoutDC, but the printer or preview canvas while one is set.
  HDC PassLayoutDC(Integer& Width);
  // Selects the font the DC had before a layout pass back and deletes the
  // last font the pass selected.
  void RestoreLayoutFont(HDC DC, HFONT& OldFont);
  // Lays paragraph Index out whole (from line 0, no early stop) within a pass
  // over several paragraphs: SelectFont on the pass's first call, later calls
  // swap the font. Drops the caret's line cache when the caret is in it (and
  // sets CaretLaidOut); returns how many lines the paragraph gained.
  Integer LayOutInPass(HDC DC, Integer Width, ParInfo* Par, Integer Index, Boolean SelectFont, HFONT& OldFont,
                       Boolean& CaretLaidOut);
  void ReportProgress(Integer ParIndex, HDC DC, HFONT OldFont);
  void ReportDone();
  // Keeps the line-selection line and the widest line index in step after a
  // pass whose lines behind OldEndLine (old numbering) moved by LineDiff.
  void AfterLinesMoved(Integer OldEndLine, Integer LineDiff);
  // Recomputes TopOrigin so the same top line stays at the window top.
  Boolean KeepTopLine();
  Integer TopParagraph();
  Integer TopLineNumber();
  Boolean CaretInParagraph(Integer ParIndex);
  void DropCaretLineCache();
  void MarkBackgroundDone();
  // The background range may reach past the end right after the paragraphs
  // were cleared; this cuts it to the paragraphs that exist.
  void ClampBackgroundRange();
  void ParagraphsCleared() override;
  void PostBackgroundSlice();
  void RunBackgroundSlice(WPARAM WParam);
  // After an edit or a mode change: umImmediate finishes the pending range,
  // umBackground starts a pass unless one is pending.
  void KickBackground();
  void ResetPendingModification();
  // Moves the window contents below a re-laid stretch by Dy pixels.
  void ScrollBelow(Integer OldLineBehind, Integer Dy, Integer OldTop);
  // View hooks: scroll bar positions from TopOrigin / DisplayLeft, whether
  // listeners are attached, whether a background picture is tiled.
  virtual void UpdateScrollPos(Boolean Vertical) { (void)Vertical; }
  virtual Boolean HasListeners() const { return false; }
  virtual Boolean HasBackgroundPicture() const { return false; }
};

RILO_END_EXPORTS
