#pragma once
// The record of installed content: Version/local.version under the download root, {group:
// {relative path: md5 of the installed file}}. Read once when a task is made; written when a
// task that changed it has installed its files.
#include <span>
#include <string>

#include "platform/core/Json.h"

namespace sl {

class DownloaderTask;

class LocalVersion {
public:
    Json versionJson = Json::object();
    DownloaderTask* taskController = nullptr;

    // An empty record when the file is absent or not a JSON object (logged).
    static LocalVersion readFromLocal();
    static LocalVersion parse(std::span<const uint8_t> bytes);
    static std::string localPath();

    // True only when the group holds the path with exactly this md5.
    bool isSameMd5(const std::string& group, const std::string& filePath, const std::string& md5) const;
    void setNewValue(const std::string& group, const std::string& filePath, const std::string& md5);
    // "" without the group or the path.
    std::string getFileMd5(const std::string& group, const std::string& filePath) const;
    bool saveToLocal() const;
    void setTaskController(DownloaderTask* task) { taskController = task; }
};

} // namespace sl
