/*
 * Finds addresses in paragraph text, lays a styled span over each accepted one and opens it on a
 * left click. ApplyKeywordsList cuts the requested stretch into paragraphs; ScanParagraph matches
 * prefixes, widens to the separators, tests nesting and context and has the memo place the span. A
 * span's context is FBaseContext plus the prefix index, and Notification subtracts the base again
 * to choose the launch prefix. Changes to the attribute sets, scope or priority end in
 * HighlightChange, which acts at design time once loading is over.
 */
#include "highlighters/URLHighlighter.h"

#include <cstring>

#include "editing/Rilomemo.h"
#include "highlighters/HighlightInfo.h"
#include "highlighters/RecordTools.h"
#include "highlighters/URLLauncher.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Colors.h"

// Prefixes must be upper case, because matching folds the text and not the key. The index enters
// span contexts and the cases of URLLaunchPrefix, so inserting a row in the middle shifts both.
// The longest prefix has 11 characters; a longer one would also need a larger kSearchReach.
const URLRecord URLPrefixes[kURLPrefixCount] = {
    {"HTTP://", urlWeb, true},      {"WWW.", urlWeb, true},        {"MAILTO:", urlEmail, true},
    {"@", urlEmail, false},         {"NEWS:", urlNNTP, true},      {"NNTP://", urlNNTP, true},
    {"FTP://", urlFile, true},      {"FTP.", urlFile, true},       {"GOPHER://", urlOther, true},
    {"GOPHER.", urlOther, true},    {"TELNET://", urlOther, true}, {"TN3270://", urlOther, true},
    {"WAIS://", urlOther, true},    {"PROSPERO://", urlOther, true}, {"HTTPS://", urlWeb, true},
};

// The cases are table indices of prefixes that carry no scheme of their own; the others are
// already complete as typed.
const char* URLLaunchPrefix(Integer Index) {
  switch (Index) {
    case 1: return "http://";
    case 3: return "mailto:";
    case 7: return "ftp://";
    case 9: return "gopher://";
    default: return "";
  }
}

// Full stops, commas and parentheses are not separators, so one that directly follows an address
// becomes part of it.
bool IsURLSeparator(Char C) {
  switch (C) {
    case 9: case ' ': case '"': case '\'': case ';': case '<': case '>': case '{': case '}': return true;
    default: return false;
  }
}

namespace URLHighlight {

THighlightInfo::THighlightInfo(TFontStyles Style, TColor Background, TColor Foreground, TCursor Cursor)
    : FStyle(Style), FBackground(Background), FForeground(Foreground), FCursor(Cursor) {}

void THighlightInfo::Changed() {
  if (OnChange) OnChange(this);
}

void THighlightInfo::setAltFont(Boolean Value) {
  // An unchanged value returns early, here and in the setters below, so that the owner is not
  // asked to highlight again for nothing.
  if (Value == FAltFont) return;
  FAltFont = Value;
  Changed();
}

void THighlightInfo::setStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void THighlightInfo::setBackground(TColor Value) {
  if (Value == FBackground) return;
  FBackground = Value;
  Changed();
}

void THighlightInfo::setForeground(TColor Value) {
  if (Value == FForeground) return;
  FForeground = Value;
  Changed();
}

// Writes the fields directly, since going through the setters could raise OnChange up to four
// times. The event also comes when all values were equal, but not on self-assignment.
void THighlightInfo::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<THighlightInfo*>(Source);
  if (!src) return TPersistent::Assign(Source);
  if (src == this) return;
  FAltFont = src->FAltFont;
  FStyle = src->FStyle;
  FBackground = src->FBackground;
  FForeground = src->FForeground;
  Changed();
}

// Reading goes through the setters, so loaded values raise OnChange too; the highlighter ignores
// it while it is loading. The names are the keys in saved streams, and renaming one cuts it off
// from stored values.
void THighlightInfo::DefineProperties(TFiler* Filer) {
  Filer->DefineProperty(
      "AltFont", [this](TReader* R) { setAltFont(R->ReadBoolean()); },
      [this](TWriter* W) { W->WriteBoolean(FAltFont); }, true);
  Filer->DefineProperty(
      "Style", [this](TReader* R) { setStyle(FontStylesFromNames(R->ReadSet())); },
      [this](TWriter* W) { W->WriteSet(FontStyleNames(FStyle)); }, true);
  Filer->DefineProperty(
      "Background", [this](TReader* R) { setBackground(R->ReadInteger()); },
      [this](TWriter* W) { W->WriteInteger(FBackground); }, true);
  Filer->DefineProperty(
      "Foreground", [this](TReader* R) { setForeground(R->ReadInteger()); },
      [this](TWriter* W) { W->WriteInteger(FForeground); }, true);
  Filer->DefineProperty(
      "Cursor", [this](TReader* R) { setCursor(static_cast<TCursor>(R->ReadInteger())); },
      [this](TWriter* W) { W->WriteInteger(FCursor); }, true);
}

}  // namespace URLHighlight

namespace {

using TURLInfo = URLHighlight::THighlightInfo;

// The caller owns the result; the highlighter's destructor deletes its five sets.
TURLInfo* MakeSet(Byte Style, TColor Background, TColor Foreground) {
  return new TURLInfo(TFontStyles::FromBits(Style), Background, Foreground, crHandPoint);
}

}  // namespace

TURLHighlighter::TURLHighlighter(TComponent* AOwner) : TRiloHighlighter(AOwner) {
  FWebURL = MakeSet(kStyleUnderline, -1, clBlue);
  FEmailURL = MakeSet(kStyleUnderline, -1, clGreen);
  FNNTP_URL = MakeSet(kStyleUnderline, -1, clRed);
  FFileURL = MakeSet(kStyleUnderline, -1, clFuchsia);
  FOtherURL = MakeSet(kStyleItalic, clInfoBk, clSilver);
  for (TURLInfo* info : {FWebURL, FEmailURL, FNNTP_URL, FFileURL, FOtherURL})
    info->OnChange = [this](TObject* Sender) { HighlightChange(Sender); };
  // Created without a memo; TBoundNavigators lends them one for the length of each
  // ApplyKeywordsList call. The loop variable is a reference so that the array itself is filled.
  for (TRiloNavigator*& n : FWork) n = new TRiloNavigator(nullptr);
}

TURLHighlighter::~TURLHighlighter() {
  for (TURLInfo* info : {FWebURL, FEmailURL, FNNTP_URL, FFileURL, FOtherURL}) delete info;
  for (TRiloNavigator*& n : FWork) {
    delete n;
    n = nullptr;
  }
}

URLHighlight::THighlightInfo* TURLHighlighter::InfoFor(TURLType Type) const {
  switch (Type) {
    case urlWeb: return FWebURL;
    case urlEmail: return FEmailURL;
    case urlNNTP: return FNNTP_URL;
    case urlFile: return FFileURL;
    default: return FOtherURL;
  }
}

void TURLHighlighter::setScope(Integer Value) {
  if (Value == FScope) return;
  FScope = Value;
  HighlightChange(nullptr);
}

void TURLHighlighter::setPriority(Boolean Value) {
  if (Value == FPriority) return;
  FPriority = Value;
  HighlightChange(nullptr);
}

void TURLHighlighter::HighlightChange(TObject*) {
  // At run time a changed attribute does not touch existing spans; the application has to reapply
  // the keywords itself. While loading, each property read would otherwise cause a pass, so Loaded
  // makes a single one at the end.
  if (!IsDesigning() || IsLoading()) return;
  for (Integer i = 0; i < getMemoCount(); ++i) getMemo(i)->ReApplyKeywords();
}

void TURLHighlighter::Loaded() {
  // Must come first: HighlightChange returns without effect as long as IsLoading still holds.
  TRiloHighlighter::Loaded();
  HighlightChange(nullptr);
}

void TURLHighlighter::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation != TRiloMemo::kListenerNotification) return TRiloHighlighter::Notification(AComponent, Operation);
  auto* memo = dynamic_cast<TRiloMemo*>(AComponent);
  if (!memo || !FLaunchURLs) return;
  const TMessage& m = memo->getLastMessage();
  if (m.Msg != kLeftClickMessage || m.LParam == 0) return;
  // Taken in 64 bits so that the difference cannot wrap. With the base at 1024, a context of 1027
  // gives index 3, and "mailto:" goes in front of the text.
  const int64_t index = int64_t(m.WParam) - int64_t(FBaseContext);
  // A context outside the base and the 14 numbers after it does not come from this table, so the
  // click is left alone.
  if (index < 0 || index >= kURLPrefixCount) return;
  // The memo hands the span's text as a std::string that lives while it notifies.
  const std::string text = *reinterpret_cast<const std::string*>(m.LParam);
  // An address that cannot be opened is ignored.
  OpenURL(URLLaunchPrefix(Integer(index)) + text);
}

void TURLHighlighter::ApplyKeywordsList(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) {
  TRiloHighlightMemo& memo = MemoOf(Start);
  // Exchanges the local pointers, so the caller's navigators may come in either order.
  if (Stop->Pos < Start->Pos) std::swap(Start, Stop);
  const Integer sp = Start->GetParNb();
  const Integer ep = Stop->GetParNb();
  // Offsets are read before any span is placed, because placing one changes the records the
  // navigators' cached indices refer to.
  const Integer startOff = Start->GetOffset();
  const Integer stopOff = Stop->GetOffset();
  TBoundNavigators bound(&memo, FWork[0], FWork[1]);
  for (Integer i = sp; i <= ep; ++i) {
    ParInfo* par = memo.GetParPtr(i);
    ScanParagraph(memo, i, i == sp ? Min(startOff, par->Length) : 0, i == ep ? Min(stopOff, par->Length) : par->Length,
                  KeyCount);
  }
  // The scan may have inserted or removed records, so the cached record and line indices no longer
  // hold.
  Start->DynNb = Stop->DynNb = kInvalid;
  Start->ParLine = Stop->ParLine = kInvalid;
}

// Walks the paragraph from left to right and tries the table at each position. An address is taken
// whole even where it reaches beyond From or To, so typing in its middle still restyles all of it.
void TURLHighlighter::ScanParagraph(TRiloHighlightMemo& Memo, Integer ParNb, Integer From, Integer To,
                                    Integer KeyCount) {
  ParInfo* P = Memo.GetParPtr(ParNb);
  const Integer len = P->Length;
  if (len == 0) return;
  const Integer parStart = Memo.ParStart(ParNb);
  // The window is clipped to the paragraph: From 20, To 30 and a length of 35 give 8 to 35.
  const Integer ws = From - Min(From, kSearchReach);
  const Integer we = To + Min(kSearchReach, len - To);
  PCChar text = P->Text;
  TFoldedText up(Memo, P, ParNb, ws, we - ws);
  bool marked = false;

  Integer p = ws;
  while (p <= To && p < we) {
    // The first entry whose prefix stands at p.
    Integer e = -1;
    Integer plen = 0;
    for (Integer k = 0; k < kURLPrefixCount && e < 0; ++k) {
      const URLRecord& r = URLPrefixes[k];
      const Integer n = Integer(std::strlen(r.Prefix));
      // Passes over prefixes that end before From; one ending exactly at From is still tried,
      // since new text there may complete an address.
      if (p + n < From || p + n > we) continue;
      if (!up.Matches(p, r.Prefix, n)) continue;
      // A word-beginning prefix needs the paragraph start or a separator before it; "@" needs the
      // opposite, some character of a name.
      if (r.BeginsWord ? !(p == 0 || IsURLSeparator(text[p - 1])) : (p == 0 || IsURLSeparator(text[p - 1]))) continue;
      // A bare prefix is no address. As p is at most To and a prefix has at most 11 characters, p
      // + n can reach the window's end only where that is also the paragraph's end.
      if (p + n >= we || IsURLSeparator(text[p + n])) continue;
      e = k;
      plen = n;
    }
    if (e < 0) {
      ++p;
      continue;
    }
    const URLRecord& r = URLPrefixes[e];
    Integer begin = p;
    // For "joe@host" p is 3 and begin goes back to 0; the loop below then carries end to 8. It may
    // leave the folded window, so it reads the raw text.
    if (!r.BeginsWord)
      while (begin > 0 && !IsURLSeparator(text[begin - 1])) --begin;
    Integer end = begin + plen;
    while (end < len && !IsURLSeparator(text[end])) ++end;

    // Acceptance.
    const Integer afterBegin = FirstRecordFrom(P, begin, true);
    // Without priority, a record strictly between begin and end turns the address down, since the
    // span would cover other highlighting.
    bool ok = FPriority || afterBegin >= P->DynCount || P->Dyns[afterBegin].Start >= end;
    const DynInfoRec R = *P->DynBefore(afterBegin);
    const Integer levelAtPrefix = RecordLevel(*P->DynBefore(FirstRecordFrom(P, begin + plen)));
    // The new span sits one level above what holds at the prefix, and that level must still have a
    // KeyStack entry. Plain text counts as -1, so a span there gets level 0.
    ok = ok && RecordLevel(R) < kMaxKeyLevel && levelAtPrefix + 1 <= kMaxKeyLevel;
    // This highlighter's span over the same address is already in place.
    if (ok && RecordLevel(R) >= 0 && afterBegin > 0 && R.Start == begin && OwnEntry(R) == Smallint(KeyCount + e) &&
        R.StartKeyLen == Byte(end - begin))
      ok = false;
    if (ok) {
      const Smallint c = static_cast<Smallint>(RecordContext(R));
      // A handler in OnURL replaces both the priority and the scope test here, but it is not asked
      // about an address already turned down above.
      ok = OnURL ? OnURL(this, c, r.URLType) : (FPriority || c == FScope);
    }
    if (!ok) {
      // Moves on by a single character, so another prefix further along the same word still gets
      // its chance.
      ++p;
      continue;
    }
    const TURLInfo* I = InfoFor(r.URLType);
    // Starts from the state in force just before end, so the KeyStack entries of enclosing regions
    // are carried over.
    DynInfoRec rec = *P->DynBefore(FirstRecordFrom(P, end));
    // Level is set before KeyStack because it selects the entry written next.
    rec.Level = static_cast<Shortint>(levelAtPrefix + 1);
    rec.KeyStack[rec.Level] = static_cast<Smallint>(KeyCount + e);
    // Both dynamic bits are needed: without them RecordLevel gives -1, and a later scan would not
    // recognise the span as its own.
    rec.Style = static_cast<Byte>(I->getStyle().Bits_() | (I->getAltFont() ? kStyleAltFont : 0) | kDynStyled | kDynRegion);
    rec.Backgnd = I->getBackground();
    rec.Foregnd = I->getForeground();
    rec.Cursor = I->getCursor();
    rec.Context = FBaseContext + e;
    // The whole address counts as opening and as closing key. The test for a span already in place
    // compares this length, so an address that has grown or shrunk is marked again.
    rec.StartKeyLen = static_cast<Byte>(end - begin);
    rec.StopKeyLen = static_cast<Byte>(end - begin);
    PlaceNavAfterRecords(FWork[0], P, ParNb, parStart, begin);
    PlaceNav(FWork[1], P, ParNb, parStart, end);
    Memo.SetDynStyleP(FWork[0], FWork[1], rec, true, true);
    // Fetched again so that the following searches work on the paragraph as the memo left it.
    P = Memo.GetParPtr(ParNb);
    marked = true;
    p = end;
  }
  if (!marked) return;
  // Navigators of the memo standing in this paragraph may hold record indices from before the
  // change; resetting them forces a new lookup. Empty list entries are passed over.
  for (Integer i = 0; i < Memo.NavList->Count(); ++i) {
    auto* nav = static_cast<TRiloNavigator*>(Memo.NavList->Get(i));
    if (nav && nav->Par == P) {
      nav->DynNb = kInvalid;
      nav->ParLine = kInvalid;
    }
  }
}

// OnURL is not streamed and has to be set in code. BaseContext is stored without highlighting
// again, so spans already placed keep their old numbers until the next scan.
void TURLHighlighter::DefineProperties(TFiler* Filer) {
  TRiloHighlighter::DefineProperties(Filer);
  Filer->DefineProperty(
      "BaseContext", [this](TReader* R) { setBaseContext(R->ReadInteger()); },
      [this](TWriter* W) { W->WriteInteger(FBaseContext); }, true);
  Filer->DefinePersistent("WebURL", FWebURL);
  Filer->DefinePersistent("EmailURL", FEmailURL);
  Filer->DefinePersistent("NNTP_URL", FNNTP_URL);
  Filer->DefinePersistent("FileURL", FFileURL);
  Filer->DefinePersistent("OtherURL", FOtherURL);
  Filer->DefineProperty(
      "LaunchURLs", [this](TReader* R) { setLaunchURLs(R->ReadBoolean()); },
      [this](TWriter* W) { W->WriteBoolean(FLaunchURLs); }, true);
  Filer->DefineProperty(
      "Scope", [this](TReader* R) { setScope(R->ReadInteger()); }, [this](TWriter* W) { W->WriteInteger(FScope); },
      true);
  Filer->DefineProperty(
      "Priority", [this](TReader* R) { setPriority(R->ReadBoolean()); },
      [this](TWriter* W) { W->WriteBoolean(FPriority); }, true);
}
