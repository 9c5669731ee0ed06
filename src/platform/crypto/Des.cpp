/*
 * Enciphers and deciphers byte vectors with DES in CBC mode, adding the padding on the way in and
 * checking and removing it on the way out. Both directions need the same key and iv.
 */
#include "platform/crypto/Des.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

namespace sl::crypto {

std::vector<uint8_t> desCbcEncrypt(const DesBlock& key, const DesBlock& iv, const std::vector<uint8_t>& plain) {
    des_ctx ctx;
    // A weak key still enciphers; the config key is a fixed setting, so there is nothing to reject.
    des_set_key(&ctx, key.data());
    // The result is 1 to 8: 13 bytes get three bytes of value 3, and 16 bytes get a full block of
    // eights, so the last byte always tells how much to strip.
    const size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    std::vector<uint8_t> buf(plain);
    buf.insert(buf.end(), pad, static_cast<uint8_t>(pad));
    std::vector<uint8_t> out(buf.size());
    // nettle updates the chaining block in place, so it works on a copy of the const iv.
    DesBlock chain = iv;
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, chain.data(), buf.size(),
                out.data(), buf.data());
    return out;
}

std::optional<std::vector<uint8_t>> desCbcDecrypt(const DesBlock& key, const DesBlock& iv,
                                                  const std::vector<uint8_t>& cipher) {
    if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
    des_ctx ctx;
    des_set_key(&ctx, key.data());
    std::vector<uint8_t> out(cipher.size());
    DesBlock chain = iv;
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, chain.data(),
                cipher.size(), out.data(), cipher.data());
    // The check for empty input above makes back() valid, and the range check below keeps
    // out.size() - pad from wrapping.
    const uint8_t pad = out.back();
    if (pad == 0 || pad > DES_BLOCK_SIZE) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

} // namespace sl::crypto
