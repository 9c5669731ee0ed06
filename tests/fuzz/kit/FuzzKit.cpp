/*
 * Gives fuzz targets their quiet log and a place for input files. Both helpers keep their state in
 * function-local statics, so a target can call them on each input and pay for the setup once. The
 * folder name carries the process id, which keeps parallel runs apart.
 */
#include "FuzzKit.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"

namespace sl::fuzz {

namespace fs = std::filesystem;

void quietLog() {
    static const bool once = [] {
        // The environment is read on the first call; a later change has no effect.
        if (!std::getenv("SUMLACE_FUZZ_LOG")) Log::setFilter(LogLevel::Off);
        return true;
    }();
    (void)once;
}

namespace {
struct Scratch {
    fs::path dir;
    Scratch() {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec) base = "/tmp";
        dir = base / ("sumlace-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir, ec);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};
} // namespace

const fs::path& scratchDir() {
    static Scratch scratch;
    return scratch.dir;
}

fs::path writeScratch(std::string_view name, const uint8_t* data, size_t size) {
    fs::path p = scratchDir() / std::string(name);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return p;
}

} // namespace sl::fuzz
