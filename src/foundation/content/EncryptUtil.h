#pragma once
// The config cipher of the level tables: DES-CBC with PKCS7 padding; key and IV are both the
// UTF-16LE bytes of a 4-character key text, cipher text is Base64. The key text is the setting
// "configCipherKey" (assets/config/settings.json); the tables are enciphered with it at build time.
// It never fails outward: any failure (bad Base64, bad padding, wrong key, no key) returns the
// input unchanged, so a plain table still loads.
#include <string>
#include <string_view>

namespace sl {

class EncryptUtil {
public:
    static constexpr const char* KeySetting = "configCipherKey";

    static std::string Decrypt(const std::string& str);
    static std::string Encrypt(const std::string& str);
    // The same with an explicit key text (the build tools, tests).
    static std::string Decrypt(const std::string& str, std::string_view keyText);
    static std::string Encrypt(const std::string& str, std::string_view keyText);
    static std::string encryptKey();
};

} // namespace sl
