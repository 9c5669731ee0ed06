// sumlace-gen: prints generated puzzles as JSON lines, for checking, grading and timing the
// generator from the shell. Same seed, same output.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "generator/PuzzleJson.h"
#include "platform/core/Log.h"

namespace {

// Turns the command line into a difficulty, seed and count, then streams that many puzzles to
// stdout as JSON lines. Options are checked as they are read, and the required ones after the
// loop, so no puzzle is printed for bad arguments. Messages go to stderr, which keeps stdout
// parseable.
constexpr const char* kUsage =
    "usage: sumlace-gen --difficulty D --seed S [--count N] [--verbose]\n"
    "\n"
    "Prints N puzzles (default 1) of difficulty D, one JSON object per line, made one after\n"
    "another by one generator seeded once with S. The same arguments give the same output.\n"
    "\n"
    "  --difficulty D  1 easy, 2 medium, 3 hard, 4 expert\n"
    "  --seed S        a whole number from 0 to 18446744073709551615\n"
    "  --count N       how many puzzles, 0 to 1000000\n"
    "  --verbose       also write the generator's log lines to stderr\n"
    "  --help          this text\n"
    "\n"
    "Each line: {\"difficulty\":D,\"side\":n,\"grid\":[[...],...],\"blanks\":[[row,col],...],\n"
    "\"equations\":[{\"row\":r,\"col\":c,\"down\":false,\"operands\":[3,4,7],\"operators\":[\"+\",\"=\"]},...],\n"
    "\"oneBlankEquations\":k}. A grid entry is null (no cell), a number (an operand; for a blank,\n"
    "its answer) or one of \"+\", \"-\", \"*\", \"/\", \"=\". Blanks are listed in row-major order.\n"
    "\n"
    "Exit status: 0 on success, 2 for bad arguments.\n";

// Accepts text only if the whole of it is one number within min and max, both included. For
// example, "12x" stops before the end, an empty string has no digits, and a value too large for T
// reports an error code, so each gives nullopt. A leading plus sign or space is refused too, as is
// a minus sign when T is unsigned.
template <class T> std::optional<T> parseNumber(std::string_view text, T min, T max) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
    return value;
}

int usageError(const std::string& message) {
    std::cerr << "sumlace-gen: " << message << "\n\n" << kUsage;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Kept optional so that an option left out differs from a given value; seed 0 is valid.
    std::optional<int> difficulty;
    std::optional<uint64_t> seed;
    int count = 1;
    bool verbose = false;

    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool hasValue = false;
        // Splits "--seed=5" into "--seed" and "5". In "--seed=" the value is empty but still
        // counts as given, so the next argument is not consumed and parseNumber rejects the empty
        // text.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--verbose") {
            verbose = true;
            continue;
        }
        if (arg != "--difficulty" && arg != "--seed" && arg != "--count")
            return usageError("unknown argument '" + std::string(argv[i]) + "'");
        if (!hasValue) {
            if (i + 1 >= argc) return usageError(std::string(arg) + " needs a value");
            // Advancing i keeps the loop from reading the value as an option. In "--seed --count",
            // "--count" becomes the seed's value and is refused as a number.
            value = argv[++i];
        }
        if (arg == "--difficulty") {
            difficulty = parseNumber<int>(value, 1, 4);
            if (!difficulty) return usageError("--difficulty must be 1, 2, 3 or 4, not '" + std::string(value) + "'");
        } else if (arg == "--seed") {
            seed = parseNumber<uint64_t>(value, 0, UINT64_MAX);
            if (!seed) return usageError("--seed must be a whole number, not '" + std::string(value) + "'");
        } else {
            const auto n = parseNumber<int>(value, 0, 1000000);
            if (!n) return usageError("--count must be a whole number from 0 to 1000000, not '" + std::string(value) + "'");
            count = *n;
        }
    }
    if (!difficulty) return usageError("--difficulty is required");
    if (!seed) return usageError("--seed is required");

    sl::Log::setFilter(verbose ? sl::LogLevel::Debug : sl::LogLevel::Warning);
    // Has to precede the first output on the standard streams; the earlier prints all return
    // straight away.
    std::ios::sync_with_stdio(false);
    // The cast does no checking itself and relies on the 1 to 4 range enforced above.
    sl::PuzzleJson::writeSeeded(std::cout, static_cast<sl::Sumlaceword::Difficulty>(*difficulty), count, *seed);
    // Flushing first lets a failed write of buffered output show in the stream state, which
    // decides the exit status.
    std::cout.flush();
    return std::cout ? 0 : 1;
}
