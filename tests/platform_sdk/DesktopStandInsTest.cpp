#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/sdk/SdkServices.h"
#include "testkit/TempDir.h"

using namespace sl;
using namespace sl::test;

namespace {

// Reads a file into one string per line without the line ends. A file that cannot be opened gives
// an empty vector, so the callers' size checks fail instead of an exception being thrown.
std::vector<std::string> linesOf(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

class StandIns : public ::testing::Test {
protected:
    // Runs whatever an earlier test in this process left queued, so that it cannot fire inside
    // this test's first drain.
    void SetUp() override { MainThread::drain(); }
    void TearDown() override {
        // Drains before the reset, so nothing posted here reaches the next test. This runs after
        // the test body has returned and its locals are gone: a test whose callback captures
        // locals by reference has to drain before it ends.
        MainThread::drain();
        SdkServices::reset();
    }
    // GoogleTest builds a new fixture for each test, so no test sees files written by another.
    TempDir dir;
};

} // namespace

TEST_F(StandIns, AnalyticsEventsAreAppendedAsJsonLines) {
    DesktopAnalyticsSdk sdk(dir / "analytics.jsonl");
    sdk.setUserProperty("uid", "abc");
    // The explicit C++ types decide the JSON types checked below: "3" has to stay a string
    // although it looks like a number, and the int64_t zero has to stay an integer.
    sdk.logEvent("level_enter", {{"level_id", std::string("3")}, {"play_sec", int64_t(0)}, {"value", 1.5}});
    sdk.logEvent("odd", {{"text", std::string("\xff\xfe")}}); // not UTF-8: replaced, never thrown
    sdk.setCollectionEnabled(false);
    sdk.logEvent("dropped", {});
    const auto lines = linesOf(dir / "analytics.jsonl");
    // Five calls can leave a line and four do: the user property, level_enter, odd, and the switch
    // of collection itself. The event logged after the switch leaves none.
    ASSERT_EQ(lines.size(), 4u);
    auto prop = json::parse(lines[0]);
    ASSERT_TRUE(prop);
    EXPECT_EQ(json::getString(*prop, "type"), "user_property");
    auto ev = json::parse(lines[1]);
    ASSERT_TRUE(ev);
    EXPECT_EQ(json::getString(*ev, "name"), "level_enter");
    const auto& params = json::member(*ev, "params");
    EXPECT_TRUE(params["level_id"].is_string());
    EXPECT_TRUE(params["play_sec"].is_number_integer()) << "a zero is sent, as an integer";
    EXPECT_DOUBLE_EQ(params["value"].get<double>(), 1.5);
    EXPECT_TRUE(json::parse(lines[2])) << "the replaced text still makes a JSON line";
    EXPECT_EQ(json::getString(*json::parse(lines[3]), "type"), "collection");
}

TEST_F(StandIns, AnalyticsIsAvailableOnTheNextFrame) {
    DesktopAnalyticsSdk sdk;
    int answers = 0;
    // A true answer adds 1 and a false one 100, so a final count of 1 means exactly one call, with
    // true. Two true answers would give 2.
    sdk.checkDependencies([&](bool ok) { answers += ok ? 1 : 100; });
    EXPECT_EQ(answers, 0);
    MainThread::drain();
    EXPECT_EQ(answers, 1);
}

TEST_F(StandIns, AdsReportBackOnTheMainThreadThroughThePlaceholder) {
    auto ads = std::make_shared<DesktopAdsSdk>();
    std::vector<AdEventKind> seen;
    ads->initialize([&](const AdEvent& e) { seen.push_back(e.kind); });
    // Holds the closing callback so that the test, not the presenter, decides when the ad goes
    // away.
    std::function<void()> close;
    std::string shownKind;
    ads->setPresenter([&](const std::string& kind, const std::string&, std::function<void()> closed) {
        shownKind = kind;
        close = std::move(closed);
    });

    // A show without a load is answered with a failure event, and that too only arrives with the
    // drain.
    ads->showInterstitial("inter", "main_click_play");
    MainThread::drain();
    EXPECT_EQ(seen, std::vector<AdEventKind>{AdEventKind::InterstitialShowFailed}) << "nothing loaded yet";

    seen.clear();
    // Readiness changes at once, while the Loaded event stays queued until the drain further down.
    ads->loadInterstitial("inter");
    EXPECT_TRUE(ads->isInterstitialReady("inter"));
    ads->showInterstitial("inter", "main_click_play");
    EXPECT_TRUE(seen.empty()) << "reports wait for the main thread";
    MainThread::drain();
    EXPECT_EQ(shownKind, "interstitial");
    // Calling an empty std::function throws, so the test stops here if the presenter was never
    // run.
    ASSERT_TRUE(close);
    close();
    MainThread::drain();
    // The second Loaded has no matching load call in the test: closing the ad loads the next one.
    EXPECT_EQ(seen, (std::vector<AdEventKind>{AdEventKind::InterstitialLoaded, AdEventKind::InterstitialShown,
                                               AdEventKind::InterstitialHidden, AdEventKind::InterstitialLoaded}));
    EXPECT_TRUE(ads->isInterstitialReady("inter")) << "the next one is loaded";

    seen.clear();
    // With no presenter there is nobody to close the ad, so the whole run from Shown to Hidden
    // happens within one drain. The reward is reported before Hidden.
    ads->setPresenter(nullptr);
    ads->loadRewarded("rv");
    ads->showRewarded("rv", "Tips");
    MainThread::drain();
    EXPECT_EQ(seen, (std::vector<AdEventKind>{AdEventKind::RewardedLoaded, AdEventKind::RewardedShown,
                                               AdEventKind::RewardedReward, AdEventKind::RewardedHidden,
                                               AdEventKind::RewardedLoaded}));
}

TEST_F(StandIns, DroppedAdsStandInReportsNothing) {
    int reports = 0;
    {
        // The inner scope drops the test's only reference while the Loaded report is still queued.
        // The drain then has to pass over that report; the counter lives outside the scope so it
        // can still be read.
        auto ads = std::make_shared<DesktopAdsSdk>();
        ads->initialize([&](const AdEvent&) { ++reports; });
        ads->loadRewarded("rv");
    }
    MainThread::drain();
    EXPECT_EQ(reports, 0);
}

TEST_F(StandIns, RemoteConfigReadsItsFileAtEachFetch) {
    // The value of postcard_spring is itself JSON text stored as a string, hence the escaped
    // quotes; getString returns it unescaped.
    files::writeAtomic(dir / "remote_config.json", R"({"rate_us_show_1": 3, "postcard_spring": "{\"events\":[]}"})");
    auto rc = std::make_shared<DesktopRemoteConfigSdk>(dir / "remote_config.json");
    rc->setDefaults({{"test_difficult", 0}}, nullptr);
    // Both flags start as true, so a false faulted below can only have been set by the callback.
    FetchTaskResult result{true, true};
    rc->fetch(0, [&](FetchTaskResult r) { result = r; });
    MainThread::drain();
    EXPECT_FALSE(result.faulted);
    EXPECT_EQ(rc->lastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(rc->getInt64("rate_us_show_1"), 0) << "fetched values apply only once activated";
    rc->activate(nullptr);
    EXPECT_EQ(rc->getInt64("rate_us_show_1"), 3);
    EXPECT_EQ(rc->getString("postcard_spring"), R"({"events":[]})");
    // A text that is not a number reads as 0, the same as a key without an applied value.
    EXPECT_EQ(rc->getInt64("postcard_spring"), 0);
    // The list joins the two fetched keys with test_difficult, which exists only as a default.
    EXPECT_EQ(rc->keys(), (std::vector<std::string>{"postcard_spring", "rate_us_show_1", "test_difficult"}));
}

TEST_F(StandIns, RemoteConfigWithoutAUsableFileFailsTheFetch) {
    // The three cases are a missing file, valid JSON whose top level is an array rather than an
    // object, and text that does not parse.
    for (const char* text : {static_cast<const char*>(nullptr), "[1, 2]", "{broken"}) {
        // A folder per case keeps the file of one case from being read by the next.
        TempDir d;
        if (text) files::writeAtomic(d / "remote_config.json", text);
        auto rc = std::make_shared<DesktopRemoteConfigSdk>(d / "remote_config.json");
        LogCapture log;
        FetchTaskResult result;
        rc->fetch(0, [&](FetchTaskResult r) { result = r; });
        MainThread::drain();
        EXPECT_TRUE(result.faulted) << (text ? text : "no file");
        EXPECT_EQ(rc->lastFetchStatus(), FetchStatus::Failure);
        EXPECT_EQ(rc->lastFailureReason(), FetchFailureReason::Error);
        EXPECT_TRUE(log.contains("[RemoteConfig]"));
    }
}

TEST_F(StandIns, ConsentIsAskedOnceAndTheAnswerKept) {
    // Counts over both consent objects, so it shows whether the second one asked again.
    int asked = 0;
    {
        auto consent = std::make_shared<DesktopConsentSdk>(dir / "consent.json");
        consent->setPresenter([&](std::function<void(bool)> answer) {
            ++asked;
            answer(false);
        });
        bool updated = false, dismissed = false;
        // Becomes true only if the callback ran and carried no error.
        consent->requestInfoUpdate({}, [&](std::optional<ConsentFormError> e) { updated = !e; });
        MainThread::drain();
        EXPECT_TRUE(updated);
        EXPECT_EQ(consent->status(), ConsentStatus::Required);
        consent->loadAndShowFormIfRequired([&](std::optional<ConsentFormError> e) { dismissed = !e; });
        MainThread::drain();
        EXPECT_TRUE(dismissed);
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(consent->canRequestAds()) << "refused";
    }
    // A second object on the same file plays the next launch of the game, with the refusal already
    // stored.
    auto again = std::make_shared<DesktopConsentSdk>(dir / "consent.json");
    again->setPresenter([&](std::function<void(bool)> answer) {
        ++asked;
        answer(true);
    });
    again->requestInfoUpdate({}, nullptr);
    again->loadAndShowFormIfRequired(nullptr);
    MainThread::drain();
    EXPECT_EQ(asked, 1) << "the stored answer is not asked again";
    // The privacy form asks even though an answer is stored, and the new answer replaces the
    // refusal.
    again->showPrivacyOptionsForm(nullptr);
    MainThread::drain();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(again->canRequestAds());
}

TEST_F(StandIns, ConsentWithoutAPresenterIsGiven) {
    auto consent = std::make_shared<DesktopConsentSdk>();
    consent->requestInfoUpdate({}, nullptr);
    consent->loadAndShowFormIfRequired(nullptr);
    MainThread::drain();
    EXPECT_EQ(consent->status(), ConsentStatus::Obtained);
}

TEST_F(StandIns, ShareWritesIntoTheSharedFolder) {
    DesktopShareSheet share(dir / "shared");
    share.sharePicture({0x89, 'P', 'N', 'G'}, "Sumlace");
    int txt = 0, png = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir / "shared")) {
        // Each comparison adds 0 or 1, so these count the files by extension. The contents are not
        // read, which is why four bytes are enough as a picture.
        txt += f.path().extension() == ".txt";
        png += f.path().extension() == ".png";
    }
    EXPECT_EQ(txt, 1);
    EXPECT_EQ(png, 1);
}

TEST_F(StandIns, ASharedFolderThatIsALinkIsReplacedNotWrittenThrough) {
    test::TempDir outside;
    // If the link were followed, the shared files would land in the outside folder.
    std::filesystem::create_directory_symlink(outside.path(), dir / "shared");
    DesktopShareSheet share(dir / "shared");
    share.sharePicture({0x89, 'P', 'N', 'G'}, "Sumlace");
    EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
    EXPECT_FALSE(files::isLink(dir / "shared"));
    // Two entries, the picture and its text, as with an ordinary folder. The empty braces stand
    // for the end iterator.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "shared"), {}), 2);
}

TEST_F(StandIns, TheDataFolderGetsEachStandInsFile) {
    SdkServices::useDataFolder(dir.path(), "");
    SdkServices::analytics().logEvent("user_create", {});
    EXPECT_EQ(linesOf(dir / "analytics.jsonl").size(), 1u);
    auto fake = std::make_shared<FakeAnalyticsSdk>();
    // Replaces the file-backed service for later calls; the reset in TearDown keeps the fake out
    // of other tests.
    SdkServices::setAnalytics(fake);
    SdkServices::analytics().logEvent("x", {});
    EXPECT_EQ(fake->eventNames(), std::vector<std::string>{"x"});
}
