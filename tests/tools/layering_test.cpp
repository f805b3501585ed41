// Keeps the layering visible: a file may include headers of its own folder and
// of the folders listed before it in layers.txt, never of a later one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = RILO_SOURCE_DIR;

// Takes the first word of each line once anything from '#' on is cut; blank and comment-only lines
// add nothing. A file that can't be opened gives an empty list, so callers must check for that.
std::vector<std::string> ReadLayers() {
  std::ifstream in(kRoot / "layers.txt");
  std::vector<std::string> layers;
  std::string line;
  while (std::getline(in, line)) {
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string w;
    if (words >> w) layers.push_back(w);
  }
  return layers;
}

// The layer of a file: apps/... is "apps", src/<folder>/... is <folder>.
std::string LayerOf(const fs::path& Relative) {
  // Iterating a path yields its components, so "src/text/Navigator.h" gives "src", then "text". A
  // file directly under src returns its own name, which has no rank and is therefore skipped by
  // the scan.
  auto it = Relative.begin();
  if (it == Relative.end()) return "";
  const std::string top = it->string();
  if (top == "apps") return "apps";
  if (top != "src" || ++it == Relative.end()) return "";
  return it->string();
}

struct Violation {
  std::string file;
  int line;
  std::string include;
};

std::vector<Violation> FindUpwardIncludes(const fs::path& Root, const std::map<std::string, int>& Rank) {
  // Only quoted includes match; angle-bracket ones are not checked.
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Violation> found;
  for (const char* top : {"src", "apps"}) {
    // The iterator throws on a missing folder, and the probe tree below has no apps.
    if (!fs::exists(Root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(Root / top)) {
      if (!entry.is_regular_file()) continue;
      const auto ext = entry.path().extension();
      if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
      const fs::path rel = fs::relative(entry.path(), Root);
      const auto own = Rank.find(LayerOf(rel));
      if (own == Rank.end()) continue;
      std::ifstream in(entry.path());
      std::string text;
      int lineNo = 0;
      while (std::getline(in, text)) {
        ++lineNo;
        std::smatch m;
        if (!std::regex_search(text, m, kInclude)) continue;
        const std::string inc = m[1].str();
        // Includes are rooted at src/; a bare name is a file of the same folder.
        const auto slash = inc.find('/');
        if (slash == std::string::npos) continue;
        const auto target = Rank.find(inc.substr(0, slash));
        // A prefix that is not a listed layer has no rank to compare, so the include is passed
        // over.
        if (target == Rank.end()) continue;
        // The comparison is strict, so a layer may include itself. With text at rank 1 and editing
        // at 4, text including editing is reported, while the reverse passes.
        if (target->second > own->second) found.push_back({rel.string(), lineNo, inc});
      }
    }
  }
  return found;
}

// Ranks come from positions in layers.txt, so reordering that file changes which includes are
// allowed. Pinning the list here means such a change must be made in both places.
TEST(Layering, LayerListNamesEveryFolderInOrder) {
  const auto layers = ReadLayers();
  const std::vector<std::string> expected = {"platform", "text",   "highlight",    "layout",      "editing", "io",
                                             "view",     "highlighters", "accessories", "design", "apps"};
  EXPECT_EQ(layers, expected);
}

TEST(Layering, NoIncludePointsToAHigherLayer) {
  const auto layers = ReadLayers();
  // With no layers every file would be skipped and the test would pass without checking anything.
  ASSERT_FALSE(layers.empty());
  std::map<std::string, int> rank;
  for (size_t i = 0; i < layers.size(); ++i) rank[layers[i]] = int(i);
  for (const Violation& v : FindUpwardIncludes(kRoot, rank))
    ADD_FAILURE() << v.file << ":" << v.line << " includes \"" << v.include << "\" from a higher layer";
}

// The check itself must notice an upward include (and accept a downward one).
TEST(Layering, TheCheckSeesAnUpwardInclude) {
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("rilo_layering_" + std::to_string(::getpid()));
  fs::create_directories(root / "src" / "text");
  fs::create_directories(root / "src" / "io");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // scan reads it.
  std::ofstream(root / "src" / "text" / "Probe.h") << "#include \"editing/Rilomemo.h\"\n";
  std::ofstream(root / "src" / "io" / "Fine.cpp") << "#include \"text/Probe.h\"\n#include \"Local.h\"\n";
  const auto layers = ReadLayers();
  std::map<std::string, int> rank;
  for (size_t i = 0; i < layers.size(); ++i) rank[layers[i]] = int(i);
  const auto found = FindUpwardIncludes(root, rank);
  // Removed before the assertions, because a failing ASSERT leaves the test at once and would
  // leave the folder behind.
  fs::remove_all(root);
  // Only Probe.h counts: Fine.cpp includes the lower layer text, and "Local.h" has no slash, so it
  // is taken as the same folder.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].file, (fs::path("src") / "text" / "Probe.h").string());
  EXPECT_EQ(found[0].include, "editing/Rilomemo.h");
}

}  // namespace
