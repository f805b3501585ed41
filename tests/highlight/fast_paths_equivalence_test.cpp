// The fast roads of keyword matching and start-stop parsing must leave every
// record, start state and flag byte for byte as the literal algorithms do: the
// same seeded runs of highlighting and editing are played once with the
// literal algorithms (LiteralKeywordSearch, LiteralStartStopParsing) and once
// without, and their states compared after every step.
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "HighlightFixture.h"
#include "highlight/WordOptions.h"

namespace {

std::string Dump(TRiloMemo& Memo);

// Everything highlighting decides, per paragraph: the start state (without its
// reference count), the records and their array's capacity, the flags; then
// the frontier.
std::string Snapshot(TRiloMemo& Memo) {
  std::string s;
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* p = Memo.GetParPtr(i);
    s.append(reinterpret_cast<const char*>(p->StartDynState) + 4, sizeof(DynInfoRec) - 4);
    s += std::to_string(p->DynCount) + "/" + std::to_string(p->DynCapacity) + ":";
    s.append(reinterpret_cast<const char*>(p->Dyns), size_t(p->DynCount) * sizeof(DynInfoRec));
    s += char('0' + p->StartStopParsed) + std::string(1, char('0' + p->KeywordsApplied)) + char('0' + p->Formatted);
    s += '|';
  }
  return s + std::to_string(Memo.getStartStopFrontier()) + "\n" + Dump(Memo);
}

std::string Readable(const DynInfoRec& R) {
  std::string s = std::to_string(R.Start) + ":s" + std::to_string(R.Style) + ",L" + std::to_string(R.Level) + ",c" +
                  std::to_string(R.Context) + ",k" + std::to_string(R.StartKeyLen) + "/" + std::to_string(R.StopKeyLen) + "[";
  for (int i = 0; i <= R.Level && i < kKeyStackSize; ++i) s += std::to_string(R.KeyStack[i]) + " ";
  return s + "]";
}

// The same, readable, for failure messages.
std::string Dump(TRiloMemo& Memo) {
  std::string s;
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* p = Memo.GetParPtr(i);
    DynInfoRec st = *p->StartDynState;
    st.Start = 0;
    s += "P" + std::to_string(i) + " '" + std::string(p->Text ? p->Text : "", size_t(p->Length)) + "' {" + Readable(st) +
         "}";
    for (Integer k = 0; k < p->DynCount; ++k) s += " " + Readable(p->Dyns[k]);
    s += " f" + std::to_string(p->StartStopParsed) + std::to_string(p->KeywordsApplied) + std::to_string(p->Formatted) + "\n";
  }
  return s;
}

struct LiteralSwitches {
  LiteralSwitches(bool Keywords, bool Parsing) {
    TRiloHighlightMemo::LiteralKeywordSearch = Keywords;
    TRiloHighlightMemo::LiteralStartStopParsing = Parsing;
  }
  ~LiteralSwitches() {
    TRiloHighlightMemo::LiteralKeywordSearch = false;
    TRiloHighlightMemo::LiteralStartStopParsing = false;
    TRiloHighlightMemo::MatchBatchSize = 16;
  }
};

// Text made of words, keys of the pairs below, delimiters and breaks.
std::string RandomText(std::mt19937& Rng, int Tokens) {
  static const char* const kTokens[] = {
      "begin", "BEGIN", "Begin", "end", "End", "int", "in", "print", "x", "a.b", "a", "ab", "abc",
      "/*", "*/", "//", "\"", "'", "<", ">", "{", "}", "]", " ", " ", " ", "  ", ".", ";", ",", "=",
      "\t", "\r\n", "\r\n", "caf\xE9", "CAF\xC9", "verylongidentifier_0123456789", "\x02", "\x05"};
  std::string s;
  for (int t = 0; t < Tokens; ++t) s += kTokens[Rng() % (sizeof(kTokens) / sizeof(kTokens[0]))];
  return s;
}

// Pairs and keywords of one configuration; Variant picks options.
void Configure(TRiloMemo& Memo, unsigned Variant) {
  TStartStopKeyList* pairs = Memo.getStartStopKeys();
  const TWordOptions cs = (Variant & 1) ? kWoMatchCase : 0;
  pairs->AddStartStopKey("/*", "*/", cs, hl::Styles(0), 1, 0, -1, -1, false);
  pairs->AddStartStopKey("//", "", 0, hl::Styles(0), 2, 0, -1, -1, true);
  pairs->AddStartStopKey("\"", "\"", 0, hl::Styles(0), 0, 0, -1, -1, false);
  pairs->AddStartStopKey("'", "'", kWoMatchCase, hl::Styles(0), 3, 0, -1, -1, true);
  pairs->AddStartStopKey("begin", "end", kWoWholeWordsOnly | cs, hl::Styles(hl::kBold), (Variant & 2) ? 0 : 4, 0, -1,
                         -1, false);
  pairs->AddStartStopKey("{", "}", 0, hl::Styles(0), 5, 0, -1, -1, false);
  pairs->AddStartStopKey("{", "]", 0, hl::Styles(0), 6, 0, -1, -1, false);  // continues a region of the one before
  pairs->AddStartStopKey("<", ">", kWoMatchCase, hl::Styles(0), 0, 0, -1, -1, false);
  // Paragraph-bound links of chains, which end with their paragraph.
  pairs->AddStartStopKey("{", "", 0, hl::Styles(0), 7, 0, -1, -1, true);
  pairs->AddStartStopKey("<", "", 0, hl::Styles(0), 8, 0, -1, -1, true);
  pairs->AddStartStopKey("<", ")", 0, hl::Styles(0), 9, 0, -1, -1, true);
  TKeywordList* keys = Memo.getKeywords();
  keys->BeginUpdate();
  const char* const words[] = {"int", "in", "print", "a.b", "ab", "a", "x", "end", "caf\xE9", "verylongidentifier_0123456789", "b"};
  // Bit 6: whole words free of delimiters only, which are taken by place.
  const bool wordsOnly = (Variant & 64) != 0;
  for (unsigned k = 0; k < sizeof(words) / sizeof(words[0]); ++k) {
    TWordOptions options = TWordOptions(((Variant >> 2) + k) % 4);
    if (wordsOnly) {
      if (std::strchr(words[k], '.')) continue;
      options |= kWoWholeWordsOnly;
    }
    keys->AddKeyWord(words[k], options, hl::Styles(hl::kBold), Integer((k + Variant) % 3), 0, -1, -1);
  }
  keys->EndUpdate();
  keys->ContextMatch = (Variant & 4) != 0;
  if (Variant & 8) Memo.setUpperCaseType(rmuAnsi);
  if (Variant & 16) Memo.setSeparators(std::string("\t .;,=") + ((Variant & 32) ? "ae" : ""));
}

// One run: a text, then steps of highlighting, edits and application
// records; Record receives a snapshot after every step.
// Tokens sets the text's size: a few paragraphs by default, many for runs
// where regions cross long stretches of paragraphs.
void PlayRun(unsigned Seed, const std::function<void(const std::string&, const std::string&)>& Record,
             int Tokens = 120) {
  std::mt19937 rng(Seed);
  const unsigned variant = rng();
  auto memo = hl::MakeMemo(RandomText(rng, 10 + int(rng() % unsigned(Tokens))));
  Configure(*memo, variant);
  TRiloHighlightMemo::MatchBatchSize = Integer(1 + rng() % 20);
  hl::Rehighlight(*memo);
  Record("start", Snapshot(*memo));
  for (int step = 0; step < 25; ++step) {
    std::uniform_int_distribution<Integer> pos(0, memo->GetTextLen());
    const Integer a = pos(rng), b = pos(rng);
    std::string op;
    switch (rng() % 7) {
      case 0:
      case 1: {
        op = "edit";
        memo->setSelStart(Min(a, b));
        memo->setSelLength(Integer(rng() % 3 == 0 ? Max(a, b) - Min(a, b) : 0));
        memo->SetSelTextBuf(RandomText(rng, int(rng() % 6)).c_str());
        hl::HighlightAll(*memo);
        break;
      }
      case 2:
        op = "user record";
        memo->SetDynStyle(a, b, hl::Styles(0), rng() % 2 == 0, Integer(rng() % 3), 0, -1, -1);
        break;
      case 3: {
        op = "stretch";
        TRiloNavigator s(memo.get()), e(memo.get());
        s.SetPos(Min(a, b));
        e.SetPos(Max(a, b));
        memo->ApplyStartStopKeyList(&s, &e);
        memo->ApplyKeywordsList(&s, &e);
        op += " " + std::to_string(s.Pos) + " " + std::to_string(e.Pos);
        break;
      }
      case 4:
        op = "parse to";
        memo->ParseStartStopNow(Integer(rng() % unsigned(memo->GetParCount())));
        break;
      case 5: {
        // A reset, then parsing that stops part way: the paragraphs beyond
        // keep the shared start state until they are parsed.
        op = "reset and parse to";
        memo->ReApplyKeywords();
        for (Integer i = 1; i < memo->GetParCount(); ++i)
          ASSERT_EQ(memo->GetParPtr(i)->StartDynState, memo->GetParPtr(0)->StartDynState) << "paragraph " << i;
        memo->ParseStartStopNow(Integer(rng() % unsigned(memo->GetParCount())));
        break;
      }
      default:
        op = "rehighlight";
        hl::Rehighlight(*memo);
    }
    ASSERT_TRUE(hl::RecordsSound(*memo)) << op;
    Record(op + " at step " + std::to_string(step), Snapshot(*memo));
  }
}

}  // namespace

TEST(FastPathsEquivalence, RecordsMatchTheLiteralAlgorithmsThroughEditsAndReparsing) {
  for (unsigned seed = 1; seed <= 120; ++seed) {
    std::vector<std::string> literal;
    {
      LiteralSwitches on(true, true);
      PlayRun(seed, [&](const std::string&, const std::string& S) { literal.push_back(S); });
    }
    // Each fast road alone and both together.
    for (int which = 0; which < 3; ++which) {
      LiteralSwitches off(which == 1, which == 2);
      size_t at = 0;
      PlayRun(seed, [&](const std::string& Op, const std::string& S) {
        ASSERT_LT(at, literal.size());
        EXPECT_EQ(S, literal[at]) << "seed " << seed << " road " << which << ": " << Op;
        ++at;
      });
      EXPECT_EQ(at, literal.size());
    }
  }
}

// The same over texts of many paragraphs, where regions run over long
// stretches of them and resets hand start states back and forth.
TEST(FastPathsEquivalence, LongTextsMatchTheLiteralAlgorithms) {
  for (unsigned seed = 500; seed < 530; ++seed) {
    std::vector<std::string> literal;
    {
      LiteralSwitches on(true, true);
      PlayRun(seed, [&](const std::string&, const std::string& S) { literal.push_back(S); }, 1500);
    }
    LiteralSwitches off(false, false);
    size_t at = 0;
    PlayRun(
        seed,
        [&](const std::string& Op, const std::string& S) {
          ASSERT_LT(at, literal.size());
          EXPECT_EQ(S, literal[at]) << "seed " << seed << ": " << Op;
          ++at;
        },
        1500);
    EXPECT_EQ(at, literal.size());
  }
}

// A start key typed at the top opens a region that runs on paragraph after
// paragraph, and its stop key closes it again; both roads propagate alike.
TEST(FastPathsEquivalence, RegionsPropagateAcrossParagraphsAlike) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + (i == 150 ? " */ after" : "") + "\r\n";
  std::string results[2];
  for (int literal = 0; literal < 2; ++literal) {
    LiteralSwitches on(literal == 1, literal == 1);
    auto memo = hl::MakeMemo(text);
    Configure(*memo, 0);
    hl::Rehighlight(*memo);
    memo->setSelStart(0);
    memo->SetSelTextBuf("/*");
    hl::HighlightAll(*memo);
    results[literal] = Snapshot(*memo);
    EXPECT_EQ(hl::RecordAt(memo->GetParPtr(100), 2).Context, 1);
    EXPECT_FALSE(hl::RecordAt(memo->GetParPtr(151), 0).IsStyled()) << "the region ended at the stop key";
  }
  EXPECT_EQ(results[0], results[1]);
}

// A paragraph with hundreds of regions: its record array grows past the sizes
// where growth adds more than one slot, on the first parse and again after a
// reset and an edit that adds regions.
TEST(FastPathsEquivalence, ParagraphsWithManyRegionsGrowAlike) {
  std::string line;
  for (int i = 0; i < 150; ++i) line += "\"a\" /*b*/ x ";
  const std::string text = "start\r\n" + line + "\r\n" + line + " 'open\r\nend";
  std::string results[2];
  for (int literal = 0; literal < 2; ++literal) {
    LiteralSwitches on(literal == 1, literal == 1);
    auto memo = hl::MakeMemo(text);
    Configure(*memo, 0);
    // Parsing alone first, so the arrays hold what parsing made them.
    memo->ReApplyKeywords();
    memo->ParseStartStopNow(memo->GetParCount() - 1);
    results[literal] = Snapshot(*memo);
    EXPECT_GE(memo->GetParPtr(1)->DynCount, 600);
    hl::HighlightAll(*memo);
    results[literal] += Snapshot(*memo);
    memo->setSelStart(memo->ParStart(2) + 3);
    memo->SetSelTextBuf((line + "\r\n" + line).c_str());
    hl::HighlightAll(*memo);
    memo->ReApplyKeywords();
    memo->ParseStartStopNow(1);
    results[literal] += Snapshot(*memo);
    hl::HighlightAll(*memo);
    results[literal] += Snapshot(*memo);
  }
  EXPECT_EQ(results[0], results[1]);
}

// Pairs that share their start key chain: the region of one continues as the
// next one's at its stop. Paragraph-bound links end at the paragraph's end,
// where the chain must stop too, whatever link it has reached.
TEST(FastPathsEquivalence, ChainedParagraphBoundPairsEndAtTheParagraphsEnd) {
  const char* const texts[] = {"<", "9", "a <", "<\r\nb", "< b > c", "<<<\r\n>", "x < y\r\n< z >\r\n<", "<>\r\n<"};
  for (const char* text : texts) {
    std::string results[2];
    for (int literal = 0; literal < 2; ++literal) {
      LiteralSwitches on(literal == 1, literal == 1);
      auto memo = hl::MakeMemo(text);
      TStartStopKeyList* pairs = memo->getStartStopKeys();
      pairs->AddStartStopKey("<", "", 0, hl::Styles(0), 1, 0, -1, -1, true);
      pairs->AddStartStopKey("<", "", 0, hl::Styles(0), 2, 0, -1, -1, true);
      pairs->AddStartStopKey("<", ">", 0, hl::Styles(0), 3, 0, -1, -1, true);
      pairs->AddStartStopKey("9", "", 0, hl::Styles(0), 1, 0, -1, -1, true);
      pairs->AddStartStopKey("9", "", 0, hl::Styles(0), 2, 0, -1, -1, true);
      hl::HighlightAll(*memo);
      results[literal] = Snapshot(*memo);
      memo->setSelStart(memo->TextLength);
      memo->SetSelTextBuf("<");
      hl::HighlightAll(*memo);
      results[literal] += Snapshot(*memo);
    }
    EXPECT_EQ(results[0], results[1]) << text;
  }
}
