// Start-stop parsing with an attached highlighter whose records carry state of
// their own: a parse that starts inside one of its keyword spans, and a change
// of a region's context at a paragraph's end.
#include "HighlightFixture.h"

namespace {

// Opens a region at every 'x' (context 1) and 'y' (context 2), both with the
// same key-stack entry at level 0; the regions run to the end of the text.
class TStateHighlighter : public TRiloHighlighter {
 public:
  using TRiloHighlighter::TRiloHighlighter;
  Boolean FindStart(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) override {
    Start->RightOfDyn();
    ParInfo* p = Start->GetPar();
    const Integer from = Min(Start->GetOffset(), p->Length);
    const Integer to = Min(Stop->GetOffset(), p->Length);
    for (Integer q = from; q < to; ++q) {
      const Char c = p->Text[q];
      if (c != 'x' && c != 'y') continue;
      DynInfoRec rec = EmptyDynInfo();
      rec.Style = kDynStyled | kDynRegion;
      rec.Level = 0;
      rec.KeyStack[0] = static_cast<Smallint>(0x8000 | KeyCount);
      rec.Context = c == 'x' ? 1 : 2;
      rec.StartKeyLen = 1;
      Stop->Assign(Start);
      Stop->SetPos(Start->Pos + (q - Start->GetOffset()));
      Stop->DynNb = kInvalid;
      Stop->RightOfDyn();
      Stop->AddDyn(rec);
      Stop->SetPos(Stop->Pos + 1);
      Stop->RightOfDyn();
      return true;
    }
    return false;
  }
};

}  // namespace

TEST(HighlighterStateParsing, AContextChangedAtAParagraphEndReachesTheNextParagraph) {
  TStateHighlighter h(nullptr);
  auto memo = hl::MakeMemo("a x\r\nb\r\nc");
  memo->setHighlighter(&h);
  hl::Rehighlight(*memo);
  EXPECT_EQ(hl::ContextMap(*memo), "..1|1|1");
  memo->setSelStart(2);
  memo->setSelLength(1);
  memo->SetSelTextBuf("y");
  hl::HighlightAll(*memo);
  // Same key stack, another context: the following paragraphs follow.
  EXPECT_EQ(hl::ContextMap(*memo), "..2|2|2");
}

TEST(HighlighterStateParsing, ParsingFromTheEndOfAHighlighterKeywordSpanKeepsItClosed) {
  TRiloHighlighter h(nullptr);
  auto memo = hl::MakeMemo("abc def");
  memo->setHighlighter(&h);
  hl::Rehighlight(*memo);
  // A keyword span of the highlighter over "abc" (entry 5; the memo has no keywords).
  TRiloNavigator a(memo.get()), b(memo.get());
  a.SetPos(0);
  b.SetPos(3);
  DynInfoRec rec = EmptyDynInfo();
  rec.Style = kDynStyled | kDynRegion;
  rec.Level = 0;
  rec.KeyStack[0] = 5;
  rec.Context = 4;
  rec.StartKeyLen = rec.StopKeyLen = 3;
  memo->SetDynStyleP(&a, &b, rec, true, false);
  ASSERT_EQ(hl::ContextMap(*memo), "444....");
  // Parsing a stretch that starts where the span closes: the span is parsed
  // from its beginning, so its closing record does not go alone, and the
  // paragraph is matched again.
  a.Invalidate();
  a.SetPos(3);
  b.Invalidate();
  b.SetPos(4);
  memo->ApplyStartStopKeyList(&a, &b);
  EXPECT_EQ(hl::ContextMap(*memo), ".......");
  EXPECT_FALSE(memo->GetParPtr(0)->KeywordsApplied);
}
