#pragma once
// MD5 digests as 32 lower-case hexadecimal digits; used to check downloaded files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sl::crypto {

std::string md5Hex(std::string_view bytes);
// Streams the file. Throws std::filesystem::filesystem_error when it cannot be opened or read:
// the caller (the content downloader) decides what a missing file means.
std::string md5HexOfFile(const std::filesystem::path& file);

} // namespace sl::crypto
