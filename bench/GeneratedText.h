// A deterministic text of about 100 MB in about 2 million paragraphs for the
// load and navigator benchmarks: words of a small vocabulary, CR LF breaks,
// now and then a bold pair, lengths spread from empty to a few hundred bytes.
#pragma once

#include <cstdint>
#include <random>
#include <string>

inline const std::string& GeneratedText() {
  static const std::string text = [] {
    static const char* const kWords[] = {"the",   "memo",  "keeps", "its",    "text",   "as",   "paragraphs",
                                         "with",  "style", "codes", "inside", "lines",  "wrap", "at",
                                         "words", "and",   "a",     "lamp",   "island", "sea",  "bold"};
    constexpr size_t kTarget = 100u * 1000u * 1000u;
    std::mt19937 rng(20261222);
    std::string s;
    s.reserve(kTarget + 1024);
    while (s.size() < kTarget) {
      const uint32_t r = rng();
      // Mostly short paragraphs, a few long ones, some empty: about 48 bytes on average.
      const int words = (r % 16 == 0) ? 0 : (r % 64 == 1) ? 40 + int(r >> 26) : 2 + int((r >> 8) % 11);
      for (int w = 0; w < words; ++w) {
        if (w) s.push_back(' ');
        const uint32_t q = rng();
        if (q % 97 == 0) s.push_back('\x02');
        s += kWords[q % (sizeof(kWords) / sizeof(kWords[0]))];
        if (q % 97 == 0) s.push_back('\x02');
      }
      s += "\r\n";
    }
    return s;
  }();
  return text;
}
