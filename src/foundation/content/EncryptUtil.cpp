/*
 * Turns text into UTF-16LE, enciphers it and writes Base64, and undoes the three steps in reverse
 * order. The calls without a key text fetch it from the settings and pass it to the explicit ones,
 * where keyBlock decides whether the cipher runs at all.
 */
#include "foundation/content/EncryptUtil.h"

#include <optional>

#include "platform/core/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Utf.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"

namespace sl {
namespace {

std::optional<crypto::DesBlock> keyBlock(std::string_view keyText) {
    const auto bytes = utf::toUtf16LE(keyText);
    // The size is counted after conversion: four ordinary characters give 8 bytes, while "abc"
    // gives 6 and is refused.
    if (bytes.size() != 8) return std::nullopt;
    crypto::DesBlock k{};
    std::copy(bytes.begin(), bytes.end(), k.begin());
    return k;
}

} // namespace

std::string EncryptUtil::encryptKey() {
    std::string key = AppSettings::getString(KeySetting);
    static bool warned = false;
    if (!keyBlock(key) && !warned) {
        // A setup fault, not a cipher failure: say it once.
        warned = true;
        Log::warning(std::string("[EncryptUtil] setting ") + KeySetting + " is not a 4-character key");
    }
    // A bad key text is still returned; keyBlock refuses it again in Encrypt and Decrypt, which
    // then hand back their input.
    return key;
}

std::string EncryptUtil::Decrypt(const std::string& str) { return Decrypt(str, encryptKey()); }
std::string EncryptUtil::Encrypt(const std::string& str) { return Encrypt(str, encryptKey()); }

std::string EncryptUtil::Decrypt(const std::string& str, std::string_view keyText) {
    const auto key = keyBlock(keyText);
    if (!key) return str;
    const auto cipher = crypto::base64Decode(str);
    if (!cipher) return str;
    const auto plain = crypto::desCbcDecrypt(*key, *key, *cipher);
    // An odd byte count cannot be UTF-16, so a result that passed the padding check can still be
    // refused here.
    if (!plain || plain->size() % 2 != 0) return str;
    return utf::fromUtf16LE(*plain);
}

std::string EncryptUtil::Encrypt(const std::string& str, std::string_view keyText) {
    const auto key = keyBlock(keyText);
    if (!key) return str;
    return crypto::base64Encode(crypto::desCbcEncrypt(*key, *key, utf::toUtf16LE(str)));
}

} // namespace sl
