// sumlace-gen's output is pinned byte for byte: files under tests/fixtures/sumlace-gen, named
// d<difficulty>-s<seed>.jsonl, each the tool's output for that difficulty and seed with
// --count set to the file's number of lines. A faster generator or printer must not move a byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "generator/PuzzleJson.h"
#include "platform/core/Files.h"
#include "testkit/RunCommand.h"

using namespace sl;

namespace {

// One fixture. Difficulty and seed come from the file name, while count is worked out from the
// text, since the name does not carry it.
struct Golden {
    int difficulty = 0;
    uint64_t seed = 0;
    int count = 0;
    std::string text;
    std::string name;
};

// The directory is read at run time, so a new fixture with a matching name joins the tests without
// a change here. If the directory is missing, the iterator throws.
std::vector<Golden> goldens() {
    std::vector<Golden> out;
    const std::filesystem::path dir = std::filesystem::path(SUMLACE_SOURCE_DIR) / "tests/fixtures/sumlace-gen";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        Golden g;
        g.name = entry.path().filename().string();
        unsigned long long seed = 0;
        // The result is the number of values converted, so files with other names are skipped. For
        // example d3-s77.jsonl gives difficulty 3 and seed 77. The local variable has the exact
        // type that %llu requires.
        if (std::sscanf(g.name.c_str(), "d%d-s%llu.jsonl", &g.difficulty, &seed) != 2) continue;
        g.seed = seed;
        // A file that can't be read becomes an empty text with count 0, and the coverage test
        // below does not accept such an entry.
        g.text = files::readText(entry.path()).value_or("");
        // Counts newlines, not lines of text: two lines that both end in a newline give 2.
        g.count = static_cast<int>(std::count(g.text.begin(), g.text.end(), '\n'));
        out.push_back(std::move(g));
    }
    // The order of a directory listing is unspecified, so the names are sorted to make every run
    // go through the files alike. The order is textual, which puts s10 before s2.
    std::sort(out.begin(), out.end(), [](const Golden& a, const Golden& b) { return a.name < b.name; });
    return out;
}

// The two tests below loop over whatever goldens() returns and would pass on an empty list. This
// one makes sure there is something to compare for each difficulty.
TEST(SumlaceGenGolden, FixturesCoverEveryDifficulty) {
    const auto all = goldens();
    for (int d = 1; d <= 4; ++d)
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [d](const Golden& g) { return g.difficulty == d && g.count > 0; }))
            << "no golden output for difficulty " << d;
}

TEST(SumlaceGenGolden, WriterPrintsTheGoldenBytes) {
    for (const auto& g : goldens()) {
        std::ostringstream out;
        PuzzleJson::writeSeeded(out, static_cast<Sumlaceword::Difficulty>(g.difficulty), g.count, g.seed);
        // Compares with == inside EXPECT_TRUE so that a failure prints the file's name and not two
        // long texts.
        EXPECT_TRUE(out.str() == g.text) << g.name << ": the output differs from the golden file";
    }
}

#ifdef SUMLACE_GEN_TOOL
// The output is the return value, so the exit status goes back through the pointer.
std::string runTool(const std::string& args, int* status) {
    const test::CommandRun r = test::runCommand(std::string(SUMLACE_GEN_TOOL) + " " + args + " 2>/dev/null");
    *status = r.status;
    return r.out;
}

TEST(SumlaceGenGolden, ToolPrintsTheGoldenBytes) {
    for (const auto& g : goldens()) {
        const std::string args = "--difficulty " + std::to_string(g.difficulty) + " --seed " + std::to_string(g.seed) +
                                 " --count " + std::to_string(g.count);
        int status = -1;
        EXPECT_TRUE(runTool(args, &status) == g.text) << g.name;
        // Reads the status that the call in the check above stored, so it has to stay ahead of the
        // next call, which overwrites it.
        EXPECT_EQ(status, 0) << g.name;
        // The log lines go to stderr only.
        EXPECT_TRUE(runTool(args + " --verbose", &status) == g.text) << g.name << " with --verbose";
    }
}
#endif

} // namespace
