// The endless stage's stored equation list ("endlessEquation") read for a board, and the submit
// judged on what it gave, as the stage judges it.
#include "kit/FuzzKit.h"
#include "rules/EndlessSubmit.h"
#include "rules/StatePicture.h"

using namespace sl;

namespace {

// Three equations across and three down, every number placed, one of them wrong (row 4).
board::BoardState filledBoard() {
    board::BoardState s = test::stateOf({
        "_1 + _2 = _3",
        "+ . + . +",
        "_2 + _3 = _5",
        "= . = . =",
        "_3 + _5 = _8",
    });
    for (int r = 0; r < 5; r += 2)
        for (int c = 0; c < 5; c += 2) s.putCell(r, c, s.cellAt(r, c)->value, r == 4 && c == 4 ? 9 : s.cellAt(r, c)->value);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static const board::BoardState state = filledBoard();
    const board::StoredEquations read = board::readStoredEquations(std::string(fuzz::asText(data, size)), state);
    (void)board::judgeSubmit(state, read.equations);
    return 0;
}
