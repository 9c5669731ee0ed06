/*
 * Creates a uniquely named folder on construction and deletes it with its contents on destruction;
 * copying is off, since two owners would remove the same folder.
 */
#pragma once
// A fresh folder under the system temp folder, removed with the object.
#include <filesystem>
#include <random>
#include <string>

namespace sl::test {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        // Two random numbers keep test processes running side by side apart.
        _path = std::filesystem::temp_directory_path() / ("sumlace-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace sl::test
