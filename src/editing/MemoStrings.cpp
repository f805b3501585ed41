// Strings views of the memo and the form-file data "Strings".
#include "editing/MemoStrings.h"

#include <memory>
#include <string>
#include <vector>

#include "editing/Rilomemo.h"
#include "platform/Exceptions.h"

namespace {
constexpr const char* kCRLF = "\r\n";
constexpr Integer kPieceMax = 255;   // longest string a form file stores
constexpr Integer kPieceText = 254;  // text characters before a continuation mark
constexpr int64_t kMaxParagraphLength = 2147483547;  // longer is "Text too long"
}  // namespace

// ---- TRiloMemoStrings --------------------------------------------------------

void TRiloMemoStrings::Assign(TPersistent* Source) {
  if (auto* Strings = dynamic_cast<TStrings*>(Source)) {
    TMemoryStream Stream;
    Strings->SaveToStream(&Stream);
    Stream.setPosition(0);
    FMemo->LoadFromStream(&Stream);
    return;
  }
  TStrings::Assign(Source);
}

std::string TRiloMemoStrings::GetTextStr() const { return FMemo->GetTextPart(0, FMemo->TextLength); }

void TRiloMemoStrings::SetTextStr(const std::string& Value) { FMemo->SetTextBuf(Value.c_str()); }

void TRiloMemoStrings::Clear() { FMemo->Clear(); }

void TRiloMemoStrings::LoadFromStream(TStream* Stream) { FMemo->LoadFromStream(Stream); }

void TRiloMemoStrings::SaveToStream(TStream* Stream) { FMemo->SaveToStream(Stream); }

void TRiloMemoStrings::SetUpdateState(bool Updating) {
  if (Updating)
    FMemo->BeginUpdateCounter();
  else
    FMemo->EndUpdateCounter();
}

void TRiloMemoStrings::DefineProperties(TFiler* Filer) {
  Filer->DefineProperty(
      "Strings", [this](TReader* Reader) { ReadStrings(Reader); },
      [this](TWriter* Writer) { WriteStrings(Writer); }, FMemo->TextLength > 0);
}

void TRiloMemoStrings::WriteStrings(TWriter* Writer) {
  Writer->WriteListBegin();
  const Integer Count = FMemo->GetParCount();
  for (Integer i = 0; i < Count; ++i) {
    const ParInfo* Par = FMemo->GetParPtr(i);
    const char* Text = Par->Text ? Par->Text : "";
    Integer Rest = Par->Length;
    while (Rest > kPieceMax) {
      Writer->WriteString(std::string(Text, kPieceText) + kCodeMask);
      Text += kPieceText;
      Rest -= kPieceText;
    }
    if (Rest > 0 && Text[Rest - 1] == kCodeMask) {
      // The last character would read as a continuation mark: mark it as text
      // followed by an empty closing piece.
      if (Rest == kPieceMax) {
        Writer->WriteString(std::string(Text, kPieceText) + kCodeMask);
        Text += kPieceText;
        Rest -= kPieceText;
      }
      Writer->WriteString(std::string(Text, static_cast<size_t>(Rest)) + kCodeMask);
      Writer->WriteString("");
    } else {
      Writer->WriteString(std::string(Text, static_cast<size_t>(Rest)));
    }
  }
  Writer->WriteListEnd();
}

// Clear, then the paragraphs in order, inside one update bracket. The stored
// paragraphs go in as they stand: compensating codes or a clean-up of code
// pairs would change a paragraph that ends inside a style.
void TRiloMemoStrings::RefillParagraphs(const std::vector<std::string>& Paragraphs) {
  BeginUpdate();
  const Boolean WasVerbatim = FMemo->FNoCompensation;
  FMemo->FNoCompensation = true;
  try {
    FMemo->Clear();
    for (size_t i = 0; i < Paragraphs.size(); ++i)
      FMemo->setParsBuf(i == 0 ? 0 : FMemo->GetParCount(), Paragraphs[i].c_str());
  } catch (...) {
    FMemo->FNoCompensation = WasVerbatim;
    EndUpdate();
    throw;
  }
  FMemo->FNoCompensation = WasVerbatim;
  EndUpdate();
}

// The whole list is read and checked first (a NUL or a text too long for the
// memo is refused here); the text is replaced with the other staged changes
// of the read and put back, paragraph by paragraph, if a later one fails.
void TRiloMemoStrings::ReadStrings(TReader* Reader) {
  auto Paragraphs = std::make_shared<std::vector<std::string>>();
  int64_t Total = -2;  // two characters per break between paragraphs
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) {
    std::string Paragraph;
    for (;;) {
      std::string Piece = Reader->ReadString();
      // The memo's text cannot hold a NUL: it would cut the paragraph short.
      if (Piece.find('\0') != std::string::npos) Reader->InvalidValue("a line holds a NUL character");
      const bool More = !Piece.empty() && Piece.back() == kCodeMask;
      if (More) Piece.pop_back();
      if (int64_t(Paragraph.size()) + int64_t(Piece.size()) > kMaxParagraphLength)
        Reader->InvalidValue("text too long");
      Paragraph += Piece;
      if (!More || Reader->EndOfList()) break;
    }
    Total += int64_t(Paragraph.size()) + 2;
    if (Total > MaxInt) Reader->InvalidValue("text too long");
    Paragraphs->push_back(std::move(Paragraph));
  }
  Reader->ReadListEnd();
  Reader->Stage([this, Paragraphs]() -> TReader::TRevert {
    auto Old = std::make_shared<std::vector<std::string>>();
    for (Integer i = 0; i < FMemo->GetParCount(); ++i) Old->push_back(FMemo->getParagraphs(i));
    auto Restore = [this, Old] { RefillParagraphs(*Old); };
    try {
      RefillParagraphs(*Paragraphs);
    } catch (...) {
      Restore();
      throw;
    }
    return Restore;
  });
}

// ---- TRiloParaStrings --------------------------------------------------------

std::string TRiloParaStrings::Get(Integer Index) const { return FMemo->getParagraphs(Index); }

Integer TRiloParaStrings::GetCount() const {
  const Integer Count = FMemo->GetParCount();
  return FMemo->GetParPtr(Count - 1)->Length == 0 ? Count - 1 : Count;
}

void TRiloParaStrings::Put(Integer Index, const std::string& S) { FMemo->setParagraphs(Index, S); }

Integer TRiloParaStrings::Add(const std::string& S) {
  const Integer Last = FMemo->GetParCount() - 1;
  FMemo->setSelStart(FMemo->TextLength);
  if (FMemo->GetParPtr(Last)->Length == 0)
    FMemo->setSelText(S + kCRLF);  // the text keeps ending with a break
  else
    FMemo->setSelText(kCRLF + S);
  return GetCount() - 1;
}

void TRiloParaStrings::Delete(Integer Index) {
  // setSelPar clamps, which would delete the last paragraph instead.
  if (Index < 0 || Index >= FMemo->GetParCount()) throw ERangeError("List index out of bounds");
  FMemo->setSelLength(0);
  FMemo->setSelPar(Index);
  const Integer Par = FMemo->getSelPar();
  const Integer Len = FMemo->GetParPtr(Par)->Length;
  FMemo->setSelLength(Par < FMemo->GetParCount() - 1 ? Len + 2 : Len);
  FMemo->ClearSelection();
}

void TRiloParaStrings::Insert(Integer Index, const std::string& S) {
  FMemo->setSelLength(0);
  if (Index < FMemo->GetParCount()) {
    FMemo->setSelPar(Index);
    FMemo->setSelText(S + kCRLF);
  } else {
    FMemo->setSelStart(FMemo->TextLength);
    FMemo->setSelText(kCRLF + S);
  }
}

// ---- TRiloLinesStrings -------------------------------------------------------

TRiloLinesStrings::TRiloLinesStrings(TRiloMemo* AMemo) : TRiloMemoStrings(AMemo), FLines(new TLinesList) {}

TRiloLinesStrings::~TRiloLinesStrings() { delete FLines; }

std::string TRiloLinesStrings::Get(Integer Index) const { return FMemo->getLines(Index); }

Integer TRiloLinesStrings::GetCount() const {
  FLines->Par = FMemo->GetParPtr(FMemo->GetParCount() - 1);
  const LineInfo* Last = FLines->GetLinesPointer(FLines->GetCount() - 1);
  return Last->Start == Last->Stop ? FMemo->TotalLines - 1 : FMemo->TotalLines;
}

void TRiloLinesStrings::SelectLine(Integer Index) {
  FMemo->setSelLength(0);
  FMemo->setSelLine(Index);
  TRiloNavigator* Caret = FMemo->getCaretNav();
  const LineInfo* Line = Caret->GetNavLines()->GetLinesPointer(Caret->GetParLine());
  FMemo->setSelLength(Line->Stop - Line->Start);
}

void TRiloLinesStrings::Put(Integer Index, const std::string& S) {
  if (Index >= FMemo->TotalLines) return;
  SelectLine(Index);
  FMemo->setSelText(S);
}

void TRiloLinesStrings::Delete(Integer Index) {
  if (Index >= GetCount()) return;
  SelectLine(Index);
  TRiloNavigator* End = FMemo->getSelEndNav();
  if (End->GetOffset() == End->GetPar()->Length) FMemo->setSelLength(FMemo->getSelLength() + 2);
  FMemo->ClearSelection();
}

Integer TRiloLinesStrings::Add(const std::string& S) {
  FMemo->setSelLength(0);
  FMemo->getParaStrings()->Add(S);
  FMemo->setSelStart(FMemo->TextLength);
  return GetCount() - 1;
}

void TRiloLinesStrings::Insert(Integer Index, const std::string& S) {
  if (Index > FMemo->TotalLines) return;
  FMemo->setSelLength(0);
  if (Index < FMemo->TotalLines) {
    FMemo->setSelLine(Index);
    FMemo->setSelText(S + kCRLF);
  } else {
    FMemo->setSelStart(FMemo->TextLength);
    FMemo->setSelText(kCRLF + S);
  }
}
