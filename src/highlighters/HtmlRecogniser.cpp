// The HTML recogniser: what FindStart and FindStop recognise in each parse
// state, and the records they leave.
//
// | recognised                       | record at        | attributes         | ctx | key     | nested | start | stop |
// |----------------------------------|------------------|--------------------|-----|---------|--------|-------|------|
// | "<!--" in ordinary text          | the "<"          | HtmlComment        |   3 | 106     | yes    |     3 |    4 |
// | other "<" in ordinary text       | the "<"          | Bracket            |   4 | 0       | yes    |     1 |    1 |
// | "&" in ordinary text             | the "&"          | SpecialChars       |  10 | 109     | yes    |     1 |    1 |
// | "%" right after "<"              | the "%"          | ScriptContent      |   2 | 108     | no     |     1 |    2 |
// | "?" right after "<"              | the "?"          | ScriptContent      |  11 | 110     | no     |     1 |    2 |
// | known element name (n chars)     | the name         | HtmlKeyword        |   5 | element | no     |     n |    n |
// | its end, takes attributes, opens | after the name   | HtmlTag            |   1 | element | no     |     0 |    0 |
// | its end otherwise                | after the name   | UnknownTag         |   6 | element | no     |     0 |    0 |
// | unknown element name (n chars)   | the name         | UnknownTag         |   6 | 107     | no     |     n |    0 |
// | attribute name with "=" (L)      | the name         | HtmlAttribute      |   8 | 0       | no     |     L |    L |
// | attribute value (V after "=")    | just after "="   | HtmlAttributeValue |   9 | 0       | no     |     V |    V |
// | ">" ending a tag                 | the ">"          | Bracket            |   7 | 0       | no     |     1 |    2 |
// | after ">" of a SCRIPT start tag  | after the ">"    | ScriptContent      |   2 | 0       | yes    |     0 |   10 |
// | "</SCRIPT>" ending a script body | its "<"          | Bracket            |   7 | 0       | yes    |     9 |   10 |
// | "%>" or "?>" ending a block      | the ">"          | Bracket            |   7 | 0       | no     |     1 |    2 |
// A value's end gets a copy of the tag's record; the end of a tag, a comment,
// a block or a reference gets a plain record.
#include <cstring>

#include "highlighters/HtmlElements.h"
#include "highlighters/HtmlHighlighter.h"
#include "highlighters/RecordTools.h"

namespace {

bool IsReferenceChar(unsigned char c) {
  return c == '#' || c == '&' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// States that hold only over a piece read as a whole from an earlier position.
bool IsInsidePiece(Integer State) { return State == 5 || State == 7 || State == 8 || State == 9; }

}  // namespace

class THtmlHighlighter::TRecogniser {
 public:
  TRecogniser(THtmlHighlighter& H, TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount)
      : h_(H), start_(Start), stop_(Stop), keyCount_(KeyCount), memo_(MemoOf(Start)) {
    Start->RightOfDyn();
    par_ = Start->GetPar();
    parNb_ = Start->ParNb;
    len_ = par_->Length;
    text_ = reinterpret_cast<const unsigned char*>(par_->Text);
    startOff_ = Min(Start->GetOffset(), len_);
    parStart_ = ParStartOf(Start);
    stopOff_ = Stop->GetParNb() == parNb_ ? Max(startOff_, Min(Stop->GetOffset(), len_)) : len_;
    scanFrom_ = startOff_;
    inForce_ = Start->GetDynNb() - 1;
  }

  // The record in force at Start is the highlighter's own (a region entry in
  // its range of key numbers).
  bool Own(const DynInfoRec& R) const {
    if (RecordLevel(R) < 0) return false;
    const Smallint e = OwnEntry(R);
    if (e >= 0) return false;
    const Integer b = (e & 0x7FFF) - keyCount_;
    return b >= 0 && b < kHtmlKeysReserved;
  }
  Integer LocalKey(const DynInfoRec& R) const { return (OwnEntry(R) & 0x7FFF) - keyCount_; }
  // The parse state a record stands for; -1 for another highlighter's record
  // with a context (nothing of the markup is recognised there).
  Integer StateOf(const DynInfoRec& R) const {
    if (!R.IsStyled()) return 0;
    if (Own(R)) return R.Context;
    return RecordContext(R) == 0 ? 0 : -1;
  }
  const DynInfoRec& InForce() const { return *par_->DynBefore(inForce_ + 1); }
  bool OwnInForce() const { return Own(InForce()); }
  Integer Level() const { return RecordLevel(InForce()); }

  // Steps back over the records of a piece read as a whole (states in Chain);
  // the scan then starts where the piece began, in the state that held there.
  // With Remove set, the piece's records go, so that it is recognised anew.
  Integer Restart(bool (*Chain)(Integer), bool Remove) {
    Integer j = inForce_;
    while (j >= 0 && Own(par_->Dyns[j]) && Chain(par_->Dyns[j].Context)) --j;
    if (j == inForce_) return StateOf(InForce());
    const Integer from = par_->Dyns[j + 1].Start;
    if (Remove) {
      const Integer n = inForce_ - j;
      std::memmove(&par_->Dyns[j + 1], &par_->Dyns[inForce_ + 1],
                   size_t(par_->DynCount - inForce_ - 1) * sizeof(DynInfoRec));
      par_->DynCount -= n;
      inForce_ = j;
      scanFrom_ = from;
      Touched(from);
    }
    stateRecord_ = j;
    return StateOf(*par_->DynBefore(j + 1));
  }
  // The record that stands for the state the scan starts in.
  const DynInfoRec& StateRecord() const { return *par_->DynBefore((stateRecord_ >= -1 ? stateRecord_ : inForce_) + 1); }
  Integer StateRecordStart() const {
    const Integer k = stateRecord_ >= -1 ? stateRecord_ : inForce_;
    return k >= 0 ? par_->Dyns[k].Start : 0;
  }

  // A new record of attribute set I, built on the record in force at Offset.
  DynInfoRec Make(const THighlightInfo* I, Integer Ctx, Integer Key, bool Nested, Integer Offset, Byte StartLen,
                  Byte StopLen) {
    DynInfoRec* base = par_->DynBefore(FirstRecordFrom(par_, Offset, true));
    DynInfoRec rec = *base;
    Integer level = RecordLevel(*base);
    if (Nested) {
      if (level >= 0) base->StopKeyLen = 0;
      level = Min(level + 1, kMaxKeyLevel);
    } else {
      level = Max(0, Min(level, kMaxKeyLevel));
    }
    rec.Level = static_cast<Shortint>(level);
    rec.KeyStack[level] = RegionEntry(keyCount_ + Key);
    rec.Style = static_cast<Byte>(I->RecordStyle() | kDynStyled | kDynRegion);
    rec.Backgnd = I->getBackground();
    rec.Foregnd = I->getForeground();
    rec.Cursor = 0;
    rec.Context = Ctx;
    rec.StartKeyLen = StartLen;
    rec.StopKeyLen = StopLen;
    return rec;
  }

  // Puts a record at Offset: behind the records the scan position has passed
  // there, in place of left-over computed records further on, and behind the
  // records this call already put at the same offset.
  void Put(Integer Offset, const DynInfoRec& Rec) {
    Integer index;
    if (Offset == lastOffset_) {
      index = lastIndex_ + 1;
      InsertRecordAt(par_, index, Offset, Rec);
    } else if (Offset <= scanFrom_) {
      index = FirstRecordFrom(par_, Offset, true);
      InsertRecordAt(par_, index, Offset, Rec);
    } else {
      index = PutRecord(par_, Offset, Rec);
    }
    lastOffset_ = Offset;
    lastIndex_ = index;
    if (Offset < startOff_ || (Offset == startOff_ && index < start_->DynNb)) Touched(Offset);
  }
  void Remove(Integer From, Integer To) {
    if (RemoveComputedRecords(par_, From, To) > 0 && From < startOff_) Touched(From + 1);
  }
  // Records changed before the scan position: navigators past Offset look
  // their records up again.
  void Touched(Integer Offset) {
    start_->DynNb = kInvalid;
    InvalidateNavs(memo_.NavList, parStart_ + Offset - 1, parNb_);
  }
  Boolean Done(Integer Offset) {
    PlaceNavAfterRecords(stop_, par_, parNb_, parStart_, Max(Offset, startOff_));
    return true;
  }

  template <size_t N>
  bool TextIs(Integer Offset, const char (&S)[N]) const {
    constexpr Integer n = Integer(N - 1);
    return Offset >= 0 && Offset + n <= len_ && std::memcmp(par_->Text + Offset, S, size_t(n)) == 0;
  }

  // ---- FindStart ----------------------------------------------------------

  Boolean Start() {
    if (Level() >= kMaxKeyLevel) return false;
    // A name or an attribute entered in the middle is read again from its start.
    const Integer state = Restart([](Integer s) { return s == 5 || s == 8 || s == 9; }, true);
    switch (state) {
      case 0: return StartInText();
      case 4: return StartAfterBracket();
      case 1: return StartAttribute();
      default: return false;
    }
  }

  Boolean StartInText() {
    for (Integer p = scanFrom_; p < stopOff_; ++p) {
      const unsigned char c = text_[p];
      if (c == '<') {
        if (TextIs(p + 1, "!--")) {
          Remove(p, p + 4);
          Put(p, Make(h_.FHtmlComment, 3, kHtmlKeyComment, true, p, 3, 4));
          return Done(p + 4);
        }
        Remove(p, p + 1);
        Put(p, Make(h_.FBracket, 4, 0, true, p, 1, 1));
        return Done(p + 1);
      }
      if (c == '&') {
        Remove(p, p + 1);
        Put(p, Make(h_.FSpecialChars, 10, kHtmlKeyReference, true, p, 1, 1));
        return Done(p + 1);
      }
    }
    return false;
  }

  Boolean StartAfterBracket() {
    const Integer from = scanFrom_;
    // A "<" read before the text said "<!--" is the opener of a comment now.
    const Integer k = stateRecord_ >= -1 ? stateRecord_ : inForce_;
    if (k >= 0 && Own(par_->Dyns[k]) && par_->Dyns[k].Context == 4 && par_->Dyns[k].Start == from - 1 &&
        TextIs(from - 1, "<!--")) {
      DynInfoRec& rec = par_->Dyns[k];
      rec.Style = static_cast<Byte>(h_.FHtmlComment->RecordStyle() | kDynStyled | kDynRegion);
      rec.Backgnd = h_.FHtmlComment->getBackground();
      rec.Foregnd = h_.FHtmlComment->getForeground();
      rec.Context = 3;
      rec.KeyStack[RecordLevel(rec)] = RegionEntry(keyCount_ + kHtmlKeyComment);
      rec.StartKeyLen = 3;
      rec.StopKeyLen = 4;
      Remove(from, from + 3);
      Touched(from);
      return Done(from + 3);
    }
    const unsigned char c = from < len_ ? text_[from] : 0;
    if (c == '%' || c == '?') {
      Remove(from, from + 1);
      const bool server = c == '%';
      Put(from, Make(h_.FScriptContent, server ? 2 : 11, server ? kHtmlKeyServer : kHtmlKeyProcessing, false, from, 1,
                     2));
      return Done(from + 1);
    }
    Integer e = from;
    while (e < len_ && text_[e] != ' ' && text_[e] != '>') ++e;
    const Integer n = e - from;
    Integer element = -1;
    bool closing = false;
    if (h_.FXMLSyntax) {
      element = 1;
    } else {
      closing = n > 0 && text_[from] == '/';
      const Integer nameFrom = from + (closing ? 1 : 0);
      const Integer nameLen = e - nameFrom;
      if (nameLen > 0 && nameLen <= 16) {
        TFoldedText up(memo_, par_, parNb_, nameFrom, nameLen);
        char name[17];
        for (Integer i = 0; i < nameLen; ++i) name[i] = static_cast<char>(up.At(nameFrom + i));
        element = FindHtmlElement(name, nameLen, closing);
      }
    }
    Remove(from, e);
    const Byte nb = static_cast<Byte>(n);
    if (element >= 0) {
      Put(from, Make(h_.FHtmlKeyword, 5, element, false, from, nb, nb));
      if (HtmlElements[element].TakesAttributes && !closing)
        Put(e, Make(h_.FHtmlTag, 1, element, false, e, 0, 0));
      else
        Put(e, Make(h_.FUnknownTag, 6, element, false, e, 0, 0));
    } else {
      Put(from, Make(h_.FUnknownTag, 6, kHtmlKeyUnknown, false, from, nb, 0));
    }
    return Done(e);
  }

  Boolean StartAttribute() {
    Integer eq = -1;
    for (Integer p = scanFrom_; p < stopOff_ && eq < 0; ++p)
      if (text_[p] == '=') eq = p;
    if (eq < 0) return false;
    // The name is the word before "=", within the tag.
    const Integer bound = StateRecordStart();
    Integer x = eq;
    while (x > bound && text_[x - 1] == ' ') --x;
    while (x > bound && text_[x - 1] != ' ') --x;
    const Integer nameStart = x;
    Integer v = eq + 1;
    while (v < len_ && text_[v] == ' ') ++v;
    if (v < len_ && (text_[v] == '"' || text_[v] == '\'')) {
      const unsigned char quote = text_[v++];
      while (v < len_ && text_[v] != quote) ++v;
      if (v < len_) ++v;
    } else {
      while (v < len_ && text_[v] != ' ' && text_[v] != '>') ++v;
    }
    const Integer valueEnd = v;
    const DynInfoRec tag = StateRecord();
    Remove(eq, valueEnd);
    const Byte L = static_cast<Byte>(eq + 1 - nameStart);
    const Byte V = static_cast<Byte>(valueEnd - (eq + 1));
    Put(nameStart, Make(h_.FHtmlAttribute, 8, 0, false, nameStart, L, L));
    Put(eq + 1, Make(h_.FHtmlAttributeValue, 9, 0, false, eq + 1, V, V));
    Put(valueEnd, tag);
    return Done(valueEnd);
  }

  // ---- FindStop -----------------------------------------------------------

  Boolean Stop() {
    // A bracket entered just after is read again from its start; inside a name
    // or an attribute the state of the tag holds.
    Integer state = Restart([](Integer s) { return s == 7; }, true);
    if (IsInsidePiece(state)) state = Restart([](Integer s) { return s == 5 || s == 8 || s == 9; }, false);
    const DynInfoRec& tag = StateRecord();
    const Integer key = Own(tag) ? LocalKey(tag) : -1;
    switch (state) {
      case 1:
      case 6: return StopTag(key == kHtmlKeyScript);
      case 3: return StopComment();
      case 2:
      case 11:
        if (key == kHtmlKeyScript) return StopScript();
        return StopBlock(key == kHtmlKeyProcessing);
      case 10: return StopReference();
      default: return false;
    }
  }

  Boolean StopTag(bool Script) {
    for (Integer q = scanFrom_; q < stopOff_; ++q) {
      if (text_[q] != '>') continue;
      Remove(q, q + 1);
      Put(q, Make(h_.FBracket, 7, 0, false, q, 1, 2));
      if (Script)
        Put(q + 1, Make(h_.FScriptContent, 2, 0, true, q + 1, 0, 10));
      else
        Put(q + 1, PlainRecord());
      return Done(q + 1);
    }
    return false;
  }

  // The first occurrence of Key in the window of the step widened by Reach on
  // each side, -1 when there is none.
  template <size_t N>
  Integer FindInWindow(const char (&Key)[N], Integer Reach, bool Folded) {
    constexpr Integer n = Integer(N - 1);
    const Integer ws = scanFrom_ - Min(Reach, scanFrom_);
    const Integer we = stopOff_ + Min(Reach, len_ - stopOff_);
    if (we - ws < n) return -1;
    TFoldedText up(memo_, par_, parNb_, ws, we - ws);
    for (Integer s = ws; s + n <= we; ++s) {
      if (static_cast<unsigned char>(Key[0]) != (Folded ? up.At(s) : text_[s])) continue;
      if (Folded ? up.Matches(s, Key, n) : std::memcmp(par_->Text + s, Key, size_t(n)) == 0) return s;
    }
    return -1;
  }

  Boolean StopComment() {
    const Integer s = FindInWindow("-->", 3, false);
    if (s < 0) return false;
    Remove(scanFrom_, s + 3);
    Put(s + 3, PlainRecord());
    return Done(s + 3);
  }

  Boolean StopBlock(bool Processing) {
    const Integer s = Processing ? FindInWindow("?>", 2, false) : FindInWindow("%>", 2, false);
    if (s < 0) return false;
    Remove(scanFrom_, s + 2);
    Put(s + 1, Make(h_.FBracket, 7, 0, false, s + 1, 1, 2));
    Put(s + 2, PlainRecord());
    return Done(s + 2);
  }

  Boolean StopScript() {
    const Integer s = FindInWindow("</SCRIPT>", 10, true);
    if (s < 0) return false;
    Remove(scanFrom_, s + 9);
    Put(s, Make(h_.FBracket, 7, 0, true, s, 9, 10));
    Put(s + 9, PlainRecord());
    return Done(s + 9);
  }

  Boolean StopReference() {
    Integer p = scanFrom_;
    Integer end;
    if (p > 0 && text_[p - 1] == ';') {
      // The ";" before the scan position closed the reference.
      end = p;
    } else {
      while (p < stopOff_ && IsReferenceChar(text_[p])) ++p;
      if (!(p < stopOff_ || stopOff_ >= len_)) return false;
      end = p < len_ && text_[p] == ';' ? p + 1 : p;
    }
    Remove(scanFrom_, end);
    Put(end, PlainRecord());
    return Done(end);
  }

 private:
  THtmlHighlighter& h_;
  TRiloNavigator* start_;
  TRiloNavigator* stop_;
  Integer keyCount_;
  TRiloHighlightMemo& memo_;
  ParInfo* par_;
  Integer parNb_;
  Integer len_;
  const unsigned char* text_;
  Integer startOff_;
  Integer parStart_;
  Integer stopOff_;
  Integer scanFrom_;        // where the scan starts: Start, or where a piece read again began
  Integer inForce_;         // index of the record in force at the scan start, -1 for the start state
  Integer stateRecord_ = -2;  // index of the record standing for the state (-2: the one in force)
  Integer lastOffset_ = -1;
  Integer lastIndex_ = -1;
};

Boolean THtmlHighlighter::FindStart(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) {
  TRecogniser r(*this, Start, Stop, KeyCount);
  if (r.Level() >= kMaxKeyLevel) return false;
  if (r.Start()) return true;
  return FSubHighlighter ? TCustomExtHighlighter::FindStart(Start, Stop, KeyCount + kHtmlKeysReserved) : false;
}

Boolean THtmlHighlighter::FindStop(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) {
  TRecogniser r(*this, Start, Stop, KeyCount);
  if (!r.OwnInForce() && FSubHighlighter)
    return TCustomExtHighlighter::FindStop(Start, Stop, KeyCount + kHtmlKeysReserved);
  if (!r.OwnInForce()) return false;
  return r.Stop();
}
