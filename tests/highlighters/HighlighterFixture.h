// Helpers shared by the highlighter component tests: a memo with a text and a
// highlighter, highlighting it as layout would, and readable renderings of the
// dynamic records (the spans with their contexts, per-record comparisons).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editing/Rilomemo.h"
#include "highlight/HighlightFixture.h"

namespace hls {

// The memo's text, CR LF between paragraphs.
inline std::string Text(TRiloMemo& Memo) {
  std::string s(size_t(Memo.GetTextLen()) + 1, '\0');
  Memo.GetTextBuf(s.data(), Memo.GetTextLen() + 1);
  s.resize(size_t(Memo.GetTextLen()));
  return s;
}

// Index of the record governing character Offset of Par (0 = the start state).
inline Integer RecordIndexAt(const ParInfo* Par, Integer Offset) {
  Integer k = 0;
  while (k < Par->DynCount && Par->Dyns[k].Start <= Offset) ++k;
  return k;
}

// The styled runs of the text, one "text:context" per run of characters
// governed by the same record, separated by spaces; paragraphs by " | ".
// Unstyled text is left out.
inline std::string Spans(TRiloMemo& Memo) {
  std::string out;
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* p = Memo.GetParPtr(i);
    if (i > 0) out += " |";
    Integer o = 0;
    while (o < p->Length) {
      const Integer k = RecordIndexAt(p, o);
      Integer e = o + 1;
      while (e < p->Length && RecordIndexAt(p, e) == k) ++e;
      const DynInfoRec& r = *p->DynBefore(k);
      if (r.IsStyled()) out += " " + std::string(p->Text + o, size_t(e - o)) + ":" + std::to_string(r.Context);
      o = e;
    }
  }
  if (!out.empty() && out[0] == ' ') out.erase(0, 1);
  return out;
}

// The record governing each character, as a comparable line per paragraph:
// style, level, key stack up to the level, context, colours and cursor.
inline std::string RecordMeaning(const DynInfoRec& r) {
  if (!r.IsStyled()) return "-";
  std::ostringstream s;
  s << int(r.Style) << "/" << int(r.Level) << "/";
  for (int l = 0; l <= r.Level && l < kKeyStackSize; ++l) s << r.KeyStack[l] << ",";
  s << "/" << r.Context << "/" << r.Backgnd << "/" << r.Foregnd << "/" << r.Cursor;
  return s.str();
}

// Every character's governing record, run-length encoded, per paragraph; two
// memos with equal strings style every character alike.
inline std::string CharacterRecords(TRiloMemo& Memo) {
  std::string out;
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* p = Memo.GetParPtr(i);
    out += "P" + std::to_string(i) + " start " + RecordMeaning(*p->StartDynState) + ":";
    std::string last;
    Integer run = 0;
    for (Integer o = 0; o < p->Length; ++o) {
      const std::string m = RecordMeaning(*p->DynBefore(RecordIndexAt(p, o)));
      if (m == last) {
        ++run;
        continue;
      }
      if (run) out += " " + std::to_string(run) + "x" + last;
      last = m;
      run = 1;
    }
    if (run) out += " " + std::to_string(run) + "x" + last;
    out += "\n";
  }
  return out;
}

// The records themselves, field by field, per paragraph: the start state and
// every record with its offset and the length of its opening key. The closing
// key's length (StopKeyLen) is a hint for widening the stretch of later edits
// and is left out unless asked for.
inline std::string RawRecords(TRiloMemo& Memo, bool WithStopKeyLen = false) {
  std::string out;
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* p = Memo.GetParPtr(i);
    out += "P" + std::to_string(i) + " [" + RecordMeaning(*p->StartDynState) + "]";
    for (Integer k = 0; k < p->DynCount; ++k) {
      const DynInfoRec& r = p->Dyns[k];
      out += " " + std::to_string(r.Start) + "=" + RecordMeaning(r) + "/" + std::to_string(r.StartKeyLen);
      if (WithStopKeyLen) out += "/" + std::to_string(r.StopKeyLen);
    }
    out += "\n";
  }
  return out;
}

// A memo holding Text with Highlighter attached, highlighted as a whole.
inline std::unique_ptr<TRiloMemo> Highlighted(const std::string& Text, TRiloHighlighter* Highlighter) {
  auto memo = hl::MakeMemo(Text);
  memo->setHighlighter(Highlighter);
  hl::Rehighlight(*memo);
  return memo;
}

}  // namespace hls
