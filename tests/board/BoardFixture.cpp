/*
 * Boots a headless game world, puts a board's frame into it, and drives it with the pointer events
 * a player's finger would make. SetUp creates the harness before anything else, because the
 * layouts, the canvas and the input all hang on it, and ends by building the first frame. A start
 * helper then installs a fresh mode, clears the board, fills it from a seed or a picture, and lets
 * time pass until it is at rest. The hand helpers turn nodes into screen points and go through the
 * harness, so taps and drags take the same input path as play, while wins and popups come back
 * through fields of the fixture.
 */
#include "BoardFixture.h"

#include <algorithm>

#include "rules/GridPicture.h"
#include "board/BoardDevice.h"
#include "foundation/look/ThemeManager.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/layout/LayoutAsset.h"
#include "foundation/content/ResUtil.h"
#include "progress/profile/ProfileManager.h"
#include "testkit/SoundPack.h"

namespace sl::test {

namespace {
const std::string kLayouts = std::string(SUMLACE_SOURCE_DIR) + "/assets/layouts/board/";

// The flow of a board with nothing above it, as the test sets it up.
class FixtureMode : public GameMode {
public:
    // Holds references to the fixture's win counter and popup hook, so a test may set openNoAd
    // after the board has started and the next call sees it. The fixture must outlive the mode.
    FixtureMode(int& wins, std::function<void(std::function<void()>, std::function<void()>)>& noAd,
                std::string dayKey, bool saves)
        : _wins(wins), _noAd(noAd), _dayKey(std::move(dayKey)), _saves(saves) {}
    // The day key alone picks the kind of board: with "" it is a plain one that uses the level
    // table and shows no mistakes, with a key it is a daily one of level type 1. Saving is
    // switched separately.
    board::BoardRules rules() const override { return {board::WinRule::FillRight, !_dayKey.empty(), false}; }
    bool savesGame() const override { return _saves; }
    std::string progressKey() const override { return _dayKey; }
    bool showsMistakes() const override { return !_dayKey.empty(); }
    bool usesLevelTable() const override { return _dayKey.empty(); }
    int levelType() const override { return _dayKey.empty() ? 0 : 1; }
    void onWin(MathController&) override { ++_wins; }
    void openNoAd(std::function<void()> callback, std::function<void()> closeCallback) override {
        if (_noAd) _noAd(std::move(callback), std::move(closeCallback));
        else GameMode::openNoAd(std::move(callback), std::move(closeCallback));
    }

private:
    int& _wins;
    std::function<void(std::function<void()>, std::function<void()>)>& _noAd;
    std::string _dayKey;
    bool _saves;
};
} // namespace

board::DeviceFacts phoneFacts() {
    board::DeviceFacts d;
    // Design units are 960 across on each device. Here the scale is 1080 / 960 = 1.125, so the
    // height is 1920 / 1.125, about 1706.7.
    d.screen = {960.f, 1920.f / (1080.f / 960.f)};
    return d;
}

board::DeviceFacts tabletFacts() {
    board::DeviceFacts d;
    // The scale is 1536 / 960 = 1.6, which gives a height of 2048 / 1.6 = 1280.
    d.screen = {960.f, 2048.f / (1536.f / 960.f)};
    d.pad = true;
    return d;
}

// Columns are keyed from "1" and a square without a cell is 0. The picture row "_2 + 3 = 5"
// becomes -2, "+", 3, "=", 5, the minus marking the blank.
Json tableOf(const std::vector<std::string>& rows) {
    const board::PlainGrid g = gridOf(rows);
    const int L = g.matrixLength();
    Json entry = Json::array();
    for (int r = 0; r < L; ++r) {
        Json row = Json::object();
        for (int c = 0; c < L; ++c) {
            const board::PlainCell* cell = g.plain(r, c);
            const std::string k = std::to_string(c + 1);
            // Operators have negative codes, so -1 picks index 0, "+", and -5 picks index 4, "=".
            // They must be tested before the blanks, whose numbers are negated in the next branch.
            if (!cell) row[k] = 0;
            else if (cell->getValue() < 0) row[k] = std::string(1, "+-*/="[-cell->getValue() - 1]);
            else row[k] = cell->getFillValue() == cellcode::EmptyBlank ? -cell->getValue() : cell->getValue();
        }
        entry.push_back(row);
    }
    Json table = Json::object();
    table["1"] = entry;
    return table;
}

void BoardTest::SetUp() {
    _h = std::make_unique<GameHarness>(GameWorld{.screenWidth = _width, .screenHeight = _height, .seed = 7});
    ThemeManager::Instance().changeTheme(Theme::LightMode);
    // A virtual call works here because the test object is fully constructed; from the base
    // constructor it would miss a derived class's device.
    const board::DeviceFacts facts = device();
    BoardDevice::setProvider([facts] { return facts; });
    seams = std::make_unique<FakeSeams>(seamCalls);
    for (int d = 1; d <= 4; ++d) // past every table: generated boards
        ProfileManager::Instance().debugSetLevelByDifficult(d, 1 << 20);
    ResUtil::setDataPath(_data.path());
    ASSERT_TRUE(writeSoundPack(_data.path(), {"number_click", "number_fly", "button"}));
    std::string error;
    auto cellLayout = LayoutAsset::load(kLayouts + "GridItem.json", h().registry(), &error);
    ASSERT_TRUE(cellLayout) << error;
    GridItem::setTemplate(cellLayout);
    rebuild();
}

// Only the node tree is replaced; the harness stays, and so does what was saved. The controller is
// a new object, so it gets its mode again, and cell or tile pointers taken earlier must not be
// used afterwards.
void BoardTest::rebuild() {
    if (_root) _root->destroy();
    std::string error;
    auto frame = LayoutAsset::load(kLayouts + "MathView.json", h().registry(), &error);
    ASSERT_TRUE(frame) << error;
    Node* root = frame->instantiate(h().canvas());
    ASSERT_NE(root, nullptr);
    _root = Ref<Node>(root);
    _board = Ref<MathController>(root->getComponent<MathController>());
    ASSERT_TRUE(_board);
    useMode("", true);
    h().frame();
}

// Reverse of the order in SetUp: the fake seams go while the harness still exists.
void BoardTest::TearDown() {
    seams.reset();
    _h.reset();
}

// Each call makes a new mode, but the wins keep adding up because the counter belongs to the
// fixture.
void BoardTest::useMode(std::string dayKey, bool saves) {
    board().setMode(std::make_shared<FixtureMode>(wins, openNoAd, std::move(dayKey), saves));
}

void BoardTest::useDailyRules(const std::string& dayKey) { useMode(dayKey, true); }

void BoardTest::useNoSaves() { useMode("", false); }

// A new board starts as a plain one, whatever the last board was.
void BoardTest::startGenerated(int difficulty, uint64_t seed, const std::string& key) {
    // The source is replaced before generation, so the same seed and difficulty give the same
    // board whatever random numbers were drawn earlier.
    Random::setSource(std::make_shared<SeededRandom>(seed));
    useMode("", true);
    board().init();
    board().setGameKey(key);
    board().setDifficult(difficulty);
    board().generateNewMap();
    settle();
}

void BoardTest::startPicture(const std::vector<std::string>& rows, const std::string& key) {
    useMode("", true);
    board().init();
    board().setGameKey(key);
    board().guideGenerate(tableOf(rows), 0);
    board().createOptionView(false);
    board().setNeedSaveToLocal();
    settle();
}

// A blank that holds a number is still listed; a cell whose fill is Fixed, such as a hinted one,
// is not.
std::vector<GridItem*> BoardTest::blanks() const {
    std::vector<GridItem*> out;
    for (int r = 0; r < _board->matrixLength(); ++r)
        for (int c = 0; c < _board->matrixLength(); ++c)
            if (GridItem* g = cell(r, c); g && g->getFillValue() != cellcode::Fixed) out.push_back(g);
    return out;
}

// Placed tiles are included, and the order is the tray list's own, which a sort changes.
std::vector<GridItem*> BoardTest::tiles() const {
    std::vector<GridItem*> out;
    for (const auto& t : _board->optionList()) out.push_back(t.get());
    return out;
}

// With duplicates the first free one is taken. Null means that no tile with this number is left in
// the tray, and the hand helpers fail the test on it.
GridItem* BoardTest::freeTile(int value) const {
    for (GridItem* t : tiles())
        if (t && !t->getOptionUse() && t->getValue() == value) return t;
    return nullptr;
}

// Counts from the start of the test, so boards started earlier in the same test are included.
int BoardTest::count(const std::string& sound) const {
    const std::vector<std::string> played = sounds();
    return static_cast<int>(std::count(played.begin(), played.end(), sound));
}

std::vector<std::string> BoardTest::sounds() const {
    std::vector<std::string> names;
    for (const auto& p : _h->sound().played()) names.push_back(p.clip);
    return names;
}

// A fatal assertion leaves only this helper; the calling test goes on and has to check the outcome
// itself.
void BoardTest::tapCell(GridItem* c) {
    ASSERT_NE(c, nullptr);
    h().tapAt(screenOf(*c->button->node()));
}

void BoardTest::tapTile(GridItem* t) {
    ASSERT_NE(t, nullptr);
    h().tapAt(screenOf(*t->node()));
}

Vec2 BoardTest::liftedDropPoint(const Node& target) const {
    // A lifted face sits 200 design units (2 world units) above the pointer.
    const Rect r = target.rect();
    const Vec3 w = target.transformPoint({r.center(), 0});
    return _h->canvasComponent().worldToScreen({w.x, w.y - 2.f});
}

// The start point is read before the press, since the tile moves once it is lifted. The twelfth
// step lands exactly on the target, so the release adds no jump.
void BoardTest::dragTileTo(GridItem* t, Vec2 to, PointerSource source) {
    ASSERT_NE(t, nullptr);
    const Vec2 from = screenOf(*t->node());
    h().pressAt(from, source);
    for (int i = 1; i <= 12; ++i) h().moveTo(Vec2::lerp(from, to, static_cast<float>(i) / 12.f));
    h().releaseAt(to);
}

void BoardTest::dragTileOnto(GridItem* t, GridItem* c) {
    ASSERT_NE(c, nullptr);
    dragTileTo(t, liftedDropPoint(*c->node()));
}

// Starts on the cell's button, the same spot that tapCell presses.
void BoardTest::dragCellTo(GridItem* from, Vec2 to) {
    ASSERT_NE(from, nullptr);
    const Vec2 start = screenOf(*from->button->node());
    h().pressAt(start);
    for (int i = 1; i <= 12; ++i) h().moveTo(Vec2::lerp(start, to, static_cast<float>(i) / 12.f));
    h().releaseAt(to);
}

// Only the target is checked here because it is dereferenced at once; dragCellTo checks the
// origin.
void BoardTest::dragCellOnto(GridItem* from, GridItem* to) {
    ASSERT_NE(to, nullptr);
    dragCellTo(from, liftedDropPoint(*to->node()));
}

} // namespace sl::test
