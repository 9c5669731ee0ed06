/*
 * Turns the puzzle a generator holds into JSON by two routes that have to agree. toJson builds a
 * tree, while appendLine writes the same text directly through a LineWriter, so a key added,
 * renamed or moved in one must change in the other too. toLine wraps appendLine for a single
 * puzzle. writeSeeded alternates generating and appending, and hands the collected lines to the
 * stream in large blocks.
 */
#include "generator/PuzzleJson.h"

#include <cassert>
#include <charconv>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace sl {

OrderedJson PuzzleJson::toJson(const Sumlaceword& generator, Sumlaceword::Difficulty difficulty) {
    const auto& matrix = generator.Matrix();
    OrderedJson grid = OrderedJson::array();
    OrderedJson blanks = OrderedJson::array();
    for (size_t row = 0; row < matrix.size(); ++row) {
        OrderedJson line = OrderedJson::array();
        for (size_t col = 0; col < matrix[row].size(); ++col) {
            const auto& cell = matrix[row][col];
            if (!cell) {
                line.push_back(nullptr);
            } else if (cell->Type() == Sumlaceword::CellType::Operand) {
                line.push_back(cell->IntValue());
                if (cell->Fillable()) blanks.push_back(OrderedJson::array({row, col}));
            } else {
                // Wrapped in a one-character string because the JSON library would store a bare
                // char as a number.
                line.push_back(std::string(1, cell->CharValue()));
            }
        }
        grid.push_back(std::move(line));
    }

    OrderedJson equations = OrderedJson::array();
    for (const auto& equation : generator.Equations()) {
        OrderedJson operands = OrderedJson::array();
        for (const auto& cell : equation.Operands()) operands.push_back(cell->IntValue());
        OrderedJson operators = OrderedJson::array();
        for (const auto& cell : equation.Operators()) operators.push_back(std::string(1, cell->CharValue()));
        OrderedJson e = OrderedJson::object();
        // Y is the row and X the column, so an equation starting in row 0 at column 2 gives
        // "row":0,"col":2.
        e["row"] = equation.Y();
        e["col"] = equation.X();
        e["down"] = equation.IsV();
        e["operands"] = std::move(operands);
        e["operators"] = std::move(operators);
        equations.push_back(std::move(e));
    }

    OrderedJson out = OrderedJson::object();
    out["difficulty"] = static_cast<int>(difficulty);
    out["side"] = generator.Width();
    out["grid"] = std::move(grid);
    out["blanks"] = std::move(blanks);
    out["equations"] = std::move(equations);
    out["oneBlankEquations"] = generator.GetOneFillableEquationCount();
    return out;
}

namespace {

// Tokens in the compact form of nlohmann's dump: no spaces, integers in decimal, strings
// escaped as it escapes them (ASCII; operator texts never need more). It writes through a
// pointer into a scratch line with room for the longest line of the grid, kept from one line
// to the next (so that room is not cleared for every line), and appends what it wrote.
class LineWriter {
public:
    // All writers of a thread share one scratch buffer, so only one may be alive at a time: a
    // second would write over the first one's text. The buffer only grows, and the pointers are
    // taken after the resize because that can move the storage.
    LineWriter(std::string& out, size_t room) : _out(out) {
        thread_local std::vector<char> scratch;
        if (scratch.size() < room) scratch.resize(room);
        _start = _at = scratch.data();
        _end = _start + room;
    }
    // The text reaches the target string only here, so the string must outlive the writer and
    // shows nothing of the line while it is being written.
    ~LineWriter() { _out.append(_start, static_cast<size_t>(_at - _start)); }

    // N counts the literal's terminating zero, which must not be copied: "null" has N = 5 and
    // writes 4 characters.
    template <size_t N> void raw(const char (&text)[N]) {
        assert(_at + (N - 1) <= _end);
        std::memcpy(_at, text, N - 1);
        _at += N - 1;
    }
    void put(char c) {
        assert(_at < _end);
        *_at++ = c;
    }
    // One- and two-digit values, 47 as '4' then '7', skip the general conversion; negative and
    // longer ones go through to_chars.
    void number(long long value) {
        if (value >= 0 && value < 10) {
            *_at++ = static_cast<char>('0' + value);
        } else if (value >= 10 && value < 100) {
            *_at++ = static_cast<char>('0' + value / 10);
            *_at++ = static_cast<char>('0' + value % 10);
        } else {
            _at = std::to_chars(_at, _end, value).ptr;
        }
    }
    void boolean(bool value) {
        if (value) raw("true");
        else raw("false");
    }
    void text(char c) {
        put('"');
        switch (c) {
        case '"': raw("\\\""); break;
        case '\\': raw("\\\\"); break;
        case '\b': raw("\\b"); break;
        case '\f': raw("\\f"); break;
        case '\n': raw("\\n"); break;
        case '\r': raw("\\r"); break;
        case '\t': raw("\\t"); break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                raw("\\u00");
                put(hex[(c >> 4) & 0xf]);
                put(hex[c & 0xf]);
            } else {
                put(c);
            }
        }
        put('"');
    }

private:
    std::string& _out;
    char* _start;
    char* _at;
    char* _end;
};

// Room for the longest line a grid of that side and that many equations can make: an entry
// takes at most 12 characters with its comma (an integer 11, an escaped operator 8), a blank
// [row,col] 24, an equation its keys and seven entries.
size_t lineRoom(size_t side, size_t equations) {
    const size_t cells = side * side;
    // Side 11 with 13 equations gives 128 + 33 + 4356 + 2015 = 6532. The 128 holds the outer keys
    // and three integers, and side * 3 the brackets and comma of each row. The 80 per equation is
    // used up exactly: 58 characters of keys, punctuation and "false", plus two integers of 11. A
    // new or longer key in an equation therefore needs a larger number here.
    return 128 + side * 3 + cells * (12 + 24) + equations * (80 + 4 * 12 + 3 * 9);
}

} // namespace

void PuzzleJson::appendLine(std::string& out, const Sumlaceword& generator, Sumlaceword::Difficulty difficulty) {
    const auto& matrix = generator.Matrix();
    // Sized from the row count alone, which relies on the published grid being square.
    LineWriter w(out, lineRoom(matrix.size(), generator.Equations().size()));
    w.raw("{\"difficulty\":");
    w.number(static_cast<int>(difficulty));
    w.raw(",\"side\":");
    w.number(generator.Width());
    w.raw(",\"grid\":[");
    // The blanks are listed after the grid in the same row-major order: noted on the way.
    thread_local std::vector<std::pair<int, int>> blanks;
    // The list outlives the call to keep its storage, so the previous puzzle's blanks have to be
    // dropped first.
    blanks.clear();
    for (size_t row = 0; row < matrix.size(); ++row) {
        // Separators go before every element except the first, so no list ends in a comma; the
        // loops below do the same.
        if (row) w.put(',');
        w.put('[');
        const auto& line = matrix[row];
        for (size_t col = 0; col < line.size(); ++col) {
            if (col) w.put(',');
            const Sumlaceword::Cell* cell = line[col];
            if (!cell) {
                w.raw("null");
            } else if (cell->Type() == Sumlaceword::CellType::Operand) {
                w.number(cell->IntValue());
                if (cell->Fillable()) blanks.emplace_back(static_cast<int>(row), static_cast<int>(col));
            } else {
                w.text(cell->CharValue());
            }
        }
        w.put(']');
    }
    w.raw("],\"blanks\":[");
    for (size_t i = 0; i < blanks.size(); ++i) {
        if (i) w.put(',');
        w.put('[');
        w.number(blanks[i].first);
        w.put(',');
        w.number(blanks[i].second);
        w.put(']');
    }
    bool first = true;
    w.raw("],\"equations\":[");
    first = true;
    for (const auto& equation : generator.Equations()) {
        if (!first) w.put(',');
        first = false;
        w.raw("{\"row\":");
        w.number(equation.Y());
        w.raw(",\"col\":");
        w.number(equation.X());
        w.raw(",\"down\":");
        w.boolean(equation.IsV());
        w.raw(",\"operands\":[");
        const auto operands = equation.Operands();
        for (size_t k = 0; k < operands.size(); ++k) {
            if (k) w.put(',');
            w.number(operands[k]->IntValue());
        }
        w.raw("],\"operators\":[");
        const auto operators = equation.Operators();
        for (size_t k = 0; k < operators.size(); ++k) {
            if (k) w.put(',');
            w.text(operators[k]->CharValue());
        }
        w.raw("]}");
    }
    w.raw("],\"oneBlankEquations\":");
    w.number(generator.GetOneFillableEquationCount());
    w.put('}');
}

std::string PuzzleJson::toLine(const Sumlaceword& generator, Sumlaceword::Difficulty difficulty) {
    std::string line;
    // The writer inside appendLine is destroyed before that call returns, so the line is complete
    // here.
    appendLine(line, generator, difficulty);
    return line;
}

// The puzzles share one random sequence, so each depends on those before it: with the same seed
// and difficulty, a count of 5 gives the first 5 lines of a count of 10.
void PuzzleJson::writeSeeded(std::ostream& out, Sumlaceword::Difficulty difficulty, int count, uint64_t seed) {
    ScopedRandom scope(std::make_shared<SeededRandom>(seed));
    std::string buffer;
    Sumlaceword generator;
    for (int i = 0; i < count; ++i) {
        generator.Generate(difficulty);
        appendLine(buffer, generator, difficulty);
        buffer += '\n';
        // Tested after a whole line, so a block can pass 65536 bytes by part of a line but never
        // splits one.
        if (buffer.size() >= 1 << 16) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    // Writes what the last block left over; with a count of zero or less that is nothing.
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

} // namespace sl
