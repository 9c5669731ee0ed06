// Which operator can still make a true stage a op b = c with the numbers already fixed by
// crossings, and which numbers fill the rest.
#include <algorithm>
#include <cassert>

#include "generator/Sumlaceword.h"
#include "platform/core/Divisors.h"
#include "platform/core/Random.h"
#include "platform/core/RandomChoice.h"

namespace sl {

namespace {

// The candidate operators in their list order; the lists hold at most the four operators.
class Candidates {
public:
    explicit Candidates(const std::vector<char>& list) {
        assert(list.size() <= _ops.size());
        for (char op : list)
            if (_size < static_cast<int>(_ops.size())) _ops[static_cast<size_t>(_size++)] = op;
    }
    bool empty() const { return _size == 0; }
    int size() const { return _size; }
    char operator[](int i) const { return _ops[static_cast<size_t>(i)]; }
    // The search stops at _size, because removed operators may leave old entries behind it.
    bool contains(char op) const { return std::find(_ops.begin(), _ops.begin() + _size, op) != _ops.begin() + _size; }
    // The remaining operators keep their order, on which the weighted draw in SetOperator depends
    // for a given random number.
    void remove(char op) { _size = static_cast<int>(std::remove(_ops.begin(), _ops.begin() + _size, op) - _ops.begin()); }

private:
    std::array<char, 4> _ops{};
    int _size = 0;
};

void removeOp(Candidates& list, char op) { list.remove(op); }

} // namespace

// Strikes out the operators that would need zero, a negative number, a fraction or too large a
// number, then draws among the rest by weight. An open number is -1, and validCount has to match
// the count of fixed ones. OPERATOR_INVALID means that nothing fits, and the callers then give up
// the equation.
char Sumlaceword::SetOperator(int validCount, const std::array<int, 3>& operands, const std::vector<char>& operatorList) {
    Candidates candidates(operatorList);
    const int a = operands[0], b = operands[1], c = operands[2];
    const int limit = OPERAND_LIMIT;

    switch (validCount) {
    case 0: break;
    case 1:
        if (a != -1) {
            // With a = 1, subtraction would leave 0 or less, and only 1 / 1 could divide.
            if (a < 2) {
                removeOp(candidates, OPERATOR_SUBTRACT);
                removeOp(candidates, OPERATOR_DIVIDE);
            }
            if (a >= 50) removeOp(candidates, OPERATOR_MULTI);
        } else if (b != -1) {
            if (b >= 50) {
                removeOp(candidates, OPERATOR_MULTI);
                removeOp(candidates, OPERATOR_DIVIDE);
            }
        } else {
            if (c < 2) {
                removeOp(candidates, OPERATOR_PLUS);
                removeOp(candidates, OPERATOR_MULTI);
            }
            if (c >= 50) removeOp(candidates, OPERATOR_DIVIDE);
        }
        break;
    case 2:
        if (a != -1 && b != -1) { // c missing
            // 7 and 7 keep 7/7=1 but lose 7-7=0, while 7 and 3 lose division because of the
            // remainder.
            if (a < b) {
                removeOp(candidates, OPERATOR_SUBTRACT);
                removeOp(candidates, OPERATOR_DIVIDE);
            } else if (a == b) {
                removeOp(candidates, OPERATOR_SUBTRACT);
            } else if (a % b != 0) {
                removeOp(candidates, OPERATOR_DIVIDE);
            }
            if (a * b > limit) removeOp(candidates, OPERATOR_MULTI);
            if (a + b > limit) removeOp(candidates, OPERATOR_PLUS);
        } else if (a != -1) { // b missing
            // No limit test is needed, since an open b comes out no larger than the greater of a
            // and c. For a = 4 and c = 12 both 4+8 and 4*3 work; for c = 10 only 4+6 does.
            if (a < c) {
                removeOp(candidates, OPERATOR_SUBTRACT);
                removeOp(candidates, OPERATOR_DIVIDE);
                if (c % a != 0) removeOp(candidates, OPERATOR_MULTI);
            } else if (a == c) {
                removeOp(candidates, OPERATOR_PLUS);
                removeOp(candidates, OPERATOR_SUBTRACT);
            } else {
                removeOp(candidates, OPERATOR_PLUS);
                removeOp(candidates, OPERATOR_MULTI);
                if (a % c != 0) removeOp(candidates, OPERATOR_DIVIDE);
            }
        } else { // a missing
            // For b = 3 and c = 12 the possible forms are 9+3, 4*3, 15-3 and 36/3. The last two
            // make a larger than both fixed numbers, so they are held to the limit.
            if (b < c) {
                if (c % b != 0) removeOp(candidates, OPERATOR_MULTI);
            } else if (b == c) {
                removeOp(candidates, OPERATOR_PLUS);
            } else {
                removeOp(candidates, OPERATOR_PLUS);
                removeOp(candidates, OPERATOR_MULTI);
            }
            if (b * c > limit) removeOp(candidates, OPERATOR_DIVIDE);
            if (b + c > limit) removeOp(candidates, OPERATOR_SUBTRACT);
        }
        break;
    case 3: {
        char op = OPERATOR_INVALID;
        // The first match decides, so 2, 2, 4 counts as addition although 2*2 also holds. Division
        // is tested as a product because a / b would drop a remainder.
        if (a + b == c) op = OPERATOR_PLUS;
        else if (a * b == c) op = OPERATOR_MULTI;
        else if (a - b == c) op = OPERATOR_SUBTRACT;
        else if (b * c == a) op = OPERATOR_DIVIDE;
        return candidates.contains(op) ? op : OPERATOR_INVALID;
    }
    default: return OPERATOR_INVALID;
    }

    if (candidates.empty()) return OPERATOR_INVALID;
    std::array<int, 4> weights{};
    // The weights follow the order of the candidates, so the drawn index points back to the right
    // operator.
    for (int i = 0; i < candidates.size(); ++i) weights[static_cast<size_t>(i)] = _operatorWeightDict->at(candidates[i]);
    return candidates[RandomChoice::index(std::span<const int>(weights.data(), static_cast<size_t>(candidates.size())))];
}

// Fills the open numbers in the caller's array so that a op b = c holds. The operator must have
// passed SetOperator with the same numbers: with two fixed numbers, that is what makes the
// divisions below come out even. Three fixed numbers are left unchanged.
std::array<int, 3>& Sumlaceword::SetOperands(int validCount, std::array<int, 3>& operands, char retOperator) {
    int& a = operands[0];
    int& b = operands[1];
    int& c = operands[2];

    if (validCount == 0) {
        // The number drawn first is the largest of the stage, c for plus and times, a for minus
        // and division, so the other two cannot exceed it. The code then goes on as with one fixed
        // number.
        if (retOperator == OPERATOR_PLUS || retOperator == OPERATOR_MULTI) c = RandomOperand(2, OPERAND_LIMIT);
        else a = RandomOperand(2, OPERAND_LIMIT);
        validCount = 1;
    }

    if (validCount == 1) {
        // The exclusive upper bound is at least v + 2, so a range from v + 1 holds a number even
        // when v is at or above the limit.
        auto above = [](int v) { return std::max(v + 2, OPERAND_LIMIT); };
        if (c != -1) {
            switch (retOperator) {
            case OPERATOR_PLUS: a = RandomOperand(1, c); b = c - a; break;
            case OPERATOR_SUBTRACT: a = RandomOperand(c + 1, above(c)); b = a - c; break;
            // Drawing a divisor keeps c / a whole: c = 12 with a = 4 gives b = 3.
            case OPERATOR_MULTI: a = RandomDivisor(c); b = c / a; break;
            case OPERATOR_DIVIDE: b = RandomSmallFactor(c); a = c * b; break;
            default: break;
            }
        } else if (b != -1) {
            switch (retOperator) {
            case OPERATOR_PLUS: c = RandomOperand(b + 1, above(b)); a = c - b; break;
            case OPERATOR_SUBTRACT: a = RandomOperand(b + 1, above(b)); c = a - b; break;
            case OPERATOR_MULTI: a = RandomSmallFactor(b); c = a * b; break;
            case OPERATOR_DIVIDE: c = RandomSmallFactor(b); a = b * c; break;
            default: break;
            }
        } else if (a != -1) {
            switch (retOperator) {
            case OPERATOR_PLUS: c = RandomOperand(a + 1, above(a)); b = c - a; break;
            case OPERATOR_SUBTRACT: b = RandomOperand(1, a); c = a - b; break;
            case OPERATOR_MULTI: b = RandomSmallFactor(a); c = a * b; break;
            case OPERATOR_DIVIDE: b = RandomDivisor(a); c = a / b; break;
            default: break;
            }
        }
    } else if (validCount == 2) {
        if (b == -1) {
            switch (retOperator) {
            case OPERATOR_PLUS: b = c - a; break;
            case OPERATOR_SUBTRACT: b = a - c; break;
            case OPERATOR_MULTI: b = c / a; break;
            case OPERATOR_DIVIDE: b = a / c; break;
            default: break;
            }
        } else if (c == -1) {
            c = ApplyOperator(a, b, retOperator);
        } else {
            // Neither b nor c is open: a is the missing one, even when the caller had set it.
            switch (retOperator) {
            case OPERATOR_PLUS: a = c - b; break;
            case OPERATOR_SUBTRACT: a = c + b; break;
            case OPERATOR_MULTI: a = c / b; break;
            case OPERATOR_DIVIDE: a = b * c; break;
            default: break;
            }
        }
    }
    return operands;
}

// Prefers a number from COMMON_NUMBERS, which has to be sorted for the two searches; iMin to iMax
// covers its entries from the minimum up to, but not including, the maximum. If it has none there,
// the draw is over the whole range, so that range must not be empty.
int Sumlaceword::RandomOperand(int minInclusive, int maxExclusive) {
    const auto first = COMMON_NUMBERS.begin();
    const int iMin = static_cast<int>(std::lower_bound(first, COMMON_NUMBERS.end(), minInclusive) - first);
    const int iMax = static_cast<int>(std::lower_bound(first, COMMON_NUMBERS.end(), maxExclusive) - first);
    if (iMin >= iMax) return Random::range(minInclusive, maxExclusive);
    return COMMON_NUMBERS[static_cast<size_t>(Random::range(iMin, iMax))];
}

// t is the largest factor that keeps the product within the limit. If the limit were 100, v = 30
// would give t = 3 and a factor from 1 to 3, and v = 8 would give t = 12 and a factor from 2 to
// 12. A v of 10 or less is never multiplied by 1.
int Sumlaceword::RandomSmallFactor(int v) {
    const int t = OPERAND_LIMIT / v;
    if (v > 10) return RandomOperand(1, std::min(10, t + 1));
    return RandomOperand(2, std::max(3, t + 1));
}

int Sumlaceword::RandomDivisor(int n) {
    const int count = divisorCount(n);
    assert(count > 0 && "operands are whole numbers from 1 up");
    // Dividing by 1 leaves no remainder, so this fallback still gives a true equation.
    if (count == 0) return 1;
    return divisorAt(n, Random::range(0, count));
}

} // namespace sl
