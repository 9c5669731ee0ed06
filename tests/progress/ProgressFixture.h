#pragma once
// Every test in a world of its own (a fresh app context: an empty settings store in a temporary
// data folder, no managers) at a stopped clock; the profile's analytics records go to a
// recording fake.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/LocalStorage.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "testkit/FakeSeams.h"
#include "testkit/GameHarness.h"

namespace sl::test {

class ProgressTest : public ::testing::Test {
protected:
    // 2026-03-10 12:00 UTC.
    static constexpr int64_t kNowMs = 1773144000000;

    void SetUp() override { freshStore(); }
    // An empty store and no managers, for tables whose rows each need a clean start.
    void freshStore() {
        _seams.reset();
        _h.reset();
        _h = std::make_unique<GameHarness>();
        _h->clock().setMillis(kNowMs);
        calls.clear();
        _seams = std::make_unique<FakeSeams>(calls);
    }
    void TearDown() override {
        _seams.reset();
        _h.reset();
    }

    // A launch as the main screen makes it: a fresh process reading the store.
    ProfileManager& launch() {
        _h->relaunch();
        _seams->install(); // the same recorders, so what was noted before the launch stays
        auto& p = ProfileManager::Instance();
        p.initDataFromLocal();
        StatisticsManager::Instance().init();
        return p;
    }
    StatisticsManager& stats() { return StatisticsManager::Instance(); }
    ManualClock& clock() { return _h->clock(); }

    // The profile's "user_create" and other events, and its item changes.
    const std::vector<std::string>& events() const { return _seams->analytics->customEvents; }
    const std::vector<ItemChangeEvent>& itemChanges() const { return _seams->analytics->itemChanges; }

private:
    CallLog calls;
    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<FakeSeams> _seams; // installed in the harness's context, so it goes first
};

} // namespace sl::test
