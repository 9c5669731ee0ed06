/*
 * Loads, queries and saves the JSON record that tells which md5 is installed for each file. A
 * missing or unreadable record becomes an empty one, so lookups fail and files count as new.
 * Changes stay in memory until saveToLocal() is called.
 */
#include "progress/activities/download/LocalVersion.h"

#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace sl {

std::string LocalVersion::localPath() {
    return ResUtil::PersistDataPath() + ResManagerCore::projectVersionPath + ResManagerCore::localVersionName;
}

LocalVersion LocalVersion::parse(std::span<const uint8_t> bytes) {
    LocalVersion v;
    auto doc = json::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Only an object is accepted, which keeps versionJson an object for the lookups and for
    // setNewValue().
    if (doc && doc->is_object()) v.versionJson = std::move(*doc);
    else Log::error("[LocalVersion] the record of installed content is not JSON; every file counts as new");
    return v;
}

LocalVersion LocalVersion::readFromLocal() {
    auto bytes = files::readBytes(localPath(), files::kMaxFileBytes, nullptr, files::Links::Refuse);
    return bytes ? parse(*bytes) : LocalVersion();
}

bool LocalVersion::isSameMd5(const std::string& group, const std::string& filePath, const std::string& md5) const {
    const Json& g = json::member(versionJson, group);
    const Json& v = json::member(g, filePath);
    // An entry that is not a string counts as different, so damage to one entry affects that file
    // alone.
    return v.is_string() && v.get<std::string>() == md5;
}

void LocalVersion::setNewValue(const std::string& group, const std::string& filePath, const std::string& md5) {
    // Indexing a missing group creates it as null; this turns a null or any other wrong value into
    // an object before the path is set in it.
    if (!versionJson[group].is_object()) versionJson[group] = Json::object();
    versionJson[group][filePath] = md5;
}

std::string LocalVersion::getFileMd5(const std::string& group, const std::string& filePath) const {
    const Json& v = json::member(json::member(versionJson, group), filePath);
    return v.is_string() ? v.get<std::string>() : "";
}

bool LocalVersion::saveToLocal() const { return files::writeAtomic(localPath(), versionJson.dump()); }

} // namespace sl
