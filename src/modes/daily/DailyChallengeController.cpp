/*
 * Runs one month of the daily challenge as a calendar and keeps its day cells, trophy, finished
 * count, arrows and start button in step. init has to run first, as it collects the cells and
 * picks the current month; after that the arrows and the bus events go through refreshCalendar.
 * During a refresh the cell holding the recommended date calls back into onSelectDay, which sets
 * the day that the start button plays. Boards are started with this object as their screen, and
 * the screen calls they make are handed on to the game controller given to init.
 */
#include "modes/daily/DailyChallengeController.h"

#include "board/MathController.h"
#include "foundation/content/AtlasLoader.h"
#include "foundation/core/DeviceHelper.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/core/TimeUtil.h"
#include "foundation/core/Util.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/AudioNames.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/look/UIUtil.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/ui/UIManager.h"
#include "modes/daily/DailyCalendar.h"
#include "modes/daily/DailyChallengeAchievementController.h"
#include "modes/daily/DailyChallengeInfoController.h"
#include "modes/daily/DailyChallengeItemController.h"
#include "modes/game/GameController.h"
#include "platform/anim/Timers.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/layout/ComponentRegistry.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/seams/Seams.h"

namespace sl {

namespace {

constexpr float kPadScale = 0.77f;

Color rgb(int r, int g, int b) { return Color(r / 255.f, g / 255.f, b / 255.f, 1); }

// Months count from 1 here, so June reads the text key dc_month_6.
std::string monthName(int month) { return LocaleManager::L("dc_month_" + std::to_string(month)); }

// Numbers are not padded (2023-6-1). The text only goes to the log, so it must not be taken for a
// storage key.
std::string dateText(const CivilTime& d) { return format("{0}-{1}-{2}", d.year, d.month, d.day); }

// Changes only the alpha, so a tint already on the image survives.
void setAlpha(Image* image, float a) {
    if (!image) return;
    Color c = image->color();
    c.a = a;
    image->setColor(c);
}

} // namespace

void DailyChallengeController::start() {
    // Both start and init fetch the atlas when it is not there yet, so either may run first.
    if (!commonAtlas) commonAtlas = AtlasLoader::Instance().GetAtlas("common_atlas");
    // The flag keeps a second start from adding the listeners twice, and tells onDestroy whether
    // there is anything to remove.
    if (!_listening) {
        _listening = true;
        auto& bus = EventManager::Instance();
        bus.AddListener(EventManager::Keys::DailyChallengeComplete, this, &DailyChallengeController::onDailyComplete);
        bus.AddListener(EventManager::Keys::DailyChallengeGoHome, this, &DailyChallengeController::onDailyGoHome);
        bus.AddListener(EventManager::Keys::ThemeChange, this, &DailyChallengeController::onThemeChange);
    }
    UIManager::AddButtonClickSound(node());
    // Everything below is tablet layout. Work needed on all devices has to stay above this return.
    if (!DeviceHelper::Instance()->IsPad()) return;
    if (calendarBack) {
        calendarBack->setSizeDelta({1416.765f, 900.f});
        calendarBack->setAnchoredPosition({0.f, -640.f});
    }
    // The start button sits in the taller back's foot.
    if (btnStart) btnStart->node()->setAnchoredPosition({0.f, -1400.f});
    // A tablet's page is shorter for its width: the tab is drawn at 0.77 over a page as much
    // larger, so the calendar's wide back still fits.
    if (Node* host = node()->parent()) {
        node()->setLocalScale({kPadScale, kPadScale, 1});
        // The size delta is the extra size that the scale takes away again. For a host 1000 wide
        // it is 1000 * (1 / 0.77 - 1), about 299; on a node stretched to its host that gives 1299,
        // drawn at 0.77 as 1000.
        node()->setSizeDelta(host->size() * (1.f / kPadScale - 1.f));
    }
}

void DailyChallengeController::onDestroy() {
    // The bus holds this object as a listener, so it must be taken off before it goes. At shutdown
    // the bus may already be gone, and the check avoids asking for it then.
    if (!_listening || !EventManager::InstanceExists()) return;
    _listening = false;
    auto& bus = EventManager::Instance();
    bus.RemoveListener(EventManager::Keys::DailyChallengeComplete, this, &DailyChallengeController::onDailyComplete);
    bus.RemoveListener(EventManager::Keys::DailyChallengeGoHome, this, &DailyChallengeController::onDailyGoHome);
    bus.RemoveListener(EventManager::Keys::ThemeChange, this, &DailyChallengeController::onThemeChange);
}

// Can be called again: the cell list and the selection are dropped and rebuilt, and the calendar
// returns to the current month.
void DailyChallengeController::init(GameController* gameController) {
    if (!commonAtlas) commonAtlas = AtlasLoader::Instance().GetAtlas("common_atlas");
    _gameController = Ref<GameController>(gameController);
    _items.clear();
    _selectDayItem = {};
    const Theme theme = ThemeManager::Instance().getTheme();
    if (Node* cells = content.get()) {
        int index = 0;
        for (const auto& child : cells->children()) {
            auto* cell = child->getComponent<DailyChallengeItemController>();
            // Children without the cell component are skipped and take no index, so the indices
            // stay consecutive. Cell order in the layout is therefore calendar order.
            if (!cell) continue;
            cell->setup(index++, this, theme);
            _items.emplace_back(cell);
        }
    }
    // The month must be set before the refresh, which reads it for everything it shows. The cells
    // also need their setup by then, because one of them calls back to select itself.
    _selectMonth = daily::monthFirst(TimeUtil::getToday());
    refreshCalendar(false, nullptr);
}

// Repaints everything that depends on the month shown. The callback runs once: before this returns
// in the plain case, or after the medal flight when anim is set and the month is complete.
void DailyChallengeController::refreshCalendar(bool anim, std::function<void()> callback) {
    const CivilTime first = daily::monthFirst(_selectMonth);
    const CivilTime last = daily::monthLast(_selectMonth);
    const int firstDayOfWeek = first.weekday;
    // This is the distance from the first day to the last, not the number of days: when they are
    // the 1st and the 30th it is 29. The cells treat it as an inclusive end for that reason.
    const int totalDays = static_cast<int>(daily::daysBetween(first, last));
    Log::info("[calendar] selectMonth = " + dateText(_selectMonth));
    Log::info("[calendar] monthFirst = " + dateText(first));
    Log::info("[calendar] monthLast = " + dateText(last));
    Log::info(format("[calendar] firstDaysInWeek = {0}", firstDayOfWeek));
    Log::info(format("[calendar] totalDays = {0}", totalDays));

    // Worked out once before the loop, so that all cells compare themselves with the same date.
    const CivilTime recommend = getRecommendDate();
    for (auto& cell : _items)
        if (cell) cell->refreshUI(first, firstDayOfWeek, totalDays, recommend);

    const std::string trophy = format("daily_trophy{0}", first.month);
    for (Image* image : {trophyImage.get(), trophyImageExt.get()}) {
        if (!image) continue;
        image->setSprite(AtlasLoader::AtlasName::Common, trophy);
    }
    if (trophyImage) trophyImage->setNativeSizeOnNode();
    // The second trophy image lies hidden until the month's animation, so each refresh starts with
    // it transparent.
    setAlpha(trophyImageExt.get(), 0);

    // The left arrow goes at June 2023 or earlier, so a clock set before the calendar's start
    // cannot walk further back.
    const CivilTime today = TimeUtil::getToday();
    if (btnLeft) btnLeft->setActive(daily::monthBefore(daily::firstMonth(), first));
    // The right arrow goes once the current month is shown, so later months cannot be reached.
    if (btnRight) btnRight->setActive(daily::monthBefore(first, today));

    if (monthLabel) monthLabel->setText(format("{0} {1}", monthName(first.month), first.year));
    // The cell size follows from the weekday offset and the length. With offset 6 and totalDays 30
    // the last day sits at index 36, so 37 cells are in use.
    if (calendarLayout) calendarLayout->cellSize = daily::cellSize(firstDayOfWeek, totalDays);

    int complete = 0, total = 0;
    DailyChallengeManager::Instance().getMonthProgress(first, complete, total);
    if (completeLabel) completeLabel->setText(format("{0}/{1}", complete, total));

    if (complete == total) {
        if (anim) {
            // Touches are blocked before the flight starts, and monthAnimEnd lifts the block.
            // Every way out of flyMedal therefore has to reach it.
            if (UIManager::InstanceExists()) UIManager::Instance()->ForbidInteract(true);
            flyMedal(std::move(callback));
            // The callback has been moved into the flight, so this path must not go on to the call
            // at the end.
            return;
        }
        setTrophyLook(true);
    } else {
        setTrophyLook(false);
    }
    if (callback) callback();
}

// Grey effect and tint change together: an unfinished trophy is grey and also darkened to 150/255,
// about 0.59. Finishing has to undo both.
void DailyChallengeController::setTrophyLook(bool finished) {
    Image* image = trophyImage.get();
    if (!image) return;
    if (finished) {
        UIUtil::RecoverGrayImage(image);
        image->setColor(rgb(255, 255, 255));
    } else {
        UIUtil::SetImageGray(image);
        image->setColor(rgb(150, 150, 150));
    }
}

// Combines the month shown, today and the finished test. The choice itself is made by
// daily::recommendDate.
CivilTime DailyChallengeController::getRecommendDate() const {
    const auto& manager = DailyChallengeManager::Instance();
    return daily::recommendDate(_selectMonth, TimeUtil::getToday(),
                                [&manager](const CivilTime& d) { return manager.isLevelFinish(d); });
}

// Reached both from a tap on a cell and from a cell's own repaint during refreshCalendar. The
// earlier cell is switched off first, so its highlight does not stay beside the new one; choosing
// the same cell again skips that step.
void DailyChallengeController::onSelectDay(DailyChallengeItemController* cell) {
    if (_selectDayItem && _selectDayItem.get() != cell) _selectDayItem->setToday(false);
    _selectDayItem = Ref<DailyChallengeItemController>(cell);
    if (cell) cell->setToday(true);
    if (iconAd && iconAd->node()->parent()) iconAd->node()->parent()->setActive(false);
    if (!commonAtlas) Log::info("commonAtlas is null");
    if (!btnStart) Log::info("btnStart is null");
    styleStartButton();
}

void DailyChallengeController::styleStartButton() {
    if (!_selectDayItem || !btnStart) return;
    // A negative stored value marks a finished day, the same test the cells use for their passed
    // mark. A missing entry reads as 0 and so counts as open.
    const bool finished = LocalStorage::GetInt(DailyChallengeManager::dayKey(_selectDayItem->getDate()), 0) < 0;
    const bool dark = ThemeManager::Instance().getTheme() == Theme::DarkMode;
    Image* look = btnStart->node()->getComponent<Image>();
    if (finished) {
        // Only the finished look has a dark sprite, which is why a theme change has to restyle the
        // button.
        if (look) look->setSprite(AtlasLoader::AtlasName::Common, dark ? "btn_white_big_dark" : "btn_white_big");
        if (btnLabel) {
            btnLabel->setText(LocaleManager::L(EnumTextKey::common_completed));
            btnLabel->setColor(rgb(180, 180, 180));
        }
        btnStart->setInteractable(false);
    } else {
        if (look) look->setSprite(AtlasLoader::AtlasName::Common, "btn_blue_big");
        if (btnLabel) {
            btnLabel->setText(LocaleManager::L(EnumTextKey::common_play));
            btnLabel->setColor(rgb(255, 255, 255));
        }
        btnStart->setInteractable(true);
    }
}

// Takes away only the look of the selection. _selectDayItem stays set, so getSelectItemPos still
// finds the cell afterwards.
void DailyChallengeController::hideSelectItem() {
    DailyChallengeItemController* cell = _selectDayItem.get();
    if (!cell) return;
    if (cell->selectImage) cell->selectImage->setActive(false);
    const bool dark = ThemeManager::Instance().getTheme() == Theme::DarkMode;
    if (cell->dateLabel) cell->dateLabel->setColor(dark ? rgb(115, 115, 115) : rgb(101, 74, 146));
}

// World position of the selected cell, or the zero vector when nothing is selected. Callers cannot
// tell that zero from a real position.
Vec3 DailyChallengeController::getSelectItemPos() const {
    return _selectDayItem ? _selectDayItem->node()->position() : Vec3{};
}

// --- buttons ---

void DailyChallengeController::onClickStart() {
    DailyChallengeItemController* cell = _selectDayItem.get();
    if (!cell) return;
    // The date is copied out of the cell, so the day that starts stays fixed whatever the cell
    // shows later.
    const CivilTime day = cell->getDate();
    if (DailyChallengeManager::Instance().isLevelFinish(day)) return;
    const std::string key = DailyChallengeManager::dayKey(day);
    // The board starts at once; the interstitial, if any, shows over it.
    Seams::ads().checkShowInterstitial([] {}, "daily_challenge_start", false);
    GameController* gc = _gameController.get();
    if (!gc) return;
    gc->setStatusBarMode(0, false);
    // Passing this as the screen brings the board's fades and its return home back to the
    // forwarding methods below.
    if (gc->mathController) gc->mathController->startDailyChallenge(this, key, daily::dayMillis(day));
}

void DailyChallengeController::onClickInfo() { DailyChallengeInfoController::createAndPopup(); }

void DailyChallengeController::onClickTrophy() { DailyChallengeAchievementController::createAndPopup(); }

void DailyChallengeController::onClickLeft() {
    // Repeats the arrow's own condition, so a call that arrives while the arrow is hidden changes
    // nothing. From July 2023 one step is allowed, from June 2023 none.
    if (!daily::monthBefore(daily::firstMonth(), _selectMonth)) return;
    _selectMonth = daily::addMonths(_selectMonth, -1);
    refreshCalendar(false, nullptr);
}

void DailyChallengeController::onClickRight() {
    const CivilTime today = TimeUtil::getToday();
    // Today is read afresh, so the limit follows the clock and not the day on which the calendar
    // was drawn.
    if (!daily::monthBefore(_selectMonth, today)) return;
    _selectMonth = daily::addMonths(_selectMonth, 1);
    refreshCalendar(false, nullptr);
}

// --- the medal flight ---

void DailyChallengeController::flyMedal(std::function<void()> callback) {
    _flying = true;
    AudioManager::Instance().playSound(AudioNames::Trophy);
    Node* from = animNode.get();
    Node* template_ = medal.get();
    // Without the start node, the medal or the trophy there is nothing to fly, so the end step
    // runs at once. That still unblocks touches and calls the callback.
    if (!from || !template_ || !trophyImage) {
        monthAnimEnd(std::move(callback));
        return;
    }
    Vec3 end = trophyImage->node()->position();
    // Aims slightly above the trophy's position, in world units.
    end.y += 0.3f;
    const auto path = Util::getAverageBezierPath(from->position(), end, true);
    const std::vector<Vec3> waypoints(path.begin(), path.end());
    Ref<DailyChallengeController> self(this);
    // All ten tweens share this one callback instead of holding a copy each.
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    for (int i = 0; i < kMedals; ++i) {
        Node* m = Node::instantiate(*template_, from);
        // The clone is switched on explicitly, so the template itself can stay inactive in the
        // layout.
        m->setActive(true);
        m->setLocalPosition({0, 0, 0});
        Ref<Node> medalRef(m);
        Tweens::path(
            Owner(m), [medalRef] { return medalRef ? medalRef->position() : Vec3{}; },
            [medalRef](Vec3 p) {
                if (medalRef) medalRef->setPosition(p);
            },
            waypoints, kMedalPath, 10)
            .setEase(Ease::InSine)
            .setDelay(i * kMedalGap)
            .onComplete([self, medalRef, i, done] {
                if (medalRef) medalRef->destroy();
                // Only the second medal starts the month's animation, so it runs once. That medal
                // lands after 0.1 + 0.5 = 0.6 seconds, while the last one lands at 0.9 + 0.5 =
                // 1.4.
                if (i != 1 || !self) return;
                if (self->animator) self->animator->setEnabled(true);
                // The end comes 2.1 seconds after the second landing, about 2.7 seconds into the
                // flight, when the other medals are long gone.
                Timers::after(self.get(), kMonthAnim, [self, done] {
                    if (self) self->monthAnimEnd(*done);
                });
            });
    }
}

// Shared end of the flight and of its early exit. The final look is set by hand, so it is right
// even when no animator ran. Touches and the flying flag are released before the callback, which
// can then open or start something.
void DailyChallengeController::monthAnimEnd(std::function<void()> callback) {
    if (animator) animator->setEnabled(false);
    setTrophyLook(true);
    setAlpha(trophyImageExt.get(), 0);
    if (UIManager::InstanceExists()) UIManager::Instance()->ForbidInteract(false);
    _flying = false;
    if (callback) callback();
}

// --- bus ---

void DailyChallengeController::onDailyComplete(IEventParam*) { refreshCalendar(true, [] {}); }
// Coming home redraws without the flight; a complete month simply shows its lit trophy.
void DailyChallengeController::onDailyGoHome(IEventParam*) { refreshCalendar(false, nullptr); }
void DailyChallengeController::onThemeChange(IEventParam*) {
    const Theme theme = ThemeManager::Instance().getTheme();
    // Cells are recoloured in place instead of refreshing the calendar, which would move the
    // selection back to the recommended day.
    for (auto& cell : _items)
        if (cell) cell->onThemeChange(theme);
    styleStartButton();
}

// --- the screen its boards come from: the main screen under it fades and shows ---

void DailyChallengeController::fadeOut(float seconds) {
    // This and the calls below do nothing until init has supplied a game controller.
    if (_gameController) _gameController->fadeOut(seconds);
}
void DailyChallengeController::fadeIn(float seconds) {
    if (_gameController) _gameController->fadeIn(seconds);
}
void DailyChallengeController::onHome() {
    if (_gameController) _gameController->onHome();
}
void DailyChallengeController::hideMergeMain() {
    if (_gameController) _gameController->hideMergeMain();
}
void DailyChallengeController::onClickDailyChallenge() {
    if (_gameController) _gameController->onClickDailyChallenge();
}

void registerDailyChallengeController(ComponentRegistry& reg) {
    using C = DailyChallengeController;
    // The strings are the names used for binding, apart from the C++ members, so a renamed member
    // must keep its string.
    reg.add<C>()
        .field("content", &C::content, true)
        .field("completeLabel", &C::completeLabel, true)
        .field("iconAd", &C::iconAd)
        .field("monthLabel", &C::monthLabel, true)
        .field("trophyImage", &C::trophyImage, true)
        .field("trophyImageExt", &C::trophyImageExt)
        .field("btnLeft", &C::btnLeft, true)
        .field("btnRight", &C::btnRight, true)
        .field("btnStart", &C::btnStart)
        .field("btnLabel", &C::btnLabel, true)
        .field("calendarLayout", &C::calendarLayout, true)
        .field("animator", &C::animator)
        .field("animNode", &C::animNode, true)
        .field("medal", &C::medal, true)
        .field("calendarBack", &C::calendarBack)
        .method("onClickStart", &C::onClickStart)
        .method("onClickInfo", &C::onClickInfo)
        .method("onClickTrophy", &C::onClickTrophy)
        .method("onClickLeft", &C::onClickLeft)
        .method("onClickRight", &C::onClickRight);
}

} // namespace sl
