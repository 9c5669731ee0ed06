/*
 * Reads, writes, copies and removes files through POSIX descriptors and std::filesystem, reporting
 * failure by return value. Reads are bounded in size and limited to regular files. Writers refuse
 * or replace a symbolic link at the final path component, while ownFolder and ownFolders do the
 * same for the folders above, so they belong before writes into a folder tree. The name checks at
 * the end work on text alone and never touch the disk.
 */
#include "platform/core/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/core/Log.h"

namespace sl::files {

std::optional<std::string> readText(const fs::path& path, size_t maxBytes, std::string* error, Links links) {
    auto tooBig = [&](uintmax_t size) {
        if (error)
            *error = path.string() + " is " + std::to_string(size) + " bytes or more, over the limit of " +
                     std::to_string(maxBytes);
        return std::nullopt;
    };
    if (error) error->clear();
    // Non-blocking: a pipe in the file's place would otherwise hold the open until a writer came.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    int fd;
    while ((fd = ::open(path.c_str(), flags)) < 0 && errno == EINTR) {
    }
    if (fd < 0) {
        // Other open failures leave *error empty, which json::readFile passes on and
        // AppSettings::merge reads as "no settings file".
        if (errno == ELOOP && links == Links::Refuse && error)
            *error = path.string() + " is a symbolic link, which is not followed";
        return std::nullopt;
    }
    // Closes the descriptor on each of the returns below, including those through tooBig.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // The check is made on the open descriptor, so it describes the very file that is read even if
    // the path is renamed meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = path.string() + " is not a regular file";
        return std::nullopt;
    }
    if (static_cast<uintmax_t>(st.st_size) > maxBytes) return tooBig(static_cast<uintmax_t>(st.st_size));
    std::string out;
    out.reserve(static_cast<size_t>(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            if (error) *error = "cannot read " + path.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        // out never holds more than maxBytes, so the subtraction cannot wrap. With a limit of 100
        // and 90 bytes held, a read of 11 is refused, which catches a file that grew after fstat.
        if (static_cast<size_t>(got) > maxBytes - out.size()) return tooBig(out.size() + static_cast<size_t>(got));
        out.append(chunk, static_cast<size_t>(got));
    }
    return out;
}

std::optional<std::vector<uint8_t>> readBytes(const fs::path& path, size_t maxBytes, std::string* error, Links links) {
    auto text = readText(path, maxBytes, error, links);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write may take only part of the data; the rest goes round again until nothing is left.
        // Empty data succeeds without a call.
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool isLink(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the entry itself, so a dangling link still counts; a path that
    // cannot be examined reads as no link.
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool writeAtomic(const fs::path& path, std::string_view data) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (isLink(path)) {
        Log::error("[Files] " + path.string() + " is a symbolic link; it is not written through");
        return false;
    }
    fs::path tmp = path;
    // The temporary file sits beside its target because rename cannot cross file systems; the
    // process id keeps two processes from sharing one name.
    tmp += ".tmp" + std::to_string(::getpid());
    // A leftover of a crashed run, or a link planted under this name, is removed (never followed).
    ::unlink(tmp.c_str());
    // O_EXCL makes the open fail if something reappears under the name after the unlink, so the
    // data lands only in a file made here.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("[Files] cannot write " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, data);
    // Closed even after a failed write, and its result counts, since some file systems report a
    // write error only at close.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::error("[Files] write failed: " + tmp.string());
        fs::remove(tmp, ec);
        return false;
    }
    // Checked again: a link put there meanwhile is refused, not replaced.
    if (isLink(path)) {
        Log::error("[Files] " + path.string() + " is a symbolic link; it is not written through");
        fs::remove(tmp, ec);
        return false;
    }
    // The rename swaps the whole file in at once, so a reader sees either the old content or the
    // new. Each failure before or at this step removes the temporary file and leaves the target
    // alone.
    fs::rename(tmp, path, ec);
    if (ec) {
        Log::error("[Files] cannot replace " + path.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

AppendResult append(const fs::path& path, std::string_view data) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno == ELOOP ? AppendResult::Link : AppendResult::Failed;
    // A failed append is not rolled back: bytes written before the error stay in the file.
    const bool written = writeAll(fd, data);
    const bool closed = ::close(fd) == 0;
    return written && closed ? AppendResult::Ok : AppendResult::Failed;
}

namespace {
// "a/b/" names what b points at; "a/b" names b itself.
fs::path withoutTrailingSlash(fs::path p) {
    // Normalising keeps a trailing slash as an empty filename, so "a/b/" becomes "a/b" through
    // parent_path, and symlink_status then sees b rather than its target.
    p = p.lexically_normal();
    return p.has_filename() || !p.has_parent_path() ? p : p.parent_path();
}
} // namespace

bool ownFolder(const fs::path& folder) {
    const fs::path dir = withoutTrailingSlash(folder);
    if (isLink(dir)) {
        // The link goes, never what it points at; a real folder takes its place.
        std::error_code ec;
        fs::remove(dir, ec);
        Log::error("[Files] " + dir.string() + " was a symbolic link; " +
                   (ec ? "it cannot be removed (" + ec.message() + "), so nothing is written there"
                       : "it was removed and a folder made in its place"));
        if (ec) return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Judged by what stands there afterwards, not by ec alone: a plain file in the folder's place
    // gives false.
    return !isLink(dir) && fs::is_directory(fs::symlink_status(dir, ec));
}

bool ownFolders(const fs::path& top, const fs::path& dir) {
    const fs::path base = withoutTrailingSlash(top), rel = withoutTrailingSlash(dir).lexically_relative(base);
    // rel is empty when no relative path can be formed, such as between an absolute and a relative
    // path, and starts with ".." when dir lies outside top.
    if (rel.empty() || *rel.begin() == "..") return false; // "." when dir is top
    fs::path at = base;
    if (!ownFolder(at)) return false;
    // Goes from the top down so that a link is replaced before anything is made beneath it. For
    // top "data" and dir "data/a/b" the order is data, data/a, data/a/b.
    for (const auto& part : rel) {
        if (part == "." || part.empty()) continue;
        at /= part;
        if (!ownFolder(at)) return false;
    }
    return true;
}

bool copyFile(const fs::path& from, const fs::path& dest) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    ::unlink(dest.c_str());
    const int out = ::open(dest.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = out >= 0;
    char chunk[64 * 1024];
    while (ok) {
        const ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // Zero bytes is the end of the file and success; a negative count is a read error.
            ok = got == 0;
            break;
        }
        ok = writeAll(out, std::string_view(chunk, static_cast<size_t>(got)));
    }
    ::close(in);
    // Settled before the cleanup below, so a copy whose close fails is deleted too. The earlier
    // dest is already gone by then and is not restored.
    if (out >= 0 && ::close(out) != 0) ok = false;
    if (!ok && out >= 0) ::unlink(dest.c_str());
    return ok;
}

bool exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool makeDirs(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec || fs::is_directory(path, ec);
}

bool remove(const fs::path& path) {
    std::error_code ec;
    // False also when nothing was there, as the count is then 0. On an error remove_all returns
    // the largest count, so ec has to be tested as well.
    return fs::remove_all(path, ec) > 0 && !ec;
}

bool isSafeName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        // Dots and slashes are outside the set, so "..", "a.b" and "a/b" all fail.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::optional<fs::path> joinInside(const fs::path& root, std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.front() == '\\') return std::nullopt;
    if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos)
        return std::nullopt;
    fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    // "a/b" passes. "a/../b" is refused although it would stay inside root, and "a/b/" is refused
    // because its trailing slash yields an empty last component.
    for (const auto& part : rel) {
        const auto s = part.string();
        if (s == ".." || s == "." || s.empty()) return std::nullopt;
    }
    return root / rel;
}

} // namespace sl::files
