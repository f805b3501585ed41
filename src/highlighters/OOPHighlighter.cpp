/*
 * Ties the attribute sets a user edits to the keyword table, the start/stop pairs and an internal
 * number highlighter. A change of one set reaches HighlightChange, which copies its look to the
 * entries that follow it; the two keyword groups go through a comparison with the values last
 * applied, so that formats given to single keywords survive. While a form loads these
 * notifications are ignored, and Loaded then brings all tables up to date in one go. Highlighting
 * runs the inherited pass first and the number pass over its result, with two callbacks deciding
 * by context which keywords and numbers count.
 */
#include "highlighters/OOPHighlighter.h"

#include "highlighters/RecordTools.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Colors.h"

namespace {

constexpr Byte kFormatMarker = 0x80;  // a keyword format read from a form file, kept by Loaded

THighlightInfo* MakeSet(Boolean AltFont, Byte Style, TColor Background, TColor Foreground) {
  return new THighlightInfo(AltFont, TFontStyles::FromBits(Style), Background, Foreground);
}

}  // namespace

TOOPHighlighter::TOOPHighlighter(TComponent* AOwner) : TCustomExtHighlighter(AOwner) {
  // Each applied set starts with the same values as its group, so the first comparison sees only
  // real changes.
  FKeywordsOOP = MakeSet(false, kStyleBold, -1, -1);
  FAppliedOOP = MakeSet(false, kStyleBold, -1, -1);
  FKeywordsASM = MakeSet(false, kStyleBold, clYellow, -1);
  FAppliedASM = MakeSet(false, kStyleBold, clYellow, -1);
  FASMHighlight = MakeSet(false, 0, -1, clPurple);
  FStrings = MakeSet(false, kStyleItalic, clSilver, clBlack);
  FCommentSingleLine = MakeSet(false, kStyleItalic, -1, clBlue);
  FCommentBrace = MakeSet(false, kStyleItalic, -1, clNavy);
  FCommentParAst = MakeSet(false, kStyleItalic, -1, clGreen);
  FDirectives = MakeSet(false, kStyleItalic, clTeal, clWhite);
  FNumbersInfo = MakeSet(false, 0, -1, clRed);
  // FAppliedOOP and FAppliedASM are left out because they are only snapshots: HighlightChange has
  // no branch for them.
  for (THighlightInfo* info : {FKeywordsOOP, FKeywordsASM, FASMHighlight, FStrings, FCommentSingleLine,
                               FCommentBrace, FCommentParAst, FDirectives, FNumbersInfo})
    info->OnChange = [this](TObject* Sender) { HighlightChange(Sender); };
  FOOPKeywords = new TOOPKeywordList(this);
  FSeparators = OOPDelimiters;
  FillTables();
  OnKeyword = [this](TObject* Sender, TRiloNavigator* StartKey, TRiloNavigator* StopKey, Integer KIndex,
                     Boolean& Accept) { GetKeywordConfirmation(Sender, StartKey, StopKey, KIndex, Accept); };

  FNumberHighlighter = new TNumberHighlighter(this);
  FNumberHighlighter->setSeparatorSet(OOPDelimiters);
  FNumberHighlighter->setForegnd(clRed);
  // The record of a marked number thus has scope value 5, which GetNumberConfirmation refuses, so
  // text under such a record is not marked again.
  FNumberHighlighter->setContextNum(5);
  FNumberHighlighter->OnQueryHilit = [this](TObject* Sender, Smallint Scope, Boolean& DoHilit) {
    GetNumberConfirmation(Sender, Scope, DoHilit);
  };
}

TOOPHighlighter::~TOOPHighlighter() {
  for (THighlightInfo* info : {FKeywordsOOP, FAppliedOOP, FKeywordsASM, FAppliedASM, FASMHighlight, FStrings,
                               FCommentSingleLine, FCommentBrace, FCommentParAst, FDirectives, FNumbersInfo})
    delete info;
  delete FOOPKeywords;
  delete FNumberHighlighter;  // leaves this owner's list on the way
  FNumberHighlighter = nullptr;
}

// The order matters: the number pass tests the records around each number, so the strings,
// comments and asm blocks must be marked before it runs.
void TOOPHighlighter::ApplyKeywordsList(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) {
  TCustomExtHighlighter::ApplyKeywordsList(Start, Stop, KeyCount);
  FNumberHighlighter->ApplyKeywordsList(Start, Stop, KeyCount);
}

void TOOPHighlighter::GetKeywordConfirmation(TObject*, TRiloNavigator* StartKey, TRiloNavigator*, Integer KIndex,
                                             Boolean& Accept) {
  // Keywords outside the two cases below keep the Accept value the caller passed in.
  if (KIndex >= 74 && KIndex <= 79) {
    // implements, index, nodefault, read, stored, write: keywords only inside
    // another region, the property declaration in practice.
    Accept = IsKeyOrRegion(*StartKey->GetpDynInfo());
  } else if (KIndex == kFirstAsmKeyword) {
    // ASM only where it opens the asm block.
    const Integer k = StartKey->GetDynNb();
    // Accepted when the last record before the key starts exactly at the key: with that record at
    // offset 10, ASM at 10 passes and ASM at 25 does not. The test k > 0 must come first, since
    // without a preceding record the index would be -1.
    Accept = k > 0 && StartKey->GetOffset() == StartKey->GetPar()->Dyns[k - 1].Start;
  }
}

// Replaces the answer OkContext got by comparing with its own Scope, so that property has no
// effect on the internal number highlighter. An application's record (-32768) is refused as well.
void TOOPHighlighter::GetNumberConfirmation(TObject*, Smallint Scope, Boolean& DoHilit) {
  // Numbers in ordinary code and inside asm blocks only.
  DoHilit = Scope == 0 || Scope == 6;
}

const THighlightInfo* TOOPHighlighter::GroupOf(Integer Index) const {
  return Index < kFirstAsmKeyword ? FKeywordsOOP : FKeywordsASM;
}

// Changes only the style and colours of the pair; its other settings stay. A pair number past the
// end of the table is ignored.
void TOOPHighlighter::SetPairLook(Integer Pair, const THighlightInfo* Info) {
  if (Pair >= FStartStopKeys->Count) return;
  StartStopInfo& p = FStartStopKeys->ExtItems(Pair)->Info;
  p.Style = Info->RecordStyle();
  p.Backgnd = Info->getBackground();
  p.Foregnd = Info->getForeground();
}

// Returns true when nothing differs or no dialog is installed. The style is compared first, so a
// change of both style and colour asks about the style only.
Boolean TOOPHighlighter::ConfirmGroupChange(THighlightInfo* Group, THighlightInfo* Applied, const std::string& Name) {
  std::string what;
  if (Group->getAltFont() != Applied->getAltFont() || !(Group->getStyle() == Applied->getStyle()))
    what = "the style ";
  else if (Group->getBackground() != Applied->getBackground() || Group->getForeground() != Applied->getForeground())
    what = "the color ";
  if (what.empty() || !ConfirmChange) return true;
  if (ConfirmChange("Are you sure you want to change " + what + "of all your " + Name + " keywords?")) return true;
  // Refused: the set takes back the values last applied, without a notification.
  TNotifyEvent saved = std::move(Group->OnChange);
  // Cleared explicitly, because moving the handler out does not guarantee that it is left empty.
  Group->OnChange = nullptr;
  Group->Assign(Applied);
  Group->OnChange = std::move(saved);
  return false;
}

// Style bits the change turned on are set and those it turned off cleared in
// every keyword of the group; colours and the alternate font follow only where
// they changed, so individual formats survive what the change did not touch.
void TOOPHighlighter::ApplyGroupChange(THighlightInfo* Group, THighlightInfo* Applied, Integer First, Integer Last) {
  // With old style 0x01 and new style 0x02, on is 0x02 and off is 0x01; a keyword with its own
  // style 0x05 becomes 0x06 and keeps its extra bit 0x04.
  const Byte oldStyle = Applied->RecordStyle();
  const Byte newStyle = Group->RecordStyle();
  const Byte on = static_cast<Byte>(newStyle & ~oldStyle);
  const Byte off = static_cast<Byte>(oldStyle & ~newStyle);
  const bool bgChanged = Group->getBackground() != Applied->getBackground();
  const bool fgChanged = Group->getForeground() != Applied->getForeground();
  FKeywords->BeginUpdate();
  for (Integer i = First; i <= Last && i < FKeywords->GetCount(); ++i) {
    TExtKeywordInfo info = FKeywords->GetKeyInfo(i);
    info.Style = static_cast<Byte>((info.Style | on) & ~off);
    if (bgChanged) info.Backgnd = Group->getBackground();
    if (fgChanged) info.Foregnd = Group->getForeground();
    FKeywords->SetKeyInfo(i, info);
  }
  FKeywords->EndUpdate();
  // The snapshot follows only after the differences have been used. If it stayed behind, the next
  // change would be compared with outdated values and would overwrite individual formats again.
  TNotifyEvent none;
  std::swap(Applied->OnChange, none);
  Applied->Assign(Group);
  std::swap(Applied->OnChange, none);
}

void TOOPHighlighter::HighlightChange(TObject* Sender) {
  // While loading, the sets change one property at a time, so the work is left to Loaded, which
  // sets FApplying to get past this test.
  if (IsLoading() && !FApplying) return;
  if (Sender == FKeywordsOOP) {
    // A refusal leaves at once, so neither the keyword table nor the text is touched.
    if (IsDesigning() && !ConfirmGroupChange(FKeywordsOOP, FAppliedOOP, "OOP")) return;
    ApplyGroupChange(FKeywordsOOP, FAppliedOOP, 0, kFirstAsmKeyword - 1);
  } else if (Sender == FKeywordsASM) {
    if (IsDesigning() && !ConfirmGroupChange(FKeywordsASM, FAppliedASM, "ASM")) return;
    // The open upper limit is cut off by the keyword count in ApplyGroupChange.
    ApplyGroupChange(FKeywordsASM, FAppliedASM, kFirstAsmKeyword, MaxInt - 1);
  } else if (Sender == FASMHighlight) {
    SetPairLook(kAsmPair, FASMHighlight);
  } else if (Sender == FStrings) {
    // Strings, directives and each kind of comment own two pairs numbered five apart (1 and 6, 2
    // and 7, up to 5 and 10); both need the same look.
    SetPairLook(1, FStrings);
    SetPairLook(6, FStrings);
  } else if (Sender == FCommentSingleLine) {
    SetPairLook(2, FCommentSingleLine);
    SetPairLook(7, FCommentSingleLine);
  } else if (Sender == FDirectives) {
    SetPairLook(3, FDirectives);
    SetPairLook(8, FDirectives);
  } else if (Sender == FCommentBrace) {
    SetPairLook(4, FCommentBrace);
    SetPairLook(9, FCommentBrace);
  } else if (Sender == FCommentParAst) {
    SetPairLook(5, FCommentParAst);
    SetPairLook(10, FCommentParAst);
  } else if (Sender == FNumbersInfo) {
    // Numbers have no entry in the pair table, so their look goes straight to the internal
    // highlighter; its context number stays 5.
    FNumberHighlighter->setBackgnd(FNumbersInfo->getBackground());
    FNumberHighlighter->setForegnd(FNumbersInfo->getForeground());
    FNumberHighlighter->setStyle(FNumbersInfo->getStyle());
    FNumberHighlighter->setAltFont(FNumbersInfo->getAltFont());
  }
  // At run time only the tables change here; the keys are not applied again.
  if (IsDesigning() && !IsLoading()) ReApplyKeys();
}

void TOOPHighlighter::Loaded() {
  // The loaded group values become the baseline. Otherwise the snapshots would still hold the
  // constructor's values, and the next change would count everything loaded as new.
  for (auto [group, applied] : {std::pair{FKeywordsOOP, FAppliedOOP}, std::pair{FKeywordsASM, FAppliedASM}}) {
    TNotifyEvent none;
    std::swap(applied->OnChange, none);
    applied->Assign(group);
    std::swap(applied->OnChange, none);
  }
  FKeywords->BeginUpdate();
  for (Integer i = 0; i < FKeywords->GetCount(); ++i) {
    TExtKeywordInfo info = FKeywords->GetKeyInfo(i);
    // A format read from the form keeps its values and only loses the mark, for example 0x82
    // becomes 0x02. Every other keyword is reset to its group's look, with context 1 below index
    // 80 and 7 from there on.
    if (info.Style & kFormatMarker) {
      info.Style = static_cast<Byte>(info.Style & ~kFormatMarker);
    } else {
      const THighlightInfo* group = GroupOf(i);
      info.Options = kWoWholeWordsOnly;
      info.Style = group->RecordStyle();
      info.ContextNumber = i < kFirstAsmKeyword ? 1 : 7;
      info.Cursor = 0;
      info.Backgnd = group->getBackground();
      info.Foregnd = group->getForeground();
    }
    FKeywords->SetKeyInfo(i, info);
  }
  FKeywords->EndUpdate();
  // The two keyword groups are missing from this list because the loop above has already given
  // their keywords the loaded look.
  FApplying = true;
  for (THighlightInfo* info : {FASMHighlight, FStrings, FCommentSingleLine, FCommentBrace, FCommentParAst, FNumbersInfo,
                               FDirectives})
    HighlightChange(info);
  FApplying = false;
  TCustomExtHighlighter::Loaded();
}

void TOOPHighlighter::DefineProperties(TFiler* Filer) {
  TCustomExtHighlighter::DefineProperties(Filer);
  Filer->DefinePersistent("KeywordsOOP", FKeywordsOOP);
  Filer->DefinePersistent("KeywordsASM", FKeywordsASM);
  Filer->DefinePersistent("ASMHighlight", FASMHighlight);
  Filer->DefinePersistent("Strings", FStrings);
  Filer->DefinePersistent("CommentSingleLine", FCommentSingleLine);
  Filer->DefinePersistent("CommentBrace", FCommentBrace);
  Filer->DefinePersistent("CommentParAst", FCommentParAst);
  Filer->DefinePersistent("Directives", FDirectives);
  Filer->DefinePersistent("Numbers", FNumbersInfo);
  Filer->DefinePersistent("Keywords", FOOPKeywords);
  DefineSubHighlighterProperty(Filer);
  // Formats may be read before or after the attribute sets: changes of the sets are ignored during
  // loading, and the mark set by SetFormat carries each format through to Loaded.
  Filer->DefineProperty(
      "ModFormats", [this](TReader* R) { ReadModFormats(R); }, [this](TWriter* W) { WriteModFormats(W); }, true);
}
