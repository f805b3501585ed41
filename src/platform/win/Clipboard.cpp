// The in-process clipboard.
#include "platform/win/Clipboard.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/SysUtils.h"
#include "platform/win/Window.h"

namespace {

struct TClipboardState {
  bool Open = false;
  HWND Opener = nullptr;
  bool EmptiedByOpener = false;
  HWND Owner = nullptr;
  std::vector<std::pair<Cardinal, HGLOBAL>> Data;  // in the order they were set
  std::vector<std::string> Names;                  // format 0xC000 + index
};

// Never destroyed: what is on the clipboard stays until the program ends.
TClipboardState& Clip() {
  static auto* State = new TClipboardState;
  return *State;
}

void FreeAll(TClipboardState& C) {
  for (auto& D : C.Data) GlobalFree(D.second);
  C.Data.clear();
}

}  // namespace

bool OpenClipboard(HWND Owner) {
  auto& C = Clip();
  if (C.Open) return C.Opener == Owner;  // opening twice by the same opener is allowed
  C.Open = true;
  C.Opener = Owner;
  C.EmptiedByOpener = false;
  return true;
}

bool CloseClipboard() {
  auto& C = Clip();
  if (!C.Open) return false;
  C.Open = false;
  C.Opener = nullptr;
  C.EmptiedByOpener = false;
  return true;
}

bool EmptyClipboard() {
  auto& C = Clip();
  if (!C.Open) return false;
  FreeAll(C);
  C.Owner = C.Opener;
  C.EmptiedByOpener = true;
  return true;
}

HGLOBAL SetClipboardData(Cardinal Format, HGLOBAL Data) {
  auto& C = Clip();
  if (!C.Open || !C.EmptiedByOpener || Format == 0 || !Data || GlobalSize(Data) == 0) return nullptr;
  auto It = std::find_if(C.Data.begin(), C.Data.end(), [&](const auto& D) { return D.first == Format; });
  if (It != C.Data.end()) {
    if (It->second != Data) GlobalFree(It->second);
    It->second = Data;
  } else {
    C.Data.emplace_back(Format, Data);
  }
  return Data;
}

HGLOBAL GetClipboardData(Cardinal Format) {
  auto& C = Clip();
  if (!C.Open) return nullptr;
  for (auto& D : C.Data)
    if (D.first == Format) return D.second;
  return nullptr;
}

bool IsClipboardFormatAvailable(Cardinal Format) {
  for (auto& D : Clip().Data)
    if (D.first == Format) return true;
  return false;
}

Integer CountClipboardFormats() { return static_cast<Integer>(Clip().Data.size()); }

Cardinal EnumClipboardFormats(Cardinal Format) {
  auto& C = Clip();
  if (!C.Open) return 0;
  if (Format == 0) return C.Data.empty() ? 0 : C.Data.front().first;
  for (size_t I = 0; I + 1 < C.Data.size(); ++I)
    if (C.Data[I].first == Format) return C.Data[I + 1].first;
  return 0;
}

Cardinal RegisterClipboardFormat(const std::string& Name) {
  if (Name.empty()) return 0;
  auto& C = Clip();
  for (size_t I = 0; I < C.Names.size(); ++I)
    if (SameText(C.Names[I], Name)) return static_cast<Cardinal>(0xC000 + I);
  C.Names.push_back(Name);
  return static_cast<Cardinal>(0xC000 + C.Names.size() - 1);
}

std::string GetClipboardFormatName(Cardinal Format) {
  auto& C = Clip();
  if (Format < 0xC000 || Format - 0xC000 >= C.Names.size()) return {};
  return C.Names[Format - 0xC000];
}

HWND GetClipboardOwner() {
  HWND O = Clip().Owner;
  return IsWindow(O) ? O : nullptr;
}
