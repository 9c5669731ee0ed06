/*
 * Checks the interface sounds at both ends: the finished WAV files on disk and the synthesiser
 * that renders recipes into samples. The file test decodes each named sound and holds its format,
 * length, peak, loudness and ends to fixed limits. The other tests feed damaged bytes to the
 * decoder and loud, faulty or random recipes to the renderer. Failures come back as an empty
 * result or an error text, not as exceptions, so the tests look at those.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Synth.h"
#include "Wav.h"

namespace sl::synth {
namespace {

// A file that can't be opened gives an empty vector, which the caller reports as missing.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Only the names listed here are checked, so a new sound needs an entry to be held to the limits.
const char* kNames[] = {"button", "level_win", "fireworks", "level_finish", "level_fail",
                        "number_fly", "number_click", "trophy", "postcard_complete", "endless_error"};

TEST(InterfaceSounds, EveryNamedSoundIsAShortCleanWav) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const auto bytes = readFile(std::string(SUMLACE_SOUND_DIR) + "/" + name + ".wav");
        ASSERT_FALSE(bytes.empty()) << "missing";
        std::string err;
        auto wav = decodeWav(bytes, &err);
        ASSERT_TRUE(wav) << err;
        EXPECT_EQ(wav->sampleRate, 44100);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->bitsPerSample, 16);
        ASSERT_FALSE(wav->samples.empty());
        // Samples divided by rate is the length in seconds only because the file was found to have
        // a single channel.
        const double seconds = static_cast<double>(wav->samples.size()) / wav->sampleRate;
        EXPECT_LT(seconds, 1.5);
        int peak = 0;
        for (int16_t s : wav->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // With 16-bit samples the peak must lie between 1638 and 29490, which leaves headroom
        // above and rules out a nearly silent file.
        EXPECT_LT(peak, static_cast<int>(0.9 * 32767)) << "peak " << peak;
        EXPECT_GT(peak, static_cast<int>(0.05 * 32767)) << "audible";
        // No sound may blare over the others: the per-move ones play dozens of times a game.
        double energy = 0;
        for (int16_t s : wav->samples) energy += static_cast<double>(s) * s;
        // Root mean square over the whole file, as a share of full scale: 0.25 is about 8192. A
        // short loud peak can pass where a steadily loud sound fails.
        EXPECT_LT(std::sqrt(energy / wav->samples.size()) / 32767, 0.25) << "too loud beside the other sounds";
        // Short fades: the ends sit near silence, so playback starts and stops without a click.
        EXPECT_LT(std::abs(wav->samples.front()), 200);
        EXPECT_LT(std::abs(wav->samples.back()), 200);
    }
}

TEST(InterfaceSounds, DecoderRejectsDamagedFiles) {
    auto good = encodeWav(std::vector<float>(100, 0.5f), 44100);
    ASSERT_TRUE(decodeWav(good));
    auto truncated = good;
    // A hundred samples need more than the 60 bytes kept here, so the size in the header can't be
    // met.
    truncated.resize(60); // data chunk claims more than is there
    EXPECT_FALSE(decodeWav(truncated));
    auto notWave = good;
    // Byte 8 starts the "WAVE" tag, after "RIFF" and the four-byte size, so the container stays
    // RIFF but is no longer a wave file.
    notWave[8] = 'X';
    EXPECT_FALSE(decodeWav(notWave));
    EXPECT_FALSE(decodeWav({}));
}

TEST(Recipes, LoudMixIsScaledUnderThePeakLimit) {
    nlohmann::json r = {{"gain", 4.0},
                        {"layers", {{{"wave", "square"}, {"freq", 200}, {"length", 0.2}}, {{"wave", "saw"}, {"freq", 300}, {"length", 0.2}}}}};
    auto out = render(r);
    ASSERT_TRUE(out.error.empty()) << out.error;
    float peak = 0;
    for (float s : out.samples) peak = std::max(peak, std::fabs(s));
    // The small allowance covers float rounding when the mix is scaled down to the limit.
    EXPECT_LE(peak, kPeakLimit + 1e-6f);
}

TEST(Recipes, BadRecipesAreRefusedWithAReason) {
    // `why` is a fragment that the error text must contain, so rewording a message in the renderer
    // can break a case here.
    struct Case {
        const char* json;
        const char* why;
    };
    const Case cases[] = {
        {R"({"layers": 3})", "layers"},
        {R"({"layers": [{"wave": "organ"}]})", "unknown wave"},
        {R"({"layers": [{"freq": -1}]})", "positive"},
        {R"({"layers": [{"length": 2.0}]})", "1.45"},
        {R"({"layers": [{"partials": [[1]]}]})", "partial"},
    };
    for (const auto& c : cases) {
        auto out = render(nlohmann::json::parse(c.json));
        EXPECT_NE(out.error.find(c.why), std::string::npos) << c.json << " -> " << out.error;
        EXPECT_TRUE(out.samples.empty());
    }
}

TEST(Recipes, SameRecipeSameSamples) {
    nlohmann::json r = {{"layers", {{{"wave", "noise"}, {"length", 0.1}, {"repeat", {{"count", 5}, {"spread", 0.2}}}}}}};
    // Noise and spread both draw on random numbers, yet the samples must match exactly, so each
    // render has to start from the same random state.
    EXPECT_EQ(render(r).samples, render(r).samples);
}

} // namespace
} // namespace sl::synth
