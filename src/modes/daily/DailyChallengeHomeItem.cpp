/*
 * Shows today's challenge as either finished or playable and starts its board on a tap. init reads
 * the stored state once, so the card changes only when it is called again. The tap works from the
 * clock and the manager, not from what init left on the card.
 */
#include "modes/daily/DailyChallengeHomeItem.h"

#include "board/MathController.h"
#include "foundation/core/TimeUtil.h"
#include "foundation/text/LocaleManager.h"
#include "modes/daily/DailyCalendar.h"
#include "modes/game/GameController.h"
#include "platform/core/Format.h"
#include "platform/layout/ComponentRegistry.h"
#include "progress/daily/DailyChallengeManager.h"

namespace sl {

// Progress is a percentage: 40 fills 0.4 of the bar.
float DailyChallengeHomeItem::fillFor(int progress) { return progress > 0 ? progress / 100.f : 0.f; }

void DailyChallengeHomeItem::init(GameController* gameController) {
    _gameController = Ref<GameController>(gameController);
    const CivilTime today = TimeUtil::getToday();
    auto& manager = DailyChallengeManager::Instance();
    const bool finished = manager.isLevelFinish(today);
    // The finished pair and the play pair are set from opposite values, so a repeated init also
    // hides what the other state had shown.
    if (finishLabel) finishLabel->setActive(finished);
    if (finishIcon) finishIcon->setActive(finished);
    if (playButton) playButton->setActive(!finished);
    if (progressNode) progressNode->setActive(!finished);
    if (!finished) {
        const int progress = manager.getProgress(DailyChallengeManager::dayKey(today));
        if (progressImage) progressImage->setFillAmount(fillFor(progress));
        // Any progress above 0 turns play into continue.
        if (btnLabel)
            btnLabel->setText(LocaleManager::L(progress <= 0 ? EnumTextKey::common_play : EnumTextKey::common_continue));
    }
    if (dateLabel)
        dateLabel->setText(format("{0} {1}", LocaleManager::L("dc_month_" + std::to_string(today.month)), today.day));
}

void DailyChallengeHomeItem::onClick() {
    const CivilTime today = TimeUtil::getToday();
    // Today is read again, so a card left open past midnight starts the new day, and a day
    // finished since init is refused.
    if (DailyChallengeManager::Instance().isLevelFinish(today)) return;
    GameController* gc = _gameController.get();
    if (!gc || !gc->mathController) return;
    // The game controller itself is the screen here, so the board goes back to the main page and
    // not to the calendar tab.
    gc->mathController->startDailyChallenge(gc, DailyChallengeManager::dayKey(today), daily::dayMillis(today));
}

void registerDailyChallengeHomeItem(ComponentRegistry& reg) {
    using H = DailyChallengeHomeItem;
    reg.add<H>()
        .field("dateLabel", &H::dateLabel, true)
        .field("playButton", &H::playButton, true)
        .field("btnLabel", &H::btnLabel, true)
        .field("finishLabel", &H::finishLabel, true)
        .field("progressNode", &H::progressNode, true)
        .field("progressImage", &H::progressImage, true)
        .field("finishIcon", &H::finishIcon, true)
        .method("onClick", &H::onClick);
}

} // namespace sl
