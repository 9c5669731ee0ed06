#pragma once
// A fresh in-memory settings store, a stopped clock and fresh profile and statistics managers
// for every test; the profile's analytics records go to a recording fake.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/LocalStorage.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/core/Clock.h"
#include "platform/store/SettingsStore.h"
#include "testkit/FakeSeams.h"

namespace sl::test {

class ProgressTest : public ::testing::Test {
protected:
    // 2026-03-10 12:00 UTC.
    static constexpr int64_t kNowMs = 1773144000000;

    void SetUp() override {
        _clock = std::make_shared<ManualClock>(kNowMs * 1000, 0);
        _scoped = std::make_unique<ScopedClock>(_clock);
        freshStore();
    }
    // An empty store and no managers, for tables whose rows each need a clean start.
    void freshStore() {
        SettingsStore::instance().openMemory();
        _seams.reset();
        calls.clear();
        _seams = std::make_unique<FakeSeams>(calls);
        ProfileManager::Release();
        StatisticsManager::Release();
        DailyChallengeManager::Release();
    }
    void TearDown() override {
        _seams.reset();
        ProfileManager::Release();
        StatisticsManager::Release();
        DailyChallengeManager::Release();
        _scoped.reset();
    }

    // A launch as the main screen makes it: a fresh process reading the store.
    ProfileManager& launch() {
        ProfileManager::Release();
        StatisticsManager::Release();
        auto& p = ProfileManager::Instance();
        p.initDataFromLocal();
        StatisticsManager::Instance().init();
        return p;
    }
    StatisticsManager& stats() { return StatisticsManager::Instance(); }
    ManualClock& clock() { return *_clock; }

    // The profile's "user_create" and other events, and its item changes.
    const std::vector<std::string>& events() const { return _seams->analytics->customEvents; }
    const std::vector<ItemChangeEvent>& itemChanges() const { return _seams->analytics->itemChanges; }

private:
    CallLog calls;
    std::unique_ptr<FakeSeams> _seams;
    std::shared_ptr<ManualClock> _clock;
    std::unique_ptr<ScopedClock> _scoped;
};

} // namespace sl::test
