#pragma once
// Sprite atlases: a folder with atlas.json naming its sprites (file, size in canvas units,
// 9-slice border, pivot) and their SVG or PNG files. Bytes come through a ByteSource, a
// folder for now and a resource pack later.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"
#include "platform/render/Painter.h"

namespace sl {

// Reads the bytes of a path relative to the source's root; nullopt when there are none.
using ByteSource = std::function<std::optional<std::vector<uint8_t>>(std::string_view path)>;
// Paths that try to leave the folder read as missing.
ByteSource folderSource(std::string root);

// Sprite files past these are refused before decoding: an SVG is drawn in time that grows with its
// text, and ours are a few kB.
inline constexpr size_t kMaxSvgBytes = 256 * 1024;
inline constexpr size_t kMaxImageBytes = 16 * 1024 * 1024;

struct SpriteInfo {
    std::string name;
    std::string file; // relative to the atlas folder
    Vec2 size;        // native size in canvas units
    Border border;    // 9-slice border in canvas units
    Vec2 pivot{0.5f, 0.5f};
    bool isSvg() const;
};

class SpriteAtlas;

// A sprite of an atlas, cheap to copy. An empty Sprite draws nothing.
struct Sprite {
    std::shared_ptr<const SpriteAtlas> atlas;
    const SpriteInfo* info = nullptr;
    explicit operator bool() const { return atlas && info; }
    const std::string& name() const;
    bool operator==(const Sprite& o) const { return info == o.info; }
};

class SpriteAtlas : public std::enable_shared_from_this<SpriteAtlas> {
public:
    // Reads `folder`/atlas.json. Null, with a log line naming the problem, when it is missing or
    // malformed; a bad sprite entry is skipped with a log line and the rest is kept.
    static std::shared_ptr<SpriteAtlas> load(const ByteSource& source, const std::string& folder);
    static std::shared_ptr<SpriteAtlas> fromJson(const Json& doc, ByteSource source, std::string folder);

    const std::string& name() const { return _name; }
    // An empty Sprite when the atlas has no such sprite.
    Sprite getSprite(std::string_view name) const;
    bool has(std::string_view name) const { return _sprites.count(std::string(name)) > 0; }
    std::vector<std::string> spriteNames() const;
    std::optional<std::vector<uint8_t>> readFile(const SpriteInfo& info) const;

private:
    std::string _name;
    std::string _folder;
    ByteSource _source;
    std::map<std::string, SpriteInfo, std::less<>> _sprites;
};

} // namespace sl

namespace sl {

// The atlases known to the drawing code by name ("common_atlas"); the resource layer adds
// atlases from packs here, the app shell adds folders. They belong to the app context: a fresh
// one knows none.
class AtlasRegistry {
public:
    static void add(const std::string& name, std::shared_ptr<SpriteAtlas> atlas);
    static std::shared_ptr<SpriteAtlas> get(std::string_view name);
    static void remove(std::string_view name);
    // Loads every sub-folder of `root` that has an atlas.json, registered under the atlas's name
    // (the folder name when the file names none). Returns how many loaded.
    static int loadFolders(const std::string& root);
};

} // namespace sl
