/*
 * Builds a form in code, with buttons above, a status line below and a gutter beside a memo, and
 * ties the memo to a table field through a TDBMemoBinding. A button click goes through Run, which
 * hands a failure to OnError and then refreshes the status line from the binding. The binding is
 * made in the constructor but gets its table in Open, so GoToRecord has to come after Open. Both
 * of these let their exceptions reach the caller.
 */
#include "DBEditWindow.h"

#include "platform/SysUtils.h"
#include "platform/db/DBErrors.h"

TDBEditWindow::TDBEditWindow() {
  FForm = new TForm(nullptr);
  FForm->SetBounds(80, 60, 640, 420);
  FForm->setCaption("rilo edit");

  FBar = new TPanel(FForm);
  FBar->setParent(FForm);
  FBar->setAlign(alTop);
  FBar->setHeight(34);
  struct TCommand {
    const char* Caption;
    void (TDBMemoBinding::*Action)();
  };
  const TCommand Commands[] = {{"&First", &TDBMemoBinding::First}, {"&Prior", &TDBMemoBinding::Prior},
                               {"&Next", &TDBMemoBinding::Next},   {"&Last", &TDBMemoBinding::Last},
                               {"P&ost", &TDBMemoBinding::Post},   {"&Cancel", &TDBMemoBinding::Cancel}};
  Integer Left = 6;
  for (const TCommand& C : Commands) {
    // The member pointer is copied because C and Commands end with the constructor. FBinding is
    // looked up at each click, so it may be created further down.
    AddButton(C.Caption, Left, [this, A = C.Action] { ((*FBinding).*A)(); });
    Left += 76;
  }

  auto* Bottom = new TPanel(FForm);
  Bottom->setParent(FForm);
  Bottom->setAlign(alBottom);
  Bottom->setHeight(24);
  FStatus = new TLabel(FForm);
  FStatus->setParent(Bottom);
  FStatus->SetBounds(8, 4, 600, 16);

  FGutter = new TRiloGutter(FForm);
  FGutter->setParent(FForm);
  FGutter->setAlign(alLeft);
  FGutter->setWidth(36);
  FMemo = new TDBRiloMemo(FForm);
  FMemo->setParent(FForm);
  FMemo->setAlign(alClient);
  FMemo->getFont()->setName("DejaVu Sans Mono");
  FMemo->getFont()->setSize(10);
  FGutter->getFont()->setName("DejaVu Sans Mono");
  FGutter->getFont()->setSize(9);
  FGutter->setAlignment(taRightJustify);
  FGutter->SetRiloMemo(FMemo);
  FForm->setActiveControl(FMemo);

  FBinding = std::make_unique<TDBMemoBinding>(FMemo);
  FBinding->OnChange = [this](TObject*) { ShowStatus(); };
  // Closing posts a changed record; when that fails the window stays.
  FForm->OnCloseQuery = [this](TObject*, Boolean& CanClose) {
    try {
      FBinding->Close();
    } catch (const std::exception& E) {
      CanClose = false;
      if (OnError) OnError(E.what());
    }
  };
}

TDBEditWindow::~TDBEditWindow() {
  // The handler goes first: a change raised while the binding is destroyed would make ShowStatus
  // use FBinding after reset has emptied it. The binding goes before the form, which owns the memo
  // it was given.
  FBinding->OnChange = nullptr;
  FBinding.reset();
  delete FForm;
}

TButton* TDBEditWindow::AddButton(const std::string& Caption, Integer Left, std::function<void()> Action) {
  auto* B = new TButton(FForm);
  B->setParent(FBar);
  B->setCaption(Caption);
  B->SetBounds(Left, 5, 70, 24);
  // The buttons leave the keyboard with the memo.
  B->setTabStop(false);
  B->OnClick = [this, Action = std::move(Action)](TObject*) {
    Run(Action);
    if (FMemo->CanFocus()) FMemo->SetFocus();
  };
  return B;
}

void TDBEditWindow::Run(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& E) {
    if (OnError) OnError(E.what());
  }
  // Outside the try, so the line is refreshed after a failed action too.
  ShowStatus();
}

void TDBEditWindow::Open(const std::string& Address, const std::string& Table, const std::string& Field,
                         const std::string& KeyFields) {
  FBinding->Open(Address, Table, Field, KeyFields);
  FForm->setCaption("rilo edit - " + Table + "." + Field);
  ShowStatus();
}

void TDBEditWindow::GoToRecord(Integer Number) {
  TTable* T = FBinding->Table();
  // With 3 records, 1 to 3 pass, while 0 and 4 throw before the current record moves.
  if (Number < 1 || Number > T->RecordCount())
    throw EDatabaseError("No record " + IntToStr(Number) + " (the table has " + IntToStr(T->RecordCount()) + ")");
  T->setRecNo(Number);
  ShowStatus();
}

void TDBEditWindow::ShowStatus() { FStatus->setCaption(FBinding->StatusText()); }
