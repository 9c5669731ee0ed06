/*
 * Fills the items of the trophy popup. A month item takes its progress from the daily challenge's
 * manager and paints labels, icon and bar from those two numbers. A card item looks for its banner
 * in the controller's textures, then in the file under the persistent data path, and only then
 * downloads it. Whichever source succeeds ends in RefreshIcon, and a banner read from file or
 * server is also given to the controller, where a later init finds it first.
 */
#include "modes/daily/TrophyItems.h"

#include "foundation/content/AtlasLoader.h"
#include "foundation/content/ResUtil.h"
#include "foundation/look/UIUtil.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/text/TableManager.h"
#include "modes/daily/DailyChallengeAchievementController.h"
#include "modes/daily/TrophyRecords.h"
#include "platform/anim/Time.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/layout/ComponentRegistry.h"
#include "progress/activities/download/DownloadHelper.h"
#include "progress/activities/download/HttpConstants.h"
#include "progress/daily/DailyChallengeManager.h"

namespace sl {

// The items live in row templates that the popup copies: each copy points at its own parts.
void DailyChallengeAchievementItem::remapRefs(const CloneMap& map) {
    map.remap(monthLabel);
    map.remap(progressLabel);
    map.remap(trophyIcon);
    map.remap(progressNode);
    map.remap(finishNode);
    map.remap(progressImage);
}

// _controller is left out: it points at the popup rather than at a part of the row, and init sets
// it. A new reference to a node inside the row has to be added here, or the copies would go on
// changing the template's node.
void ActivityAchievementItem::remapRefs(const CloneMap& map) {
    map.remap(getLabel);
    map.remap(activityNameLabel);
    map.remap(activityBanner);
    map.remap(loadingNode);
}

// With 12 of 30 days done the label reads "12/30", the bar is filled to 0.4, the icon is grey and
// progressNode shows; at 30 of 30 the icon has its full colour and finishNode shows instead.
void DailyChallengeAchievementItem::init(const CivilTime& date) {
    int complete = 0, total = 0;
    DailyChallengeManager::Instance().getMonthProgress(date, complete, total);
    if (progressLabel) progressLabel->setText(format("{0}/{1}", complete, total));
    if (Image* icon = trophyIcon.get()) {
        icon->setSprite(AtlasLoader::AtlasName::Common, format("daily_trophy{0}", date.month));
        icon->setNativeSizeOnNode();
        // Both branches set the grey state and the colour, so calling init again on the same item
        // leaves nothing behind from its earlier month.
        if (complete < total) {
            UIUtil::SetImageGray(icon);
            icon->setColor(Color(150 / 255.f, 150 / 255.f, 150 / 255.f, 100 / 255.f));
        } else {
            UIUtil::RecoverGrayImage(icon);
            icon->setColor(Color(1, 1, 1, 1));
        }
    }
    if (progressNode) progressNode->setActive(complete < total);
    if (finishNode) finishNode->setActive(complete >= total);
    // The test for total keeps the division from running on zero; the bar then keeps the fill it
    // had.
    if (progressImage && total > 0) progressImage->setFillAmount(static_cast<float>(complete) / total);
    if (monthLabel) monthLabel->setText(LocaleManager::L("dc_month_" + std::to_string(date.month)));
}

void ActivityAchievementItem::init(DailyChallengeAchievementController* controller, const std::string& key,
                                   const std::string& time) {
    _controller = Ref<DailyChallengeAchievementController>(controller);
    if (getLabel) getLabel->setText(time);
    if (activityNameLabel) activityNameLabel->setText(TableManager::getActivityNameByKey(trophies::activityOfCard(key)));
    // An item can be given another card while a download is still running. Stopping that routine
    // first keeps the earlier card's banner from being painted over the new one.
    if (_routine) _routine.stop();
    _routine = {};
    _downloading = false;
    // The popup only lists keys that passed validCardKey, so the path stays inside its folder.
    const std::string path = trophies::bannerPath(key);
    if (controller) {
        // The quickest way out: no file is read and no routine started. RefreshIcon also hides a
        // loading node left showing by an earlier card.
        if (Sprite cached = controller->getTexture(path)) {
            RefreshIcon(path, cached);
            return;
        }
    }
    const std::string file = ResUtil::PersistDataPath() + path;
    if (files::exists(file)) {
        // The read is bounded by the limit the download helper sets for this path. A file that
        // gives no bytes takes the same way as one that does not decode: an empty sprite, then
        // removal and a new download.
        auto bytes = files::readBytes(file, DownloadHelper::fileLimit(path));
        Sprite sprite = bytes ? DownloadHelper::spriteFromPng(path, std::move(*bytes)) : Sprite();
        if (sprite) {
            if (controller) controller->setTexture(path, sprite);
            RefreshIcon(path, sprite);
            return;
        }
        // A damaged banner is fetched again instead of hiding the card's picture for good.
        Log::warning("[Trophy] the banner " + path + " does not decode; deleted and fetched again");
        files::remove(file);
    }
    // Without this a reused item would show the former card's picture while the new one loads.
    // RefreshIcon makes the node active again.
    if (activityBanner) {
        activityBanner->clearSprite();
        activityBanner->node()->setActive(false);
    }
    startSpinner();
    DownloadTexture(path);
}

void ActivityAchievementItem::startSpinner() {
    _downloading = true;
    if (loadingNode) loadingNode->setActive(true);
}

// The common end of the three sources: it stops the spinning in update, shows the banner and hides
// the loading node. The native size is taken after the sprite is set, because it depends on that
// sprite.
void ActivityAchievementItem::RefreshIcon(const std::string& path, const Sprite& sprite) {
    _downloading = false;
    if (Image* banner = activityBanner.get()) {
        banner->node()->setActive(true);
        banner->setSprite(DailyChallengeAchievementController::bannerAtlasName(path), sprite.name());
        banner->setNativeSizeOnNode();
    }
    if (loadingNode) loadingNode->setActive(false);
}

void ActivityAchievementItem::DownloadTexture(const std::string& path) {
    ++_tryDownloadCnt;
    if (_tryDownloadCnt >= DOWNLOAD_RETRY_LIMIT) {
        Log::info("[Trophy] the banner " + path + " could not be downloaded");
        return;
    }
    // The result comes later, so the callback holds a reference to the item and tests it before
    // touching any member.
    Ref<ActivityAchievementItem> self(this);
    auto done = [self, path](DownloadResult result, Sprite sprite) {
        if (!self) return;
        if (result == DownloadResult::Succeed && sprite) {
            if (self->_controller) self->_controller->setTexture(path, sprite);
            self->RefreshIcon(path, sprite);
        } else {
            self->DownloadTexture(path);
        }
    };
    // The same relative path is joined to the server's base and to the local root, so the target
    // is the very file init looks for on its next run.
    _routine = Routines::start(this, DownloadHelper::DownloadImage(HttpConstants::ResServerUrlBase() + path,
                                                                   ResUtil::PersistDataPath() + path, done));
}

void ActivityAchievementItem::update() {
    if (!_downloading || !loadingNode) return;
    // Scaled by the frame time, so the speed does not depend on the frame rate: at 180 degrees per
    // second, a frame of 0.1 seconds turns the node by 18 degrees.
    loadingNode->setLocalEulerZ(loadingNode->localEulerZ() + Time::deltaTime() * anglePerSec);
}

void registerTrophyItems(ComponentRegistry& reg) {
    using D = DailyChallengeAchievementItem;
    reg.add<D>()
        .field("monthLabel", &D::monthLabel, true)
        .field("progressLabel", &D::progressLabel, true)
        .field("trophyIcon", &D::trophyIcon, true)
        .field("progressNode", &D::progressNode, true)
        .field("finishNode", &D::finishNode, true)
        .field("progressImage", &D::progressImage, true);
    using A = ActivityAchievementItem;
    reg.add<A>()
        .field("getLabel", &A::getLabel, true)
        .field("activityNameLabel", &A::activityNameLabel, true)
        .field("activityBanner", &A::activityBanner, true)
        .field("loadingNode", &A::loadingNode, true)
        .property("anglePerSec", &A::anglePerSec);
}

} // namespace sl
