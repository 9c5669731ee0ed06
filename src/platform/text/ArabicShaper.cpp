/*
 * Turns logical-order UTF-8 into text that can be drawn left to right as it stands, with Arabic
 * letters in their joined forms. The text is split at newlines, and each line passes through
 * filtering, FriBidi's level analysis, joining, shaping and reordering, in that order, because
 * each step uses the arrays filled by earlier ones. If FriBidi reports failure, the filtered line
 * is returned instead.
 */
#include "platform/text/ArabicShaper.h"

#include <vector>

#include <fribidi.h>

#include "platform/core/Utf.h"

namespace sl::text {
namespace {

bool isTashkeel(char32_t c) {
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
           (c >= 0x06EA && c <= 0x06ED);
}

std::u32string shapeLine(std::u32string line, ArabicShapeOptions options) {
    std::u32string prepared;
    prepared.reserve(line.size());
    for (char32_t c : line) {
        if (!options.tashkeel && isTashkeel(c)) continue;
        // Keeps the distance from zero: '7' is U+0037, so it becomes 0x0660 + 7 = U+0667.
        if (options.hinduDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        prepared.push_back(c);
    }
    // Marks are already dropped here, so a line made only of them also ends here and FriBidi gets
    // at least one character.
    if (prepared.empty()) return prepared;

    const auto len = static_cast<FriBidiStrIndex>(prepared.size());
    std::vector<FriBidiChar> str(prepared.begin(), prepared.end());
    std::vector<FriBidiCharType> types(str.size());
    std::vector<FriBidiBracketType> brackets(str.size());
    std::vector<FriBidiLevel> levels(str.size());
    std::vector<FriBidiArabicProp> props(str.size());

    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    // ON leaves the base direction to the line's first strong character; the call writes the
    // direction found back into base, which the reordering needs.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()))
        return prepared;
    fribidi_get_joining_types(str.data(), len, props.data());
    fribidi_join_arabic(types.data(), len, levels.data(), props.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    // Replaces letters in str in place, so the length still matches the other arrays when the line
    // is reordered.
    fribidi_shape(flags, levels.data(), len, props.data(), str.data());
    if (!fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), str.data(), nullptr))
        return prepared;

    std::u32string out;
    out.reserve(str.size());
    // A ligature leaves a filler where its second letter was.
    for (FriBidiChar c : str)
        if (c != FRIBIDI_CHAR_FILL) out.push_back(static_cast<char32_t>(c));
    return out;
}

} // namespace

std::string arabicShape(std::string_view utf8, ArabicShapeOptions options) {
    const std::u32string text = utf::toUtf32(utf8);
    std::u32string out;
    out.reserve(text.size());
    size_t start = 0;
    // The bound includes text.size(), so "a\n" runs a second, empty round at start = 2 and keeps
    // its final newline.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        out += shapeLine(text.substr(start, end - start), options);
        if (end == text.size()) break;
        out.push_back(U'\n');
        start = end + 1;
    }
    return utf::fromUtf32(out);
}

} // namespace sl::text
