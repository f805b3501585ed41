// TApplication: the message loop of the program.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <exception>
#include <functional>

#include "platform/Classes.h"

class TForm;
class THintWindow;
class TControl;

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Handles every message waiting (paint requests included), then returns.
  // A message posted while this runs is handled too.
  void ProcessMessages();
  // Handles one message; with none waiting, lets the backend wait for input.
  // Returns false when there was nothing and nothing can ever come (the
  // headless backend with an empty queue).
  Boolean HandleMessage();
  // Shows the main form and handles messages until Terminated (or until
  // nothing can arrive any more).
  void Run();
  // Posts WM_QUIT; Terminated is set when the loop takes it.
  void Terminate();
  Boolean getTerminated() const { return FTerminated; }
  Boolean Terminated() const { return FTerminated; }
  // Starts afresh after a Terminate (tests run many loops in one process).
  void ResetTerminated() { FTerminated = false; }

  TForm* getMainForm() const { return FMainForm; }
  void setMainForm(TForm* Value) { FMainForm = Value; }
  // Creates a form owned by the application; the first one becomes the main form.
  template <typename T>
  void CreateForm(T*& Reference) {
    Reference = new T(this);
    if (!FMainForm) FMainForm = Reference;
  }
  const std::string& getTitle() const { return FTitle; }
  void setTitle(const std::string& Value) { FTitle = Value; }

  // Hints: shown for controls with ShowHint while this is on.
  Boolean getShowHint() const { return FShowHint; }
  void setShowHint(Boolean Value);
  // The long part of the hint of the control under the mouse ("" for none).
  const std::string& getHint() const { return FHint; }
  // Hides the hint being shown.
  void CancelHint();
  // The hint window while a hint is shown (nullptr otherwise).
  THintWindow* HintWindow() const;
  // Called with the application whenever Hint changes.
  TNotifyEvent OnHint;

  // Called for an exception thrown by a message handler; without one the
  // exception leaves the message loop.
  TExceptionEvent OnException;
  TNotifyEvent OnIdle;

  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  Boolean ProcessMessage();
  void MouseOver(TControl* Control);
  TForm* FMainForm = nullptr;
  Boolean FShowHint = true;
  std::string FHint;
  THintWindow* FHintWindow = nullptr;
  Boolean FTerminated = false;
  std::string FTitle;
};

RILO_END_EXPORTS
