// The JSON form of a puzzle, its determinism under a seed, and the command-line tool.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "generator/PuzzleJson.h"
#include "platform/core/Random.h"
#include "testkit/RunCommand.h"

using namespace sl;
using D = Sumlaceword::Difficulty;

namespace {

// Runs the writer into memory so that a whole output can be compared as one string. Each puzzle
// comes out as one line ending in a newline, which the tests below rely on when they split the
// text or add "\n" to a single line.
std::string seeded(D d, int count, uint64_t seed) {
    std::ostringstream out;
    PuzzleJson::writeSeeded(out, d, count, seed);
    return out.str();
}

// Splits at newlines and drops them. A newline at the very end adds no empty entry, so five
// finished lines give five strings.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// FNV-1a: a fingerprint that is the same with every compiler and library.
uint64_t fingerprint(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    // The unsigned char keeps bytes above 127 from being sign-extended into the high bits before
    // the xor. The product wraps modulo 2^64, which is well defined for an unsigned type.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

TEST(PuzzleJson, DescribesTheGeneratorsPuzzleExactly) {
    for (D d : {D::Easy, D::Medium, D::Hard, D::Expert}) {
        // Each difficulty gets its own fixed seed, 300 plus its number, so a failure repeats on
        // the next run. The scope has to be in place before Generate draws its first number.
        ScopedRandom scope(std::make_shared<SeededRandom>(300 + static_cast<int>(d)));
        Sumlaceword gen;
        gen.Generate(d);
        const OrderedJson j = PuzzleJson::toJson(gen, d);
        const std::string where = "difficulty " + std::to_string(static_cast<int>(d));

        std::vector<std::string> keys;
        // The keys are collected in iteration order and compared as a vector, so a key that moves
        // fails the test just as a missing one does.
        for (const auto& item : j.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"difficulty", "side", "grid", "blanks", "equations", "oneBlankEquations"}));
        EXPECT_EQ(j["difficulty"], static_cast<int>(d));
        // One number serves as both the row count and the column count: the grid is square.
        const int side = gen.Width();
        EXPECT_EQ(j["side"], side);
        EXPECT_EQ(j["oneBlankEquations"], gen.GetOneFillableEquationCount());

        // grid entries, and the blanks in row-major order with their answers in the grid
        ASSERT_EQ(j["grid"].size(), static_cast<size_t>(side)) << where;
        // The expected list is rebuilt from the generator's own cells while the grid is walked.
        // The scan order of the two loops is therefore part of what the comparison below checks.
        OrderedJson blanks = OrderedJson::array();
        for (int r = 0; r < side; ++r) {
            // This has to stop the test on a mismatch, because the inner loop indexes the row up
            // to side - 1.
            ASSERT_EQ(j["grid"][r].size(), static_cast<size_t>(side));
            for (int c = 0; c < side; ++c) {
                const auto& cell = gen.Matrix()[r][c];
                const auto& entry = j["grid"][r][c];
                // A cell takes one of three forms: null where the matrix has no cell, a number for
                // an operand, and a one-character string for anything else.
                if (!cell) {
                    EXPECT_TRUE(entry.is_null()) << where << " at " << r << "," << c;
                } else if (cell->Type() == Sumlaceword::CellType::Operand) {
                    EXPECT_EQ(entry, cell->IntValue()) << where << " at " << r << "," << c;
                    // The pair is row first, then column. The cell's number has already been
                    // checked above, so a blank still shows its answer in the grid and this list
                    // is what marks it as blank.
                    if (cell->Fillable()) blanks.push_back({r, c});
                } else {
                    EXPECT_EQ(entry, std::string(1, cell->CharValue())) << where << " at " << r << "," << c;
                }
            }
        }
        EXPECT_EQ(j["blanks"], blanks) << where;
        // Two empty lists would compare equal above, so this makes sure the comparison had
        // something to compare.
        EXPECT_FALSE(blanks.empty());

        const auto& eqs = gen.Equations();
        ASSERT_EQ(j["equations"].size(), eqs.size());
        for (size_t i = 0; i < eqs.size(); ++i) {
            const auto& e = j["equations"][i];
            std::vector<std::string> eKeys;
            for (const auto& item : e.items()) eKeys.push_back(item.key());
            EXPECT_EQ(eKeys, (std::vector<std::string>{"row", "col", "down", "operands", "operators"}));
            // Y is the row and X the column, so swapping the two in the writer would show up here.
            EXPECT_EQ(e["row"], eqs[i].Y());
            EXPECT_EQ(e["col"], eqs[i].X());
            EXPECT_EQ(e["down"], eqs[i].IsV());
            ASSERT_EQ(e["operands"].size(), static_cast<size_t>(eqs[i].OperandCount()));
            for (int k = 0; k < eqs[i].OperandCount(); ++k) EXPECT_EQ(e["operands"][k], eqs[i].Operands()[k]->IntValue());
            ASSERT_EQ(e["operators"].size(), eqs[i].Operators().size());
            // The operators list includes the equals sign as its last entry, so a reader must not
            // treat every entry as arithmetic.
            EXPECT_EQ(e["operators"].back(), "=");
        }
    }
}

// The line is written without the tree; it must be the tree's dump byte for byte.
TEST(PuzzleJson, LineIsTheTreesDump) {
    for (D d : {D::Easy, D::Medium, D::Hard, D::Expert}) {
        // One seed and one generator serve all 50 puzzles of a difficulty. Puzzle i depends on the
        // draws made before it, so reproducing a failure means replaying the run from the start.
        ScopedRandom scope(std::make_shared<SeededRandom>(900 + static_cast<int>(d)));
        Sumlaceword gen;
        for (int i = 0; i < 50; ++i) {
            gen.Generate(d);
            // The text put in first shows that appendLine adds to the string it is given and does
            // not clear it.
            std::string line = "kept:";
            PuzzleJson::appendLine(line, gen, d);
            ASSERT_EQ(line, "kept:" + PuzzleJson::toJson(gen, d).dump()) << "difficulty " << static_cast<int>(d) << " puzzle " << i;
        }
    }
}

TEST(PuzzleJson, SameSeedSameLinesDifferentSeedOther) {
    for (D d : {D::Easy, D::Expert}) {
        const std::string a = seeded(d, 5, 12345);
        EXPECT_EQ(a, seeded(d, 5, 12345));
        // A neighbouring seed is enough to change the text, so seeds can be handed out as
        // consecutive numbers.
        EXPECT_NE(a, seeded(d, 5, 12346));
        const auto all = lines(a);
        ASSERT_EQ(all.size(), 5u);
        for (const auto& line : all) {
            // A search backwards from position 0 can match at index 0 alone, which makes this a
            // test for the start of the line. It also fixes difficulty and side as the first two
            // keys, without spaces.
            EXPECT_EQ(line.rfind("{\"difficulty\":" + std::to_string(static_cast<int>(d)) + ",\"side\":", 0), 0u) << line;
            EXPECT_TRUE(json::parse(line).has_value());
        }
        // One seeded run after another: the first of five is the single puzzle of that seed.
        EXPECT_EQ(all[0] + "\n", seeded(d, 1, 12345));
        // The second puzzle goes on with the same stream of numbers. If the writer went back to
        // the seed for each puzzle, these two lines would be equal.
        EXPECT_NE(all[0], all[1]);
    }
}

TEST(PuzzleJson, SeededRunLeavesTheGamesSourceInPlace) {
    // The scripted source counts what is drawn from it, so any draw the seeded run took from the
    // surrounding source would show.
    auto script = std::make_shared<ScriptedRandom>();
    ScopedRandom scope(script);
    seeded(D::Medium, 2, 7);
    // Comparing addresses shows that the very same source object is back in place after the run,
    // not an equal one.
    EXPECT_EQ(&Random::source(), script.get());
    EXPECT_EQ(script->intsDrawn() + script->floatsDrawn(), 0);
}

// Pins the draw order: a change here changes every seeded puzzle, level tables included.
TEST(PuzzleJson, SeededOutputIsPinned) {
    // The start of the text goes into the failure message because a changed fingerprint alone says
    // nothing about what moved.
    const std::string out = seeded(D::Hard, 3, 2026);
    EXPECT_EQ(fingerprint(out), 13824106896717056919ull) << out.substr(0, 200);
}

#ifdef SUMLACE_GEN_TOOL
struct ToolRun {
    int status;
    std::string out;
};

// The tool's path comes from the build as a string macro. Error output is discarded, so out holds
// what the tool wrote to standard output and nothing else.
ToolRun runTool(const std::string& args) {
    const test::CommandRun r = test::runCommand(std::string(SUMLACE_GEN_TOOL) + " " + args + " 2>/dev/null");
    return {r.status, r.out};
}

TEST(SumlaceGenTool, PrintsTheSeededLinesTheSameOnEveryRun) {
    const ToolRun first = runTool("--difficulty 3 --count 4 --seed 77");
    // The same values in another order and in the form with equals signs, so both ways of writing
    // an option must parse alike.
    const ToolRun second = runTool("--seed=77 --count=4 --difficulty=3");
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.out, second.out);
    // Compares the tool with the writer called directly in this process, which ties the command
    // line to the library's output.
    EXPECT_EQ(first.out, seeded(D::Hard, 4, 77));
    EXPECT_EQ(runTool("--difficulty 1 --seed 5").out, seeded(D::Easy, 1, 5)); // count defaults to 1
}

TEST(SumlaceGenTool, BadArgumentsExitWithStatus2) {
    // Covers no arguments at all, numbers out of range, words and trailing letters in place of
    // numbers, negative values, a missing value, an unknown option and a stray word. Difficulty 0
    // and 5 are the values just outside 1 to 4.
    const char* bad[] = {
        "",
        "--difficulty 0 --seed 1",
        "--difficulty 5 --seed 1",
        "--difficulty two --seed 1",
        "--difficulty 1",
        "--seed 1",
        "--difficulty 1 --seed -3",
        "--difficulty 1 --seed 1x",
        "--difficulty 1 --seed 1 --count -1",
        "--difficulty 1 --seed 1 --count",
        "--difficulty 1 --seed 1 --colour blue",
        "extra",
    };
    for (const char* args : bad) {
        const ToolRun run = runTool(args);
        // The exact status matters: a crash, or a shell that can't find the tool, also gives a
        // nonzero status, but not 2.
        EXPECT_EQ(run.status, 2) << "'" << args << "'";
        // A refused call leaves standard output empty, so a script that collects the lines gets no
        // partial data.
        EXPECT_TRUE(run.out.empty()) << "'" << args << "' printed " << run.out;
    }
    const ToolRun help = runTool("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--difficulty"), std::string::npos);
    // The help has to name the JSON keys too, not just the options.
    EXPECT_NE(help.out.find("oneBlankEquations"), std::string::npos);
}
#endif

} // namespace
