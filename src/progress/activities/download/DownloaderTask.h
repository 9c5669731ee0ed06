#pragma once
// One named download run ("login"): its batches are checked against the record of installed
// content, their files fetched into the staging folder (taskName + "_temp/" under the download
// root), and at the end the files verified in this run are installed together: copied beside
// their targets, then renamed into place, so a failed copy leaves the installed content as it
// was. Whatever else is staged is deleted, never installed.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "progress/activities/download/DownloadResult.h"
#include "progress/activities/download/LocalVersion.h"

namespace sl {

class CommonDownloader;
class ProjectVersion;

class DownloaderTask {
public:
    DownloaderTask(std::string taskName, DownloadEndCallback downloadEndCB, DownloadProgressCallback progressCB);
    ~DownloaderTask();
    DownloaderTask(const DownloaderTask&) = delete;
    DownloaderTask& operator=(const DownloaderTask&) = delete;

    int downloadIndex = 0;
    int totalCount = 0;
    std::deque<std::shared_ptr<CommonDownloader>> checkQueue, downloadQueue;
    // Files already in the staging folder: relative path -> md5.
    std::map<std::string, std::string> downloadedMap;
    bool localVersionUpdate = false;
    std::string taskName;
    float _versionPercent = 0.1f;
    std::string tempPath;

    bool IsSilent() const { return _isSilent; }
    bool IsFullDownload() const { return _isFullDownload; }
    void setFullDownload(bool full) { _isFullDownload = full; }

    void addCallbacks(DownloadEndCallback end, DownloadProgressCallback progress);
    void addCommonCheck(const ProjectVersion& manifest);
    void start();
    void startDownload();
    void onDownloadFinish();
    void updateDownloadIndex();
    // True when the staging folder holds the path with exactly this (non-empty) md5.
    bool hasDownloaded(const std::string& filePath, const std::string& md5) const;
    // A file staged and verified in this run, installed at the end.
    void markVerified(const std::string& group, const std::string& filePath, const std::string& md5);
    void stop();

    const std::string& getTaskName() const { return taskName; }
    LocalVersion& getLocalVersion() { return _localVersion; }
    void updateLocalVersion(const std::string& group, const std::string& filePath, const std::string& md5);
    void onProgress(float value);

private:
    void checkTemp();
    void _download();
    // Installs the verified files; false (logged) when a copy failed and nothing was installed.
    bool install(std::string* error);
    void end(DownloadResult result, const std::string& error);

    struct Verified {
        std::string group, filePath, md5;
    };
    std::vector<std::pair<DownloadEndCallback, DownloadProgressCallback>> _callers;
    std::vector<Verified> _verified;
    std::shared_ptr<CommonDownloader> _commonDownloader;
    LocalVersion _localVersion;
    bool _isSilent = true;
    bool _isFullDownload = false;
    bool _failed = false;
    bool _ended = false;
    std::string _error;
};

} // namespace sl
