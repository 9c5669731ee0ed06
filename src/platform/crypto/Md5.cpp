/*
 * Hashes a byte range in memory, or the contents of a file, with Nettle's MD5 and returns the
 * digest as text. Both entry points go through init, update and digest in that order, then share
 * one helper that turns the raw bytes into digits. The file version feeds the hash in chunks, so
 * its memory use does not grow with the file.
 */
#include "platform/crypto/Md5.h"

#include <array>
#include <fstream>
#include <system_error>

#include <nettle/md5.h>

namespace sl::crypto {
namespace {

std::string toHex(const uint8_t* digest, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // High half first: byte 0x0A becomes "0a", so the leading zero is kept and a byte is two
        // digits.
        out.push_back(digits[digest[i] >> 4]);
        out.push_back(digits[digest[i] & 0xF]);
    }
    return out;
}

} // namespace

std::string md5Hex(std::string_view bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    std::array<uint8_t, MD5_DIGEST_SIZE> digest{};
    md5_digest(&ctx, digest.size(), digest.data());
    return toHex(digest.data(), digest.size());
}

std::string md5HexOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::filesystem::filesystem_error("cannot open file", file,
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    md5_ctx ctx;
    md5_init(&ctx);
    std::array<char, 64 * 1024> buf{};
    while (in) {
        in.read(buf.data(), buf.size());
        const auto got = in.gcount();
        // A short final read puts the stream in a failed state, yet gcount() still tells how many
        // bytes arrived; they must be hashed before the loop ends.
        if (got > 0) md5_update(&ctx, static_cast<size_t>(got), reinterpret_cast<const uint8_t*>(buf.data()));
    }
    // Reaching the end of the file sets eofbit and failbit but not badbit, so a normal end does
    // not throw.
    if (in.bad())
        throw std::filesystem::filesystem_error("cannot read file", file, std::make_error_code(std::errc::io_error));
    std::array<uint8_t, MD5_DIGEST_SIZE> digest{};
    md5_digest(&ctx, digest.size(), digest.data());
    return toHex(digest.data(), digest.size());
}

} // namespace sl::crypto
