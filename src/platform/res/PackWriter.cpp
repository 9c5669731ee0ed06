/*
 * Collects assets in memory and writes them out as one zip archive with a generated index.
 * addAsset fills two lists, _index for what pack.json will say and _entries for the bytes, while
 * addRawEntry touches only the second. write turns both into an archive under a temporary name and
 * renames it over the target at the end, so a failure on the way leaves an existing target as it
 * was.
 */
#include "platform/res/PackWriter.h"

#include <zip.h>

#include <system_error>
#include <unistd.h>

#include "platform/core/Json.h"

namespace sl {
namespace {

// 2020-01-01 00:00 UTC; any fixed time keeps packs reproducible.
constexpr time_t FixedTime = 1577836800;

} // namespace

bool PackWriter::addAsset(std::string name, std::string type, std::string entryPath, std::string bytes) {
    if (entryPath == Pack::IndexEntry) return false;
    for (const auto& [n, a] : _index)
        if (n == name || a.path == entryPath) return false;
    for (const auto& e : _entries)
        if (e.path == entryPath) return false;
    // entryPath is copied here and moved on the next line; the other way round the index would
    // record an emptied path.
    _index.emplace_back(std::move(name), PackAsset{std::move(type), entryPath});
    _entries.push_back({std::move(entryPath), std::move(bytes)});
    return true;
}

// Nothing is checked here: a path that is already taken makes write() fail, since zip_file_add
// refuses duplicates.
void PackWriter::addRawEntry(std::string entryPath, std::string bytes) {
    _entries.push_back({std::move(entryPath), std::move(bytes)});
}

std::string PackWriter::indexText() const {
    OrderedJson index = OrderedJson::object();
    index["name"] = _name;
    index["dependencies"] = _dependencies;
    OrderedJson assets = OrderedJson::object();
    for (const auto& [n, a] : _index) assets[n] = {{"type", a.type}, {"path", a.path}};
    index["assets"] = std::move(assets);
    return index.dump(1);
}

bool PackWriter::write(const std::filesystem::path& file, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto tmp = file;
    // Appends to the file name, so "game.ab" in process 123 becomes "game.ab.tmp123" in the same
    // folder and the rename stays within one file system.
    tmp += ".tmp" + std::to_string(::getpid());
    std::filesystem::remove(tmp, ec);

    int zerr = 0;
    zip_t* z = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!z) return fail("cannot create " + tmp.string());

    const std::string index = indexText();
    std::vector<const Entry*> all;
    Entry indexEntry{Pack::IndexEntry, index};
    if (!_omitIndex) all.push_back(&indexEntry);
    for (const auto& e : _entries) all.push_back(&e);

    for (const Entry* e : all) {
        // Buffers are not copied: they live until zip_close below.
        zip_source_t* src = zip_source_buffer(z, e->bytes.data(), e->bytes.size(), 0);
        const zip_int64_t idx = src ? zip_file_add(z, e->path.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            // zip_file_add takes over the source only on success. The error text is copied before
            // zip_discard frees the archive that holds it.
            if (src) zip_source_free(src);
            std::string why = zip_strerror(z);
            zip_discard(z);
            std::filesystem::remove(tmp, ec);
            return fail("cannot add " + e->path + ": " + why);
        }
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(idx), FixedTime, 0);
    }
    if (zip_close(z) != 0) {
        std::string why = zip_strerror(z);
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(z);
        std::filesystem::remove(tmp, ec);
        return fail("cannot write " + tmp.string() + ": " + why);
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return fail("cannot replace " + file.string());
    }
    return true;
}

} // namespace sl
