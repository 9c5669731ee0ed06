#include "platform/core/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sl {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, std::string* why) {
    const std::filesystem::path file = folder / kFileName;
    auto openIt = [&] { return ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644); };
    _fd = openIt();
    // A link in its place is replaced (the link itself goes, never its target).
    if (_fd < 0 && errno == ELOOP && ::unlink(file.c_str()) == 0) _fd = openIt();
    if (_fd < 0) {
        if (why) *why = "cannot make " + file.string() + ": " + std::strerror(errno);
        return;
    }
    int rc;
    while ((rc = ::flock(_fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) {
        _state = State::Held;
        return;
    }
    _state = errno == EWOULDBLOCK ? State::HeldByOther : State::Unlockable;
    if (why) *why = file.string() + ": " + std::strerror(errno);
    ::close(_fd);
    _fd = -1;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd); // closing lets the lock go
}

} // namespace sl
