/*
 * Loads the two custom fonts once, in awake, and serves them by name from a map. faceBytes is
 * independent of that map: it works on the font asset it is given and reads the face files from
 * that asset's own pack.
 */
#include "foundation/content/FontLoader.h"

#include "foundation/content/ResManager.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace sl {

void FontLoader::awake() {
    SingletonPersistent<FontLoader>::awake();
    if (!isAlive()) return; // a second copy, destroyed at once
    for (const char* name : {mainFontName, mainFontNameThin})
        _loadedFonts[name] = ResManager::Instance().LoadFont("font", name);
}

ResAssetPtr FontLoader::getFont(const std::string& name) const {
    auto it = _loadedFonts.find(name);
    return it == _loadedFonts.end() ? nullptr : it->second;
}

std::vector<std::vector<uint8_t>> FontLoader::faceBytes(const ResAsset& font) {
    std::vector<std::vector<uint8_t>> faces;
    auto chain = json::parse(font.bytes, json::limits::FontChain);
    // A raw font file does not parse as a JSON object, so its bytes become the single face; an
    // empty asset gives none.
    if (!chain || !chain->is_object()) {
        if (!font.bytes.empty()) faces.emplace_back(font.bytes.begin(), font.bytes.end());
        return faces;
    }
    const Json& list = json::member(*chain, "faces");
    if (!list.is_array()) return faces;
    for (const auto& path : list) {
        auto bytes = path.is_string() ? font.readPackFile(path.get<std::string>()) : std::nullopt;
        // A skipped face moves the later ones up, so positions in the result may differ from those
        // in the list.
        if (bytes && !bytes->empty()) faces.push_back(std::move(*bytes));
        else Log::warning("[FontLoader] " + font.name + ": face " + path.dump() + " is not in " + font.packPath);
    }
    return faces;
}

} // namespace sl
