#include "platform/crypto/Base64.h"

#include <nettle/base64.h>

namespace sl::crypto {

std::string base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

std::optional<std::vector<uint8_t>> base64Decode(std::string_view text) {
    // nettle's decoder is lenient about missing padding and skips spaces; the config tables
    // are written by our own encoder, so anything else is not cipher text.
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    size_t body = text.size();
    while (body > 0 && text[body - 1] == '=' && text.size() - body < 2) --body;
    for (size_t i = 0; i < body; ++i) {
        const char c = text[i];
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!alnum && c != '+' && c != '/') return std::nullopt;
    }
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::vector<uint8_t> out(BASE64_DECODE_LENGTH(text.size()));
    size_t len = out.size();
    if (!base64_decode_update(&ctx, &len, out.data(), text.size(), text.data())) return std::nullopt;
    if (!base64_decode_final(&ctx)) return std::nullopt;
    out.resize(len);
    return out;
}

} // namespace sl::crypto
