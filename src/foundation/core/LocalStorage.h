#pragma once
// Static facade over the settings store. The withPrefix flag is accepted and ignored: keys are
// stored exactly as given. A bool is stored as the integer 1 or 0.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sl {

class LocalStorage {
public:
    static int GetInt(std::string_view key, int defaultValue = 0, bool withPrefix = false);
    static void SetInt(std::string_view key, int value, bool withPrefix = false);
    static float GetFloat(std::string_view key, float defaultValue = 0.f, bool withPrefix = false);
    static void SetFloat(std::string_view key, float value, bool withPrefix = false);
    static bool GetBool(std::string_view key, bool defaultValue = false, bool withPrefix = false);
    static void SetBool(std::string_view key, bool value, bool withPrefix = false);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "", bool withPrefix = false);
    static void SetString(std::string_view key, std::string_view value, bool withPrefix = false);
    // A text of at most maxBytes (the limit of the key's kind); a longer one is refused before it
    // is read, with a log line, and the default comes back. GetString's limit is the store's.
    static std::string GetStringWithin(std::string_view key, size_t maxBytes, std::string_view defaultValue = "");
    // The length of the text under key, found without reading it; nullopt when it holds none.
    static std::optional<size_t> TextSize(std::string_view key);
    static bool HasKey(std::string_view key, bool withPrefix = false);
    static void DeleteKey(std::string_view key, bool withPrefix = false);
    static void DeleteAll();
    static void Save();
    // Every set and delete that fn makes lands in one step when it returns: after a crash
    // either all of them are stored or none. Nested calls join the outer one.
    static void Transaction(const std::function<void()>& fn);
};

} // namespace sl
