// TStringGrid: a table of strings with fixed (heading) rows and columns,
// scrolling, keyboard and mouse selection of a cell, and editing in place.
//
// Invariants: FCells has RowCount rows of ColCount strings (FObjects the
// same shape); FixedRows < RowCount and FixedCols < ColCount unless both are
// 0; Col and Row name a cell that is not fixed (when there is one); TopRow
// and LeftCol are the first scrolled row and column shown.
//
// Moving the current cell (arrows, Page Up/Down, Home/End, Ctrl+Home/End,
// Tab with goTabs, a click) asks OnSelectCell first. With goEditing, Enter
// or F2 opens the editor on the current cell, a typed character opens it
// with that character, a click on the current cell opens it; every change
// in the editor goes into the cell and fires OnSetEditText; Enter closes the
// editor, Escape closes it putting the text back, and moving to another cell
// closes it too. The grid's OnKeyPress sees the characters typed into the
// editor before they go in.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Controls.h"

class TEdit;
class TInplaceEdit;
class TGridStrings;

enum TGridOption : Byte {
  goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected, goRowSizing,
  goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect, goAlwaysShowEditor, goThumbTracking
};
using TGridOptions = TSet<TGridOption, uint16_t>;
enum TGridDrawStateItem : Byte { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateItem, uint8_t>;

using TSelectCellEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, Boolean& CanSelect)>;
using TSetEditEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, const std::string& Value)>;
using TGetEditEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, std::string& Value)>;
using TDrawCellEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State)>;

class TStringGrid : public TCustomControl {
 public:
  explicit TStringGrid(TComponent* AOwner);
  ~TStringGrid() override;

  // At least 1; fewer columns (rows) than fixed ones leave one scrolled column (row).
  Integer getColCount() const { return FColCount; }
  void setColCount(Integer Value);
  Integer getRowCount() const { return FRowCount; }
  void setRowCount(Integer Value);
  Integer getFixedCols() const { return FFixedCols; }
  void setFixedCols(Integer Value);
  Integer getFixedRows() const { return FFixedRows; }
  void setFixedRows(Integer Value);
  // ERangeError "List index out of bounds" outside the grid.
  std::string getCells(Integer ACol, Integer ARow) const;
  void setCells(Integer ACol, Integer ARow, const std::string& Value);
  TObject* getObjects(Integer ACol, Integer ARow) const;
  void setObjects(Integer ACol, Integer ARow, TObject* Value);
  // A row's or a column's cells as strings (live: writing changes the grid).
  TStrings* Rows(Integer ARow);
  TStrings* Cols(Integer ACol);
  // Takes row ARow out (the rows below move up) or moves it to ToIndex.
  void DeleteRow(Integer ARow);
  void MoveRow(Integer FromIndex, Integer ToIndex);
  void DeleteColumn(Integer ACol);

  Integer getDefaultColWidth() const { return FDefaultColWidth; }
  void setDefaultColWidth(Integer Value);
  Integer getDefaultRowHeight() const { return FDefaultRowHeight; }
  void setDefaultRowHeight(Integer Value);
  Integer getColWidths(Integer ACol) const;
  void setColWidths(Integer ACol, Integer Value);
  Integer getRowHeights(Integer ARow) const;
  void setRowHeights(Integer ARow, Integer Value);
  Integer getGridLineWidth() const { return FGridLineWidth; }
  void setGridLineWidth(Integer Value);
  TGridOptions getOptions() const { return FOptions; }
  void setOptions(TGridOptions Value);
  TScrollStyle getScrollBars() const { return FScrollBars; }
  void setScrollBars(TScrollStyle Value);
  TBorderStyle getBorderStyle() const { return FBorderStyle; }
  void setBorderStyle(TBorderStyle Value);

  // The current cell; setting it asks OnSelectCell (false when refused).
  Integer getCol() const { return FCol; }
  Integer getRow() const { return FRow; }
  void setCol(Integer Value) { FocusCell(Value, FRow); }
  void setRow(Integer Value) { FocusCell(FCol, Value); }
  Boolean FocusCell(Integer ACol, Integer ARow);
  Integer getTopRow() const { return FTopRow; }
  void setTopRow(Integer Value);
  Integer getLeftCol() const { return FLeftCol; }
  void setLeftCol(Integer Value);
  Integer VisibleRowCount();
  Integer VisibleColCount();
  // A cell's rectangle in client coordinates (empty when scrolled out).
  TRect CellRect(Integer ACol, Integer ARow);
  // The cell at a client point (false when there is none).
  Boolean MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow);

  // The editor is open on the current cell.
  Boolean getEditorMode() const;
  void setEditorMode(Boolean Value);
  // The in-place editor while it exists (nullptr before the first edit).
  TEdit* InplaceEditor() const;

  TSelectCellEvent OnSelectCell;
  TSetEditEvent OnSetEditText;
  TGetEditEvent OnGetEditText;
  TDrawCellEvent OnDrawCell;
  TNotifyEvent OnTopLeftChanged;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateHandle() override;
  void Paint() override;
  virtual void DrawCell(Integer ACol, Integer ARow, const TRect& Rect, TGridDrawState State);
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void WindowFocusIn() override;
  void WindowFocusOut() override;
  void Resize() override;
  void WMGetDlgCode(TMessage& Message);
  void WMHScroll(TMessage& Message);
  void WMVScroll(TMessage& Message);
  void WMMouseWheel(TMessage& Message);

 private:
  friend class TInplaceEdit;
  friend class TGridStrings;
  void CheckCell(Integer ACol, Integer ARow) const;
  void Resized();
  void UpdateScrollBars();
  void ScrollToCurrent();
  void ShowEditor(const std::string* StartWith);
  void HideEditor(Boolean Cancel);
  void PlaceEditor();
  void EditorChanged();
  Boolean Editable() const { return FOptions.Contains(goEditing) && FCol >= FFixedCols && FRow >= FFixedRows; }
  // The editor passes on the keys that move between cells.
  Boolean EditorKey(Word Key, TShiftState Shift);
  Integer LastTopRow();
  Integer LastLeftCol();

  Integer FColCount = 5;
  Integer FRowCount = 5;
  Integer FFixedCols = 1;
  Integer FFixedRows = 1;
  std::vector<std::vector<std::string>> FCells;
  std::vector<std::vector<TObject*>> FObjects;
  Integer FDefaultColWidth = 64;
  Integer FDefaultRowHeight = 24;
  std::vector<Integer> FColWidths;
  std::vector<Integer> FRowHeights;
  Integer FGridLineWidth = 1;
  TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  TScrollStyle FScrollBars = ssBoth;
  TBorderStyle FBorderStyle = bsSingle;
  Integer FCol = 1;
  Integer FRow = 1;
  Integer FTopRow = 1;
  Integer FLeftCol = 1;
  TInplaceEdit* FEditor = nullptr;
  Boolean FEditing = false;
  std::string FEditOriginal;
  Boolean FFilling = false;  // the editor is being given the cell's text
  Boolean FSelecting = false;
  Boolean FUpdatingBars = false;
  std::vector<TGridStrings*> FStrings;
};

RILO_END_EXPORTS
