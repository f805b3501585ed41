/*
 * Builds the designer window over a design session: a palette that adds components, a list of the
 * form's components, and a grid with the selected one's properties. Selection drives the display:
 * the list index picks an entry of FShown, and RefreshProperties fills the grid from that
 * component's property editors. Edits go through editors made for the session, whose OnModified
 * handler refreshes the caption and the grid. Adding a component also needs RefreshComponents,
 * since that handler does not rebuild the list.
 */
#include "design/DesignerForm.h"

#include <memory>

#include "design/Registration.h"
#include "platform/SysUtils.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MessageDialog.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StringGrid.h"
#include "platform/graphics/Bitmap.h"

namespace {

// Shows the failure of a command in a message box; the window stays.
template <typename F>
void Reporting(F&& Command) {
  // Exceptions derived from std::exception end here, so code after a Reporting call still runs;
  // EditSelected and Save rely on that to refresh the window after a failure.
  try {
    Command();
  } catch (const std::exception& E) {
    MessageDlg(E.what(), mtError, TMsgDlgButtons{mbOK});
  }
}

}  // namespace

TFrmDesigner::TFrmDesigner(TComponent* AOwner, TDesignSession* Session) : TForm(AOwner), FSession(Session) {
  setName("FrmDesigner");
  setPosition(poScreenCenter);
  setShowHint(true);
  getFont()->setName("Arial");
  getFont()->setSize(8);
  SetBounds(0, 0, 520, 360);

  PanPalette = new TPanel(this);
  PanPalette->setName("PanPalette");
  PanPalette->setCaption("");
  PanPalette->setAlign(alTop);
  PanPalette->setHeight(36);
  PanPalette->setParent(this);
  LblPage = new TLabel(this);
  LblPage->setName("LblPage");
  LblPage->setCaption(kPalettePage);
  LblPage->SetBounds(8, 11, 0, 0);
  LblPage->setParent(PanPalette);
  Integer X = 40;
  for (const TComponentClass& Class : PaletteClasses(kPalettePage)) {
    auto* B = new TSpeedButton(this);
    B->SetBounds(X, 3, 30, 30);
    B->setHint(Class.ClassName);
    B->setFlat(true);
    // Without a picture the button shows two letters of the class name after its first character:
    // "Ri" for TRiloMemo.
    if (std::unique_ptr<TBitmap> Picture{LoadPaletteBitmap(Class.ClassName)})
      B->setGlyph(Picture.get());
    else
      B->setCaption(Class.ClassName.substr(1, 2));
    // Class is captured by value because the click comes long after this loop's reference is gone.
    // AddComponent reports the change while the list is still the old one; RefreshComponents then
    // rebuilds it and selects the new component.
    B->OnClick = [this, Class](TObject*) {
      Reporting([&] { RefreshComponents(FSession->AddComponent(Class)); });
    };
    B->setParent(PanPalette);
    PaletteButtons.push_back(B);
    X += 31;
  }

  PanButtons = new TPanel(this);
  PanButtons->setName("PanButtons");
  PanButtons->setCaption("");
  PanButtons->setAlign(alBottom);
  PanButtons->setHeight(36);
  PanButtons->setParent(this);
  auto Button = [this](const char* Name, const char* Caption, Integer Left) {
    auto* B = new TButton(this);
    B->setName(Name);
    B->setCaption(Caption);
    B->SetBounds(Left, 6, 80, 25);
    B->setParent(PanButtons);
    return B;
  };
  BtnEdit = Button("BtnEdit", "&Edit...", 8);
  BtnSave = Button("BtnSave", "&Save", 260);
  BtnClose = Button("BtnClose", "&Close", 346);
  BtnEdit->OnClick = [this](TObject*) { EditSelected(); };
  BtnSave->OnClick = [this](TObject*) { Save(); };
  BtnClose->OnClick = [this](TObject*) { Close(); };

  LstComponents = new TListBox(this);
  LstComponents->setName("LstComponents");
  LstComponents->setAlign(alLeft);
  LstComponents->setWidth(190);
  LstComponents->setParent(this);
  LstComponents->OnClick = [this](TObject*) { RefreshProperties(); };

  GrdProperties = new TStringGrid(this);
  GrdProperties->setName("GrdProperties");
  GrdProperties->setAlign(alClient);
  GrdProperties->setColCount(2);
  GrdProperties->setRowCount(2);
  GrdProperties->setFixedCols(0);
  GrdProperties->setFixedRows(1);
  GrdProperties->setDefaultRowHeight(20);
  GrdProperties->setColWidths(0, 120);
  GrdProperties->setColWidths(1, 190);
  GrdProperties->setScrollBars(ssVertical);
  GrdProperties->setOptions(GrdProperties->getOptions() + TGridOptions{goRowSelect});
  GrdProperties->setParent(this);
  GrdProperties->OnDblClick = [this](TObject*) { EditSelected(); };

  // Set only after the list, grid and buttons exist, because the handler uses them.
  FSession->OnModified = [this](TObject*) {
    RefreshCaption();
    RefreshProperties();
  };
  RefreshComponents();
  RefreshCaption();
}

TComponent* TFrmDesigner::SelectedComponent() const {
  const Integer I = LstComponents->getItemIndex();
  return I >= 0 && size_t(I) < FShown.size() ? FShown[size_t(I)] : nullptr;
}

void TFrmDesigner::RefreshComponents(TComponent* Component) {
  // FShown and the list's items are filled in the same order, so a list index is also an index
  // into FShown; change them together. When Component is not among them the first entry is
  // selected, and an empty form gives -1.
  FShown = FSession->DesignedComponents();
  LstComponents->getItems()->Clear();
  Integer Chosen = FShown.empty() ? -1 : 0;
  for (size_t I = 0; I < FShown.size(); ++I) {
    LstComponents->getItems()->Add(FShown[I]->getName() + ": " + FShown[I]->ClassName());
    if (FShown[I] == Component) Chosen = static_cast<Integer>(I);
  }
  LstComponents->setItemIndex(Chosen);
  RefreshProperties();
}

void TFrmDesigner::RefreshProperties() {
  GrdProperties->setCells(0, 0, "Property");
  GrdProperties->setCells(1, 0, "Value");
  TComponent* C = SelectedComponent();
  std::vector<TPropertyEditorBinding> Bindings;
  if (C) Bindings = FSession->PropertyEditorsOf(C);
  const Integer Rows = static_cast<Integer>(Bindings.size());
  // Row 0 holds the titles and one row below it is kept even without properties: 0 bindings give 2
  // rows, 3 give 4. The two cells of row 1 are blanked first, so no old property remains there,
  // and EditSelected ignores a blank name.
  GrdProperties->setRowCount(Rows + 1 < 2 ? 2 : Rows + 1);
  GrdProperties->setCells(0, 1, "");
  GrdProperties->setCells(1, 1, "");
  for (Integer R = 0; R < Rows; ++R) {
    auto Editor = MakePropertyEditor(Bindings[size_t(R)], FSession, {C});
    GrdProperties->setCells(0, R + 1, Bindings[size_t(R)].PropertyName);
    GrdProperties->setCells(1, R + 1, Editor->GetValue());
  }
  BtnEdit->setEnabled(Rows > 0);
}

void TFrmDesigner::EditSelected() {
  TComponent* C = SelectedComponent();
  const Integer Row = GrdProperties->getRow();
  if (!C || Row < 1) return;
  // The name is copied out before editing, since a reported change refills the grid while the
  // editor is still running. Row 0 was ruled out above because it holds the titles.
  const std::string Property = GrdProperties->getCells(0, Row);
  if (Property.empty()) return;
  Reporting([&] {
    auto Editor = FSession->EditorOf(C, Property);
    // Properties whose editor has no dialog are left alone; a double click on them changes
    // nothing.
    if (Editor->GetAttributes().Contains(paDialog)) Editor->Edit();
  });
  RefreshProperties();
}

void TFrmDesigner::Save() {
  // A failed save leaves the session modified, so the caption keeps its " *".
  Reporting([this] { FSession->Save(); });
  RefreshCaption();
}

void TFrmDesigner::RefreshCaption() {
  setCaption("Rilo Designer - " + ExtractFileName(FSession->getFileName()) + (FSession->IsModified() ? " *" : ""));
}

Boolean TFrmDesigner::CloseQuery() {
  if (!TForm::CloseQuery()) return false;
  if (!FSession->IsModified()) return true;
  switch (MessageDlg("Save changes to " + ExtractFileName(FSession->getFileName()) + "?", mtConfirmation,
                     mbYesNoCancel)) {
    case mrYes:
      // Save shows its own errors and returns normally, so the flag tells whether it worked: after
      // a failed save the window stays open and the changes are kept. Any answer other than Yes or
      // No also keeps it open.
      Save();
      return !FSession->IsModified();
    case mrNo: return true;
    default: return false;
  }
}
