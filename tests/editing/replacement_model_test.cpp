// Randomised replacements compared with a plain string model: single
// characters, multi-paragraph texts with breaks, tabs and style codes,
// deletions across paragraphs and column-block deletions, with keywords and
// start-stop pairs on. After every step the memo's text, length and caret must
// match the model and every invariant must hold; finally undoing everything
// gives back the original text and redoing everything the final one.
//
// RILO_MODEL_STEPS sets the number of steps per run (default a short run);
// RILO_MODEL_LAYOUT_EVERY how often (in steps) the windowed runs compare the
// laid-out lines with a layout from scratch (default 50).
#include <cstdlib>
#include <random>

#include "MemoFixture.h"
#include "highlight/KeywordList.h"
#include "highlight/StartStopKeyList.h"
#include "platform/Forms.h"

namespace {

Integer StepsFromEnvironment(Integer Default) {
  const char* Env = std::getenv("RILO_MODEL_STEPS");
  if (Env == nullptr) return Default;
  const long n = std::strtol(Env, nullptr, 10);
  return n > 0 ? static_cast<Integer>(n) : Default;
}

bool IsCode(unsigned char c) { return (c >= 1 && c <= 4) || c == 21; }
unsigned char CodeBit(unsigned char c) {
  switch (c) {
    case 1: return 0x02;
    case 2: return 0x01;
    case 3: return 0x10;
    case 4: return 0x20;
    case 21: return 0x04;
    default: return 0;
  }
}

// The text as the memo stores it: paragraphs joined by CR LF, no CR inside one.
struct Model {
  std::string S;
  bool StaticFormat = false;
  Integer TabSize = 8;

  // A position between the CR and the LF of a break moves to the next paragraph.
  Integer Normalize(Integer Pos) const {
    if (Pos > 0 && Pos < Integer(S.size()) && S[size_t(Pos) - 1] == '\r') return Pos + 1;
    return Pos;
  }
  Integer ParStart(Integer Pos) const {
    while (Pos > 0 && !(S[size_t(Pos) - 1] == '\n' && Pos >= 2 && S[size_t(Pos) - 2] == '\r')) --Pos;
    return Pos;
  }
  Integer ParEnd(Integer Pos) const {
    while (Pos < Integer(S.size()) && S[size_t(Pos)] != '\r') ++Pos;
    return Pos;
  }
  // Replaces [Lo, Hi) by Text; returns the caret position after the edit.
  Integer Replace(Integer Lo, Integer Hi, const std::string& Text, bool Cleanup = true) {
    std::string Ins;
    unsigned char Toggles = 0;
    for (size_t i = 0; i < Text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(Text[i]);
      if (c == '\r') {
        Ins += "\r\n";
        if (i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
        continue;
      }
      Ins.push_back(static_cast<char>(c));
      if (StaticFormat) Toggles ^= CodeBit(c);
    }
    if (StaticFormat) {
      for (Integer i = Lo; i < Hi; ++i) Toggles ^= CodeBit(static_cast<unsigned char>(S[size_t(i)]));
      if (Cleanup)
        for (unsigned char Code : {21, 1, 2, 3, 4})
          if (Toggles & CodeBit(Code)) Ins.push_back(static_cast<char>(Code));
    }
    S = S.substr(0, size_t(Lo)) + Ins + S.substr(size_t(Hi));
    Integer Caret = Lo + Integer(Ins.size());
    if (StaticFormat && Cleanup) {
      Integer p = ParStart(Lo);
      const Integer LastEnd = ParEnd(Caret);
      Integer End = LastEnd;
      for (Integer i = p; i < End;) {
        const unsigned char c = static_cast<unsigned char>(S[size_t(i)]);
        if (!IsCode(c)) {
          ++i;
          continue;
        }
        Integer j = i + 1;
        while (j < End && IsCode(static_cast<unsigned char>(S[size_t(j)])) && S[size_t(j)] != char(c)) ++j;
        if (j < End && S[size_t(j)] == char(c)) {
          S.erase(size_t(j), 1);
          S.erase(size_t(i), 1);
          if (j < Caret) --Caret;
          if (i < Caret) --Caret;
          End -= 2;
        } else {
          ++i;
        }
      }
    }
    return Caret;
  }
  // Offset reached in a paragraph by walking Column character cells.
  Integer ColumnToOffset(const std::string& Par, Integer Column) const {
    Integer Col = 0;
    Integer Off = 0;
    while (Off < Integer(Par.size()) && Col < Column) {
      const unsigned char c = static_cast<unsigned char>(Par[size_t(Off)]);
      Integer Next = Col + 1;
      if (c == '\t') Next = (Col / TabSize + 1) * TabSize;
      else if (StaticFormat && IsCode(c)) Next = Col;
      if (Next > Column) break;
      Col = Next;
      ++Off;
    }
    return Off;
  }
};

// Parameters: style codes on, and whether the memo lives in a (headless)
// window with word wrap, so that every edit is laid out with early stop.
class ReplacementModel : public ::testing::TestWithParam<std::tuple<bool, bool>> {
 protected:
  void SetUp() override {
    Windowed = std::get<1>(GetParam());
    if (Windowed) {
      Form = std::make_unique<TForm>(nullptr);
      Form->SetBounds(0, 0, 400, 300);
      Owned = new TRiloMemo(Form.get());
      Owned->getFont()->setName(TestFontFace);
      Owned->setParent(Form.get());
      Owned->SetBounds(0, 0, 130, 200);
      Owned->setUpdateMode(umImmediate);
      Owned->HandleNeeded();
      Application->ProcessMessages();
      M.reset(Owned);
    } else {
      M = std::make_unique<TRiloMemo>(nullptr);
    }
    M->setUndoMaxSpace(1 << 30);
    M->getKeywords()->AddKeyWord("begin", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, -1);
    M->getKeywords()->AddKeyWord("end", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 2, 0, -1, -1);
    M->getStartStopKeys()->AddStartStopKey("{", "}", 0, TFontStyles{TFontStyle::fsItalic}, 3, 0, -1, -1, false);
    M->getStartStopKeys()->AddStartStopKey("(*", "*)", 0, TFontStyles{TFontStyle::fsItalic}, 4, 0, -1, -1, false);
    M->getStartStopKeys()->AddStartStopKey("'", "'", 0, TFontStyles{}, 5, 0, -1, -1, true);
  }
  void TearDown() override {
    if (Windowed) M.release();  // the form frees it
    Form.reset();
  }
  // Paragraphs marked as laid out must have the lines that laying them out
  // from scratch gives.
  void ExpectLinesAsFromScratch(const std::string& What) {
    auto Lines = [&](Integer p) {
      std::vector<std::pair<Integer, Integer>> L;
      const ParInfo* Par = M->GetParPtr(p);
      for (Integer l = 0; l < Par->LineCount; ++l) L.emplace_back(Par->Line(l).Start, Par->Line(l).Stop);
      return L;
    };
    std::vector<std::vector<std::pair<Integer, Integer>>> Before;
    std::vector<bool> Formatted;
    for (Integer p = 0; p < M->GetParCount(); ++p) {
      Before.push_back(Lines(p));
      Formatted.push_back(M->GetParPtr(p)->Formatted);
    }
    M->FormatNow(0, M->GetParCount() - 1, true);
    for (Integer p = 0; p < M->GetParCount(); ++p) {
      if (!Formatted[size_t(p)]) continue;
      ASSERT_EQ(Before[size_t(p)], Lines(p)) << What << " paragraph " << p << " '" << Esc(M->getParagraphs(p)) << "'";
    }
  }
  // Positions and first lines as a reference recomputes them from scratch (the
  // model's text for positions, a sum of line counts for lines), and lookups
  // by fresh navigators against a linear scan.
  void ExpectPositionsAsFromScratch(const std::string& What, const Model& Ref) {
    std::mt19937& Rng = ProbeRng;
    std::vector<Integer> Starts{0};
    for (size_t i = 0; i + 1 < Ref.S.size(); ++i)
      if (Ref.S[i] == '\r' && Ref.S[i + 1] == '\n') Starts.push_back(Integer(i) + 2);
    ASSERT_EQ(M->GetParCount(), Integer(Starts.size())) << What;
    std::vector<Integer> FirstLines;
    Integer Line = 0;
    for (Integer i = 0; i < M->GetParCount(); ++i) {
      ASSERT_EQ(M->ParStart(i), Starts[size_t(i)]) << What << " paragraph " << i;
      ASSERT_EQ(M->ParFirstLine(i), Line) << What << " paragraph " << i;
      FirstLines.push_back(Line);
      Line += M->GetParPtr(i)->LineCount;
    }
    for (int Probe = 0; Probe < 8; ++Probe) {
      const Integer Pos = Integer(Rng() % unsigned(Ref.S.size() + 1));
      Integer Par = 0;
      while (Par + 1 < Integer(Starts.size()) && Starts[size_t(Par) + 1] <= Pos) ++Par;
      TRiloNavigator Nav(M.get());
      Nav.SetPos(Pos);
      ASSERT_EQ(Nav.GetParNb(), Par) << What << " position " << Pos;
      ASSERT_EQ(Nav.GetOffset(), Pos - Starts[size_t(Par)]) << What << " position " << Pos;
      const Integer L = Integer(Rng() % unsigned(Line));
      Integer LinePar = 0;
      while (LinePar + 1 < Integer(FirstLines.size()) && FirstLines[size_t(LinePar) + 1] <= L) ++LinePar;
      Nav.SetLineNb(L);
      ASSERT_EQ(Nav.GetParNb(), LinePar) << What << " line " << L;
      ASSERT_EQ(Nav.GetLineNb(), L) << What << " line " << L;
    }
  }
  std::mt19937 ProbeRng{99};  // apart from the edits' generator, so the edits stay the same
  bool Windowed = false;
  std::unique_ptr<TForm> Form;
  TRiloMemo* Owned = nullptr;
  std::unique_ptr<TRiloMemo> M;
};

const char* const kFragments[] = {"a", "b", "x", " ", "\t", "begin", "end", "{", "}", "(*", "*)", "'",
                                  "\r\n", "\r", "\n", "begin end", "{ comment }", "line\r\nbreak", "  \r\n\t"};
const char* const kCodes[] = {"\x01", "\x02", "\x03", "\x04", "\x15"};

}  // namespace

TEST_P(ReplacementModel, RandomReplacementsMatchModelAndUndoRestoresText) {
  const bool WithCodes = std::get<0>(GetParam());
  M->setStaticFormat(WithCodes);
  if (!Windowed) M->setWordWrapValue(false);
  const std::string Original = "begin\r\n  x := 'a'; { note }\r\nend\r\n\r\n(* block\r\ncomment *) tail";
  M->SetTextBuf(Original.c_str());
  Model Ref;
  Ref.S = Original;
  Ref.StaticFormat = WithCodes;
  ASSERT_EQ(WholeText(*M), Ref.S);

  std::mt19937 Rng(WithCodes ? 4242 : 1717);
  auto Rand = [&](Integer n) { return n <= 0 ? 0 : Integer(Rng() % unsigned(n)); };
  const Integer Steps = StepsFromEnvironment(3000);
  const char* EveryEnv = std::getenv("RILO_MODEL_LAYOUT_EVERY");
  const Integer CheckEvery = EveryEnv ? std::max(1, std::atoi(EveryEnv)) : 50;

  for (Integer Step = 0; Step < Steps; ++Step) {
    const Integer Len = Integer(Ref.S.size());
    const Integer Kind = Rand(100);
    std::string What;
    if (Kind < 8 && Len > 0 && !Windowed) {
      // Column block deletion over a few paragraphs.
      const Integer Pars = M->GetParCount();
      const Integer P1 = Rand(Pars), P2 = std::min(Pars - 1, P1 + Rand(3));
      const Integer C1 = Rand(6), C2 = C1 + 1 + Rand(5);
      M->SelectBlock(C1, P1, C2, P2);
      ASSERT_TRUE(M->getBlockMode());
      if (M->getSelLength() == 0) {
        // Both ends clamped to the same place: an empty selection deletes nothing.
        const Integer Caret = M->getSelStart();
        M->SetSelTextBuf(nullptr);
        ASSERT_EQ(M->getSelStart(), Caret);
        ASSERT_EQ(WholeText(*M), Ref.S);
        M->setSelStart(Caret);
        continue;
      }
      // The caret ends at the left column in the paragraph that held it.
      const Integer CaretPar = M->getSelPar();
      // Paragraphs are independent, so the model deletes from the last one back.
      for (Integer p = P2; p >= P1; --p) {
        const Integer Start = M->getParsOffset(p);
        const std::string Par = M->getParagraphs(p);
        const Integer A = Ref.ColumnToOffset(Par, C1);
        const Integer B = Ref.ColumnToOffset(Par, C2);
        if (B > A) Ref.Replace(Start + A, Start + B, "");
      }
      M->SetSelTextBuf(nullptr);
      What = "block " + std::to_string(P1) + ".." + std::to_string(P2);
      const Integer Expected =
          M->getParsOffset(CaretPar) + Ref.ColumnToOffset(M->getParagraphs(CaretPar), C1);
      ASSERT_EQ(M->getSelStart(), Expected) << What;
    } else {
      Integer Lo = Rand(Len + 1);
      Integer Hi = Lo;
      const Integer Span = Rand(100);
      if (Span < 45) Hi = Lo;
      else if (Span < 85) Hi = Lo + Rand(4);
      else Hi = Lo + Rand(40);
      Hi = std::min(Hi, Len);
      std::string Text;
      const Integer Pieces = Kind < 40 ? 1 : Rand(4);
      for (Integer i = 0; i < Pieces; ++i) {
        if (WithCodes && Rand(4) == 0)
          Text += kCodes[Rand(5)];
        else
          Text += kFragments[Rand(Integer(sizeof(kFragments) / sizeof(kFragments[0])))];
      }
      // Selections are made in both directions.
      if (Rand(2) == 0) Select(*M, Lo, Hi - Lo);
      else Select(*M, Hi, Lo - Hi);
      const Integer NLo = Ref.Normalize(Lo);
      const Integer NHi = std::max(Ref.Normalize(Hi), NLo);
      if (NLo == NHi && Text.empty()) continue;
      const Integer Caret = Ref.Replace(NLo, NHi, Text);
      M->SetSelTextBuf(Text.c_str());
      What = "step " + std::to_string(Step) + " replace " + std::to_string(Lo) + ".." + std::to_string(Hi) +
             " by '" + Esc(Text) + "'";
      ASSERT_EQ(M->getSelStart(), Caret) << What;
    }
    ASSERT_EQ(M->TextLength, Integer(Ref.S.size())) << What;
    ASSERT_EQ(WholeText(*M), Ref.S) << What << "\nmemo:  " << Esc(WholeText(*M)) << "\nmodel: " << Esc(Ref.S);
    ASSERT_NO_THROW(M->CheckIntegrity()) << What;
    Integer Detail = -1;
    ASSERT_EQ(FindBrokenInvariant(*M, &Detail), 0) << What << " paragraph " << Detail;
    ExpectPositionsAsFromScratch(What, Ref);
    if (HasFatalFailure()) return;
    ASSERT_EQ(M->getSelLength(), 0);
    if (Windowed && Step % CheckEvery == 0) {
      ExpectLinesAsFromScratch(What);
      if (HasFatalFailure()) return;
    }
  }

  const std::string Final = WholeText(*M);
  Integer Undone = 0;
  while (M->getCanUndo()) {
    M->Undo();
    ++Undone;
    ASSERT_NO_THROW(M->CheckIntegrity());
    ASSERT_EQ(FindBrokenInvariant(*M), 0);
  }
  EXPECT_GT(Undone, 0);
  EXPECT_EQ(M->getUndoCount(), Undone);
  ASSERT_EQ(WholeText(*M), Original);
  while (M->getCanRedo()) M->Redo();
  ASSERT_EQ(WholeText(*M), Final);
  ExpectSound(*M);
}

INSTANTIATE_TEST_SUITE_P(Variants, ReplacementModel, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& Info) {
                           return std::string(std::get<0>(Info.param) ? "CodesOn" : "CodesOff") +
                                  (std::get<1>(Info.param) ? "Wrapped" : "Plain");
                         });
