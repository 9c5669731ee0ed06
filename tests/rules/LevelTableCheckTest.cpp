/*
 * Judges single equations, checks whole level tables and compares the number of blanks from level
 * to level. A level is a JSON array of rows whose keys are column numbers as text from "1"; a
 * negative number is a blank with its answer, and 0 is no cell. The table checks return lists of
 * problem texts, where an empty list means the table passes. The tests look for fragments of those
 * texts, so the wording of a message is part of what they hold fixed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/LevelTableCheck.h"

namespace sl {
namespace {

// Negative codes keep operators apart from operands in one vector of ints, where 0 is an empty
// blank. They must match the codes judgeEquation reads.
constexpr int P = -1, M = -2, T = -3, D = -4, E = -5;

TEST(JudgeEquation, BoardRules) {
    struct Case {
        std::vector<int> v;
        int want;
    };
    // In {3, P, 0, E, 3} the sum 3 + 0 = 3 would hold, but 0 means empty, so the answer is 0 and
    // not 1. For 6 / 4 = 1 the check is 1 x 4 = 4, which is not 6.
    const Case cases[] = {
        {{3, P, 4, E, 7}, 1},
        {{3, P, 4, E, 8}, -1},
        {{6, D, 4, E, 1}, -1},          // judged by multiplication, not truncation
        {{8, D, 4, E, 2}, 1},
        {{9, M, 4, E, 5}, 1},
        {{3, T, 4, E, 12}, 1},
        {{7, D, 3, T, 3, E, 7}, 1},     // left to right in single precision
        {{1, D, 41, T, 41, E, 1}, -1},  // 0.99999994 is not 1
        {{2, P, 3, T, 4, E, 14}, 1},    // × binds first after + or -
        {{2, P, 3, T, 4, E, 20}, -1},
        {{8, D, 4, T, 2, E, 4}, 1},
        {{9, M, 6, D, 3, E, 7}, 1},
        {{3, P, 0, E, 3}, 0},           // an empty blank: incomplete
        {{3, P, 4, P, 5}, -1},          // no "="... judged on its operator codes
        {{1, P, 1}, -1},
    };
    for (const auto& c : cases) {
        std::string s;
        for (int x : c.v) s += std::to_string(x) + " ";
        EXPECT_EQ(judgeEquation(c.v), c.want) << s;
    }
}

// A 5 x 5 level: 3 + 4 = 7 across the top, 3 * 2 = 6 down the left, two blanks.
Json goodLevel() {
    // The two equations share the 3 in the top left corner. Each call parses a new object, so a
    // test may change its copy freely.
    return Json::parse(R"([
      {"1": 3,   "2": "+", "3": -4, "4": "=", "5": 7},
      {"1": "*", "2": 0,   "3": 0,  "4": 0,   "5": 0},
      {"1": -2,  "2": 0,   "3": 0,  "4": 0,   "5": 0},
      {"1": "=", "2": 0,   "3": 0,  "4": 0,   "5": 0},
      {"1": 6,   "2": 0,   "3": 0,  "4": 0,   "5": 0}
    ])");
}

// One matching problem is enough; others beside it do not matter, since a single fault can break
// several rules.
bool mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
}

TEST(LevelTableCheck, SoundTablePasses) {
    Json table = {{"1", goodLevel()}, {"2", goodLevel()}};
    EXPECT_TRUE(checkLevelTable("easy", table).empty());
}

TEST(LevelTableCheck, EachFaultIsRejected) {
    struct Case {
        const char* fault;
        std::function<void(Json&)> spoil;
        const char* expect;
    };
    // Positions in brackets count from 0, while "row 4 lacks column 4" counts from 1. The width
    // comes from the first row: without keys "4" and "5" it is 3, against 5 rows.
    const Case cases[] = {
        {"wrong equation", [](Json& l) { l[0]["5"] = 8; }, "row run at [0,0] does not hold"},
        {"wrong blank answer", [](Json& l) { l[2]["1"] = -3; }, "column run at [0,0] does not hold"},
        {"first row short", [](Json& l) { l[0].erase("5"); l[0].erase("4"); }, "has 5 rows for 3 columns"},
        {"column key left out", [](Json& l) { l[3].erase("4"); }, "row 4 lacks column 4"},
        {"stray column", [](Json& l) { l[1]["6"] = 0; }, "row 2 has other keys"},
        {"bad cell", [](Json& l) { l[1]["3"] = "5"; }, "row 2 column 3 holds \"5\""},
        {"run of four", [](Json& l) { l[0]["5"] = 0; }, "row run at [0,0] of 4 cells"},
        {"lone cell", [](Json& l) { l[4]["5"] = 9; }, "cell [4,4] is in no equation"},
        {"no blank", [](Json& l) { l[0]["3"] = 4; l[2]["1"] = 2; }, "has no blank"},
        {"operator for operand", [](Json& l) { l[0]["3"] = "+"; }, "is not a op b"},
    };
    for (const auto& c : cases) {
        // A fresh level for each case keeps one fault from hiding or causing the next.
        Json level = goodLevel();
        c.spoil(level);
        auto problems = checkLevelTable("easy", Json{{"1", level}});
        EXPECT_TRUE(mentions(problems, c.expect)) << c.fault << ": " << (problems.empty() ? "no problem" : problems[0]);
    }
}

// A first row 700 kB wide would be read as a board of its width squared.
TEST(LevelTableCheck, ABoardWiderThanTheGeneratorMakesIsNoBoard) {
    Json wide = goodLevel();
    for (int c = 6; c <= 100000; ++c) wide[0][std::to_string(c)] = 1;
    ASSERT_GT(wide.dump().size(), 700000u);
    // A side of 0 means no board. The row is 100000 columns wide, so a square of that side would
    // need ten thousand million cells.
    EXPECT_EQ(levelboard::readBoard(wide).side, 0);
    EXPECT_TRUE(mentions(checkLevelTable("easy", Json{{"1", wide}}), "more than the largest side 13"));
    Json tall = goodLevel();
    while (tall.size() <= 100000) tall.push_back(tall[1]);
    EXPECT_TRUE(mentions(checkLevelTable("easy", Json{{"1", tall}}), "more than the largest side 13"));
    // The largest side is still a board.
    Json largest = Json::array();
    for (int r = 0; r < levelboard::MaxSide; ++r) {
        Json row = Json::object();
        for (int c = 1; c <= levelboard::MaxSide; ++c) row[std::to_string(c)] = 0;
        largest.push_back(row);
    }
    // The limit itself is allowed. readBoard accepts this board although all its cells are 0, as
    // it does not ask for equations.
    EXPECT_EQ(levelboard::readBoard(largest).side, levelboard::MaxSide);
}

TEST(LevelTableCheck, LevelKeysMustRunWithoutGaps) {
    // Levels 1 and 3 leave a gap at 2. An empty object is refused with the same message as an
    // array.
    EXPECT_TRUE(mentions(checkLevelTable("hard", Json{{"1", goodLevel()}, {"3", goodLevel()}}), "no 2"));
    EXPECT_TRUE(mentions(checkLevelTable("hard", Json::object()), "not an object of levels"));
    EXPECT_TRUE(mentions(checkLevelTable("hard", Json::array()), "not an object of levels"));
}

TEST(LevelTableCheck, RampMustNotDropInBlanks) {
    Json oneBlank = goodLevel();
    // Turning -2 into 2 makes the blank a fixed number, so one blank is left of two.
    oneBlank[2]["1"] = 2;
    // The counts here are 1, 2, 2: staying level is allowed, and only a drop is a problem, as in
    // the 2, 1 below.
    EXPECT_TRUE(checkLevelRamp("easy", Json{{"1", oneBlank}, {"2", goodLevel()}, {"3", goodLevel()}}).empty());
    const auto problems = checkLevelRamp("easy", Json{{"1", goodLevel()}, {"2", oneBlank}});
    EXPECT_TRUE(mentions(problems, "easy level 2 has 1 blanks, fewer than the 2 of the level before"));
}

} // namespace
} // namespace sl
