// notifications.json in the data folder: loaded at start-up, listed in the log, then written back
// when a reminder is scheduled; what was written must load again as it was kept.
#include <cstdlib>

#include "kit/FuzzKit.h"
#include "platform/device/Notifications.h"

using namespace sl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const auto file = fuzz::writeScratch("notifications.json", data, size);
    std::error_code ec;
    std::filesystem::remove(file.string() + ".bad", ec);
    size_t kept = 0;
    {
        FileNotificationService service(file);
        service.listInLog();
        service.schedule("daily", "title", "text", 1767225600000);
        kept = service.pending().size();
    }
    FileNotificationService again(file);
    if (again.pending().size() != kept) std::abort();
    return 0;
}
