// Cells and equations on their own: values, text form, evaluation, blanks.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "generator/Sumlaceword.h"
#include "platform/core/Random.h"

using namespace sl;
using Cell = Sumlaceword::Cell;
using Equation = Sumlaceword::Equation;

namespace {

// Cells of the equations made here; they live as long as the test program.
Cell* keep(Cell cell) {
    // A deque never moves its elements when it grows at the end, so pointers handed out earlier
    // stay valid. A vector would reallocate and leave the equations with dangling cells.
    static std::deque<Cell> cells;
    return &cells.emplace_back(cell);
}

// "3+4=7" -> an equation with fresh cells.
Equation parse(const std::string& text, int x = 0, int y = 0, bool isV = false) {
    Equation e(x, y, isV);
    // -1 means no digit has been read yet, so the first digit starts the number afresh: "12" goes
    // from -1 to 1 to 12.
    int number = -1;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            number = (number < 0 ? 0 : number * 10) + (ch - '0');
            continue;
        }
        // A character that is not a digit closes the current operand and becomes an operator, '='
        // included. The result has no operator after it, so it is added once the loop ends.
        e.AddOperand(keep(Cell::makeOperand(number)));
        e.AddOperator(keep(Cell::makeOperator(ch)));
        number = -1;
    }
    e.AddOperand(keep(Cell::makeOperand(number)));
    return e;
}

TEST(SumlacewordCell, ReadingTheOtherKindIsAnInvalidCast) {
    Cell* operand = keep(Cell::makeOperand(42));
    Cell* op = keep(Cell::makeOperator('*'));
    EXPECT_EQ(operand->Type(), Sumlaceword::CellType::Operand);
    EXPECT_EQ(operand->IntValue(), 42);
    EXPECT_EQ(op->Type(), Sumlaceword::CellType::Operator);
    EXPECT_EQ(op->CharValue(), '*');
    EXPECT_THROW(operand->CharValue(), std::bad_variant_access);
    EXPECT_THROW(op->IntValue(), std::bad_variant_access);
    EXPECT_FALSE(operand->Fillable());
}

TEST(SumlacewordEquation, TextForm) {
    // The bracket holds x, y and the direction, with 1 for a vertical equation.
    EXPECT_EQ(parse("3+4=7", 2, 0, false).ToString(), "[2, 0, 0]:3+4=7");
    EXPECT_EQ(parse("12/3=4", 4, 1, true).ToString(), "[4, 1, 1]:12/3=4");
    EXPECT_EQ(parse("2*3*4=24", 6, 8, true).ToString(), "[6, 8, 1]:2*3*4=24");
}

TEST(SumlacewordEquation, CheckValidReadsWithPrecedence) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"3+4=7", true},    {"3+4=8", false},  {"12/3=4", true},  {"6*7=42", true},
        {"2+3*4=14", true}, {"2*3+4=10", true}, {"2+3*4=20", false}, // not left to right
        {"20-2-3=15", true}, {"20-2-3=21", false},                  // left associative
        {"24/4/2=3", true},  {"24/4/2=12", false},
        {"7/2=3", true}, // the remainder is dropped
        {"60-56=4", true}, {"5-9=4", false},
    };
    // The left side is worked out with precedence and compared with the last operand: 2+3*4 is
    // 2+12, so 14 holds and 20 does not.
    for (const auto& c : cases) EXPECT_EQ(parse(c.text).CheckValid(), c.valid) << c.text;
}

TEST(SumlacewordEquation, BrokenOperatorsThrowTheirMessages) {
    try {
        Sumlaceword::ApplyOperator(5, 0, '/');
        // Reached when the call returns without throwing. The try block is used because the
        // message text is checked as well as the type.
        ADD_FAILURE() << "no throw";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "The divisor cannot be 0!");
    }
    try {
        Sumlaceword::ApplyOperator(5, 1, '=');
        ADD_FAILURE() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid operator!");
    }
    // The error leaves CheckValid as an exception; a zero divisor is not reported as a plain
    // false.
    EXPECT_THROW(parse("5/0=1").CheckValid(), std::domain_error);
    EXPECT_EQ(Sumlaceword::ApplyOperator(7, 2, '/'), 3);
    EXPECT_EQ(Sumlaceword::ApplyOperator(7, 2, '-'), 5);
}

TEST(SumlacewordEquation, PrecedenceAndEqualityHelpers) {
    EXPECT_EQ(Sumlaceword::Precedence('*'), 2);
    EXPECT_EQ(Sumlaceword::Precedence('/'), 2);
    EXPECT_EQ(Sumlaceword::Precedence('+'), 1);
    EXPECT_EQ(Sumlaceword::Precedence('-'), 1);
    EXPECT_EQ(Sumlaceword::Precedence('='), 0);
    // An empty list counts as equal, as does a single element.
    EXPECT_TRUE(Sumlaceword::AreAllElementsEqual({}));
    EXPECT_TRUE(Sumlaceword::AreAllElementsEqual({3}));
    EXPECT_TRUE(Sumlaceword::AreAllElementsEqual({-1, -1, -1}));
    EXPECT_FALSE(Sumlaceword::AreAllElementsEqual({0, 0, 1}));
}

TEST(SumlacewordEquation, RandomFillableDrawsOverTheOpenOperandsOnly) {
    Equation e = parse("3+4=7");
    // Operand 1 is already blank, so the draw is an index into the remaining open operands and not
    // into all three.
    e.Operands()[1]->SetFillable(true);
    auto script = std::make_shared<ScriptedRandom>();
    script->ints({1}); // open operands are 0 and 2: index 1 is the result
    ScopedRandom scope(script);
    EXPECT_TRUE(e.RandomFillable());
    EXPECT_FALSE(e.Operands()[0]->Fillable());
    EXPECT_TRUE(e.Operands()[2]->Fillable());
    EXPECT_EQ(e.GetFillableCount(), 2);

    // Operand 0 is the last one open, so index 0 is the one possible draw. It brings the count
    // from 2 to 3.
    script->ints({0});
    EXPECT_TRUE(e.RandomFillable());
    EXPECT_EQ(e.GetFillableCount(), 3);
    EXPECT_FALSE(e.RandomFillable()); // nothing open: no draw (the script is empty)
    // Still 2 after three calls, which proves that the refused call took nothing from the random
    // source.
    EXPECT_EQ(script->intsDrawn(), 2);
    for (const auto& op : e.Operators()) EXPECT_FALSE(op->Fillable());
}

} // namespace
