#pragma once
// Whether a classic win offers the rate-us or the like-us prompt. The rate-us test runs first
// and the like-us test only when it offers nothing; each pass through a test counts under its
// stored key until the count has gone one past the test's last threshold.
#include <array>

namespace sl {

enum class RatePrompt { None, RateUs, LikeUs };

struct RatePromptGate {
    static constexpr const char* RatedKey = "isRatedUs";
    static constexpr const char* LikedKey = "LikeUs";
    static constexpr const char* RateCountKey = "CheckRateCount";
    static constexpr const char* LikeCountKey = "CheckLikeCount";
    static constexpr int LikeCountLimit = 70;

    // Runs both tests in order, storing the counts; `rateUsShow` are the three rate-us
    // thresholds in rising order.
    static RatePrompt check(const std::array<int, 3>& rateUsShow);
    static bool checkRateUs(const std::array<int, 3>& rateUsShow);
    static bool checkLikeUs();
};

} // namespace sl
