#pragma once
// What every fuzz target shares: a quiet log (the loaders log each refusal, millions of times
// under libFuzzer) and a scratch folder for loaders that only read files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sl::fuzz {

// Drops log lines unless SUMLACE_FUZZ_LOG is set (to see why a replayed input was refused).
void quietLog();

// A folder of this process, made on first use and removed at exit.
const std::filesystem::path& scratchDir();
// Writes the bytes to scratchDir()/name, replacing what was there, and returns its path.
std::filesystem::path writeScratch(std::string_view name, const uint8_t* data, size_t size);

inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace sl::fuzz
