// Rewarded videos through the ads SDK, with the scripted fake: readiness, the show call, and
// the answers a paid, a closed-early and a failed video give.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/AppContext.h"
#include "platform/sdk/SdkServices.h"
#include "services/ads/AdManager.h"

using namespace sl;

namespace {

// The context is a member, so it exists before SetUp runs and the fake lands in the fresh context
// of each test.
class AdReward : public ::testing::Test {
protected:
    void SetUp() override {
        fake = std::make_shared<FakeAdsSdk>();
        SdkServices::setAds(fake);
    }
    AppContext::Scope context; // the ad manager and the SDK stand-ins start fresh
    // Every event carries the rewarded unit's id, the same unit the manager loads and shows.
    AdEvent event(AdEventKind kind) {
        AdEvent e;
        e.kind = kind;
        e.adUnitId = AdManager::kRewardedUnit;
        return e;
    }
    std::shared_ptr<FakeAdsSdk> fake;
    std::vector<bool> answers;
    // Keeps the answers in order of arrival across calls, so a test sees both a repeated answer
    // and a missing one.
    std::function<void(bool)> record() {
        return [this](bool ok) { answers.push_back(ok); };
    }
};

TEST_F(AdReward, NothingIsReadyBeforeInit) {
    // The SDK has a video ready here, so the refusals come from the missing init, and the SDK is
    // not called at all.
    fake->rewardedReady.insert(AdManager::kRewardedUnit);
    EXPECT_FALSE(AdManager::Instance().isRVReady(AdManager::RewardAdType::Tips));
    EXPECT_FALSE(AdManager::Instance().showRewardVideo(AdManager::RewardAdType::Tips, record(), "hint"));
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(AdReward, InitLoadsTheUnitAndReadinessFollowsTheSdk) {
    AdManager::Instance().init();
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"initialize", std::string("loadRewarded ") + AdManager::kRewardedUnit}));
    EXPECT_FALSE(AdManager::Instance().isRVReady(AdManager::RewardAdType::Tips));
    fake->rewardedReady.insert(AdManager::kRewardedUnit);
    // Readiness is asked of the SDK afresh: it was false before the insert. Tips and Revive share
    // the one unit, so a loaded video serves either.
    EXPECT_TRUE(AdManager::Instance().isRVReady(AdManager::RewardAdType::Revive));
}

TEST_F(AdReward, APaidVideoReportsTheRewardAndThenItsClosing) {
    AdManager::Instance().init();
    fake->rewardedReady.insert(AdManager::kRewardedUnit);
    ASSERT_TRUE(AdManager::Instance().showRewardVideo(AdManager::RewardAdType::Tips, record(), "hint"));
    EXPECT_EQ(fake->calls.back(), std::string("showRewarded ") + AdManager::kRewardedUnit + " hint");
    // A second request while the first is open starts nothing and keeps nothing.
    EXPECT_FALSE(AdManager::Instance().showRewardVideo(AdManager::RewardAdType::Tips, record(), "hint"));
    fake->emit(event(AdEventKind::RewardedShown));
    fake->emit(event(AdEventKind::RewardedReward));
    fake->emit(event(AdEventKind::RewardedHidden));
    fake->emit(event(AdEventKind::RewardedHidden));
    // The reward answers true and the first closing answers false, so a caller must not take that
    // false as a withdrawal of the reward. The second closing finds no open video and adds
    // nothing.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(AdReward, ClosedEarlyOrFailedVideosReportFalseOnce) {
    struct Case {
        const char* name;
        AdEventKind end;
    } cases[] = {{"closed early", AdEventKind::RewardedHidden}, {"failed to show", AdEventKind::RewardedShowFailed}};
    // Init runs once for both cases, so the second show succeeds only if the first video's end
    // left the manager free again.
    AdManager::Instance().init();
    fake->rewardedReady.insert(AdManager::kRewardedUnit);
    for (const Case& c : cases) {
        answers.clear();
        ASSERT_TRUE(AdManager::Instance().showRewardVideo(AdManager::RewardAdType::Tips, record(), "")) << c.name;
        fake->emit(event(c.end));
        fake->emit(event(AdEventKind::RewardedReward)); // a stray report after the end grants nothing
        EXPECT_EQ(answers, (std::vector<bool>{false})) << c.name;
    }
}

} // namespace
