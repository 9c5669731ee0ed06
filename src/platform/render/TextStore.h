#pragma once
// Text kept across runs: laying out and rasterising the first screen's labels is a good part of
// the start, and reading them back costs a fraction of it. Line rasters go through a RasterCache
// of their own; layouts (the lines a text breaks into and their widths) live in one file beside
// them, with a checksum: a damaged, truncated or foreign file is ignored with one log line and
// made again. Keys hold everything that changes the result (see TextEngine), so a changed font,
// size or language misses instead of showing stale text.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/render/RasterCache.h"
#include "platform/render/TextEngine.h"

namespace sl {

class TextStore {
public:
    static constexpr size_t kDefaultBudget = 4u << 20; // bytes of line rasters on disk
    static constexpr size_t kLayoutBudget = 512u << 10; // bytes of the layout file

    explicit TextStore(std::filesystem::path folder, size_t budget = kDefaultBudget);

    // The file name of a line raster described by `parts` (every input of the raster).
    static std::string keyOf(std::string_view parts);
    SDL_Surface* loadLine(const std::string& key) { return _rasters.load(key); }
    void storeLine(const std::string& key, SDL_Surface* rgba) { _rasters.store(key, rgba); }

    std::optional<TextLayout> findLayout(const std::string& key);
    void keepLayout(const std::string& key, const TextLayout& layout);

    // Writes what is new since the last flush.
    void flush();

    const std::filesystem::path& folder() const { return _folder; }
    std::filesystem::path layoutFile() const { return _folder / "layouts.bin"; }

private:
    struct Entry {
        TextLayout layout;
        bool used = false; // asked for or made in this run
    };
    void loadLayouts();

    std::filesystem::path _folder;
    RasterCache _rasters;
    std::map<std::string, Entry> _layouts;
    bool _layoutsRead = false;
    bool _layoutsChanged = false;
};

} // namespace sl
