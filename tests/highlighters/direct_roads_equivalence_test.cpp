// The keyword and number passes of the highlighter components write their
// spans straight into a paragraph's records, and the start-key search passes
// over positions inside words where no key can begin; the navigator road
// through the memo's SetDynStyleP (LiteralSpanWrites) and the search trying
// every candidate byte (LiteralRegionSearch) are the reference. Two memos get the
// same generated documents and the same random edits, one highlighted on each
// road, and must hold byte-identical records after every step.
#include <cstring>
#include <functional>
#include <random>

#include "HighlighterFixture.h"
#include "highlighters/ExtHighlighter.h"
#include "highlighters/HtmlHighlighter.h"
#include "highlighters/NumberHighlighter.h"
#include "highlighters/OOPHighlighter.h"
#include "platform/graphics/Colors.h"

namespace {

using TMaker = std::function<std::unique_ptr<TRiloHighlighter>()>;

// Restores the road on leaving, also when an assertion ends the test early.
struct TRoad {
  explicit TRoad(bool Literal)
      : spans_(TCustomExtHighlighter::LiteralSpanWrites), search_(TCustomExtHighlighter::LiteralRegionSearch) {
    TCustomExtHighlighter::LiteralSpanWrites = Literal;
    TCustomExtHighlighter::LiteralRegionSearch = Literal;
  }
  ~TRoad() {
    TCustomExtHighlighter::LiteralSpanWrites = spans_;
    TCustomExtHighlighter::LiteralRegionSearch = search_;
  }
  bool spans_, search_;
};

// Empty when both memos hold the same bytes in every record and start state,
// else where they first differ.
std::string FirstDifference(TRiloMemo& A, TRiloMemo& B) {
  if (A.GetParCount() != B.GetParCount()) return "paragraph counts differ";
  for (Integer i = 0; i < A.GetParCount(); ++i) {
    const ParInfo* p = A.GetParPtr(i);
    const ParInfo* q = B.GetParPtr(i);
    DynInfoRec ps = *p->StartDynState, qs = *q->StartDynState;
    ps.Start = qs.Start = 0;  // the reference count of a shared start state
    if (std::memcmp(&ps, &qs, sizeof ps) != 0) return "start state of paragraph " + std::to_string(i);
    if (p->DynCount != q->DynCount) return "record count of paragraph " + std::to_string(i);
    if (p->DynCount > 0 && std::memcmp(p->Dyns, q->Dyns, size_t(p->DynCount) * sizeof(DynInfoRec)) != 0)
      return "records of paragraph " + std::to_string(i);
  }
  return "";
}

std::string Document(std::mt19937& Rng, const std::vector<std::string>& Atoms, int Tokens) {
  std::string s;
  for (int i = 0; i < Tokens; ++i) {
    s += Atoms[Rng() % Atoms.size()];
    if (Rng() % 3 == 0) s += ' ';
  }
  return s;
}

struct TCase {
  const char* Name;
  unsigned Seed;
  std::vector<std::string> Atoms;
  TMaker Make;
};

void Edit(TRiloMemo& Memo, unsigned Kind, Integer At, Integer Length, const std::string& Atom) {
  Memo.setSelStart(At);
  Memo.setSelLength(Kind == 2 ? 0 : Length);
  Memo.SetSelTextBuf(Kind == 0 ? "" : Atom.c_str());
}

void Compare(const TCase& C) {
  std::mt19937 rng(C.Seed);
  constexpr int kRounds = 40, kSteps = 30;
  for (int round = 0; round < kRounds; ++round) {
    const std::string text = Document(rng, C.Atoms, 60);
    auto hf = C.Make(), hr = C.Make();
    auto fast = hl::MakeMemo(text), ref = hl::MakeMemo(text);
    fast->setHighlighter(hf.get());
    ref->setHighlighter(hr.get());
    {
      TRoad road(false);
      hl::Rehighlight(*fast);
    }
    {
      TRoad road(true);
      hl::Rehighlight(*ref);
    }
    ASSERT_EQ(FirstDifference(*fast, *ref), "") << C.Name << " round " << round << " initial\n" << text;
    for (int step = 0; step < kSteps; ++step) {
      const Integer len = fast->GetTextLen();
      const Integer at = Integer(rng() % unsigned(len + 1));
      const unsigned kind = len > 0 ? rng() % 3 : 2;
      const Integer length = Integer(1 + rng() % 5);
      const std::string& atom = C.Atoms[rng() % C.Atoms.size()];
      {
        TRoad road(false);
        Edit(*fast, kind, at, length, atom);
        hl::HighlightAll(*fast);
      }
      {
        TRoad road(true);
        Edit(*ref, kind, at, length, atom);
        hl::HighlightAll(*ref);
      }
      ASSERT_EQ(hls::Text(*fast), hls::Text(*ref));
      ASSERT_EQ(FirstDifference(*fast, *ref), "")
          << C.Name << " round " << round << " step " << step << " kind " << kind << " at " << at << " '" << atom
          << "'\n" << hls::Text(*fast) << "\nfast:\n" << hls::RawRecords(*fast, true) << "reference:\n"
          << hls::RawRecords(*ref, true);
    }
  }
}

// A plain extended highlighter with overlapping keywords of both kinds (whole
// words and text inside words), one case-sensitive, one that takes effect only
// inside another's span, and one that wins everywhere.
std::unique_ptr<TRiloHighlighter> MixedExt() {
  auto h = std::make_unique<TExtHighlighter>(nullptr);
  TExtKeywordList* k = h->getKeywords();
  k->AddExtKeyWord("begin", kWoWholeWordsOnly, kStyleBold, 1, 0, 0, 0, -1, -1);
  k->AddExtKeyWord("end", kWoWholeWordsOnly, 0, 2, 0, 0, 0, clRed, -1);
  k->AddExtKeyWord("beg", 0, 0, 3, 0, 0, 0, -1, -1);
  k->AddExtKeyWord("in", 0, 0, 4, 1, 0, 0, -1, -1);  // scope 1: inside "begin"
  k->AddExtKeyWord("Ab", kWoMatchCase, 0, 5, 0, 0, 0, -1, -1);
  k->AddExtKeyWord("a b", kWoWholeWordsOnly, 0, 6, 0, kPriorityEverywhere, 0, -1, -1);
  return h;
}

}  // namespace

TEST(DirectRoadsEquivalence, ObjectPascal) {
  Compare({"pascal", 11,
           {"begin", "end", "if", "then", "x", "Count", "42", "$1F", "7", "'text'", "{ note }", "(* old *)", "// line",
            "{$R+}", ";", ":=", "property P: Integer read FP write FP;", "asm MOV EAX, 1 end", "read", "index", "\r\n",
            " ", "{", "}", "'", "asm", "1", "$"},
           [] { return std::make_unique<TOOPHighlighter>(nullptr); }});
}

TEST(DirectRoadsEquivalence, NumbersAlone) {
  Compare({"numbers", 12,
           {"1", "23", "$", "$FF", "$G", "x1", "1x", " ", "\r\n", "9999", ".", ",", "a"},
           [] { return std::make_unique<TNumberHighlighter>(nullptr); }});
}

TEST(DirectRoadsEquivalence, ExtendedKeywordsScopedAndNested) {
  Compare({"ext", 13,
           {"begin", "end", "beginend", "begin.end", "Ab", "ab", "a b", "in", "tin", " ", "\r\n", ".", "b"},
           MixedExt});
}

TEST(DirectRoadsEquivalence, Html) {
  Compare({"html", 14,
           {"<b>", "</b>", "<a href=\"x y\">", "</a>", "<!-- c -->", "<script>x<1</script>", "&amp;", "text", "=",
            ">", "<", "&", "\r\n", " ", "<% x %>", "12"},
           [] { return std::make_unique<THtmlHighlighter>(nullptr); }});
}

// Spans at the edges the direct writes treat apart: at the text's very end
// (no closing record), at a paragraph's start (the state in force is the
// paragraph's start state), right after a region's key and over numbers next
// to keywords.
TEST(DirectRoadsEquivalence, SpansAtTheEdges) {
  const char* texts[] = {"begin", "x begin", "begin\r\nend", "end\r\n", "'a'begin", "{ c }end 12", "12",
                         "x := 1;\r\n$1F", "property P: Integer read FP;", "asm MOV EAX, 1 end", "\r\nbegin end"};
  for (const char* text : texts) {
    TOOPHighlighter hf(nullptr), hr(nullptr);
    auto fast = hl::MakeMemo(text), ref = hl::MakeMemo(text);
    fast->setHighlighter(&hf);
    ref->setHighlighter(&hr);
    {
      TRoad road(false);
      hl::Rehighlight(*fast);
    }
    {
      TRoad road(true);
      hl::Rehighlight(*ref);
    }
    EXPECT_EQ(FirstDifference(*fast, *ref), "") << text << "\nfast:\n"
                                                << hls::RawRecords(*fast, true) << "reference:\n"
                                                << hls::RawRecords(*ref, true);
    // Something was styled, so the comparison looked at spans.
    EXPECT_NE(hls::Spans(*fast), "") << text;
  }
}
