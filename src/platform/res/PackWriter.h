#pragma once
// Builds a pack file (see Pack.h): the packer tool and test fixtures use it. Entries carry a
// fixed time stamp, so the same sources give the same bytes.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/res/Pack.h"

namespace sl {

class PackWriter {
public:
    explicit PackWriter(std::string name) : _name(std::move(name)) {}

    void addDependency(std::string subPath) { _dependencies.push_back(std::move(subPath)); }
    // False when the name or the entry path is taken already, or the entry path is the index.
    bool addAsset(std::string name, std::string type, std::string entryPath, std::string bytes);
    // Adds an archive entry that is not indexed (fixtures for broken packs).
    void addRawEntry(std::string entryPath, std::string bytes);
    // Leaves pack.json out (fixtures for broken packs).
    void omitIndex() { _omitIndex = true; }

    std::string indexText() const;
    // Writes through a temporary file and a rename. False with a message on failure.
    bool write(const std::filesystem::path& file, std::string* error = nullptr) const;

private:
    struct Entry {
        std::string path;
        std::string bytes;
    };
    std::string _name;
    std::vector<std::string> _dependencies;
    std::vector<std::pair<std::string, PackAsset>> _index;
    std::vector<Entry> _entries;
    bool _omitIndex = false;
};

} // namespace sl
