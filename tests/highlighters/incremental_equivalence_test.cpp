// Highlighting kept up to date while Object Pascal and HTML documents are
// edited at random must end in exactly the records that highlighting the final
// text in a fresh memo gives.
#include <functional>
#include <random>

#include "HighlighterFixture.h"
#include "highlighters/HtmlHighlighter.h"
#include "highlighters/OOPHighlighter.h"
#include "highlighters/URLHighlighter.h"

namespace {

using TMaker = std::function<std::unique_ptr<TRiloHighlighter>()>;

// Strings together random atoms, each followed by a blank, into a text that need not be valid
// Pascal. Several atoms hold a line break of their own, so that comments and asm blocks cross
// paragraphs from the start.
std::string PascalDocument(std::mt19937& Rng, int Tokens) {
  const char* atoms[] = {"begin", "end", "if", "then", "else", "x", "Count", "42", "$1F", "3.14", "'text'",
                         "'it''s'", "{ note }", "(* old *)", "// line", "{$R+}", ";", ":=", "(", ")", "property P: Integer read FP write FP;",
                         "asm MOV EAX, 1 end", "asm\r\n  PUSH ESI\r\n  POP ESI\r\nend", "{ a\r\n b }", "(* a\r\n b *)",
                         "read", "write", "index", "var", "procedure", "\r\n", "\r\n", " ", " "};
  std::string s;
  for (int i = 0; i < Tokens; ++i) {
    s += atoms[Rng() % (sizeof atoms / sizeof *atoms)];
    s += ' ';
  }
  return s;
}

// A blank follows only about one atom in three, unlike in the Pascal text, so pieces often touch:
// "&lt" next to "text" gives a reference with letters right behind it.
std::string HtmlDocument(std::mt19937& Rng, int Tokens) {
  const char* atoms[] = {"<b>", "</b>", "<br>", "</br>", "<a href=\"x y\">", "<a href=x>", "</a>", "<img src='p.png' alt=z>",
                         "<!-- note -->", "<!-- a\r\n b -->", "<script>x < 1</script>", "<SCRIPT type=\"t\">\r\nif (a>b) {}\r\n</Script>",
                         "<% code %>", "<? php ?>", "&amp;", "&#169;", "&lt", "text", "more", "=", ">", "<", "&", "\r\n", "\r\n",
                         " ", " ", "<p class=c id='q'>", "<!DOCTYPE html>", "<unknown x=1>"};
  std::string s;
  for (int i = 0; i < Tokens; ++i) {
    s += atoms[Rng() % (sizeof atoms / sizeof *atoms)];
    if (Rng() % 3 == 0) s += ' ';
  }
  return s;
}

// One call of RunEdits: Document builds the starting text of a round, Atoms are the pieces that
// edits put in, and Make creates a new highlighter, since the edited memo and each reference memo
// need their own.
struct TCase {
  const char* Name;
  unsigned Seed;
  int Rounds;
  int Steps;
  std::function<std::string(std::mt19937&)> Document;
  std::vector<std::string> Atoms;
  TMaker Make;
};

void RunEdits(const TCase& C) {
  // Documents, positions and atoms all draw from this one generator, so a failing round and step
  // come back on the next run as long as the order of draws stays the same.
  std::mt19937 rng(C.Seed);
  int compared = 0;
  for (int round = 0; round < C.Rounds; ++round) {
    auto highlighter = C.Make();
    auto memo = hl::MakeMemo(C.Document(rng));
    memo->setHighlighter(highlighter.get());
    hl::Rehighlight(*memo);
    for (int step = 0; step < C.Steps; ++step) {
      const Integer len = memo->GetTextLen();
      // The remainder runs from 0 to len, so an edit can also fall behind the last character, and
      // an empty text gives position 0 without a division by zero.
      const Integer at = Integer(rng() % unsigned(len + 1));
      const std::string before = hls::Text(*memo);
      std::string op;
      // Kind 0 deletes, 1 replaces, 2 and 3 insert. An empty text gets an insertion whatever the
      // kind.
      const unsigned kind = rng() % 4;
      if (kind == 0 && len > 0) {
        memo->setSelStart(at);
        memo->setSelLength(Integer(1 + rng() % 4));
        memo->SetSelTextBuf("");
        op = "delete at " + std::to_string(at);
      } else if (kind == 1 && len > 0) {
        const std::string& atom = C.Atoms[rng() % C.Atoms.size()];
        memo->setSelStart(at);
        memo->setSelLength(Integer(1 + rng() % 6));
        memo->SetSelTextBuf(atom.c_str());
        op = "replace at " + std::to_string(at) + " by '" + atom + "'";
      } else {
        const std::string& atom = C.Atoms[rng() % C.Atoms.size()];
        memo->setSelStart(at);
        memo->setSelLength(0);
        memo->SetSelTextBuf(atom.c_str());
        op = "insert '" + atom + "' at " + std::to_string(at);
      }
      // The records have to be sound straight after the edit, while highlighting is still to catch
      // up, and not only once HighlightAll has finished.
      ASSERT_TRUE(hl::RecordsSound(*memo)) << op;
      hl::HighlightAll(*memo);
      ASSERT_TRUE(hl::RecordsSound(*memo)) << op;
      const std::string text = hls::Text(*memo);
      auto fresh = hl::MakeMemo(text);
      auto freshHighlighter = C.Make();
      fresh->setHighlighter(freshHighlighter.get());
      hl::Rehighlight(*fresh);
      // ASSERT leaves the function at the first difference, as later steps would only build on
      // wrong records.
      ASSERT_EQ(hls::CharacterRecords(*memo), hls::CharacterRecords(*fresh))
          << C.Name << " round " << round << " step " << step << ": " << op << "\nbefore:\n" << before << "\nafter:\n"
          << text << "\nrecords:\n" << hls::RawRecords(*memo) << "fresh:\n" << hls::RawRecords(*fresh);
      ++compared;
    }
  }
  // Shows that the loops really ran: 100 rounds of 40 steps make 4000 comparisons.
  EXPECT_EQ(compared, C.Rounds * C.Steps);
}

}  // namespace

TEST(IncrementalEquivalence, PascalEditsEndAsAFreshHighlight) {
  // Mostly delimiters and halves of them: "(" and "*" typed next to each other open a comment that
  // neither opens alone.
  RunEdits({"pascal", 1234, 100, 40, [](std::mt19937& r) { return PascalDocument(r, 40); },
            {"{", "}", "(*", "*)", "'", "//", "{$", "asm", "end", " end", "property", ";", "1", "$", "A", "\r\n", " ",
             "read", "MOV", "x", "(", ")", "*", "/"},
            [] { return std::make_unique<TOOPHighlighter>(nullptr); }});
}

TEST(IncrementalEquivalence, HtmlEditsEndAsAFreshHighlight) {
  RunEdits({"html", 4321, 100, 40, [](std::mt19937& r) { return HtmlDocument(r, 30); },
            {"<", ">", "<!--", "-->", "-", "!", "&", ";", "=", "\"", "'", " ", "\r\n", "b", "/", "script", "SCRIPT",
             "</script>", "%", "?", "<%", "%>", "a", "x=1", "#"},
            [] { return std::make_unique<THtmlHighlighter>(nullptr); }});
}
