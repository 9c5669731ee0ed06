/*
 * Opens a zip archive as a read-only pack and hands out the bytes of its entries on request. open
 * and openBytes each build a libzip source, over a file or over a string the pack keeps, and pass
 * it to openSource, which opens the archive and loads the index into two lookup maps. readAsset
 * and readIndexedPath consult those maps first and then share readEntry, which checks the size and
 * does the reading. When a step of opening fails, the half-built pack is dropped and the caller
 * gets null plus a message.
 */
#include "platform/res/Pack.h"

#include <zip.h>

#include "platform/core/Json.h"

namespace sl {
namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

} // namespace

Pack::~Pack() {
    // Runs before the members are destroyed, so libzip lets go of _bytes while that buffer still
    // exists. _zip stays null when the archive could not be opened.
    if (_zip) zip_discard(_zip);
}

std::shared_ptr<Pack> Pack::open(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        setError(error, "cannot open " + file.string());
        return nullptr;
    }
    // The limit is 512ull << 20 = 536870912 bytes; a file of exactly that size still passes.
    if (size > MaxFileBytes) {
        setError(error, file.string() + " is too large");
        return nullptr;
    }
    // Read from the file as entries are asked for: a pack's other entries (the faces of the
    // font pack no text uses) never take memory.
    std::shared_ptr<Pack> pack(new Pack());
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_file_create(file.string().c_str(), 0, -1, &zerr);
    if (!src) {
        setError(error, "cannot read " + file.string() + ": " + zip_error_strerror(&zerr));
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    std::string why;
    if (!pack->openSource(src, &why)) {
        setError(error, file.string() + ": " + why);
        return nullptr;
    }
    return pack;
}

std::shared_ptr<Pack> Pack::openBytes(std::string bytes, std::string* error) {
    std::shared_ptr<Pack> pack(new Pack());
    // The bytes move into the pack before the source is made, because the source only keeps a
    // pointer to them. Pointing at the parameter instead would leave it dangling after the return.
    pack->_bytes = std::move(bytes);
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_buffer_create(pack->_bytes.data(), pack->_bytes.size(), 0, &zerr);
    if (!src) {
        setError(error, zip_error_strerror(&zerr));
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);
    return pack->openSource(src, error) ? pack : nullptr;
}

bool Pack::openSource(zip_source* src, std::string* error) {
    zip_error_t zerr;
    zip_error_init(&zerr);
    _zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!_zip) {
        setError(error, std::string("not a pack archive: ") + zip_error_strerror(&zerr));
        // The archive takes over the source only when the open succeeds, so it is freed on this
        // path alone; later failures leave both to ~Pack.
        zip_source_free(src);
        zip_error_fini(&zerr);
        return false;
    }
    zip_error_fini(&zerr);
    std::string why;
    auto indexText = readEntry(IndexEntry, &why);
    if (!indexText) {
        setError(error, "no index: " + why);
        return false;
    }
    auto index = json::parse(*indexText, json::limits::PackIndex, &why);
    if (!index || !index->is_object()) {
        setError(error, "index is not a JSON object" + (why.empty() ? std::string() : ": " + why));
        return false;
    }
    _name = json::getString(*index, "name");
    const auto& deps = json::member(*index, "dependencies");
    // Anything but an array counts as no dependencies, while an array with a non-text element
    // fails the whole pack.
    if (deps.is_array()) {
        for (const auto& d : deps) {
            if (!d.is_string()) {
                setError(error, "index has a dependency that is not text");
                return false;
            }
            _dependencies.push_back(d.get<std::string>());
        }
    }
    const auto& assets = json::member(*index, "assets");
    if (!assets.is_object()) {
        setError(error, "index has no asset table");
        return false;
    }
    for (auto it = assets.begin(); it != assets.end(); ++it) {
        PackAsset a{json::getString(it.value(), "type"), json::getString(it.value(), "path")};
        // Each asset must name an entry the archive has, so a missing one shows up on opening and
        // not at the first read.
        if (a.path.empty() || zip_name_locate(_zip, a.path.c_str(), 0) < 0) {
            setError(error, "asset " + it.key() + " points at no entry");
            return false;
        }
        // When two names share a path, emplace keeps the first one met. This line must come before
        // the next, which moves a away.
        _nameByPath.emplace(a.path, it.key());
        _assets.emplace(it.key(), std::move(a));
    }
    return true;
}

const PackAsset* Pack::asset(std::string_view name) const {
    auto it = _assets.find(name);
    return it == _assets.end() ? nullptr : &it->second;
}

std::optional<std::string> Pack::readAsset(std::string_view name, std::string* error) const {
    const PackAsset* a = asset(name);
    if (!a) {
        setError(error, "no asset " + std::string(name));
        return std::nullopt;
    }
    return readEntry(a->path, error);
}

std::optional<std::string> Pack::readIndexedPath(std::string_view entryPath, std::string* error) const {
    auto it = _nameByPath.find(entryPath);
    if (it == _nameByPath.end()) {
        setError(error, "no indexed entry " + std::string(entryPath));
        return std::nullopt;
    }
    return readEntry(std::string(entryPath), error);
}

std::string Pack::entryStamp(std::string_view entryPath) const {
    if (!hasIndexedPath(entryPath)) return {};
    const zip_int64_t idx = zip_name_locate(_zip, std::string(entryPath).c_str(), 0);
    zip_stat_t st;
    zip_stat_init(&st);
    // Both the size and the CRC must be marked valid. An entry of 5 bytes with CRC 77 gives
    // "5:77".
    if (idx < 0 || zip_stat_index(_zip, static_cast<zip_uint64_t>(idx), 0, &st) != 0 ||
        (st.valid & (ZIP_STAT_SIZE | ZIP_STAT_CRC)) != (ZIP_STAT_SIZE | ZIP_STAT_CRC))
        return {};
    return std::to_string(st.size) + ":" + std::to_string(st.crc);
}

std::optional<std::string> Pack::readEntry(const std::string& entry, std::string* error) const {
    const zip_int64_t idx = zip_name_locate(_zip, entry.c_str(), 0);
    if (idx < 0) {
        setError(error, "no entry " + entry);
        return std::nullopt;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(_zip, static_cast<zip_uint64_t>(idx), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        setError(error, "cannot stat " + entry);
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so a huge declared size never turns into a huge
    // allocation.
    if (st.size > MaxEntryBytes) {
        setError(error, entry + " is too large");
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen_index(_zip, static_cast<zip_uint64_t>(idx), 0);
    if (!f) {
        setError(error, "cannot open " + entry);
        return std::nullopt;
    }
    std::string out(static_cast<size_t>(st.size), '\0');
    zip_uint64_t done = 0;
    // One zip_fread may return less than was asked for, so the loop goes on until the declared
    // size is reached, or stops short at the end of data or an error.
    while (done < st.size) {
        const zip_int64_t got = zip_fread(f, out.data() + done, st.size - done);
        if (got <= 0) break;
        done += static_cast<zip_uint64_t>(got);
    }
    // A stored size that lies, or a broken deflate stream, shows up here.
    char extra = 0;
    // With a declared size of 10, an entry that yields 7 bytes leaves done at 7, and one that
    // yields 12 still has a byte to give here; both are refused. An empty entry passes as an empty
    // string.
    const bool longer = zip_fread(f, &extra, 1) > 0;
    zip_fclose(f);
    if (done != st.size || longer) {
        setError(error, "corrupt entry " + entry);
        return std::nullopt;
    }
    return out;
}

} // namespace sl
