/*
 * Keeps the packaged root and the download root as strings that end in "/", so callers can append
 * a relative path directly, and does the plain file work around them. The roots belong to the
 * current AppContext: they start from the executable's location and the environment, and the
 * setters replace them. Failures surface differently by function: copying can throw, listing gives
 * what it could read, and saving answers with a bool.
 */
#include "foundation/content/ResUtil.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/core/AppContext.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/crypto/Md5.h"

namespace sl {
namespace fs = std::filesystem;
namespace {

// "/srv/data" becomes "/srv/data/" and "/srv/data/" stays as it is. The empty test must come
// first, since back() on an empty string is undefined.
std::string withSlash(const fs::path& p) {
    std::string s = p.string();
    if (s.empty() || s.back() != '/') s.push_back('/');
    return s;
}

fs::path defaultDataFolder() {
    std::error_code ec;
    // This link names the running executable, so the default does not depend on the working
    // directory. The working directory is used only when the link cannot be read.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec) / "data";
    return exe.parent_path() / "data";
}

fs::path defaultPersistentFolder() {
    // The same folder the platform's preference path gives on Linux.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "sumlace";
    // A variable that is set but empty counts as unset here, as above, and the next choice is
    // tried.
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/sumlace";
    return fs::temp_directory_path() / "sumlace";
}

// Members are initialised in declaration order and persist is built from persistentFolder, so
// persist must stay below it.
struct Roots {
    std::string data = withSlash(defaultDataFolder());
    fs::path persistentFolder = defaultPersistentFolder();
    std::string persist = withSlash(persistentFolder / "slcache");
};

Roots& roots() { return AppContext::current().get<Roots>(); }

} // namespace

// The reference is to the stored string itself, so a caller that keeps it sees the new root after
// a setter runs. Copy it to keep the old value.
const std::string& ResUtil::DataPath() { return roots().data; }
const std::string& ResUtil::PersistDataPath() { return roots().persist; }

void ResUtil::setDataPath(const fs::path& folder) { roots().data = withSlash(folder); }

// Both fields change together, because the download root is derived from the folder: "/tmp/run"
// gives "/tmp/run/slcache/".
void ResUtil::setPersistentDataFolder(const fs::path& folder) {
    roots().persistentFolder = folder;
    roots().persist = withSlash(folder / "slcache");
}

fs::path ResUtil::persistentDataFolder() { return roots().persistentFolder; }

std::string ResUtil::Md5file(const std::string& filename) { return crypto::md5HexOfFile(filename); }

// Merges into the destination: files of the same name are overwritten, and files found only in the
// destination stay. Without recursive, subfolders are skipped and not even created empty.
void ResUtil::CopyDirectory(const std::string& srcPath, const std::string& destPath, bool recursive) {
    Log::info("[ResUtil] CopyDirectory(): srcPath=" + srcPath);
    Log::info("[ResUtil] CopyDirectory(): destPath=" + destPath);
    if (!fs::is_directory(srcPath)) return;
    fs::create_directories(destPath);
    for (const auto& entry : fs::directory_iterator(srcPath)) {
        const fs::path target = fs::path(destPath) / entry.path().filename();
        if (entry.is_directory()) {
            if (recursive) CopyDirectory(entry.path().string(), target.string(), true);
        } else {
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
        }
    }
}

void ResUtil::copyFile(const std::string& srcName, const std::string& destName) {
    Log::info("[ResUtil] copyFile(): srcName=" + srcName);
    Log::info("[ResUtil] copyFile(): destName=" + destName);
    if (!fs::is_regular_file(srcName)) {
        Log::error(srcName + " is not exist!");
        return;
    }
    const fs::path dest(destName);
    // A bare file name has no parent path, so there is no folder to create.
    if (dest.has_parent_path()) fs::create_directories(dest.parent_path());
    fs::copy_file(srcName, dest, fs::copy_options::overwrite_existing);
}

std::vector<std::string> ResUtil::GetFiles(const std::string& path) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code forms keep this loop from throwing on a folder error. A failure midway ends
    // the listing with the entries found so far.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path().string());
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

bool ResUtil::SaveFile(const std::string& savePath, std::span<const uint8_t> bytes) {
    // Empty input returns false before any write, so an existing file keeps its content.
    if (bytes.empty()) return false;
    return files::writeAtomic(savePath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace sl
