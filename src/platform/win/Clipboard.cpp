// The in-process clipboard.
#include "platform/win/Clipboard.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/SysUtils.h"
#include "platform/win/Backend.h"
#include "platform/win/SelectionData.h"
#include "platform/win/Window.h"

namespace {

// Keeps the process's clipboard as a list of blocks by format, guarded by an open flag and an
// opener. A writer calls OpenClipboard, EmptyClipboard, SetClipboardData and CloseClipboard in
// that order, and the close announces the new content to the backend. A reader is first checked
// against the system clipboard: if another program holds it, formats and bytes come from the
// backend, otherwise from our own list. OwnClipboardFormats and OwnClipboardData read that list
// without an open clipboard.
struct TClipboardState {
  bool Open = false;
  HWND Opener = nullptr;
  // Set by EmptyClipboard, cleared on opening and closing. While set, blocks are accepted, reads
  // stay on our own list and the close will be announced.
  bool EmptiedByOpener = false;
  HWND Owner = nullptr;
  // One entry per format at most: SetClipboardData replaces a block in place, so the format keeps
  // its position in the enumeration.
  std::vector<std::pair<Cardinal, HGLOBAL>> Data;  // in the order they were set
  // Names are appended and not removed, so a number stays valid; the third name registered is
  // 0xC002.
  std::vector<std::string> Names;                  // format 0xC000 + index
  // Blocks read from another program's clipboard while open; freed on close.
  std::vector<std::pair<Cardinal, HGLOBAL>> Foreign;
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

void FreeForeign(TClipboardState& C) {
  for (auto& D : C.Foreign) GlobalFree(D.second);
  C.Foreign.clear();
}

// True when another program holds the system clipboard; our own blocks are
// out of date then and go.
bool Foreign(TClipboardState& C) {
  if (!WindowBackend().SelectionIsForeign(TSystemSelection::ssClipboard)) return false;
  // A mere format query can get here and free our blocks, so a handle read earlier may be stale
  // afterwards.
  if (!C.Data.empty()) {
    FreeAll(C);
    C.Owner = nullptr;
  }
  return true;
}

HGLOBAL BlockOf(const std::string& Bytes, bool Text) {
  // GlobalAlloc zero-fills, so the extra byte is the terminator: the text "abc" gets a block of 4
  // bytes.
  HGLOBAL B = GlobalAlloc(GHND, Bytes.size() + (Text ? 1 : 0));
  if (!B) return nullptr;
  if (!Bytes.empty()) std::copy(Bytes.begin(), Bytes.end(), static_cast<char*>(GlobalLock(B)));
  GlobalUnlock(B);
  return B;
}

}  // namespace

bool OpenClipboard(HWND Owner) {
  auto& C = Clip();
  // Opens are not counted: after two by the same opener, the first CloseClipboard closes it.
  if (C.Open) return C.Opener == Owner;  // opening twice by the same opener is allowed
  C.Open = true;
  C.Opener = Owner;
  C.EmptiedByOpener = false;
  return true;
}

bool CloseClipboard() {
  auto& C = Clip();
  if (!C.Open) return false;
  // Copied before the reset, so that the backend is told last, when the clipboard is already
  // closed.
  const bool Changed = C.EmptiedByOpener;
  C.Open = false;
  C.Opener = nullptr;
  C.EmptiedByOpener = false;
  FreeForeign(C);
  if (Changed) WindowBackend().SelectionClaimed(TSystemSelection::ssClipboard);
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
  // GlobalSize is 0 for a freed handle as well as for an empty block, so both are refused. After a
  // refusal the block still belongs to the caller.
  if (!C.Open || !C.EmptiedByOpener || Format == 0 || !Data || GlobalSize(Data) == 0) return nullptr;
  auto It = std::find_if(C.Data.begin(), C.Data.end(), [&](const auto& D) { return D.first == Format; });
  if (It != C.Data.end()) {
    // Setting the same block again must not free it, because the entry goes on holding it.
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
  // What this opener just set is read back as set, even before the system
  // hears of it at CloseClipboard.
  if (!C.EmptiedByOpener && Foreign(C)) {
    // A format already fetched during this opening gives the same handle again, which lives until
    // CloseClipboard.
    for (auto& D : C.Foreign)
      if (D.first == Format) return D.second;
    std::string Bytes;
    if (!WindowBackend().ForeignData(TSystemSelection::ssClipboard, Format, Bytes)) return nullptr;
    HGLOBAL B = BlockOf(Bytes, Format == CF_TEXT);
    if (B) C.Foreign.emplace_back(Format, B);
    return B;
  }
  for (auto& D : C.Data)
    if (D.first == Format) return D.second;
  return nullptr;
}

namespace {

std::vector<Cardinal> AvailableFormats(TClipboardState& C) {
  if (!(C.Open && C.EmptiedByOpener) && Foreign(C)) return WindowBackend().ForeignFormats(TSystemSelection::ssClipboard);
  return OwnClipboardFormats();
}

}  // namespace

bool IsClipboardFormatAvailable(Cardinal Format) {
  const auto Formats = AvailableFormats(Clip());
  return std::find(Formats.begin(), Formats.end(), Format) != Formats.end();
}

Integer CountClipboardFormats() { return static_cast<Integer>(AvailableFormats(Clip()).size()); }

Cardinal EnumClipboardFormats(Cardinal Format) {
  auto& C = Clip();
  if (!C.Open) return 0;
  const auto Formats = AvailableFormats(C);
  if (Format == 0) return Formats.empty() ? 0 : Formats.front();
  // The last format and an unlisted one both end in 0. With formats 1 and 0xC000, the calls go 0
  // to 1, 1 to 0xC000, 0xC000 to 0.
  for (size_t I = 0; I + 1 < Formats.size(); ++I)
    if (Formats[I] == Format) return Formats[I + 1];
  return 0;
}

std::vector<Cardinal> OwnClipboardFormats() {
  std::vector<Cardinal> Out;
  for (auto& D : Clip().Data) Out.push_back(D.first);
  return Out;
}

bool OwnClipboardData(Cardinal Format, std::string& Bytes) {
  for (auto& D : Clip().Data) {
    if (D.first != Format) continue;
    const char* P = static_cast<const char*>(GlobalLock(D.second));
    const size_t Size = GlobalSize(D.second);
    const char* End = P + Size;
    // Text ends at its first zero byte, or at the end of the block if it has none; other formats
    // are copied whole.
    if (Format == CF_TEXT || Format == CF_OEMTEXT) End = std::find(P, End, '\0');
    Bytes.assign(P, End);
    GlobalUnlock(D.second);
    return true;
  }
  return false;
}

void ClipboardLostToOtherProgram() {
  auto& C = Clip();
  // An opener in the middle of setting data keeps what it set.
  if (C.Open && C.EmptiedByOpener) return;
  FreeAll(C);
  C.Owner = nullptr;
}

Cardinal RegisterClipboardFormat(const std::string& Name) {
  if (Name.empty()) return 0;
  auto& C = Clip();
  for (size_t I = 0; I < C.Names.size(); ++I)
    if (SameText(C.Names[I], Name)) return static_cast<Cardinal>(0xC000 + I);
  C.Names.push_back(Name);
  return static_cast<Cardinal>(0xC000 + C.Names.size() - 1);
}

Cardinal FindClipboardFormat(const std::string& Name) {
  auto& C = Clip();
  for (size_t I = 0; I < C.Names.size(); ++I)
    if (SameText(C.Names[I], Name)) return static_cast<Cardinal>(0xC000 + I);
  return 0;
}

std::string GetClipboardFormatName(Cardinal Format) {
  auto& C = Clip();
  // The lower bound is tested first, so the subtraction cannot go below zero.
  if (Format < 0xC000 || Format - 0xC000 >= C.Names.size()) return {};
  return C.Names[Format - 0xC000];
}

HWND GetClipboardOwner() {
  HWND O = Clip().Owner;
  return IsWindow(O) ? O : nullptr;
}
