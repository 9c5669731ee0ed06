#pragma once
// A resource pack (".ab"): a zip archive with "pack.json" at its top, which names the pack, its
// dependencies (sub-paths of other packs in the same root) and indexes its assets:
//
//   {"name": "game", "dependencies": [], "assets": {"NoticePop": {"type": "layout", "path": "..."}}}
//
// Assets are read into memory by their index name; nothing is ever extracted to a path taken from
// the archive. Packs from the download folder are untrusted: a broken archive, a bad index or an
// oversized entry makes open() or readAsset() fail with a message, never a crash.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_source;

namespace sl {

struct PackAsset {
    std::string type; // "layout", "atlas", "sprite", "font", "audio", "config", "text", "anim", "data"
    std::string path; // entry name inside the archive
};

class Pack {
public:
    static constexpr const char* IndexEntry = "pack.json";
    static constexpr uint64_t MaxFileBytes = 512ull << 20;
    static constexpr uint64_t MaxEntryBytes = 128ull << 20;

    ~Pack();
    Pack(const Pack&) = delete;
    Pack& operator=(const Pack&) = delete;

    // Reads the whole file once; later reads are served from memory.
    static std::shared_ptr<Pack> open(const std::filesystem::path& file, std::string* error = nullptr);
    static std::shared_ptr<Pack> openBytes(std::string bytes, std::string* error = nullptr);

    const std::string& name() const { return _name; }
    const std::vector<std::string>& dependencies() const { return _dependencies; }
    const std::map<std::string, PackAsset, std::less<>>& assets() const { return _assets; }
    bool hasAsset(std::string_view name) const { return _assets.find(name) != _assets.end(); }
    const PackAsset* asset(std::string_view name) const;

    // The bytes of an indexed asset; nullopt (with a message) when it is not indexed or unreadable.
    std::optional<std::string> readAsset(std::string_view name, std::string* error = nullptr) const;
    // The same by archive path, for files that refer to each other by path (an atlas and its
    // sprites); only paths that the index lists can be read.
    std::optional<std::string> readIndexedPath(std::string_view entryPath, std::string* error = nullptr) const;
    bool hasIndexedPath(std::string_view entryPath) const { return _nameByPath.find(entryPath) != _nameByPath.end(); }
    // What tells an entry's bytes apart without unpacking them (its size and CRC); "" when unknown.
    std::string entryStamp(std::string_view entryPath) const;

private:
    Pack() = default;
    std::optional<std::string> readEntry(const std::string& entry, std::string* error) const;
    // Opens the archive (taking the source) and reads its index.
    bool openSource(zip_source* source, std::string* error);

    std::string _bytes; // the archive of openBytes; libzip reads from this buffer
    zip* _zip = nullptr;
    std::string _name;
    std::vector<std::string> _dependencies;
    std::map<std::string, PackAsset, std::less<>> _assets;
    std::map<std::string, std::string, std::less<>> _nameByPath;
};

} // namespace sl
