/*
 * Measures label text and derives preferred and best-fit sizes from the result. The sizing methods
 * go through Text::measure, which calls the installed hook or, while there is none, the crude
 * estimate. The hook lives in the current AppContext, so setMeasure affects the context that is
 * current at the call.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/AppContext.h"

namespace sl {

namespace {
struct MeasureHook {
    Text::MeasureFn fn;
};
Text::MeasureFn& hook() { return AppContext::current().get<MeasureHook>().fn; }

// A letter of any script: ASCII letters and every byte of a multi-byte character.
bool letterByte(unsigned char c) { return std::isalpha(c) || c >= 0x80; }

// Skips UTF-8 continuation bytes (10xxxxxx), so a three-byte character counts once.
size_t codePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
} // namespace

void Text::setMeasure(MeasureFn fn) { hook() = std::move(fn); }

Vec2 Text::measure(const std::string& text, const TextStyle& style, float maxWidth, float pixelsPerUnit) {
    if (hook()) return hook()(text, style, maxWidth, pixelsPerUnit);
    return crudeMeasure(text, style, maxWidth);
}

// With fontSize 32 and lineSpacing 1, ten characters are 176 wide; at maxWidth 100 they take
// ceil(1.76) = 2 lines, 73.6 high.
Vec2 Text::crudeMeasure(const std::string& text, const TextStyle& style, float maxWidth) {
    const float em = static_cast<float>(style.fontSize) * 0.55f;
    const float lineH = static_cast<float>(style.fontSize) * style.lineSpacing * 1.15f;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        const std::string_view line(text.data() + start, (nl == std::string::npos ? text.size() : nl) - start);
        const float w = static_cast<float>(codePoints(line)) * em;
        if (maxWidth > 0 && w > maxWidth) {
            lines += static_cast<int>(std::ceil(w / maxWidth));
            widest = std::max(widest, maxWidth);
        } else {
            // An empty line still counts, so empty text is one line high and a trailing newline
            // adds another.
            lines += 1;
            widest = std::max(widest, w);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return {widest, lines * lineH};
}

float Text::preferredWidth() const { return measure(_text, _style, 0).x; }

float Text::preferredHeight() const {
    const float w = (node() && wrapping()) ? node()->size().x : 0.f;
    return measure(_text, _style, w).y;
}

int Text::resolvedFontSize(float pixelsPerUnit) const {
    if (!_bestFit || !node()) return _style.fontSize;
    const Vec2 box = node()->size();
    TextStyle s = _style;
    // Tries sizes downwards, measuring each, so the first fit is the largest. The minimum is
    // returned unmeasured, even if it overflows.
    for (int size = _bestFitMax; size > _bestFitMin; --size) {
        s.fontSize = size;
        const Vec2 m = measure(_text, s, wrapping() ? box.x : 0.f, pixelsPerUnit);
        if (m.x <= box.x + 0.01f && m.y <= box.y + 0.01f) return size;
    }
    return _bestFitMin;
}

std::string Text::withMinusSigns(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        // Looks at the source text's neighbouring bytes: "3-1" gets a minus sign, "a-b" and "x-1"
        // keep the hyphen.
        const bool minus = text[i] == '-' && (i == 0 || !letterByte(static_cast<unsigned char>(text[i - 1]))) &&
                           (i + 1 == text.size() || !letterByte(static_cast<unsigned char>(text[i + 1])));
        if (minus) out += "\xE2\x88\x92"; // U+2212
        else out += text[i];
    }
    return out;
}

} // namespace sl
