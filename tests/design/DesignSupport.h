// Helpers of the design-time tests: the package registered once, a designer
// that counts the changes it is told about, the dialog that is up now and
// its controls by name, and the message box text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "design/Registration.h"
#include "platform/ControlsSupport.h"
#include "platform/controls/Label.h"
#include "platform/designer/PropertyEditor.h"

// A designer that only counts the Modified calls.
class TCountingDesigner : public TFormDesigner {
 public:
  explicit TCountingDesigner(TComponent* ARoot = nullptr) : Root(ARoot) {}
  void Modified() override { ++ModifiedCount; }
  TComponent* GetRoot() const override { return Root; }
  Integer ModifiedCount = 0;
  TComponent* Root;
};

// The form that is active now (the dialog a test drives).
inline TForm* ActiveDialog() { return Screen->getActiveForm(); }

// A control of a form, by name; fails the test when there is none of that class.
template <typename T>
T* Part(TComponent* Form, const char* Name) {
  T* C = Form ? dynamic_cast<T*>(Form->FindComponent(Name)) : nullptr;
  EXPECT_NE(C, nullptr) << Name;
  return C;
}

// The text of the message box that is up now ("" when none is).
inline std::string ActiveMessage() {
  TForm* F = Screen->getActiveForm();
  if (!F) return "";
  auto* L = dynamic_cast<TLabel*>(F->FindComponent("Message"));
  return L ? L->getCaption() : "";
}

class DesignTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    Register();
  }
};

// Steps run one after the other inside the modal loops of the dialogs a
// test opens: the first once the loop that runs first is idle, each further
// one after the input that the step before it gave has been handled (also
// when that input opened another dialog: the step then drives that one).
class TScript {
 public:
  explicit TScript(std::vector<std::function<void()>> Steps)
      : FSteps(std::move(Steps)), FStart([this] { Run(0); }) {}
  // How many steps have run.
  size_t Ran() const { return FRan; }
  size_t Count() const { return FSteps.size(); }

 private:
  void Run(size_t I) {
    if (I >= FSteps.size()) return;
    FRan = I + 1;
    FSteps[I]();
    FLater.Post([this, I] { Run(I + 1); });
  }
  std::vector<std::function<void()>> FSteps;
  size_t FRan = 0;
  TLater FLater;
  TWhenIdle FStart;
};
