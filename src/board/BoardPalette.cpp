/*
 * Keeps the light and dark colour sets as function-local statics, built on first use, and picks
 * between them by the theme manager's current theme, so callers receive lasting references rather
 * than copies.
 */
#include "board/BoardPalette.h"

#include "foundation/look/ThemeManager.h"

namespace sl {

const BoardPalette& BoardPalette::light() {
    static const BoardPalette p{
        Color::hex(0xF3F5FA), Color::hex(0xFFFFFF), Color::hex(0xD5DBE8), Color::hex(0x26304A),
        Color::hex(0x7A849C), Color::hex(0xDCE7FF), Color::hex(0x3B7BF6), Color::hex(0xE3F6EA),
        Color::hex(0x4CBF7A), Color::hex(0x2E9D5C), Color::hex(0xFDE4E4), Color::hex(0xE04848),
        Color::hex(0xFFFFFF), Color::hex(0x7A849C)};
    return p;
}

const BoardPalette& BoardPalette::dark() {
    static const BoardPalette p{
        Color::hex(0x171A21), Color::hex(0x262B36), Color::hex(0x0E1015), Color::hex(0xE9EDF5),
        Color::hex(0x9AA3B8), Color::hex(0x2F3B57), Color::hex(0x3B7BF6), Color::hex(0x1F3A2B),
        Color::hex(0x4CBF7A), Color::hex(0x6FD99A), Color::hex(0x402326), Color::hex(0xFF8A8A),
        Color::hex(0x1E222B), Color::hex(0x9AA3B8)};
    return p;
}

// A theme other than LightMode counts as dark. The theme is read at each call, so a kept current()
// reference stays on its old set.
bool BoardPalette::isDark() { return ThemeManager::Instance().getTheme() != Theme::LightMode; }
const BoardPalette& BoardPalette::current() { return of(isDark()); }

} // namespace sl
