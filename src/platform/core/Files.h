#pragma once
// Files and folders. Writes go through a temporary file and a rename, so a crash mid-write
// leaves the old file whole.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl::files {

namespace fs = std::filesystem;

// No file the game reads comes near this; a larger one is refused rather than read.
inline constexpr size_t kMaxFileBytes = 256u * 1024 * 1024;

// Whether a symbolic link in a file's place is read through (the packaged files and fonts may be
// links) or refused (everything in the data folder).
enum class Links { Follow, Refuse };

// Reads a whole regular file of at most maxBytes: it is opened without blocking (a pipe or a
// device in its place is refused, not waited on), its size is checked before reading, and no
// more than the limit is read even from a file that grows. Nullopt with the reason in *error (""
// when the file does not exist or cannot be opened).
std::optional<std::string> readText(const fs::path& path, size_t maxBytes = kMaxFileBytes, std::string* error = nullptr,
                                    Links links = Links::Follow);
std::optional<std::vector<uint8_t>> readBytes(const fs::path& path, size_t maxBytes = kMaxFileBytes,
                                              std::string* error = nullptr, Links links = Links::Follow);
// Creates missing parent folders. False (with a log line) on failure.
bool writeAtomic(const fs::path& path, std::string_view data);
enum class AppendResult { Ok, Link, Failed };
// Appends data to the file, making it (and its folders) when missing; no log line, the caller
// says what a refusal means for it.
AppendResult append(const fs::path& path, std::string_view data);
// Writes all of data to an open file descriptor; false on an error.
bool writeAll(int fd, std::string_view data);
// A symbolic link stands at path (dangling or not).
bool isLink(const fs::path& path);
bool exists(const fs::path& path);
bool makeDirs(const fs::path& path);
// Makes a folder of the data folder that the game writes and deletes in: a symbolic link in its
// place is removed (never followed) and a real folder made, with a log line. False when it is not
// a real folder afterwards.
bool ownFolder(const fs::path& dir);
// ownFolder for top and for every folder from it down to dir (which lies in top).
bool ownFolders(const fs::path& top, const fs::path& dir);
// Copies a regular file to dest, made afresh (a link or a file in dest's place is removed first,
// never written through). False on any failure, with no partial dest left.
bool copyFile(const fs::path& from, const fs::path& dest);
bool remove(const fs::path& path);

// A name that is safe as a single path component built from outside input:
// 1 to 64 characters of letters, digits and '_'.
bool isSafeName(std::string_view name);

// Joins root and a relative path taken from outside input; nullopt when the relative part is
// absolute, has ".." or an empty component, or would leave root in any other way.
std::optional<fs::path> joinInside(const fs::path& root, std::string_view relative);

} // namespace sl::files
