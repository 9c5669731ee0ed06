// Config tables: text assets of Config/configs.ab, and JSON files the content downloader writes
// into the download root's Config/ folder.
#include <algorithm>

#include "foundation/content/EncryptUtil.h"
#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace sl {
namespace {

// Config names become file names in the download root.
bool safeConfigName(const std::string& configName) {
    if (files::isSafeName(configName)) return true;
    Log::error("[ResManager] refused config name from outside the content roots: " + configName);
    return false;
}

// Gives the parsed document, or nothing after logging the parser's message. The second argument
// only labels that log line, so pass something that identifies the table.
std::optional<Json> parseConfig(const std::string& text, const std::string& where) {
    std::string err;
    auto doc = json::parse(text, json::limits::ConfigTable, &err);
    if (!doc) Log::error("[ResManager] " + where + " is not valid JSON: " + err);
    return doc;
}

} // namespace

std::optional<Json> ResManagerCore::LoadJsonConfig(const std::string& configName) {
    const std::string subPath = std::string(ConfigFolderPath) + ConfigsABName + ABPattern;
    // The key works out as "Config/configs.ab". The same string must go to assetOf below, because
    // the registry finds a pack by its exact sub-path.
    auto pack = LoadAssetsFromAB(subPath, ConfigsABName, false, false);
    Log::info("[ResManager] LoadJsonConfig(): load json ab from streaming path, ab=" + subPath +
              ", configName=" + configName);
    if (!pack) return std::nullopt;
    auto asset = assetOf(subPath, configName);
    if (!asset) return std::nullopt;
    const auto& list = encryptConfigList();
    // Only tables named in encryptConfigList are enciphered, and the match is exact, including
    // letter case. Decryption has to come before parsing.
    const bool enciphered = std::find(list.begin(), list.end(), configName) != list.end();
    return parseConfig(enciphered ? EncryptUtil::Decrypt(asset->bytes) : asset->bytes, subPath + ":" + configName);
}

std::optional<Json> ResManagerCore::LoadJsonFromDownload(const std::string& configName) {
    // A refused name ends here with no result and does not fall back to the packaged table.
    if (!safeConfigName(configName)) return std::nullopt;
    const std::string rel = std::string(ConfigFolderPath) + configName + ".json";
    const std::string path = ResUtil::PersistDataPath() + rel;
    if (files::exists(path)) {
        std::string why;
        if (auto text = files::readText(path, json::limits::ConfigTable.maxBytes, &why)) {
            Log::info("[ResManager] LoadJsonConfig(): load json from persistent path: " + rel);
            // Only a document that parsed is returned. A failed parse drops through to the
            // packaged table below.
            if (auto doc = parseConfig(*text, path)) return doc;
        } else if (!why.empty()) {
            Log::error("[ResManager] " + why + "; the packaged table is used");
        }
        // A damaged download must not hide the packaged table.
    }
    // Reached when the download is missing, unreadable or malformed.
    return LoadJsonConfig(configName);
}

void ResManagerCore::SaveJsonConfig(const std::string& configName, const Json* jsonNode) {
    // A null pointer or a JSON null leaves an already saved table as it is.
    if (!jsonNode || jsonNode->is_null()) return;
    if (!safeConfigName(configName)) return;
    const std::string text = jsonNode->dump();
    Log::info("[ResManager] SaveJsonConfig(): configName=" + configName + ", txt=" + text);
    if (text.empty()) return;
    // For "shop" this is Config/shop.json under the download root, the path LoadJsonFromDownload
    // tries first, so a saved table overrides the packaged one.
    files::writeAtomic(ResUtil::PersistDataPath() + ConfigFolderPath + configName + ".json", text);
}

// Packaged tables are not touched. Once the folder is gone, LoadJsonFromDownload answers from the
// pack again.
void ResManagerCore::DeleteAllConfigs() { files::remove(ResUtil::PersistDataPath() + ConfigFolderPath); }

} // namespace sl
