// A memo in a headless form, 130 pixels wide in the synthetic test font with
// immediate updates, so that every edit is laid out at once from the edited
// line; FromScratch lays paragraph 0 out again whole for comparison.
#pragma once

#include <memory>
#include <vector>

#include "LayoutTestMemo.h"
#include "platform/Forms.h"

template <typename Param>
class TWindowedLayoutTest : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Memo = new TRiloMemo(Form.get());
    Memo->getFont()->setName(TestFontFace);
    Memo->setParent(Form.get());
    Memo->SetBounds(0, 0, 130, 200);
    Memo->setUpdateMode(umImmediate);
    Memo->HandleNeeded();
    Application->ProcessMessages();
  }
  std::vector<LineShape> FromScratch() {
    Memo->FormatNow(0, Memo->GetParCount() - 1, true);
    return ShapesOf(Memo->GetParPtr(0));
  }
  std::unique_ptr<TForm> Form;  // owns the memo
  TRiloMemo* Memo = nullptr;
};
