/*
 * Decides when a download run starts and who hears of its end. downloadAll obtains the manifest,
 * by a fetch or from the last one held, and checkLocalVersion then starts a task or queues the
 * caller in _followUp while a full one is running. When a task ends, taskEnded starts one shared
 * run for the queue and then informs the callers of the ended run.
 */
#include "progress/activities/download/DownloadManager.h"

#include "progress/activities/download/CommonDownloader.h"
#include "progress/activities/download/DownloaderTask.h"
#include "progress/activities/download/ProjectVersion.h"
#include "progress/profile/ProfileManager.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace sl {
namespace {
const std::string kLogin = "login";
} // namespace

void DownloadManager::downloadAll(DownloadEndCallback onDownloadEnd, DownloadProgressCallback onProgress, bool fromLogin) {
    Log::info("[DownloadManager] downloadAll -- ");
    // The held manifest is reused only for calls that do not come from login; a login call fetches
    // it again.
    if (!fromLogin && _projectVersion) {
        if (onProgress) onProgress(versionPercent);
        checkLocalVersion(std::move(onDownloadEnd), std::move(onProgress));
        return;
    }
    ProjectVersion::init([end = std::move(onDownloadEnd), progress = std::move(onProgress)](
                             std::shared_ptr<ProjectVersion> version, DownloadResult result, const std::string& error) {
        // Looked up again rather than captured, as release() may have ended the instance during
        // the fetch.
        DownloadManager& self = DownloadManager::Instance();
        // A failed fetch leaves the manifest held before in place.
        if (!version) {
            if (end) end(DownloadResult::Error, error);
            return;
        }
        self._projectVersion = version;
        if (!version->md5.empty()) ProfileManager::Instance().projectVersionMd5 = version->md5;
        if (progress) progress(self.versionPercent);
        self.checkLocalVersion(end, progress);
    });
}

void DownloadManager::checkLocalVersion(DownloadEndCallback onDownloadEnd, DownloadProgressCallback onProgress) {
    if (auto it = downloaderTaskMap.find(kLogin); it != downloaderTaskMap.end()) {
        if (it->second->IsFullDownload()) {
            // The running task's check list was made before this call: what it asks for now
            // (a new activity's pack) is fetched by a run of its own once this one ends.
            _followUp.emplace_back(std::move(onDownloadEnd), std::move(onProgress));
            return;
        }
        it->second->stop();
        downloaderTaskMap.erase(it);
    }
    Callers callers;
    callers.emplace_back(std::move(onDownloadEnd), std::move(onProgress));
    startTask(std::move(callers));
}

// Needs a manifest, which it dereferences. The first caller goes to the constructor and the rest
// are added, so one run can serve several.
void DownloadManager::startTask(Callers callers) {
    auto task = std::make_shared<DownloaderTask>(kLogin, callers.empty() ? nullptr : callers.front().first,
                                            callers.empty() ? nullptr : callers.front().second);
    for (size_t i = 1; i < callers.size(); ++i) task->addCallbacks(callers[i].first, callers[i].second);
    // Registered and marked as full before start(), so that an end reported from within start()
    // finds the task by name and later callers are queued.
    downloaderTaskMap[kLogin] = task;
    task->setFullDownload(true);
    task->addCommonCheck(*_projectVersion);
    task->start();
}

void DownloadManager::taskEnded(const std::string& name, Callers callers, DownloadResult result, const std::string& error) {
    if (auto it = downloaderTaskMap.find(name); it != downloaderTaskMap.end()) {
        // Freed at the next frame: the task's own code is still on the stack.
        MainThread::post([task = std::move(it->second)] {});
        downloaderTaskMap.erase(it);
    }
    Callers followUp = std::move(_followUp);
    // A moved-from vector has no guaranteed content, so it is cleared before a new run can queue
    // callers again.
    _followUp.clear();
    if (!followUp.empty() && _projectVersion) {
        Log::info("[DownloadManager] a follow-up run for " + std::to_string(followUp.size()) + " later caller(s)");
        for (auto& [end, progress] : followUp)
            if (progress) progress(versionPercent);
        // Starts before the ended callers are told. If B and C asked during A's run, their shared
        // run is in the map when A's callback fires, so a downloadAll from that callback is queued
        // instead of starting a task that this one would replace.
        startTask(std::move(followUp));
    }
    for (auto& [end, progress] : callers)
        if (end) end(result, error);
}

void DownloadManager::removeTask(const std::string& name) {
    if (auto it = downloaderTaskMap.find(name); it != downloaderTaskMap.end()) {
        it->second->stop();
        // The reference is kept until the posted function has run, so a task can be removed from
        // within its own code.
        MainThread::post([task = std::move(it->second)] {});
        downloaderTaskMap.erase(it);
    }
}

void DownloadManager::release() { Singleton<DownloadManager>::Release(); }

void DownloadManager::onFinish(DownloadResult result, const std::string& error, const DownloadEndCallback& onDownloadEnd,
                               const DownloadProgressCallback& onProgress) {
    // Progress reaches 1 only on success, and before the end callback.
    if (result == DownloadResult::Succeed && onProgress) onProgress(1.f);
    if (onDownloadEnd) onDownloadEnd(result, error);
}

void DownloadManager::setRemoteVersionMd5(const std::string& md5) {
    if (!md5.empty()) ProfileManager::Instance().projectVersionMd5 = md5;
}

} // namespace sl
