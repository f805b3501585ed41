// Paragraph positions are stored relative to the paragraph list's blocks with
// shifts pending, so their raw fields mean nothing outside the text layer:
// everything else reads ParStart / ParFirstLine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = RILO_SOURCE_DIR;

struct RawRead {
  std::string file;
  int line;
};

// Member accesses of StartOffset or FirstLine in the program's code (src
// outside src/text, apps, bench, fuzz).
std::vector<RawRead> FindRawReads(const fs::path& Root) {
  static const std::regex kRaw(R"((->|\.)\s*(StartOffset|FirstLine)\b)");
  std::vector<RawRead> found;
  for (const char* top : {"src", "apps", "bench", "fuzz"}) {
    if (!fs::exists(Root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(Root / top)) {
      if (!entry.is_regular_file()) continue;
      const auto ext = entry.path().extension();
      if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
      const fs::path rel = fs::relative(entry.path(), Root);
      if (rel.string().rfind((fs::path("src") / "text").string() + "/", 0) == 0) continue;
      std::ifstream in(entry.path());
      std::string text;
      int lineNo = 0;
      while (std::getline(in, text)) {
        ++lineNo;
        if (std::regex_search(text, kRaw)) found.push_back({rel.string(), lineNo});
      }
    }
  }
  return found;
}

TEST(RawPositions, OnlyTheTextLayerReadsThePositionFields) {
  for (const RawRead& r : FindRawReads(kRoot))
    ADD_FAILURE() << r.file << ":" << r.line << " reads a raw paragraph position field; use ParStart/ParFirstLine";
}

TEST(RawPositions, TheCheckSeesARawRead) {
  const fs::path root = fs::temp_directory_path() / ("rilo_rawpos_" + std::to_string(::getpid()));
  fs::create_directories(root / "src" / "text");
  fs::create_directories(root / "src" / "view");
  std::ofstream(root / "src" / "text" / "Inside.cpp") << "int a = p->StartOffset;\n";
  std::ofstream(root / "src" / "view" / "Outside.cpp") << "int x = ParStart(i);\nint y = par.FirstLine + 1;\n"
                                                         << "int z = p->FirstLineInfo.Stop;\n";
  const auto found = FindRawReads(root);
  fs::remove_all(root);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].file, (fs::path("src") / "view" / "Outside.cpp").string());
  EXPECT_EQ(found[0].line, 2);
}

}  // namespace
