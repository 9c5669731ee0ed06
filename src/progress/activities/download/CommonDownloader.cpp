/*
 * Works through one batch of files, one at a time. init gathers the candidates, checkVersion keeps
 * those that differ from the local record, and startDownload walks the result; they must run in
 * this order, since each fills what the next one reads. _download is the hub of the loop: a
 * finished file, a retry and a given-up file all come back to it, and it reports through
 * downloadOver once the index reaches totalCount. stopFlag is tested wherever control returns from
 * a timer or a file routine.
 */
#include "progress/activities/download/CommonDownloader.h"

#include <algorithm>
#include <cctype>

#include "foundation/content/ResUtil.h"
#include "foundation/core/CoroutineProvider.h"
#include "foundation/text/LocaleManager.h"
#include "progress/activities/ActivityManager.h"
#include "progress/activities/download/DownloadHelper.h"
#include "progress/activities/download/DownloadManager.h"
#include "progress/activities/download/DownloaderTask.h"
#include "progress/activities/download/HttpConstants.h"
#include "progress/activities/download/ProjectVersion.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace sl {
namespace {
// Keeps three cases apart: nullopt when the manifest lacks the path, an empty string when its
// entry is not a string, and otherwise the sum in lower case. checkVersion skips the first and
// puts the second on the download list.
std::optional<std::string> md5Of(const Json& group, const std::string& path) {
    const Json& v = json::member(group, path);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) return std::string();
    // Hex digits in either case name the same sum; ours are lower case, as is every record.
    std::string md5 = v.get<std::string>();
    std::transform(md5.begin(), md5.end(), md5.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return md5;
}

} // namespace

// The retry's lambda captures this, so it must not fire after destruction.
CommonDownloader::~CommonDownloader() { _retry.cancel(); }

bool CommonDownloader::isSafeItemPath(const std::string& group, const std::string& filePath) {
    const std::string prefix = group + "/";
    // With the group "Activity", "Activity/spring.ab" passes. "Activity/" leaves no name, and
    // "Activity/a/b.ab" has a second separator, so both are refused.
    const bool shaped = filePath.size() > prefix.size() && filePath.compare(0, prefix.size(), prefix) == 0 &&
                        filePath.find_first_of("/\\", prefix.size()) == std::string::npos;
    const std::string name = shaped ? filePath.substr(prefix.size()) : "";
    // "." and ".." need their own test, because the character set below allows dots.
    const bool plain = shaped && name != "." && name != ".." &&
                       std::all_of(name.begin(), name.end(), [](unsigned char c) {
                           // The parameter is unsigned char because isalnum is undefined for the
                           // negative values a plain char can hold.
                           return std::isalnum(c) || c == '_' || c == '-' || c == '.';
                       });
    if (plain && files::joinInside(ResUtil::PersistDataPath(), filePath)) return true;
    Log::error("[CommonDownloader] refused the path " + filePath);
    return false;
}

void CommonDownloader::init(DownloaderTask* task, const ProjectVersion& manifest) {
    taskController = task;
    const Json& fileList = manifest.getFileList();
    if (fileList.contains(activityGroup)) {
        const Json& group = fileList[activityGroup];
        for (const auto& [id, activity] : ActivityManager::Instance().getActivityMap()) {
            if (!activity->needDownload()) continue;
            const std::string path = activity->getResPath();
            if (!isSafeItemPath(activity->getDownloadGroup(), path)) continue;
            // A path the manifest lacks still enters the list, without a sum, so that checkVersion
            // can log it.
            checkList.push_back({activity->getDownloadGroup(), path, md5Of(group, path)});
        }
    }
    if (fileList.contains(configGroup)) {
        // The language is read at this moment; a later change does not alter the batch.
        const std::string path = configGroup + "/activity_" + LocaleManager::Instance().CurrentLanguageName() + ".json";
        if (isSafeItemPath(configGroup, path)) checkList.push_back({configGroup, path, md5Of(fileList[configGroup], path)});
    }
}

void CommonDownloader::checkVersion(const std::function<void()>& callback) {
    downloadList.clear();
    for (auto& item : checkList) {
        if (!item.md5) {
            // Fetching a file the manifest does not know could never verify it.
            Log::warning("[CommonDownloader] not in the manifest, skipped: " + item.filePath);
            item.needDownload = false;
            continue;
        }
        // An empty sum does not count as equal, so such a file is downloaded even when isSameMd5
        // agrees.
        if (taskController->getLocalVersion().isSameMd5(item.group, item.filePath, *item.md5) && !item.md5->empty()) {
            item.needDownload = false;
            continue;
        }
        downloadList.push_back(item);
    }
    // This count bounds the loop, so checkVersion has to run before startDownload.
    totalCount = static_cast<int>(downloadList.size());
    if (callback) callback();
}

void CommonDownloader::startDownload(BatchCallback callback) {
    _callback = std::move(callback);
    downloadIndex = 0;
    _tries = 0;
    _download();
}

void CommonDownloader::_download() {
    if (stopFlag) return;
    // An empty download list ends here at once, as 0 >= 0.
    if (downloadIndex >= totalCount) {
        downloadOver(_callback);
        return;
    }
    downloadCurrent();
}

void CommonDownloader::downloadCurrent() {
    DownloaderTask& task = *taskController;
    const DownloadItem& item = downloadList[downloadIndex];
    const std::string md5 = item.md5.value_or("");
    // When the task already has the file with this sum, it is marked verified and no request is
    // made.
    if (task.hasDownloaded(item.filePath, md5)) {
        task.markVerified(item.group, item.filePath, md5);
        next();
        return;
    }
    downloadingName = task.getTaskName() + "_" + item.filePath;
    const std::string dest = ResUtil::PersistDataPath() + task.tempPath + item.filePath;
    // The lambda needs its own copy, since downloadingName changes when the next file starts. item
    // is captured by value for the same reason: the reference follows the list, not the routine.
    const std::string name = downloadingName;
    // Every folder on the way is the data folder's own: a link there would take the file elsewhere.
    if (!files::ownFolders(ResUtil::PersistDataPath(), std::filesystem::path(dest).parent_path())) {
        handleDownloadError("Download " + item.filePath + " with error : cannot make its folder");
        return;
    }
    CoroutineProvider::Instance()->StartCoroutine(
        name, DownloadHelper::DownloadFile(HttpConstants::ResServerUrlBase() + item.filePath, dest,
                                           [this, name, dest, item](DownloadResult result, const std::string& error) {
                                               // Comes first because the steps below can start the
                                               // next file's routine from inside this callback.
                                               CoroutineProvider::Instance()->OnCoroutineFinish(name);
                                               if (stopFlag) return;
                                               if (result != DownloadResult::Succeed) {
                                                   handleDownloadError(error);
                                                   return;
                                               }
                                               std::string got;
                                               try {
                                                   // An exception while reading is turned into an
                                                   // ordinary failure, so it takes the same retry path
                                                   // as a failed request.
                                                   got = ResUtil::Md5file(dest);
                                               } catch (const std::exception& e) {
                                                   handleDownloadError("cannot read " + item.filePath);
                                                   return;
                                               }
                                               const std::string want = item.md5.value_or("");
                                               if (!want.empty() && got != want) {
                                                   // Removed so that the wrong bytes do not stay in the
                                                   // temporary folder.
                                                   files::remove(dest);
                                                   Log::error("[CommonDownloader] " + item.filePath + " has md5 " + got +
                                                              ", the manifest says " + want + "; deleted");
                                                   handleDownloadError("Download " + item.filePath +
                                                                       " with error : md5 mismatch");
                                                   return;
                                               }
                                               taskController->markVerified(item.group, item.filePath, got);
                                               next();
                                           }));
}

void CommonDownloader::next() {
    // Tries are counted per file, so the next file starts with its full number.
    _tries = 0;
    ++downloadIndex;
    taskController->updateDownloadIndex();
    _download();
}

void CommonDownloader::handleDownloadError(const std::string& error) {
    ++_tries;
    _lastError = error;
    const DownloadManager& manager = DownloadManager::Instance();
    const std::string& path = downloadList[downloadIndex].filePath;
    // The count includes the first attempt: with maxTries at 3, two failures lead to a retry and
    // the third gives the file up.
    if (_tries >= manager.maxTries) {
        Log::error("[CommonDownloader] giving up " + path + " after " + std::to_string(_tries) + " tries: " + error);
        // Makes the batch end with ok false, yet the loop moves on, so one failing file does not
        // hold back those after it.
        _failed = true;
        _tries = 0;
        ++downloadIndex;
        _download();
        return;
    }
    // Every task the game makes is silent: it waits and tries again by itself.
    const float delay = manager.retryDelay * static_cast<float>(_tries);
    // downloadIndex is unchanged, so the retry asks for the same file. The wait grows in even
    // steps: with a retryDelay of 2 s, it is 2 s after the first failure and 4 s after the second.
    _retry = Timers::after(Owner::none(), delay, [this] {
        if (!stopFlag) _download();
    });
}

void CommonDownloader::downloadOver(const BatchCallback& callback) {
    // _lastError may hold the text of a try that succeeded later, so the first argument decides
    // the outcome.
    if (callback) callback(!_failed, _lastError);
}

void CommonDownloader::stop() {
    // Set before the cancelling, so a callback that still arrives finds the flag and leaves.
    stopFlag = true;
    _retry.cancel();
    if (!downloadingName.empty() && CoroutineProvider::InstanceExists())
        CoroutineProvider::Instance()->StopCoroutine(downloadingName);
}

} // namespace sl
