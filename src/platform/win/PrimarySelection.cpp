// The primary selection: a provider of this program, or another program's
// selection read through the backend.
#include "platform/win/PrimarySelection.h"

#include "platform/win/Backend.h"
#include "platform/win/Clipboard.h"
#include "platform/win/SelectionData.h"
#include "platform/win/Window.h"

namespace {

// Owner is nullptr exactly when Provider is empty.
struct TPrimaryState {
  HWND Owner = nullptr;
  std::function<std::string()> Provider;
};

TPrimaryState& Primary() {
  static auto* State = new TPrimaryState;  // outlives every window
  return *State;
}

}  // namespace

void ClaimPrimarySelection(HWND Owner, std::function<std::string()> Text) {
  if (!IsWindow(Owner) || !Text) return;
  auto& P = Primary();
  P.Owner = Owner;
  P.Provider = std::move(Text);
  WindowBackend().SelectionClaimed(TSystemSelection::ssPrimary);
}

void ReleasePrimarySelection(HWND Owner) {
  auto& P = Primary();
  if (!P.Owner || P.Owner != Owner) return;
  P.Owner = nullptr;
  P.Provider = nullptr;
  WindowBackend().SelectionReleased(TSystemSelection::ssPrimary);
}

HWND GetPrimarySelectionOwner() {
  auto& P = Primary();
  if (P.Owner && !IsWindow(P.Owner)) {
    // The owner went away without letting go.
    P.Owner = nullptr;
    P.Provider = nullptr;
  }
  return P.Owner;
}

bool OwnPrimaryText(std::string& Text) {
  if (!GetPrimarySelectionOwner()) return false;
  // A copy: the provider may claim or release the selection itself.
  auto Provider = Primary().Provider;
  Text = Provider();
  return true;
}

void PrimaryLostToOtherProgram() {
  auto& P = Primary();
  P.Owner = nullptr;
  P.Provider = nullptr;
}

std::string ReadPrimarySelection() {
  std::string Text;
  if (OwnPrimaryText(Text)) return Text;
  auto& B = WindowBackend();
  if (B.SelectionIsForeign(TSystemSelection::ssPrimary) &&
      B.ForeignData(TSystemSelection::ssPrimary, CF_TEXT, Text))
    return Text;
  return {};
}
