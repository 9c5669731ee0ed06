/*
 * Converts between float samples and the bytes of a WAV file. The encoder writes one fixed form,
 * mono 16-bit PCM behind a 44-byte header. The decoder walks the chunks of a file, so it also
 * takes extra chunks and more channels, whose samples stay interleaved.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace sl::synth {
namespace {

// Shifts give little-endian bytes on any host.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// The cast keeps a top byte of 128 or more from being shifted into the sign bit of an int.
uint32_t get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

} // namespace

std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows the first 8 bytes: 100 samples give 236 here and a file of 244 bytes.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    for (float s : samples) {
        // Without the clamp a sample beyond 1 would wrap round to the opposite sign. Full scale
        // maps to 32767 and -32767.
        const float c = std::clamp(s, -1.f, 1.f);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.f))));
    }
    return out;
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const auto bytes = encodeWav(samples, sampleRate);
    const std::string tmp = path + ".tmp";
    {
        // The inner scope closes the file before the rename, so path never shows a half-written
        // sound.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

std::optional<WavData> decodeWav(const std::vector<uint8_t>& b, std::string* error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        fail(error, "not a RIFF/WAVE file");
        return std::nullopt;
    }
    WavData w;
    bool haveFmt = false, haveData = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint32_t size = get32(b.data() + pos + 4);
        const uint8_t* body = b.data() + pos + 8;
        // Subtracting can't wrap, as the loop condition leaves at least 8 bytes after pos.
        if (size > b.size() - pos - 8) {
            fail(error, "chunk runs past the end of the file");
            return std::nullopt;
        }
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0) {
            // The size test comes first, so the reads up to byte 15 stay inside the chunk.
            if (size < 16 || get16(body) != 1) {
                fail(error, "not PCM");
                return std::nullopt;
            }
            w.channels = get16(body + 2);
            w.sampleRate = static_cast<int>(get32(body + 4));
            w.bitsPerSample = get16(body + 14);
            haveFmt = true;
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            if (!haveFmt || w.bitsPerSample != 16) {
                fail(error, "data before fmt, or not 16-bit");
                return std::nullopt;
            }
            // Counts samples across all channels; an odd last byte is dropped.
            w.samples.resize(size / 2);
            for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<int16_t>(get16(body + 2 * i));
            haveData = true;
        }
        // Chunks are padded to even length: a size of 5 advances 14 bytes. Unknown chunks are
        // skipped this way.
        pos += 8 + size + (size & 1);
    }
    if (!haveFmt || !haveData || w.channels < 1 || w.sampleRate <= 0) {
        fail(error, "missing fmt or data chunk");
        return std::nullopt;
    }
    return w;
}

} // namespace sl::synth
