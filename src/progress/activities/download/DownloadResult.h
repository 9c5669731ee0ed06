#pragma once
#include <functional>
#include <string>

namespace sl {

enum class DownloadResult { Succeed = 0, Error = 1 };

// The end of a download run: the result and an error text ("" on success).
using DownloadEndCallback = std::function<void(DownloadResult, const std::string&)>;
using DownloadProgressCallback = std::function<void(float)>;

} // namespace sl
