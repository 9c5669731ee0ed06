/*
 * Holds fixed interface colours, written as 0-255 channels and kept as opaque colours with 0-1
 * channels.
 */
#pragma once
// A palette of the interface; nothing reads it at present.
#include <string>

#include "platform/core/Math.h"

namespace sl {

struct UIColor {
    // Dividing by 255.f keeps the fraction, so 48 becomes about 0.188, where integer division
    // would give 0. Channels are not clamped; pass 0 to 255.
    static constexpr Color rgb(int r, int g, int b) { return Color(r / 255.f, g / 255.f, b / 255.f, 1); }
    static constexpr Color GreyButtonColor = rgb(48, 48, 48);
    static constexpr Color GreyButtonShadowColor = rgb(191, 191, 191);
    static constexpr Color GreenButtonColor = rgb(49, 84, 29);
    static constexpr Color GreenButtonShadowColor = rgb(180, 242, 67);
    static constexpr Color SpinColor = rgb(147, 236, 57);
    static constexpr Color CoinColor = rgb(253, 223, 55);
    static constexpr Color GemColor = rgb(253, 223, 55);
    static constexpr Color PetExpColor = rgb(255, 139, 40);
    static constexpr Color PurpleColor = rgb(193, 107, 182);
    static constexpr Color OutLineColor = rgb(91, 37, 24);
    // This one is text, not a Color: six hex digits without a leading "#".
    static std::string LightGreenHTML() { return "23FF52"; }
};

} // namespace sl
