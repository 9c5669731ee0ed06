#pragma once
// One batch of files of a download task: the check list (an activity pack per activity that
// wants its content, and the activity text table of the current language), the download list
// (the files whose md5 differs from the record) and the file loop over it.
//
// A file counts only once its md5 matches the manifest; a failing file is tried a few times with
// a growing delay and then given up (the task ends with Error, installing what verified).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/Timers.h"

namespace sl {

class DownloaderTask;
class ProjectVersion;

class CommonDownloader {
public:
    struct DownloadItem {
        std::string group;
        std::string filePath;
        std::optional<std::string> md5; // absent: the manifest does not list the path
        bool needDownload = true;
    };
    // ok false: some file was given up; error names the last failure.
    using BatchCallback = std::function<void(bool ok, const std::string& error)>;

    virtual ~CommonDownloader();

    int downloadIndex = 0;
    int totalCount = 0;
    std::vector<DownloadItem> checkList;
    std::vector<DownloadItem> downloadList;
    DownloaderTask* taskController = nullptr;
    std::string downloadingName;
    bool stopFlag = false;
    const std::string activityGroup = "Activity";
    const std::string configGroup = "Config";

    virtual void init(DownloaderTask* task, const ProjectVersion& manifest);
    virtual void checkVersion(const std::function<void()>& callback);
    virtual void startDownload(BatchCallback callback);
    virtual void downloadOver(const BatchCallback& callback);

    // Stops the running file routine and any retry; nothing calls back afterwards.
    void stop();

    // A relative path from outside input fit to use under the download root and the base
    // address: group + "/" + one plain file name. Refused paths are logged.
    static bool isSafeItemPath(const std::string& group, const std::string& filePath);

private:
    void _download();
    void downloadCurrent();
    void handleDownloadError(const std::string& error);
    void next();

    BatchCallback _callback;
    int _tries = 0;
    bool _failed = false;
    std::string _lastError;
    TimerHandle _retry;
};

} // namespace sl
