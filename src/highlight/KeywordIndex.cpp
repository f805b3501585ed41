#include "highlight/KeywordIndex.h"

#include <cstring>

#include "text/Records.h"

void TKeywordIndex::Prepare(const TKeywordList& List) {
  if (list_ == &List && version_ == List.Version) return;
  list_ = &List;
  version_ = List.Version;
  usable_ = true;
  const Integer n = List.GetCount();
  needles_.assign(size_t(n), nullptr);
  lengths_.assign(size_t(n), 0);
  std::vector<std::pair<unsigned, Integer>> pairs[2], singles[2];
  for (Integer K = 0; K < n; ++K) {
    const TKeywordInfo* info = List.KeyRecord(K);
    const Integer m = info ? info->KeyLength : 0;
    if (m <= 0) continue;
    PCChar needle = List.Needle(K);
    needles_[size_t(K)] = needle;
    lengths_[size_t(K)] = m;
    if (std::memchr(needle, kCodeMask, size_t(m))) usable_ = false;
    const int t = (info->Options & kWoMatchCase) ? 0 : 1;
    const auto a = static_cast<unsigned char>(needle[0]);
    if (m == 1)
      singles[t].emplace_back(a, K);
    else
      pairs[t].emplace_back(Hash(a, static_cast<unsigned char>(needle[1])), K);
  }
  // Counting sort into buckets, keeping keyword order inside each bucket.
  auto build = [](const std::vector<std::pair<unsigned, Integer>>& In, unsigned Buckets, std::vector<Integer>& Start,
                  std::vector<Integer>& Keys) {
    Start.assign(Buckets + 1, 0);
    for (const auto& p : In) ++Start[p.first + 1];
    for (unsigned b = 0; b < Buckets; ++b) Start[b + 1] += Start[b];
    Keys.assign(In.size(), 0);
    std::vector<Integer> fill(Start.begin(), Start.end() - 1);
    for (const auto& p : In) Keys[size_t(fill[p.first]++)] = p.second;
  };
  for (int t = 0; t < 2; ++t) {
    build(pairs[t], kBuckets, start_[t], keys_[t]);
    build(singles[t], 256, singleStart_[t], singles_[t]);
  }
}

void TKeywordIndex::Scan(const char* Exact, const char* Upper, Integer N,
                         std::vector<std::vector<Integer>>& PerKey) const {
  const char* bufs[2] = {Exact, Upper};
  for (Integer k = 0; k < N; ++k) {
    for (int t = 0; t < 2; ++t) {
      const char* buf = bufs[t];
      if (!buf) continue;
      const auto a = static_cast<unsigned char>(buf[k]);
      for (Integer i = singleStart_[t][a]; i < singleStart_[t][a + 1]; ++i) PerKey[size_t(singles_[t][size_t(i)])].push_back(k);
      if (k + 1 >= N) continue;
      const unsigned h = Hash(a, static_cast<unsigned char>(buf[k + 1]));
      for (Integer i = start_[t][h]; i < start_[t][h + 1]; ++i) {
        const Integer K = keys_[t][size_t(i)];
        const Integer m = lengths_[size_t(K)];
        if (k + m > N) continue;
        PCChar needle = needles_[size_t(K)];
        if (m > 2 && buf[k + 2] != needle[2]) continue;
        if (std::memcmp(buf + k, needle, size_t(m)) == 0) PerKey[size_t(K)].push_back(k);
      }
    }
  }
}
