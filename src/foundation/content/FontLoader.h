#pragma once
// The cache of the two custom fonts, loaded from UI/font.ab when the loader is made. A missing
// font is registered as null, so the render layer falls back to its own font chain.
//
// A font asset ("CustomFont.ttf") is a font chain: {"faces": [paths of face files packed beside
// it, in fallback order]}; faceBytes turns it into the TTF bytes the render layer's chain takes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/content/ResAsset.h"
#include "foundation/core/SingletonPersistent.h"

namespace sl {

class FontLoader : public SingletonPersistent<FontLoader> {
public:
    static constexpr const char* mainFontName = "CustomFont";
    static constexpr const char* mainFontNameThin = "CustomFont_Thin";

    FontLoader() = default;
    std::string typeName() const override { return "FontLoader"; }
    // Never null: the scene-object singleton makes the loader on first use.
    static FontLoader& Instance() { return *SingletonPersistent<FontLoader>::Instance(); }
    static void Release() { DestroySelf(); }
    // Loads both fonts when the loader is made.
    void awake() override;
    ResAssetPtr getFont(const std::string& name) const;
    // The faces of a font asset in fallback order; a face the pack lacks is left out. An asset
    // that is not a chain is taken as one face of its own.
    static std::vector<std::vector<uint8_t>> faceBytes(const ResAsset& font);
    bool isRegistered(const std::string& name) const { return _loadedFonts.count(name) > 0; }

private:
    std::map<std::string, ResAssetPtr> _loadedFonts;
};

} // namespace sl
