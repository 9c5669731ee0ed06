// A post-card activity played as a player plays it: from its card on the home page into its
// main screen, a card's level on the board and back, the reward of the completed card and the
// next card; and a pack whose layouts cannot be built leaves the home page without its card.
#include "GameSceneFixture.h"

#include "foundation/content/ResUtil.h"
#include "foundation/core/LocalStorage.h"
#include "modes/postcard/PostCardDesController.h"
#include "modes/postcard/PostCardEndController.h"
#include "modes/postcard/PostCardItem.h"
#include "modes/postcard/PostCardMainController.h"
#include "modes/postcard/PostCardStartController.h"
#include "modes/postcard/PostCardUnlockController.h"
#include "modes/result/PostCardLevelCompleteController.h"
#include "platform/res/Pack.h"
#include "platform/res/PackWriter.h"
#include "progress/activities/ActivityManager.h"
#include "progress/activities/download/HttpConstants.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

// The path is only built here, not checked. The tests that depend most on it assert that the file
// exists before copying it, which gives a clearer failure than an exception from copy_file.
fs::path samplePack() {
    return fs::path(SUMLACE_DATA_DIR).parent_path() / "content/sumlace_res/android/v6/Activity/christmas.ab";
}

// Builds one card with an n by n grid of levels, every cell 1. card(1, 5) has a single level, so
// one solved board completes it, while card(2, 5) has four and its screen reads "0/4". The second
// argument is the amount granted on completion, which the first test sees as five more hints.
Json card(int n, int reward) {
    Json rows = Json::array();
    for (int i = 0; i < n; ++i) rows.push_back(Json(std::vector<int>(static_cast<size_t>(n), 1)));
    return {{"levelList", rows}, {"rewards", {{0, reward}}}};
}

std::string config(Json cards) {
    // Both ends of the activity are taken from the current clock, one day (86400000 ms) before and
    // after, so it is open whatever the date of the run.
    const int64_t now = Clock::nowUtcMillis();
    return Json{{"events", {{{"id", 7}, {"eventName", "christmas"}, {"eventType", 1}, {"startTime", now - 86400000},
                              {"endTime", now + 86400000}, {"appVersion", 2}, {"postCards", std::move(cards)}}}}}
        .dump();
}

class PostCardFlow : public GameSceneTest {
protected:
    // The target name is fixed to christmas.ab, matching the event name in the configuration, so a
    // source called bad.ab is installed under the right name too. An earlier copy is overwritten.
    void installPack(const fs::path& from) {
        const fs::path to = fs::path(ResUtil::PersistDataPath()) / "Activity" / "christmas.ab";
        fs::create_directories(to.parent_path());
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
    // Call installPack first: the origin is pointed at a local port before the activity starts, so
    // the pack has to come from the disk. The half second afterwards lets the start popup open,
    // which the tests then look for.
    void configure(Json cards) {
        HttpConstants::setOriginOverride("http://127.0.0.1:1"); // the pack is here already
        ActivityManager::Instance().initActivityFromServer(config(std::move(cards)));
        _h->advanceSeconds(0.5f);
    }
    // Gives null when no such screen is open, which the tests use to check that a popup has
    // closed. Look a popup up again after time has advanced rather than keeping its pointer past a
    // close.
    template <class T> T* popup() const { return UIManager::Instance()->FindUI<T>(); }
    PostCardMainController* mainScreen() const { return popup<PostCardMainController>(); }
};

// One long sequence in which each step relies on the state the last one left. Both cards have a
// single level, and their rewards differ (5 and 3), so the hint count tells which card paid.
TEST_F(PostCardFlow, ACardPlayedFromTheHomeCardToItsRewardAndTheNextCard) {
    ASSERT_TRUE(fs::exists(samplePack())) << "the build's sample content";
    installPack(samplePack());
    configure(Json::array({card(1, 5), card(1, 3)}));

    // The start popup shows once, the card waits on the home page.
    auto* start = popup<PostCardStartController>();
    ASSERT_NE(start, nullptr);
    tapPath(start->node(), "Panel/CloseButton");
    _h->advanceSeconds(1.f);
    ASSERT_EQ(game()->homeItemCount(), 1u);
    Node* home = game()->activityScrollView->content()->find("ActivityHomeItem");
    ASSERT_NE(home, nullptr);
    tap(home);
    _h->advanceSeconds(1.f);
    PostCardMainController* screen = mainScreen();
    ASSERT_NE(screen, nullptr);
    // The raw pointer is used to the end of the test, while the board opens and closes over the
    // screen. This handle is checked once the board is up, before the pointer is used again.
    Ref<PostCardMainController> kept(screen);

    // The rules open by themselves on the first visit; closing waits for the sixth tip.
    auto* des = popup<PostCardDesController>();
    ASSERT_NE(des, nullptr);
    // This tap comes about one second after the screen was opened and must do nothing. The same
    // tap four seconds later closes the popup.
    tapPath(des->node(), "Panel/OkButton");
    _h->advanceSeconds(0.5f);
    EXPECT_NE(popup<PostCardDesController>(), nullptr) << "the close button waits for the tips";
    _h->advanceSeconds(3.5f);
    tapPath(popup<PostCardDesController>()->node(), "Panel/OkButton");
    _h->advanceSeconds(1.f);
    EXPECT_EQ(popup<PostCardDesController>(), nullptr);
    snapshot("postcard_main");
    EXPECT_EQ(screen->buttonLabel->text(), "Play");
    EXPECT_EQ(screen->imageLabel->text(), "0/1");

    // Play: the board comes, the main screen waits hidden.
    const int hints = ProfileManager::Instance().getHintCount();
    tapPath(screen->node(), "Root/PlayButton");
    _h->advanceSeconds(1.5f);
    ASSERT_TRUE(board()->isRunning());
    EXPECT_TRUE(kept);
    EXPECT_FALSE(screen->node()->activeSelf());
    solve();
    // A fatal assertion inside a helper returns only from that helper. Without this check the test
    // would go on with an unsolved board and fail later with a misleading message.
    ASSERT_FALSE(HasFatalFailure());
    _h->advanceSeconds(1.5f);
    auto* result = popup<PostCardLevelCompleteController>();
    ASSERT_NE(result, nullptr);
    // The five hints of card(1, 5) are already there on the result screen, before the reward popup
    // has opened. The same total is checked again once it is open, to catch a second grant.
    EXPECT_EQ(ProfileManager::Instance().getHintCount(), hints + 5) << "granted with the level that completed the card";
    tapPath(result->node(), "Screen/Content/Root/BottomNode/BtnBack");
    _h->advanceSeconds(1.f);
    EXPECT_TRUE(screen->node()->activeSelf()) << "the main screen comes back";
    EXPECT_FALSE(board()->node()->activeSelf());
    EXPECT_EQ(screen->imageLabel->text(), "1/1");
    EXPECT_EQ(screen->buttonLabel->text(), "Next Card");

    // The card celebrates, then its reward shows what was granted.
    _h->advanceSeconds(3.f);
    auto* reward = popup<PostCardUnlockController>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->countLabel->text(), "+5");
    EXPECT_EQ(ProfileManager::Instance().getHintCount(), hints + 5) << "the popup grants nothing more";
    // The quotes are part of the searched text, so a longer entry such as "christmas_10" would not
    // match.
    EXPECT_EQ(LocalStorage::GetString("ActivityAchievement").find("\"christmas_1\"") != std::string::npos, true);
    _h->advanceSeconds(3.f);
    snapshot("postcard_reward");
    tapPath(reward->node(), "Panel/OkButton");
    _h->advanceSeconds(1.5f);
    EXPECT_EQ(popup<PostCardUnlockController>(), nullptr);
    // Pages count from zero, so 1 is the second card, the same index as in postCardItems below.
    EXPECT_EQ(screen->curPage, 1) << "the pager turns to the card it unlocked";
    ASSERT_EQ(screen->postCardItems().size(), 2u);
    EXPECT_FALSE(screen->postCardItems()[1]->lockNode->activeSelf());
    EXPECT_EQ(screen->buttonLabel->text(), "Play");

    // The second card's level, left by the back button: the screen fades back in.
    tapPath(screen->node(), "Root/PlayButton");
    _h->advanceSeconds(1.5f);
    ASSERT_TRUE(board()->isRunning());
    tapPath(board()->node(), "TopImage/BackButton");
    _h->advanceSeconds(1.f);
    EXPECT_TRUE(screen->node()->activeSelf());
    EXPECT_FALSE(board()->node()->activeSelf());
    // Leaving by the back button does not count as solving, so the second card still has none of
    // its one level done.
    EXPECT_EQ(screen->imageLabel->text(), "0/1");
}

// The time runs out while the home page shows: the card hides and the end popup opens, once.
TEST_F(PostCardFlow, AnActivityEndingOnTheHomePageHidesItsCardAndShowsItsEnd) {
    Node* hero = game()->mainNode->find("Views/HomeView/centerRoot/otherRoot/Hero");
    ASSERT_NE(hero, nullptr);
    // Taken before the activity exists, because the card's arrival shrinks this node. The end of
    // the test compares against this value.
    const float heroScale = hero->localScale().x;
    installPack(samplePack());
    HttpConstants::setOriginOverride("http://127.0.0.1:1");
    // This test writes its own configuration because config() keeps the activity open for a day.
    // Here it ends three seconds from now, and the steps before the clock jump play only one and a
    // half.
    const int64_t now = Clock::nowUtcMillis();
    ActivityManager::Instance().initActivityFromServer(
        Json{{"events", {{{"id", 7}, {"eventName", "christmas"}, {"startTime", now - 1000}, {"endTime", now + 3000},
                          {"appVersion", 2}, {"postCards", {card(1, 5)}}}}}}
            .dump());
    _h->advanceSeconds(0.5f);
    ASSERT_NE(popup<PostCardStartController>(), nullptr);
    tapPath(popup<PostCardStartController>()->node(), "Panel/CloseButton");
    _h->advanceSeconds(1.f);
    Node* home = game()->activityScrollView->content()->find("ActivityHomeItem");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->activeSelf());
    EXPECT_LT(hero->localScale().x, heroScale) << "the sample board makes room for the card";
    // One millisecond past the end time of now + 3000. The clock is set outright instead of
    // playing the seconds out, and the time advanced next lets the home page notice.
    _h->clock().setMillis(now + 3001);
    _h->advanceSeconds(1.5f);
    // The node is still there to be asked: the card is switched off, not removed.
    EXPECT_FALSE(home->activeSelf());
    EXPECT_FLOAT_EQ(hero->localScale().x, heroScale) << "and takes it back once the card hides";
    auto* end = popup<PostCardEndController>();
    ASSERT_NE(end, nullptr);
    snapshot("postcard_end");
    tapPath(end->node(), "Panel/OkButton");
    _h->advanceSeconds(1.f);
    EXPECT_EQ(popup<PostCardEndController>(), nullptr);
    EXPECT_EQ(ActivityManager::Instance().dueEndPopup(), nullptr) << "shown once";
}

// The order matters: the refusal is checked while no activity is known, then the same call is made
// with one open. It leads straight to the main screen, with no tap on the home page.
TEST_F(PostCardFlow, StartingOnThePostCardScreenNeedsAnOpenActivity) {
    std::string why;
    EXPECT_FALSE(app::applyStartAction(_scene, "postcard", &why)) << "a new data folder knows no activity";
    EXPECT_NE(why.find("no post-card activity is open"), std::string::npos) << why;
    EXPECT_EQ(mainScreen(), nullptr);

    installPack(samplePack());
    configure(Json::array({card(2, 5)}));
    // Emptied so that a failure of the second call does not print the reason left by the first.
    why.clear();
    EXPECT_TRUE(app::applyStartAction(_scene, "postcard", &why)) << why;
    _h->advanceSeconds(0.2f);
    ASSERT_NE(mainScreen(), nullptr);
    // card(2, 5) is a grid of two by two, hence four levels.
    EXPECT_EQ(mainScreen()->imageLabel->text(), "0/4");
}

// A pack whose home card names a component no one registered: no card, one line, no crash.
TEST_F(PostCardFlow, APackWhoseLayoutIsRefusedLeavesTheHomePageWithoutTheCard) {
    ASSERT_TRUE(fs::exists(samplePack()));
    const fs::path bad = dataPath() / "bad.ab";
    {
        // The sample pack, its home card's component renamed.
        auto source = Pack::open(samplePack());
        ASSERT_TRUE(source);
        PackWriter w("christmas");
        // Each asset is copied with its name, type and path unchanged, so the renamed component is
        // the only difference from a pack that works.
        for (const auto& [name, asset] : source->assets()) {
            std::string why;
            auto bytes = source->readAsset(name, &why);
            ASSERT_TRUE(bytes) << why;
            std::string text = *bytes;
            if (name == "ActivityHomeItem") {
                const std::string type = "\"type\": \"ActivityHomeItem\"";
                const auto at = text.find(type);
                // The search needs the exact spacing of the layout's text. If that ever changes,
                // the test stops here instead of installing an unaltered pack.
                ASSERT_NE(at, std::string::npos);
                text.replace(at, type.size(), "\"type\": \"NoSuchComponent\"");
            }
            ASSERT_TRUE(w.addAsset(name, asset.type, asset.path, text));
        }
        std::string why;
        ASSERT_TRUE(w.write(bad, &why)) << why;
    }
    installPack(bad);
    // Created before configure so that it is listening when the home card is attempted.
    LogCapture log;
    configure(Json::array({card(1, 5)}));
    _h->advanceSeconds(1.f);
    EXPECT_EQ(game()->homeItemCount(), 0u);
    // Exactly one line over a second and a half of play: the refusal must not be logged again on
    // later frames.
    EXPECT_EQ(log.count("[ActivityHomeItem] christmas has no home card"), 1) << log.text();
}

// One screen size to run the layout tests on. The name ends up in the test's name and in a
// snapshot's name, so keep it unique and made of letters, digits and underscores.
struct HomeShape {
    const char* name;
    int width, height;
};
// googletest finds this by argument lookup, so it must stay in the namespace of HomeShape.
// Failures then show the name instead of raw bytes.
void PrintTo(const HomeShape& s, std::ostream* os) { *os << s.name; }

class PostCardHomeCard : public PostCardFlow, public ::testing::WithParamInterface<HomeShape> {
protected:
    // googletest runs the constructor before SetUp, so the screen size is in place before any work
    // done there.
    PostCardHomeCard() {
        world.screenWidth = GetParam().width;
        world.screenHeight = GetParam().height;
    }
};

// The home card stands centred in the home page's width, between the sample board and the daily
// card, above the buttons' band, touching none of them; with no activity the board clears the
// daily card too.
TEST_P(PostCardHomeCard, TheCardStandsCentredBetweenTheSampleBoardAndTheButtons) {
    // Turns a rectangle with negative width or height into a positive one, which the overlap
    // checks rely on. With y 100 and height -40, the result starts at 60 and is 40 high.
    const auto box = [this](Node* n) {
        EXPECT_NE(n, nullptr);
        const Rect r = canvas().screenRect(*n);
        return Rect{std::min(r.x, r.xMax()), std::min(r.y, r.yMax()), std::fabs(r.width), std::fabs(r.height)};
    };
    // Only the vertical spans are printed, as the three boxes are stacked above one another.
    const auto apart = [](const Rect& a, const Rect& b) {
        return testing::Message() << a.y << ".." << a.yMax() << " and " << b.y << ".." << b.yMax();
    };
    Node* homeView = game()->mainNode->find("Views/HomeView/centerRoot");
    Node* daily = game()->dailyChallengeHomeItem.get();
    ASSERT_TRUE(daily && daily->activeInHierarchy());
    // Has to come before the pack is installed, since the activity's card changes the size of the
    // sample board.
    EXPECT_FALSE(box(homeView->find("otherRoot/Hero/Card")).overlaps(box(daily))) << "with no activity";

    installPack(samplePack());
    configure(Json::array({card(1, 5)}));
    ASSERT_NE(popup<PostCardStartController>(), nullptr);
    tapPath(popup<PostCardStartController>()->node(), "Panel/CloseButton");
    _h->advanceSeconds(1.f);
    Node* home = game()->activityScrollView->content()->find("ActivityHomeItem");
    ASSERT_NE(home, nullptr);
    snapshot(std::string("postcard_home_card_") + GetParam().name);
    // From here on this name hides the card() builder, so the configuration has to be built above.
    // In the same way the local board below is the home page's sample board, not the fixture's
    // board().
    const Rect card = box(home);
    EXPECT_NEAR(card.center().x, box(game()->mainNode.get()).center().x, 1.f);
    // Measured afresh, because the sample board is smaller now that the card shows.
    const Rect board = box(homeView->find("otherRoot/Hero/Card"));
    EXPECT_FALSE(card.overlaps(board)) << "card and board: " << apart(card, board);
    EXPECT_FALSE(card.overlaps(box(daily))) << "card and daily card: " << apart(card, box(daily));
    EXPECT_FALSE(board.overlaps(box(daily))) << "board and daily card: " << apart(board, box(daily));
    const Rect band = box(homeView->find("otherRoot"));
    // Half a pixel of tolerance at both edges absorbs rounding in the screen coordinates.
    EXPECT_GE(card.y, band.y - 0.5f) << "above the buttons' band";
    EXPECT_LE(card.yMax(), band.yMax() + 0.5f);
}

// The page indicators under the pager are drawn apart from each other on every screen, the
// tablet's closing up of their spacing included.
TEST_P(PostCardHomeCard, TheMainScreensPageIndicatorsStandApart) {
    installPack(samplePack());
    configure(Json::array({card(1, 5), card(1, 3), card(1, 2)}));
    ASSERT_NE(popup<PostCardStartController>(), nullptr);
    // Enters the main screen from the start popup, without passing through the home card.
    tapPath(popup<PostCardStartController>()->node(), "Panel/EnterButton");
    _h->advanceSeconds(1.f);
    ASSERT_NE(mainScreen(), nullptr);
    const auto& points = mainScreen()->pointList;
    // Three cards give three indicators. The exact count also guarantees that the loops below have
    // something to compare.
    ASSERT_EQ(points.size(), 3u);
    std::vector<Rect> dots;
    for (const auto& p : points) {
        ASSERT_TRUE(p && p->node()->activeInHierarchy());
        const Rect r = canvas().screenRect(*p->node());
        const float w = std::fabs(r.width), h = std::fabs(r.height);
        // The dot's sprite is round: kept square, it is as wide as its rect is high.
        const float side = p->preserveAspect() ? std::min(w, h) : w;
        // Only the horizontal extent matters, so y is left at 0. A rect 40 wide and 24 high
        // centred on x 100, with its aspect kept, gives a dot from 88 to 112.
        dots.push_back({r.center().x - side / 2, 0, side, side});
    }
    // Neighbours need a gap of at least half a dot: after one ending at 112, the next of width 24
    // may start at 124 at the earliest. This also fails if the list does not run from left to
    // right.
    for (size_t i = 1; i < dots.size(); ++i)
        EXPECT_GE(dots[i].x - dots[i - 1].xMax(), dots[i].width / 2) << "between dots " << i << " and " << i + 1;
}

// Both TEST_P cases run on each shape, six tests in all, with height to width ratios of about
// 1.78, 2.22 and 1.33. The plain PostCardFlow tests are not repeated.
INSTANTIATE_TEST_SUITE_P(Screens, PostCardHomeCard,
                         ::testing::Values(HomeShape{"phone", 1080, 1920}, HomeShape{"long_phone", 1080, 2400},
                                           HomeShape{"tablet", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sl::test
