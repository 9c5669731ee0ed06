// Operator and operand choice against scripted draws. The scripted source is strict: a queued
// draw outside the range the code asks for throws, so each case also pins the range.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "generator/Sumlaceword.h"
#include "platform/core/Random.h"

using namespace sl;

namespace {

using Ops = std::array<int, 3>;
const std::vector<char> kAll{'+', '*', '-', '/'};
const std::vector<char> kPlusMinus{'+', '-'};
const std::vector<char> kTimesDivide{'*', '/'};

std::string show(const Ops& o) {
    return "[" + std::to_string(o[0]) + "," + std::to_string(o[1]) + "," + std::to_string(o[2]) + "]";
}

// The candidates left after the removals, with their weights: every draw r in [0, sum) is
// tried and the operator it yields counted, until the draw falls outside the asked range.
std::map<char, int> candidatesOf(int validCount, const Ops& operands, const std::vector<char>& list) {
    Sumlaceword gen;
    std::map<char, int> weights;
    for (int r = 0; r <= 100; ++r) {
        auto script = std::make_shared<ScriptedRandom>();
        script->ints({r});
        ScopedRandom scope(script);
        char op = 0;
        try {
            op = gen.SetOperator(validCount, operands, list);
        } catch (const std::logic_error&) {
            break; // r is the weight sum
        }
        if (script->intsDrawn() == 0) return {{op, 0}}; // decided without a draw
        ++weights[op];
    }
    return weights;
}

struct OperatorCase {
    int validCount;
    Ops operands;
    std::vector<char> list;
    std::map<char, int> left; // candidate -> weight; {'?', 0} when none and no draw
};

TEST(SetOperator, RemovalRulesLeaveTheseCandidates) {
    const std::map<char, int> all{{'+', 35}, {'*', 15}, {'-', 35}, {'/', 15}};
    const std::map<char, int> none{{'?', 0}};
    const OperatorCase cases[] = {
        {0, {-1, -1, -1}, kAll, all},
        // one fixed operand
        {1, {1, -1, -1}, kAll, {{'+', 35}, {'*', 15}}},
        {1, {2, -1, -1}, kAll, all},
        {1, {49, -1, -1}, kAll, all},
        {1, {50, -1, -1}, kAll, {{'+', 35}, {'-', 35}, {'/', 15}}},
        {1, {-1, 49, -1}, kAll, all},
        {1, {-1, 50, -1}, kAll, {{'+', 35}, {'-', 35}}},
        {1, {-1, 1, -1}, kAll, all},
        {1, {-1, -1, 1}, kAll, {{'-', 35}, {'/', 15}}},
        {1, {-1, -1, 2}, kAll, all},
        {1, {-1, -1, 50}, kAll, {{'+', 35}, {'*', 15}, {'-', 35}}},
        {1, {5, -1, -1}, kPlusMinus, {{'+', 35}, {'-', 35}}},
        {1, {60, -1, -1}, kTimesDivide, {{'/', 15}}},
        // c missing
        {2, {3, 5, -1}, kAll, {{'+', 35}, {'*', 15}}},
        {2, {7, 7, -1}, kAll, {{'+', 35}, {'*', 15}, {'/', 15}}},
        {2, {9, 4, -1}, kAll, {{'+', 35}, {'*', 15}, {'-', 35}}},
        {2, {8, 4, -1}, kAll, all},
        {2, {20, 5, -1}, kAll, all},          // 20 * 5 = 100 is still allowed
        {2, {20, 6, -1}, kAll, {{'+', 35}, {'-', 35}}},
        {2, {50, 50, -1}, kAll, {{'+', 35}, {'/', 15}}}, // 50 + 50 = 100 is still allowed
        {2, {60, 50, -1}, kAll, {{'-', 35}}},
        {2, {1, 60, -1}, kAll, {{'+', 35}, {'*', 15}}},
        // b missing
        {2, {3, -1, 12}, kAll, {{'+', 35}, {'*', 15}}},
        {2, {3, -1, 10}, kAll, {{'+', 35}}},
        {2, {5, -1, 5}, kAll, {{'*', 15}, {'/', 15}}},
        {2, {12, -1, 4}, kAll, {{'-', 35}, {'/', 15}}},
        {2, {12, -1, 5}, kAll, {{'-', 35}}},
        // a missing
        {2, {-1, 3, 12}, kAll, all},
        {2, {-1, 3, 10}, kAll, {{'+', 35}, {'-', 35}, {'/', 15}}},
        {2, {-1, 5, 5}, kAll, {{'*', 15}, {'-', 35}, {'/', 15}}},
        {2, {-1, 12, 4}, kAll, {{'-', 35}, {'/', 15}}},
        {2, {-1, 20, 6}, kAll, {{'-', 35}}},
        {2, {-1, 10, 10}, kAll, {{'*', 15}, {'-', 35}, {'/', 15}}}, // 10 * 10 = 100 keeps '/'
        {2, {-1, 60, 50}, kAll, none},
        {2, {-1, 5, 5}, kPlusMinus, {{'-', 35}}},
        {2, {-1, 3, 10}, kTimesDivide, {{'/', 15}}},
        // three fixed: decided without a draw
        {3, {6, 2, 3}, kAll, {{'/', 0}}},
        {3, {6, 2, 3}, kPlusMinus, none},
        {3, {2, 3, 5}, kAll, {{'+', 0}}},
        {3, {2, 3, 6}, kAll, {{'*', 0}}},
        {3, {5, 3, 2}, kAll, {{'-', 0}}},
        {3, {2, 2, 4}, kAll, {{'+', 0}}},
        {3, {2, 2, 4}, kTimesDivide, none}, // '+' is found first and is not in the list
        {3, {5, 5, 5}, kAll, none},
        {3, {4, 2, 2}, kAll, {{'-', 0}}}, // 4 - 2 = 2 is found before 2 * 2 = 4 ('/')
        // any other count
        {4, {1, 2, 3}, kAll, none},
        {-1, {1, 2, 3}, kAll, none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(candidatesOf(c.validCount, c.operands, c.list), c.left)
            << "validCount " << c.validCount << " " << show(c.operands) << " list size " << c.list.size();
}

TEST(SetOperator, EmptyCandidateListGivesInvalidWithoutDraw) {
    Sumlaceword gen;
    auto script = std::make_shared<ScriptedRandom>();
    ScopedRandom scope(script);
    EXPECT_EQ(gen.SetOperator(0, {-1, -1, -1}, {}), Sumlaceword::OPERATOR_INVALID);
    EXPECT_EQ(gen.SetOperator(2, {-1, 60, 50}, kAll), Sumlaceword::OPERATOR_INVALID);
    EXPECT_EQ(script->intsDrawn(), 0);
}

TEST(RandomOperand, DrawsCommonNumbersByIndexElseAnyNumber) {
    struct Case {
        int min, max;
        int lo, hi;           // the draw range the call must ask for: [lo, hi]
        int loValue, hiValue; // what those draws give
    };
    const Case cases[] = {
        {2, 100, 1, 33, 2, 60},   // indices into the common numbers
        {2, 101, 1, 33, 2, 60},
        {1, 60, 0, 32, 1, 55},    // 60 itself is excluded
        {1, 2, 0, 0, 1, 1},
        {11, 100, 10, 33, 11, 60},
        {23, 25, 22, 22, 24, 24}, // 23 is not a common number
        {61, 100, 61, 99, 61, 99}, // none in range: a plain uniform draw
        {23, 24, 23, 23, 23, 23},
        {100, 101, 100, 100, 100, 100},
    };
    Sumlaceword gen;
    for (const auto& c : cases) {
        const std::string name = "RandomOperand(" + std::to_string(c.min) + ", " + std::to_string(c.max) + ")";
        for (auto [draw, value] : {std::pair{c.lo, c.loValue}, std::pair{c.hi, c.hiValue}}) {
            auto script = std::make_shared<ScriptedRandom>();
            script->ints({draw});
            ScopedRandom scope(script);
            EXPECT_EQ(gen.RandomOperand(c.min, c.max), value) << name << " draw " << draw;
            EXPECT_EQ(script->intsDrawn(), 1) << name;
        }
        for (int outside : {c.lo - 1, c.hi + 1}) {
            auto script = std::make_shared<ScriptedRandom>();
            script->ints({outside});
            ScopedRandom scope(script);
            EXPECT_THROW(gen.RandomOperand(c.min, c.max), std::logic_error) << name << " accepted draw " << outside;
        }
    }
}

struct OperandCase {
    int validCount;
    Ops in;
    char op;
    std::vector<int> draws;
    Ops out;
};

TEST(SetOperands, FillsTheMissingOperandsFromTheseDraws) {
    const OperandCase cases[] = {
        // nothing fixed: the result ('+', '*') or the first operand ('-', '/') is drawn first
        {0, {-1, -1, -1}, '+', {33, 32}, {55, 5, 60}},
        {0, {-1, -1, -1}, '*', {23, 2}, {5, 5, 25}}, // divisors of 25: 1 5 5 25
        {0, {-1, -1, -1}, '-', {33, 0}, {60, 1, 59}},
        {0, {-1, -1, -1}, '/', {11, 4}, {12, 6, 2}}, // divisors of 12: 1 2 3 4 6 12
        // a fixed
        {1, {10, -1, -1}, '+', {33}, {10, 50, 60}},
        {1, {99, -1, -1}, '+', {100}, {99, 1, 100}}, // 100 steers, it does not bound
        {1, {5, -1, -1}, '-', {3}, {5, 4, 1}},
        {1, {2, -1, -1}, '-', {0}, {2, 1, 1}},
        {1, {7, -1, -1}, '*', {13}, {7, 14, 98}},   // up to 10: factor in [2, 100 / 7]
        {1, {10, -1, -1}, '*', {9}, {10, 10, 100}},
        {1, {11, -1, -1}, '*', {0}, {11, 1, 11}},   // above 10: factor from 1
        {1, {20, -1, -1}, '*', {4}, {20, 5, 100}},
        {1, {36, -1, -1}, '/', {9}, {36, 36, 1}},
        {1, {36, -1, -1}, '/', {4}, {36, 6, 6}},    // divisors of 36: 1 2 3 4 6 6 9 12 18 36
        {1, {36, -1, -1}, '/', {5}, {36, 6, 6}},
        // b fixed
        {1, {-1, 5, -1}, '+', {5}, {1, 5, 6}},
        {1, {-1, 5, -1}, '-', {33}, {60, 5, 55}},
        {1, {-1, 4, -1}, '*', {23}, {25, 4, 100}},
        {1, {-1, 3, -1}, '/', {27}, {90, 3, 30}},
        {1, {-1, 12, -1}, '/', {7}, {96, 12, 8}},
        // c fixed
        {1, {-1, -1, 10}, '+', {8}, {9, 1, 10}},
        {1, {-1, -1, 100}, '-', {101}, {101, 1, 100}},
        {1, {-1, -1, 36}, '*', {0}, {1, 36, 36}},
        {1, {-1, -1, 12}, '/', {7}, {96, 8, 12}},
        {1, {-1, -1, 11}, '/', {8}, {99, 9, 11}},
        {1, {-1, -1, 10}, '/', {9}, {100, 10, 10}},
        // two fixed: computed, no draw
        {2, {7, 3, -1}, '+', {}, {7, 3, 10}},
        {2, {7, 3, -1}, '-', {}, {7, 3, 4}},
        {2, {7, 3, -1}, '*', {}, {7, 3, 21}},
        {2, {8, 4, -1}, '/', {}, {8, 4, 2}},
        {2, {3, -1, 12}, '+', {}, {3, 9, 12}},
        {2, {12, -1, 4}, '-', {}, {12, 8, 4}},
        {2, {3, -1, 12}, '*', {}, {3, 4, 12}},
        {2, {12, -1, 4}, '/', {}, {12, 3, 4}},
        {2, {-1, 3, 12}, '+', {}, {9, 3, 12}},
        {2, {-1, 3, 12}, '-', {}, {15, 3, 12}},
        {2, {-1, 3, 12}, '*', {}, {4, 3, 12}},
        {2, {-1, 3, 12}, '/', {}, {36, 3, 12}},
        // two counted but none open: a is taken as the missing one and recomputed
        {2, {4, 2, 2}, '/', {}, {4, 2, 2}},
        {2, {4, 2, 2}, '*', {}, {1, 2, 2}},
        // three fixed: untouched, no draw
        {3, {6, 2, 3}, '/', {}, {6, 2, 3}},
    };
    Sumlaceword gen;
    for (const auto& c : cases) {
        auto script = std::make_shared<ScriptedRandom>();
        for (int d : c.draws) script->ints({d});
        ScopedRandom scope(script);
        Ops operands = c.in;
        const std::string name = std::to_string(c.validCount) + " " + show(c.in) + " '" + c.op + "'";
        try {
            Ops& returned = gen.SetOperands(c.validCount, operands, c.op);
            EXPECT_EQ(&returned, &operands) << name;
        } catch (const std::logic_error& e) {
            ADD_FAILURE() << name << ": " << e.what();
            continue;
        }
        EXPECT_EQ(operands, c.out) << name << " gave " << show(operands);
        EXPECT_EQ(script->intsLeft(), 0u) << name << " left draws unused";
    }
}

} // namespace
