// rilo edit --db ADDRESS --table T --field F: a window that browses the
// records of a table and edits one field of each in a data-aware memo. With
// --snapshot it shows the window, saves its picture and ends (no display
// needed). The edit command (EditCommand.cpp) comes here when it is given
// any of the database options.
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "Command.h"
#include "EditDbCommand.h"
#include "DBEditWindow.h"
#include "platform/SysUtils.h"
#include "platform/controls/MessageDialog.h"
#include "platform/win/Win.h"

namespace {

struct EditOptions {
  std::string Address, Table, Field, KeyFields, Snapshot;
  Integer Record = 0;
};

EditOptions ParseArguments(const std::vector<std::string>& Args) {
  EditOptions O;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    auto Value = [&]() -> std::string {
      if (I + 1 >= Args.size()) throw UsageError(A + " needs a value");
      return Args[++I];
    };
    if (A == "--db") O.Address = Value();
    else if (A == "--table") O.Table = Value();
    else if (A == "--field") O.Field = Value();
    else if (A == "--key") O.KeyFields = Value();
    else if (A == "--snapshot") O.Snapshot = Value();
    else if (A == "--record") {
      const std::string V = Value();
      Integer N = 0;
      if (!TryStrToInt(V, N) || N < 1) throw UsageError("--record needs a record number from 1, not '" + V + "'");
      O.Record = N;
    } else {
      throw UsageError("unknown argument '" + A + "'");
    }
  }
  if (O.Address.empty()) throw UsageError("missing --db ADDRESS (a SQLite file or a PostgreSQL connection string)");
  if (O.Table.empty()) throw UsageError("missing --table T");
  if (O.Field.empty()) throw UsageError("missing --field F");
  return O;
}

int RunDb(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  const EditOptions O = ParseArguments(Args);
  if (O.Snapshot.empty() && IsHeadless())
    throw std::runtime_error("no display to show the window on (set DISPLAY), or use --snapshot FILE.png");
  TDBEditWindow Window;
  Window.OnError = [&Err](const std::string& Message) {
    if (IsHeadless())
      Err << "rilo edit: " << Message << '\n';
    else
      MessageDlg(Message, mtError, TMsgDlgButtons{mbOK});
  };
  Window.Open(O.Address, O.Table, O.Field, O.KeyFields);
  if (O.Record > 0) Window.GoToRecord(O.Record);
  if (!O.Snapshot.empty()) {
    Window.Form()->Show();
    for (int I = 0; I < 3; ++I) Application->ProcessMessages();
    if (!SaveWindowToPng(Window.Form()->getHandle(), O.Snapshot))
      throw std::runtime_error("cannot write '" + O.Snapshot + "'");
    Out << Window.StatusText() << '\n';
    Window.Binding().Close();
    return kExitOk;
  }
  // What goes wrong while the user works (a post someone else's change
  // refused, a value the field does not take) is shown, and the work goes on.
  Application->OnException = [&Window](TObject*, const std::exception& E) { Window.OnError(E.what()); };
  Application->setMainForm(Window.Form());
  Application->Run();
  Application->setMainForm(nullptr);
  Application->OnException = nullptr;
  return kExitOk;
}

}  // namespace

int RunEditDatabase(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  return RunDb(Args, Out, Err);
}

bool NamesDatabase(const std::vector<std::string>& Args) {
  for (const std::string& A : Args)
    if (A == "--db" || A == "--table" || A == "--field" || A == "--key" || A == "--record") return true;
  return false;
}
