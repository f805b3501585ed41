// TFrmDesigner: the window of a design session. It shows the palette page
// "VSK" (a button per component class, which puts a new component on the
// form), the form's components, and the property editors of the one chosen
// with the text each shows; Edit (or a double click) opens the chosen
// property's editor. The window's caption marks a form with unsaved changes.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <vector>

#include "design/DesignSession.h"
#include "platform/Forms.h"

class TButton;
class TLabel;
class TListBox;
class TPanel;
class TSpeedButton;
class TStringGrid;

// The designer window over one session; see the top of this file.
class TFrmDesigner : public TForm {
 public:
  // The session stays the caller's and outlives the window.
  TFrmDesigner(TComponent* AOwner, TDesignSession* Session);

  TPanel* PanPalette;
  TLabel* LblPage;
  std::vector<TSpeedButton*> PaletteButtons;  // in the page's order
  TListBox* LstComponents;
  TStringGrid* GrdProperties;  // row 0: the titles; then one row per property editor
  TPanel* PanButtons;
  TButton* BtnEdit;
  TButton* BtnSave;
  TButton* BtnClose;

  // The component chosen in the list (nullptr when none).
  TComponent* SelectedComponent() const;
  // Shows the components again, choosing Component (or the first).
  void RefreshComponents(TComponent* Component = nullptr);
  // Shows the chosen component's property editors and their texts.
  void RefreshProperties();
  // Opens the editor of the property in the current grid row.
  void EditSelected();
  void Save();

 protected:
  Boolean CloseQuery() override;

 private:
  void RefreshCaption();
  TDesignSession* FSession;
  std::vector<TComponent*> FShown;  // the components in the list, in its order
};

RILO_END_EXPORTS
