/*
 * Forwards every call to the one settings store that store() returns, so the class keeps no state
 * of its own and all callers share the same entries. Reads pass the caller's default down to the
 * store, and Transaction hands the store the function to run. Booleans travel as integers, so
 * GetInt sees what SetBool wrote under the same key.
 */
#include "foundation/core/LocalStorage.h"

#include "platform/store/SettingsStore.h"

namespace sl {
namespace {
SettingsStore& store() { return SettingsStore::instance(); }
} // namespace

int LocalStorage::GetInt(std::string_view key, int def, bool) { return store().getInt(key, def); }
void LocalStorage::SetInt(std::string_view key, int value, bool) { store().setInt(key, value); }
float LocalStorage::GetFloat(std::string_view key, float def, bool) { return store().getFloat(key, def); }
void LocalStorage::SetFloat(std::string_view key, float value, bool) { store().setFloat(key, value); }
// Only a stored 1 reads as true: a 2 written by SetInt gives false.
bool LocalStorage::GetBool(std::string_view key, bool def, bool) { return store().getInt(key, def ? 1 : 0) == 1; }
void LocalStorage::SetBool(std::string_view key, bool value, bool) { store().setInt(key, value ? 1 : 0); }
std::string LocalStorage::GetString(std::string_view key, std::string_view def, bool) {
    return store().getString(key, def);
}
// The limit comes before the default here but after it in the store's call.
std::string LocalStorage::GetStringWithin(std::string_view key, size_t maxBytes, std::string_view def) {
    return store().getString(key, def, maxBytes);
}
std::optional<size_t> LocalStorage::TextSize(std::string_view key) { return store().textSize(key); }
void LocalStorage::SetString(std::string_view key, std::string_view value, bool) { store().setString(key, value); }
bool LocalStorage::HasKey(std::string_view key, bool) { return store().hasKey(key); }
void LocalStorage::DeleteKey(std::string_view key, bool) { store().deleteKey(key); }
void LocalStorage::DeleteAll() { store().deleteAll(); }
void LocalStorage::Save() { store().save(); }
void LocalStorage::Transaction(const std::function<void()>& fn) { store().transaction(fn); }

} // namespace sl
