#include "foundation/content/FontLoader.h"

#include "foundation/content/ResManager.h"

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

} // namespace sl
