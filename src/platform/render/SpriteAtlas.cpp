/*
 * Reads an atlas.json into sprite entries and keeps the loaded atlases by name. A ByteSource
 * supplies the bytes, both for the JSON at load time and later for the image files through
 * readFile, so an atlas need not know where its folder lies. Loading fails as a whole when the
 * JSON is unusable, while a bad sprite entry is logged and left out. loadFolders ties this
 * together: it finds the folders, loads each and adds it to the registry.
 */
#include "platform/render/SpriteAtlas.h"

#include "platform/core/AppContext.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace sl {

// The function owns its copy of root, so it may outlive the caller's string. A path that
// joinInside rejects gives nullopt, and reads are limited to kMaxImageBytes.
ByteSource folderSource(std::string root) {
    return [root = std::move(root)](std::string_view path) -> std::optional<std::vector<uint8_t>> {
        auto full = files::joinInside(root, path);
        if (!full) return std::nullopt;
        return files::readBytes(*full, kMaxImageBytes);
    };
}

// The length test comes first because size() - 4 would wrap round on a shorter name.
bool SpriteInfo::isSvg() const {
    return file.size() >= 4 && (file.compare(file.size() - 4, 4, ".svg") == 0 || file.compare(file.size() - 4, 4, ".SVG") == 0);
}

// The static empty string gives an empty sprite something lasting to return by reference.
const std::string& Sprite::name() const {
    static const std::string none;
    return info ? info->name : none;
}

// An empty folder adds no slash, and "ui" and "ui/" both give "ui/a.svg".
static std::string joinPath(const std::string& folder, const std::string& file) {
    if (folder.empty()) return file;
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::load(const ByteSource& source, const std::string& folder) {
    auto bytes = source ? source(joinPath(folder, "atlas.json")) : std::nullopt;
    if (!bytes) {
        Log::error("[SpriteAtlas] no atlas.json in " + folder);
        return nullptr;
    }
    std::string err;
    auto doc = json::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                           json::limits::Atlas, &err);
    if (!doc || !doc->is_object()) {
        Log::error("[SpriteAtlas] " + folder + "/atlas.json is not a JSON object: " + err);
        return nullptr;
    }
    return fromJson(*doc, source, folder);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::fromJson(const Json& doc, ByteSource source, std::string folder) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->_name = json::asString(json::member(doc, "name"));
    atlas->_folder = std::move(folder);
    atlas->_source = std::move(source);
    const Json& sprites = json::member(doc, "sprites");
    if (!sprites.is_object()) {
        Log::error("[SpriteAtlas] " + atlas->_name + ": \"sprites\" is not an object");
        return nullptr;
    }
    auto vec2 = [](const Json& v, Vec2 def) {
        // Anything but a pair gives the default. For size that is zero, which the check below
        // rejects; for pivot it is the centre.
        if (!v.is_array() || v.size() != 2) return def;
        return Vec2{json::asFloat(v[0]), json::asFloat(v[1])};
    };
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
        SpriteInfo s;
        s.name = it.key();
        s.file = json::asString(json::member(*it, "file"));
        s.size = vec2(json::member(*it, "size"), {0, 0});
        s.pivot = vec2(json::member(*it, "pivot"), {0.5f, 0.5f});
        const Json& b = json::member(*it, "border"); // left, bottom, right, top
        if (b.is_array() && b.size() == 4)
            s.border = {json::asFloat(b[0]), json::asFloat(b[1]), json::asFloat(b[2]), json::asFloat(b[3])};
        constexpr float kMaxSize = 4096;
        // Written as a negated range so that NaN fails too. drawImage divides by the size, so zero
        // must not get in.
        if (s.file.empty() || !(s.size.x > 0 && s.size.y > 0 && s.size.x <= kMaxSize && s.size.y <= kMaxSize) ||
            s.border.left < 0 || s.border.right < 0 || s.border.top < 0 || s.border.bottom < 0) {
            Log::error("[SpriteAtlas] " + atlas->_name + ": bad sprite entry " + s.name);
            continue;
        }
        atlas->_sprites.emplace(s.name, std::move(s));
    }
    return atlas;
}

// The info pointer points into this atlas's own map, so the atlas is handed out along with it. It
// must be held by a shared_ptr, as fromJson makes it.
Sprite SpriteAtlas::getSprite(std::string_view name) const {
    auto it = _sprites.find(name);
    if (it == _sprites.end()) return {};
    return {shared_from_this(), &it->second};
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : _sprites) out.push_back(k);
    return out;
}

std::optional<std::vector<uint8_t>> SpriteAtlas::readFile(const SpriteInfo& info) const {
    if (!_source) return std::nullopt;
    return _source(joinPath(_folder, info.file));
}

} // namespace sl

#include <filesystem>


namespace sl {

namespace {
struct Atlases {
    std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> byName;
};
// The map belongs to the current AppContext, so another context sees its own set of atlases.
std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& atlases() {
    return AppContext::current().get<Atlases>().byName;
}
} // namespace

// A null atlas is ignored; a name already present gets the new atlas.
void AtlasRegistry::add(const std::string& name, std::shared_ptr<SpriteAtlas> atlas) {
    if (atlas) atlases()[name] = std::move(atlas);
}

std::shared_ptr<SpriteAtlas> AtlasRegistry::get(std::string_view name) {
    auto it = atlases().find(name);
    return it == atlases().end() ? nullptr : it->second;
}

void AtlasRegistry::remove(std::string_view name) {
    auto it = atlases().find(name);
    if (it != atlases().end()) atlases().erase(it);
}


int AtlasRegistry::loadFolders(const std::string& root) {
    std::error_code ec;
    int n = 0;
    // With ec, a root that cannot be opened gives an empty loop and a result of 0 instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
        if (!entry.is_directory() || !std::filesystem::exists(entry.path() / "atlas.json")) continue;
        const std::string folder = entry.path().filename().string();
        auto atlas = SpriteAtlas::load(folderSource(root), folder);
        if (!atlas) continue;
        // An atlas without a name goes by its folder. If two share a name, the later one replaces
        // the earlier, and both are counted.
        add(atlas->name().empty() ? folder : atlas->name(), atlas);
        ++n;
    }
    return n;
}

} // namespace sl
