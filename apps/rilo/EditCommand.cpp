// rilo edit [FILE] [--highlighter NAME] [--snapshot OUT.png] [--report]:
// the editor window on a text file (a new text without one). It needs a
// display; with --snapshot it shows the window, saves its picture and ends,
// which works without one too. Given --db (or another option of the
// database form) it edits a field of a table instead (EditDbCommand.cpp).
#include <cstdio>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "Command.h"
#include "EditDbCommand.h"
#include "EditorWindow.h"
#include "Highlighters.h"
#include "platform/win/Backend.h"
#include "platform/win/Snapshot.h"

namespace {

struct EditOptions {
  std::string File;
  std::string Highlighter = "none";
  std::string Snapshot;
  bool Report = false;
};

EditOptions ParseArguments(const std::vector<std::string>& Args) {
  EditOptions O;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    auto Value = [&]() -> const std::string& {
      if (I + 1 >= Args.size()) throw UsageError(A + " needs a value");
      return Args[++I];
    };
    if (A == "--snapshot") {
      O.Snapshot = Value();
    } else if (A == "--highlighter") {
      O.Highlighter = Value();
      MakeHighlighter(O.Highlighter);  // a usage error for an unknown name
    } else if (A == "--report") {
      O.Report = true;
    } else if (A.size() > 1 && A[0] == '-') {
      throw UsageError("unknown option '" + A + "'");
    } else if (O.File.empty()) {
      O.File = A;
    } else {
      throw UsageError("expected one FILE, got '" + O.File + "' and '" + A + "'");
    }
  }
  return O;
}

int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  if (NamesDatabase(Args)) return RunEditDatabase(Args, Out, Err);
  const EditOptions O = ParseArguments(Args);
  if (O.Snapshot.empty() && IsHeadless())
    throw std::runtime_error("no display to show the window on (set DISPLAY), or use --snapshot FILE.png");
  TEditorWindow Window;
  if (O.Report)
    Window.OnReport = [&Out](const std::string& Line) {
      Out << Line << '\n';
      Out.flush();
    };
  if (O.Snapshot.empty()) {
    // What goes wrong while the user works is shown, and the work goes on.
    Application->OnException = [&Window](TObject*, const std::exception& E) { Window.Tell(E.what()); };
  } else {
    // Nobody to answer a message box: it goes to standard error.
    Window.Tell = [&Err](const std::string& Message) { Err << "rilo edit: " << Message << '\n'; };
  }
  Window.SetHighlighter(O.Highlighter);
  Window.Form()->Show();
  if (O.Report) {
    Window.OnReport("window " + std::to_string(WindowBackend().NativeWindow(Window.Form()->getHandle())));
    Window.OnReport("status" + Window.StatusText());
    Window.OnReport("caption " + Window.Caption());
  }
  // A file that cannot be read has been reported (in a message box on a
  // display); there is nothing to edit.
  if (!O.File.empty() && !Window.LoadFile(O.File)) {
    Application->OnException = nullptr;
    return kExitFailure;
  }

  if (!O.Snapshot.empty()) {
    // Lays out and paints everything that shows (background layout included).
    for (int I = 0; I < 3; ++I) Application->ProcessMessages();
    if (!SaveWindowToPng(Window.Form()->getHandle(), O.Snapshot))
      throw std::runtime_error("cannot write '" + O.Snapshot + "'");
    Out << "wrote " << O.Snapshot << ": the editor window on " << (O.File.empty() ? "a new text" : O.File) << " ("
        << Window.StatusText().substr(1) << ")\n";
    return kExitOk;
  }
  Application->setMainForm(Window.Form());
  Application->Run();
  Application->setMainForm(nullptr);
  Application->OnException = nullptr;
  return kExitOk;
}

const bool registered = RegisterCommand(
    {"edit",
     "[FILE] [--highlighter NAME] [--snapshot OUT.png] [--report] | --db ADDRESS --table T --field F "
     "[--key COLUMNS] [--record N] [--snapshot FILE.png]",
     "edits a text file in a window, or (--db) one field of each record of a database table", &Run});

// The database form registers its part of the help in DatabaseEditHelp.cpp.
const bool helped = RegisterCommandHelp(
    "edit",
    "rilo edit [FILE]: the editor window on a text file, with a gutter, menus\n"
    "(File, Edit, Format, View, Highlighter, Tools) and a status line. A file that\n"
    "is valid UTF-8 is shown in code page 1252 and saved as UTF-8; any other file\n"
    "is read and saved byte for byte. A FILE that does not exist yet is created\n"
    "when it is saved; without FILE the text is new.\n"
    "\n"
    "options:\n"
    "  --highlighter NAME    none, extended, pascal, html, url or number (default\n"
    "                        none; the Highlighter menu changes it)\n"
    "  --snapshot OUT.png    show the window, save its picture and end (no\n"
    "                        display needed)\n"
    "  --report              print the status line, the caption and each dialog\n"
    "                        on standard output as they change\n"
    "  --help                show this text\n");

}  // namespace
