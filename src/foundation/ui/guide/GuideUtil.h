#pragma once
// Tutorial steps done, stored as the bool "guide_" + the step's name. Once set, a step stays done.
#include <string>

namespace sl {

enum class GuideStep { GuideStart = 1, GuideEndless = 2 };

// "GuideStart", "GuideEndless"; empty for a value that names no step.
std::string guideStepName(GuideStep step);

class GuideUtil {
public:
    static bool IsGuideFinished(GuideStep step);
    static void SetGuideFinished(GuideStep step);
    // The settings key of a step: "guide_GuideStart".
    static std::string key(GuideStep step);
};

} // namespace sl
