/*
 * Gets the content manifest, from the stored copy if it is current and else from the server, and
 * gives the same object to everyone who asked meanwhile. init() adds its caller to a waiting list,
 * and only the caller who finds that list empty does the work. The list is therefore also the mark
 * of a running fetch: each way the work can end must go through answerAll(), which empties it, or
 * later calls would wait forever.
 */
#include "progress/activities/download/ProjectVersion.h"

#include <vector>

#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/core/CoroutineProvider.h"
#include "progress/activities/download/DownloadHelper.h"
#include "progress/activities/download/HttpConstants.h"
#include "progress/profile/ProfileManager.h"
#include "platform/core/AppContext.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace sl {
namespace {
// Callers waiting for the fetch that runs; empty when none runs.
struct Waiting {
    std::vector<ProjectVersion::InitCallback> callers;
};
std::vector<ProjectVersion::InitCallback>& waiting() { return AppContext::current().get<Waiting>().callers; }

// The list is emptied before the first callback runs. A callback that calls init() again then
// starts a new round, and does not add to the vector being looped over.
void answerAll(const std::shared_ptr<ProjectVersion>& version, DownloadResult result, const std::string& error) {
    auto callers = std::move(waiting());
    waiting().clear();
    for (auto& cb : callers)
        if (cb) cb(version, result, error);
}
} // namespace

std::string ProjectVersion::remotePath() {
    return std::string(ResManagerCore::projectVersionPath) + ResManagerCore::projectVersionName;
}

std::string ProjectVersion::localPath() { return ResUtil::PersistDataPath() + remotePath(); }

void ProjectVersion::checkFolder() {
    // The download tree's own folders: a link in the place of either is replaced, not followed.
    files::ownFolders(ResUtil::PersistDataPath(), ResUtil::PersistDataPath() + ResManagerCore::projectVersionPath);
}

// Only bytes that are not a JSON object are refused. A missing or mistyped "md5" becomes "" and a
// missing "fileList" stays an empty object, so later code can use both without a test.
std::shared_ptr<ProjectVersion> ProjectVersion::parse(std::span<const uint8_t> bytes) {
    auto doc = json::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!doc || !doc->is_object()) return nullptr;
    auto v = std::make_shared<ProjectVersion>();
    v->app_version = static_cast<int>(json::asInt64(json::member(*doc, "app_version")));
    const Json& md5 = json::member(*doc, "md5");
    v->md5 = md5.is_string() ? md5.get<std::string>() : "";
    const Json& list = json::member(*doc, "fileList");
    if (list.is_object()) v->fileList = list;
    // Moved last, because md5 and list above refer into this document. The whole of it is kept so
    // that saveToLocal() also writes back the fields that are not read here.
    v->allJson = std::move(*doc);
    return v;
}

// Null stands both for no file and for a damaged one; init() tells them apart by asking whether
// the file exists.
std::shared_ptr<ProjectVersion> ProjectVersion::readFromLocal() {
    auto bytes = files::readBytes(localPath(), files::kMaxFileBytes, nullptr, files::Links::Refuse);
    if (!bytes) return nullptr;
    auto v = parse(*bytes);
    if (!v) Log::error("[ProjectVersion] the stored manifest is not JSON; it is fetched again");
    return v;
}

void ProjectVersion::deleteLocalData() { files::remove(localPath()); }

bool ProjectVersion::saveToLocal() const { return files::writeAtomic(localPath(), allJson.dump()); }

bool ProjectVersion::isNewestProjectVersion() const {
    return !md5.empty() && md5 == ProfileManager::Instance().projectVersionMd5;
}

void ProjectVersion::init(InitCallback callback) {
    checkFolder();
    // Read before the push below, after which the list is never empty. An empty callback is queued
    // too, since its place in the list marks the fetch as running; answerAll() skips it.
    const bool fetching = !waiting().empty();
    waiting().push_back(std::move(callback));
    if (fetching) return;

    if (auto local = readFromLocal()) {
        // An empty md5 names no edition: such a copy is never taken as the current one.
        if (local->isNewestProjectVersion()) {
            answerAll(local, DownloadResult::Succeed, "");
            return;
        }
        // The outdated copy goes before the fetch starts, so a failed fetch does not leave an old
        // edition behind.
        deleteLocalData();
    } else if (files::exists(localPath())) {
        // Reached when the file is there but could not be read or parsed.
        deleteLocalData();
    }
    const std::string name = remotePath();
    CoroutineProvider::Instance()->StartCoroutine(
        name, DownloadHelper::DownloadBuffer(HttpConstants::ResServerUrlBase() + name,
                                             [name](DownloadResult result, const std::vector<uint8_t>* bytes,
                                                    const std::string& error) {
                                                 // Reported before any caller is answered, since a
                                                 // callback may call init() again and start a routine
                                                 // under the same name.
                                                 CoroutineProvider::Instance()->OnCoroutineFinish(name);
                                                 if (result != DownloadResult::Succeed || !bytes) {
                                                     answerAll(nullptr, DownloadResult::Error, error);
                                                     return;
                                                 }
                                                 auto version = parse(*bytes);
                                                 if (!version) {
                                                     Log::error("[ProjectVersion] the manifest is not JSON");
                                                     answerAll(nullptr, DownloadResult::Error, "");
                                                     return;
                                                 }
                                                 // A copy that cannot be saved does not fail the
                                                 // request: the callers get the manifest from memory,
                                                 // and the cost is another fetch later.
                                                 if (!version->saveToLocal())
                                                     Log::error("[ProjectVersion] cannot keep a copy of the manifest");
                                                 answerAll(version, DownloadResult::Succeed, "");
                                             }));
}

} // namespace sl
