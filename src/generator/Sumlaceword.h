#pragma once
// The puzzle generator: a square grid of crossing equations (a op b = c, a op b op c = d) filled
// with whole numbers, with some operand cells marked as blanks for the player.
//
// Every random number comes from the platform's one source (Random), in a fixed order, so a
// seeded source gives the same puzzle on every run and machine. The generator owns the last
// puzzle (grid, cells, equations) until the next Generate; the caller reads it in place. Its
// storage is kept from one attempt (and one Generate) to the next, so an attempt allocates
// nothing.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "generator/NodeQueue.h"

namespace sl {

class Sumlaceword {
public:
    enum class Difficulty { Easy = 1, Medium = 2, Hard = 3, Expert = 4 };
    enum class CellType { Operator = 0, Operand = 1 };

    // One grid cell. A crossing is one shared cell, referenced from the grid and from both of
    // its equations, so marking it blank marks it in both.
    class Cell {
    public:
        static Cell makeOperand(int value) { return Cell(CellType::Operand, static_cast<int32_t>(value)); }
        static Cell makeOperator(char op) { return Cell(CellType::Operator, static_cast<char16_t>(op)); }

        CellType Type() const { return _type; }
        // Reading the value of the other kind throws std::bad_variant_access.
        int IntValue() const { return std::get<int32_t>(_value); }
        char CharValue() const { return static_cast<char>(std::get<char16_t>(_value)); }
        bool Fillable() const { return _fillable; }
        void SetFillable(bool fillable) { _fillable = fillable; }

    private:
        Cell(CellType type, std::variant<int32_t, char16_t> value) : _type(type), _value(value) {}

        CellType _type;
        std::variant<int32_t, char16_t> _value;
        bool _fillable = false;
    };
    // Cells live in the generator; a reference stays valid until its next Generate.
    using CellRef = Cell*;
    // [row][column]; a null reference is a position without a cell.
    using Grid = std::vector<std::vector<CellRef>>;

    class Equation {
    public:
        Equation(int x, int y, bool isV) : _x(x), _y(y), _isV(isV) {}

        int X() const { return _x; }
        int Y() const { return _y; }
        bool IsV() const { return _isV; }
        int OperandCount() const { return _operandCount; }
        std::span<Cell* const> Operands() const { return {_operandList.data(), static_cast<size_t>(_operandCount)}; }
        std::span<Cell* const> Operators() const { return {_operatorList.data(), static_cast<size_t>(_operatorCount)}; }

        // At most four operands and three operators; more are dropped.
        void AddOperand(CellRef cell);
        void AddOperator(CellRef cell);

        // Marks one operand that is not a blank yet (one uniform draw over them, in operand
        // order); false, without a draw, when all of them already are.
        bool RandomFillable();
        int GetFillableCount() const;
        // Whether the left side, read with the usual precedence, evaluates to the last operand.
        bool CheckValid() const;
        // "[x, y, isV]:3+4=7"
        std::string ToString() const;

    private:
        int _x;
        int _y;
        bool _isV;
        int _operandCount = 0;
        int _operatorCount = 0;
        std::array<CellRef, 4> _operandList{};
        std::array<CellRef, 3> _operatorList{};
    };

    // A work item of the layout: "gen" (an equation is to be placed at this start) or "extend"
    // (it is placed; crossings are to be grown from it).
    class TravelNode {
    public:
        TravelNode() = default;
        TravelNode(int x, int y, bool isV, int operandCount, std::string_view type)
            : _x(x), _y(y), _isV(isV), _operandCount(operandCount), _extend(type == "extend") {}

        int X() const { return _x; }
        int Y() const { return _y; }
        bool IsV() const { return _isV; }
        int OperandCount() const { return _operandCount; }
        void SetOperandCount(int count) { _operandCount = count; }
        // "gen" or "extend"
        std::string_view Type() const { return _extend ? "extend" : "gen"; }
        void SetType(std::string_view type) { _extend = type == "extend"; }
        bool IsExtend() const { return _extend; }

    private:
        int _x = 0;
        int _y = 0;
        bool _isV = false;
        int _operandCount = 0;
        bool _extend = false;
    };

    static constexpr char OPERATOR_EQUALITY = '=';
    static constexpr char OPERATOR_PLUS = '+';
    static constexpr char OPERATOR_MULTI = '*';
    static constexpr char OPERATOR_SUBTRACT = '-';
    static constexpr char OPERATOR_DIVIDE = '/';
    static constexpr char OPERATOR_INVALID = '?';
    static constexpr int OPERAND_LIMIT = 100;
    static constexpr int DEFAULT_OPERAND_COUNT = 3;
    static constexpr int LONG_OPERAND_COUNT = 4;

    // The order of OPERATOR_LIST is the candidate order of the weighted operator pick.
    const std::vector<char> OPERATOR_LIST;
    const std::vector<char> OPERATOR_LIST_PLUS_SUBTRACT;
    const std::vector<char> OPERATOR_LIST_MULTI_DIVIDE;
    const std::array<int, 4> OPERAND_CELL_INDEX_ARRAY;
    const std::array<int, 3> OPERATOR_CELL_INDEX_ARRAY;

    // Tables by difficulty (and side length); read-only after start-up. A difficulty outside
    // 1..4 has no entry, so its lookup throws std::out_of_range.
    static const std::vector<int> BOARD_SIZE_LIST;
    static const std::map<Difficulty, std::vector<int>> BOARD_SIZE_WEIGHT_DICT;
    static const std::vector<int> LONG_EQUATION_COUNT_LIST;
    static const std::map<int, std::map<Difficulty, std::vector<int>>> LONG_EQUATION_WEIGHT_DICT;
    static const std::map<int, std::map<Difficulty, int>> EQUATION_COUNT_LOWER_LIMIT_DICT;
    static const std::map<Difficulty, std::map<char, int>> OPERATOR_WEIGHT_DICT;
    static const std::vector<int> COMMON_NUMBERS;
    static const std::vector<int> ONE_FILLABLE_EQUATION_COUNT_LIST;
    static const std::map<Difficulty, std::vector<int>> ONE_FILLABLE_EQUATION_COUNT_ORIGIN_DICT;
    static const std::map<Difficulty, std::vector<std::vector<int>>> ONE_FILLABLE_EQUATION_COUNT_WEIGHT_DICT;

    Sumlaceword();

    // Makes a whole puzzle; the grid stays owned by the generator until the next call.
    const Grid& Generate(Difficulty difficulty);
    const std::vector<Equation>& Equations() const { return _equations; }
    const Grid& Matrix() const { return _matrix; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Equations with exactly one blank operand.
    int GetOneFillableEquationCount() const;

    // One stage a op b = c; -1 marks an operand not fixed yet. SetOperator draws, by weight, an
    // operator of the list that can still hold with the fixed numbers, or '?' when none can;
    // SetOperands then fills the missing entries in place so that the stage holds.
    char SetOperator(int validCount, const std::array<int, 3>& operands, const std::vector<char>& operatorList);
    std::array<int, 3>& SetOperands(int validCount, std::array<int, 3>& operands, char retOperator);
    // A number in [minInclusive, maxExclusive), one of COMMON_NUMBERS when any lies there.
    int RandomOperand(int minInclusive, int maxExclusive);
    // A factor that keeps the product of v near OPERAND_LIMIT.
    int RandomSmallFactor(int v);
    // One uniform pick from Util::GetDivisors(n): a square's root comes twice as often.
    int RandomDivisor(int n);

    static bool AreAllElementsEqual(const std::vector<int>& numbers);
    static int Precedence(char op);
    // Throws std::domain_error "The divisor cannot be 0!" and std::invalid_argument "Invalid operator!".
    static int ApplyOperator(int a, int b, char op);

    // Tuning tools: log how the equation counts (Easy) and the one-blank counts (Hard) of
    // 10000 puzzles are spread.
    static void StatEquationCount();
    static void StressTest();

private:
    void Reset(Difficulty difficulty);
    void GenerateMatrix(Difficulty difficulty);
    bool CheckCell(int x, int y, bool isV, int operandCount) const;
    bool GenerateEquation(TravelNode& headNode);
    bool GenerateEquation3(TravelNode& headNode);
    bool GenerateEquation4(TravelNode& headNode);
    void ExtendNode(const TravelNode& node, std::vector<TravelNode>& children);
    void SetDifficulty(Difficulty difficulty);

    // The cell k positions along an equation starting at (x, y); x is the column, y the row.
    CellRef& CellAt(int x, int y, bool isV, int offset) {
        return _cells[static_cast<size_t>(isV ? (y + offset) * _width + x : y * _width + x + offset)];
    }
    CellRef CellAt(int x, int y, bool isV, int offset) const {
        return _cells[static_cast<size_t>(isV ? (y + offset) * _width + x : y * _width + x + offset)];
    }
    int& Location(int plane, int row, int column) {
        return _locationMatrixArray[static_cast<size_t>((plane * _height + row) * _width + column)];
    }
    CellRef NewCell(Cell cell);
    void AddEquation(const Equation& equation);
    void PublishMatrix();

    // The attempt's grid, row-major; _matrix is its [row][column] copy for the caller, made once
    // the attempt is accepted.
    std::vector<CellRef> _cells;
    // Every cell of the attempt; reserved for a full grid of the largest side, so it never moves.
    std::vector<Cell> _cellPool;
    Grid _matrix;
    std::vector<std::vector<CellRef>> _spareRows;
    std::vector<int> _locationMatrixArray; // [2][_height][_width]
    std::vector<Equation> _equations;
    NodeQueue<TravelNode> _queue;
    std::vector<TravelNode> _children;
    std::vector<Equation*> _oneBlank;
    const std::map<char, int>* _operatorWeightDict;
    int _width = 0;
    int _height = 0;
    bool _isV = false;
    int _startX = 0;
    int _startY = 0;
    int _longEquationCount = 0;
    int _currentLongEquationCount = 0;
    int _longEquationStartIndex = 3;
};

} // namespace sl
