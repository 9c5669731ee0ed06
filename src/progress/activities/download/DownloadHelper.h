#pragma once
// One GET each, as routines that a caller runs over frames (CoroutineProvider or a component).
// Each calls back exactly once, unless it is stopped first: stopping the routine cancels its
// request (a file download then leaves no file behind).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "progress/activities/download/DownloadResult.h"
#include "platform/anim/Routine.h"
#include "platform/render/SpriteAtlas.h"

namespace sl {

class DownloadHelper {
public:
    using FileCallback = std::function<void(DownloadResult, const std::string&)>;
    using BufferCallback = std::function<void(DownloadResult, const std::vector<uint8_t>*, const std::string&)>;
    using ImageCallback = std::function<void(DownloadResult, Sprite)>;

    // Streams the body into destPath (written as destPath + ".part", renamed when whole), up to
    // the limit of its kind of file (fileLimit); a larger body fails as an error of that file.
    static Routine DownloadFile(std::string url, std::string destPath, FileCallback onFinished);
    // The most a downloaded file of this name's kind may hold: a pack, a text table, an image.
    static size_t fileLimit(const std::string& path);
    // Keeps the body in memory; null bytes on error.
    static Routine DownloadBuffer(std::string url, BufferCallback onDownloadOver);
    // A PNG body as a sprite of its own size; saved to savePath (when not empty) after a success.
    static Routine DownloadImage(std::string url, std::string savePath, ImageCallback onDownloadOver);

    // The error text of a failed file or buffer request: "timeout" for network failures, else
    // "Download " + the URL without the base address + " with error : " + the request's error.
    static std::string errorText(const std::string& url, bool networkFailure, const std::string& requestError);
    // A one-sprite atlas over PNG bytes; an empty sprite when they are not a PNG.
    static Sprite spriteFromPng(const std::string& name, std::vector<uint8_t> bytes);
};

} // namespace sl
