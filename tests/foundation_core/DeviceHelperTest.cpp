/*
 * Checks what the device manager answers about screen shape, safe area, device id and region, and
 * how often the network check runs, with screens, ids, clock and random draws fed in through the
 * platform overrides. Several answers are kept after the first ask, so a test sets an override,
 * asks, changes the override and asks again to see whether the old answer holds. The device id
 * lives in both the settings store and memory, and a new one comes up only when both are clear.
 * Each test opens an app context of its own first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/core/DeviceHelper.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/core/NetworkUtil.h"
#include "platform/core/AppContext.h"
#include "platform/core/AppSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Random.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Reachability.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"

namespace sl {
namespace {

// Members are built in this order and destroyed in reverse, so the scene is gone before the
// context closes.
class Device : public ::testing::Test {
protected:
    DeviceHelper& helper() { return *DeviceHelper::Instance(); }
    AppContext::Scope context; // the scene goes inside it
    ScopedScene scene;
};

TEST_F(Device, ScreenShapes) {
    struct Case {
        int w, h;
        bool pad, longScreen;
        float uiHeight;
    };
    // Height over width decides: up to 1.6 is a tablet, above 1.9 is long, and 1920 / 1080 = 1.78
    // is neither. The UI is 960 units wide in all these cases, so its height is 960 * h / w, as in
    // 960 * 2340 / 1080 = 2080.
    const Case cases[] = {
        {1080, 1920, false, false, 1706.6666f},
        {1080, 2340, false, true, 2080.f},
        {1536, 2048, true, false, 1280.f},
        {1000, 1600, true, false, 1536.f},  // exactly 1.6 is a tablet
        {1000, 1900, false, false, 1824.f}, // exactly 1.9 is not long
    };
    for (const auto& c : cases) {
        DeviceInfo::overrideScreen(c.w, c.h);
        DeviceHelper fresh; // the tablet answer is cached per manager
        EXPECT_EQ(fresh.IsPad(), c.pad) << c.w << "x" << c.h;
        EXPECT_EQ(fresh.isLongScreen(), c.longScreen) << c.w << "x" << c.h;
        Vec2 ui = fresh.getUIScreenSize();
        EXPECT_FLOAT_EQ(ui.x, 960.f);
        EXPECT_NEAR(ui.y, c.uiHeight, 0.01f) << c.w << "x" << c.h;
    }
}

// The ratio goes from 1.33 to 2.17 under one manager, which then answers yes to both tablet and
// long screen.
TEST_F(Device, TabletAnswerIsKeptLongScreenIsAskedAnew) {
    DeviceInfo::overrideScreen(1536, 2048);
    EXPECT_TRUE(helper().IsPad());
    EXPECT_FALSE(helper().isLongScreen());
    DeviceInfo::overrideScreen(1080, 2340);
    EXPECT_TRUE(helper().IsPad()) << "cached from the first ask";
    EXPECT_TRUE(helper().isLongScreen());
}

// The setter has no effect on either getter: the UI height stays 960 * 2340 / 1080 = 2080, with
// nothing taken off for the 60.
TEST_F(Device, StatusBarHeightStaysZero) {
    DeviceInfo::overrideScreen(1080, 2340);
    helper().setStatusBarHeight(60);
    EXPECT_EQ(helper().getStatusBarHeight(), 0.f);
    EXPECT_FLOAT_EQ(helper().getUIScreenSize().y, 2080.f);
}

TEST_F(Device, SafeAreaWithoutNotchKeeps45PixelsOnTop) {
    DeviceInfo::overrideScreen(1080, 1920);
    LogCapture log;
    // Pixels become UI units by the screen height over 1704. Here a is about 1.127, so 45 pixels
    // are about 39.9 units, negative at the top.
    const float a = 1920.f / 1704.f;
    EXPECT_NEAR(helper().getSafeAreaOffset(1).y, -45.f / a, 1e-4);
    EXPECT_EQ(helper().getSafeAreaOffset(-1), Vec2(0, 0));
    EXPECT_EQ(helper().getSafeAreaOffset(7), Vec2(0, 0)) << "anything but 1 is the bottom";
    EXPECT_TRUE(log.contains("[DeviceHelper] Screen size = (1080,1920)"));
    EXPECT_TRUE(log.contains("[DeviceHelper] top offset : "));
}

TEST_F(Device, SafeAreaOfANotchedScreenIsComputedOnce) {
    ScreenInfo s;
    s.width = 1080;
    s.height = 2340;
    // The rect counts y from the bottom, so 2340 - 60 - 2160 leaves the 120 on top. With a at
    // about 1.373 the offsets are -87.4 at the top and 43.7 at the bottom.
    s.safeArea = Rect(0, 60, 1080, 2160); // 120 px notch on top, 60 px bar below
    DeviceInfo::overrideScreen(s);
    const float a = 2340.f / 1704.f;
    EXPECT_NEAR(helper().getSafeAreaOffset(1).y, -120.f / a, 1e-3);
    EXPECT_NEAR(helper().getSafeAreaOffset(0).y, 60.f / a, 1e-3);
    // Worked out again for this screen, the top offset would be about -39.9.
    DeviceInfo::overrideScreen(1080, 1920);
    EXPECT_NEAR(helper().getSafeAreaOffset(1).y, -120.f / a, 1e-3) << "worked out once and kept";
}

TEST_F(Device, AndroidIdsTooShortOrBlankAreReplaced) {
    struct Case {
        const char* androidId;
        bool kept;
    };
    // An id needs at least 16 characters. The all-zero one has 17, so it is turned down for its
    // content and not its length.
    const Case cases[] = {
        {"", false},
        {"00:00:00:00:00:00", false},
        {"123456789012345", false}, // 15 characters
        {"1234567890123456", true}, // 16 characters
    };
    // A made-up id begins with local time in 100 ns ticks since year 1: 621355968000000000 at the
    // Unix epoch plus 3600 * 10000000 gives 621356004000000000.
    auto clock = std::make_shared<ManualClock>(0, 3600);
    ScopedClock sc(clock);
    for (const auto& c : cases) {
        // Both the store and the statics must be cleared, or the id of the case before would be
        // returned again.
        LocalStorage::DeleteAll();
        DeviceHelper::resetStaticsForTests();
        DeviceInfo::overrideAndroidId(c.androidId);
        auto draws = std::make_shared<ScriptedRandom>();
        // Ten draws pick the ten trailing characters: 0 to 25 are A to Z, 26 to 51 are a to z, and
        // the digits run from 1 at 52 to 0 at 61.
        draws->ints({0, 1, 25, 26, 51, 52, 61, 0, 0, 0});
        ScopedRandom sr(draws);
        LogCapture log;
        const std::string id = helper().GetUDID();
        const std::string want = c.kept ? std::string(c.androidId) : "621356004000000000ABZaz10AAA"; // 1 h east of UTC at the epoch;
        EXPECT_EQ(id, want) << c.androidId;
        EXPECT_EQ(LocalStorage::GetString("deviceId"), want);
        EXPECT_TRUE(log.contains("android udid: " + want));
    }
}

TEST_F(Device, IdentifierIsStoredOnceAndKeptInMemory) {
    DeviceInfo::overrideAndroidId("");
    const std::string first = helper().GetUDID();
    EXPECT_FALSE(first.empty());
    LocalStorage::DeleteKey("deviceId");
    DeviceInfo::overrideAndroidId("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(helper().GetUDID(), first) << "kept in memory even after the store lost it";
    EXPECT_FALSE(LocalStorage::HasKey("deviceId")) << "not written again";
}

// The device id has 19 characters and would be kept if it were used; the missing log line shows
// that it was not.
TEST_F(Device, StoredIdentifierWinsOverTheDevice) {
    LocalStorage::SetString("deviceId", "stored-id");
    DeviceInfo::overrideAndroidId("1234567890123456789");
    LogCapture log;
    EXPECT_EQ(helper().GetUDID(), "stored-id");
    EXPECT_FALSE(log.contains("android udid"));
}

TEST_F(Device, GeneratedIdentifiersDiffer) {
    const std::string a = DeviceHelper::generateUDID();
    const std::string b = DeviceHelper::generateUDID();
    EXPECT_NE(a, b);
    // 18 digits of time and 10 drawn characters make 28. The drawn part can tell two ids apart
    // even within one tick.
    EXPECT_GE(a.size(), 28u);
}

TEST_F(Device, RegionIsUpperCasedAndKept) {
    DeviceInfo::overrideRegion("br");
    EXPECT_EQ(DeviceHelper::GetRegion(), "BR");
    DeviceInfo::overrideRegion("us");
    EXPECT_EQ(DeviceHelper::GetRegion(), "BR");
}

TEST_F(Device, FailedRegionQueryGivesUnknownRegionForGood) {
    // An empty region counts as a failed query, and the fallback text is then kept just like a
    // real answer.
    DeviceInfo::overrideRegion("");
    EXPECT_EQ(DeviceHelper::GetRegion(), "Unknown Region");
    DeviceInfo::overrideRegion("de");
    EXPECT_EQ(DeviceHelper::GetRegion(), "Unknown Region");
}

TEST_F(Device, OpenAppUrlOnTheDesktopOpensTheWebPage) {
    auto rec = std::make_shared<RecordingLauncher>();
    UrlOpener::setLauncher(rec);
    LogCapture log;
    helper().openAppUrl("https://www.facebook.com/sumlace.game", "com.facebook.katana", "fb://page/1", "", "fb://");
    ASSERT_EQ(rec->launches.size(), 1u);
    // The address is the last item of the launch command. The app link passed along starts no
    // second launch.
    EXPECT_EQ(rec->launches[0].back(), "https://www.facebook.com/sumlace.game");
    EXPECT_TRUE(log.contains("openAppUrl open with web."));
    EXPECT_FALSE(DeviceHelper::androidInstalledApp("com.facebook.katana"));
}

TEST_F(Device, OneManagerPerProcess) {
    // The first manager has to exist before the extra one is added, or the extra one would be the
    // first. The whole node dies with the copy, not just the component.
    DeviceHelper* first = DeviceHelper::Instance();
    Node* extra = scene->createRoot("Another");
    extra->addComponent<DeviceHelper>();
    EXPECT_FALSE(extra->isAlive()) << "a later copy destroys itself";
    EXPECT_EQ(DeviceHelper::Instance(), first);
}

TEST(NetworkUtilTest, AnswerAndKindFollowTheReachabilityCheck) {
    AppContext::Scope scope;
    for (bool up : {true, false}) {
        Reachability::forceAnswer(up);
        EXPECT_EQ(NetworkUtil::isNetworkConnected(), up);
        EXPECT_EQ(NetworkUtil::getNetWorkType(), up ? "wifi" : "noInternet");
        MainThread::drain(); // the fresh check it started
    }
}

// Asking often starts a check at most every 3 s; a fresh app context keeps its own pace.
TEST(NetworkUtilTest, ChecksStartAtMostEveryThreeSecondsInEachContext) {
    AppContext::Scope scope;
    LogCapture log; // with no host configured, each check that starts says so
    const auto ask = [] {
        NetworkUtil::isNetworkConnected();
        MainThread::drain();
    };
    ask();
    ask();
    EXPECT_EQ(log.count("[Reachability] no host configured"), 1);
    {
        AppContext::Scope fresh;
        // The new context has no earlier check on its record, so this ask starts one although the
        // outer context checked a moment ago. The log capture spans both contexts.
        ask();
    }
    EXPECT_EQ(log.count("[Reachability] no host configured"), 2);
    ask();
    EXPECT_EQ(log.count("[Reachability] no host configured"), 2) << "the first context's pace holds";
}

} // namespace
} // namespace sl
