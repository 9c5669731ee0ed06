#pragma once
// SVG rasters kept across runs: rasterising the first screen's sprites is a good part of the
// start, and reading their pixels back costs a fraction of it. One file per raster, named by a
// hash of the sprite's bytes, the raster size and the rasteriser's version, holding a checksum
// of its pixels: a damaged, truncated or foreign file is ignored with one log line and made
// again. New rasters are written together (flush), after the frames that wanted them, each
// through a temporary file and a rename; the folder is kept under its budget by dropping the
// files written longest ago.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

typedef struct SDL_Surface SDL_Surface;

namespace sl {

class RasterCache {
public:
    static constexpr size_t kDefaultBudget = 8u << 20; // bytes on disk

    explicit RasterCache(std::filesystem::path folder, size_t budget = kDefaultBudget);

    // The name of the raster of `bytes` at w x h.
    static std::string keyOf(const std::vector<uint8_t>& bytes, int w, int h);
    // An RGBA32 surface (the caller frees it) of the raster stored under `key`, or null.
    SDL_Surface* load(const std::string& key);
    // Keeps a copy of an RGBA32 raster to write at the next flush.
    void store(const std::string& key, SDL_Surface* rgba);
    // Writes what was stored since the last flush, then trims the folder to its budget.
    void flush();

    const std::filesystem::path& folder() const { return _folder; }
    size_t pending() const { return _pending.size(); }

private:
    struct Pending {
        std::string key;
        std::string file; // header and pixels, as written
    };
    std::filesystem::path _folder;
    size_t _budget;
    size_t _pendingBytes = 0;
    std::vector<Pending> _pending;
};

} // namespace sl
