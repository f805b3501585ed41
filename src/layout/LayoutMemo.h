// The layout layer of the memo: fonts and measuring state, paragraph layout,
// column and pixel mapping, and the scheduling of layout (immediate, on need,
// background slices) with the one update path after a modification.
#pragma once

#include "highlight/HighlightMemo.h"
#include "platform/gdi/Gdi.h"
#include "platform/graphics/Graphics.h"

enum TUpdateMode : Byte { umImmediate = 0, umOnNeed = 1, umBackground = 2 };
enum TAlignment : Byte { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// Milliseconds between two OnProgress calls while loading, saving and formatting.
extern Integer ProgressInterval;

constexpr Cardinal RM_UPDATEBKG = 1025;  // background layout slice (WM_USER + 1)

class TRiloLayoutMemo : public TRiloHighlightMemo {
 public:
  explicit TRiloLayoutMemo(TComponent* AOwner);
  ~TRiloLayoutMemo() override;

  // Paragraph layout: re-lays Par from line FirstLine; on return FirstLine..LastLine
  // are the changed lines in the new numbering.
  virtual void ReformatPar(HDC DC, Boolean SelectFont, Integer Width, ParInfo* Par, Integer ParIndex,
                           Integer& FirstLine, Integer& LastLine, Boolean Full, HFONT& OldFont);

  Integer ColPos(ParInfo* Par, Integer ParIndex, Integer LineIndex, Integer Col) override;
  Integer ColNb(ParInfo* Par, Integer ParIndex, Integer LineIndex, Integer X, Boolean TabSnap) override;
  Integer LinePos(Integer Index) override;
  Integer LineNb(Integer Y) override;
  Integer GetPar(Integer Offset);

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
};
