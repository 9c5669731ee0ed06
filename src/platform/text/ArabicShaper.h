#pragma once
// Arabic shaping for a renderer that draws glyphs as given: letters become their joined
// presentation forms (lam-alef as one ligature), and each line is put into visual order, left to
// right on screen. Lines are shaped one by one, so "\n" keeps separating them.
#include <string>
#include <string_view>

namespace sl::text {

struct ArabicShapeOptions {
    bool tashkeel = false;    // keep the harakat (short-vowel marks); off drops them
    bool hinduDigits = false; // write 0-9 as Arabic-Indic digits
};

std::string arabicShape(std::string_view utf8, ArabicShapeOptions options = {});

} // namespace sl::text
