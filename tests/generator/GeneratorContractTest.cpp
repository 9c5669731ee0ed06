// Whole puzzles over many seeds: one checker of everything a generated puzzle promises the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "generator/Sumlaceword.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using namespace sl;
using D = Sumlaceword::Difficulty;

namespace {

// Applies to each difficulty. The spread checks after the seed loop need enough puzzles for the
// rarer layouts to turn up.
constexpr int kSeeds = 500;

// The last integer written after `key` in the log, or -1.
int lastLogged(const std::string& log, const std::string& key) {
    // Searching from the end picks the latest value when a key was logged more than once, so the
    // checks compare the finished puzzle with the last figures written.
    const auto at = log.rfind(key);
    if (at == std::string::npos) return -1;
    return std::stoi(log.substr(at + key.size()));
}

int fewestEquations(int side, D d) {
    static const std::map<std::pair<int, D>, int> limits{
        {{11, D::Easy}, 10}, {{11, D::Medium}, 11}, {{11, D::Hard}, 12}, {{11, D::Expert}, 13},
        {{13, D::Easy}, 13}, {{13, D::Medium}, 15}, {{13, D::Hard}, 17}, {{13, D::Expert}, 19},
    };
    return limits.at({side, d});
}

// Two long equations are allowed on a 13 grid at Hard or Expert, and one in the other cases.
int mostLongEquations(int side, D d) { return side == 13 && (d == D::Hard || d == D::Expert) ? 2 : 1; }

// Targets with a non-zero weight, by the first threshold (7 ... 1) at most n.
std::set<int> allowedTargets(D d, int n) {
    static const std::map<D, std::vector<std::set<int>>> rows{
        {D::Hard, {{4}, {4, 3}, {3}, {3, 2}, {2}, {2, 1}, {1, 0}}},
        {D::Expert, {{4, 3, 2}, {3, 2, 1}, {2, 1}, {2, 1}, {2, 1, 0}, {1, 0}, {1, 0}}},
    };
    // Counts of 7 or more share row 0 and a count of 1 uses row 6; Hard with 5 gives row 2, so the
    // target must be 3. The count must be at least 1, since 0 would index past the seven rows, and
    // only Hard and Expert have rows.
    return rows.at(d)[static_cast<size_t>(7 - std::min(n, 7))];
}

bool isArithmetic(char op) { return op == '+' || op == '-' || op == '*' || op == '/'; }

// Gathered over all the seeds of a test, because one puzzle cannot show that each side length and
// long equations do occur.
struct Stats {
    std::set<int> sides;
    int longEquations = 0;
    int puzzlesWithTwoLong = 0;
};

// Returns one line per broken promise; empty when the puzzle is sound.
std::vector<std::string> checkPuzzle(const Sumlaceword& gen, D d, const std::string& log, Stats& stats) {
    std::vector<std::string> bad;
    // Failures are collected so that one run can report several. Early returns and skips are kept
    // for cases where later checks would index or read something invalid.
    auto fail = [&](const std::string& what) { bad.push_back(what); };
    const auto& grid = gen.Matrix();
    const auto& eqs = gen.Equations();
    const int side = gen.Width();
    stats.sides.insert(side);

    if (side != 11 && side != 13) fail("side " + std::to_string(side));
    if (d == D::Easy && side != 11) fail("easy side " + std::to_string(side));
    // The assignment replaces earlier messages with this one, and the comma then returns the list.
    // The scans below index side by side cells, so they need a square grid.
    if (gen.Height() != side || static_cast<int>(grid.size()) != side) return bad = {"grid is not square"}, bad;
    for (const auto& row : grid)
        if (static_cast<int>(row.size()) != side) return bad = {"grid row of wrong length"}, bad;
    if (lastLogged(log, "_width=") != side) fail("logged width differs from the grid");
    if (lastLogged(log, "Equation count: ") != static_cast<int>(eqs.size())) fail("logged equation count differs");
    if (static_cast<int>(eqs.size()) < fewestEquations(side, d)) fail("only " + std::to_string(eqs.size()) + " equations");
    if (eqs.empty()) return bad;

    // Each equation's cells are the grid's own cells, in the right places and of the right kind.
    std::map<const Sumlaceword::Cell*, int> equationsThrough;
    std::set<std::tuple<bool, int, int, int>> equationRuns; // down, line, start, length
    for (size_t i = 0; i < eqs.size(); ++i) {
        const auto& e = eqs[i];
        const int n = e.OperandCount();
        const std::string name = "equation " + std::to_string(i) + " " + e.ToString();
        // These two guards make the operand and operator indexing below valid for the length
        // worked out from n.
        if (n != 3 && n != 4) { fail(name + ": operand count"); continue; }
        if (static_cast<int>(e.Operators().size()) != n - 1) { fail(name + ": operator count"); continue; }
        // Operands and operators alternate, so three operands take 5 cells and four take 7.
        const int len = 2 * n - 1;
        // The start along the equation's direction plus its length must fit, and the other
        // coordinate must be a valid line. On an 11 grid a 5-cell equation can start at 6 at the
        // latest.
        if (e.X() < 0 || e.Y() < 0 || (e.IsV() ? e.Y() : e.X()) + len > side || (e.IsV() ? e.X() : e.Y()) >= side) {
            fail(name + ": off the grid");
            continue;
        }
        equationRuns.insert({e.IsV(), e.IsV() ? e.X() : e.Y(), e.IsV() ? e.Y() : e.X(), len});
        for (int off = 0; off < len; ++off) {
            const auto& cell = e.IsV() ? grid[e.Y() + off][e.X()] : grid[e.Y()][e.X() + off];
            // Even offsets are operands and odd ones operators: offset 3 is operator 1. The
            // comparison is of the cell's identity, so an equal value in a separate cell does not
            // pass.
            const auto& own = off % 2 == 0 ? e.Operands()[off / 2] : e.Operators()[off / 2];
            if (!cell || cell != own) { fail(name + ": cell " + std::to_string(off) + " is not the grid's"); continue; }
            ++equationsThrough[&*cell];
            const bool operand = off % 2 == 0;
            if ((cell->Type() == Sumlaceword::CellType::Operand) != operand) fail(name + ": cell kind at " + std::to_string(off));
            if (!operand && cell->Fillable()) fail(name + ": blank operator");
        }
        // Skips the arithmetic after any failure so far, including one in an earlier equation,
        // since IntValue and CharValue throw on a cell of the wrong kind.
        if (!bad.empty()) continue;

        std::vector<int> v;
        for (const auto& c : e.Operands()) v.push_back(c->IntValue());
        std::vector<char> ops;
        for (const auto& c : e.Operators()) ops.push_back(c->CharValue());
        if (ops.back() != '=') fail(name + ": no '=' at the end");
        for (size_t k = 0; k + 1 < ops.size(); ++k)
            if (!isArithmetic(ops[k])) fail(name + ": operator " + ops[k]);
        for (int value : v)
            if (value < 1) fail(name + ": operand below 1");
        if (n == 4) {
            const bool additive0 = ops[0] == '+' || ops[0] == '-';
            const bool additive1 = ops[1] == '+' || ops[1] == '-';
            if (additive0 != additive1) fail(name + ": mixes +/- with */÷");
        }
        // Both operators of a chain share a precedence, so left to right is the usual reading.
        long long acc = v[0];
        bool exact = true;
        // Stops before the result, which is compared afterwards. For 2*3*4=24 the running value
        // goes 2, 6, 24.
        for (int k = 1; k < n - 1; ++k) {
            const char op = ops[static_cast<size_t>(k - 1)];
            const long long r = v[static_cast<size_t>(k)];
            if (op == '+') acc += r;
            else if (op == '-') acc -= r;
            else if (op == '*') acc *= r;
            else if (op == '/') {
                // Exactness needs its own test because CheckValid drops the remainder and would
                // accept 7/2=3. Zero is tested first so that the modulo never divides by it.
                if (r == 0 || acc % r != 0) exact = false;
                else acc /= r;
            }
        }
        if (!exact) fail(name + ": inexact division");
        else if (acc != v.back()) fail(name + ": does not hold");
        if (!e.CheckValid()) fail(name + ": CheckValid is false");
        if (e.GetFillableCount() < 1) fail(name + ": no blank");
    }
    // The checks below read the collected runs and cell counts, which are complete only when each
    // equation passed.
    if (!bad.empty()) return bad;

    // Every run of two or more cells along a row or a column is exactly one equation.
    std::set<std::tuple<bool, int, int, int>> gridRuns;
    for (int down = 0; down < 2; ++down) {
        for (int line = 0; line < side; ++line) {
            int start = -1;
            // Goes one step past the edge, where filled is false, so that a run touching the
            // border is closed too.
            for (int p = 0; p <= side; ++p) {
                const bool filled = p < side && (down ? grid[p][line] : grid[line][p]);
                if (filled && start < 0) start = p;
                if (!filled && start >= 0) {
                    // A single cell is no run: it is where an equation in the other direction
                    // passes through this line.
                    if (p - start >= 2) gridRuns.insert({down == 1, line, start, p - start});
                    start = -1;
                }
            }
        }
    }
    // Equality works both ways. Two equations lying side by side or end to end would form extra or
    // longer runs in the grid, and an equation without its run would be left over.
    if (gridRuns != equationRuns) fail("the grid's runs are not the equations");
    // The set merges equal runs, so two equations on the same cells show up only as a smaller
    // size.
    if (equationRuns.size() != eqs.size()) fail("two equations share a run");

    // Cells: each belongs to an equation; operators to one only, operands to at most two.
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            const auto& cell = grid[r][c];
            if (!cell) continue;
            // Zero means a stray cell that no equation owns. An operand may reach 2, where a
            // horizontal and a vertical equation cross.
            const int through = equationsThrough.count(&*cell) ? equationsThrough[&*cell] : 0;
            const int most = cell->Type() == Sumlaceword::CellType::Operator ? 1 : 2;
            if (through < 1 || through > most)
                fail("cell (" + std::to_string(r) + "," + std::to_string(c) + ") in " + std::to_string(through) + " equations");
        }
    }

    // The first equation: three operands, down column 0 or along row 0, from offset 0 to side - 6.
    const auto& first = eqs[0];
    if (first.OperandCount() != 3) fail("first equation has four operands");
    const int along = first.IsV() ? first.Y() : first.X();
    const int across = first.IsV() ? first.X() : first.Y();
    // A 5-cell equation starting at side - 6 ends one cell before the far edge: on an 11 grid it
    // starts at 5 and ends at 9.
    if (across != 0 || along < 0 || along > side - 6) fail("first equation starts at " + first.ToString());

    // Four-operand equations: none among the first three, no more than the attempt's quota.
    int longCount = 0;
    for (size_t i = 0; i < eqs.size(); ++i) {
        if (eqs[i].OperandCount() != 4) continue;
        ++longCount;
        if (i < 3) fail("four-operand equation at index " + std::to_string(i));
    }
    const int quota = lastLogged(log, "_longEquationCount=");
    // A quota missing from the log reads as -1 and fails here. The quota is an upper limit, so
    // fewer long equations are fine.
    if (quota < 0 || quota > mostLongEquations(side, d)) fail("quota " + std::to_string(quota));
    if (longCount > quota) fail(std::to_string(longCount) + " long equations over a quota of " + std::to_string(quota));
    stats.longEquations += longCount;
    if (longCount == 2) ++stats.puzzlesWithTwoLong;

    // The crossing graph is connected.
    std::vector<int> parent(eqs.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    std::map<const Sumlaceword::Cell*, int> owner;
    for (size_t i = 0; i < eqs.size(); ++i) {
        for (const auto& cell : eqs[i].Operands()) {
            // The first equation to use a cell becomes its owner; a second one finds the entry and
            // joins the owner's group. Operators are left out because they belong to one equation
            // each.
            auto [it, fresh] = owner.emplace(&*cell, static_cast<int>(i));
            if (!fresh) parent[root(static_cast<int>(i))] = root(it->second);
        }
    }
    for (size_t i = 1; i < eqs.size(); ++i)
        if (root(static_cast<int>(i)) != root(0)) { fail("equation " + eqs[i].ToString() + " is not connected"); break; }

    // Blanks.
    int blanks = 0;
    // Walking the grid counts a blank at a crossing once, although it is a blank of two equations.
    for (const auto& row : grid)
        for (const auto& cell : row)
            if (cell && cell->Fillable()) ++blanks;
    // Easy is 1 and Medium is 2, so Easy allows no blank beyond one per equation and Medium allows
    // one more: 12 equations on Medium may have 13 blanks.
    const int extra = static_cast<int>(d) - 1;
    if ((d == D::Easy || d == D::Medium) && blanks > static_cast<int>(eqs.size()) + extra)
        fail(std::to_string(blanks) + " blanks for " + std::to_string(eqs.size()) + " equations");
    int oneBlank = 0;
    for (const auto& e : eqs)
        if (e.GetFillableCount() == 1) ++oneBlank;
    // Counted again here from the equations, so the generator's own figure is not taken on trust.
    if (gen.GetOneFillableEquationCount() != oneBlank) fail("GetOneFillableEquationCount miscounts");
    if (d == D::Hard || d == D::Expert) {
        if (oneBlank > 4) fail(std::to_string(oneBlank) + " one-blank equations");
        const int origin = lastLogged(log, "origin count ");
        const int target = lastLogged(log, "expected count ");
        if (origin > 0) {
            if (!allowedTargets(d, origin).count(target))
                fail("target " + std::to_string(target) + " for " + std::to_string(origin) + " one-blank equations");
            // Starting from 5 one-blank equations, Hard has a target of 3, so at most 3 may
            // remain.
            if (oneBlank > std::min(origin, target)) fail("more one-blank equations than the target");
        } else if (target != -1) {
            fail("a target was drawn without one-blank equations");
        }
    } else if (log.find("origin count") != std::string::npos) {
        fail("easy and medium draw no one-blank target");
    }
    return bad;
}

std::string difficultyName(D d) {
    // The empty name fills index 0, as the difficulties start at 1.
    const char* names[] = {"", "Easy", "Medium", "Hard", "Expert"};
    return names[static_cast<int>(d)];
}

class GeneratorContract : public ::testing::TestWithParam<D> {};

TEST_P(GeneratorContract, EveryPuzzleKeepsItsPromises) {
    const D d = GetParam();
    Stats stats;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        // Each pair of seed and difficulty gives a different number, and the source is replaced
        // for each puzzle, so a failure can be repeated from its seed alone.
        ScopedRandom scope(std::make_shared<SeededRandom>(static_cast<uint64_t>(seed) * 7919u + static_cast<uint64_t>(d)));
        // Must exist before Generate to catch its lines, and is new for each seed so that no
        // figure from an earlier puzzle can be read.
        LogCapture log;
        Sumlaceword gen;
        gen.Generate(d);
        const auto bad = checkPuzzle(gen, d, log.text(), stats);
        for (const auto& line : bad) ADD_FAILURE() << "seed " << seed << ": " << line;
        // Stops at the first bad seed to keep the report short; the spread checks below may then
        // fail as well.
        if (!bad.empty()) break;
    }
    // The tables' spread shows up over this many seeds.
    const std::set<int> sides = d == D::Easy ? std::set<int>{11} : std::set<int>{11, 13};
    // Both side lengths must have occurred at least once, except on Easy, which has a single one.
    EXPECT_EQ(stats.sides, sides);
    EXPECT_GT(stats.longEquations, 0);
    if (d == D::Expert) {
        EXPECT_GT(stats.puzzlesWithTwoLong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AllDifficulties, GeneratorContract, ::testing::Values(D::Easy, D::Medium, D::Hard, D::Expert),
                         [](const ::testing::TestParamInfo<D>& info) { return difficultyName(info.param); });

// A second Generate starts over: nothing of the first puzzle (a 13 grid, its equations and
// blanks) leaks into the next one.
TEST(GeneratorContract, SecondGenerateStartsOver) {
    ScopedRandom scope(std::make_shared<SeededRandom>(4));
    Sumlaceword gen;
    int side = 0;
    // Expert may also give an 11 grid, so it is repeated until a 13 grid comes up. The assertion
    // after the loop stops the test if 20 tries were not enough.
    for (int i = 0; i < 20 && side != 13; ++i) {
        gen.Generate(D::Expert);
        side = gen.Width();
    }
    ASSERT_EQ(side, 13);
    // Started after the Expert puzzles, so the checker reads figures from the Easy one alone.
    LogCapture log;
    gen.Generate(D::Easy);
    Stats stats;
    const auto bad = checkPuzzle(gen, D::Easy, log.text(), stats);
    for (const auto& line : bad) ADD_FAILURE() << line;
    EXPECT_EQ(gen.Matrix().size(), 11u);
}

TEST(GeneratorContract, UnknownDifficultyIsAMissingKey) {
    ScopedRandom scope(std::make_shared<SeededRandom>(1));
    Sumlaceword gen;
    // 0 and 5 lie just outside the valid range of 1 to 4.
    EXPECT_THROW(gen.Generate(static_cast<D>(0)), std::out_of_range);
    EXPECT_THROW(gen.Generate(static_cast<D>(5)), std::out_of_range);
}

} // namespace
