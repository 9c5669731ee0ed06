// Grows one attempt's grid from a single equation outwards. New equations wait at the back of
// the work queue (breadth first); the crossing seeds they make go to the front (depth first).
#include <cassert>

#include "generator/GeneratorLog.h"
#include "generator/Sumlaceword.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RandomChoice.h"

namespace sl {

namespace {

// Places a first equation and then works through a queue whose nodes are either a start to try or
// a placed equation to branch from. GenerateEquation3 and GenerateEquation4 take the numbers
// already in shared cells as fixed, let SetOperator and SetOperands find the rest, and record in
// Location which operand each cell holds for that direction. ExtendNode reads Location to see
// which operands are already crossed and turns the others into starts for equations running the
// other way.
const char* const kGen = "gen";
const char* const kExtend = "extend";

// Plane 0 holds the slots of horizontal equations, plane 1 those of vertical ones.
int planeOf(bool isV) { return isV ? 1 : 0; }

bool allEqual(const int* values, int n) {
    for (int i = 1; i < n; ++i)
        if (values[i] != values[0]) return false;
    return true;
}

// At most one slot per operand position of a three-operand equation.
struct SlotList {
    std::array<int, 3> slots{};
    int size = 0;
    void push_back(int slot) { slots[static_cast<size_t>(size++)] = slot; }
    bool empty() const { return size == 0; }
};

} // namespace

void Sumlaceword::GenerateMatrix(Difficulty) {
    _isV = Random::value() < 0.5f;
    if (_isV) {
        _startX = 0;
        // The remainder leaves starts from 0 to _height - 6, so the five cells fit: a height of 11
        // gives rows 0 to 5. The size has to be above 5, or the remainder is taken by zero or a
        // negative number.
        _startY = Random::range(0, 100) % (_height - 5);
    } else {
        _startX = Random::range(0, 100) % (_width - 5);
        _startY = 0;
    }

    auto& queue = _queue;
    queue.clear();
    queue.push_back(TravelNode(_startX, _startY, _isV, DEFAULT_OPERAND_COUNT, kGen));
    auto& children = _children;
    while (!queue.empty()) {
        TravelNode node = queue.pop_front();
        if (!node.IsExtend()) {
            bool placed = false;
            if (static_cast<int>(_equations.size()) >= _longEquationStartIndex &&
                _currentLongEquationCount < _longEquationCount) {
                // Crossing seeds were checked for three operands only, so the longer form may not
                // fit. A failed try writes nothing to the grid, and the three-operand form can
                // then use the same start.
                node.SetOperandCount(LONG_OPERAND_COUNT);
                if (GenerateEquation4(node)) {
                    ++_currentLongEquationCount;
                    placed = true;
                }
            }
            if (!placed) {
                node.SetOperandCount(DEFAULT_OPERAND_COUNT);
                // Equations placed since this seed was made may have taken its room or fixed
                // numbers that no operator fits, so a seed can still fail here and is dropped.
                if (!GenerateEquation3(node)) continue;
            }
            node.SetType(kExtend);
            queue.push_back(std::move(node));
        } else {
            children.clear();
            ExtendNode(node, children);
            RandomChoice::shuffle(std::span<TravelNode>(children));
            // The list's last node ends up at the front and is processed next.
            for (auto& child : children) queue.push_front(child);
        }
    }
}

// Picks, for each operand without a crossing, which slot of a new crossing equation it should
// fill, or -1 for none. The picks, existing crossings included, must not all be the same slot,
// which keeps the crossings from all lining up.
void Sumlaceword::ExtendNode(const TravelNode& node, std::vector<TravelNode>& children) {
    const int n = node.OperandCount();
    const bool v = node.IsV();
    const int otherPlane = planeOf(!v);
    // Operand k sits at (px[k], py[k]); a crossing equation through it runs the other way.
    std::array<int, 4> px{}, py{};
    std::array<bool, 4> held{};
    std::array<SlotList, 4> lists;
    bool anyFree = false;
    bool allSingle = true;
    for (int k = 0; k < n; ++k) {
        const int offset = OPERAND_CELL_INDEX_ARRAY[k];
        px[k] = v ? node.X() : node.X() + offset;
        py[k] = v ? node.Y() + offset : node.Y();
        // Location takes the row before the column, the reverse of CellAt; -1 means that no
        // equation crosses here.
        const int slot = Location(otherPlane, py[k], px[k]);
        if (slot != -1) {
            held[k] = true;
            lists[k].push_back(slot);
        } else {
            anyFree = true;
            for (int i = 0; i < DEFAULT_OPERAND_COUNT; ++i) {
                // Slot i puts the start 2 * i cells back: through an operand at row 2, slots 0 and
                // 1 start at rows 2 and 0. Slot 2 would start at -2 and is skipped here, since
                // CheckCell tests only the far edge of the grid.
                const int sx = v ? px[k] - 2 * i : px[k];
                const int sy = v ? py[k] : py[k] - 2 * i;
                if (sx < 0 || sy < 0) continue;
                if (CheckCell(sx, sy, !v, DEFAULT_OPERAND_COUNT)) lists[k].push_back(i);
            }
        }
        if (lists[k].size != 1) allSingle = false;
    }

    std::array<int, 4> picks{-1, -1, -1, -1};
    if (!anyFree || allSingle) {
        for (int k = 0; k < n; ++k) picks[k] = lists[k].slots[0];
        // Every list has exactly one entry here, so a redraw could change nothing; equal slots
        // such as 1, 1, 1 are broken up by leaving one free operand without a crossing.
        if (anyFree && allEqual(picks.data(), n)) {
            std::array<int, 4> freeOperands{};
            int freeCount = 0;
            for (int k = 0; k < n; ++k)
                if (!held[k]) freeOperands[static_cast<size_t>(freeCount++)] = k;
            picks[static_cast<size_t>(freeOperands[static_cast<size_t>(Random::range(0, freeCount))])] = -1;
        }
    } else {
        // One draw for every non-empty list, a one-entry list included: seeded puzzles (and the
        // level tables made from them) depend on this draw order. No cap: unequal picks have a
        // positive chance whenever this branch runs.
        for (;;) {
            for (int k = 0; k < n; ++k) {
                const auto& list = lists[k];
                picks[k] = list.empty() ? -1 : list.slots[static_cast<size_t>(Random::range(0, list.size))];
            }
            // When no operand has a possible slot, the picks are all -1 and stay so; the second
            // test ends the loop in that case.
            if (!allEqual(picks.data(), n) || picks[0] == -1) break;
        }
    }

    // The order of the children matters, because the shuffle starts from it: another order gives
    // another puzzle for the same seed.
    for (int k = n - 1; k >= 0; --k) {
        if (held[k] || picks[k] == -1) continue;
        const int sx = v ? px[k] - 2 * picks[k] : px[k];
        const int sy = v ? py[k] : py[k] - 2 * picks[k];
        children.emplace_back(sx, sy, !v, DEFAULT_OPERAND_COUNT, kGen);
    }
}

// e is one past the last cell: on a width of 9, three operands from x = 4 give e = 9 and just fit,
// while x = 5 gives 10 and fails. Filled operand cells are allowed, since those are the crossings.
bool Sumlaceword::CheckCell(int x, int y, bool isV, int operandCount) const {
    const int side = isV ? _height : _width;
    const int s = isV ? y : x;
    const int e = s + 2 * operandCount - 1;
    if (e > side) return false;
    // A filled cell directly before or after would join these cells into a longer run.
    if (e < side && CellAt(x, y, isV, e - s)) return false;
    if (s > 0 && CellAt(x, y, isV, -1)) return false;
    // Operator cells must be empty, or writing the operators would overwrite cells of another
    // equation.
    for (int i = 0; i < operandCount - 1; ++i)
        if (CellAt(x, y, isV, OPERATOR_CELL_INDEX_ARRAY[i])) return false;
    return true;
}

bool Sumlaceword::GenerateEquation(TravelNode& headNode) {
    return headNode.OperandCount() == DEFAULT_OPERAND_COUNT ? GenerateEquation3(headNode) : GenerateEquation4(headNode);
}

void Sumlaceword::AddEquation(const Equation& equation) {
    if (!equation.CheckValid()) {
        Log::warning(format("Invalid equation: {0}", equation.ToString()));
        assert(false && "the operator and operand rules only build equations that hold");
    }
    _equations.push_back(equation);
}

bool Sumlaceword::GenerateEquation3(TravelNode& node) {
    const int x = node.X(), y = node.Y();
    const bool v = node.IsV();
    if (!CheckCell(x, y, v, node.OperandCount())) return false;

    std::array<int, 3> known{-1, -1, -1};
    int validCount = 0;
    for (int k = 0; k < 3; ++k) {
        if (const CellRef cell = CellAt(x, y, v, OPERAND_CELL_INDEX_ARRAY[k])) {
            known[k] = cell->IntValue();
            ++validCount;
        }
    }
    const char op = SetOperator(validCount, known, OPERATOR_LIST);
    if (op == OPERATOR_INVALID) return false;

    CellAt(x, y, v, OPERATOR_CELL_INDEX_ARRAY[1]) = NewCell(Cell::makeOperator(OPERATOR_EQUALITY));
    CellAt(x, y, v, OPERATOR_CELL_INDEX_ARRAY[0]) = NewCell(Cell::makeOperator(op));
    SetOperands(validCount, known, op);

    Equation equation(x, y, v);
    for (int k = 0; k < 3; ++k) {
        const int offset = OPERAND_CELL_INDEX_ARRAY[k];
        auto& cell = CellAt(x, y, v, offset);
        // A filled cell is kept, so both equations hold the same cell and their numbers cannot
        // differ.
        if (!cell) cell = NewCell(Cell::makeOperand(known[k]));
        Location(planeOf(v), v ? y + offset : y, v ? x : x + offset) = k;
        equation.AddOperand(cell);
    }
    for (int k = 0; k < 2; ++k) equation.AddOperator(CellAt(x, y, v, OPERATOR_CELL_INDEX_ARRAY[k]));
    AddEquation(std::move(equation));
    return true;
}

bool Sumlaceword::GenerateEquation4(TravelNode& node) {
    const int x = node.X(), y = node.Y();
    const bool v = node.IsV();
    if (!CheckCell(x, y, v, node.OperandCount())) return false;
    generatorLog([&] { return format("GenerateEquation4 ({0},{1},{2})", y, x, v); });

    std::array<int, 4> known{-1, -1, -1, -1};
    for (int k = 0; k < 4; ++k)
        if (const CellRef cell = CellAt(x, y, v, OPERAND_CELL_INDEX_ARRAY[k])) known[k] = cell->IntValue();
    auto countFixed = [](const std::array<int, 3>& stage) {
        int count = 0;
        for (int value : stage)
            if (value != -1) ++count;
        return count;
    };

    // a op1 b = f, then f op2 c = d; op1 and op2 share a precedence, so the chain reads as usual.
    std::array<int, 3> f{known[0], known[1], -1};
    const int fCount = countFixed(f);
    const char op1 = SetOperator(fCount, f, OPERATOR_LIST);
    if (op1 == OPERATOR_INVALID) return false;
    SetOperands(fCount, f, op1);

    // The middle result enters the second stage as a fixed number. With a = 6 and d = 9 fixed, a
    // drawn 6*3 gives 18, and 18 with 9 leaves division with c = 2: 6*3/2=9.
    std::array<int, 3> g{f[2], known[2], known[3]};
    // Mixing precedences would break the result: (2+3)*4 is 20 in two stages, but CheckValid reads
    // 2+3*4 as 14.
    const bool additive = op1 == OPERATOR_PLUS || op1 == OPERATOR_SUBTRACT;
    const int gCount = countFixed(g);
    const char op2 = SetOperator(gCount, g, additive ? OPERATOR_LIST_PLUS_SUBTRACT : OPERATOR_LIST_MULTI_DIVIDE);
    if (op2 == OPERATOR_INVALID) return false;
    SetOperands(gCount, g, op2);

    CellAt(x, y, v, OPERATOR_CELL_INDEX_ARRAY[2]) = NewCell(Cell::makeOperator(OPERATOR_EQUALITY));
    CellAt(x, y, v, OPERATOR_CELL_INDEX_ARRAY[1]) = NewCell(Cell::makeOperator(op2));
    CellAt(x, y, v, OPERATOR_CELL_INDEX_ARRAY[0]) = NewCell(Cell::makeOperator(op1));

    // g[0] repeats the middle result f[2], which has no cell of its own, so both are left out.
    const std::array<int, 4> values{f[0], f[1], g[1], g[2]};
    Equation equation(x, y, v);
    for (int k = 0; k < 4; ++k) {
        const int offset = OPERAND_CELL_INDEX_ARRAY[k];
        auto& cell = CellAt(x, y, v, offset);
        if (!cell) cell = NewCell(Cell::makeOperand(values[k]));
        Location(planeOf(v), v ? y + offset : y, v ? x : x + offset) = k;
        equation.AddOperand(cell);
    }
    for (int k = 0; k < 3; ++k) equation.AddOperator(CellAt(x, y, v, OPERATOR_CELL_INDEX_ARRAY[k]));
    AddEquation(std::move(equation));
    return true;
}

} // namespace sl
