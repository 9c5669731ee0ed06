/*
 * Holds the player's display choices in memory, loads them from local storage and announces
 * changes on the event bus. Call init before the getters are relied on; until then they return the
 * zero-valued defaults.
 */
#include "foundation/look/ThemeManager.h"

#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"

namespace sl {

// Loading raises no event, so listeners that started earlier are not told of the loaded values.
void ThemeManager::init() {
    _theme = static_cast<Theme>(LocalStorage::GetInt("Theme", 0));
    _division = static_cast<DivisionType>(LocalStorage::GetInt("Division", 0));
    _fontSize = static_cast<FontSize>(LocalStorage::GetInt("FontSize", 0));
}

void ThemeManager::changeTheme(Theme theme) {
    // Choosing the current value again neither writes nor announces anything.
    if (theme == _theme) return;
    // The member is set before the event because the event has no payload: listeners such as
    // ThemeFollower call getTheme() to learn the new value.
    _theme = theme;
    LocalStorage::SetInt("Theme", static_cast<int>(theme));
    EventManager::Instance().TriggerEvent(EventManager::Keys::ThemeChange);
}

void ThemeManager::changeDivisionType(DivisionType divisionType) {
    if (divisionType == _division) return;
    _division = divisionType;
    LocalStorage::SetInt("Division", static_cast<int>(divisionType));
    EventManager::Instance().TriggerEvent(EventManager::Keys::SignChange);
}

void ThemeManager::changeFontSize(FontSize fontSize) {
    if (fontSize == _fontSize) return;
    _fontSize = fontSize;
    LocalStorage::SetInt("FontSize", static_cast<int>(fontSize));
    EventManager::Instance().TriggerEvent(EventManager::Keys::FontSizeChange);
}

} // namespace sl
