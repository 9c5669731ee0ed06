/*
 * Turns rasters into checksummed pixel files and back into SDL surfaces. A caller gets a name from
 * keyOf and tries load; on null it makes the raster itself and hands it to store. That only queues
 * a finished file image in memory, so load cannot find the raster until flush has written the
 * queue to the folder. Each later check in load relies on the ones before it, so their order
 * matters.
 */
#include "platform/render/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <system_error>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace sl {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'S', 'L', 'R', 'A', 'S', 'T', 'R', '1'};
// Magic, width, height and checksum at offsets 0, 8, 12 and 16, with the pixels from 24 on.
// Numbers are in the machine's own byte order. load and store both use these offsets directly, so
// a change of layout must reach both, and a new magic makes load reject the old files.
constexpr size_t kHeader = 8 + 4 + 4 + 8;
constexpr int kMaxSide = 4096;
constexpr const char* kExtension = ".px";

// Eight bytes at a time; the tail byte by byte.
uint64_t hashBytes(const uint8_t* p, size_t n, uint64_t h) {
    constexpr uint64_t kPrime = 0x100000001b3ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        // Copied out because p + i need not be aligned for a 64-bit read.
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * kPrime;
        // A multiplication carries changes only towards the high bits; the shift brings them back
        // down.
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * kPrime;
    return h;
}

// Spreads the last input over all 64 bits. Only names go through it; the pixel checksum is the
// plain hashBytes value.
uint64_t finish(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

void put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void put64(std::string& s, uint64_t v) { s.append(reinterpret_cast<const char*>(&v), 8); }

} // namespace

RasterCache::RasterCache(fs::path folder, size_t budget) : _folder(std::move(folder)), _budget(budget) {
    files::ownFolder(_folder);
}

std::string RasterCache::keyOf(const std::vector<uint8_t>& bytes, int w, int h) {
    // The rasteriser's version is part of what a raster is made of.
    const SDL_version* image = IMG_Linked_Version();
    const uint32_t sizes[5] = {static_cast<uint32_t>(w), static_cast<uint32_t>(h), image->major, image->minor,
                               image->patch};
    uint64_t a = hashBytes(bytes.data(), bytes.size(), 0xcbf29ce484222325ull);
    // A second pass with another seed, which also takes in the length, so that a name carries two
    // 64-bit hashes instead of one.
    uint64_t b = hashBytes(bytes.data(), bytes.size(), 0x84222325cbf29ce4ull ^ bytes.size());
    a = finish(hashBytes(reinterpret_cast<const uint8_t*>(sizes), sizeof sizes, a));
    b = finish(hashBytes(reinterpret_cast<const uint8_t*>(sizes), sizeof sizes, b ^ 0x9e3779b97f4a7c15ull));
    // 32 hex digits and the terminating zero.
    char name[33];
    std::snprintf(name, sizeof name, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return name;
}

SDL_Surface* RasterCache::load(const std::string& key) {
    const fs::path path = _folder / (key + kExtension);
    std::error_code ec;
    // The link itself is looked at, so even a dangling one goes on to be rejected and removed. A
    // missing file is an ordinary miss and logs nothing.
    if (!fs::exists(fs::symlink_status(path, ec))) return nullptr;
    std::string error;
    const auto bytes = files::readBytes(path, kHeader + static_cast<size_t>(kMaxSide) * kMaxSide * 4, &error,
                                        files::Links::Refuse);
    const auto reject = [&](const std::string& why) -> SDL_Surface* {
        Log::warning("[RasterCache] ignoring " + path.filename().string() + " (" + why + "); it is made again");
        files::remove(path); // a link itself, never its target
        return nullptr;
    };
    if (!bytes && !error.empty()) return reject(error);
    if (!bytes || bytes->size() < kHeader || std::memcmp(bytes->data(), kMagic, 8) != 0) return reject("not a raster");
    uint32_t w = 0, h = 0;
    uint64_t sum = 0;
    std::memcpy(&w, bytes->data() + 8, 4);
    std::memcpy(&h, bytes->data() + 12, 4);
    std::memcpy(&sum, bytes->data() + 16, 8);
    // Checked before the multiplication below, which keeps the pixel size at 64 MiB or less.
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return reject("bad size");
    const size_t pixels = static_cast<size_t>(w) * h * 4;
    // An exact match keeps the hash and the row copies inside the buffer: a 2 x 3 raster must be
    // 24 + 24 = 48 bytes.
    if (bytes->size() != kHeader + pixels) return reject("truncated");
    if (hashBytes(bytes->data() + kHeader, pixels, 0xcbf29ce484222325ull) != sum) return reject("damaged");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_RGBA32);
    // The file has passed its checks, so it stays for another try.
    if (!s) return nullptr;
    // Row by row, since the surface's pitch may be wider than the packed rows of the file.
    for (uint32_t y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    bytes->data() + kHeader + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
    return s;
}

void RasterCache::store(const std::string& key, SDL_Surface* rgba) {
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32 || rgba->w > kMaxSide || rgba->h > kMaxSide) return;
    const size_t pixels = static_cast<size_t>(rgba->w) * rgba->h * 4;
    // Counts everything queued, not just this raster; one that does not fit is dropped without a
    // log line.
    if (_pendingBytes + pixels > _budget) return; // more than the folder keeps
    std::string file(kMagic, 8);
    file.reserve(kHeader + pixels);
    put32(file, static_cast<uint32_t>(rgba->w));
    put32(file, static_cast<uint32_t>(rgba->h));
    // Holds the checksum's place until the pixels are in; it is filled in at offset 16 below.
    put64(file, 0);
    for (int y = 0; y < rgba->h; ++y)
        file.append(static_cast<const char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    // Taken over the packed rows in the file, so row padding in the surface never enters it and
    // load computes the same value.
    const uint64_t sum = hashBytes(reinterpret_cast<const uint8_t*>(file.data()) + kHeader, pixels, 0xcbf29ce484222325ull);
    std::memcpy(file.data() + 16, &sum, 8);
    _pendingBytes += pixels;
    _pending.push_back({key, std::move(file)});
}

void RasterCache::flush() {
    if (_pending.empty()) return;
    // Written and trimmed only in a folder of our own: a link in its place would take both elsewhere.
    if (!files::ownFolder(_folder)) {
        _pending.clear();
        _pendingBytes = 0;
        return;
    }
    // The queue is emptied whether or not a write worked, so a failed one is not tried again.
    for (const Pending& p : _pending) files::writeAtomic(_folder / (p.key + kExtension), p.file);
    _pending.clear();
    _pendingBytes = 0;
    // The oldest files go first until the folder is within its budget.
    struct Entry {
        fs::path path;
        uintmax_t size;
        fs::file_time_type written;
    };
    std::vector<Entry> entries;
    uintmax_t total = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(_folder, ec)) {
        // What the folder holds itself: a link counts for nothing and is never followed.
        if (!e.is_regular_file(ec) || e.is_symlink(ec) || e.path().extension() != kExtension) continue;
        const uintmax_t size = e.file_size(ec);
        if (ec) continue;
        entries.push_back({e.path(), size, e.last_write_time(ec)});
        total += size;
    }
    if (total <= _budget) return;
    // By time of writing: load does not rewrite a file, so being read does not save a raster from
    // being dropped.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.written < b.written; });
    for (const Entry& e : entries) {
        if (total <= _budget) break;
        // Only a removal that worked lowers the total; otherwise the next oldest file is tried.
        // With a budget of 8 MiB and files of 3, 3 and 4, dropping the oldest leaves 7 and the
        // loop ends.
        if (files::remove(e.path)) total -= e.size;
    }
}

} // namespace sl
