// Helpers of the design-time tests: the package registered once, a designer
// that counts the changes it is told about, the dialog that is up now and
// its controls by name, and the message box text.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "design/Registration.h"
#include "platform/ControlsSupport.h"
#include "platform/controls/Label.h"
#include "platform/controls/StringGrid.h"
#include "platform/designer/PropertyEditor.h"

// A click in the middle of a grid cell.
inline void ClickCell(TStringGrid* Grid, Integer Col, Integer Row) {
  const TRect R = Grid->CellRect(Col, Row);
  ClickAt(Grid, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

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

// The shown form of class T (the newest one), nullptr when there is none.
template <typename T>
T* ShownForm() {
  for (Integer I = Screen->FormCount() - 1; I >= 0; --I)
    if (auto* F = dynamic_cast<T*>(Screen->Forms(I)); F && F->getVisible()) return F;
  return nullptr;
}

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
  // Runs Body once the step that calls this has returned, before the next
  // step: for a command that opens a dialog and does not return until it closes.
  void Soon(std::function<void()> Body) { FLater.Post(std::move(Body)); }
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

// A folder of its own under the temporary folder, removed afterwards.
class TDesignScratch {
 public:
  TDesignScratch() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "rilo-design-test-XXXXXX").string();
    std::vector<char> Buffer(Pattern.begin(), Pattern.end());
    Buffer.push_back(0);
    Path = mkdtemp(Buffer.data()) ? Buffer.data() : "";
  }
  ~TDesignScratch() {
    std::error_code Ec;
    if (!Path.empty()) std::filesystem::remove_all(Path, Ec);
  }
  TDesignScratch(const TDesignScratch&) = delete;
  TDesignScratch& operator=(const TDesignScratch&) = delete;
  std::string File(const std::string& Name) const { return (std::filesystem::path(Path) / Name).string(); }
  std::string Path;
};

inline std::string ReadWholeFile(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}
