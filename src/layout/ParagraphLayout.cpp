// Paragraph layout: breaking one paragraph into display lines with word wrap,
// tabs, inline style codes and dynamic styles, re-laying from a given line
// with early stop, and splicing the new lines into the paragraph.
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "layout/LayoutMemo.h"

namespace {

// The style state of a position while a paragraph is walked: the static style
// toggled by inline codes and DynIndex = number of dynamic records with Start
// <= the position (the record in force is the one before it).
struct TStyleState {
  Byte Static = 0;
  Integer DynIndex = 0;
};

// Trailing blanks of a line that gets a word pulled up become inner spaces:
// counts the spaces at its end (after its last tab, which then starts the
// stretched stretch) and reports where that stretch begins.
void CountTrailingBlanks(const ParInfo* Par, const LineInfo& Line, Boolean StaticFormat, Integer& Spaces,
                         Integer& TabPos, Integer& RunStart) {
  Spaces = 0;
  TabPos = -1;
  Integer j = Line.Stop;
  while (j > Line.Start) {
    const unsigned char c = static_cast<unsigned char>(Par->Text[j - 1]);
    if (c == ' ') {
      if (TabPos < 0) ++Spaces;
    } else if (c == 9) {
      if (TabPos < 0) TabPos = j - 1;
    } else if (!(StaticFormat && IsStyleCode(static_cast<Char>(c)))) {
      break;
    }
    --j;
  }
  RunStart = j;
}

// What a byte is to the layout walk: a letter (part of a word), a space, a tab,
// or an inline style code; one table with and one without static formatting.
enum : Byte { kLetter = 0, kSpace = 1, kTab = 2, kCode = 3 };
struct TByteClasses {
  Byte WithCodes[256];
  Byte WithoutCodes[256];
  TByteClasses() {
    for (int c = 0; c < 256; ++c) {
      Byte k = kLetter;
      if (c == ' ') k = kSpace;
      if (c == 9) k = kTab;
      WithoutCodes[c] = k;
      WithCodes[c] = IsStyleCode(static_cast<Char>(c)) ? Byte(kCode) : k;
    }
  }
};
const TByteClasses kClasses;

// The style bit each byte toggles as a style code (0 for the others).
struct TCodeBits {
  Byte Bit[256];
  TCodeBits() {
    for (int c = 0; c < 256; ++c) Bit[c] = StyleCodeBit(static_cast<Char>(c));
  }
};
const TCodeBits kCodeBits;

// The lines a layout builds, kept in a vector that only grows between calls.
struct TLineBuffer {
  std::vector<LineInfo>& Store;
  size_t N = 0;
  bool empty() const { return N == 0; }
  size_t size() const { return N; }
  LineInfo& back() { return Store[N - 1]; }
  LineInfo& operator[](size_t I) { return Store[I]; }
  void push_back(const LineInfo& L) {
    if (N == Store.size()) Grow();
    Store[N++] = L;
  }
  __attribute__((noinline)) void Grow() { Store.resize(Store.size() * 2 + 16); }
  // Free records behind the lines kept, at least one, for lines written in
  // place; Commit keeps those up to End.
  LineInfo* Room() {
    if (N == Store.size()) Grow();
    return Store.data() + N;
  }
  LineInfo* Limit() { return Store.data() + Store.size(); }
  void Commit(const LineInfo* End) { N = size_t(End - Store.data()); }
};

// The state of the fast layout pass over plain text: x, the spaces counted
// since the line start or the last tab, the static style and the packed
// advance table of its font (see TStyleMetrics::Packed).
struct TPlainScan {
  Integer X;
  Integer Spaces;
  Byte Static;
  const uint64_t* Packed;
};

// Lines the fast pass finishes itself while it lays out a whole paragraph: a
// word that does not fit and does not start the line goes to a new line, the
// line before ending where the general walk would end it, and the pass goes
// on with the word on the new line. Out .. End is the room for such lines; the
// line in progress started at LineStart (stretched from JustifyStart, in
// style StartStyle / StartDyn) and the pass over it at ScanStart; Dyn is the
// dynamic index the pass runs in. Widest is the largest TextWidth met.
struct TLineSink {
  LineInfo* Out;
  LineInfo* End;
  Integer ScanStart;
  Integer LineStart;
  Integer JustifyStart;
  Integer StartDyn;
  Integer Dyn;
  Integer Widest;
  Byte StartStyle;
};

// Why the fast pass stopped: at the limit, at a letter that would take x past
// the available width, at a tab, or at a style code whose font the caller
// must look at first (PackedByStatic has no table for the style it selects).
enum class TScanStop : Byte { Limit, Overflow, Tab, Code };

// The sum of the packed entries of the first N of the eight bytes at G.
inline uint64_t SumLanesBefore(const unsigned char* G, const uint64_t* Packed, int N) {
  return (((Packed[G[0]] & -uint64_t(N > 0)) + (Packed[G[1]] & -uint64_t(N > 1))) +
          ((Packed[G[2]] & -uint64_t(N > 2)) + (Packed[G[3]] & -uint64_t(N > 3)))) +
         (((Packed[G[4]] & -uint64_t(N > 4)) + (Packed[G[5]] & -uint64_t(N > 5))) +
          ((Packed[G[6]] & -uint64_t(N > 6)) + (Packed[G[7]] & -uint64_t(N > 7))));
}

// The first of the eight bytes in V (little-endian) that is a style code;
// one of them must be.
inline int FirstCodeLane(uint64_t V) {
#if defined(__SSE2__)
  const __m128i v = _mm_cvtsi64_si128(static_cast<long long>(V));
  const __m128i low = _mm_sub_epi8(v, _mm_set1_epi8(1));
  const __m128i isCode =
      _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(low, _mm_set1_epi8(3)), low), _mm_cmpeq_epi8(v, _mm_set1_epi8(21)));
  return __builtin_ctz(unsigned(_mm_movemask_epi8(isCode)) | 0x100u);
#else
  int k = 0;
  while (k < 8 && !IsStyleCode(static_cast<Char>((V >> (8 * k)) & 0xFF))) ++k;
  return k;
#endif
}

#if defined(__SSE2__)
// The usual break: the letter at I does not fit, and the word it belongs to
// follows one space behind a letter among the sixteen bytes before I, with no
// code between. Finds that space and the widths before and after it (X is
// the width up to I); false when the bytes before I are not of that shape.
inline bool FindSingleSpaceBreak(const unsigned char* T, Integer I, Integer X, const uint64_t* Packed, const Byte* Cls,
                                 bool Codes, Integer& WordAt, Integer& WordX, Integer& BlankX) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(T + I - 16));
  unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
  if (Codes) {
    const __m128i low = _mm_sub_epi8(v, _mm_set1_epi8(1));
    const __m128i isCode = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(low, _mm_set1_epi8(3)), low),
                                        _mm_cmpeq_epi8(v, _mm_set1_epi8(21)));
    mask |= unsigned(_mm_movemask_epi8(isCode));
  }
  if (mask == 0) return false;
  const int q = 31 - __builtin_clz(mask);
  const Integer at = I - 16 + q;
  if (T[at] != ' ' || Cls[T[at - 1]] != kLetter) return false;
  Integer letters = 0;
  for (int k = 0; k < 16; ++k) letters += static_cast<Integer>(Packed[T[I - 16 + k]]) & -Integer(k > q);
  WordAt = at + 1;
  WordX = X - letters;
  BlankX = WordX - static_cast<Integer>(Packed[static_cast<unsigned char>(' ')]);
  return true;
}
#endif

// The letter at I does not fit on the line in progress (X is the width up
// to it, Spaces the spaces counted, Stat and Packed the style and table in
// force): goes back over the word it belongs to and the blank run before that
// word as the general walk does, and when the word does not start the line,
// records the line up to the word in Sink. The pass then goes on at I on the
// new line, X being the width of the word's letters before I. False when the
// word starts the line.
__attribute__((always_inline)) inline bool BreakInPass(const unsigned char* T, Integer I, Integer& X, Integer Spaces, Byte Stat,
                                           const uint64_t* Packed, const Byte* Cls, bool Codes,
                                           const uint64_t* const* PackedByStatic, TLineSink& Sink) {
  Integer wordAt = I, wordX = X, blankX = X, blankSpaces = 0;
  Byte wordStatic = Stat;
#if defined(__SSE2__)
  bool quick = I - Sink.ScanStart >= 17 && FindSingleSpaceBreak(T, I, X, Packed, Cls, Codes, wordAt, wordX, blankX);
  if (quick) blankSpaces = 1;
#else
  const bool quick = false;
#endif
  if (!quick) {
    // Letters and codes back to the word's first letter, then spaces and
    // codes back to the first space of the run, toggling the style back over
    // every code: each style met has its table, the pass having gone through
    // it forwards.
    const Integer from = Sink.ScanStart;
    Integer j = I, xj = X;
    Byte sj = Stat;
    const uint64_t* pj = Packed;
    while (j > from) {
      const unsigned char c = T[j - 1];
      const Byte k = Cls[c];
      if (k == kLetter) {
        xj -= static_cast<Integer>(pj[c]);
        --j;
        wordAt = j;
        wordX = xj;
        wordStatic = sj;
      } else if (k == kCode) {
        sj ^= kCodeBits.Bit[c];
        pj = PackedByStatic[sj & 0x3F];
        --j;
      } else {
        break;
      }
    }
    blankX = xj;
    Integer spacesBack = 0;
    while (j > from) {
      const unsigned char c = T[j - 1];
      const Byte k = Cls[c];
      if (k == kSpace) {
        xj -= static_cast<Integer>(pj[c]);
        --j;
        ++spacesBack;
        blankX = xj;
        blankSpaces = spacesBack;
      } else if (k == kCode) {
        sj ^= kCodeBits.Bit[c];
        pj = PackedByStatic[sj & 0x3F];
        --j;
      } else {
        break;
      }
    }
  }
  if (wordAt <= Sink.LineStart) return false;
  LineInfo& L = *Sink.Out++;
  L.Start = Sink.LineStart;
  L.Stop = wordAt;
  L.TextWidth = blankX;
  L.FullWidth = wordX;
  L.Reserved = 0;
  L.SpaceCount = Max(Spaces - blankSpaces, 0);
  L.JustifyStart = Sink.JustifyStart;
  L.StartStyle = Sink.StartStyle;
  L.Reserved2[0] = L.Reserved2[1] = L.Reserved2[2] = 0;
  L.StartDyn = Sink.StartDyn;
  if (blankX > Sink.Widest) Sink.Widest = blankX;
  Sink.ScanStart = Sink.LineStart = Sink.JustifyStart = wordAt;
  Sink.StartStyle = wordStatic;
  Sink.StartDyn = Sink.Dyn;
  X -= wordX;
  return true;
}

// The fast layout pass from I up to Limit: adds the advances of letters and
// spaces to x and counts the spaces; a style code switches to the table that
// PackedByStatic holds for the style it selects. Returns where it stopped.
// Sixteen, then eight bytes are summed at once while none of them is a tab or
// a code and even all of them stay inside the width; in a group of eight that
// goes past the width the letter that does is found directly, in one with a
// code the bytes before the code are taken, and only the bytes before a tab
// or at the end of the range go one by one. With a Sink, the usual line
// breaks are made here (see TLineSink).
__attribute__((noinline)) Integer ScanPlain(const unsigned char* T, Integer I, Integer Limit, const Byte* Cls, bool Codes, Integer Avail,
                         const uint64_t* const* PackedByStatic, TPlainScan& S, TScanStop& Why, TLineSink* Sink) {
  Integer x = S.X, spaces = S.Spaces, i = I;
  Byte stat = S.Static;
  const uint64_t* packed = S.Packed;
  for (;;) {
    // Sixteen bytes at once while they fit and hold no decision.
    while (i + 16 <= Limit) {
      const unsigned char* const g = T + i;
      const uint64_t sum = (((packed[g[0]] + packed[g[1]]) + (packed[g[2]] + packed[g[3]])) +
                            ((packed[g[4]] + packed[g[5]]) + (packed[g[6]] + packed[g[7]]))) +
                           (((packed[g[8]] + packed[g[9]]) + (packed[g[10]] + packed[g[11]])) +
                            ((packed[g[12]] + packed[g[13]]) + (packed[g[14]] + packed[g[15]])));
      if ((sum >> 48) != 0 || x + static_cast<Integer>(sum & 0xFFFFFFFFu) > Avail) break;
      x += static_cast<Integer>(sum & 0xFFFFFFFFu);
      spaces += static_cast<Integer>((sum >> 32) & 0xFFFF);
      i += 16;
    }
    while (i + 8 <= Limit) {
      const unsigned char* const g = T + i;
      const uint64_t sum = ((packed[g[0]] + packed[g[1]]) + (packed[g[2]] + packed[g[3]])) +
                           ((packed[g[4]] + packed[g[5]]) + (packed[g[6]] + packed[g[7]]));
      const Integer w = static_cast<Integer>(sum & 0xFFFFFFFFu);
      if ((sum >> 48) == 0 && x + w <= Avail) {
        x += w;
        spaces += static_cast<Integer>((sum >> 32) & 0xFFFF);
        i += 8;
        continue;
      }
      if ((sum >> 48) == 0) {
        // Past the width: the first letter that takes x past it stops the
        // pass (spaces alone never do), found without a loop to leave.
        Integer p = x;
        unsigned over = 0;
        for (int k = 0; k < 8; ++k) {
          const uint64_t e = packed[g[k]];
          p += static_cast<Integer>(e);
          over |= unsigned((p > Avail) & ((e >> 32) == 0)) << k;
        }
        const int k0 = __builtin_ctz(over | 0x100u);
        const uint64_t part = SumLanesBefore(g, packed, k0);
        x += static_cast<Integer>(part & 0xFFFFFFFFu);
        spaces += static_cast<Integer>((part >> 32) & 0xFFFF);
        i += k0;
        if (k0 == 8) continue;
        if (Sink && Sink->Out != Sink->End && BreakInPass(T, i, x, spaces, stat, packed, Cls, Codes, PackedByStatic, *Sink)) {
          spaces = 0;
          continue;
        }
        Why = TScanStop::Overflow;
        goto done;
      }
      // Style codes but no tab: the lanes before the first code are summed
      // in the table in force, and the pass goes on behind the code in the
      // table of the style it selects, when that one is known.
      if (Codes && (sum >> 56) == 0 && (sum >> 48) != 0) {
        uint64_t v;
        std::memcpy(&v, g, 8);
        const int c0 = FirstCodeLane(v);
        const uint64_t part = SumLanesBefore(g, packed, c0);
        const Integer w2 = static_cast<Integer>(part & 0xFFFFFFFFu);
        if (x + w2 > Avail) break;
        x += w2;
        spaces += static_cast<Integer>((part >> 32) & 0xFFFF);
        const Byte toggled = stat ^ kCodeBits.Bit[g[c0]];
        const uint64_t* next = PackedByStatic[toggled & 0x3F];
        i += c0;
        if (!next) {
          Why = TScanStop::Code;
          goto done;
        }
        stat = toggled;
        packed = next;
        ++i;
        continue;
      }
      break;
    }
    Byte k = kLetter;
    for (; i < Limit; ++i) {
      k = Cls[T[i]];
      if (k > kSpace) break;
      const Integer nx = x + static_cast<Integer>(packed[T[i]] & 0xFFFFFFFFu);
      if ((nx > Avail) & (k == kLetter)) {
        if (Sink && Sink->Out != Sink->End && BreakInPass(T, i, x, spaces, stat, packed, Cls, Codes, PackedByStatic, *Sink)) {
          spaces = 0;
          goto again;
        }
        Why = TScanStop::Overflow;
        goto done;
      }
      spaces += k;  // kSpace is 1, kLetter 0
      x = nx;
    }
    if (i >= Limit) {
      Why = TScanStop::Limit;
      break;
    }
    if (k == kTab) {
      Why = TScanStop::Tab;
      break;
    }
    {
      // A style code: the pass goes on behind it when its table is known.
      const Byte toggled = stat ^ StyleCodeBit(static_cast<Char>(T[i]));
      const uint64_t* next = Codes ? PackedByStatic[toggled & 0x3F] : nullptr;
      if (!next) {
        Why = TScanStop::Code;
        break;
      }
      stat = toggled;
      packed = next;
      ++i;
    }
  again:;
  }
done:
  S.X = x;
  S.Spaces = spaces;
  S.Static = stat;
  S.Packed = packed;
  return i;
}

}  // namespace

void TRiloLayoutMemo::ReformatPar(HDC DC, Boolean SelectFont, Integer Width, ParInfo* Par, Integer ParIndex,
                                  Integer& FirstLine, Integer& LastLine, Boolean Full, HFONT& /*OldFont*/) {
  if (!Par) Par = GetParPtr(ParIndex);

  // Keyword styles change widths, so they are matched before measuring.
  if (!Par->KeywordsApplied && (FApplyKeyWords || FHighlighter)) {
    const Integer parStart = ParStart(ParIndex);
    FLayoutNav->SetPos(parStart);
    FColNav->SetPos(parStart + Par->Length);
    ApplyKeywordsList(FLayoutNav, FColNav);
  }
  Par->KeywordsApplied = true;
  Par->Formatted = true;
  if (Par->DynCapacity > Par->DynCount) SetDynCapacity(*Par, Par->DynCount);

  TLinesList lines;
  lines.Par = Par;
  const Integer oldCount = Par->LineCount;

  if (!DC) {
    // Nothing to measure with: the paragraph is one line of no width.
    lines.SetCount(1);
    LineInfo& l = Par->FirstLineInfo;
    l.Start = 0;
    l.Stop = Par->Length;
    l.TextWidth = 0;
    l.FullWidth = 0;
    l.Reserved = 0;
    l.SpaceCount = 0;
    l.JustifyStart = 0;
    TotalLines += 1 - oldCount;
    ShiftParagraphs(ParIndex + 1, 0, 1 - oldCount);
    FirstLine = 0;
    LastLine = 0;
    return;
  }

  const PCChar text = Par->Text;
  const Integer len = Par->Length;
  const Integer dynCount = Par->DynCount;
  const DynInfoRec* dyns = Par->Dyns;
  const Boolean codes = FStaticFormat;
  const Byte* const cls = codes ? kClasses.WithCodes : kClasses.WithoutCodes;

  if (FirstLine < 0) FirstLine = 0;
  if (FirstLine > oldCount - 1) FirstLine = oldCount - 1;
  const Integer editLine = FirstLine;  // the line the caller re-lays from
  // A line that continues a word cut on the line before is laid out by cutting
  // that word again from its start, so re-layout begins with the word's first
  // piece. Cut lines are the only lines before the last that are never
  // stretched (JustifyStart = Stop).
  while (FirstLine > 0 && Par->Line(FirstLine - 1).JustifyStart == Par->Line(FirstLine - 1).Stop) --FirstLine;
  const Integer firstIn = FirstLine;

  // ---- style state and fonts ----------------------------------------------
  const LineInfo& startLine = Par->Line(firstIn);
  Integer pos = startLine.Start;
  TStyleState st;
  st.Static = startLine.StartStyle;
  st.DynIndex = Min(Max(startLine.StartDyn, 0), dynCount);
  while (st.DynIndex > 0 && dyns[st.DynIndex - 1].Start > pos) --st.DynIndex;
  Integer nextDyn = MaxInt;

  auto dynStyle = [&](Integer k) -> Byte {
    if (k == 0) return Par->StartDynState ? Par->StartDynState->Style : 0;
    return dyns[k - 1].Style;
  };
  // A new pass, or another DC, measures with freshly realised fonts.
  if (SelectFont || FLayoutDC != DC) {
    for (TStyleMetrics& m : FStyleMetrics) m.Valid = false;
    FLayoutDC = DC;
    FLayoutStyle = -1;
    FPlainDyn = -1;
  }
  const uint64_t** const plainTables = FPlainTables;
  // Replaced by the first selectFont.
  const Integer* adv = FStyleMetrics[0].Advance;
  const uint64_t* packed = FStyleMetrics[0].Packed;
  // Without a dynamic style the effective style is the static one combined
  // with the font's own style bits, which stay put during a pass.
  const Byte fontBits = AttrToExtFontStyles(0, 0);
  auto glyphKey = [&](Byte Static, Byte Dyn) -> Integer {
    return GlyphKey((Dyn & kDynStyled) ? AttrToExtFontStyles(Static, Dyn) : Byte(Static ^ fontBits));
  };
  // Realising a font measures its space into FStyledSpace and FOverhang;
  // those must stay the selected font's.
  auto metrics = [&](Integer Key) -> const TStyleMetrics& {
    const TStyleMetrics& m = FStyleMetrics[size_t(Key)];
    if (m.Valid) return m;
    const Integer space = FStyledSpace, overhang = FOverhang;
    const TStyleMetrics& made = StyleMetrics(DC, Key);
    FStyledSpace = space;
    FOverhang = overhang;
    return made;
  };
  auto useFont = [&](Integer Key, const TStyleMetrics& M) {
    FLayoutStyle = Key;
    FStyledSpace = M.Space;
    FOverhang = M.Overhang;
    adv = M.Advance;
    packed = M.Packed;
  };
  auto selectFont = [&](bool) {
    const Integer key = glyphKey(st.Static, dynStyle(st.DynIndex));
    if (key != FLayoutStyle) useFont(key, metrics(key));
  };
  // Brings the state up to the character at At; true when it moved.
  auto syncDyn = [&](Integer At) {
    if (At < nextDyn) return;
    while (st.DynIndex < dynCount && dyns[st.DynIndex].Start <= At) ++st.DynIndex;
    nextDyn = st.DynIndex < dynCount ? dyns[st.DynIndex].Start : MaxInt;
    selectFont(false);
  };
  auto restoreState = [&](const TStyleState& S) {
    st = S;
    nextDyn = st.DynIndex < dynCount ? dyns[st.DynIndex].Start : MaxInt;
    selectFont(false);
  };
  nextDyn = 0;  // forces the first sync
  while (st.DynIndex < dynCount && dyns[st.DynIndex].Start <= pos) ++st.DynIndex;
  nextDyn = st.DynIndex < dynCount ? dyns[st.DynIndex].Start : MaxInt;
  FLayoutStyle = -1;
  selectFont(true);

  // Centred and right-aligned text wraps at the window edge even without word wrap.
  Integer avail = (FWordWrap || FAlignment != taLeftJustify) ? Width - FLeftMargin - FRightMargin
                                                             : MaxInt - FRightMargin;
  if (avail < 1) avail = 1;

  // ---- the walk -----------------------------------------------------------
  TLineBuffer out{FNewLines};
  Integer x = 0;
  Integer lineStart = pos;
  TStyleState lineState = st;
  Integer spaces = 0;  // spaces since the line start or the last tab
  Integer justifyStart = pos;
  bool prevChanged = false;  // the kept line before firstIn was modified
  Integer oldIdx = firstIn;  // early stop: first old line not yet passed
  Integer replaceEnd = oldCount - 1;
  bool stopped = false;

  auto prevLine = [&]() -> LineInfo& {
    if (!out.empty()) return out.back();
    prevChanged = true;
    return Par->Line(firstIn - 1);
  };
  auto hasPrevLine = [&]() { return !out.empty() || firstIn > 0; };
  auto startLineAt = [&](Integer At) {
    lineStart = At;
    lineState = st;
    spaces = 0;
    justifyStart = At;
  };
  auto noteWidest = [&](const LineInfo& L) {
    if (L.TextWidth > FWidestWidth) {
      FWidestWidth = L.TextWidth;
      if (!FWordWrap) FWidestLine = ParFirstLine(ParIndex);
    }
  };
  // Early stop. A new line ending where an old line ends is not enough to keep
  // the old lines behind it: the old line that held the end of the edit was
  // patched to start at the edit's end and still carries the widths of the
  // text that was there. So such a boundary only makes the next old line a
  // candidate, and layout stops once the new layout reproduces that line
  // exactly; the lines after it lie wholly behind the edit.
  Integer candidate = -1;  // old line expected to be laid out next, or -1
  auto sameLine = [](const LineInfo& A, const LineInfo& B) {
    return A.Start == B.Start && A.Stop == B.Stop && A.TextWidth == B.TextWidth && A.FullWidth == B.FullWidth &&
           A.SpaceCount == B.SpaceCount && A.JustifyStart == B.JustifyStart && A.StartStyle == B.StartStyle &&
           A.StartDyn == B.StartDyn;
  };
  // Records a finished line; true when layout may stop because the old lines
  // from here on are still valid.
  auto record = [&](LineInfo L, const TStyleState& Next) -> bool {
    L.Reserved = 0;
    L.Reserved2[0] = L.Reserved2[1] = L.Reserved2[2] = 0;
    noteWidest(L);
    if (Full) {
      out.push_back(L);
      return false;
    }
    if (candidate >= 0 && sameLine(Par->Line(candidate), L)) {
      // The old line is already what layout gives; it stays, and so do the
      // ones after it.
      replaceEnd = candidate - 1;
      return true;
    }
    out.push_back(L);
    candidate = -1;
    while (oldIdx < oldCount && Par->Line(oldIdx).Stop < L.Stop) ++oldIdx;
    // Lines before the one the caller named may be re-laid first (a cut
    // word); the old lines from that one on are the ones an edit may have left
    // stale, so only a line behind it can be a candidate.
    if (oldIdx >= editLine && oldIdx < oldCount - 1 && Par->Line(oldIdx).Stop == L.Stop) {
      // The next old line must also start in the style the new layout reaches.
      const LineInfo& next = Par->Line(oldIdx + 1);
      if (next.Start == L.Stop && next.StartStyle == Next.Static && next.StartDyn == Next.DynIndex)
        candidate = oldIdx + 1;
    }
    return false;
  };
  auto makeLine = [&](Integer Stop, Integer TextWidth, Integer FullWidth, Integer SpaceCount, Integer JustStart) {
    LineInfo L{};
    L.Start = lineStart;
    L.Stop = Stop;
    L.TextWidth = TextWidth;
    L.FullWidth = FullWidth;
    L.SpaceCount = SpaceCount;
    L.JustifyStart = JustStart;
    L.StartStyle = lineState.Static;
    L.StartDyn = lineState.DynIndex;
    return L;
  };

  while (!stopped) {
    // Fast path inside a line: blank runs of spaces and words that fit, with
    // no tab or dynamic boundary among them, only add to x and to the space
    // count, so they are summed in one branch-light pass (ScanPlain); a style
    // code there only switches the advance table. A word that does not fit
    // breaks the line right there, and the pass goes on with that word on the
    // next line. The pass stops at the first byte that needs a decision and
    // resumes at the start of the blank run in progress, which the general
    // walk below then takes. Leading blanks of a line and a first word that
    // may be pulled up to the line before are left to the general walk.
    // Fonts with an overhang, or whose space is not their space advance, take
    // the general walk throughout.
    while (FFastWalk &&
           (pos > lineStart || (firstIn == 0 && out.empty()) ||
            (!out.empty() && pos == lineStart && pos < len && cls[static_cast<unsigned char>(text[pos])] == kLetter)) &&
           PlainMetrics(FStyledSpace, FOverhang, adv)) {
      const Byte ds = dynStyle(st.DynIndex);
      if (ds != FPlainDyn) {
        for (Integer k = 0; k < 64; ++k) plainTables[k] = nullptr;
        FPlainDyn = ds;
      }
      plainTables[st.Static & 0x3F] = packed;
      const Integer limit = nextDyn < len ? nextDyn : len;
      const unsigned char* const t = reinterpret_cast<const unsigned char*>(text);
      TPlainScan scan{x, spaces, st.Static, packed};
      TScanStop why;
      Integer i = pos;
      // A whole layout lets the pass record the usual lines itself; an early
      // stop must look at every new line.
      TLineSink sink{};
      LineInfo* const sinkFirst = Full ? out.Room() : nullptr;
      if (Full) {
        sink.Out = sinkFirst;
        sink.End = out.Limit();
        sink.ScanStart = pos;
        sink.LineStart = lineStart;
        sink.JustifyStart = justifyStart;
        sink.StartDyn = lineState.DynIndex;
        sink.Dyn = st.DynIndex;
        sink.Widest = FWidestWidth;
        sink.StartStyle = lineState.Static;
      }
      for (;;) {
        i = ScanPlain(t, i, limit, cls, codes, avail, plainTables, scan, why, Full ? &sink : nullptr);
        if (why != TScanStop::Code || !codes) break;
        // A code whose font the pass has not used yet.
        const Byte toggled = scan.Static ^ StyleCodeBit(text[i]);
        const TStyleMetrics& m = metrics(glyphKey(toggled, ds));
        if (!PlainMetrics(m.Space, m.Overhang, m.Advance)) break;
        plainTables[toggled & 0x3F] = m.Packed;
        scan.Static = toggled;
        scan.Packed = m.Packed;
        ++i;
      }
      if (Full && sink.Out != sinkFirst) {
        // Lines the pass broke: the one in progress starts behind the last.
        out.Commit(sink.Out);
        lineStart = justifyStart = pos = sink.LineStart;
        lineState.Static = sink.StartStyle;
        lineState.DynIndex = st.DynIndex;
        if (sink.Widest > FWidestWidth) {
          FWidestWidth = sink.Widest;
          if (!FWordWrap) FWidestLine = ParFirstLine(ParIndex);
        }
      }
      st.Static = scan.Static;
      selectFont(false);
      const Integer fx = scan.X, fspaces = scan.Spaces;
      if (why == TScanStop::Limit && i == len) {
        // The rest of the paragraph fits: what follows is the final line.
        pos = i;
        x = fx;
        spaces = fspaces;
        break;
      }
      // Back from the stop: the word in progress (letters and codes up to
      // the space before it; codes in front of its first letter belong to the
      // blank run) and the blank run before it, which starts at its first
      // space (codes right behind a word belong to that word) or at the
      // pass's start. The static style is toggled back over every code.
      Integer wordAt = i, wordX = fx, blankAt = i, blankX = fx, blankSpaces = 0;
      Byte wordStatic = st.Static, blankStatic = st.Static;
      bool quick = false;
#if defined(__SSE2__)
      // Usually the word that does not fit follows one space and holds no
      // code: the last space is found among the sixteen bytes before the stop
      // and the word's letters are summed without a loop to leave.
      if (why == TScanStop::Overflow && i - pos >= 17) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i - 16));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
        if (codes) {
          const __m128i low = _mm_sub_epi8(v, _mm_set1_epi8(1));
          const __m128i isCode = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(low, _mm_set1_epi8(3)), low),
                                              _mm_cmpeq_epi8(v, _mm_set1_epi8(21)));
          mask |= unsigned(_mm_movemask_epi8(isCode));
        }
        if (mask != 0) {
          const int q = 31 - __builtin_clz(mask);
          const Integer at = i - 16 + q;
          if (t[at] == ' ' && cls[t[at - 1]] == kLetter) {
            Integer letters = 0;
            for (int k = 0; k < 16; ++k) letters += adv[t[i - 16 + k]] & -Integer(k > q);
            wordAt = at + 1;
            wordX = fx - letters;
            blankAt = at;
            blankX = wordX - adv[static_cast<unsigned char>(' ')];
            blankSpaces = 1;
            quick = true;
          }
        }
      }
#endif
      if (!quick) {
        auto advFor = [&](Byte Static) -> const Integer* { return metrics(glyphKey(Static, ds)).Advance; };
        Integer j = i, xj = fx;
        Byte sj = st.Static;
        const Integer* aj = adv;
        // Back from j over characters of class Want and the style codes among
        // them; Passed runs after each character of class Want.
        auto walkBack = [&](Byte Want, auto&& Passed) {
          while (j > pos) {
            const unsigned char c = t[j - 1];
            const Byte k = cls[c];
            if (k == Want) {
              xj -= aj[c];
              --j;
              Passed();
            } else if (k == kCode) {
              sj ^= StyleCodeBit(static_cast<Char>(c));
              aj = advFor(sj);
              --j;
            } else {
              break;
            }
          }
        };
        walkBack(kLetter, [&] {
          wordAt = j;
          wordX = xj;
          wordStatic = sj;
        });
        blankAt = j;
        blankX = xj;
        blankStatic = sj;
        Integer spacesBack = 0;
        walkBack(kSpace, [&] {
          ++spacesBack;
          blankAt = j;
          blankX = xj;
          blankStatic = sj;
          blankSpaces = spacesBack;
        });
        if (j == pos) {
          blankAt = pos;
          blankX = xj;
          blankStatic = sj;
          blankSpaces = spacesBack;
        }
      }
      if (why == TScanStop::Overflow && wordAt > lineStart) {
        // The word goes to the next line, where the pass takes it up again.
        st.Static = wordStatic;
        if (record(makeLine(wordAt, blankX, wordX, Max(fspaces - blankSpaces, 0), justifyStart), st)) {
          stopped = true;
          break;
        }
        startLineAt(wordAt);
        selectFont(false);
        pos = wordAt;
        x = 0;
        continue;
      }
      pos = blankAt;
      x = blankX;
      spaces = fspaces - blankSpaces;
      st.Static = blankStatic;
      selectFont(false);
      break;
    }
    if (stopped) break;

    // Blank run: spaces, tabs and style codes. Leading blanks of a
    // continuation line end up behind the line before, so they are measured
    // from where that line ends: a tab's advance depends on its x.
    const Integer blankStart = pos;
    const bool hangs = blankStart == lineStart && hasPrevLine();
    if (hangs) x = out.empty() ? Par->Line(firstIn - 1).FullWidth : out.back().FullWidth;
    const Integer xBeforeBlank = x;
    Integer runSpaces = 0;
    Integer runTab = -1;  // last tab of the run
    while (pos < len) {
      syncDyn(pos);
      const Byte k = cls[static_cast<unsigned char>(text[pos])];
      if (k == kSpace) {
        x += FStyledSpace;
        ++spaces;
        ++runSpaces;
      } else if (k == kTab) {
        x = NextTabStop(x);
        spaces = 0;
        runSpaces = 0;
        justifyStart = pos;
        runTab = pos;
      } else if (k == kCode) {
        st.Static ^= StyleCodeBit(text[pos]);
        selectFont(false);
      } else {
        break;
      }
      ++pos;
    }
    if (hangs) {
      if (pos > blankStart) {
        // Leading blanks of a continuation line hang at the end of the line before.
        // A tab among them becomes the last tab of that line, from which it
        // is stretched; the spaces behind it end the line and never stretch.
        LineInfo& prev = prevLine();
        if (prev.JustifyStart == prev.Stop) {
          prev.JustifyStart = pos;
        } else if (runTab >= 0) {
          prev.JustifyStart = runTab;
          prev.SpaceCount = 0;
        }
        prev.Stop = pos;
        prev.FullWidth = x;
        startLineAt(pos);
      }
      x = 0;
    }
    if (pos >= len) break;

    // Word: up to the next space or tab, measured in runs of one font.
    const Integer wordStart = pos;
    const TStyleState wordState = st;
    const Integer xAfterBlank = x;
    Integer wordWidth = 0;
    Integer runStart = pos;
    for (;;) {
      // Letters up to the next blank, code, dynamic boundary or the end.
      const Integer limit = nextDyn < len ? nextDyn : len;
      const unsigned char* p = reinterpret_cast<const unsigned char*>(text) + pos;
      const unsigned char* const e = reinterpret_cast<const unsigned char*>(text) + limit;
      Integer w = 0;
      while (p < e && cls[*p] == kLetter) w += adv[*p++];
      wordWidth += w;
      const Integer after = static_cast<Integer>(reinterpret_cast<const char*>(p) - text);
      MeasuredCharacters += after - pos;
      pos = after;
      if (pos >= len) break;
      if (pos >= nextDyn) {
        runStart = pos;
        syncDyn(pos);
        continue;
      }
      if (cls[*p] != kCode) break;
      st.Static ^= StyleCodeBit(text[pos]);
      selectFont(false);
      runStart = ++pos;
    }
    if (pos > runStart) wordWidth -= FOverhang;
    // Pull-up: after a deletion the first word of the re-laid line may fit on
    // the line before.
    if (wordStart == lineStart && out.empty() && firstIn > 0) {
      LineInfo& prev = Par->Line(firstIn - 1);
      if (prev.FullWidth + wordWidth <= avail) {
        Integer trailing, tabPos, runBegin;
        CountTrailingBlanks(Par, prev, codes, trailing, tabPos, runBegin);
        if (tabPos >= 0) {
          prev.JustifyStart = tabPos;
          prev.SpaceCount = trailing;
        } else {
          // A line that was never stretched (a cut piece of a long word) only
          // becomes stretchable through blanks between it and the new word.
          if (prev.JustifyStart == prev.Stop) prev.JustifyStart = trailing > 0 ? runBegin : pos;
          prev.SpaceCount += trailing;
        }
        prev.Stop = pos;
        prev.TextWidth = prev.FullWidth = prev.FullWidth + wordWidth;
        prevChanged = true;
        syncDyn(pos);
        x = 0;
        startLineAt(pos);
        continue;
      }
    }

    x += wordWidth;
    if (x <= avail) continue;

    if (wordStart > lineStart) {
      // The word goes to the next line.
      if (record(makeLine(wordStart, xBeforeBlank, xAfterBlank, Max(spaces - runSpaces, 0), justifyStart),
                 wordState)) {
        stopped = true;
        break;
      }
      const TStyleState wordEndState = st;
      st = wordState;
      startLineAt(wordStart);
      if (wordWidth > avail) {
        // Too long for any line: it is cut on the next step.
        pos = wordStart;
        restoreState(wordState);
        x = 0;
      } else {
        st = wordEndState;
        x = wordWidth;
      }
      continue;
    }

    // The word starts the line and is wider than it: cut it one character at
    // a time, each line holding at least one character. What is left of the
    // word after a cut is as wide as the word less what the cut took, so the
    // next piece is cut at once while the rest still overflows a line, rather
    // than measuring the rest of the word again for every line.
    const Integer wordEnd = pos;
    Integer rest = wordWidth;
    Integer cutAt = wordStart;
    restoreState(wordState);
    for (;;) {
      Integer w = 0;
      Integer wBefore = 0;
      Integer taken = 0;
      Integer wordPart = 0;  // width of the cut characters as the word measures them
      Integer wordPartBefore = 0;
      Integer j = pos = cutAt;
      while (j < len && w < avail) {
        syncDyn(j);
        const Char c = text[j];
        const unsigned char u = static_cast<unsigned char>(c);
        wBefore = w;
        wordPartBefore = wordPart;
        if (codes && IsStyleCode(c)) {
          st.Static ^= StyleCodeBit(c);
          selectFont(false);
        } else if (c == 9) {
          w = NextTabStop(w);
        } else {
          if (u >= 26) w += adv[u];
          wordPart += adv[u];
        }
        ++j;
        ++taken;
      }
      MeasuredCharacters += taken;
      // Giving the last character back keeps the line inside the width; a style
      // code is never given back, since its toggle has been applied.
      if (w >= avail && taken > 1 && !(codes && IsStyleCode(text[j - 1]))) {
        --j;
        w = wBefore;
        wordPart = wordPartBefore;
      }
      syncDyn(j);
      pos = j;
      if (record(makeLine(j, w, w, 0, j), st)) {
        stopped = true;
        break;
      }
      x = 0;
      startLineAt(j);
      rest -= wordPart;
      // The general walk would measure the rest of the word from a letter at
      // j and cut it again when it is wider than a line.
      if (!FFastWalk || j >= wordEnd || cls[static_cast<unsigned char>(text[j])] != kLetter || rest <= avail) break;
      restoreState(st);
      cutAt = j;
    }
    if (stopped) break;
  }

  if (!stopped) {
    if (lineStart < len || (firstIn == 0 && out.empty())) {
      // Built where it is kept, field by field.
      LineInfo& L = *out.Room();
      L.Start = lineStart;
      L.Stop = len;
      L.TextWidth = x;
      L.FullWidth = x;
      L.Reserved = 0;
      L.SpaceCount = 0;
      L.JustifyStart = len;
      L.StartStyle = lineState.Static;
      L.Reserved2[0] = L.Reserved2[1] = L.Reserved2[2] = 0;
      L.StartDyn = lineState.DynIndex;
      noteWidest(L);
      if (candidate >= 0 && sameLine(Par->Line(candidate), L))
        replaceEnd = candidate - 1;  // the old last line is what layout gives
      else
        out.Commit(&L + 1);
    } else {
      // Everything left hung on the line before, which is now the last line:
      // its trailing blanks count and it is never stretched.
      LineInfo& last = prevLine();
      last.TextWidth = last.FullWidth;
      last.SpaceCount = 0;
      last.JustifyStart = last.Stop;
      noteWidest(last);
    }
  }

  // ---- splice ---------------------------------------------------------------
  const Integer removed = replaceEnd - firstIn + 1;
  const Integer added = static_cast<Integer>(out.size());
  const Integer diff = added - removed;
  if (diff == 0 && firstIn == 0 && added > 0) {
    // The usual whole layout: the lines take the same places as before.
    Par->FirstLineInfo = out[0];
    if (added > 1) std::memcpy(Par->MoreLines, &out[1], size_t(added - 1) * sizeof(LineInfo));
  } else if (diff == 0) {
    for (Integer i = 0; i < added; ++i) Par->Line(firstIn + i) = out[i];
  } else if (replaceEnd + 1 >= 1 && firstIn + added >= 1) {
    // The old lines behind move inside MoreLines, where lines 1 .. lie in a row.
    const Integer tailCount = oldCount - replaceEnd - 1;
    if (diff > 0) lines.SetCount(oldCount + diff);
    if (tailCount > 0)
      std::memmove(&Par->MoreLines[firstIn + added - 1], &Par->MoreLines[replaceEnd], size_t(tailCount) * sizeof(LineInfo));
    if (diff < 0) lines.SetCount(oldCount + diff);
    for (Integer i = 0; i < added; ++i) Par->Line(firstIn + i) = out[i];
  } else {
    std::vector<LineInfo> tail;
    tail.reserve(oldCount - replaceEnd - 1);
    for (Integer i = replaceEnd + 1; i < oldCount; ++i) tail.push_back(Par->Line(i));
    lines.SetCount(oldCount + diff);
    for (Integer i = 0; i < added; ++i) Par->Line(firstIn + i) = out[i];
    for (Integer i = 0; i < static_cast<Integer>(tail.size()); ++i) Par->Line(firstIn + added + i) = tail[i];
  }
  TotalLines += diff;
  ShiftParagraphs(ParIndex + 1, 0, diff);
  FirstLine = prevChanged ? firstIn - 1 : firstIn;
  LastLine = Max(firstIn + added - 1, FirstLine);
}
