// The printer component in a form file. Every property is stored, whatever
// its value (a memo reference only when there is a named memo):
//
// | name                    | value                                   |
// |-------------------------|-----------------------------------------|
// | MemoToPrint             | name of a memo of the same owner (none: not stored) |
// | MarginLeft, MarginRight, MarginTop, MarginBottom | inches (float) |
// | LineSpacing             | inches, or a negative multiple of "A"   |
// | Header, Footer          | string                                  |
// | HeaderYPos, FooterYPos  | inches (float)                          |
// | HeaderAlign, FooterAlign | taLeftJustify, taRightJustify, taCenter |
// | HeaderFont.*, FooterFont.* | font properties                      |
// | PlainText               | boolean                                 |
// | PreviewTitle            | string                                  |
//
// MemoToPrint is resolved by Loaded, once every component of the form exists.
#include "accessories/rmprint.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/classes/Filer.h"

namespace {

// Indexed by the alignment's ordinal in both directions, so the order must match TAlignment:
// "taCenter" is found at index 2 and becomes static_cast<TAlignment>(2).
const char* const kAlignments[] = {"taLeftJustify", "taRightJustify", "taCenter"};

// The comparison ignores case. A name outside the table raises EReadError instead of falling back
// to a default alignment.
TAlignment AlignmentOf(const std::string& Ident) {
  for (Byte I = 0; I < 3; ++I)
    if (SameText(Ident, kAlignments[I])) return static_cast<TAlignment>(I);
  throw EReadError("Invalid property value: \"" + Ident + "\" is not an alignment");
}

void DefineSingle(TFiler* Filer, const std::string& Name, std::function<Single()> Get,
                  std::function<void(Single)> Set) {
  // The file's float is narrowed to Single before it reaches the setter, so the property holds the
  // nearest Single to the stored number.
  Filer->DefineProperty(
      Name, [Set](TReader* R) { Set(static_cast<Single>(R->ReadFloat())); },
      [Get](TWriter* W) { W->WriteFloat(Get()); }, true);
}

void DefineText(TFiler* Filer, const std::string& Name, std::function<std::string()> Get,
                std::function<void(const std::string&)> Set) {
  Filer->DefineProperty(
      Name, [Set](TReader* R) { Set(R->ReadString()); }, [Get](TWriter* W) { W->WriteString(Get()); }, true);
}

void DefineAlignment(TFiler* Filer, const std::string& Name, std::function<TAlignment()> Get,
                     std::function<void(TAlignment)> Set) {
  // A value beyond taCenter is written as entry 0, "taLeftJustify", which keeps the index inside
  // the three names.
  Filer->DefineProperty(
      Name, [Set](TReader* R) { Set(AlignmentOf(R->ReadIdent())); },
      [Get](TWriter* W) { W->WriteIdent(kAlignments[Get() <= taCenter ? Get() : 0]); }, true);
}

}  // namespace

// Reading and writing share these definitions. Apart from the memo name and the two fonts, values
// are read through the property setters, so whatever a setter does beyond storing also happens on
// reading.
void TRiloMemoPrinter::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  // Reading only remembers the name, because the memo may come later in the form file. The write
  // callback dereferences FMemoToPrint, so the condition in the last argument has to keep testing
  // for null.
  Filer->DefineProperty(
      "MemoToPrint", [this](TReader* R) { FPendingMemoName = R->ReadIdent(); },
      [this](TWriter* W) { W->WriteIdent(FMemoToPrint->getName()); },
      FMemoToPrint != nullptr && !FMemoToPrint->getName().empty());
  DefineSingle(Filer, "MarginLeft", [this] { return FMarginLeft; }, [this](Single V) { setMarginLeft(V); });
  DefineSingle(Filer, "MarginRight", [this] { return FMarginRight; }, [this](Single V) { setMarginRight(V); });
  // This setter ends in Paginate, which returns at once while there is no laid out copy, so
  // reading the margins in any order is harmless.
  DefineSingle(Filer, "MarginTop", [this] { return FMarginTop; }, [this](Single V) { setMarginTop(V); });
  DefineSingle(Filer, "MarginBottom", [this] { return FMarginBottom; }, [this](Single V) { setMarginBottom(V); });
  // The sign selects the unit in LinePitch: at 600 pixels per inch 0.2 gives 120 pixels, while
  // -1.5 gives one and a half times the height of "A".
  DefineSingle(Filer, "LineSpacing", [this] { return FLineSpacing; }, [this](Single V) { setLineSpacing(V); });
  DefineText(Filer, "Header", [this] { return FHeader; }, [this](const std::string& V) { setHeader(V); });
  DefineText(Filer, "Footer", [this] { return FFooter; }, [this](const std::string& V) { setFooter(V); });
  DefineSingle(Filer, "HeaderYPos", [this] { return FHeaderYPos; }, [this](Single V) { setHeaderYPos(V); });
  DefineSingle(Filer, "FooterYPos", [this] { return FFooterYPos; }, [this](Single V) { setFooterYPos(V); });
  DefineAlignment(Filer, "HeaderAlign", [this] { return FHeaderAlign; }, [this](TAlignment V) { setHeaderAlign(V); });
  DefineAlignment(Filer, "FooterAlign", [this] { return FFooterAlign; }, [this](TAlignment V) { setFooterAlign(V); });
  Filer->DefinePersistent("HeaderFont", FHeaderFont);
  Filer->DefinePersistent("FooterFont", FFooterFont);
  // A changed value frees the print copy, since plain text alters the settings the copy was made
  // with; the next FormatPrint makes a new one.
  Filer->DefineProperty(
      "PlainText", [this](TReader* R) { setPlainText(R->ReadBoolean()); },
      [this](TWriter* W) { W->WriteBoolean(FPlainText); }, true);
  DefineText(Filer, "PreviewTitle", [this] { return FPreviewTitle; },
             [this](const std::string& V) { setPreviewTitle(V); });
}

void TRiloMemoPrinter::Loaded() {
  TComponent::Loaded();
  // With no name pending, a memo already assigned in code is left alone.
  if (FPendingMemoName.empty()) return;
  TComponent* Found = Owner() ? Owner()->FindComponent(FPendingMemoName) : nullptr;
  // A missing owner, an unknown name and a component of another class all end as null here, and so
  // raise the same error.
  auto* Memo = dynamic_cast<TRiloMemo*>(Found);
  if (!Memo) throw EReadError("Invalid property value: \"" + FPendingMemoName + "\" is not a memo of the form");
  // Cleared once resolved, so a further call of Loaded does not assign the memo again.
  FPendingMemoName.clear();
  setMemoToPrint(Memo);
}
