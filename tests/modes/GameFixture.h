#pragma once
// A headless main scene for the main screen and its popups: the real main-scene layout, packs
// built from the real screen layouts (the home page included) in a temporary data folder, the
// standard popup clips on every popup, and the seams and the home page's later parts replaced
// by fakes, all noting each call in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/MathController.h"
#include "foundation/ui/UIManager.h"
#include "modes/game/GameController.h"
#include "platform/audio/SoundManager.h"
#include "platform/device/Notifications.h"
#include "platform/render/Renderer.h"
#include "testkit/GameHarness.h"
#include "testkit/FakeSeams.h"
#include "testkit/TempDir.h"

namespace sl::test {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the home page into the scene layer with a board beside it; `start` runs its first
    // frame. The board has no cell layout, so it builds puzzles without cells.
    GameController* loadHome(bool start = true);

    UIManager& ui() { return *_ui; }
    GameHarness& h() { return *_h; }
    Node* mainRoot() { return _root.get(); }
    // The game's built text tables (every language) in the data folder, loaded for the current language.
    void useBuiltTexts();
    // What a picture of a screen needs: the game's sprites, its built texts, the first-run
    // tutorial marked done.
    void usePictureLook();
    // The pixel of a picture of the scene under a node's centre, moved by `offset` in its units.
    Color pixelOf(const PixelBuffer& px, Node* n, Vec2 offset = {});

    void tap(Node* n);
    void tapPath(const std::string& pathFromRoot) { tap(mainRoot()->find(pathFromRoot)); }

    // Every recorded seam and home-part call, in order ("initConsent", "interstitial main_click_play", ...).
    std::vector<std::string> calls;
    std::unique_ptr<FakeSeams> seams;
    int count(const std::string& call) const;
    bool has(const std::string& call) const { return count(call) > 0; }
    int indexOf(const std::string& call) const;

    // The screen in pixels; set by a derived fixture before SetUp.
    int screenWidth = 1080, screenHeight = 1920;

    std::shared_ptr<RecordingNotificationService> notifications;
    GameController* game = nullptr;
    MathController* board = nullptr;

private:
    void installFakes();
    std::unique_ptr<GameHarness> _h;
    TempDir _data;
    Ref<Node> _root;
    UIManager* _ui = nullptr;
};

} // namespace sl::test
