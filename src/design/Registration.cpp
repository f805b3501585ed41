/*
 * Holds the package's registration as data and plays it into the designer. Register walks the
 * table in order, first putting a row's components on the palette page and then binding that row's
 * property editors, and finally installs the message box as the highlighter's confirmation hook.
 * Adding a component or editor therefore means editing the table, not the loop.
 */
#include "design/Registration.h"

#include "accessories/RiloGutter.h"
#include "accessories/Rilodb.h"
#include "accessories/rmprint.h"
#include "design/HighlighterPropertyEditors.h"
#include "design/MemoPropertyEditors.h"
#include "design/PaletteBitmaps.h"
#include "editing/Rilomemo.h"
#include "highlighters/ExtHighlighter.h"
#include "highlighters/HtmlHighlighter.h"
#include "highlighters/NumberHighlighter.h"
#include "highlighters/OOPHighlighter.h"
#include "highlighters/URLHighlighter.h"
#include "io/RiloToFormat.h"
#include "platform/controls/MessageDialog.h"

const std::vector<TRegistrationRow>& RegistrationTable() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. "Keywords" appears in three rows, told apart by property type and component class, and
  // each gets its own editor.
  static const std::vector<TRegistrationRow> Table = {
      {"rmemoreg",
       {ClassOf<TRiloMemo>()},
       {{"TStrings", ClassOf<TRiloMemo>(), "Lines", EditorClassOf<TRiloLinesProperty>()},
        {"TKeywordList", ClassOf<TRiloMemo>(), "Keywords", EditorClassOf<TKeywordsProperty>()},
        {"TStartStopKeyList", ClassOf<TRiloMemo>(), "StartStopKeys", EditorClassOf<TStartStopKeysProperty>()}}},
      {"RiloGutter", {ClassOf<TRiloGutter>()}, {}},
      {"rmprint", {ClassOf<TRiloMemoPrinter>()}, {}},
      {"URLHighlight", {ClassOf<TURLHighlighter>()}, {}},
      {"HtmlHighlight", {ClassOf<THtmlHighlighter>()}, {}},
      {"NbHilit", {ClassOf<TNumberHighlighter>()}, {}},
      {"OOPReg",
       {ClassOf<TOOPHighlighter>()},
       {{"TOOPKeywordList", ClassOf<TOOPHighlighter>(), "Keywords", EditorClassOf<TOOPKeywordsProperty>()}}},
      {"ExtKeys",
       {ClassOf<TExtHighlighter>()},
       {{"TExtKeywordList", ClassOf<TExtHighlighter>(), "Keywords", EditorClassOf<TExtKeywordsProperty>()},
        {"TExtStartStopList", ClassOf<TExtHighlighter>(), "StartStopKeys", EditorClassOf<TExtStartStopProperty>()}}},
      {"Rilodb", {ClassOf<TDBRiloMemo>()}, {}},
      {"RiloToFormat", {ClassOf<TRiloToRTF>(), ClassOf<TRiloToHTML>()}, {}},
  };
  return Table;
}

Boolean ConfirmByMessageBox(const std::string& Message) {
  // Only OK counts as consent; every other result of the box refuses the change.
  return MessageDlg(Message, mtConfirmation, mbOKCancel) == mrOk;
}

void Register() {
  static bool Done = false;
  if (Done) return;
  // Set before the work starts, so a call arriving while registration is still running returns as
  // well.
  Done = true;
  RegisterPaletteBitmaps();
  for (const TRegistrationRow& Row : RegistrationTable()) {
    RegisterComponents(kPalettePage, Row.Components);
    for (const TPropertyEditorRow& E : Row.Editors)
      RegisterPropertyEditor(E.PropertyType, E.ComponentClass, E.PropertyName, E.EditorClass);
  }
  TOOPHighlighter::ConfirmChange = ConfirmByMessageBox;
}
