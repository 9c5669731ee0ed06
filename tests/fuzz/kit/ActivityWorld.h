#pragma once
// A fresh game world for one input of the post-card targets: the store in memory, the clock on
// a fixed day and the pack server nowhere (a download asked for fails at once, never leaving
// the machine). Dropped whole after the input, with every activity it made.
#include <memory>

#include "progress/activities/ActivityBase.h"
#include "progress/activities/ActivityManager.h"
#include "progress/activities/download/HttpConstants.h"
#include "progress/profile/ProfileManager.h"
#include "testkit/GameHarness.h"

namespace sl::fuzz {

constexpr int64_t kNow = 1773144000000; // 2026-03-10 12:00 UTC
constexpr int64_t kDay = 86400000;

struct ActivityWorld {
    std::unique_ptr<test::GameHarness> h;

    ActivityWorld() {
        test::GameWorld world;
        world.storeInFolder = false;
        h = std::make_unique<test::GameHarness>(world);
        h->clock().setMillis(kNow);
        HttpConstants::setOriginOverride("http://127.0.0.1:1");
        ProfileManager::Instance().initDataFromLocal();
    }
};

// Every question the screens ask of an activity, over its pages and levels and one beyond each,
// then each level won in turn and the popups marked shown.
inline void playActivity(ActivityBase& a) {
    (void)a.getResPath();
    (void)a.getLeftTimeInStr();
    (void)a.needDownload();
    (void)a.isOpen();
    (void)a.isActivityEnd();
    for (int p = -1; p <= a.getPageCount(); ++p) {
        (void)a.isPageUnlock(p);
        (void)a.isPageFinish(p);
        (void)a.isPageRewarded(p);
        (void)a.getUnlockItemCount(p);
        (void)a.getFinishLevelByPage(p);
        (void)a.getFinishLevelMapByPage(p);
        for (int i = -1; i <= a.getTotalLevelByPage(p); ++i) (void)a.getLevelDifficulty(p, i);
    }
    for (int p = 0; p < a.getPageCount(); ++p)
        for (int i = 0; i <= a.getTotalLevelByPage(p); ++i) (void)a.finishLevel(p, i);
    a.finishShowStartView();
    a.finishShowEndView();
    a.finishShowInfo();
    (void)a.isFinishAllPage();
}

} // namespace sl::fuzz
