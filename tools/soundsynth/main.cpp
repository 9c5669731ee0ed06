// soundsynth RECIPE.json OUT.wav: renders one interface sound at build time.
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Synth.h"
#include "Wav.h"

// Runs one recipe through reading, JSON parsing, rendering and WAV writing, stopping at the first
// stage that fails. A wrong argument count gives status 2 and a later failure gives 1, with the
// reason on stderr.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundsynth RECIPE.json OUT.wav\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "soundsynth: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad syntax yields a discarded value, tested next. The last
    // argument lets recipes contain comments.
    nlohmann::json recipe = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (recipe.is_discarded()) {
        std::fprintf(stderr, "soundsynth: %s is not JSON\n", argv[1]);
        return 1;
    }
    // Rendering can fail through its error string or by throwing; both end in status 1.
    try {
        auto result = sl::synth::render(recipe);
        if (!result.error.empty()) {
            std::fprintf(stderr, "soundsynth: %s: %s\n", argv[1], result.error.c_str());
            return 1;
        }
        if (!sl::synth::writeWav(argv[2], result.samples, sl::synth::kSampleRate)) {
            std::fprintf(stderr, "soundsynth: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundsynth: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
