/*
 * Maps a tutorial step to a stored bool under a key built from its name; reading passes false as
 * the default, and writing only stores true.
 */
#include "foundation/ui/guide/GuideUtil.h"

#include "foundation/core/LocalStorage.h"

namespace sl {

std::string guideStepName(GuideStep step) {
    switch (step) {
    case GuideStep::GuideStart: return "GuideStart";
    case GuideStep::GuideEndless: return "GuideEndless";
    }
    return {};
}

std::string GuideUtil::key(GuideStep step) { return "guide_" + guideStepName(step); }

bool GuideUtil::IsGuideFinished(GuideStep step) { return LocalStorage::GetBool(key(step), false); }

void GuideUtil::SetGuideFinished(GuideStep step) { LocalStorage::SetBool(key(step), true); }

} // namespace sl
