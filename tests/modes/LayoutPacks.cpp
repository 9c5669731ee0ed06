/*
 * Turns layout JSON files of the source tree into pack files under a test's data folder. Folders
 * come from uiLayoutFolders, readLayouts groups their files by packOf into a LayoutSet, and
 * writeLayoutPacks writes one pack file per entry. A caller may also fill a LayoutSet itself and
 * go straight to the writing step. The English text table goes into a pack of its own, which has
 * to be there before useEnglishLightMode resets the texts.
 */
#include "LayoutPacks.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "foundation/look/ThemeManager.h"
#include "foundation/text/LocaleManager.h"
#include "platform/core/Json.h"
#include "platform/res/PackWriter.h"

namespace sl::test {

namespace {
const std::filesystem::path kSource = SUMLACE_SOURCE_DIR;
}

// Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string, not
// an error.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string packOf(const std::filesystem::path& dir) {
    const auto marker = dir / "_pack.json";
    if (std::filesystem::exists(marker)) return json::getString(Json::parse(readFile(marker)), "pack", "");
    std::string folder = dir.filename().string();
    // Takes unsigned char because tolower is undefined for most negative values. A folder Home
    // without a marker gives UI/home.ab.
    std::transform(folder.begin(), folder.end(), folder.begin(), [](unsigned char c) { return std::tolower(c); });
    return "UI/" + folder + ".ab";
}

std::vector<std::filesystem::path> uiLayoutFolders() {
    std::vector<std::filesystem::path> dirs;
    for (const auto& d : std::filesystem::directory_iterator(kSource / "assets/layouts/ui"))
        if (d.is_directory()) dirs.push_back(d.path());
    return dirs;
}

LayoutSet readLayouts(const std::vector<std::filesystem::path>& folders) {
    LayoutSet packs;
    // Folders with the same pack merge, and a layout name that occurs twice in it keeps the text
    // read last. A folder without layouts adds no pack.
    for (const auto& dir : folders)
        for (const auto& f : std::filesystem::directory_iterator(dir))
            if (f.path().extension() == ".json" && f.path().stem() != "_pack")
                packs[packOf(dir)][f.path().stem().string()] = readFile(f.path());
    return packs;
}

bool writeLayoutPacks(const std::filesystem::path& dataDir, const LayoutSet& packs, std::string* err) {
    for (const auto& [pack, items] : packs) {
        // The writer is named after the file stem: UI/home.ab gives home.
        PackWriter w(std::filesystem::path(pack).stem().string());
        for (const auto& [name, text] : items) w.addAsset(name, "layout", name + ".json", text);
        std::filesystem::create_directories((dataDir / pack).parent_path());
        // Stops at the first failure; packs written before it stay on disk.
        if (!w.write(dataDir / pack, err)) return false;
    }
    return true;
}

bool writeLayoutPacks(const std::filesystem::path& dataDir, const std::vector<std::filesystem::path>& folders,
                      std::string* err) {
    return writeLayoutPacks(dataDir, readLayouts(folders), err);
}

bool writeConfigPack(const std::filesystem::path& dataDir, std::string* err) {
    PackWriter config("configs");
    config.addAsset("locale_en", "config", "config/locale_en.json", readFile(kSource / "assets/text/locale_en.json"));
    std::filesystem::create_directories(dataDir / "Config");
    return config.write(dataDir / "Config/configs.ab", err);
}

void useEnglishLightMode() {
    LocaleManager::Instance().SetLanguage(LocaleManager::English);
    LocaleManager::Instance().ResetTexts();
    ThemeManager::Instance().changeTheme(Theme::LightMode);
}

} // namespace sl::test
