// Highlighting speed of the highlighter components: full highlighting (every
// paragraph parsed, then its keyword pass) of a generated 20 MB Object Pascal
// text with the Object Pascal highlighter and of a 20 MB HTML text with the
// HTML highlighter, each next to a baseline that only scans the same bytes for
// the memo's delimiters. The goal is at least one sixth of the baseline's
// throughput.
//
// Counters: MB_per_s, median_ms and p99_ms per pass; vs_scan = throughput over
// the baseline's throughput on the same text in this run. part 0 is the full
// highlighting the goal is about; parts 1 (parsing) and 2 (keyword pass) show
// where its time goes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editing/Rilomemo.h"
#include "highlighters/HtmlHighlighter.h"
#include "highlighters/OOPHighlighter.h"

namespace {

// The generators stop at the first piece that reaches this size, so both texts end slightly
// longer; TCorpus::Bytes holds the real length.
constexpr size_t kTextSize = 20u << 20;

// Joins one or two parts and, one time in three, a digit, giving names such as Count or
// ItemValue7. The longest possible is 13 characters (BufferBuffer and a digit), which the fixed
// line buffer in PascalText relies on.
std::string Identifier(std::mt19937& Rng) {
  static const char* const parts[] = {"Count", "Item", "Value", "Buffer", "Index", "Total", "Node", "Size", "F", "A"};
  std::string s = parts[Rng() % 10];
  if (Rng() % 2) s += parts[Rng() % 10];
  if (Rng() % 3 == 0) s += std::to_string(Rng() % 10);
  return s;
}

// Each round writes either a class declaration (one in twelve) or a routine. A routine gets an
// assembler body one time in six, otherwise two to six statements from the table. The table covers
// strings, all three comment styles, a comment across lines and a compiler directive.
std::string PascalText(std::mt19937& Rng) {
  static const char* const statements[] = {
      "  if %s > %d then\r\n    %s := %s + %d\r\n  else\r\n    %s := 0;\r\n",
      "  for I := 0 to %s - 1 do\r\n  begin\r\n    %s[I] := $%X; { clear the %s }\r\n  end;\r\n",
      "  %s := '%s' + IntToStr(%d); // the %s text\r\n",
      "  while %s <> nil do %s := %s.Next;\r\n",
      "  (* %s and %s are kept\r\n     in step here *)\r\n  %s := %s div %d;\r\n",
      "  case %s of\r\n    %d: %s := %d;\r\n  else\r\n    raise Exception.Create('bad %s');\r\n  end;\r\n",
      "{$IFDEF DEBUG} Check(%s); {$ENDIF}\r\n",
      "  try\r\n    %s(%s);\r\n  finally\r\n    %s.Free;\r\n  end;\r\n",
  };
  std::string s;
  // The spare 4096 bytes take the last routine, which may start just below the limit, without
  // another allocation.
  s.reserve(kTextSize + 4096);
  // The snprintf calls cut off anything longer than this buffer. With names of at most 13
  // characters the forms below fit; check this when lengthening one.
  char line[512];
  int routine = 0;
  while (s.size() < kTextSize) {
    const std::string a = Identifier(Rng), b = Identifier(Rng), c = Identifier(Rng);
    if (Rng() % 12 == 0) {
      std::snprintf(line, sizeof line,
                    "type\r\n  T%s = class(TObject)\r\n  private\r\n    F%s: Integer;\r\n  public\r\n"
                    "    property %s: Integer read F%s write F%s default %d;\r\n  end;\r\n\r\n",
                    a.c_str(), b.c_str(), b.c_str(), b.c_str(), b.c_str(), int(Rng() % 100));
      s += line;
      continue;
    }
    // The routine number only grows here, so method names end in Do0, Do1, Do2 and so on, without
    // repeats.
    std::snprintf(line, sizeof line, "procedure T%s.Do%d(const %s: Integer);\r\nvar\r\n  %s, %s: Cardinal;\r\nbegin\r\n",
                  a.c_str(), routine++, b.c_str(), c.c_str(), a.c_str());
    s += line;
    if (Rng() % 6 == 0) {
      std::snprintf(line, sizeof line,
                    "asm\r\n        PUSH    ESI\r\n        MOV     ESI, EAX   // %s\r\n        XOR     EAX, EAX\r\n"
                    "        ADD     EAX, %d\r\n        POP     ESI\r\nend;\r\n\r\n",
                    b.c_str(), int(Rng() % 1000));
      s += line;
      continue;
    }
    for (int n = 2 + int(Rng() % 5); n > 0; --n) {
      const char* form = statements[Rng() % 8];
      // The forms mix %s and %d: filled with the generator's words and numbers.
      std::string text;
      const char* f = form;
      // The words are used in turn and start again after the third. With a = Node, b = Item and c
      // = F, the while form becomes "while Node <> nil do Item := F.Next;", and a fourth %s would
      // be Node again.
      const std::string words[] = {a, b, c};
      int w = 0;
      while (*f) {
        if (f[0] == '%' && f[1] == 's') {
          text += words[w++ % 3];
          f += 2;
        } else if (f[0] == '%' && (f[1] == 'd' || f[1] == 'X')) {
          // %X is filled with decimal digits too; after the $ in the form they still read as a
          // hexadecimal number.
          text += std::to_string(Rng() % 4096);
          f += 2;
        } else {
          text += *f++;
        }
      }
      s += text;
    }
    s += "end;\r\n\r\n";
  }
  return s;
}

// Picks one of seven kinds of markup per round, between a fixed page head and end. They are chosen
// to vary the lexical state: entities, quoted and unquoted attributes, comments, script and server
// blocks.
std::string HtmlText(std::mt19937& Rng) {
  std::string s;
  s.reserve(kTextSize + 4096);
  s += "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Generated &amp; long</title>\r\n</head>\r\n<body>\r\n";
  while (s.size() < kTextSize) {
    const std::string a = Identifier(Rng), b = Identifier(Rng);
    switch (Rng() % 7) {
      case 0:
        s += "<p class=\"" + a + "\">The " + a + " of the <b>" + b + "</b> is shown &lt;here&gt; and <i>there</i>.</p>\r\n";
        break;
      case 1:
        s += "<a href=\"http://example.org/" + a + "?id=" + std::to_string(Rng() % 999) + "\">" + b + "</a> <br>\r\n";
        break;
      case 2:
        // The double hyphen inside the comment does not end it, and the comment runs over a line
        // break, so its state must carry into the next paragraph.
        s += "<!-- " + a + " was changed -- see " + b + "\r\n     for the reasons -->\r\n";
        break;
      case 3:
        // The script holds <, && and a quoted tag, which are code here and not markup.
        s += "<script type=\"text/javascript\">\r\n  if (" + a + " < 10 && " + b +
             " > 2) { draw(\"<tr>\"); }\r\n</script>\r\n";
        break;
      case 4:
        s += "<table border=1><tr><td>" + a + "</td><td>&#9733;" + std::to_string(Rng() % 100) + "</td></tr></table>\r\n";
        break;
      case 5:
        s += "<img src='" + a + ".png' alt=" + b + " width=" + std::to_string(Rng() % 640) + "> text around " + a +
             " and " + b + " with no markup at all in it\r\n";
        break;
      default:
        s += "<% Response.Write(\"" + a + "\") %> <?php echo $" + b + "; ?>\r\n";
    }
  }
  s += "</body>\r\n</html>\r\n";
  return s;
}

struct TCorpus {
  std::unique_ptr<TRiloMemo> Memo;
  std::unique_ptr<TRiloHighlighter> Highlighter;
  size_t Bytes = 0;
};

// Builds the text and memo for one language on first use and keeps them for later benchmarks.
// References into a std::map stay valid when the other language is added.
TCorpus& Corpus(bool Html) {
  static std::map<bool, TCorpus> corpora;
  TCorpus& c = corpora[Html];
  // Indexing the map creates an empty entry, so a null Memo means the corpus is not built yet.
  if (!c.Memo) {
    std::mt19937 rng(Html ? 77 : 42);
    const std::string text = Html ? HtmlText(rng) : PascalText(rng);
    c.Memo = std::make_unique<TRiloMemo>(nullptr);
    c.Memo->setUpdateMode(umOnNeed);
    if (Html)
      c.Highlighter = std::make_unique<THtmlHighlighter>(nullptr);
    else
      c.Highlighter = std::make_unique<TOOPHighlighter>(nullptr);
    // The memo gets a plain pointer; the corpus entry owns the highlighter.
    c.Memo->setHighlighter(c.Highlighter.get());
    c.Memo->SetTextBuf(text.c_str());
    c.Bytes = text.size();
  }
  return c;
}

struct TFigures {
  double Median = 0, P99 = 0;
};

// Takes a copy because it sorts. Five samples give index 2 as the median and 5 * 99 / 100 = 4, the
// slowest pass, as P99; with so few passes P99 is simply the maximum. No samples give zeros.
TFigures Summarise(std::vector<double> Samples) {
  TFigures f;
  if (Samples.empty()) return f;
  std::sort(Samples.begin(), Samples.end());
  f.Median = Samples[Samples.size() / 2];
  f.P99 = Samples[std::min(Samples.size() - 1, Samples.size() * 99 / 100)];
  return f;
}

// Carries the baseline's MB per second, by language, from BM_DelimiterScan to the later
// BM_FullHighlighting runs.
std::map<bool, double>& ScanThroughput() {
  static std::map<bool, double> t;
  return t;
}

void Report(benchmark::State& State, const TCorpus& C, const std::vector<double>& Ms, bool Html, bool IsScan) {
  const TFigures f = Summarise(Ms);
  // For example, 20 MB with a median of 50 ms gives 20 / 0.05 = 400 MB per second.
  const double mbPerS = double(C.Bytes) / double(1 << 20) / (f.Median / 1000.0);
  State.counters["MB_per_s"] = mbPerS;
  State.counters["median_ms"] = f.Median;
  State.counters["p99_ms"] = f.P99;
  // Stored before the lookup below, so the scan reports a vs_scan of 1. If a filter leaves the
  // scan out, the entry is absent and vs_scan is omitted.
  if (IsScan) ScanThroughput()[Html] = mbPerS;
  const auto it = ScanThroughput().find(Html);
  if (it != ScanThroughput().end() && it->second > 0) State.counters["vs_scan"] = mbPerS / it->second;
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(C.Bytes));
}

double Milliseconds(std::chrono::steady_clock::time_point From) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - From).count();
}

// Baseline: one pass over the paragraphs testing every byte against the memo's delimiters.
void BM_DelimiterScan(benchmark::State& State) {
  const bool html = State.range(0) != 0;
  TCorpus& c = Corpus(html);
  std::vector<double> ms;
  for (auto _ : State) {
    // Each pass is timed by hand because the median and P99 need the separate samples.
    const auto t0 = std::chrono::steady_clock::now();
    size_t delimiters = 0;
    for (Integer i = 0; i < c.Memo->GetParCount(); ++i) {
      const ParInfo* p = c.Memo->GetParPtr(i);
      for (Integer o = 0; o < p->Length; ++o) delimiters += c.Memo->IsDelimiter(p->Text[o]);
    }
    benchmark::DoNotOptimize(delimiters);
    ms.push_back(Milliseconds(t0));
  }
  Report(State, c, ms, html, true);
}

void KeywordPass(TRiloMemo& Memo) {
  TRiloNavigator a(&Memo), b(&Memo);
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* p = Memo.GetParPtr(i);
    // Invalidating before each move drops what the navigator holds from the previous paragraph, so
    // its position is found anew.
    a.Invalidate();
    a.SetPos(Memo.ParStart(i));
    b.Invalidate();
    b.SetPos(Memo.ParStart(i) + p->Length);
    Memo.ApplyKeywordsList(&a, &b);
    Memo.GetParPtr(i)->KeywordsApplied = true;
  }
}

// Every paragraph parsed in order, then its keyword pass, from no styling at
// all (range 1: the parse alone; range 2: the keyword pass alone, on parsed text).
void BM_FullHighlighting(benchmark::State& State) {
  const bool html = State.range(0) != 0;
  const int part = int(State.range(1));
  TCorpus& c = Corpus(html);
  TRiloMemo& memo = *c.Memo;
  std::vector<double> ms;
  for (auto _ : State) {
    // Each pass starts from unstyled text, and this reset stays outside t0.
    memo.ReApplyKeywords();
    // The keyword pass needs parsed text, so part 2 parses before its clock starts. The library's
    // own time still includes this, so use the counters to compare parts.
    if (part == 2) memo.ParseStartStopNow(memo.GetParCount() - 1);
    const auto t0 = std::chrono::steady_clock::now();
    // Part 0 runs both steps, part 1 only the parse and part 2 only the keyword pass.
    if (part != 2) memo.ParseStartStopNow(memo.GetParCount() - 1);
    if (part != 1) KeywordPass(memo);
    ms.push_back(Milliseconds(t0));
  }
  Report(State, c, ms, html, false);
}

}  // namespace

// Registration order matters: the scan of a language must run before its highlighting, or vs_scan
// has nothing to compare with.
BENCHMARK(BM_DelimiterScan)->Arg(0)->ArgName("html")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FullHighlighting)->Args({0, 0})->ArgNames({"html", "part"})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FullHighlighting)->Args({0, 1})->ArgNames({"html", "part"})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FullHighlighting)->Args({0, 2})->ArgNames({"html", "part"})->Unit(benchmark::kMillisecond)->Iterations(3);
// The same sequence for HTML, again with its own scan first.
BENCHMARK(BM_DelimiterScan)->Arg(1)->ArgName("html")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FullHighlighting)->Args({1, 0})->ArgNames({"html", "part"})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FullHighlighting)->Args({1, 1})->ArgNames({"html", "part"})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FullHighlighting)->Args({1, 2})->ArgNames({"html", "part"})->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
