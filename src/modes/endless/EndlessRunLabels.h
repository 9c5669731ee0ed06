#pragma once
// The run's stage and score as the endless popups show them: plain decimal texts.
#include "platform/ui/Text.h"
#include "progress/profile/ProfileManager.h"

namespace sl {

inline void showRun(Text* stageLabel, Text* scoreLabel) {
    const ProfileManager& profile = ProfileManager::Instance();
    if (stageLabel) stageLabel->setText(std::to_string(profile.getEndlessStage()));
    if (scoreLabel) scoreLabel->setText(std::to_string(profile.getEndlessScore()));
}

} // namespace sl
