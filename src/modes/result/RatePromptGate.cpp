/*
 * Counts calls in local storage and offers a prompt when a count reaches one of three values.
 */
#include "modes/result/RatePromptGate.h"

#include "foundation/core/LocalStorage.h"

namespace sl {

bool RatePromptGate::checkRateUs(const std::array<int, 3>& show) {
    if (LocalStorage::GetBool(RatedKey, false)) return false;
    const int c = LocalStorage::GetInt(RateCountKey, 0);
    if (c > show[2]) return false;
    // With thresholds 5, 25 and 55, a stored 4 becomes 5 and offers the prompt; the count stops
    // growing at 56.
    LocalStorage::SetInt(RateCountKey, c + 1);
    return c + 1 == show[0] || c + 1 == show[1] || c + 1 == show[2];
}

bool RatePromptGate::checkLikeUs() {
    if (LocalStorage::GetBool(LikedKey, false)) return false;
    const int c = LocalStorage::GetInt(LikeCountKey, 0);
    if (c > LikeCountLimit) return false;
    LocalStorage::SetInt(LikeCountKey, c + 1);
    // This tests the count before the increment, so the prompts fall on the 10th, 40th and 70th
    // counted calls.
    return c == 9 || c == 39 || c == 69;
}

RatePrompt RatePromptGate::check(const std::array<int, 3>& show) {
    if (checkRateUs(show)) return RatePrompt::RateUs;
    if (checkLikeUs()) return RatePrompt::LikeUs;
    return RatePrompt::None;
}

} // namespace sl
