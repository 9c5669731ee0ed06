/*
 * Takes one run from the version checks through the downloads to the installation. start() works
 * through the check queue and _download() through the download queue, one batch at a time; each
 * passes a callback that calls it again, so the chain moves on only when a batch has answered.
 * What the run gathers on the way is shared state: the files found in staging, the files verified,
 * the first-to-last progress count and the last error. onDownloadFinish() turns it into installed
 * files and a saved record, and end() passes the callers to the manager with the result.
 */
#include "progress/activities/download/DownloaderTask.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/content/ResUtil.h"
#include "progress/activities/download/CommonDownloader.h"
#include "progress/activities/download/DownloadManager.h"
#include "progress/activities/download/ProjectVersion.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace sl {
namespace fs = std::filesystem;

DownloaderTask::DownloaderTask(std::string name, DownloadEndCallback downloadEndCB, DownloadProgressCallback progressCB)
    : taskName(std::move(name)), tempPath(taskName + "_temp/") {
    _callers.emplace_back(std::move(downloadEndCB), std::move(progressCB));
    _versionPercent = DownloadManager::Instance().versionPercent;
    _localVersion = LocalVersion::readFromLocal();
    // The record holds a plain pointer back to this task. It stays good because the task owns the
    // record and cannot be copied.
    _localVersion.setTaskController(this);
}

DownloaderTask::~DownloaderTask() = default;

void DownloaderTask::addCallbacks(DownloadEndCallback end, DownloadProgressCallback progress) {
    _callers.emplace_back(std::move(end), std::move(progress));
}

void DownloaderTask::addCommonCheck(const ProjectVersion& manifest) {
    auto downloader = std::make_shared<CommonDownloader>();
    downloader->init(this, manifest);
    checkQueue.push_back(std::move(downloader));
}

// With two batches, the first call checks the first batch, its callback checks the second, and the
// callback of that one finds the queue empty and goes on to startDownload().
void DownloaderTask::start() {
    if (checkQueue.empty()) {
        startDownload();
        return;
    }
    _commonDownloader = checkQueue.front();
    checkQueue.pop_front();
    // Queued before the check begins: the callback of the last check leads straight to
    // startDownload(), which must find this batch in the queue.
    downloadQueue.push_back(_commonDownloader);
    _commonDownloader->checkVersion([this] { start(); });
}

void DownloaderTask::startDownload() {
    downloadIndex = 0;
    totalCount = 0;
    for (const auto& d : downloadQueue) totalCount += d->totalCount;
    // With nothing to fetch the staging folder is not scanned, but the run still ends through
    // onDownloadFinish(), which deletes that folder and reports full progress.
    if (totalCount == 0) {
        downloadQueue.clear();
        onDownloadFinish();
        return;
    }
    checkTemp();
    _download();
}

// Hashes what an earlier run left in staging so that hasDownloaded() can match it. Keys are
// relative to the staging folder and use forward slashes: a file b.png in its subfolder a is kept
// as "a/b.png", the form that install() appends to the same folder.
void DownloaderTask::checkTemp() {
    const fs::path staging = ResUtil::PersistDataPath() + tempPath;
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link standing where the folder should be does
    // not pass as a directory and is not walked.
    if (!fs::is_directory(fs::symlink_status(staging, ec))) {
        files::ownFolders(ResUtil::PersistDataPath(), staging);
        return;
    }
    files::ownFolders(ResUtil::PersistDataPath(), staging);
    // Files to drop are collected first and removed after the walk, so the tree does not change
    // under the iterator.
    std::vector<fs::path> stale;
    for (fs::recursive_directory_iterator it(staging, ec), endIt; !ec && it != endIt; it.increment(ec)) {
        // A link is not ours to read (it may point at a device that never ends): it goes.
        if (it->is_symlink(ec)) {
            stale.push_back(it->path());
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        const std::string rel = fs::relative(it->path(), staging, ec).generic_string();
        std::string md5;
        try {
            md5 = ResUtil::Md5file(it->path().string());
        } catch (const std::exception& e) {
            Log::error("[DownloaderTask] cannot read the staged " + rel + "; it is fetched again");
            stale.push_back(it->path());
            continue;
        }
        downloadedMap[rel] = md5;
    }
    for (const auto& p : stale) fs::remove(p, ec);
}

void DownloaderTask::_download() {
    if (downloadQueue.empty()) {
        onDownloadFinish();
        return;
    }
    _commonDownloader = downloadQueue.front();
    downloadQueue.pop_front();
    _commonDownloader->startDownload([this](bool ok, const std::string& error) {
        if (!ok) {
            // A failed batch does not stop the ones behind it. The run ends as an error later,
            // with the text of the last batch that failed.
            _failed = true;
            _error = error;
        }
        _download();
    });
}

// Without the test for an empty md5, two empty strings would count as a match.
bool DownloaderTask::hasDownloaded(const std::string& filePath, const std::string& md5) const {
    auto it = downloadedMap.find(filePath);
    return !md5.empty() && it != downloadedMap.end() && it->second == md5;
}

void DownloaderTask::markVerified(const std::string& group, const std::string& filePath, const std::string& md5) {
    _verified.push_back({group, filePath, md5});
}

void DownloaderTask::updateDownloadIndex() {
    ++downloadIndex;
    // The manifest's share comes first and the files fill the rest: with 0.1 for the manifest and
    // 2 of 4 files done, this gives 0.1 + 0.5 * 0.9 = 0.55. The cap of 0.99 leaves 1 to
    // onDownloadFinish(), after the installation.
    if (totalCount > 0)
        onProgress(std::min(0.99f, _versionPercent + static_cast<float>(downloadIndex) / totalCount * (1.f - _versionPercent)));
}

void DownloaderTask::onProgress(float value) {
    for (const auto& [end, progress] : _callers)
        if (progress) progress(value);
}

void DownloaderTask::updateLocalVersion(const std::string& group, const std::string& filePath, const std::string& md5) {
    // An unchanged entry leaves localVersionUpdate as it is, so a run that changes nothing does
    // not rewrite the record.
    if (_localVersion.isSameMd5(group, filePath, md5)) return;
    _localVersion.setNewValue(group, filePath, md5);
    localVersionUpdate = true;
}

// Works in two passes: every file is first copied to its target's name plus ".part", and only when
// all copies exist are they renamed. The copy sits in the target's own folder so that the rename
// stays within one file system.
bool DownloaderTask::install(std::string* error) {
    const std::string root = ResUtil::PersistDataPath();
    std::vector<std::pair<fs::path, fs::path>> ready; // copy beside the target -> target
    std::error_code ec;
    for (const auto& v : _verified) {
        const fs::path src = root + tempPath + v.filePath, dest = root + v.filePath;
        fs::path side = dest;
        side += ".part";
        if (!files::ownFolders(root, dest.parent_path())) ec = std::make_error_code(std::errc::not_a_directory);
        else if (!files::copyFile(src, side)) ec = std::make_error_code(std::errc::io_error);
        // ec is clear when each round begins, since any error returns from here; the two helpers
        // above report only true or false, so their failure is turned into a code by hand.
        if (ec) {
            *error = "cannot install " + v.filePath + ": " + ec.message();
            Log::error("[DownloaderTask] " + *error + "; the installed content stays as it was");
            std::error_code ignore;
            fs::remove(side, ignore);
            for (const auto& [s, d] : ready) fs::remove(s, ignore);
            return false;
        }
        ready.emplace_back(side, dest);
    }
    for (const auto& [side, dest] : ready) {
        fs::rename(side, dest, ec);
        if (ec) {
            *error = "cannot install " + dest.string() + ": " + ec.message();
            Log::error("[DownloaderTask] " + *error);
            return false;
        }
    }
    return true;
}

// The order matters: files go into place before the record names their md5, and staging is deleted
// only after the record is saved. A stop in between leaves files that are checked again, not a
// record of files that are absent.
void DownloaderTask::onDownloadFinish() {
    std::string error;
    if (!_verified.empty() && !install(&error)) {
        // The staged files stay: the next run finds them verified and does not fetch them again.
        end(DownloadResult::Error, error);
        return;
    }
    for (const auto& v : _verified) updateLocalVersion(v.group, v.filePath, v.md5);
    if (localVersionUpdate && !_localVersion.saveToLocal()) {
        end(DownloadResult::Error, "cannot write " + LocalVersion::localPath());
        return;
    }
    std::error_code ec;
    fs::remove_all(ResUtil::PersistDataPath() + tempPath, ec);
    // Tested only after the installation, so the files that were verified are kept and recorded
    // even when another batch failed.
    if (_failed) {
        end(DownloadResult::Error, _error);
        return;
    }
    onProgress(1.f);
    const std::string name = taskName; // end() hands this task back to the manager
    end(DownloadResult::Succeed, "");
    Log::info("[DownloaderTask] finish : " + name);
}

// Only the first call counts, so the callers are handed over once. The task may be gone when
// taskEnded() returns, so its members must not be used after that.
void DownloaderTask::end(DownloadResult result, const std::string& error) {
    if (_ended) return;
    _ended = true;
    if (result != DownloadResult::Succeed) Log::error("[DownloaderTask] " + taskName + " ended with an error: " + error);
    auto callers = std::move(_callers);
    _callers.clear();
    // The manager drops this task (and may start a follow-up run) before anyone is told.
    DownloadManager::Instance().taskEnded(taskName, std::move(callers), result, error);
}

// The current batch needs its own call because _download() has already taken it off the queue.
// During a check it is still in downloadQueue as well and gets stop() twice. The callers are not
// answered from here.
void DownloaderTask::stop() {
    for (auto& q : {&checkQueue, &downloadQueue})
        for (auto& d : *q) d->stop();
    if (_commonDownloader) _commonDownloader->stop();
}

} // namespace sl
