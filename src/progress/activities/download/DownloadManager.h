#pragma once
// The content downloader: fetches (or reuses) the manifest, then runs the task "login" over
// every file of the post-card activities that needs it. At most one task runs; a call made
// while it runs is answered after a follow-up run that starts when it ends, so content asked
// for meanwhile (a new activity's pack) is fetched before its caller hears Succeed.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/Singleton.h"
#include "progress/activities/download/DownloadResult.h"

namespace sl {

class DownloaderTask;
class ProjectVersion;

class DownloadManager : public Singleton<DownloadManager> {
public:
    using Callers = std::vector<std::pair<DownloadEndCallback, DownloadProgressCallback>>;

    int timeout = 60;            // seconds per web request
    float versionPercent = 0.1f; // progress once the manifest is in hand
    int maxTries = 3;            // per file and run
    float retryDelay = 5.f;      // seconds of game time before the first retry; grows by this much

    void downloadAll(DownloadEndCallback onDownloadEnd, DownloadProgressCallback onProgress, bool fromLogin);
    std::shared_ptr<ProjectVersion> getProjectVersion() const { return _projectVersion; }
    void removeTask(const std::string& name);
    static void release();

    void onFinish(DownloadResult result, const std::string& error, const DownloadEndCallback& onDownloadEnd,
                  const DownloadProgressCallback& onProgress);
    void setRemoteVersionMd5(const std::string& md5);
    bool checkDownloadOpen() const { return true; }

    bool hasTask(const std::string& name) const { return downloaderTaskMap.count(name) > 0; }
    // A task calls this once, when it ends; its callers are told here.
    void taskEnded(const std::string& name, Callers callers, DownloadResult result, const std::string& error);

private:
    friend class Singleton<DownloadManager>;
    DownloadManager() = default;
    void checkLocalVersion(DownloadEndCallback onDownloadEnd, DownloadProgressCallback onProgress);
    void startTask(Callers callers);

    std::shared_ptr<ProjectVersion> _projectVersion;
    std::map<std::string, std::shared_ptr<DownloaderTask>> downloaderTaskMap;
    Callers _followUp; // callers that came while the task ran
};

} // namespace sl
