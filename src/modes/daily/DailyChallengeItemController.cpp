/*
 * Draws one day of the calendar and reports taps on it. setup gives the cell its place and theme,
 * and refreshUI then works out its date for the month shown. Selection belongs to the calendar
 * controller: the cell asks for it through onSelectDay and is told the result through setToday.
 */
#include "modes/daily/DailyChallengeItemController.h"

#include "foundation/core/LocalStorage.h"
#include "foundation/core/TimeUtil.h"
#include "modes/daily/DailyCalendar.h"
#include "modes/daily/DailyChallengeController.h"
#include "platform/core/Format.h"
#include "platform/layout/ComponentRegistry.h"
#include "progress/daily/DailyChallengeManager.h"

namespace sl {

namespace {
Color rgb(int r, int g, int b) { return Color(r / 255.f, g / 255.f, b / 255.f, 1); }
} // namespace

Color DailyChallengeItemController::normalColor(Theme theme) {
    return theme == Theme::DarkMode ? rgb(255, 255, 255) : rgb(113, 118, 137);
}
Color DailyChallengeItemController::futureColor(Theme theme) {
    return theme == Theme::DarkMode ? rgb(115, 115, 115) : rgb(188, 191, 201);
}

// Stores only; nothing is painted until refreshUI.
void DailyChallengeItemController::setup(int index, DailyChallengeController* controller, Theme theme) {
    _index = index;
    _controller = Ref<DailyChallengeController>(controller);
    _theme = theme;
}

void DailyChallengeItemController::init(int index, DailyChallengeController* controller) {
    setup(index, controller, ThemeManager::Instance().getTheme());
}

void DailyChallengeItemController::paintLabel(const Color& c) {
    if (dateLabel) dateLabel->setColor(c);
}

void DailyChallengeItemController::refreshUI(const CivilTime& first, int firstDayOfWeek, int totalDays,
                                             const CivilTime& recommend) {
    _selectDay = false;
    // The upper bound is inclusive. With an offset of 4 and totalDays 29, cells 4 to 33 show days
    // 1 to 30. A hidden cell returns before its date is set and keeps an older one.
    if (_index < firstDayOfWeek || _index > firstDayOfWeek + totalDays) {
        if (content) content->setActive(false);
        return;
    }
    if (content) content->setActive(true);
    const int offset = _index - firstDayOfWeek;
    if (dateLabel) dateLabel->setText(format("{0}", offset + 1));
    _dateTime = daily::addDays(first, offset);
    if (selectImage) selectImage->setActive(false);
    if (passedDayImage) passedDayImage->setActive(false);
    paintLabel(normalColor(_theme));
    if (progressNode) progressNode->setActive(false);
    // This must follow the resets above, because onSelectDay calls setToday on this cell at once
    // and they would wipe out the highlight.
    if (daily::sameDay(_dateTime, recommend) && _controller) _controller->onSelectDay(this);
    // Later days stop here, so stored state is not read for them.
    if (daily::daysBetween(TimeUtil::getToday(), _dateTime) > 0) {
        paintLabel(futureColor(_theme));
        _futureFlag = true;
        return;
    }
    _futureFlag = false;
    const std::string key = DailyChallengeManager::dayKey(_dateTime);
    const int value = LocalStorage::GetInt(key, 0);
    // Negative means finished, so the passed mark replaces any progress.
    if (value < 0) {
        if (passedDayImage) passedDayImage->setActive(true);
        return;
    }
    const int progress = DailyChallengeManager::Instance().getProgress(key);
    // Both conditions must hold for the bar to show; a progress of 45 then fills 0.45.
    if (value >= 1 && value <= 4 && progress >= 0) {
        if (progressNode) progressNode->setActive(true);
        if (progressImage) progressImage->setFillAmount(progress / 100.f);
    }
}

void DailyChallengeItemController::setToday(bool selected) {
    _selectDay = selected;
    if (selectImage) selectImage->setActive(selected);
    paintLabel(selected ? Color(1, 1, 1, 1) : normalColor(_theme));
}

void DailyChallengeItemController::onThemeChange(Theme theme) {
    _theme = theme;
    // A selected cell keeps its white label in either theme; the new theme is stored for when it
    // is deselected.
    if (_selectDay) return;
    paintLabel(_futureFlag ? futureColor(theme) : normalColor(theme));
}

void DailyChallengeItemController::onClick() {
    // A negative distance to today means a later day, which cannot be chosen.
    if (!shown() || daily::daysBetween(_dateTime, TimeUtil::getToday()) < 0) return;
    if (_controller) _controller->onSelectDay(this);
}

std::string DailyChallengeItemController::getDateFormat() const { return TimeUtil::dateKey(_dateTime); }

void registerDailyChallengeItem(ComponentRegistry& reg) {
    using I = DailyChallengeItemController;
    reg.add<I>()
        .field("dateLabel", &I::dateLabel, true)
        .field("content", &I::content, true)
        .field("selectImage", &I::selectImage, true)
        .field("passedDayImage", &I::passedDayImage, true)
        .field("progressNode", &I::progressNode, true)
        .field("progressImage", &I::progressImage, true)
        .method("onClick", &I::onClick);
}

} // namespace sl
