#pragma once
// 16-bit PCM mono WAV files: the writer of the sound synthesiser and a strict reader for checks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sl::synth {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples; // interleaved when channels > 1
};

std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);
// nullopt (with the reason) for anything that is not a whole PCM WAV file.
std::optional<WavData> decodeWav(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

} // namespace sl::synth
