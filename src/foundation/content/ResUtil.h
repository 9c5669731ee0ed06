#pragma once
// The two roots of every pack and download, and the file operations of the content downloader.
// DataPath: the packaged data folder (build/data next to the executable unless set).
// PersistDataPath: the persistent data folder + "slcache" + "/" (the folder is the platform's
// preference folder, or --data-dir).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace sl {

class ResUtil {
public:
    static const std::string& DataPath();
    static const std::string& PersistDataPath();

    // Both add the trailing "/" when it is missing.
    static void setDataPath(const std::filesystem::path& folder);
    // The persistent data folder itself; PersistDataPath becomes folder + "slcache/".
    static void setPersistentDataFolder(const std::filesystem::path& folder);
    static std::filesystem::path persistentDataFolder();

    // 32 lower-case hex digits. Throws std::filesystem::filesystem_error when the file cannot be read.
    static std::string Md5file(const std::string& filename);
    // Missing source: nothing. Throws std::filesystem::filesystem_error on a copy error.
    static void CopyDirectory(const std::string& srcPath, const std::string& destPath, bool recursive);
    // Missing source: an error line and nothing copied.
    static void copyFile(const std::string& srcName, const std::string& destName);
    // Files and folders directly inside a folder (full paths, sorted); empty for a missing folder.
    static std::vector<std::string> GetFiles(const std::string& path);
    // No bytes: nothing. Else creates the folder and replaces the whole file. False (logged) on failure.
    static bool SaveFile(const std::string& savePath, std::span<const uint8_t> bytes);
};

} // namespace sl
