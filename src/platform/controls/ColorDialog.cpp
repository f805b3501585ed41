/*
 * Runs a modal colour chooser built in code from two grids of swatches, three number boxes, a
 * preview and a button that stores the colour made. A chosen swatch goes through Choose and
 * OnChoose to Show, which fills the boxes and the preview; typing goes the other way, from the
 * boxes to the current colour. The handlers share that colour, a flag raised while the boxes are
 * being filled and the index of the next custom swatch. The dialog object's own colour and list
 * are written only after OK.
 */
#include "platform/controls/ColorDialog.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/SysUtils.h"
#include "platform/controls/Button.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/MessageDialog.h"
#include "platform/controls/Panel.h"
#include "platform/win/VirtualKeys.h"

// Values are TColor with red in the lowest byte: 0x0000FF is red and 0xFF0000 is blue, the reverse
// of the RRGGBB text used for the custom colours.
const TColor TColorDialog::BasicColors[48] = {
    0x8080FF, 0x80FFFF, 0x80FF80, 0x80FF00, 0xFFFF80, 0xFF8000, 0xC080FF, 0xFF80FF,
    0x0000FF, 0x00FFFF, 0x00FF80, 0x40FF00, 0xFFFF00, 0xC08000, 0xC08080, 0xFF00FF,
    0x404080, 0x4080FF, 0x00FF00, 0x808000, 0x804000, 0xFF8080, 0x400080, 0x8000FF,
    0x000080, 0x0080FF, 0x008000, 0x408000, 0xFF0000, 0xA00000, 0x800080, 0xFF0080,
    0x000040, 0x004080, 0x004000, 0x404000, 0x800000, 0x400000, 0x400040, 0x800040,
    0x000000, 0x008080, 0x408080, 0x808080, 0x808040, 0xC0C0C0, 0x400040, 0xFFFFFF,
};

namespace {

// A grid of colour swatches: one is chosen (-1: none); the focus shows it
// with a dotted frame.
class TColorGrid : public TCustomControl {
 public:
  TColorGrid(TComponent* AOwner, Integer ACols) : TCustomControl(AOwner), FCols(ACols) {
    FTabStop = true;
    FColor = clBtnFace;
    FParentColor = false;
    AddMessageHandler(WM_GETDLGCODE, &TColorGrid::WMGetDlgCode);
  }
  std::vector<TColor> Colors;
  Integer Selected = -1;
  std::function<void()> OnChoose;
  static constexpr Integer CellW = 26, CellH = 22;
  // An index outside Colors, as from a key in an empty grid, is ignored. OnChoose also fires when
  // the same swatch is chosen again, which brings its colour back after typing into the boxes.
  void Choose(Integer I) {
    if (I < 0 || I >= static_cast<Integer>(Colors.size())) return;
    Selected = I;
    Invalidate();
    if (OnChoose) OnChoose();
  }

 protected:
  void Paint() override {
    TCanvas* C = getCanvas();
    C->getBrush()->setStyle(bsSolid);
    C->getBrush()->setColor(FColor);
    C->FillRect(ClientRect());
    for (Integer I = 0; I < static_cast<Integer>(Colors.size()); ++I) {
      const TRect Cell = CellRect(I);
      TRect Swatch(Cell.Left + 3, Cell.Top + 3, Cell.Right - 3, Cell.Bottom - 3);
      DrawSunkenEdge(C, Swatch);
      C->getBrush()->setColor(Colors[static_cast<size_t>(I)]);
      C->FillRect(Swatch);
      if (I == Selected) {
        C->getBrush()->setColor(clBlack);
        C->FrameRect(TRect(Cell.Left + 1, Cell.Top + 1, Cell.Right - 1, Cell.Bottom - 1));
        if (Focused()) DrawFocusBox(C, Cell);
      }
    }
  }
  void KeyDown(Word& Key, TShiftState Shift) override {
    TCustomControl::KeyDown(Key, Shift);
    const Integer N = static_cast<Integer>(Colors.size());
    // With nothing chosen the keys count from swatch 0, so in 8 columns Right chooses 1 and Down
    // chooses 8. A move that would leave the grid keeps the index: Down from 45 of 48 stays at 45.
    const Integer S = Selected < 0 ? 0 : Selected;
    switch (Key) {
      case VK_LEFT: Choose(std::max(S - 1, 0)); break;
      case VK_RIGHT: Choose(std::min(S + 1, N - 1)); break;
      case VK_UP: Choose(S - FCols >= 0 ? S - FCols : S); break;
      case VK_DOWN: Choose(S + FCols < N ? S + FCols : S); break;
      default: return;
    }
    Key = 0;
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    if (Button == mbLeft) {
      if (CanFocus()) SetFocus();
      const Integer Col = X / CellW, Row = Y / CellH;
      // The column check keeps a click to the right of the last column from choosing a swatch of
      // the next row. With cells of 26 by 22, the point (60, 30) is column 2 of row 1, swatch 10
      // in 8 columns.
      if (Col >= 0 && Col < FCols && Row >= 0) Choose(Row * FCols + Col);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
  }
  void WindowFocusIn() override { Invalidate(); }
  void WindowFocusOut() override { Invalidate(); }
  // Without this the form would use the arrow keys to move between its controls.
  void WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

 private:
  TRect CellRect(Integer I) const {
    const Integer Col = I % FCols, Row = I / FCols;
    return TRect(Col * CellW, Row * CellH, (Col + 1) * CellW, (Row + 1) * CellH);
  }
  Integer FCols;
};

TColor ParseHexColor(const std::string& S, Boolean& Ok) {
  Ok = false;
  if (S.size() != 6) return clWhite;
  Integer V = 0;
  if (!TryStrToInt("$" + S, V)) return clWhite;
  Ok = true;
  // RRGGBB: red first, as people write colours.
  return static_cast<TColor>(RGB(static_cast<Byte>(V >> 16), static_cast<Byte>(V >> 8), static_cast<Byte>(V)));
}

std::string HexColor(TColor C) {
  const COLORREF R = ColorToRGB(C);
  return Format("%02X%02X%02X", GetRValue(R), GetGValue(R), GetBValue(R));
}

}  // namespace

TColorDialog::TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner), FCustomColors(new TStringList) {}

TColorDialog::~TColorDialog() { delete FCustomColors; }

void TColorDialog::setCustomColors(TStrings* Value) { FCustomColors->Assign(Value); }

Boolean TColorDialog::Execute() {
  using namespace DialogParts;
  std::unique_ptr<TForm> Form(NewForm(getTitle().empty() ? "Color" : getTitle(), 440, 270));
  TForm* F = Form.get();
  Add<TLabel>(F, "BasicLabel", "&Basic colors:", 8, 8, 200, 13);
  auto* Basic = new TColorGrid(F, 8);
  Basic->setName("BasicColors");
  Basic->SetBounds(8, 24, 8 * TColorGrid::CellW, 6 * TColorGrid::CellH);
  Basic->setParent(F);
  static_cast<TLabel*>(F->FindComponent("BasicLabel"))->setFocusControl(Basic);
  auto* CustomLabel = Add<TLabel>(F, "CustomLabel", "&Custom colors:", 8, 164, 200, 13);
  auto* Custom = new TColorGrid(F, 8);
  Custom->setName("CustomColorGrid");
  Custom->SetBounds(8, 180, 8 * TColorGrid::CellW, 2 * TColorGrid::CellH);
  Custom->setParent(F);
  CustomLabel->setFocusControl(Custom);
  auto* Preview = Add<TPanel>(F, "Preview", "", 232, 24, 96, 60);
  Preview->setBevelOuter(bvLowered);
  auto* RedLabel = Add<TLabel>(F, "RedLabel", "&Red:", 232, 98, 40, 13);
  auto* Red = Add<TEdit>(F, "RedEdit", "", 280, 94, 48, 21);
  auto* GreenLabel = Add<TLabel>(F, "GreenLabel", "&Green:", 232, 124, 40, 13);
  auto* Green = Add<TEdit>(F, "GreenEdit", "", 280, 120, 48, 21);
  auto* BlueLabel = Add<TLabel>(F, "BlueLabel", "Bl&ue:", 232, 150, 40, 13);
  auto* Blue = Add<TEdit>(F, "BlueEdit", "", 280, 146, 48, 21);
  RedLabel->setFocusControl(Red);
  GreenLabel->setFocusControl(Green);
  BlueLabel->setFocusControl(Blue);
  for (TEdit* E : {Red, Green, Blue}) E->setMaxLength(3);
  auto* AddCustom = Add<TButton>(F, "AddCustomButton", "&Add to Custom Colors", 232, 180, 150, 25);
  auto* Ok = Add<TButton>(F, "OkButton", "OK", 232, 236, 75, 25);
  Ok->setDefault(true);
  Ok->setModalResult(mrOk);
  auto* Cancel = Add<TButton>(F, "CancelButton", "Cancel", 316, 236, 75, 25);
  Cancel->setCancel(true);
  Cancel->setModalResult(mrCancel);

  Basic->Colors.assign(std::begin(BasicColors), std::end(BasicColors));
  Custom->Colors.assign(16, clWhite);
  for (Integer I = 0; I < 16; ++I) {
    // A missing or malformed entry leaves its swatch white.
    Boolean Ok2 = false;
    const TColor C = ParseHexColor(FCustomColors->Values(std::string("Color") + static_cast<char>('A' + I)), Ok2);
    if (Ok2) Custom->Colors[static_cast<size_t>(I)] = C;
  }
  // The handlers capture by copy, so the state they change has to sit behind shared pointers. A
  // system colour is resolved here so that it can be compared with the swatches and split into its
  // parts.
  auto Current = std::make_shared<TColor>(static_cast<TColor>(ColorToRGB(FColor)));
  auto Filling = std::make_shared<bool>(false);
  auto NextCustom = std::make_shared<Integer>(0);
  // The boxes are set one after the other; the flag keeps their OnChange from reading the new red
  // together with the old green and blue.
  auto Show = [=](TColor C) {
    *Current = C;
    *Filling = true;
    Red->setText(IntToStr(GetRValue(static_cast<COLORREF>(C))));
    Green->setText(IntToStr(GetGValue(static_cast<COLORREF>(C))));
    Blue->setText(IntToStr(GetBValue(static_cast<COLORREF>(C))));
    *Filling = false;
    Preview->setColor(C);
  };
  Show(*Current);
  // The search runs to the end, so the last of equal swatches is marked: 0x400040 stands at 38 and
  // 46, and 46 gets the frame.
  for (Integer I = 0; I < 48; ++I)
    if (static_cast<TColor>(ColorToRGB(BasicColors[I])) == *Current) Basic->Selected = I;
  Basic->OnChoose = [=] {
    // Selected is set directly because Choose ignores -1.
    Custom->Selected = -1;
    Custom->Invalidate();
    Show(Basic->Colors[static_cast<size_t>(Basic->Selected)]);
  };
  Custom->OnChoose = [=] {
    Basic->Selected = -1;
    Basic->Invalidate();
    *NextCustom = Custom->Selected;
    Show(Custom->Colors[static_cast<size_t>(Custom->Selected)]);
  };
  auto Parts = [=](Integer& R, Integer& G, Integer& B) {
    return TryStrToInt(Trim(Red->getText()), R) && TryStrToInt(Trim(Green->getText()), G) &&
           TryStrToInt(Trim(Blue->getText()), B) && R >= 0 && R <= 255 && G >= 0 && G <= 255 && B >= 0 && B <= 255;
  };
  for (TEdit* E : {Red, Green, Blue})
    E->OnChange = [=](TObject*) {
      if (*Filling) return;
      Integer R = 0, G = 0, B = 0;
      // While a box is empty or out of range, the current colour stays the last valid one.
      if (!Parts(R, G, B)) return;
      *Current = static_cast<TColor>(RGB(static_cast<Byte>(R), static_cast<Byte>(G), static_cast<Byte>(B)));
      Preview->setColor(*Current);
    };
  AddCustom->OnClick = [=](TObject*) {
    // After custom swatch 5 was chosen, the button overwrites 5, then 6; after 15 it goes on at 0.
    Custom->Colors[static_cast<size_t>(*NextCustom)] = *Current;
    Custom->Invalidate();
    *NextCustom = (*NextCustom + 1) % 16;
  };
  Ok->OnClick = [=](TObject*) {
    Integer R = 0, G = 0, B = 0;
    // The current colour may be older than an invalid text in the boxes, so the text is checked
    // once more. Setting mrNone takes back the button's result and keeps the dialog open.
    if (Parts(R, G, B)) return;
    MessageDlg("Enter a number between 0 and 255.", mtWarning, TMsgDlgButtons{mbOK});
    F->setModalResult(mrNone);
    Red->SetFocus();
  };
  F->setActiveControl(Basic);

  // Leaving without OK keeps Color and CustomColors as they were.
  if (RunModal(F) != mrOk) return false;
  FColor = *Current;
  FCustomColors->BeginUpdate();
  FCustomColors->Clear();
  for (Integer I = 0; I < 16; ++I)
    FCustomColors->Add(std::string("Color") + static_cast<char>('A' + I) + "=" +
                       HexColor(Custom->Colors[static_cast<size_t>(I)]));
  FCustomColors->EndUpdate();
  return true;
}
