#pragma once
// A headless first start: the real main scene, packs built from every screen layout and the
// board's own, the English texts, the standard popup clips, the home page with the real board
// (cells included) beside it, a sound pack whose plays are recorded, and the seams replaced
// by fakes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/GridItem.h"
#include "board/MathController.h"
#include "foundation/ui/UIManager.h"
#include "modes/game/GameController.h"
#include "platform/audio/SoundManager.h"
#include "testkit/GameHarness.h"
#include "testkit/FakeSeams.h"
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
    GameHarness& h() { return *_h; }
    Node* mainRoot() { return _root.get(); }
    MathController& board() { return *_board; }
    GridItem* cell(int r, int c) const { return _board->cellAt(r, c); }
    GridItem* tile(size_t i) const;

    // The player's hand, in screen pixels.
    void tap(Node* n);
    void tapCell(GridItem* c) { tap(c->node()); }
    void dragTileOnto(GridItem* t, GridItem* c);
    void tapSkip();

    // Every recorded seam call, in order.
    std::vector<std::string> calls;
    int count(const std::string& call) const;
    // Classic games entered at the difficulty, as the statistics count them.
    int classicEnters(int difficult) const;
    int soundCount(const std::string& clip) const;
    int popupsOf(const std::string& className) const;

private:
    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<FakeSeams> _seams;
    TempDir _data;
    Ref<Node> _root;
    Ref<MathController> _board;
    UIManager* _ui = nullptr;
};

} // namespace sl::test
