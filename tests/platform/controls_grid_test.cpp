// The string grid (cells, moving, vetoed moves, editing in place, rows
// taken out) and the scroll box (ranges, bars, the wheel, children moving).
#include "ControlsSupport.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/ScrollBox.h"
#include "platform/controls/StringGrid.h"

namespace {

// A one-column editable grid like a keyword list, with an OK button.
struct GridFixture {
  TForm Form{nullptr};
  TStringGrid* Grid;
  TButton* Ok;
  std::vector<std::string> Log;
  GridFixture() {
    Form.SetBounds(0, 0, 400, 260);
    Grid = new TStringGrid(&Form);
    Grid->SetBounds(10, 10, 340, 150);
    Grid->getFont()->setName(TestFontFace);
    Grid->setColCount(1);
    Grid->setFixedCols(0);
    Grid->setFixedRows(0);
    Grid->setRowCount(3);
    Grid->setDefaultColWidth(320);
    Grid->setDefaultRowHeight(20);
    Grid->setScrollBars(ssVertical);
    Grid->setOptions(Grid->getOptions() + TGridOptions{goEditing});
    Grid->setCells(0, 0, "begin");
    Grid->setCells(0, 1, "end");
    Grid->OnSelectCell = [this](TObject*, Integer C, Integer R, Boolean& Can) {
      Log.push_back("select " + std::to_string(R));
      Can = R != 2 || AllowLast;
      (void)C;
    };
    Grid->OnSetEditText = [this](TObject*, Integer, Integer R, const std::string& V) {
      Log.push_back("set " + std::to_string(R) + " " + V);
    };
    Grid->OnKeyPress = [this](TObject*, Char& K) { Log.push_back(std::string("key ") + K); };
    Grid->setParent(&Form);
    Ok = new TButton(&Form);
    Ok->setCaption("OK");
    Ok->setDefault(true);
    Ok->setModalResult(mrOk);
    Ok->SetBounds(10, 200, 75, 25);
    Ok->setParent(&Form);
  }
  Boolean AllowLast = true;
};

}  // namespace

TEST_F(ControlsTest, AGridMovesItsCurrentCellAndAsksFirst) {
  GridFixture F;
  TStringGrid* G = F.Grid;
  EXPECT_EQ(G->getRow(), 0);
  EXPECT_EQ(G->getCol(), 0);
  F.Form.Show();
  G->SetFocus();
  InjectKeyStroke(VK_DOWN);
  Pump();
  EXPECT_EQ(G->getRow(), 1);
  F.AllowLast = false;
  InjectKeyStroke(VK_DOWN);
  Pump();
  EXPECT_EQ(G->getRow(), 1) << "OnSelectCell said no";
  F.AllowLast = true;
  ClickAt(G, 30, 2 * 21 + 5);  // rows of 20 pixels and a grid line
  Pump();
  EXPECT_EQ(G->getRow(), 2);
  EXPECT_EQ(F.Log, (std::vector<std::string>{"select 1", "select 2", "select 2"}));
  // The rows and columns views read and write cells.
  EXPECT_EQ(G->Cols(0)->Text(), "begin\r\nend\r\n\r\n");
  G->Rows(2)->setText("third");
  EXPECT_EQ(G->getCells(0, 2), "third");
  EXPECT_THROW(G->getCells(1, 0), ERangeError);
  EXPECT_THROW(G->setFixedRows(3), EInvalidOperation);
}

TEST_F(ControlsTest, TypingEditsACellInPlace) {
  GridFixture F;
  TStringGrid* G = F.Grid;
  F.Form.Show();
  G->SetFocus();
  // A typed character opens the editor with it; every change reaches the cell.
  InjectText("if");
  Pump();
  ASSERT_TRUE(G->getEditorMode());
  EXPECT_EQ(G->getCells(0, 0), "if");
  EXPECT_TRUE(G->InplaceEditor()->Focused());
  // Enter closes the editor and keeps the text; Enter again reopens it.
  InjectKeyStroke(VK_RETURN, 0, '\r');
  Pump();
  EXPECT_FALSE(G->getEditorMode());
  EXPECT_TRUE(G->Focused());
  InjectKeyStroke(VK_F2);
  Pump();
  EXPECT_TRUE(G->getEditorMode());
  InjectText("x");
  InjectKeyStroke(VK_ESCAPE, 0, 27);  // back to "if"
  Pump();
  EXPECT_FALSE(G->getEditorMode());
  EXPECT_EQ(G->getCells(0, 0), "if");
  // OnKeyPress sees Enter and Escape as well.
  EXPECT_EQ(F.Log, (std::vector<std::string>{"key i", "set 0 i", "key f", "set 0 if", "key \r", "key x", "set 0 x",
                                             "set 0 if", "key \x1B"}));
  // Down from the editor closes it and moves.
  InjectText("z");
  InjectKeyStroke(VK_DOWN);
  Pump();
  EXPECT_EQ(G->getRow(), 1);
  EXPECT_FALSE(G->getEditorMode());
  EXPECT_EQ(G->getCells(0, 0), "z");
  // Escape outside the editor and Enter without goEditing are the dialog's.
  G->setOptions(G->getOptions() - TGridOptions{goEditing});
  TWhenIdle Drive([] { InjectKeyStroke(VK_RETURN, 0, '\r'); });
  F.Form.Hide();
  EXPECT_EQ(F.Form.ShowModal(), mrOk);
}

TEST_F(ControlsTest, GridRowsComeAndGo) {
  GridFixture F;
  TStringGrid* G = F.Grid;
  G->setRowCount(4);
  G->setCells(0, 2, "third");
  G->setCells(0, 3, "new");
  G->DeleteRow(0);
  EXPECT_EQ(G->getRowCount(), 3);
  EXPECT_EQ(G->Cols(0)->Text(), "end\r\nthird\r\nnew\r\n");
  G->MoveRow(2, 0);
  EXPECT_EQ(G->getCells(0, 0), "new");
  // More rows than fit: the view follows the current cell.
  G->setRowCount(30);
  F.Form.Show();
  G->FocusCell(0, 20);
  EXPECT_GT(G->getTopRow(), 13);
  EXPECT_LE(G->getTopRow(), 20);
  EXPECT_EQ(G->VisibleRowCount(), 7);
  const TRect R = G->CellRect(0, 20);
  EXPECT_FALSE(R.IsEmpty());
  EXPECT_LE(R.Bottom, G->getClientHeight());
  G->setTopRow(0);
  EXPECT_TRUE(G->CellRect(0, 20).IsEmpty());
  Integer C = -1, Row = -1;
  EXPECT_TRUE(G->MouseToCell(5, 25, C, Row));
  EXPECT_EQ(Row, 1);
}

TEST_F(ControlsTest, AScrollBoxScrollsItsChildren) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 420, 340);
  auto* Box = new TScrollBox(&Form);
  Box->SetBounds(0, 0, 404, 304);  // 400 x 300 inside the edge
  Box->getVertScrollBar()->setMargin(10);
  Box->getHorzScrollBar()->setMargin(10);
  Box->getVertScrollBar()->setTracking(true);
  Box->setParent(&Form);
  auto* Page = new TPaintBox(&Form);
  Page->SetBounds(10, 10, 300, 900);
  Page->setParent(Box);
  Form.Show();
  TControlScrollBar* V = Box->getVertScrollBar();
  EXPECT_EQ(V->getRange(), 920);
  EXPECT_TRUE(V->IsScrollBarVisible());
  EXPECT_FALSE(Box->getHorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(Box->getClientWidth(), 400 - 17) << "the bar takes its room";
  V->setPosition(100);
  EXPECT_EQ(Page->getTop(), -90);
  InjectMouseMove(Box->getHandle(), 50, 50);
  InjectMouseWheel(Box->getHandle(), -WHEEL_DELTA, 50, 50);
  Pump();
  EXPECT_EQ(V->getPosition(), 124);
  V->setPosition(5000);
  EXPECT_EQ(V->getPosition(), 920 - 300) << "no further than the range";
  // The page grows wider: a horizontal bar, and scrolling back shows its corner.
  Page->setWidth(800);
  EXPECT_TRUE(Box->getHorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(Box->getHorzScrollBar()->getRange(), 820);
  Box->ScrollInView(Page);  // too big to show whole: its top-left corner comes to the box's
  EXPECT_EQ(Page->getLeft(), 0);
  EXPECT_EQ(Page->getTop(), 0);
  EXPECT_EQ(V->getPosition(), 10);
  // The scroll bar's arrow, clicked, scrolls by the increment.
  RECT W;
  GetWindowRect(Box->getHandle(), &W);
  POINT Arrow(W.Right - 2 - 8, W.Bottom - 2 - 17 - 17 + 8);  // the down arrow, above the horizontal bar
  ScreenToClient(Box->getHandle(), &Arrow);
  InjectMouseMove(Box->getHandle(), Arrow.X, Arrow.Y);
  InjectClick(Box->getHandle(), mbLeft, Arrow.X, Arrow.Y);
  Pump();
  EXPECT_EQ(V->getPosition(), 18);
}
