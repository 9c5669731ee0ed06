#pragma once
// The game's sprites and clip sets, read from the packs in the packaged data folder, so that an
// installed game needs nothing of the source tree. Pack atlases become the engine's sprite
// atlases (registered by name for layouts) and pack clip sets the animator controllers that
// layouts name.
#include <string>
#include <vector>

namespace sl {
class FontRegistry;
}

namespace sl::PackedContent {

// Turns pack assets of type "atlas" into sprite atlases whose sprites are read from the same pack.
void installAssetHooks();

// The packs that carry the built-in atlases and clip sets, as sub-paths of the data folder.
const std::vector<std::string>& atlasPacks();
const std::vector<std::string>& clipPacks();

// Registers every atlas of `packs` with the atlas registry; a pack that is missing or broken is
// logged and skipped. Returns how many atlases were registered.
int registerAtlases(const std::vector<std::string>& packs = atlasPacks());
// Adds every clip set of `packs` to the clip library, the same way.
int registerClipSets(const std::vector<std::string>& packs = clipPacks());

// The pack of the font chains ("CustomFont", "CustomFont_Thin") and their faces.
const std::string& fontPack();
// Sets every chain of the font pack whose faces can be read; returns how many chains were set.
int registerFonts(FontRegistry& fonts, const std::string& pack = fontPack());

} // namespace sl::PackedContent
