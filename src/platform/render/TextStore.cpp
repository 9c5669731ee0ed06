/*
 * Keeps text layouts in one checksummed file and hands the same folder to a RasterCache for the
 * line pictures. The layout file is read on the first findLayout() or keepLayout() and written by
 * flush() when something changed. A file that fails a check is removed and its entries dropped, so
 * its layouts are computed anew. The reading order in loadLayouts() must match the writing order
 * in flush() field by field.
 */
#include "platform/render/TextStore.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace sl {

namespace fs = std::filesystem;

namespace {

// A change to the record format needs a new value here, so that older files are turned down
// instead of misread.
constexpr char kMagic[8] = {'S', 'L', 'T', 'E', 'X', 'T', 'L', '1'};
constexpr uint32_t kMaxLines = 4096;

// Numbers are written as they lie in memory, so the file follows the byte order of the machine.
void put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void putF(std::string& s, float v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void putStr(std::string& s, const std::string& v) {
    put32(s, static_cast<uint32_t>(v.size()));
    s += v;
}

std::string checksum(std::string_view data) {
    return RasterCache::keyOf(std::vector<uint8_t>(data.begin(), data.end()), 0, 0);
}

// Reads what put* wrote; any read past the end makes the whole file bad.
struct Reader {
    std::string_view data;
    size_t at = 0;
    bool ok = true;
    bool take(void* out, size_t n) {
        // `at` does not pass the end, so the subtraction cannot wrap around. After one failure
        // `ok` stays false and later reads give 0 or an empty string.
        if (!ok || data.size() - at < n) return ok = false;
        std::memcpy(out, data.data() + at, n);
        at += n;
        return true;
    }
    uint32_t u32() {
        uint32_t v = 0;
        take(&v, 4);
        return v;
    }
    float f32() {
        float v = 0;
        take(&v, 4);
        return v;
    }
    std::string str() {
        const uint32_t n = u32();
        // The length is checked against what is left before the string is built, so a wrong length
        // cannot ask for a huge allocation.
        if (!ok || data.size() - at < n) {
            ok = false;
            return {};
        }
        std::string s(data.substr(at, n));
        at += n;
        return s;
    }
};

} // namespace

// The first member copies the folder before the second moves it away, which needs _folder declared
// ahead of _rasters.
TextStore::TextStore(fs::path folder, size_t budget) : _folder(folder), _rasters(std::move(folder), budget) {}

std::string TextStore::keyOf(std::string_view parts) {
    return RasterCache::keyOf(std::vector<uint8_t>(parts.begin(), parts.end()), 0, 0);
}

void TextStore::loadLayouts() {
    // Set before reading, so a missing or rejected file is not tried again on every lookup.
    _layoutsRead = true;
    const fs::path path = layoutFile();
    // A link goes on to the read even if its target does not exist, and is refused and removed
    // there.
    if (!files::exists(path) && !files::isLink(path)) return;
    std::string error;
    // The limit lies above the largest file flush() writes, which is the budget plus the checksum.
    const auto bytes = files::readText(path, kLayoutBudget + 4096, &error, files::Links::Refuse);
    const auto reject = [&](const std::string& why) {
        Log::warning("[TextStore] ignoring " + path.filename().string() + " (" + why + "); it is made again");
        files::remove(path); // a link itself, never its target
        _layouts.clear();
    };
    if (!bytes && !error.empty()) return reject(error);
    const size_t sumSize = 32;
    if (!bytes || bytes->size() < sizeof kMagic + 4 + sumSize || std::memcmp(bytes->data(), kMagic, 8) != 0)
        return reject("not a layout file");
    const std::string_view body(bytes->data(), bytes->size() - sumSize);
    // Checked before any record is parsed; the sum covers everything in front of it, the magic and
    // the count included.
    if (checksum(body) != std::string_view(bytes->data() + body.size(), sumSize)) return reject("damaged");
    Reader r{body, sizeof kMagic};
    const uint32_t count = r.u32();
    for (uint32_t i = 0; r.ok && i < count; ++i) {
        std::string key = r.str();
        TextLayout l;
        l.lineHeight = r.f32();
        l.width = r.f32();
        l.height = r.f32();
        const uint32_t lines = r.u32();
        if (lines > kMaxLines) r.ok = false;
        for (uint32_t j = 0; r.ok && j < lines; ++j) {
            TextLine line;
            line.text = r.str();
            line.width = r.f32();
            l.lines.push_back(std::move(line));
        }
        // Loaded entries start as not used in this run; findLayout() marks them.
        if (r.ok) _layouts[std::move(key)] = {std::move(l), false};
    }
    // Bytes left over after the last record are as bad as too few. Rejecting also drops the
    // records already taken in.
    if (!r.ok || r.at != body.size()) return reject("truncated");
}

std::optional<TextLayout> TextStore::findLayout(const std::string& key) {
    if (!_layoutsRead) loadLayouts();
    auto it = _layouts.find(key);
    if (it == _layouts.end()) return std::nullopt;
    if (!it->second.used) {
        it->second.used = true;
        _layoutsChanged = true; // what this run used is kept first
    }
    return it->second.layout;
}

void TextStore::keepLayout(const std::string& key, const TextLayout& layout) {
    if (!_layoutsRead) loadLayouts();
    _layouts[key] = {layout, true};
    _layoutsChanged = true;
}

void TextStore::flush() {
    _rasters.flush();
    if (!_layoutsChanged) return;
    _layoutsChanged = false;
    // What this run used goes first; the rest while the budget lasts.
    std::string out(kMagic, sizeof kMagic);
    // Holds the place of the count, which is known only once it is clear which records fit.
    put32(out, 0);
    uint32_t count = 0;
    for (const bool used : {true, false}) {
        for (const auto& [key, e] : _layouts) {
            if (e.used != used) continue;
            std::string rec;
            putStr(rec, key);
            putF(rec, e.layout.lineHeight);
            putF(rec, e.layout.width);
            putF(rec, e.layout.height);
            put32(rec, static_cast<uint32_t>(e.layout.lines.size()));
            for (const TextLine& l : e.layout.lines) {
                putStr(rec, l.text);
                putF(rec, l.width);
            }
            // A record that does not fit is skipped, not the end of the pass: a smaller one after
            // it may still find room.
            if (out.size() + rec.size() > kLayoutBudget) continue;
            out += rec;
            ++count;
        }
    }
    std::memcpy(out.data() + sizeof kMagic, &count, 4);
    // Must come after the count is filled in, or the sum would not match on loading.
    out += checksum(out);
    files::writeAtomic(layoutFile(), out);
}

} // namespace sl
