/*
 * Holds the settings, the scope and priority rules, the chaining and the form-file storage of the
 * extended highlighter. Its setters return early on an unchanged value and otherwise end in
 * DesignChange, which re-highlights the attached memos only at design time. Highlighters form a
 * singly linked chain through FSubHighlighter, and PairBaseIn adds up the pair counts along it to
 * find where a highlighter's index range starts. While a form is read the sub-highlighter is known
 * only by name, and Loaded turns the name into a pointer.
 */
#include "highlighters/ExtHighlighter.h"

#include "highlighters/ExtPrepared.h"
#include "highlighters/HighlightInfo.h"
#include "highlighters/RecordTools.h"
#include "platform/Exceptions.h"
#include "platform/classes/Filer.h"

namespace {

const char* const kDefaultSeparators = "\t ,.;";

}  // namespace

TCustomExtHighlighter::TCustomExtHighlighter(TComponent* AOwner) : TRiloHighlighter(AOwner) {
  FStartStopKeys = new TExtStartStopList;
  FKeywords = new TExtKeywordList;
  for (TRiloNavigator*& n : FWork) n = new TRiloNavigator(nullptr);
  FSeparators = TSetOfChar(std::string(kDefaultSeparators));
  FPrepared = std::make_unique<TPrepared>();
}

TCustomExtHighlighter::~TCustomExtHighlighter() {
  delete FKeywords;
  FKeywords = nullptr;
  delete FStartStopKeys;
  // GetPriority and PairIndexSpan test this pointer, so clearing it makes them act as if the table
  // were empty instead of reading a deleted list.
  FStartStopKeys = nullptr;
  for (TRiloNavigator*& n : FWork) {
    delete n;
    n = nullptr;
  }
}

TCustomExtHighlighter::TPrepared& TCustomExtHighlighter::Prepared() { return *FPrepared; }

void TCustomExtHighlighter::DesignChange() {
  // At run time a changed setting does not re-highlight by itself; the caller follows a group of
  // changes with ReApplyKeys. During loading the work is left to Loaded.
  if (IsDesigning() && !IsLoading()) ReApplyKeys();
}

void TCustomExtHighlighter::ReApplyKeys() {
  // A memo may leave the list while it re-highlights (a handler detaching it).
  for (Integer i = 0; i < getMemoCount(); ++i) getMemo(i)->ReApplyKeywords();
}

void TCustomExtHighlighter::setActive(Boolean Value) {
  if (Value == FActive) return;
  FActive = Value;
  DesignChange();
}

void TCustomExtHighlighter::setSubHighlighter(TRiloHighlighter* Value) {
  if (Value == FSubHighlighter) return;
  // Walks the chain that would hang below this highlighter before any field changes, so a refused
  // value leaves the old link intact. With A linked to B, giving B the value A visits A, then B,
  // which is this object, and raises. A highlighter of another class ends the walk.
  for (TRiloHighlighter* h = Value; h;) {
    if (h == this) throw EComponentError("Circular highlighter chain");
    auto* ext = dynamic_cast<TCustomExtHighlighter*>(h);
    h = ext ? ext->FSubHighlighter : nullptr;
  }
  if (FSubHighlighter) RemoveFreeNotification(FSubHighlighter);
  FSubHighlighter = Value;
  // Drops a name still waiting from the form, so that Loaded cannot replace this explicit choice.
  FSubHighlighterName.clear();
  if (Value) FreeNotification(Value);
  DesignChange();
}

void TCustomExtHighlighter::SetSeparators(const std::string& Value) {
  TSetOfChar s;
  for (int c = 0; c <= 26; ++c) s.Include(static_cast<unsigned char>(c));
  for (unsigned char c : Value) s.Include(c);
  if (s == FSeparators) return;
  FSeparators = s;
  DesignChange();
}

void TCustomExtHighlighter::setSeparatorSet(const TSetOfChar& Value) {
  if (Value == FSeparators) return;
  FSeparators = Value;
  DesignChange();
}

std::string TCustomExtHighlighter::GetSeparators() const {
  std::string s;
  // Starts at 27 because SetSeparators adds 0 to 26 by itself. A tab in the set is therefore
  // missing from the string but returns when the string is set again.
  for (int c = 27; c < 256; ++c)
    if (FSeparators.Contains(static_cast<unsigned char>(c))) s.push_back(static_cast<char>(c));
  return s;
}

void TCustomExtHighlighter::setAltFont(Boolean Value) {
  if (Value == FAltFont) return;
  FAltFont = Value;
  DesignChange();
}

void TCustomExtHighlighter::setBackgnd(TColor Value) {
  if (Value == FBackground) return;
  FBackground = Value;
  DesignChange();
}

void TCustomExtHighlighter::setForegnd(TColor Value) {
  if (Value == FForeground) return;
  FForeground = Value;
  DesignChange();
}

void TCustomExtHighlighter::setStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  DesignChange();
}

void TCustomExtHighlighter::setPriority(Integer Value) {
  if (Value == FPriority) return;
  FPriority = Value;
  DesignChange();
}

void TCustomExtHighlighter::setScope(Integer Value) {
  if (Value == FScope) return;
  FScope = Value;
  DesignChange();
}

void TCustomExtHighlighter::Loaded() {
  TRiloHighlighter::Loaded();
  if (!FSubHighlighterName.empty()) {
    // The name is copied and cleared first, so it is used up even when the owner has no such
    // component or it is not a highlighter; the link then stays as it was.
    const std::string name = FSubHighlighterName;
    FSubHighlighterName.clear();
    TComponent* found = Owner() ? Owner()->FindComponent(name) : nullptr;
    if (auto* h = dynamic_cast<TRiloHighlighter*>(found)) setSubHighlighter(h);
  }
  if (IsDesigning()) ReApplyKeys();
}

void TCustomExtHighlighter::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == static_cast<TOperation>(64)) {
    // A click on a span with a context: only the chain may care.
    if (FSubHighlighter) FSubHighlighter->Notification(AComponent, Operation);
    return;
  }
  // Clears the pointer directly, without the setter, because the component is being removed and
  // must not be touched again.
  if (Operation == opRemove && AComponent != nullptr && AComponent == FSubHighlighter) FSubHighlighter = nullptr;
  TRiloHighlighter::Notification(AComponent, Operation);
}

Smallint TCustomExtHighlighter::GetPriority(const DynInfoRec& Info, Integer KeyCount) const {
  if (!(Info.Style & kDynStyled) || Info.Level < 0) return 0;
  // Levels can run past the stack's depth; they all read the slot at kMaxKeyLevel + 1, which keeps
  // the index in bounds.
  const Smallint c = Info.KeyStack[Min(Info.Level, kMaxKeyLevel + 1)];
  if (c >= 0) return kPriorityEverywhere;
  // Strips the region bit and the index base. With KeyCount 5, entry 0x8007 gives 7 - 5 = 2, the
  // third pair of this table. A result outside the table belongs to another highlighter or the
  // memo, and counts as priority 0.
  const Integer i = (c & 0x7FFF) - KeyCount;
  if (!FStartStopKeys || i < 0 || i >= FStartStopKeys->Count) return 0;
  return FStartStopKeys->ExtItems(i)->Priority;
}

Boolean TCustomExtHighlighter::Accepts(Smallint Scope, Smallint Priority, const DynInfoRec& E, Integer KeyCount,
                                       Boolean StartKey) const {
  if (Priority == kPriorityEverywhere) return true;
  // A scope 0 entry has to beat the priority in force strictly: priority 1 wins in plain text,
  // where GetPriority gives 0, while priority 0 goes on to the scope test below.
  if (Scope == 0 && Priority > GetPriority(E, KeyCount)) return true;
  if (Scope != RecordContext(E)) return false;
  // Even with a matching context, a start key of scope 0 cannot open inside a styled record unless
  // its priority already won above. Keywords have no such limit.
  return !StartKey || Scope != 0 || !(E.Style & kDynStyled);
}

Integer TCustomExtHighlighter::PairIndexSpan() const { return FStartStopKeys ? FStartStopKeys->Count : 0; }

// Region entries carry the pair index base of the parse: the memo's pairs and
// the pair indexes of the highlighters before this one in the memo's chain.
// Outside a chain (a highlighter called directly) the caller's base is used.
Integer TCustomExtHighlighter::PairBaseIn(TRiloHighlightMemo& Memo, Integer Fallback) const {
  // If the memo has 4 pairs and the first highlighter 3, the second highlighter's base is 4 + 3 =
  // 7. A memo without a pair list starts at 0.
  Integer base = Memo.getStartStopKeys() ? Memo.getStartStopKeys()->Count : 0;
  for (TRiloHighlighter* h = Memo.getHighlighter(); h;) {
    if (h == this) return base;
    auto* ext = dynamic_cast<TCustomExtHighlighter*>(h);
    if (!ext) break;
    base += ext->PairIndexSpan();
    h = ext->FSubHighlighter;
  }
  return Fallback;
}

void TCustomExtHighlighter::DefineSeparatorsProperty(TFiler* Filer) {
  // Compares sets, not strings: passing even the default string to SetSeparators adds the control
  // characters, so the result differs and is stored.
  const bool differs = !(FSeparators == TSetOfChar(std::string(kDefaultSeparators)));
  Filer->DefineProperty(
      "Separators", [this](TReader* R) { SetSeparators(R->ReadString()); },
      [this](TWriter* W) { W->WriteString(GetSeparators()); }, differs);
}

void TCustomExtHighlighter::DefineSubHighlighterProperty(TFiler* Filer) {
  // The link is filed by name, so a sub-highlighter without one cannot be written and the property
  // is left out.
  const bool stored = FSubHighlighter != nullptr && !FSubHighlighter->getName().empty();
  Filer->DefineProperty(
      "SubHighlighter",
      [this](TReader* R) {
        // Only the name is kept, since the component it refers to may come later in the form;
        // Loaded looks it up.
        FSubHighlighterName = R->ReadIdent();
      },
      [this](TWriter* W) { W->WriteIdent(FSubHighlighter->getName()); }, stored);
}

void TCustomExtHighlighter::DefineActiveProperty(TFiler* Filer) {
  Filer->DefineBoolean(
      "Active", [this] { return FActive; }, [this](bool v) { setActive(v); }, true);
}

// None of these declares a default, so all are stored; the separators are
// stored when they differ from the constructor's set (reading the string adds
// the characters 0 to 26, so the constructor's set must not go through it).
void TCustomExtHighlighter::DefineAttributeGroup(TFiler* Filer) {
  Filer->DefineProperty(
      "AltFont", [this](TReader* R) { setAltFont(R->ReadBoolean()); },
      [this](TWriter* W) { W->WriteBoolean(FAltFont); }, true);
  Filer->DefineProperty(
      "Background", [this](TReader* R) { setBackgnd(R->ReadInteger()); },
      [this](TWriter* W) { W->WriteInteger(FBackground); }, true);
  Filer->DefineProperty(
      "ContextNum", [this](TReader* R) { setContextNum(static_cast<Smallint>(R->ReadInteger())); },
      [this](TWriter* W) { W->WriteInteger(FContextNum); }, true);
  Filer->DefineProperty(
      "Foreground", [this](TReader* R) { setForegnd(R->ReadInteger()); },
      [this](TWriter* W) { W->WriteInteger(FForeground); }, true);
  DefineSeparatorsProperty(Filer);
  // The style is filed as a set of names, so it does not depend on the numeric values of the style
  // bits.
  Filer->DefineProperty(
      "Style", [this](TReader* R) { setStyle(FontStylesFromNames(R->ReadSet())); },
      [this](TWriter* W) { W->WriteSet(FontStyleNames(FStyle)); }, true);
  Filer->DefineProperty(
      "Scope", [this](TReader* R) { setScope(R->ReadInteger()); }, [this](TWriter* W) { W->WriteInteger(FScope); },
      true);
  Filer->DefineProperty(
      "Priority", [this](TReader* R) { setPriority(R->ReadInteger()); },
      [this](TWriter* W) { W->WriteInteger(FPriority); }, true);
}

void TExtHighlighter::DefineProperties(TFiler* Filer) {
  TCustomExtHighlighter::DefineProperties(Filer);
  DefineActiveProperty(Filer);
  // Both tables are filed as nested objects that define their own contents, so their entry formats
  // are kept in the list classes.
  Filer->DefinePersistent("Keywords", FKeywords);
  Filer->DefinePersistent("StartStopKeys", FStartStopKeys);
  DefineSeparatorsProperty(Filer);
  DefineSubHighlighterProperty(Filer);
}
