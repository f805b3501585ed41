/*
 * Keeps a table of strings and object pointers and shows it as a scrolling grid with fixed heading
 * rows and columns and one current cell. The setters change a count or size and then call Resized,
 * which brings the tables, current cell, scroll position, scroll bars and editor back into line.
 * Painting, hit testing and editor placement share one layout: the fixed cells first, then the
 * cells from FTopRow and FLeftCol on. Keys and mouse move the current cell through FocusCell,
 * which may be refused by OnSelectCell. Editing uses one child edit box that writes each change
 * straight into the cell, with FFilling stopping the two from updating each other in a loop.
 */
#include "platform/controls/StringGrid.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/controls/Edit.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Focus.h"
#include "platform/win/Painting.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/VirtualKeys.h"

// ---- the row and column views ----------------------------------------------------

class TGridStrings : public TStrings {
 public:
  // A view of one row or column that stores no text itself; reads and writes go to the grid.
  // AIndex is the fixed coordinate, and the string index runs along the other: item 3 of row 2 is
  // cell (3, 2), item 3 of column 2 is cell (2, 3). A view kept after its row or column has gone
  // fails the grid's range check when an item is used.
  TGridStrings(TStringGrid* AGrid, Boolean ARow, Integer AIndex) : FGrid(AGrid), FIsRow(ARow), FIndex(AIndex) {}
  std::string Get(Integer Index) const override { return FGrid->getCells(Col(Index), Row(Index)); }
  Integer GetCount() const override { return FIsRow ? FGrid->getColCount() : FGrid->getRowCount(); }
  TObject* GetObject(Integer Index) const override { return FGrid->getObjects(Col(Index), Row(Index)); }
  void Put(Integer Index, const std::string& S) override { FGrid->setCells(Col(Index), Row(Index), S); }
  void PutObject(Integer Index, TObject* AObject) override { FGrid->setObjects(Col(Index), Row(Index), AObject); }
  void Insert(Integer, const std::string&) override { throw EInvalidOperation("Grid strings cannot be inserted"); }
  void Delete(Integer) override { throw EInvalidOperation("Grid strings cannot be deleted"); }
  void Clear() override {
    // The number of items is the grid's own column or row count, so clearing empties the cells and
    // leaves the count alone. The objects are dropped from the table, not deleted.
    for (Integer I = 0; I < GetCount(); ++I) {
      Put(I, "");
      PutObject(I, nullptr);
    }
  }
  // The first empty cell takes the string.
  Integer Add(const std::string& S) override {
    for (Integer I = 0; I < GetCount(); ++I)
      if (Get(I).empty()) {
        Put(I, S);
        return I;
      }
    // With no empty cell left the string is not stored, and -1 tells the caller so.
    return -1;
  }
  // Cell by cell, as far as both go; the cells beyond the source are emptied.
  void Assign(TPersistent* Source) override {
    auto* S = dynamic_cast<TStrings*>(Source);
    // A source that is not a string list is left to the inherited Assign.
    if (!S) {
      TStrings::Assign(Source);
      return;
    }
    if (S == this) return;
    for (Integer I = 0; I < GetCount(); ++I) {
      Put(I, I < S->Count() ? S->Strings(I) : std::string());
      PutObject(I, I < S->Count() ? S->Objects(I) : nullptr);
    }
  }
  TStringGrid* FGrid;
  Boolean FIsRow;
  Integer FIndex;

 private:
  Integer Col(Integer I) const { return FIsRow ? I : FIndex; }
  Integer Row(Integer I) const { return FIsRow ? FIndex : I; }
};

// ---- the in-place editor ----------------------------------------------------------

class TInplaceEdit : public TEdit {
 public:
  // The edit box is created without an owner, so the grid has to delete it. It starts hidden until
  // PlaceEditor gives it a cell.
  explicit TInplaceEdit(TStringGrid* AGrid) : TEdit(nullptr), FGrid(AGrid) {
    setBorderStyle(bsNone);
    setTabStop(false);
    setAutoSelect(false);
    FVisible = false;
    AddMessageHandler(WM_GETDLGCODE, &TInplaceEdit::WMGetDlgCodeGrid);
  }

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override {
    // The grid gets the first look at a key. Zeroing Key marks it as used, so the edit box does
    // not act on it as well.
    if (FGrid->EditorKey(Key, Shift)) {
      Key = 0;
      return;
    }
    TEdit::KeyDown(Key, Shift);
  }
  void KeyPress(Char& Key) override {
    // The grid's OnKeyPress sees what is typed into its cells.
    if (FGrid->OnKeyPress) FGrid->OnKeyPress(FGrid, Key);
    if (Key == '\r' || Key == 27 || Key == '\t') Key = 0;  // taken as keys already
    if (Key == 0) return;
    TEdit::KeyPress(Key);
  }
  void WindowFocusOut() override {
    TEdit::WindowFocusOut();
    // Leaving the grid altogether ends the editing.
    TWinControl* Next = FindControl(GetFocus());
    // Focus moving to the grid or one of its children keeps the editor open. The text stays in the
    // cell, as this is not a cancel.
    if (!Next || !FGrid->ContainsControl(Next)) FGrid->HideEditor(false);
  }
  void WMGetDlgCodeGrid(TMessage& Message) {
    // Asks for the keys a dialog would otherwise take for itself, so that Enter, Escape and the
    // arrows get as far as EditorKey. Tab is requested by name only with goTabs.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS |
                     (FGrid->FOptions.Contains(goTabs) ? DLGC_WANTTAB : 0);
  }

 private:
  TStringGrid* FGrid;
};

// ---- TStringGrid ----------------------------------------------------------------------

TStringGrid::TStringGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  FWidth = 320;
  FHeight = 120;
  FTabStop = true;
  FColor = clWindow;
  FParentColor = false;
  // Builds the tables from the initial counts, so that cells can be used before a window exists.
  Resized();
  AddMessageHandler(WM_GETDLGCODE, &TStringGrid::WMGetDlgCode);
  AddMessageHandler(WM_HSCROLL, &TStringGrid::WMHScroll);
  AddMessageHandler(WM_VSCROLL, &TStringGrid::WMVScroll);
  AddMessageHandler(WM_MOUSEWHEEL, &TStringGrid::WMMouseWheel);
}

TStringGrid::~TStringGrid() {
  // The objects stored with the cells are not deleted, as the grid does not own them; the editor
  // and the row and column views are its own.
  delete FEditor;
  for (TGridStrings* S : FStrings) delete S;
}

void TStringGrid::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) {
    if (FCtl3D)
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

void TStringGrid::CreateHandle() {
  TCustomControl::CreateHandle();
  // UpdateScrollBars does nothing without a window, so whatever was set earlier is passed to the
  // bars here.
  UpdateScrollBars();
}

void TStringGrid::CheckCell(Integer ACol, Integer ARow) const {
  if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) RaiseRangeError();
}

// The tables follow the counts; the current cell and the scroll positions stay valid.
void TStringGrid::Resized() {
  // Expects the counts to be set already. Growing adds empty strings, null objects and default
  // sizes at the end, while shrinking cuts the last rows or columns off; sizes set for the
  // remaining ones are kept.
  FCells.resize(static_cast<size_t>(FRowCount));
  FObjects.resize(static_cast<size_t>(FRowCount));
  for (auto& R : FCells) R.resize(static_cast<size_t>(FColCount));
  for (auto& R : FObjects) R.resize(static_cast<size_t>(FColCount), nullptr);
  FColWidths.resize(static_cast<size_t>(FColCount), FDefaultColWidth);
  FRowHeights.resize(static_cast<size_t>(FRowCount), FDefaultRowHeight);
  // With 5 columns and 1 fixed, FCol is held to 1..4. The inner max keeps the upper bound from
  // falling below the lower one, which std::clamp does not allow.
  FCol = std::clamp(FCol, FFixedCols, std::max(FColCount - 1, FFixedCols));
  FRow = std::clamp(FRow, FFixedRows, std::max(FRowCount - 1, FFixedRows));
  FTopRow = std::clamp(FTopRow, FFixedRows, std::max(FRowCount - 1, FFixedRows));
  FLeftCol = std::clamp(FLeftCol, FFixedCols, std::max(FColCount - 1, FFixedCols));
  UpdateScrollBars();
  if (FEditing) PlaceEditor();
  Invalidate();
}

void TStringGrid::setColCount(Integer Value) {
  Value = std::max(Value, 1);
  if (Value == FColCount) return;
  // Leaves at least one column that scrolls where the count permits: going to 2 columns with 3
  // fixed leaves 1 fixed.
  if (Value <= FFixedCols) FFixedCols = Value - 1;  // the headings give way
  // This must come before Resized, which moves FCol to a remaining column. An editor still open
  // would then write its text into that other cell.
  if (FEditing && FCol >= Value) HideEditor(false);
  FColCount = Value;
  Resized();
}

void TStringGrid::setRowCount(Integer Value) {
  Value = std::max(Value, 1);
  if (Value == FRowCount) return;
  if (Value <= FFixedRows) FFixedRows = Value - 1;
  if (FEditing && FRow >= Value) HideEditor(false);
  FRowCount = Value;
  Resized();
}

void TStringGrid::setFixedCols(Integer Value) {
  // Zero is accepted for every count; otherwise at least one column must stay outside the
  // headings.
  if (Value < 0 || (Value >= FColCount && Value > 0)) throw EInvalidOperation("Fixed column count must be less than column count");
  if (Value == FFixedCols) return;
  FFixedCols = Value;
  // The current cell moves here without asking OnSelectCell.
  FCol = FLeftCol = Value;  // the first scrolled column becomes current
  Resized();
}

void TStringGrid::setFixedRows(Integer Value) {
  if (Value < 0 || (Value >= FRowCount && Value > 0)) throw EInvalidOperation("Fixed row count must be less than row count");
  if (Value == FFixedRows) return;
  FFixedRows = Value;
  FRow = FTopRow = Value;
  Resized();
}

std::string TStringGrid::getCells(Integer ACol, Integer ARow) const {
  CheckCell(ACol, ARow);
  return FCells[static_cast<size_t>(ARow)][static_cast<size_t>(ACol)];
}

void TStringGrid::setCells(Integer ACol, Integer ARow, const std::string& Value) {
  CheckCell(ACol, ARow);
  std::string& Cell = FCells[static_cast<size_t>(ARow)][static_cast<size_t>(ACol)];
  if (Cell == Value) return;
  Cell = Value;
  // Keeps an open editor in step when the program changes the current cell. While FFilling is set
  // the change came from the editor itself, and putting the text back would disturb the typing.
  if (FEditing && ACol == FCol && ARow == FRow && !FFilling && FEditor->getText() != Value) {
    FFilling = true;
    FEditor->setText(Value);
    FFilling = false;
  }
  if (HandleAllocated()) {
    const TRect R = CellRect(ACol, ARow);
    // A cell that is scrolled away has an empty rectangle and needs no repaint.
    if (!R.IsEmpty()) InvalidateRect(FHandle, &R, false);
  }
}

TObject* TStringGrid::getObjects(Integer ACol, Integer ARow) const {
  CheckCell(ACol, ARow);
  return FObjects[static_cast<size_t>(ARow)][static_cast<size_t>(ACol)];
}

void TStringGrid::setObjects(Integer ACol, Integer ARow, TObject* Value) {
  CheckCell(ACol, ARow);
  FObjects[static_cast<size_t>(ARow)][static_cast<size_t>(ACol)] = Value;
}

TStrings* TStringGrid::Rows(Integer ARow) {
  if (ARow < 0 || ARow >= FRowCount) RaiseRangeError();
  // A view is made on first request and reused, so asking twice for the same row gives the same
  // object. It belongs to the grid and must not be deleted by the caller.
  for (TGridStrings* S : FStrings)
    if (S->FIsRow && S->FIndex == ARow) return S;
  FStrings.push_back(new TGridStrings(this, true, ARow));
  return FStrings.back();
}

TStrings* TStringGrid::Cols(Integer ACol) {
  if (ACol < 0 || ACol >= FColCount) RaiseRangeError();
  for (TGridStrings* S : FStrings)
    if (!S->FIsRow && S->FIndex == ACol) return S;
  FStrings.push_back(new TGridStrings(this, false, ACol));
  return FStrings.back();
}

void TStringGrid::MoveRow(Integer FromIndex, Integer ToIndex) {
  CheckCell(0, FromIndex);
  CheckCell(0, ToIndex);
  if (FromIndex == ToIndex) return;
  if (FEditing) HideEditor(false);
  // Takes the item out and puts it back, so ToIndex is its place in the finished order: moving 0
  // to 2 in A B C D gives B C A D. Text, objects and heights must go through the same move or the
  // rows would no longer match. FRow keeps its number, so another row may become current.
  auto MoveIn = [&](auto& V) {
    auto Item = std::move(V[static_cast<size_t>(FromIndex)]);
    V.erase(V.begin() + FromIndex);
    V.insert(V.begin() + ToIndex, std::move(Item));
  };
  MoveIn(FCells);
  MoveIn(FObjects);
  MoveIn(FRowHeights);
  Invalidate();
}

void TStringGrid::DeleteRow(Integer ARow) {
  CheckCell(0, ARow);
  if (FRowCount - 1 <= FFixedRows && FFixedRows > 0) throw EInvalidOperation("Fixed row count must be less than row count");
  // The editor is tied to FRow by number and would otherwise end up over a different row's text.
  if (FEditing) HideEditor(false);
  // Moving the row to the end lets setRowCount cut it off, together with its objects and height,
  // while the rows after it close up.
  MoveRow(ARow, FRowCount - 1);
  setRowCount(FRowCount - 1);
}

void TStringGrid::DeleteColumn(Integer ACol) {
  CheckCell(ACol, 0);
  if (FColCount - 1 <= FFixedCols && FFixedCols > 0) throw EInvalidOperation("Fixed column count must be less than column count");
  if (FEditing) HideEditor(false);
  // Cells are stored row by row, so a column has to be taken out of each row separately. The count
  // follows the tables, and Resized then finds the sizes already matching.
  for (auto& R : FCells) R.erase(R.begin() + ACol);
  for (auto& R : FObjects) R.erase(R.begin() + ACol);
  FColWidths.erase(FColWidths.begin() + ACol);
  FColCount = FColCount - 1;
  Resized();
}

void TStringGrid::setDefaultColWidth(Integer Value) {
  FDefaultColWidth = std::max(Value, 0);
  // Widths set for single columns are overwritten, not only those still at the old default.
  std::fill(FColWidths.begin(), FColWidths.end(), FDefaultColWidth);
  Resized();
}

void TStringGrid::setDefaultRowHeight(Integer Value) {
  FDefaultRowHeight = std::max(Value, 0);
  std::fill(FRowHeights.begin(), FRowHeights.end(), FDefaultRowHeight);
  Resized();
}

Integer TStringGrid::getColWidths(Integer ACol) const {
  CheckCell(ACol, 0);
  return FColWidths[static_cast<size_t>(ACol)];
}

void TStringGrid::setColWidths(Integer ACol, Integer Value) {
  CheckCell(ACol, 0);
  FColWidths[static_cast<size_t>(ACol)] = std::max(Value, 0);
  // A width affects how many columns fit, so the scroll bars and an open editor have to be worked
  // out again.
  Resized();
}

Integer TStringGrid::getRowHeights(Integer ARow) const {
  CheckCell(0, ARow);
  return FRowHeights[static_cast<size_t>(ARow)];
}

void TStringGrid::setRowHeights(Integer ARow, Integer Value) {
  CheckCell(0, ARow);
  FRowHeights[static_cast<size_t>(ARow)] = std::max(Value, 0);
  Resized();
}

void TStringGrid::setGridLineWidth(Integer Value) {
  FGridLineWidth = std::max(Value, 0);
  Resized();
}

void TStringGrid::setOptions(TGridOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  // Taking goEditing away closes the editor but keeps what has been typed.
  if (FEditing && !FOptions.Contains(goEditing)) HideEditor(false);
  Invalidate();
}

void TStringGrid::setScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  UpdateScrollBars();
}

void TStringGrid::setBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The border is part of the window styles set in CreateParams, so it takes a new window to
  // change it.
  RecreateWnd();
}

// ---- geometry -------------------------------------------------------------------------

TRect TStringGrid::CellRect(Integer ACol, Integer ARow) {
  // Gives the cell's place in client coordinates without its grid line, or an empty rectangle if
  // it is out of range, scrolled past or begins beyond the client area. A cell that is partly
  // visible keeps its full size. With 1 fixed column, FLeftCol 3, widths of 64 and a line of 1,
  // column 4 starts at 65 + 65 = 130.
  if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) return TRect();
  if ((ACol >= FFixedCols && ACol < FLeftCol) || (ARow >= FFixedRows && ARow < FTopRow)) return TRect();
  Integer X = 0;
  for (Integer C = 0; C < FFixedCols && C < ACol; ++C) X += FColWidths[static_cast<size_t>(C)] + FGridLineWidth;
  if (ACol >= FFixedCols)
    for (Integer C = FLeftCol; C < ACol; ++C) X += FColWidths[static_cast<size_t>(C)] + FGridLineWidth;
  Integer Y = 0;
  for (Integer R = 0; R < FFixedRows && R < ARow; ++R) Y += FRowHeights[static_cast<size_t>(R)] + FGridLineWidth;
  if (ARow >= FFixedRows)
    for (Integer R = FTopRow; R < ARow; ++R) Y += FRowHeights[static_cast<size_t>(R)] + FGridLineWidth;
  if (X >= getClientWidth() || Y >= getClientHeight()) return TRect();
  return TRect(X, Y, X + FColWidths[static_cast<size_t>(ACol)], Y + FRowHeights[static_cast<size_t>(ARow)]);
}

Boolean TStringGrid::MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow) {
  auto Find = [](Integer P, Integer Fixed, Integer First, Integer Count, const std::vector<Integer>& Sizes, Integer Line) {
    Integer At = 0;
    for (Integer I = 0; I < Count; ++I) {
      if (I >= Fixed && I < First) continue;
      const Integer Size = Sizes[static_cast<size_t>(I)] + Line;
      if (P >= At && P < At + Size) return I;
      At += Size;
    }
    return -1;
  };
  if (X < 0 || Y < 0) return false;
  ACol = Find(X, FFixedCols, FLeftCol, FColCount, FColWidths, FGridLineWidth);
  ARow = Find(Y, FFixedRows, FTopRow, FRowCount, FRowHeights, FGridLineWidth);
  return ACol >= 0 && ARow >= 0;
}

Integer TStringGrid::VisibleRowCount() {
  Integer Y = 0;
  for (Integer R = 0; R < FFixedRows; ++R) Y += FRowHeights[static_cast<size_t>(R)] + FGridLineWidth;
  Integer N = 0;
  for (Integer R = FTopRow; R < FRowCount; ++R) {
    Y += FRowHeights[static_cast<size_t>(R)] + FGridLineWidth;
    // A row counts if it fits whole, though its own grid line may fall off the edge. With rows of
    // 24, a line of 1 and one fixed row, a height of 124 shows 4 scrolled rows, and 120 shows 3.
    if (Y > getClientHeight() + FGridLineWidth) break;
    ++N;
  }
  // At least 1 is reported even when the row is taller than the window, so paging still moves and
  // ScrollToCurrent does not scroll past the current row.
  return std::max(N, 1);
}

Integer TStringGrid::VisibleColCount() {
  Integer X = 0;
  for (Integer C = 0; C < FFixedCols; ++C) X += FColWidths[static_cast<size_t>(C)] + FGridLineWidth;
  Integer N = 0;
  for (Integer C = FLeftCol; C < FColCount; ++C) {
    X += FColWidths[static_cast<size_t>(C)] + FGridLineWidth;
    if (X > getClientWidth() + FGridLineWidth) break;
    ++N;
  }
  return std::max(N, 1);
}

// The highest top row that still fills the client area with rows.
Integer TStringGrid::LastTopRow() {
  Integer Room = getClientHeight();
  for (Integer R = 0; R < FFixedRows; ++R) Room -= FRowHeights[static_cast<size_t>(R)] + FGridLineWidth;
  Integer Top = FRowCount;
  // Fills the room from the last row upwards, with the same allowance for the final line as
  // VisibleRowCount. For 10 rows of 24 + 1, one of them fixed, and a height of 124, the room is 99
  // and rows 9, 8, 7 and 6 fit, so the result is 6.
  while (Top > FFixedRows) {
    const Integer H = FRowHeights[static_cast<size_t>(Top - 1)] + FGridLineWidth;
    if (Room - H < -FGridLineWidth) break;
    Room -= H;
    --Top;
  }
  // If not even the last row fits, it still becomes the top row.
  return std::clamp(Top, FFixedRows, std::max(FRowCount - 1, FFixedRows));
}

Integer TStringGrid::LastLeftCol() {
  Integer Room = getClientWidth();
  for (Integer C = 0; C < FFixedCols; ++C) Room -= FColWidths[static_cast<size_t>(C)] + FGridLineWidth;
  Integer Left = FColCount;
  while (Left > FFixedCols) {
    const Integer W = FColWidths[static_cast<size_t>(Left - 1)] + FGridLineWidth;
    if (Room - W < -FGridLineWidth) break;
    Room -= W;
    --Left;
  }
  return std::clamp(Left, FFixedCols, std::max(FColCount - 1, FFixedCols));
}

void TStringGrid::setTopRow(Integer Value) {
  // Callers may pass values out of range, as the scroll handlers do; they end at the first or last
  // useful position.
  Value = std::clamp(Value, FFixedRows, LastTopRow());
  if (Value == FTopRow) return;
  // The scroll bars and the editor's place are derived from FTopRow, so it has to change before
  // they are updated. The event follows when all of that is done.
  FTopRow = Value;
  UpdateScrollBars();
  if (FEditing) PlaceEditor();
  Invalidate();
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TStringGrid::setLeftCol(Integer Value) {
  Value = std::clamp(Value, FFixedCols, LastLeftCol());
  if (Value == FLeftCol) return;
  FLeftCol = Value;
  UpdateScrollBars();
  if (FEditing) PlaceEditor();
  Invalidate();
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TStringGrid::ScrollToCurrent() {
  if (FRow >= FFixedRows) {
    // Scrolling up goes straight to the row. Scrolling down goes step by step, because rows differ
    // in height and the number that fit changes with the top row; the LastTopRow test ends the
    // loop when no further step is possible.
    if (FRow < FTopRow) setTopRow(FRow);
    while (FRow >= FTopRow + VisibleRowCount() && FTopRow < LastTopRow()) setTopRow(FTopRow + 1);
  }
  if (FCol >= FFixedCols) {
    if (FCol < FLeftCol) setLeftCol(FCol);
    while (FCol >= FLeftCol + VisibleColCount() && FLeftCol < LastLeftCol()) setLeftCol(FLeftCol + 1);
  }
}

void TStringGrid::UpdateScrollBars() {
  if (!HandleAllocated() || FUpdatingBars) return;
  // Setting a bar can show or hide it and so change the client size, which may lead back here
  // through Resize. The flag stops that second round.
  FUpdatingBars = true;
  auto Set = [&](Integer Bar, bool Wanted, Integer Scrolled, Integer Visible, Integer Pos) {
    SCROLLINFO I;
    I.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    I.nMin = 0;
    // Positions count from the first scrolled row. With 10 rows, 1 fixed and 4 visible, the range
    // is 0..8 with a page of 4, and top row 6 is position 5, the last one possible. An unwanted
    // bar gets the range 0..0.
    I.nMax = Wanted ? std::max(Scrolled - 1, 0) : 0;
    I.nPage = Wanted ? static_cast<Cardinal>(Visible) : 0;
    I.nPos = Pos;
    SetScrollInfo(FHandle, Bar, &I, true);
  };
  Set(SB_VERT, FScrollBars == ssVertical || FScrollBars == ssBoth, FRowCount - FFixedRows, VisibleRowCount(),
      FTopRow - FFixedRows);
  Set(SB_HORZ, FScrollBars == ssHorizontal || FScrollBars == ssBoth, FColCount - FFixedCols, VisibleColCount(),
      FLeftCol - FFixedCols);
  FUpdatingBars = false;
}

void TStringGrid::Resize() {
  UpdateScrollBars();
  // Setting the same value again applies the limit for the new size: in a taller window LastTopRow
  // is lower, so the rows move down to fill the space.
  setTopRow(FTopRow);
  setLeftCol(FLeftCol);
  // The two setters place the editor only if the scroll position changed, but a new size can also
  // bring its cell into view or out of it.
  if (FEditing) PlaceEditor();
  TCustomControl::Resize();
}

// ---- the current cell -------------------------------------------------------------------

Boolean TStringGrid::FocusCell(Integer ACol, Integer ARow) {
  // With nothing but headings there is no cell that could become current.
  if (FColCount <= FFixedCols || FRowCount <= FFixedRows) return false;
  // Callers can step past the edges; the target is pulled back to the nearest cell outside the
  // headings. If that is the current cell, the result is true and OnSelectCell is not asked.
  ACol = std::clamp(ACol, FFixedCols, FColCount - 1);
  ARow = std::clamp(ARow, FFixedRows, FRowCount - 1);
  if (ACol == FCol && ARow == FRow) return true;
  Boolean CanSelect = true;
  if (OnSelectCell) OnSelectCell(this, ACol, ARow, CanSelect);
  if (!CanSelect) return false;
  // Has to be read before HideEditor clears FEditing.
  const bool Reopen = FEditing && FOptions.Contains(goAlwaysShowEditor);
  if (FEditing) HideEditor(false);
  auto Repaint = [&](Integer C, Integer R) {
    if (!HandleAllocated()) return;
    TRect Box = FOptions.Contains(goRowSelect) ? TRect(0, CellRect(FFixedCols, R).Top, getClientWidth(),
                                                       CellRect(FFixedCols, R).Bottom)
                                               : CellRect(C, R);
    if (!Box.IsEmpty()) InvalidateRect(FHandle, &Box, false);
  };
  Repaint(FCol, FRow);
  FCol = ACol;
  FRow = ARow;
  // Scrolling needs the new position, and the second Repaint needs the scrolled layout to find the
  // cell's rectangle.
  ScrollToCurrent();
  Repaint(FCol, FRow);
  if (Reopen) ShowEditor(nullptr);
  return true;
}

// ---- editing -------------------------------------------------------------------------------

Boolean TStringGrid::getEditorMode() const { return FEditing; }

void TStringGrid::setEditorMode(Boolean Value) {
  if (Value)
    ShowEditor(nullptr);
  else
    HideEditor(false);
}

TEdit* TStringGrid::InplaceEditor() const { return FEditor; }

void TStringGrid::PlaceEditor() {
  const TRect R = CellRect(FCol, FRow);
  // When its cell is scrolled out of sight the editor is hidden, but FEditing stays set, so
  // scrolling back shows it again with its text.
  if (R.IsEmpty()) {
    FEditor->setVisible(false);
    return;
  }
  FEditor->SetBounds(R.Left + 1, R.Top + 1, std::max(R.Width() - 2, 0), std::max(R.Height() - 2, 0));
  FEditor->setVisible(true);
}

void TStringGrid::ShowEditor(const std::string* StartWith) {
  if (FEditing || !Editable() || !HandleAllocated()) return;
  ScrollToCurrent();
  if (!FEditor) {
    FEditor = new TInplaceEdit(this);
    FEditor->OnChange = [this](TObject*) { EditorChanged(); };
    FEditor->setParent(this);
  }
  FEditor->getFont()->Assign(FFont);
  // The cell's own text is kept for Escape, taken before OnGetEditText may offer a different text
  // for editing.
  FEditOriginal = getCells(FCol, FRow);
  std::string Text = FEditOriginal;
  if (OnGetEditText) OnGetEditText(this, FCol, FRow, Text);
  // Filling the edit box fires its OnChange; the flag keeps EditorChanged from treating that as
  // input.
  FFilling = true;
  FEditor->setText(Text);
  FFilling = false;
  FEditing = true;
  // The editor is placed and shown before it is given the focus, as a hidden window cannot take
  // it.
  PlaceEditor();
  const bool HadFocus = Focused();
  // Opening the editor from the program does not pull the focus away from another control.
  if (HadFocus || StartWith) FEditor->SetFocus();
  if (StartWith) {
    // The typed character replaces the whole text: typing x over abc leaves x. FEditing is set by
    // now, so EditorChanged passes it on to the cell.
    FEditor->SelectAll();
    FEditor->setSelText(*StartWith);
  } else {
    FEditor->SelectAll();
  }
  Invalidate();
}

void TStringGrid::HideEditor(Boolean Cancel) {
  if (!FEditing) return;
  // Cleared first, because hiding the editor can make it lose the focus and call this method
  // again; that call then returns at once.
  FEditing = false;
  // Without Cancel there is nothing to store, since EditorChanged has written each change already.
  // Cancel puts the old text back and reports it through OnSetEditText like an edit.
  if (Cancel && getCells(FCol, FRow) != FEditOriginal) {
    setCells(FCol, FRow, FEditOriginal);
    if (OnSetEditText) OnSetEditText(this, FCol, FRow, FEditOriginal);
  }
  // Read before hiding, which takes the focus away. Handing it to the grid lets the arrow keys go
  // on working there.
  const bool HadFocus = FEditor->Focused();
  FEditor->setVisible(false);
  if (HadFocus && CanFocus()) SetFocus();
  Invalidate();
}

void TStringGrid::EditorChanged() {
  if (FFilling || !FEditing) return;
  const std::string Text = FEditor->getText();
  // Set so that setCells does not write the same text back into the edit box.
  FFilling = true;
  setCells(FCol, FRow, Text);
  FFilling = false;
  if (OnSetEditText) OnSetEditText(this, FCol, FRow, Text);
}

// Returns true if the grid has used the key. Enter and Escape end the edit; keys that leave the
// cell close the editor and are replayed through KeyDown; for the rest the edit box acts as usual.
Boolean TStringGrid::EditorKey(Word Key, TShiftState Shift) {
  Word K = Key;
  switch (Key) {
    case VK_RETURN: HideEditor(false); return true;
    case VK_ESCAPE: HideEditor(true); return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: break;
    case VK_LEFT:
      // Left leaves the cell only from the start of the text and Right only from its end, both
      // without a selection. Otherwise they move the caret.
      if (FEditor->CaretPos() > 0 || FEditor->getSelLength() > 0) return false;
      break;
    case VK_RIGHT:
      if (FEditor->CaretPos() < static_cast<Integer>(FEditor->getText().size()) || FEditor->getSelLength() > 0)
        return false;
      break;
    case VK_TAB:
      if (!FOptions.Contains(goTabs)) return false;
      break;
    default: return false;
  }
  HideEditor(false);
  KeyDown(K, Shift);
  return true;
}

// ---- painting ---------------------------------------------------------------------------------

void TStringGrid::DrawCell(Integer ACol, Integer ARow, const TRect& Rect, TGridDrawState State) {
  TCanvas* C = getCanvas();
  TRect R = Rect;
  C->getBrush()->setStyle(bsSolid);
  if (State.Contains(gdFixed)) {
    C->getBrush()->setColor(clBtnFace);
    C->FillRect(R);
    TRect Edge = R;
    Frame3D(C, Edge, clBtnHighlight, clBtnShadow, 1);
    C->getFont()->setColor(FFont->getColor());
  } else if (State.Contains(gdSelected) && (!State.Contains(gdFocused) || FOptions.Contains(goDrawFocusSelected) ||
                                             FOptions.Contains(goRowSelect))) {
    C->getBrush()->setColor(clHighlight);
    C->FillRect(R);
    C->getFont()->setColor(clHighlightText);
  } else {
    C->getBrush()->setColor(FColor);
    C->FillRect(R);
    C->getFont()->setColor(FEnabled ? FFont->getColor() : clGrayText);
  }
  const std::string& Text = FCells[static_cast<size_t>(ARow)][static_cast<size_t>(ACol)];
  if (!Text.empty()) {
    C->getBrush()->setStyle(bsClear);
    RECT T(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom);
    // DT_NOPREFIX shows an ampersand as it is instead of underlining the next character.
    DrawText(C->getHandle(), Text.c_str(), -1, &T, DT_SINGLELINE | DT_NOPREFIX);
    // Paint sets just the brush colour before it fills the grid lines, so the style has to be
    // solid again.
    C->getBrush()->setStyle(bsSolid);
  }
  if (State.Contains(gdFocused) && !FOptions.Contains(goRowSelect)) DrawFocusBox(C, R);
  // The handler comes last and so draws over the finished cell.
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, Rect, State);
}

void TStringGrid::Paint() {
  TCanvas* C = getCanvas();
  C->setFont(FFont);
  const Integer W = getClientWidth(), H = getClientHeight();
  C->getBrush()->setStyle(bsSolid);
  C->getBrush()->setColor(FColor);
  // Covers the space to the right of and below the last cell, which the loops do not reach.
  C->FillRect(TRect(0, 0, W, H));
  std::vector<Integer> ColsShown, RowsShown;
  for (Integer Col = 0; Col < FColCount; ++Col)
    if (Col < FFixedCols || Col >= FLeftCol) ColsShown.push_back(Col);
  for (Integer Row = 0; Row < FRowCount; ++Row)
    if (Row < FFixedRows || Row >= FTopRow) RowsShown.push_back(Row);
  // While the editor is open the cell is drawn without the focus mark.
  const bool HasFocus = Focused() && !FEditing;
  Integer Y = 0, Right = 0, Bottom = 0;
  for (Integer Row : RowsShown) {
    if (Y >= H) break;
    const Integer RH = FRowHeights[static_cast<size_t>(Row)];
    Integer X = 0;
    for (Integer Col : ColsShown) {
      if (X >= W) break;
      const Integer CW = FColWidths[static_cast<size_t>(Col)];
      const TRect Cell(X, Y, X + CW, Y + RH);
      TGridDrawState State;
      const bool Fixed = Col < FFixedCols || Row < FFixedRows;
      if (Fixed) State.Include(gdFixed);
      const bool Current = Row == FRow && (Col == FCol || FOptions.Contains(goRowSelect));
      if (!Fixed && Current) {
        State.Include(gdSelected);
        if (HasFocus) State.Include(gdFocused);
      }
      // The cell under a visible editor is left out. FEditor is looked at only when this cell is
      // being edited, which means it exists.
      if (!(FEditing && Col == FCol && Row == FRow) || !FEditor->getVisible()) DrawCell(Col, Row, Cell, State);
      // The grid line after the cell (right) and below it.
      if (FGridLineWidth > 0) {
        const bool Lines = Fixed ? true : FOptions.Contains(goVertLine);
        const bool HLines = Fixed ? true : FOptions.Contains(goHorzLine);
        C->getBrush()->setColor(Fixed ? clBtnShadow : clSilver);
        // Both lines run on through the corner, so the crossing is filled even if just one
        // direction is drawn. Fixed cells have their lines whatever the options say.
        if (Lines) C->FillRect(TRect(Cell.Right, Cell.Top, Cell.Right + FGridLineWidth, Cell.Bottom + FGridLineWidth));
        if (HLines) C->FillRect(TRect(Cell.Left, Cell.Bottom, Cell.Right + FGridLineWidth, Cell.Bottom + FGridLineWidth));
      }
      // The same step as in CellRect and MouseToCell; if they differed, clicks and the editor
      // would miss the painted cells.
      X += CW + FGridLineWidth;
    }
    Right = std::max(Right, X);
    Y += RH + FGridLineWidth;
  }
  Bottom = Y;
  (void)Right;
  (void)Bottom;
}

// ---- input ----------------------------------------------------------------------------------------

void TStringGrid::WMGetDlgCode(TMessage& Message) {
  LRESULT R = DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (FOptions.Contains(goTabs)) R |= DLGC_WANTTAB;
  // Enter opens the editor (Escape still reaches the form's cancel button).
  if (FOptions.Contains(goEditing) && Message.WParam == VK_RETURN) R |= DLGC_WANTALLKEYS;
  Message.Result = R;
}

void TStringGrid::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // A handler that has set Key to 0 has dealt with it.
  if (Key == 0) return;
  const bool Ctrl = Shift.Contains(ssCtrl);
  // Page Up and Page Down move by the rows that fit now, and FocusCell corrects a target beyond
  // the ends: row 2 minus a page of 4 stops at the first scrolled row.
  const Integer Page = VisibleRowCount();
  switch (Key) {
    case VK_UP: FocusCell(FCol, FRow - 1); break;
    case VK_DOWN: FocusCell(FCol, FRow + 1); break;
    case VK_LEFT: FocusCell(FCol - 1, FRow); break;
    case VK_RIGHT: FocusCell(FCol + 1, FRow); break;
    case VK_PRIOR: FocusCell(FCol, FRow - Page); break;
    case VK_NEXT: FocusCell(FCol, FRow + Page); break;
    case VK_HOME: FocusCell(FFixedCols, Ctrl ? FFixedRows : FRow); break;
    case VK_END: FocusCell(FColCount - 1, Ctrl ? FRowCount - 1 : FRow); break;
    case VK_TAB:
      if (!FOptions.Contains(goTabs)) return;
      // Tab runs through the cells row by row and wraps at the ends of a row. On the very first or
      // last cell it stays put, but the key is still used up.
      if (Shift.Contains(ssShift)) {
        if (FCol > FFixedCols)
          FocusCell(FCol - 1, FRow);
        else if (FRow > FFixedRows)
          FocusCell(FColCount - 1, FRow - 1);
      } else if (FCol < FColCount - 1) {
        FocusCell(FCol + 1, FRow);
      } else if (FRow < FRowCount - 1) {
        FocusCell(FFixedCols, FRow + 1);
      }
      break;
    case VK_RETURN:
    case VK_F2:
      if (!Editable()) return;
      ShowEditor(nullptr);
      break;
    default: return;
  }
  Key = 0;
}

void TStringGrid::KeyPress(Char& Key) {
  TCustomControl::KeyPress(Key);
  // As unsigned, characters from 128 on count as printable instead of negative. Control characters
  // such as Backspace do not open the editor.
  const unsigned char K = static_cast<unsigned char>(Key);
  if (K < 32 || !Editable() || FEditing) return;
  // Copied before Key is cleared, as ShowEditor puts this character in place of the cell's text.
  const std::string First(1, Key);
  Key = 0;
  ShowEditor(&First);
}

void TStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) {
    // Read before SetFocus, so that a click which merely brings the focus to the grid does not
    // open the editor; the next click on the current cell does.
    const bool HadFocus = Focused() || (FEditor && FEditor->Focused());
    if (CanFocus() && !HadFocus) SetFocus();
    Integer C = 0, R = 0;
    if (MouseToCell(X, Y, C, R) && C >= FFixedCols && R >= FFixedRows) {
      if (C == FCol && R == FRow) {
        if (HadFocus && Editable() && !FEditing) ShowEditor(nullptr);
      } else {
        FocusCell(C, R);
        // Dragging from here on moves the current cell with the mouse, until the button is
        // released or the focus lost.
        FSelecting = true;
      }
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TStringGrid::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FSelecting) {
    Integer C = 0, R = 0;
    // Positions over the headings or outside the cells leave the current cell where it is.
    if (MouseToCell(X, Y, C, R) && C >= FFixedCols && R >= FFixedRows) FocusCell(C, R);
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft) FSelecting = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// The focus mark and the highlight depend on the focus, so gaining or losing it needs a repaint.
void TStringGrid::WindowFocusIn() { Invalidate(); }

void TStringGrid::WindowFocusOut() {
  FSelecting = false;
  Invalidate();
}

void TStringGrid::WMVScroll(TMessage& Message) {
  const Integer Page = VisibleRowCount();
  switch (LoWord(Message.WParam)) {
    case SB_LINEUP: setTopRow(FTopRow - 1); break;
    case SB_LINEDOWN: setTopRow(FTopRow + 1); break;
    case SB_PAGEUP: setTopRow(FTopRow - Page); break;
    case SB_PAGEDOWN: setTopRow(FTopRow + Page); break;
    case SB_THUMBTRACK:
    // The reverse of UpdateScrollBars: position 5 with 1 fixed row means top row 6.
    case SB_THUMBPOSITION: setTopRow(FFixedRows + static_cast<Integer>(HiWord(Message.WParam))); break;
    case SB_TOP: setTopRow(FFixedRows); break;
    // Deliberately beyond the end; setTopRow brings it back to LastTopRow.
    case SB_BOTTOM: setTopRow(FRowCount); break;
    default: break;
  }
}

void TStringGrid::WMHScroll(TMessage& Message) {
  const Integer Page = VisibleColCount();
  switch (LoWord(Message.WParam)) {
    case SB_LINELEFT: setLeftCol(FLeftCol - 1); break;
    case SB_LINERIGHT: setLeftCol(FLeftCol + 1); break;
    case SB_PAGELEFT: setLeftCol(FLeftCol - Page); break;
    case SB_PAGERIGHT: setLeftCol(FLeftCol + Page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: setLeftCol(FFixedCols + static_cast<Integer>(HiWord(Message.WParam))); break;
    case SB_LEFT: setLeftCol(FFixedCols); break;
    case SB_RIGHT: setLeftCol(FColCount); break;
    default: break;
  }
}

void TStringGrid::WMMouseWheel(TMessage& Message) {
  // One notch of 120 scrolls three rows. Multiplying before dividing keeps part of a notch useful:
  // 40 gives one row, while 30 gives none.
  setTopRow(FTopRow - GetWheelDeltaWParam(Message.WParam) * 3 / WHEEL_DELTA);
  Message.Result = 1;
}
