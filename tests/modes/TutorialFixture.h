#pragma once
// A headless first start: the real main scene, packs built from every screen layout and the
// board's own, the English texts, the standard popup clips, the home page with the real board
// (cells included) beside it, and GameHooks and BoardHooks replaced by recorders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/GridItem.h"
#include "board/MathController.h"
#include "foundation/ui/UIManager.h"
#include "modes/game/GameController.h"
#include "platform/audio/SoundManager.h"
#include "testkit/EngineHarness.h"
#include "testkit/TempDir.h"

namespace sl::test {

class TutorialTest : public ::testing::Test {
protected:
    // The screen in pixels; a derived fixture may set another before SetUp (a tablet: 1536 x 2048).
    int screenWidth = 1080, screenHeight = 1920;
    bool tablet = false, longScreen = false;

    void SetUp() override;
    void TearDown() override;

    // The home page and the board; the first frame runs the main screen's start, which opens
    // the tutorial on a fresh store.
    void launch();

    UIManager& ui() { return *_ui; }
    EngineHarness& h() { return *_h; }
    Node* mainRoot() { return _root.get(); }
    MathController& board() { return *_board; }
    GridItem* cell(int r, int c) const { return _board->cellAt(r, c); }
    GridItem* tile(size_t i) const;

    // The player's hand, in screen pixels.
    void tap(Node* n);
    void tapCell(GridItem* c) { tap(c->node()); }
    void dragTileOnto(GridItem* t, GridItem* c);
    void tapSkip();

    // Every recorded hook call, in order.
    std::vector<std::string> calls;
    int count(const std::string& call) const;
    std::vector<std::string> sounds;
    int popupsOf(const std::string& className) const;

private:
    std::unique_ptr<EngineHarness> _h;
    TempDir _data;
    Ref<Node> _root;
    Ref<MathController> _board;
    UIManager* _ui = nullptr;
};

} // namespace sl::test
