// Keeps the installed headers usable and their symbols exported: every header
// under src/ is installed unless cmake/PrivateHeaders.txt lists it, and an
// installed header
//   - includes "platform/Export.h" and puts every declaration between
//     RILO_BEGIN_EXPORTS and RILO_END_EXPORTS, so that the shared library
//     exports it (everything else is compiled hidden);
//   - includes only headers that are installed too (never a private one, never
//     a file missing from src/), so it compiles with the installed include
//     path alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = RILO_SOURCE_DIR;
const std::string kExportHeader = "platform/Export.h";

struct Fault {
  std::string file;  // relative to src/
  int line;
  std::string what;
};

std::set<std::string> ReadPrivateHeaders(const fs::path& Root) {
  std::ifstream in(Root / "cmake" / "PrivateHeaders.txt");
  std::set<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string w;
    if (words >> w) names.insert(w);
  }
  return names;
}

// The lines of a file with comments blanked out (line numbers kept); string
// literals are left alone, so a "//" inside one ends nothing.
std::vector<std::string> CodeLines(const fs::path& File) {
  std::ifstream in(File);
  std::vector<std::string> lines;
  std::string text;
  bool inBlock = false;
  while (std::getline(in, text)) {
    std::string code;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
      if (inBlock) {
        if (text.compare(i, 2, "*/") == 0) {
          inBlock = false;
          ++i;
        }
        continue;
      }
      if (inString) {
        code += text[i];
        if (text[i] == '\\' && i + 1 < text.size()) code += text[++i];
        else if (text[i] == '"') inString = false;
        continue;
      }
      if (text.compare(i, 2, "//") == 0) break;
      if (text.compare(i, 2, "/*") == 0) {
        inBlock = true;
        ++i;
        continue;
      }
      if (text[i] == '"') inString = true;
      code += text[i];
    }
    lines.push_back(code);
  }
  return lines;
}

std::string Trim(const std::string& S) {
  const auto b = S.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return S.substr(b, S.find_last_not_of(" \t\r") - b + 1);
}

// The quoted include of a preprocessor line, "" for any other line.
std::string QuotedInclude(const std::string& Line) {
  std::string s = Trim(Line);
  if (s.empty() || s[0] != '#') return "";
  s = Trim(s.substr(1));
  if (s.compare(0, 7, "include") != 0) return "";
  s = Trim(s.substr(7));
  if (s.size() < 2 || s[0] != '"') return "";
  const auto close = s.find('"', 1);
  return close == std::string::npos ? "" : s.substr(1, close - 1);
}

std::vector<Fault> CheckHeaders(const fs::path& Root) {
  std::vector<Fault> faults;
  const fs::path src = Root / "src";
  const std::set<std::string> privateHeaders = ReadPrivateHeaders(Root);
  for (const std::string& p : privateHeaders)
    if (!fs::exists(src / p)) faults.push_back({p, 0, "is listed in cmake/PrivateHeaders.txt but does not exist"});

  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    if (privateHeaders.count(rel) || rel == kExportHeader) continue;
    const std::string dir = fs::path(rel).parent_path().generic_string();

    enum { kBefore, kInside, kAfter } state = kBefore;
    bool exportIncluded = false;
    bool continued = false;  // the previous line was a preprocessor line ending in a backslash
    bool reportedOutside = false;
    int firstCodeBefore = 0;  // a declaration before RILO_BEGIN_EXPORTS, reported once one follows
    const auto lines = CodeLines(entry.path());
    for (size_t i = 0; i < lines.size(); ++i) {
      const int lineNo = static_cast<int>(i + 1);
      const std::string code = Trim(lines[i]);
      const bool preprocessor = continued || (!code.empty() && code[0] == '#');
      continued = preprocessor && !code.empty() && code.back() == '\\';
      if (code.empty()) continue;

      const std::string inc = QuotedInclude(code);
      if (!inc.empty()) {
        // Rooted at src/ as the sources write them, or beside the header.
        std::string target = inc;
        if (!fs::exists(src / target) && !dir.empty() && fs::exists(src / dir / inc))
          target = (fs::path(dir) / inc).lexically_normal().generic_string();
        if (privateHeaders.count(target))
          faults.push_back({rel, lineNo, "includes the private header \"" + inc + "\""});
        else if (!fs::exists(src / target))
          faults.push_back({rel, lineNo, "includes \"" + inc + "\", which is not an installed header"});
        if (target == kExportHeader) exportIncluded = true;
        continue;
      }
      if (preprocessor) continue;

      if (code == "RILO_BEGIN_EXPORTS") {
        if (state != kBefore) faults.push_back({rel, lineNo, "has a second RILO_BEGIN_EXPORTS"});
        else if (!exportIncluded)
          faults.push_back({rel, lineNo, "uses RILO_BEGIN_EXPORTS before including \"" + kExportHeader + "\""});
        if (firstCodeBefore && !reportedOutside) {
          faults.push_back({rel, firstCodeBefore, "declares something outside RILO_BEGIN_EXPORTS ... RILO_END_EXPORTS"});
          reportedOutside = true;
        }
        state = kInside;
      } else if (code == "RILO_END_EXPORTS") {
        if (state != kInside) faults.push_back({rel, lineNo, "has RILO_END_EXPORTS without RILO_BEGIN_EXPORTS before it"});
        state = kAfter;
      } else if (state == kBefore) {
        if (!firstCodeBefore) firstCodeBefore = lineNo;
      } else if (state == kAfter && !reportedOutside) {
        faults.push_back({rel, lineNo, "declares something outside RILO_BEGIN_EXPORTS ... RILO_END_EXPORTS"});
        reportedOutside = true;
      }
    }
    if (state == kBefore) faults.push_back({rel, 0, "has no RILO_BEGIN_EXPORTS (see platform/Export.h)"});
    else if (state == kInside) faults.push_back({rel, 0, "has no RILO_END_EXPORTS at its end"});
  }
  return faults;
}

TEST(PublicHeaders, EveryInstalledHeaderExportsItsDeclarationsAndIncludesOnlyInstalledOnes) {
  ASSERT_TRUE(fs::exists(kRoot / "cmake" / "PrivateHeaders.txt"));
  for (const Fault& f : CheckHeaders(kRoot)) ADD_FAILURE() << "src/" << f.file << ":" << f.line << " " << f.what;
}

// The check itself: one small tree of headers per fault it must see.
TEST(PublicHeaders, TheCheckSeesEachFault) {
  const std::string wrapped = "#pragma once\n#include \"platform/Export.h\"\nRILO_BEGIN_EXPORTS\n";
  struct Case {
    const char* name;
    std::string header;  // written as src/io/Probe.h
    std::string fault;   // expected in the one fault reported; "" for none
  };
  const std::vector<Case> cases = {
      {"sound", wrapped + "#include \"io/Other.h\"\nclass TProbe {};\nRILO_END_EXPORTS\n", ""},
      {"comments and macros outside", "// class TNot {};\n/* struct\n TNot {}; */\n#pragma once\n#define X(a) \\\n  a + 1\n" +
           wrapped.substr(13) + "#include \"Other.h\"\nclass TProbe {};\nRILO_END_EXPORTS\n// end\n", ""},
      {"not wrapped", "#pragma once\nclass TProbe {};\n", "no RILO_BEGIN_EXPORTS"},
      {"no end", wrapped + "class TProbe {};\n", "no RILO_END_EXPORTS"},
      {"declaration after the end", wrapped + "RILO_END_EXPORTS\nvoid Probe();\n", "outside"},
      {"declaration before the start", "#pragma once\n#include \"platform/Export.h\"\nclass TProbe;\nRILO_BEGIN_EXPORTS\n"
                                       "RILO_END_EXPORTS\n", "outside"},
      {"export header missing", "#pragma once\nRILO_BEGIN_EXPORTS\nclass TProbe {};\nRILO_END_EXPORTS\n",
       "before including"},
      {"private include", wrapped + "#include \"io/Inside.h\"\nRILO_END_EXPORTS\n", "private header \"io/Inside.h\""},
      {"missing include", wrapped + "#include \"io/Gone.h\"\nRILO_END_EXPORTS\n", "not an installed header"},
  };
  const fs::path root = fs::temp_directory_path() / ("rilo_public_headers_" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    fs::remove_all(root);
    fs::create_directories(root / "cmake");
    fs::create_directories(root / "src" / "io");
    fs::create_directories(root / "src" / "platform");
    std::ofstream(root / "cmake" / "PrivateHeaders.txt") << "# private\nio/Inside.h\n";
    std::ofstream(root / "src" / "platform" / "Export.h") << "#pragma once\n";
    std::ofstream(root / "src" / "io" / "Inside.h") << "#pragma once\nclass TInside {};\n";  // private: not checked
    std::ofstream(root / "src" / "io" / "Other.h") << wrapped << "RILO_END_EXPORTS\n";
    std::ofstream(root / "src" / "io" / "Probe.h") << c.header;
    const auto faults = CheckHeaders(root);
    if (c.fault.empty()) {
      for (const Fault& f : faults) ADD_FAILURE() << c.name << ": unexpected " << f.file << ":" << f.line << " " << f.what;
    } else {
      ASSERT_EQ(faults.size(), 1u) << c.name;
      EXPECT_EQ(faults[0].file, "io/Probe.h") << c.name;
      EXPECT_NE(faults[0].what.find(c.fault), std::string::npos) << c.name << ": " << faults[0].what;
    }
  }
  fs::remove_all(root);
}

}  // namespace
