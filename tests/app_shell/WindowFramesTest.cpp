// The game's frames as a window's loop draws them: a board at rest draws a frame for each tick
// of its clock and none between, and a won game's result screen moves every frame.
#include "GameSceneFixture.h"
#include "platform/render/FrameLoop.h"
#include "platform/render/Particles.h"

namespace sl::test {

namespace {

class WindowFrames : public GameSceneTest {
protected:
    void TearDown() override {
        // The developer switches the "won" start sets are process-wide.
        MathController::debugType = 0;
        MathController::hintType = 0;
        GameSceneTest::TearDown();
    }

    FrameLoop& loop() {
        if (!_loop)
            _loop = std::make_unique<FrameLoop>(_h->scene(), _drawer, _renderer, Color::hex(0xF3F5FA),
                                                FrameLoop::Drawing::WhenChanged);
        return *_loop;
    }
    // Frames presented over `count` stepped frames of the game.
    int presentedOver(int count) {
        const int64_t before = loop().framesPresented();
        for (int i = 0; i < count; ++i) {
            loop().run(GameHarness::kFrame);
            loop().present();
        }
        return static_cast<int>(loop().framesPresented() - before);
    }

    HeadlessRenderer _renderer{kWidth / 4, kHeight / 4};
    SceneDrawer _drawer{_renderer, sharedText()};
    std::unique_ptr<FrameLoop> _loop;
};

} // namespace

TEST_F(WindowFrames, ABoardAtRestDrawsOneFrameForEachTickOfItsClock) {
    startClassicByTaps("BtnEasy");
    ASSERT_FALSE(HasFatalFailure());
    presentedOver(10);
    int ticks = 0;
    for (int i = 0; i < 250; ++i) {
        const std::string before = board()->timeLabel->text();
        const bool drawn = presentedOver(1) == 1;
        const bool ticked = board()->timeLabel->text() != before;
        ticks += ticked;
        EXPECT_EQ(drawn, ticked) << "frame " << i << ", clock " << board()->timeLabel->text();
    }
    EXPECT_EQ(ticks, 4);
}

TEST_F(WindowFrames, AWonGamesResultScreenMovesEveryFrame) {
    ASSERT_TRUE(app::applyStartAction(_scene, "won"));
    LevelCompleteController* result = nullptr;
    for (int i = 0; i < 300 && !result; ++i) {
        presentedOver(1);
        result = UIManager::Instance()->FindUI<LevelCompleteController>();
    }
    ASSERT_NE(result, nullptr) << "the first placement, a free hint, won the game";
    presentedOver(60);
    EXPECT_FALSE(result->node()->getComponentsInChildren<ParticleEmitter>(false).empty());
    EXPECT_EQ(presentedOver(60), 60);
}

} // namespace sl::test
