#pragma once
// The content manifest: Version/project.version on the server, copied to the same path under
// the download root. {"app_version": int, "md5": text naming this edition, "fileList": {group:
// {relative path: md5}}}. The copy is reused only while its non-empty md5 is the one accepted
// in this run; two callers asking at once share one fetch.
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "progress/activities/download/DownloadResult.h"
#include "platform/core/Json.h"

namespace sl {

class ProjectVersion {
public:
    using InitCallback = std::function<void(std::shared_ptr<ProjectVersion>, DownloadResult, const std::string&)>;

    int app_version = 0;
    std::string md5;
    Json fileList = Json::object();
    Json allJson;

    static void init(InitCallback callback);
    // Null when the bytes are not a JSON object.
    static std::shared_ptr<ProjectVersion> parse(std::span<const uint8_t> bytes);
    static std::shared_ptr<ProjectVersion> readFromLocal();
    static void deleteLocalData();
    static void checkFolder();
    static std::string localPath();
    // The routine name of the manifest fetch, also its path on the server.
    static std::string remotePath();

    const Json& getFileList() const { return fileList; }
    bool saveToLocal() const;
    bool isNewestProjectVersion() const;
};

} // namespace sl
