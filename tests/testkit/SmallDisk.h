#pragma once
// A small file system of the test's own: a tmpfs mounted on a fresh folder, which a test can
// fill to the last byte, empty again, or make read-only. Mounting needs privileges a machine
// may not give; mounted() says whether it worked and why() why not. Unmounted with the object.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "testkit/TempDir.h"

namespace sl::test {

class SmallDisk {
public:
    explicit SmallDisk(size_t bytes = 1u << 20) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", _dir.path().c_str(), "tmpfs", 0, options.c_str()) == 0) _mounted = true;
        else _why = std::string("cannot mount a small file system here: ") + std::strerror(errno);
    }
    ~SmallDisk() {
        if (_mounted) ::umount2(_dir.path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return _mounted; }
    const std::string& why() const { return _why; }
    const std::filesystem::path& path() const { return _dir.path(); }

    // Takes every byte left with one file outside the folders the game uses.
    void fill() {
        std::ofstream out(path() / ".filler", std::ios::binary | std::ios::app);
        const std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
        }
    }
    void makeRoom() {
        std::error_code ec;
        std::filesystem::remove(path() / ".filler", ec);
    }
    bool setReadOnly(bool on) {
        return ::mount(nullptr, path().c_str(), nullptr, MS_REMOUNT | (on ? MS_RDONLY : 0), nullptr) == 0;
    }

private:
    TempDir _dir;
    bool _mounted = false;
    std::string _why;
};

} // namespace sl::test
