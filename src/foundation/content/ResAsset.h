#pragma once
// One asset taken from a loaded pack: its bytes, and what a hook of a higher layer made of them
// (a parsed layout, a sprite atlas, a font, a sound). foundation knows none of those types; the
// layer that owns a type registers a hook for its asset type with ResManager::setAssetHook and
// reads the result back with as<T>().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class Pack;

struct ResAsset {
    std::string name;     // index name inside the pack
    std::string type;     // index type ("layout", "atlas", "font", "audio", "config", ...)
    std::string packPath; // sub-path of the pack it came from, as the caller gave it
    std::string entry;    // its path inside the pack ("common_atlas/atlas.json")
    std::string bytes;
    std::shared_ptr<void> native;
    std::shared_ptr<const Pack> pack; // keeps sprite files of an atlas readable

    template <class T> std::shared_ptr<T> as() const { return std::static_pointer_cast<T>(native); }

    // The folder of `entry` inside the pack ("common_atlas"), "" at the top.
    std::string entryFolder() const;
    // Another indexed file of the same pack by its path ("common_atlas/cell.svg"), for files
    // that name each other: an atlas and its sprites. nullopt when the pack does not index it.
    std::optional<std::vector<uint8_t>> readPackFile(std::string_view path) const;
};

using ResAssetPtr = std::shared_ptr<const ResAsset>;

// Turns an asset into the engine object of its type. Null (with a message) refuses the asset:
// for example a layout from a downloaded pack that names an unknown component.
using ResAssetHook = std::function<std::shared_ptr<void>(const ResAsset& asset, std::string* error)>;

} // namespace sl
