// The window of rilo edit --db: one field of a table in a data-aware memo
// with a gutter of line numbers and bookmarks, buttons that move through the
// records, post and cancel, and a status line.
#pragma once

#include <memory>
#include <string>

#include "accessories/DBMemoBinding.h"
#include "accessories/RiloGutter.h"
#include "accessories/Rilodb.h"
#include "platform/Forms.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"

// Invariant: the binding is open from Open to the window's end; the status
// line says what it says after every move and change of state.
class TDBEditWindow {
 public:
  TDBEditWindow();
  ~TDBEditWindow();
  TDBEditWindow(const TDBEditWindow&) = delete;
  TDBEditWindow& operator=(const TDBEditWindow&) = delete;

  // Opens the database and shows the field (see TDBMemoBinding::Open).
  void Open(const std::string& Address, const std::string& Table, const std::string& Field,
            const std::string& KeyFields);
  // Goes to record Number (1-based); EDatabaseError "No record N (the table has M)".
  void GoToRecord(Integer Number);

  TForm* Form() const { return FForm; }
  TDBRiloMemo* Memo() const { return FMemo; }
  TRiloGutter* Gutter() const { return FGutter; }
  TDBMemoBinding& Binding() { return *FBinding; }
  std::string StatusText() const { return FStatus->getCaption(); }
  // Reports an error of a button or of closing: a message box on a display,
  // standard error without one.
  std::function<void(const std::string&)> OnError;

 private:
  TButton* AddButton(const std::string& Caption, Integer Left, std::function<void()> Action);
  void Run(const std::function<void()>& Action);
  void ShowStatus();

  TForm* FForm = nullptr;
  TPanel* FBar = nullptr;
  TLabel* FStatus = nullptr;
  TRiloGutter* FGutter = nullptr;
  TDBRiloMemo* FMemo = nullptr;
  std::unique_ptr<TDBMemoBinding> FBinding;
};
