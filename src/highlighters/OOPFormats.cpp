// The individual keyword formats of the Object Pascal highlighter in form
// files.
//
// "ModFormats" (written always): a list of seven integers per keyword whose
// appearance differs from its group's attribute set:
// | item | value                         |
// |    0 | keyword index                 |
// |    1 | Options                       |
// |    2 | Style (0x20 for the alt font) |
// |    3 | context number                |
// |    4 | Cursor                        |
// |    5 | background                    |
// |    6 | foreground                    |
// "Keywords.Formats" (read only, the older form): a list of six integers per
// keyword (items 1 to 6 above), for keyword 0, 1, 2 ... in turn.
//
// A format read is marked (Style bit 0x80) so that Loaded keeps it.
#include <vector>

#include "highlighters/OOPHighlighter.h"
#include "platform/classes/Filer.h"

namespace {

constexpr Byte kFormatMarker = 0x80;

}  // namespace

void TOOPKeywordList::DefineProperties(TFiler* Filer) {
  Filer->DefineProperty(
      "Formats", [this](TReader* R) { FOwner->ReadFormats(R); }, nullptr, false);
}

void TOOPHighlighter::SetFormat(Integer Index, Integer Options, Integer Style, Integer Context, Integer Cursor,
                                Integer Backgnd, Integer Foregnd) {
  if (Index < 0 || Index >= FKeywords->GetCount()) return;
  TExtKeywordInfo info = FKeywords->GetKeyInfo(Index);
  info.Options = static_cast<TWordOptions>(Options);
  info.Style = static_cast<Byte>(Style | kFormatMarker);
  info.ContextNumber = Context;
  info.Cursor = static_cast<TCursor>(Cursor);
  info.Backgnd = Backgnd;
  info.Foregnd = Foregnd;
  FKeywords->SetKeyInfo(Index, info);
}

void TOOPHighlighter::WriteModFormats(TWriter* Writer) {
  Writer->WriteListBegin();
  for (Integer i = 0; i < FKeywords->GetCount(); ++i) {
    const TExtKeywordInfo info = FKeywords->GetKeyInfo(i);
    const THighlightInfo* group = GroupOf(i);
    if (info.Backgnd == group->getBackground() && info.Foregnd == group->getForeground() &&
        (info.Style & 0x7F) == group->RecordStyle())
      continue;
    Writer->WriteInteger(i);
    Writer->WriteInteger(info.Options);
    Writer->WriteInteger(info.Style & 0x7F);
    Writer->WriteInteger(info.ContextNumber);
    Writer->WriteInteger(info.Cursor);
    Writer->WriteInteger(info.Backgnd);
    Writer->WriteInteger(info.Foregnd);
  }
  Writer->WriteListEnd();
}

// Every item is read before a keyword changes, so a malformed list raises
// EReadError and leaves the formats as they were.
void TOOPHighlighter::ReadModFormats(TReader* Reader) {
  std::vector<Integer> v;
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) v.push_back(Reader->ReadInteger());
  Reader->ReadListEnd();
  if (v.size() % 7 != 0) throw EReadError("Invalid property value: ModFormats needs seven integers per keyword");
  FKeywords->BeginUpdate();
  for (size_t i = 0; i < v.size(); i += 7) SetFormat(v[i], v[i + 1], v[i + 2], v[i + 3], v[i + 4], v[i + 5], v[i + 6]);
  FKeywords->EndUpdate();
}

void TOOPHighlighter::ReadFormats(TReader* Reader) {
  std::vector<Integer> v;
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) v.push_back(Reader->ReadInteger());
  Reader->ReadListEnd();
  if (v.size() % 6 != 0) throw EReadError("Invalid property value: Formats needs six integers per keyword");
  FKeywords->BeginUpdate();
  for (size_t i = 0; i < v.size(); i += 6)
    SetFormat(Integer(i / 6), v[i], v[i + 1], v[i + 2], v[i + 3], v[i + 4], v[i + 5]);
  FKeywords->EndUpdate();
}
