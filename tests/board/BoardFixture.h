#pragma once
// A headless board for play tests, in a world of its own (the game harness): the board's own
// layouts (the frame and the cell template) under a 1080 x 1920 canvas, fixed device facts,
// fake seams, a sound pack whose plays are recorded, an empty store and a plain mode that
// counts wins (or a daily board's rules, or no saves, when a test asks).
// Boards come from the generator (seeded) or from pictures (GridPicture's notation) turned
// into a level-table entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/GridItem.h"
#include "board/MathController.h"
#include "rules/TrayLayout.h"
#include "testkit/FakeSeams.h"
#include "testkit/GameHarness.h"
#include "testkit/TempDir.h"

namespace sl::test {

// The device of a 1080 x 1920 phone in design units.
board::DeviceFacts phoneFacts();
board::DeviceFacts tabletFacts(); // 1536 x 2048

// A level-table entry ({"1": [row objects]}) from a picture.
Json tableOf(const std::vector<std::string>& rows);

class BoardTest : public ::testing::Test {
protected:
    explicit BoardTest(int width = 1080, int height = 1920) : _width(width), _height(height) {}
    void SetUp() override;
    void TearDown() override;
    virtual board::DeviceFacts device() const { return phoneFacts(); }

    GameHarness& h() { return *_h; }
    MathController& board() { return *_board; }
    // Builds the board's frame again, as after the app was closed (the store is kept).
    void rebuild();

    // --- starting ---
    void startGenerated(int difficulty, uint64_t seed, const std::string& key = "normal");
    // Tiles in the row-major order of their blanks, slot i for tile i.
    void startPicture(const std::vector<std::string>& rows, const std::string& key = "normal");
    void settle(float seconds = 1.2f) { h().advanceSeconds(seconds); }
    // The board's rules from now on: a daily board's (mistakes count, progress goes with each
    // save under the day key), or a board that saves nothing.
    void useDailyRules(const std::string& dayKey);
    void useNoSaves();

    // --- reading ---
    GridItem* cell(int r, int c) const { return _board->cellAt(r, c); }
    std::vector<GridItem*> blanks() const;
    std::vector<GridItem*> tiles() const;
    // The first tile in tray order with that number that is still in the tray.
    GridItem* freeTile(int value) const;
    int count(const std::string& sound) const;
    // The sounds played so far, by name.
    std::vector<std::string> sounds() const;
    Vec2 screenOf(const Node& n) const { return _h->screenPointOf(n); }

    // --- the player's hand ---
    void tapCell(GridItem* cell);
    void tapTile(GridItem* tile);
    // Presses the tile, waits for the lift and lets go where its lifted face covers `cell`.
    void dragTileOnto(GridItem* tile, GridItem* cell);
    void dragTileTo(GridItem* tile, Vec2 screen, PointerSource source = PointerSource::Touch);
    void dragCellOnto(GridItem* from, GridItem* to);
    void dragCellTo(GridItem* from, Vec2 screen);
    // The screen point under which a lifted tile's face covers the node's centre.
    Vec2 liftedDropPoint(const Node& target) const;

    int wins = 0;
    // The waiting popup of the hints; unset, it closes at once.
    std::function<void(std::function<void()> callback, std::function<void()> closeCallback)> openNoAd;
    // What the fake seams were asked, in order.
    CallLog seamCalls;
    std::unique_ptr<FakeSeams> seams;

private:
    void useMode(std::string dayKey, bool saves);

    int _width, _height;
    TempDir _data; // the packed-data folder, holding the sound pack
    std::unique_ptr<GameHarness> _h;
    Ref<Node> _root;
    Ref<MathController> _board;
};

} // namespace sl::test
