/*
 * Loads atlases, animation clip sets and font chains out of asset packs and hands them to the
 * registries that the drawing and animation code looks them up in. The three register functions
 * share one loop, which opens each pack, picks the assets of one type and passes them to a
 * function that decodes and registers a single asset. A broken asset or an absent pack is logged
 * and left out, and the rest still load; the number returned counts what was registered. Sprite
 * and font bytes are read later, through functions that hold on to the pack.
 */
#include "foundation/look/PackedContent.h"

#include <map>
#include <memory>

#include "foundation/content/AtlasLoader.h"
#include "foundation/content/ResManager.h"
#include "platform/anim/AnimClipLibrary.h"
#include "platform/anim/AnimClipLoader.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/render/FontChain.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/res/Pack.h"

namespace sl::PackedContent {

namespace {

// Sprites are read lazily, when first drawn; the source keeps its pack open until then.
ByteSource packSource(std::shared_ptr<const Pack> pack) {
    // The bytes are copied into a vector that the caller owns; a path the pack does not have gives
    // nothing.
    return [pack](std::string_view path) -> std::optional<std::vector<uint8_t>> {
        auto bytes = pack->readIndexedPath(path);
        if (!bytes) return std::nullopt;
        return std::vector<uint8_t>(bytes->begin(), bytes->end());
    };
}

// "ui/board/atlas.json" gives "ui/board"; an entry without a slash gives the empty string.
std::string folderOf(const std::string& entry) {
    const auto slash = entry.rfind('/');
    return slash == std::string::npos ? std::string() : entry.substr(0, slash);
}

} // namespace

void installAssetHooks() {
    // The atlas is returned as a pointer to void, so whoever receives it has to cast it back to
    // SpriteAtlas. The error pointer may be null and is tested before each write.
    ResManagerCore::setAssetHook("atlas", [](const ResAsset& a, std::string* error) -> std::shared_ptr<void> {
        if (!a.pack) {
            if (error) *error = "atlas " + a.name + " has no pack";
            return nullptr;
        }
        const std::string folder = a.entryFolder();
        auto atlas = SpriteAtlas::load(packSource(a.pack), folder);
        if (!atlas && error) *error = "atlas " + a.name + " is not a valid atlas";
        return atlas;
    });
}

const std::vector<std::string>& atlasPacks() {
    // Only the first name gets the UI folder prefix; the other two are given without a folder. The
    // list is built at the first call and lives until the program ends, so the reference stays
    // valid.
    static const std::vector<std::string> packs{std::string(ResManagerCore::UIFolderPath) + "common_atlas.ab",
                                                "board_atlas.ab", "result_atlas.ab"};
    return packs;
}

const std::vector<std::string>& clipPacks() {
    static const std::vector<std::string> packs{std::string(ResManagerCore::UIFolderPath) + "common.ab"};
    return packs;
}

namespace {

// Calls `take` with each asset of `type` in `packs`; it answers whether the asset was taken.
template <class Take>
int takeAssets(const std::vector<std::string>& packs, const std::string& type, const std::string& what, Take take) {
    // Counts the assets that take accepted, not the packs: with three packs of one atlas each, one
    // pack absent and one atlas broken, the result is 1.
    int n = 0;
    for (const std::string& subPath : packs) {
        auto pack = ResManager::Instance().LoadAssetsFromAB(subPath, subPath);
        if (!pack) {
            Log::error("[PackedContent] no " + what + " pack " + subPath);
            continue;
        }
        for (const auto& [name, asset] : pack->assets())
            if (asset.type == type && take(subPath, pack, name, asset)) ++n;
    }
    return n;
}

} // namespace

int registerAtlases(const std::vector<std::string>& packs) {
    return takeAssets(packs, "atlas", "atlas", [](const std::string& subPath, const std::shared_ptr<Pack>& pack,
                                                  const std::string& name, const PackAsset& asset) {
        const std::string folder = folderOf(asset.path);
        auto atlas = SpriteAtlas::load(packSource(pack), folder);
        if (!atlas) {
            Log::error("[PackedContent] " + subPath + ": atlas " + name + " is broken; its sprites will be missing");
            return false;
        }
        // An atlas without a name of its own is registered under its folder, so that it still has
        // a key to be found by.
        AtlasRegistry::add(atlas->name().empty() ? folder : atlas->name(), atlas);
        return true;
    });
}

int registerClipSets(const std::vector<std::string>& packs) {
    return takeAssets(packs, "anim", "clip", [](const std::string& subPath, const std::shared_ptr<Pack>& pack,
                                                const std::string& name, const PackAsset&) {
        std::string why;
        // Reading and parsing write to the same string, so the log names the reason of whichever
        // step failed.
        auto text = pack->readAsset(name, &why);
        auto controller = text ? AnimClipLoader::parse(*text, subPath + ":" + name, &why) : nullptr;
        if (!controller) {
            Log::error("[PackedContent] " + subPath + ": clip set " + name + " is broken: " + why);
            return false;
        }
        AnimClipLibrary::add(name, controller);
        return true;
    });
}

const std::string& fontPack() {
    static const std::string pack = std::string(ResManagerCore::UIFolderPath) + "font.ab";
    return pack;
}

int registerFonts(FontRegistry& fonts, const std::string& subPath) {
    // The chains share their faces: each is unpacked once, when a glyph first needs it.
    auto unpacked = std::make_shared<std::map<std::string, std::weak_ptr<const std::vector<uint8_t>>>>();
    // The font registry is captured by reference, which is enough because it is used only while
    // this call runs. The face loaders below are kept by the chains and run later, so they capture
    // the pack, the file name and the shared map by value.
    return takeAssets({subPath}, "font", "font", [&fonts, unpacked](const std::string& subPath,
                                                                   const std::shared_ptr<Pack>& pack,
                                                                   const std::string& name, const PackAsset&) {
        // "CustomFont.ttf" names the chain "CustomFont": {"faces": ["fonts/NotoSans-Regular.ttf", ...]}
        const std::string chain = name.substr(0, name.rfind('.'));
        auto text = pack->readAsset(name);
        // A document that is absent or does not parse ends up as a value that is not an array. No
        // face is then found, and the chain is refused below by the same test as one whose files
        // are all missing.
        auto doc = text ? json::parse(*text, json::limits::FontChain) : std::nullopt;
        const Json& list = doc ? json::member(*doc, "faces") : Json();
        std::vector<std::string> files;
        std::vector<FontChain::LazyFace> faces;
        int found = 0;
        if (list.is_array()) {
            for (const Json& f : list) {
                const std::string file = json::asString(f);
                files.push_back(file);
                // A missing face keeps its place, so preferences still name the right one.
                if (!pack->hasIndexedPath(file)) {
                    faces.push_back({file, nullptr, {}});
                    continue;
                }
                ++found;
                faces.push_back({file, [pack, file, unpacked, subPath]() -> FontChain::Bytes {
                                     // The map holds weak pointers, so it never keeps a font in
                                     // memory by itself. While some chain still has the bytes they
                                     // are shared; once the last holder lets go, the next request
                                     // unpacks the file again. A file not seen before gets an
                                     // empty entry here, whose lock gives null.
                                     if (auto kept = (*unpacked)[file].lock()) return kept;
                                     std::string why;
                                     auto bytes = pack->readIndexedPath(file, &why);
                                     if (!bytes) {
                                         Log::error("[PackedContent] " + subPath + ": " + why);
                                         return nullptr;
                                     }
                                     auto out = std::make_shared<const std::vector<uint8_t>>(bytes->begin(), bytes->end());
                                     (*unpacked)[file] = out;
                                     return out;
                                 },
                                 pack->entryStamp(file)});
            }
        }
        // One readable face is enough: a chain that lists three files with one present is kept
        // with all three places, and one with none present is refused.
        if (found == 0) {
            Log::error("[PackedContent] " + subPath + ": font chain " + name + " has no readable face");
            return false;
        }
        // files and faces were filled in step, absent faces included, so a position worked out
        // from the file names points at the same face in the chain.
        fonts.setChain(chain, std::move(faces), FontRegistry::preferencesFor(files));
        return true;
    });
}

} // namespace sl::PackedContent
