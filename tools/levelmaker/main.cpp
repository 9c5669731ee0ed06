// Makes the level tables of the first classic levels from our own generator with fixed seeds,
// checks every level by the board's rules and writes them as plain JSON (the packer enciphers
// them into the config pack). A table that fails its check fails the build.
//
//   levelmaker make OUTDIR     writes easy.json, medium.json, hard.json, expert.json,
//                              easy_b.json, easy_c.json
//   levelmaker check FILE...   checks tables (board rules, fewest blanks first); exit 1 with the
//                              problems when one fails
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "rules/LevelTableCheck.h"
#include "generator/Sumlaceword.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {

using namespace sl;

constexpr int LevelsPerTable = 100;
// Candidates drawn per table; the ramp keeps the gentlest ones in order.
constexpr int CandidatesPerTable = 160;

struct TableRecipe {
    const char* name;
    Sumlaceword::Difficulty difficulty;
    uint64_t seed;
    // Blanks kept at level i (0-based) of a puzzle that the generator gave `natural` blanks.
    std::function<int(int i, int natural)> cap;
};

// Starts at `first` blanks and climbs to the generator's own count by level `reach`.
std::function<int(int, int)> ramp(int first, int reach) {
    return [=](int i, int natural) {
        if (i >= reach || natural <= first) return natural;
        return first + (natural - first) * i / reach;
    };
}

const std::vector<TableRecipe>& recipes() {
    static const std::vector<TableRecipe> r = {
        {"easy", Sumlaceword::Difficulty::Easy, 0x5eed0001, ramp(3, 40)},
        {"medium", Sumlaceword::Difficulty::Medium, 0x5eed0002, ramp(6, 30)},
        {"hard", Sumlaceword::Difficulty::Hard, 0x5eed0003, ramp(8, 30)},
        {"expert", Sumlaceword::Difficulty::Expert, 0x5eed0004, ramp(10, 30)},
        // A/B variants of easy: a slower and a faster climb.
        {"easy_b", Sumlaceword::Difficulty::Easy, 0x5eed0005, ramp(2, 80)},
        {"easy_c", Sumlaceword::Difficulty::Easy, 0x5eed0006, ramp(5, 12)},
    };
    return r;
}

struct Candidate {
    int order = 0;  // generation order, the last tie-break
    int blanks = 0;
    int equations = 0;
    Json rows;      // level-table form: n rows of n column keys
};

Json cellValue(const Sumlaceword::CellRef& cell) {
    if (!cell) return 0;
    if (cell->Type() == Sumlaceword::CellType::Operator) return std::string(1, cell->CharValue());
    return cell->Fillable() ? -cell->IntValue() : cell->IntValue();
}

Candidate toCandidate(const Sumlaceword& gen, int order) {
    Candidate c;
    c.order = order;
    const auto& grid = gen.Matrix();
    const int n = static_cast<int>(grid.size());
    c.rows = Json::array();
    for (int r = 0; r < n; ++r) {
        Json row = Json::object();
        for (int col = 0; col < n; ++col) {
            // Every column key in every row: the side is read from the first row's keys.
            row[std::to_string(col + 1)] = cellValue(grid[r][col]);
            if (grid[r][col] && grid[r][col]->Type() == Sumlaceword::CellType::Operand && grid[r][col]->Fillable())
                ++c.blanks;
        }
        c.rows.push_back(std::move(row));
    }
    c.equations = static_cast<int>(gen.Equations().size());
    return c;
}

// Turns blanks beyond `keep` back into given numbers, chosen by a seeded draw.
void limitBlanks(Candidate& c, int keep, SeededRandom& rnd) {
    std::vector<std::pair<int, int>> blanks;
    for (int r = 0; r < static_cast<int>(c.rows.size()); ++r)
        for (int col = 1; col <= static_cast<int>(c.rows[r].size()); ++col) {
            const Json& v = c.rows[r][std::to_string(col)];
            if (v.is_number_integer() && v.get<int>() < 0) blanks.emplace_back(r, col);
        }
    while (static_cast<int>(blanks.size()) > keep) {
        const int pick = rnd.range(0, static_cast<int>(blanks.size()));
        auto [r, col] = blanks[pick];
        Json& v = c.rows[r][std::to_string(col)];
        v = -v.get<int>();
        blanks.erase(blanks.begin() + pick);
    }
    c.blanks = static_cast<int>(blanks.size());
}

std::vector<std::string> makeTable(const TableRecipe& recipe, Json* out) {
    std::vector<Candidate> pool;
    {
        ScopedRandom seeded(std::make_shared<SeededRandom>(recipe.seed));
        int order = 0;
        int rejected = 0;
        while (static_cast<int>(pool.size()) < CandidatesPerTable) {
            Sumlaceword gen;
            gen.Generate(recipe.difficulty);
            Candidate c = toCandidate(gen, order++);
            // The generator places an equation that does not hold and only logs it; such a
            // puzzle is no level.
            if (!checkLevel("candidate", c.rows).empty()) {
                if (++rejected > CandidatesPerTable * 10) return {std::string(recipe.name) + ": the generator keeps failing the check"};
                continue;
            }
            pool.push_back(std::move(c));
        }
    }
    std::stable_sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) {
        if (a.blanks != b.blanks) return a.blanks < b.blanks;
        return a.equations < b.equations;
    });
    pool.resize(LevelsPerTable);
    SeededRandom trim(recipe.seed ^ 0x9e3779b97f4a7c15ull);
    *out = Json::object();
    for (int i = 0; i < LevelsPerTable; ++i) {
        limitBlanks(pool[i], std::max(1, recipe.cap(i, pool[i].blanks)), trim);
        (*out)[std::to_string(i + 1)] = pool[i].rows;
    }
    auto problems = checkLevelTable(recipe.name, *out);
    auto ramp = checkLevelRamp(recipe.name, *out);
    problems.insert(problems.end(), ramp.begin(), ramp.end());
    return problems;
}

void report(const std::vector<std::string>& problems) {
    const size_t shown = std::min<size_t>(problems.size(), 30);
    for (size_t i = 0; i < shown; ++i) std::fprintf(stderr, "levelmaker: %s\n", problems[i].c_str());
    if (problems.size() > shown) std::fprintf(stderr, "levelmaker: ... and %zu more\n", problems.size() - shown);
}

int make(const std::filesystem::path& outDir) {
    bool ok = true;
    for (const auto& recipe : recipes()) {
        Json table;
        auto problems = makeTable(recipe, &table);
        if (!problems.empty()) {
            std::fprintf(stderr, "levelmaker: level table %s fails its check:\n", recipe.name);
            report(problems);
            ok = false;
            continue;
        }
        const auto file = outDir / (std::string(recipe.name) + ".json");
        if (!files::writeAtomic(file, table.dump())) {
            std::fprintf(stderr, "levelmaker: cannot write %s\n", file.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

int check(int argc, char** argv) {
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path file(argv[i]);
        auto text = files::readText(file);
        std::string err;
        auto doc = text ? json::parse(*text, &err) : std::nullopt;
        std::vector<std::string> problems;
        if (!doc) problems.push_back(file.filename().string() + ": " + (text ? "not valid JSON " + err : "cannot be read"));
        else {
            problems = checkLevelTable(file.stem().string(), *doc);
            auto ramp = checkLevelRamp(file.stem().string(), *doc);
            problems.insert(problems.end(), ramp.begin(), ramp.end());
        }
        if (!problems.empty()) {
            std::fprintf(stderr, "levelmaker: level table %s fails its check:\n", file.c_str());
            report(problems);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    sl::Log::setFilter(sl::LogLevel::Error); // the generator logs every attempt
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "make" && argc == 3) return make(argv[2]);
    if (cmd == "check" && argc >= 3) return check(argc, argv);
    std::fprintf(stderr, "usage: levelmaker make OUTDIR | levelmaker check FILE...\n");
    return 2;
}
