// rilo design FORMFILE: opens a form file for designing. It lists the form's
// components with their property editors, opens one property's editor, and
// on a display shows the designer window; a form changed by an editor is
// written back (to the file itself, or to the -o file).
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Command.h"
#include "design/DesignSession.h"
#include "design/DesignerForm.h"
#include "design/Registration.h"
#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "platform/win/Backend.h"
#include "platform/win/Snapshot.h"

namespace {

struct DesignOptions {
  std::string FormFile;
  bool List = false;
  std::string Edit;     // COMPONENT.PROPERTY
  std::string Picture;  // the editor's dialog as a PNG
  std::string Output;   // where a changed form goes; empty: the form file
};

// A repeated option keeps its last value. The checks that involve several options wait until the
// loop ends, so --picture may come before --edit.
DesignOptions ParseOptions(const std::vector<std::string>& Args) {
  DesignOptions O;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    auto Value = [&]() -> const std::string& {
      if (I + 1 >= Args.size()) throw UsageError(A + " needs a value");
      return Args[++I];
    };
    if (A == "--list")
      O.List = true;
    else if (A == "--edit")
      O.Edit = Value();
    else if (A == "--picture")
      O.Picture = Value();
    else if (A == "-o")
      O.Output = Value();
    else if (!A.empty() && A[0] == '-')
      throw UsageError("unknown option '" + A + "'");
    else if (O.FormFile.empty())
      O.FormFile = A;
    else
      throw UsageError("one form file only");
  }
  if (O.FormFile.empty()) throw UsageError("the form file is missing");
  if (!O.Picture.empty() && O.Edit.empty()) throw UsageError("--picture needs --edit");
  return O;
}

void List(TDesignSession& S, std::ostream& Out) {
  Out << "form " << S.getForm()->getName() << " (" << ExtractFileName(S.getFileName()) << ")\n";
  for (TComponent* C : S.DesignedComponents()) {
    Out << C->getName() << ": " << C->ClassName() << " (page " << PalettePageOf(C->ClassName()) << ")\n";
    for (const TPropertyEditorBinding& B : S.PropertyEditorsOf(C)) {
      // An editor is made for this component alone, just to ask for its value text and attributes;
      // its Edit is not called here.
      auto Editor = MakePropertyEditor(B, &S, {C});
      Out << "  " << B.PropertyName << ": " << B.PropertyType << " = " << Editor->GetValue() << "  ["
          << B.EditorClass.ClassName << (Editor->GetAttributes().Contains(paDialog) ? ", dialog" : "")
          << (Editor->GetAttributes().Contains(paAutoUpdate) ? ", auto-update" : "") << "]\n";
    }
  }
}

// Opens COMPONENT.PROPERTY's editor; with Picture, the dialog is saved as
// a PNG once it is up (before any input).
void Edit(TDesignSession& S, const DesignOptions& O) {
  // The split is at the first dot: Memo1.Font.Name gives Memo1 and Font.Name. No dot, nothing
  // before it (".Lines") or nothing after it ("Memo1.") is a usage error.
  const size_t Dot = O.Edit.find('.');
  if (Dot == std::string::npos || Dot == 0 || Dot + 1 == O.Edit.size())
    throw UsageError("--edit needs COMPONENT.PROPERTY, not '" + O.Edit + "'");
  const std::string Name = O.Edit.substr(0, Dot), Property = O.Edit.substr(Dot + 1);
  TComponent* C = S.FindDesigned(Name);
  if (!C) throw Exception("The form has no component " + Name);
  auto Editor = S.EditorOf(C, Property);
  // True from the start when no picture is wanted, so that no idle handler is set and the check
  // after Edit passes.
  bool Saved = O.Picture.empty();
  if (!Saved)
    Application->OnIdle = [&](TObject*) {
      if (Saved) return;
      TForm* Up = Screen->getActiveForm();
      if (!Up) return;
      // Set before the messages are processed, so that an idle call made meanwhile returns at once
      // and only one picture is attempted.
      Saved = true;
      Application->ProcessMessages();
      if (!SaveWindowToPng(Up->getHandle(), O.Picture)) throw Exception("Cannot write " + O.Picture);
    };
  Editor->Edit();
  Application->OnIdle = nullptr;
  // Still false when the editor returned without the idle handler ever finding an active form.
  if (!Saved) throw Exception("The editor of " + O.Edit + " showed no dialog");
}

int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream&) {
  const DesignOptions O = ParseOptions(Args);
  TDesignSession S(O.FormFile);
  const bool Display = WindowBackend().Name() != "headless";
  // Without a display and without --edit, listing is all that is done. With --list and --edit
  // together the list comes first, so it shows the values from before the edit.
  if (O.List || (O.Edit.empty() && !Display)) List(S, Out);
  if (!O.Edit.empty()) {
    Edit(S, O);
  } else if (Display && !O.List) {
    TForm* Designed = S.getForm();
    Designed->Show();
    // Declared after S and in an inner scope, so the window is destroyed while the session it
    // points to still exists.
    std::unique_ptr<TFrmDesigner> Window(new TFrmDesigner(nullptr, &S));
    Application->setMainForm(Window.get());
    Application->Run();
    // The application must not keep a pointer to the window, which is deleted on return.
    Application->setMainForm(nullptr);
    return kExitOk;  // the window saved what was to be saved
  }
  // Reached after a listing or --edit; an unchanged form writes no file. An empty Output is passed
  // on as it is and stands for the form file.
  if (S.IsModified()) {
    S.Save(O.Output);
    Out << "saved " << (O.Output.empty() ? O.FormFile : O.Output) << '\n';
  }
  return kExitOk;
}

const bool registered = RegisterCommand(
    {"design", "FORMFILE [--list] [--edit COMPONENT.PROPERTY [--picture F.png]] [-o OUT]",
     "list a form file's components and their property editors, open one editor, or (on a display) the designer",
     &Run});

const bool helped = RegisterCommandHelp(
    "design",
    "FORMFILE is a form file whose document is one form; its components are\n"
    "opened in design mode. Without a display, or with --list, the components\n"
    "are listed with their property editors and the text each shows. On a\n"
    "display, without options, the designer window shows the palette page\n"
    "\"VSK\", the components and their property editors. A form changed by an\n"
    "editor is written back to FORMFILE, or to OUT.\n"
    "\n"
    "options:\n"
    "  --list                      list the components and property editors\n"
    "  --edit COMPONENT.PROPERTY   open that property's editor (the lines\n"
    "                              editor, or a keyword or start-stop dialog)\n"
    "  --picture F.png             with --edit: save the dialog as a PNG once\n"
    "                              it is up\n"
    "  -o OUT                      write a changed form to OUT\n"
    "  --help                      show this text\n");

}  // namespace
