// The home page's middle band holds the sample board picture above the daily card, and the
// buttons' band holds Play and Endless: at every screen shape each stands clear of the others.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameSceneFixture.h"
#include "foundation/core/TimeUtil.h"
#include "modes/daily/DailyChallengeHomeItem.h"

namespace sl::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

// In canvas units: the canvas is the world the layout is drawn in.
Rect canvasRectOf(const Node& n, const Node& canvas) {
    const auto c = n.worldCorners();
    float l = 1e9f, r = -1e9f, b = 1e9f, t = -1e9f;
    for (const Vec3& w : c) {
        const Vec2 p = canvas.inverseTransformPoint(w).xy();
        l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
    }
    return {l, b, r - l, t - b};
}

bool apart(const Rect& a, const Rect& b, float gap) {
    return a.yMax() + gap <= b.y || b.yMax() + gap <= a.y || a.xMax() + gap <= b.x || b.xMax() + gap <= a.x;
}

class HomeBands : public GameSceneTest, public ::testing::WithParamInterface<Shape> {
protected:
    HomeBands() {
        world.screenWidth = GetParam().width;
        world.screenHeight = GetParam().height;
    }
};

TEST_P(HomeBands, PictureCardAndButtonsStandClear) {
    Node* home = game()->mainNode->find("Views/HomeView/centerRoot");
    ASSERT_NE(home, nullptr);
    struct Part {
        const char* path;
        Rect rect;
    };
    Part parts[] = {{"otherRoot/Hero/Card", {}},
                    {"otherRoot/DailyCard", {}},
                    {"btnRoot/newGameNode/BtnPlay", {}},
                    {"btnRoot/newGameNode/BtnEndless", {}}};
    Node* canvasNode = canvas().node();
    for (Part& p : parts) {
        Node* n = home->find(p.path);
        ASSERT_NE(n, nullptr) << p.path;
        ASSERT_TRUE(n->activeInHierarchy()) << p.path;
        p.rect = canvasRectOf(*n, *canvasNode);
    }
    // A shadow's width apart at least, so that no edge touches another.
    const float gap = 8.f;
    for (size_t i = 0; i < std::size(parts); ++i)
        for (size_t j = i + 1; j < std::size(parts); ++j) {
            const Rect& a = parts[i].rect;
            const Rect& b = parts[j].rect;
            EXPECT_TRUE(apart(a, b, gap)) << parts[i].path << " [" << a.y << ", " << a.yMax() << "] and " << parts[j].path
                               << " [" << b.y << ", " << b.yMax() << "] touch";
        }
    // The picture keeps a useful size where it is shrunk to its room.
    EXPECT_GT(parts[0].rect.height, 300.f) << "the picture is a picture, not a sliver";
    const Rect band = canvasRectOf(*home->find("otherRoot"), *canvasNode);
    EXPECT_GE(parts[0].rect.y, band.y - 0.5f);
    EXPECT_LE(parts[0].rect.yMax(), band.yMax() + 0.5f) << "the picture stays inside its band";
}

// With today won, the card's "Completed" and its tick take the place of the button, clear of
// each other and of the title and the date.
TEST_P(HomeBands, TodaysFinishedCardKeepsItsLabelsApart) {
    const CivilTime today = TimeUtil::getToday();
    DailyChallengeManager::Instance().setDailyFinish(DailyChallengeManager::dayKey(today), today);
    game()->refreshUI();
    auto* card = game()->dailyChallengeHomeItem->getComponent<DailyChallengeHomeItem>();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->finishLabel->activeInHierarchy());
    ASSERT_FALSE(card->playButton->activeInHierarchy());
    Node* canvasNode = canvas().node();
    Node* const parts[] = {card->finishLabel.get(), card->finishIcon.get(), card->node()->find("Title"),
                           card->dateLabel->node()};
    for (size_t i = 0; i < std::size(parts); ++i)
        for (size_t j = i + 1; j < std::size(parts); ++j) {
            ASSERT_NE(parts[i], nullptr);
            ASSERT_NE(parts[j], nullptr);
            EXPECT_TRUE(apart(canvasRectOf(*parts[i], *canvasNode), canvasRectOf(*parts[j], *canvasNode), 0.f))
                << parts[i]->name() << " and " << parts[j]->name() << " overlap";
        }
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeBands,
                         ::testing::Values(Shape{"Phone", 1080, 1920}, Shape{"LongPhone", 1080, 2340},
                                           Shape{"Tablet", 1536, 2048}, Shape{"SmallPhone", 540, 960}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sl::test
