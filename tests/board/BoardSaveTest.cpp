// Saving, restoring and the play timer: a game saved mid-way comes back after the process state
// is thrown away; saves that do not fit their board are set aside; the daily progress figure.
#include "BoardFixture.h"
#include "rules/CellCode.h"
#include "foundation/core/LocalStorage.h"
#include "progress/daily/DailyChallengeManager.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

using namespace sl;
using namespace sl::test;

namespace {

// What one cell shows and holds, copied by value, so a snapshot can outlive the board it was taken
// from. The defaulted comparison lets whole snapshots be compared in one expectation.
struct CellState {
    int fill;
    GridItem::Face face;
    GridItem::Tone tone;
    std::string text;
    bool operator==(const CellState&) const = default;
};

class BoardSave : public BoardTest {
protected:
    // Squares without a cell are left out of the map, so comparing two maps also catches a cell
    // that appears or vanishes in a restore.
    std::map<std::pair<int, int>, CellState> cells() {
        std::map<std::pair<int, int>, CellState> out;
        for (int r = 0; r < board().matrixLength(); ++r)
            for (int c = 0; c < board().matrixLength(); ++c)
                if (GridItem* g = cell(r, c)) out[{r, c}] = {g->getFillValue(), g->face(), g->tone(), g->showText()};
        return out;
    }
    // Slot, number and used flag of each tile, kept in the order tiles() gives them. The
    // comparison is therefore sensitive to order as well as content.
    std::vector<std::tuple<int, int, bool>> tray() {
        std::vector<std::tuple<int, int, bool>> out;
        for (GridItem* t : tiles()) out.emplace_back(t->getOptionIndex(), t->getValue(), t->getOptionUse());
        return out;
    }
};

// Four separate equations with three blanks each, twelve in all; an underscore marks a blank and
// the number behind it is its answer. Twelve makes the progress figures easy to follow, since six
// placed numbers are exactly half.
const std::vector<std::string> kTwelve = {
    "_1 + _2 = _3",
    ". . . . .",
    "_2 + _2 = _4",
    ". . . . .",
    "_3 + _1 = _4",
    ". . . . .",
    "_5 - _1 = _4",
};

} // namespace

TEST_F(BoardSave, MidGameBoardComesBackWithNumbersColoursAndTime) {
    startGenerated(2, 17);
    useDailyRules("Daily_20260101");
    board().setGameKey("DailyMapDataDaily_20260101");
    const auto all = blanks();
    ASSERT_GE(all.size(), 3u);
    // Two blanks of different answers and no shared equation: the second one's number will go
    // into the first, whose equations are otherwise complete, so it shows wrong.
    auto shares = [&](GridItem* a, GridItem* b) {
        // findEquation gives the equations that run through a's square, so b shares one exactly
        // when its row and column turn up among their tiles.
        for (const auto& eq : board::Equation::findEquation(a->getRow(), a->getCol(), board().gridMap()))
            for (const auto& t : eq.tiles)
                if (t.row == b->getRow() && t.col == b->getCol()) return true;
        return false;
    };
    GridItem *first = nullptr, *second = nullptr;
    // The first pair that qualifies is kept: once first is set the condition fails for each later
    // pair.
    for (GridItem* a : all)
        for (GridItem* b : all)
            if (!first && a != b && a->getValue() != b->getValue() && !shares(a, b)) first = a, second = b;
    ASSERT_NE(first, nullptr);
    // The other blanks get their own answers, so only first and second stay empty, and the tile
    // meant for second is still free.
    for (GridItem* b : all)
        if (b != first && b != second) dragTileOnto(freeTile(b->getValue()), b);
    // A sort asks for no save; the next placement's save carries the sorted tray.
    board().onClickSort();
    settle(0.3f);
    // The answers of the two blanks differ, so this number must show as an error in first. Second
    // stays empty, which also keeps the board from being won.
    dragTileOnto(freeTile(second->getValue()), first);
    ASSERT_EQ(first->face(), GridItem::Face::Error);
    ASSERT_EQ(wins, 0);
    h().advanceSeconds(5.f);
    h().frame();
    // Read after the last frame, as are the snapshots, the label and the store below, so they all
    // describe the same moment.
    const int seconds = board().timeSecond();
    ASSERT_GE(seconds, 5);
    const auto before = cells();
    const auto trayBefore = tray();
    const int mistakes = board().mistakeCount();
    const std::string text = board().timeLabel->text();
    ASSERT_FALSE(LocalStorage::GetString("DailyMapDataDaily_20260101").empty());
    // The seconds have an entry of their own, the game key with _time added, beside the time field
    // inside the saved JSON.
    EXPECT_EQ(LocalStorage::GetInt("DailyMapDataDaily_20260101_time"), seconds);

    // The app goes away: a new frame and board, the store alone survives.
    rebuild();
    board().init();
    // The new board gets its daily rules before the save is read. The GridItem pointers taken
    // above belonged to the old board, so from here on only the copied snapshots are compared.
    useDailyRules("Daily_20260101");
    board().recoverFromLocal("DailyMapDataDaily_20260101");
    board().refreshTime();
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(tray(), trayBefore);
    EXPECT_EQ(board().mistakeCount(), mistakes);
    EXPECT_EQ(board().timeSecond(), seconds);
    EXPECT_EQ(board().timeLabel->text(), text);
    // This is the 2 the board was generated with; nothing hands it to the new board, so it has to
    // come from the save.
    EXPECT_EQ(board().difficult(), 2);
    EXPECT_TRUE(board().hasMathInfo());
    // A used tile must come back hidden and a free one visible; the used flag alone would not show
    // a tile left on screen by mistake.
    for (GridItem* t : tiles()) EXPECT_EQ(t->node()->activeSelf(), !t->getOptionUse());
    // One frame is enough for the next second, because the clock counts one on its first running
    // frame, here from the stored value instead of zero.
    h().frame();
    EXPECT_EQ(board().timeSecond(), seconds + 1) << "the clock goes on from the stored seconds";
}

TEST_F(BoardSave, WrittenOnceAtTheEndOfTheFrameUnderItsKeys) {
    startPicture(kTwelve);
    // The save is put off to the end of a frame, so one has to run before the store is read.
    h().frame();
    const std::string text = LocalStorage::GetString("normal");
    auto save = Json::parse(text);
    std::vector<std::string> keys;
    for (auto it = save.begin(); it != save.end(); ++it) keys.push_back(it.key());
    // nlohmann's plain json sorts keys; read the text for the order.
    const char* order[] = {"\"difficult\"", "\"time\"", "\"flip\"", "\"matrixLength\"", "\"mistake\"",
                           "\"endlessRevive\"", "\"endlessTry\"", "\"usedHint\"", "\"option\"", "\"map\"",
                           "\"mathInfo\""};
    size_t at = 0;
    for (const char* k : order) {
        // The search includes the quotation marks, so a key cannot match inside a longer name, and
        // it starts from the beginning of the text each time. A key that came earlier than its
        // predecessor gives a smaller position and fails below.
        const size_t p = text.find(k);
        ASSERT_NE(p, std::string::npos) << k;
        EXPECT_GT(p + 1, at) << k << " out of order";
        at = p;
    }
    EXPECT_EQ(save["option"].size(), 12u);
    // Slot 0 holds the number 1, not used yet: the answer of the first blank.
    EXPECT_EQ(save["option"][0], Json::parse("[0, 1, 0]"));
    // Row 0, column 0, answer 1, and -1 for a blank with nothing in it.
    EXPECT_EQ(save["map"][0], Json::parse("[0, 0, 1, -1]"));
    EXPECT_EQ(save["mathInfo"]["blank"], 12);
    // Each equation here has three blanks, so none counts as having just one.
    EXPECT_EQ(save["mathInfo"]["one_blank_equation"], 0);
}

TEST_F(BoardSave, TutorialBoardWritesNothing) {
    board().init();
    useNoSaves();
    board().guideGenerate(tableOf(kTwelve), 0);
    board().createOptionView(false);
    // The save is asked for outright, so an empty store shows that the rules refuse it and not
    // merely that nobody asked.
    board().setNeedSaveToLocal();
    h().advanceSeconds(2.f);
    EXPECT_FALSE(LocalStorage::HasKey("normal"));
    // This is the name the clock's entry would get from an empty game key, so a stray write by the
    // timer is caught too.
    EXPECT_FALSE(LocalStorage::HasKey("_time"));
}

// The figure stays within 1 and 99 even at the ends: none of twelve placed gives 1 rather than 0,
// six give 50, and all twelve give 99 rather than 100.
TEST_F(BoardSave, DailyProgressFigure) {
    startPicture(kTwelve, "DailyMapDataDaily_20260101");
    useDailyRules("Daily_20260101");
    EXPECT_EQ(board().getTargetProgress(), 1) << "none placed";
    auto all = blanks();
    for (int i = 0; i < 6; ++i) dragTileOnto(freeTile(all[i]->getValue()), all[i]);
    EXPECT_EQ(board().getTargetProgress(), 50);
    EXPECT_EQ(DailyChallengeManager::Instance().getProgress("Daily_20260101"), 50) << "stored with the save";
    for (int i = 6; i < 12; ++i) dragTileOnto(freeTile(all[i]->getValue()), all[i]);
    EXPECT_EQ(board().getTargetProgress(), 99);
    // A board without tiles reports the lowest figure instead of dividing by zero.
    startPicture({"1 + 2 = 3"}, "DailyMapDataDaily_20260102");
    useDailyRules("Daily_20260102");
    // The picture has no blank, hence no tile, which makes the number of tiles to divide by zero.
    ASSERT_TRUE(tiles().empty());
    EXPECT_EQ(board().getTargetProgress(), 1);
    board().setNeedSaveToLocal();
    h().frame();
    EXPECT_EQ(DailyChallengeManager::Instance().getProgress("Daily_20260102"), 1);
}

TEST_F(BoardSave, SaveThatDoesNotFitItsBoardIsSetAside) {
    // The smallest useful board: side 5, one blank at row 0, column 0 with the answer 2, and one
    // tile in slot 0. The faulty saves below are faulty against these figures.
    startPicture({"_2 + 3 = 5"});
    const std::string good = board().buildSaveJson().dump();
    struct Case {
        const char* what;
        std::string text;
    };
    // Parses the good save afresh for each case, so every edited text carries just the one change
    // made by f.
    auto edit = [&](const std::function<void(Json&)>& f) {
        Json j = Json::parse(good);
        f(j);
        return j.dump();
    };
    // Some of these are broken as text or shape, others are well formed but contradict the board.
    // Slot 9 cannot exist with one tile, side 2 cannot hold cells up to column 4, and a placed 8
    // has no tile because the tray holds only a 2.
    const Case cases[] = {
        {"not JSON", "{\"map\": ["},
        {"an array", "[1, 2]"},
        {"no tray", edit([](Json& j) { j.erase("option"); })},
        {"row outside", edit([](Json& j) { j["map"][0][0] = 40; })},
        {"negative column", edit([](Json& j) { j["map"][0][1] = -1; })},
        {"huge side", edit([](Json& j) { j["matrixLength"] = 100000; })},
        {"side smaller than the cells", edit([](Json& j) { j["matrixLength"] = 2; })},
        {"short entry", edit([](Json& j) { j["map"][0] = Json::parse("[0, 0]"); })},
        {"text in an entry", edit([](Json& j) { j["map"][0][2] = "7"; })},
        {"slot outside the tray", edit([](Json& j) { j["option"][0][0] = 9; })},
        {"placed number without a tile", edit([](Json& j) { j["map"][0][3] = 8; })},
        {"run of nine cells", edit([](Json& j) {
             // The side grows to 9 so that the added cells lie inside the board and only the
             // length of the run is at fault. Columns 5 and 7 get a sign code and 6 and 8 the
             // number 1, which carries on the alternation of the first five cells.
             j["matrixLength"] = 9;
             for (int c = 5; c < 9; ++c) j["map"].push_back(Json::array({0, c, c % 2 ? -1 : 1, 0}));
         })},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        LocalStorage::SetString("normal", k.text);
        // A fresh capture for each case, so a message logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        board().init();
        board().recoverFromLocal("normal");
        EXPECT_TRUE(log.contains("does not fit its board")) << log.text();
        // The refused text is kept unchanged under the key with _rejected added. It has to be
        // copied before the next frame, when the new board saves over the original entry.
        EXPECT_EQ(LocalStorage::GetString("normal_rejected"), k.text);
        EXPECT_FALSE(blanks().empty()) << "a new board started";
        h().frame();
        EXPECT_NE(LocalStorage::GetString("normal"), k.text) << "the new board's save replaces it";
    }
    // The good one still restores.
    LocalStorage::SetString("normal", good);
    board().init();
    board().recoverFromLocal("normal");
    // Five cells in the row make a side of 5. The load follows a dozen refusals, so it also shows
    // that they leave nothing behind that blocks a sound save.
    EXPECT_EQ(board().matrixLength(), 5);
    ASSERT_NE(cell(0, 0), nullptr);
    EXPECT_EQ(cell(0, 0)->getValue(), 2);
}

TEST_F(BoardSave, TimerCountsWholeSecondsAndStopsOnPause) {
    startPicture({"_2 + 3 = 5"});
    // The board is built again by hand with no frame run in between, so the frame below is the
    // first one its clock sees.
    board().init();
    board().setGameKey("normal");
    board().guideGenerate(tableOf({"_2 + 3 = 5"}), 0);
    board().createOptionView(false);
    h().frame();
    EXPECT_EQ(board().timeSecond(), 1) << "the first running frame shows 1";
    EXPECT_EQ(board().timeLabel->text(), "00:01");
    h().advanceSeconds(2.5f);
    // From 1, two whole seconds lead to 3; the remaining half is not rounded up.
    EXPECT_EQ(board().timeSecond(), 3);
    EXPECT_EQ(LocalStorage::GetInt("normal_time"), 3);
    board().onClickPause();
    EXPECT_TRUE(board().pauseIcon->activeSelf());
    // Column 2 holds the given 3, so a pause hides the printed numbers as well as the placed ones.
    EXPECT_FALSE(cell(0, 2)->numberLabel->node()->activeSelf()) << "numbers are hidden while paused";
    h().advanceSeconds(3.f);
    // Three seconds pass while paused and add nothing. A clock that merely hid its label would
    // show at least 6 here.
    EXPECT_EQ(board().timeSecond(), 3);
    board().onClickResume();
    h().advanceSeconds(1.f);
    EXPECT_EQ(board().timeSecond(), 4);
    EXPECT_EQ(board().timeLabel->text(), "00:04");
}

// A save written by an earlier build of the game, kept as a fixture, still loads and plays on.
TEST_F(BoardSave, AnEarlierBuildsSaveLoadsAndPlaysOn) {
    auto text = files::readText(std::string(SUMLACE_SOURCE_DIR) + "/tests/fixtures/saves/daily_midgame.json");
    ASSERT_TRUE(text);
    // The text goes into the store untouched, so the load takes the same way as for a save the
    // board wrote itself.
    LocalStorage::SetString("DailyMapDataDaily_20260101", *text);
    board().init();
    useDailyRules("Daily_20260101");
    board().recoverFromLocal("DailyMapDataDaily_20260101");
    EXPECT_EQ(board().mistakeCount(), 1);
    EXPECT_EQ(board().timeSecond(), 12);
    EXPECT_EQ(tiles().size(), 13u);
    ASSERT_TRUE(cell(5, 4));
    EXPECT_EQ(cell(5, 4)->getFillValue(), 22);
    // Fill value 0 marks a fixed cell, while 22 above is a number the player had placed.
    EXPECT_EQ(cell(3, 2)->getFillValue(), 0) << "the hinted cell stays fixed";
    GridItem* blank = nullptr;
    // There is no break, so the last empty blank is the one taken; any empty one would do.
    for (GridItem* b : blanks())
        if (b->getFillValue() == -1) blank = b;
    ASSERT_NE(blank, nullptr);
    settle();
    dragTileOnto(freeTile(blank->getValue()), blank);
    EXPECT_EQ(blank->getFillValue(), blank->getValue());
    h().frame();
    EXPECT_NE(LocalStorage::GetString("DailyMapDataDaily_20260101"), *text) << "the next save carries the move";
}
