// The app started on a data folder whose files are damaged: each damaged file is named in the
// log, kept or set aside (never silently dropped), and the rest of the player's progress
// survives. The progress is planted as the game stores it; the damage is done to the files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ShellEnv.h"
#include "testkit/GameHarness.h"
#include "app/shell/GameScene.h"
#include "board/MathController.h"
#include "foundation/content/ResManager.h"
#include "foundation/content/ResUtil.h"
#include "foundation/core/EventManager.h"
#include "foundation/core/LocalStorage.h"
#include "foundation/look/AudioManager.h"
#include "foundation/look/PackedContent.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/text/TableManager.h"
#include "foundation/ui/UILayoutBridge.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "foundation/ui/guide/UIGuider.h"
#include "modes/game/GameController.h"
#include "progress/seams/Seams.h"
#include "progress/activities/ActivityManager.h"
#include "progress/daily/DailyChallengeManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/statistics/StatisticsManager.h"
#include "platform/anim/AnimClipLibrary.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Notifications.h"
#include "platform/res/PackWriter.h"
#include "platform/sdk/SdkServices.h"
#include "platform/store/SettingsStore.h"
#include "services/InstallSeams.h"
#include "services/ads/AdManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/analytics/LogManager.h"
#include "services/consent/GdprManager.h"
#include "services/social/FacebookManager.h"
#include "testkit/RunCommand.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;
// Replaces the whole file. Binary mode and the explicit length write the bytes exactly as given,
// nulls among them.
void writeFile(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// A file that cannot be read gives an empty text, so the comparison using it fails instead of the
// test crashing.
std::string readFile(const fs::path& p) { return files::readText(p).value_or(""); }

// The seed is fixed, so the bytes are the same on each run and a failure can be repeated. A
// shorter request yields the beginning of a longer one.
std::string randomBytes(size_t n) {
    std::mt19937 gen(7);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen());
    return s;
}

// Makes a file unwritable for this process: immutable for root (whom modes do not stop), else
// without write bits. False when neither works here.
bool makeReadOnly(const fs::path& p, bool on) {
    if (geteuid() != 0) {
        std::error_code ec;
        fs::permissions(p, on ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write, ec);
        return !ec;
    }
    // Opening for reading also works on an immutable file, so the same path can take the flag off
    // again.
    const int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // Only the immutable bit changes; the file's other flags are written back as they were read.
    // If reading them failed, ok is already false and nothing is written.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

// Files in the folder whose names start with `prefix`.
std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    // rfind from position 0 can match only at the start of the name, which makes it a starts-with
    // test. Subfolders are not searched.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
}

class BadDataTest : public ::testing::Test {
protected:
    // Runs even when an assertion has ended the test early. The game is closed first, then a
    // locked settings.db is unlocked, since an immutable file could not be removed with the
    // temporary folder.
    void TearDown() override {
        quit();
        if (_readOnly) makeReadOnly(db(), false);
    }

    fs::path db() const { return _data / "settings.db"; }

    // A process start on the data folder up to the end of the home page's first frame.
    void launch() {
        // The settings file is opened as the game opens it, with the log listening.
        _h = std::make_unique<GameHarness>(GameWorld{.screenWidth = kWidth,
                                                     .screenHeight = kHeight,
                                                     .seed = std::nullopt,
                                                     .dataFolder = _data.path(),
                                                     .storeInFolder = false});
        _h->loadPacks();
        // Has to be in place before the scene is built, because that is when a screen whose pack
        // is damaged turns out to be missing.
        if (!packedData.empty()) ResUtil::setDataPath(packedData);
        // Destroyed before the next one is made: the assignment below would otherwise construct
        // the new capture first and then let the old one put its sink back over it.
        _log.reset(); // a capture restores the sink it found when it goes
        _log = std::make_unique<LogCapture>();
        _stored = app::useDataFolder(_data.path());
        installSeams();
        // Marked on each launch, after the store is open: a fresh store has lost the flag that
        // plantProgress() wrote, and the tests look at the home page.
        GuideUtil::SetGuideFinished(GuideStep::GuideStart);
        std::string error;
        // A failed ASSERT leaves only this function, not the test, so callers check
        // HasFatalFailure() after launch().
        ASSERT_TRUE(_scene.build(kWidth, kHeight, &error)) << error;
        ASSERT_NE(game(), nullptr);
        _h->frame();
        _h->advanceSeconds(0.5f);
    }

    // The process ends: the app's close steps, then nothing of it is left but its files.
    void quit() {
        // Tests may quit themselves before TearDown does; without a harness there is nothing left
        // to close. The scene goes before the harness it was built on.
        if (!_h) return;
        _scene.destroy();
        _h.reset();
    }

    // Progress as the game stores it, written straight into settings.db.
    void plantProgress() {
        // Sets only the keys below and leaves others alone, so a text put under "normal"
        // beforehand stays. The store closes at the end of the function, before a launch opens the
        // same file.
        SettingsStore s;
        ASSERT_TRUE(s.openFile(db()));
        s.setInt("level", 4);
        s.setInt("easyLv", 3);
        s.setInt("classic_1_level", 5);
        s.setInt("classic_1_levelWin", 3);
        s.setInt("totalCompleteLevels", 3);
        s.setInt("guide_GuideStart", 1);
    }
    // Asks the managers, not the store, so the figures must also have survived loading. The
    // planted classic_1_level of 5 is left to the tests that start an easy game, where it becomes
    // 6.
    void expectProgress() const {
        EXPECT_EQ(ProfileManager::Instance().getLevelByDifficult(1), 3) << _log->text();
        EXPECT_EQ(ProfileManager::Instance().getCurLevel(), 4);
        EXPECT_EQ(StatisticsManager::Instance().getClassicLevelWin(1), 3);
        EXPECT_EQ(StatisticsManager::Instance().getTotalCompleteLevels(), 3);
    }

    // The offered button must really be visible, its parents included, while the other must be off
    // by its own flag; a button hidden only by a parent would not pass as withdrawn.
    bool offersNewGame() const { return game()->newGameNode->activeInHierarchy() && !game()->continueNode->activeSelf(); }
    bool offersContinue() const { return game()->continueNode->activeInHierarchy() && !game()->newGameNode->activeSelf(); }

    // A medium game as the app saves it, its first blank filled.
    std::string realSave() {
        // Playing a real game keeps the text in the format the app writes at present, so the
        // damage cases alter a save that would otherwise load. On failure the result is empty,
        // which callers must check.
        launch();
        if (HasFatalFailure()) return "";
        game()->startGame(2);
        _h->advanceSeconds(1.5f);
        // The game is closed before the file is read through a second store, so its closing steps
        // have run by then.
        quit();
        SettingsStore s;
        EXPECT_TRUE(s.openFile(db()));
        return s.getString("normal", "");
    }
    void putSave(const std::string& text) {
        SettingsStore s;
        ASSERT_TRUE(s.openFile(db()));
        s.setString("normal", text);
    }
    std::string storedString(const std::string& key) {
        SettingsStore s;
        EXPECT_TRUE(s.openFile(db()));
        return s.getString(key, "<none>");
    }

    GameController* game() const { return _scene.game(); }
    MathController* board() const { return _scene.board(); }

    // The packed-data folder the game reads, when a test installs one of its own.
    fs::path packedData;
    // Members are destroyed in reverse order, so the folder, declared before the log and the
    // harness, outlasts both of them.
    TempDir _data;
    // One random source for every launch of the test, as before a player's restarts.
    ScopedRandom _random{std::make_shared<SeededRandom>(11)};
    std::unique_ptr<LogCapture> _log;
    std::unique_ptr<GameHarness> _h;
    app::GameScene _scene;
    bool _stored = false;
    // True while settings.db is locked, which tells TearDown to unlock it.
    bool _readOnly = false;
};

// --- settings.db itself ---

struct StoreCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<void(const fs::path& db)> damage;
    const char* line; // what the log must say
    bool setAside;    // the damaged file is moved aside and a fresh store starts
};

class BadStoreTest : public BadDataTest, public ::testing::WithParamInterface<StoreCase> {};

// Starts the app twice. The first start must name the damage and go on with a fresh store; the
// second must open that store without complaint and offer the game begun in the first.
TEST_P(BadStoreTest, TheAppStartsOnAFreshStoreAndKeepsTheDamagedFile) {
    const StoreCase& c = GetParam();
    plantProgress();
    ASSERT_FALSE(HasFatalFailure());
    c.damage(db());
    // Taken before the launch, which moves or rewrites the file. In the Directory case there are
    // no bytes to read, so it stays empty.
    const std::string damaged = fs::is_regular_file(db()) ? readFile(db()) : "";

    launch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(_log->count(c.line), 1) << _log->text();
    EXPECT_TRUE(_stored) << "a fresh store is written";
    EXPECT_TRUE(offersNewGame());
    auto aside = filesStartingWith(_data.path(), "settings.db.corrupt-");
    if (c.setAside) {
        ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept beside the fresh one";
        // A damaged file must be kept byte for byte; the Directory case is set aside as a
        // directory, and only its kind is checked.
        if (fs::is_regular_file(aside[0])) {
            EXPECT_EQ(readFile(aside[0]), damaged);
        } else {
            EXPECT_TRUE(fs::is_directory(aside[0]));
        }
    } else {
        EXPECT_TRUE(aside.empty());
    }

    // The fresh store keeps what this run does.
    game()->startGame(1);
    _h->advanceSeconds(1.5f);
    quit();
    launch();
    ASSERT_FALSE(HasFatalFailure());
    // The second launch made a new capture, so the complaint of the first start is not counted
    // here.
    EXPECT_EQ(_log->count("[SettingsStore]"), 0) << _log->text();
    EXPECT_TRUE(offersContinue()) << "the game started on the fresh store continues";
    // The planted count of 5 went with the damaged file, so the one game started on the fresh
    // store gives 1, not 6.
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevel(1), 1);
}

// Each damage is done to a sound store that already holds progress. ZeroBytes is the one case not
// set aside: an empty file has nothing in it to keep, so the fresh store starts in place and no
// second file appears.
const StoreCase kStoreCases[] = {
    {"Truncated", [](const fs::path& p) { fs::resize_file(p, 3000); }, "is not a readable settings database; moved it to",
     true},
    {"TruncatedToTheHeader", [](const fs::path& p) { fs::resize_file(p, 60); },
     "is not a readable settings database; moved it to", true},
    {"ZeroBytes", [](const fs::path& p) { fs::resize_file(p, 0); }, "is empty; a fresh store starts in it", false},
    {"RandomBytes", [](const fs::path& p) { writeFile(p, randomBytes(12288)); },
     "is not a readable settings database; moved it to", true},
    {"Directory",
     [](const fs::path& p) {
         // The file has to go before a directory can take its name. The inner folder makes that
         // directory non-empty, so a plain remove would not clear it out of the way.
         fs::remove(p);
         fs::create_directories(p / "inner");
     },
     "is not a readable settings database; moved it to", true},
};

INSTANTIATE_TEST_SUITE_P(Damage, BadStoreTest, ::testing::ValuesIn(kStoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The store can be read but not written: the progress must load, the run must go on in memory, and
// the file must come out with the same bytes.
TEST_F(BadDataTest, AReadOnlyStoreIsReadAndLeftAsItIs) {
    plantProgress();
    ASSERT_FALSE(HasFatalFailure());
    {
        SettingsStore s;
        ASSERT_TRUE(s.openFile(db()));
        // Saved and closed inside this scope, so that the bytes read next are final; a later write
        // of the planted values would look like a change made by the app.
        s.save();
    }
    const std::string before = readFile(db());
    // Skipped rather than failed where neither way works, for example as root on a file system
    // without the immutable flag.
    if (!makeReadOnly(db(), true)) GTEST_SKIP() << "cannot make a file read-only here";
    _readOnly = true;

    launch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(_log->count("cannot write the data folder: " + db().string() + ": it is read-only; progress of this run is kept in memory only"), 1) << _log->text();
    EXPECT_EQ(_log->count("write of"), 0) << "one line, not one per write:\n" << _log->text();
    expectProgress();
    EXPECT_TRUE(filesStartingWith(_data.path(), "settings.db.corrupt-").empty()) << "a sound file is not set aside";

    // This run's game lives in memory: the board continues within the run.
    game()->startGame(1);
    _h->advanceSeconds(1.5f);
    EXPECT_TRUE(LocalStorage::HasKey("normal"));
    // The planted 5 was read from the locked file, and the game just started makes it 6 in memory.
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevel(1), 6);
    EXPECT_EQ(_log->count("write of"), 0) << _log->text();
    quit();
    // Unlocked only after quit(), so the app's closing writes also meet a read-only file and the
    // comparison below covers them.
    makeReadOnly(db(), false);
    _readOnly = false;
    EXPECT_EQ(readFile(db()), before) << "the file is untouched";
}

// --- the saved board ("normal") ---

struct SaveCase {
    const char* name;
    std::function<void(Json& save)> damage; // null: the text below instead
    const char* text;
    // Compared as the start of the bracketed reason, so a case may give just its beginning.
    const char* why; // the reason the log gives
    std::function<std::string(const std::string& real)> rewrite = nullptr; // the text made from the real one
};

// The real save with `entries` more tray entries before its own, made as text: a tree of two
// million entries would cost more than the check it feeds.
std::string withTrayEntries(const std::string& real, size_t entries) {
    // The new entries go directly behind the opening bracket, and each ends in a comma so that the
    // save's own first entry can follow. This needs a save whose tray is not empty. A save without
    // the key comes back unchanged.
    const std::string key = "\"option\":[";
    const size_t at = real.find(key);
    if (at == std::string::npos) return real;
    std::string more;
    // One entry, "[-1,1,0],", is nine characters, so two million of them add 18,000,000 bytes.
    more.reserve(entries * 9);
    for (size_t i = 0; i < entries; ++i) more += "[-1,1,0],";
    return real.substr(0, at + key.size()) + more + real.substr(at + key.size());
}

class BadSaveTest : public BadDataTest, public ::testing::WithParamInterface<SaveCase> {};

// Takes a real save, damages one thing, and puts it beside good progress. The app must give the
// exact reason, move the text unchanged to "normal_rejected", keep the other figures and still be
// able to play a new game.
TEST_P(BadSaveTest, IsSetAsideAndTheHomePageOffersANewGame) {
    const SaveCase& c = GetParam();
    const std::string real = realSave();
    ASSERT_FALSE(real.empty());
    std::string bad = c.text ? c.text : "";
    if (c.rewrite) bad = c.rewrite(real);
    if (c.damage) {
        // Changed as a parsed tree and written out again, so the result is valid JSON and only the
        // altered field can be the reason for refusing it.
        Json save = *json::parse(real);
        c.damage(save);
        bad = save.dump();
    }
    putSave(bad);
    // realSave() has played a game on this store, so the figures are planted after it and start
    // from known values.
    plantProgress();
    ASSERT_FALSE(HasFatalFailure());

    launch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(_log->count(std::string("[MathController] the saved game under \"normal\" does not fit its board (") + c.why),
              1)
        << _log->text();
    EXPECT_TRUE(offersNewGame()) << "a save that cannot be continued is not offered";
    expectProgress();
    EXPECT_FALSE(LocalStorage::HasKey("normal"));
    EXPECT_EQ(LocalStorage::GetString("normal_rejected"), bad) << "kept as it was";

    // A new game from the home page plays and is counted.
    game()->startGame(1);
    _h->advanceSeconds(1.5f);
    EXPECT_TRUE(board()->isRunning());
    EXPECT_EQ(board()->difficult(), 1);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevel(1), 6);
}

// Copies the save's first entry under `key` until there are more entries than the board has cells.
void pastCellCount(Json& save, const char* key) {
    // A copy, not a reference: push_back may move the array's storage while the entry is still
    // being read from it.
    const Json first = save[key][0];
    // With a side of 11 the loop stops at 122 entries, the first count above 121 cells. The copies
    // are well formed, so only their number can be refused.
    const size_t side = save["matrixLength"].get<size_t>();
    while (save[key].size() <= side * side) save[key].push_back(first);
}

// Each case breaks one rule and expects the reason for that rule. Adding 2^32 to row 3 gives
// 4294967299, which cut to 32 bits is 3 again, so the range must be checked before narrowing. 2^63
// is one more than a signed 64-bit number holds, and 1e300 is a valid JSON number beyond every
// integer type here. Rows count from 0, so a row equal to matrixLength is the first one outside,
// and a side of 5 leaves room for only 25 board entries.
const SaveCase kSaveCases[] = {
    {"GarbageJson", nullptr, R"({"difficult":2,"map":[[1,2)", "it is not a JSON object"},
    {"NotAnObject", nullptr, "[1,2,3]", "it is not a JSON object"},
    {"CellOfWrongTypes", [](Json& s) { s["map"][0] = Json::array({"a", "b", "c", "d"}); }, nullptr,
     "a board entry is malformed"},
    {"TrayOfWrongType", [](Json& s) { s["option"] = "many"; }, nullptr, "it lacks the tray or the board"},
    {"SideOfWrongType", [](Json& s) { s["matrixLength"] = Json::array({11}); }, nullptr,
     "its \"matrixLength\" is not a whole number in range"},
    // Beyond int these would be read wrapped round to a cell inside the board.
    {"HugeRow", [](Json& s) { s["map"][0][0] = s["map"][0][0].get<int64_t>() + (int64_t{1} << 32); }, nullptr,
     "a board entry is malformed"},
    {"HugeSide", [](Json& s) { s["matrixLength"] = s["matrixLength"].get<int64_t>() + (int64_t{1} << 32); }, nullptr,
     "its \"matrixLength\" is not a whole number in range"},
    {"HugeTime", [](Json& s) { s["time"] = 1e300; }, nullptr, "its \"time\" is not a whole number in range"},
    {"HugeTileValue", [](Json& s) { s["option"][0][1] = uint64_t{1} << 63; }, nullptr, "a tray entry is malformed"},
    {"SideSmallerThanTheCells", [](Json& s) { s["matrixLength"] = 5; }, nullptr,
     "it has more board entries than its board has cells"},
    {"NegativeSide", [](Json& s) { s["matrixLength"] = -3; }, nullptr, "its side is out of range"},
    {"CellBelowTheBoard", [](Json& s) { s["map"][0][0] = s["matrixLength"]; }, nullptr,
     "a board entry lies outside the board"},
    {"CellLeftOfTheBoard", [](Json& s) { s["map"][0][1] = -1; }, nullptr, "a board entry lies outside the board"},
    {"FloatSideBeyondInt", [](Json& s) { s["matrixLength"] = 1e300; }, nullptr,
     "its \"matrixLength\" is not a whole number in range"},
    {"HugeMistakes", [](Json& s) { s["mistake"] = -1e300; }, nullptr, "its \"mistake\" is not a whole number in range"},
    // Each entry would become a tile or a cell: no more than the board has cells.
    {"MoreTrayEntriesThanCells", [](Json& s) { pastCellCount(s, "option"); }, nullptr,
     "it has more tray entries than its board has cells"},
    {"MoreBoardEntriesThanCells", [](Json& s) { pastCellCount(s, "map"); }, nullptr,
     "it has more board entries than its board has cells"},
};

INSTANTIATE_TEST_SUITE_P(Damage, BadSaveTest, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A save past its size limit is never read into memory: it is set aside by a short record of
// its size, not by a copy of it.
TEST_F(BadDataTest, AnOversizedSaveIsSetAsideUnreadByItsSize) {
    const std::string real = realSave();
    ASSERT_FALSE(real.empty());
    struct Case {
        const char* name;
        std::string text;
    };
    // Both texts are still valid JSON, since blanks after the closing brace are allowed, so only
    // their size can get them refused. 100u << 20 is 104857600 blanks on top of the real save.
    const Case cases[] = {
        {"two million tray entries", withTrayEntries(real, 2000000)},
        {"a hundred megabytes", real + std::string(100u << 20, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the second pass the game of the first is still running and has to close before the
        // store is opened here; in the first pass realSave() has already quit and this does
        // nothing.
        quit();
        putSave(c.text);
        plantProgress();
        ASSERT_FALSE(HasFatalFailure());
        _log->clear();
        launch();
        ASSERT_FALSE(HasFatalFailure());
        // Used twice: as part of the log line and as the whole text expected under
        // "normal_rejected", which shows that no copy of the save was kept.
        const std::string why = std::to_string(c.text.size()) + " bytes, over the limit of 262144";
        EXPECT_EQ(_log->count("[MathController] the saved game under \"normal\" is " + why +
                              "; it is set aside under \"normal_rejected\""),
                  1)
            << _log->text();
        EXPECT_TRUE(offersNewGame());
        expectProgress();
        EXPECT_FALSE(LocalStorage::HasKey("normal"));
        EXPECT_EQ(LocalStorage::GetString("normal_rejected"), why);
    }
}

// Huge texts under keys the start reads are refused unread, each with its line; the rest of the
// progress is there.
TEST_F(BadDataTest, HugeStoredTextsAreRefusedUnread) {
    plantProgress();
    ASSERT_FALSE(HasFatalFailure());
    // 8388608 opening braces: a parser given this text would go one level deeper with each byte,
    // so refusing it by length has to come before parsing.
    const std::string huge(8u << 20, '{');
    {
        SettingsStore s;
        ASSERT_TRUE(s.openFile(db()));
        for (const char* key : {"activityConfig", "finishMonth", "createTime"}) s.setString(key, huge);
        s.setInt("createDay", 19000); // an old player, whose creation time is read back
    }
    launch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(DailyChallengeManager::Instance().getFinishMonth(), 0) << "the statistics tab reads it as none";
    // At least one line for each key, not exactly one, which leaves open how often the start reads
    // it.
    for (const char* key : {"activityConfig", "finishMonth", "createTime"})
        EXPECT_GE(_log->count(std::string("\"") + key + "\" holds " + std::to_string(huge.size()) + " bytes, over its limit"), 1)
            << key << "\n" << _log->text();
    expectProgress();
}

// The counterpart of BadSaveTest: an untouched save must pass the same checks. Without it, code
// that refused every save would still satisfy all the damage cases.
TEST_F(BadDataTest, ASoundSaveIsStillOfferedAndContinues) {
    const std::string real = realSave();
    ASSERT_FALSE(real.empty());
    launch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(offersContinue());
    EXPECT_EQ(_log->count("does not fit"), 0) << _log->text();
    game()->onClickContinue();
    _h->advanceSeconds(1.f);
    // realSave() started its game with difficulty 2, so this shows that the saved game came back
    // and not a new one.
    EXPECT_EQ(board()->difficult(), 2);
    EXPECT_FALSE(LocalStorage::HasKey("normal_rejected"));
}

// --- profile and statistics values ---

struct ValueCase {
    const char* name;
    std::function<void(SettingsStore&)> damage;
    const char* line;
};

class BadValueTest : public BadDataTest, public ::testing::WithParamInterface<ValueCase> {};

// The cases damage figures of difficulty 2, while the planted ones belong to difficulty 1 and the
// overall level, so a loss that spreads to other figures shows at once.
TEST_P(BadValueTest, IsNamedAndTheOtherFiguresSurvive) {
    const ValueCase& c = GetParam();
    plantProgress();
    {
        // Closed at the end of this scope, before the app opens the same file.
        SettingsStore s;
        ASSERT_TRUE(s.openFile(db()));
        c.damage(s);
    }
    launch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(_log->count(c.line), 1) << _log->text();
    EXPECT_EQ(ProfileManager::Instance().getCurLevel(), 4);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevelWin(1), 3);
    EXPECT_TRUE(offersNewGame());

    // Counting on from the damaged figure is sound (no overflow) and stored.
    StatisticsManager::Instance().classicLevelComplete(2, 30);
    // A refused figure counts as 0, so one more win and one more level must each read 1. Had the
    // stored 2147483647 been used, adding one would overflow an int.
    ProfileManager::Instance().addLevelByDifficult(2);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevelWin(2), 1);
    EXPECT_EQ(ProfileManager::Instance().getLevelByDifficult(2), 1);
    quit();
    launch();
    ASSERT_FALSE(HasFatalFailure());
    // The new count has replaced the damaged value in the file, so the restart reads 1 instead of
    // refusing the figure again.
    EXPECT_EQ(ProfileManager::Instance().getLevelByDifficult(2), 1);
    EXPECT_EQ(StatisticsManager::Instance().getClassicLevelWin(2), 1);
}

// The first two are refused by the store for their type, the others by the managers for their
// range: -5 is below any count, and 2147483647 leaves no room for one more.
const ValueCase kValueCases[] = {
    {"CounterAsText", [](SettingsStore& s) { s.setString("mediumLv", "three"); },
     "[SettingsStore] \"mediumLv\" holds a text, not a whole number; its default is used"},
    {"CounterAsDecimal", [](SettingsStore& s) { s.setFloat("classic_2_levelWin", 2.5f); },
     "[SettingsStore] \"classic_2_levelWin\" holds a decimal number, not a whole number"},
    {"NegativeCounter", [](SettingsStore& s) { s.setInt("mediumLv", -5); },
     "[ProfileManager] stored \"mediumLv\" = -5 is out of range"},
    {"CounterAtTheTopOfInt", [](SettingsStore& s) { s.setInt("mediumLv", 2147483647); },
     "[ProfileManager] stored \"mediumLv\" = 2147483647 is out of range"},
    {"WinsAtTheTopOfInt", [](SettingsStore& s) { s.setInt("classic_2_levelWin", 2147483647); },
     "[StatisticsManager] stored \"classic_2_levelWin\" = 2147483647 is out of range"},
};

INSTANTIATE_TEST_SUITE_P(Damage, BadValueTest, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the other files of the data folder ---

struct SideFileCase {
    const char* name;
    const char* file;
    const char* line;       // null: nothing reads the file at start-up
    // The same name as the file when it is left in place, another when it is moved aside.
    const char* keptAs;     // where the bad bytes must be afterwards
};

class BadSideFileTest : public BadDataTest, public ::testing::WithParamInterface<SideFileCase> {};

TEST_P(BadSideFileTest, IsNamedAndKeptAndTheProgressSurvives) {
    const SideFileCase& c = GetParam();
    plantProgress();
    // Opens like a JSON object and breaks off inside the first value, so looking at the first
    // character is not enough to tell that it is bad.
    const std::string bad = std::string("{\"status\": nonsense\x01\x02") + randomBytes(64);
    writeFile(_data / c.file, bad);
    launch();
    ASSERT_FALSE(HasFatalFailure());
    if (c.line) {
        EXPECT_EQ(_log->count(c.line), 1) << _log->text();
    }
    expectProgress();
    EXPECT_TRUE(offersNewGame());
    // The extra second gives the running app time to write to its files before the bytes are
    // compared.
    _h->advanceSeconds(1.f);
    // Only the leading bytes are compared, so a file that the app appends to still passes as long
    // as the garbage at its start is intact.
    EXPECT_EQ(readFile(_data / c.keptAs).substr(0, bad.size()), bad);
}

const SideFileCase kSideFileCases[] = {
    {"Notifications", "notifications.json", "notifications.json is not a notification record; moved to",
     "notifications.json.bad"},
    {"Consent", "consent.json", "consent.json holds no answer; asking again", "consent.json"},
    {"RemoteConfig", "remote_config.json", nullptr, "remote_config.json"},
    {"Analytics", "analytics.jsonl", nullptr, "analytics.jsonl"},
};

INSTANTIATE_TEST_SUITE_P(Damage, BadSideFileTest, ::testing::ValuesIn(kSideFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadDataTest, GarbageRemoteConfigIsIgnoredWhenFetched) {
    writeFile(_data / "remote_config.json", "\x01 not json");
    launch();
    ASSERT_FALSE(HasFatalFailure());
    Log::setFilter(LogLevel::Info);
    bool faulted = false;
    // faulted starts as false and is set only by the answer, so an answer that never comes fails
    // the check just as a successful fetch would. The frame below is run before it is read.
    SdkServices::remoteConfig().fetch(0, [&](FetchTaskResult r) { faulted = r.faulted; });
    _h->frame();
    EXPECT_TRUE(faulted);
    // Once by the start-up's own fetch, once here.
    EXPECT_EQ(_log->count("remote_config.json is not a JSON object; ignored"), 2) << _log->text();
    EXPECT_EQ(readFile(_data / "remote_config.json"), "\x01 not json");
}

// A depth of 2 gives {"a":{"a":1}}. The text is valid JSON at any depth, so only a limit on
// nesting can refuse it.
std::string nestedObject(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":";
    return s + "1" + std::string(depth, '}');
}

// A file that reports `size` bytes without taking them on disk.
void sparseFile(const fs::path& p, uintmax_t size) {
    // Begins with a sound record and is then stretched; the added bytes read as zeros.
    writeFile(p, "{\"notifications\": []}");
    fs::resize_file(p, size);
}

TEST_F(BadDataTest, AHundredMegabyteNotificationRecordIsSetAsideUnread) {
    plantProgress();
    // 100u << 20 is 104857600 bytes, 400 times the limit of 262144.
    sparseFile(_data / "notifications.json", 100u << 20);
    launch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(_log->count("notifications.json is not a notification record; moved to"), 1) << _log->text();
    EXPECT_EQ(_log->count("over the limit of 262144"), 1) << _log->text();
    // The full size under the new name shows that the record was moved as it was, not rewritten or
    // cut.
    EXPECT_EQ(fs::file_size(_data / "notifications.json.bad"), 100u << 20);
    expectProgress();
}

TEST_F(BadDataTest, NumbersBeyondIntInSideFilesReadAsNoValue) {
    plantProgress();
    // The ids 1e300 and -1e300 fit no int, so those entries drop out. 2147483647 is the largest
    // int and still counts, and id 3 is kept although its fireTime is unusable, which leaves the
    // two expected below.
    writeFile(_data / "notifications.json", R"({"nextId": 1e300, "notifications": [
        {"id": 1e300, "channel": "daily", "title": "t", "text": "x", "fireTime": 0},
        {"id": 2147483647, "channel": "daily", "title": "t", "text": "x", "fireTime": 0},
        {"id": -1e300, "channel": "daily", "title": "t", "text": "x", "fireTime": 0},
        {"id": 3, "channel": "daily", "title": "t", "text": "x", "fireTime": 1e300}]})");
    writeFile(_data / "consent.json", R"({"status": 1e300})");
    launch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(_log->count("[Notifications] 2 waiting in"), 1) << "the whole-number ids are kept\n" << _log->text();
    EXPECT_EQ(_log->count("consent.json holds no answer; asking again"), 1) << _log->text();
    expectProgress();
}

TEST_F(BadDataTest, ADeepRemoteConfigIsIgnoredWhenFetched) {
    // Sound JSON, so the refusal has to come from its depth: 30,000 levels against the 64 allowed.
    writeFile(_data / "remote_config.json", nestedObject(30000));
    launch();
    ASSERT_FALSE(HasFatalFailure());
    Log::setFilter(LogLevel::Info);
    bool faulted = false;
    SdkServices::remoteConfig().fetch(0, [&](FetchTaskResult r) { faulted = r.faulted; });
    _h->frame();
    EXPECT_TRUE(faulted);
    // Once by the start-up's own fetch, once here.
    EXPECT_EQ(_log->count("remote_config.json is not a JSON object; ignored (nests deeper than the 64 levels"), 2)
        << _log->text();
}

// --- packs in the download root ---

struct PackCase {
    const char* name;
    std::function<void(const fs::path& file)> write;
    // Looked for in the log and in the layout error, as a pack may be refused on loading or only
    // when its layout is built.
    const char* line;
};

class BadPackTest : public BadDataTest, public ::testing::WithParamInterface<PackCase> {};

// A depth of 1 gives {"name":"n","children":[{"name":"leaf"}]}, a well-formed layout whose only
// fault is how deep it goes.
std::string nestedLayout(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"name":"n","children":[)";
    s += R"({"name":"leaf"})";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}

// Puts a bad pack where downloads are kept while the game is running, then asks for its page. No
// node may come out of it, the file must stay, and the home page and the progress must be as
// before.
TEST_P(BadPackTest, IsRefusedWithALineAndTheGameGoesOn) {
    const PackCase& c = GetParam();
    plantProgress();
    launch();
    ASSERT_FALSE(HasFatalFailure());
    // Worked out after launch(), so that it is the download root of the running game.
    const fs::path file = fs::path(ResUtil::PersistDataPath()) / "Activity" / "spring.ab";
    fs::create_directories(file.parent_path());
    c.write(file);
    // Drops the lines of the start, so a short pattern such as "[ResManager] " can be met only by
    // what the load below logs.
    _log->clear();
    Log::setFilter(LogLevel::Info);

    ResAssetPtr asset = ResManager::Instance().LoadActivityPrefab("Spring", "SpringPage");
    Node* made = nullptr;
    std::string why;
    // Reached only when the pack itself was accepted; the reason for a refused layout then comes
    // back in why.
    if (asset) made = instantiateLayout(*asset, nullptr, &why);
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(_log->contains(c.line) || why.find(c.line) != std::string::npos) << _log->text() << "\n" << why;
    EXPECT_TRUE(fs::exists(file)) << "a download is refused, not deleted";
    _h->advanceSeconds(0.5f);
    expectProgress();
    EXPECT_TRUE(offersNewGame());
}

const PackCase kPackCases[] = {
    {"CorruptZip", [](const fs::path& f) { writeFile(f, "PK\x03\x04" + randomBytes(300)); }, "[ResManager] "},
    {"EntryPointingOutside",
     [](const fs::path& f) {
         // The writer's own index is left out so that the raw one can take its place. Its asset
         // path climbs two folders up from the pack, and an entry of that very name exists, so the
         // refusal cannot be for a missing entry.
         PackWriter w("spring");
         w.omitIndex();
         w.addRawEntry(Pack::IndexEntry,
                       R"({"name":"spring","assets":{"SpringPage":{"type":"layout","path":"../../settings.db"}}})");
         w.addRawEntry("../../settings.db", "{}");
         ASSERT_TRUE(w.write(f));
     },
     "[ResManager] "},
    {"LayoutTooDeep",
     [](const fs::path& f) {
         // A properly written pack, so that loading has no reason to refuse it and the 5000 levels
         // of its layout are what stops it.
         PackWriter w("spring");
         ASSERT_TRUE(w.addAsset("SpringPage", "layout", "SpringPage.json", nestedLayout(5000)));
         ASSERT_TRUE(w.write(f));
     },
     "deeper than"},
};

INSTANTIATE_TEST_SUITE_P(Damage, BadPackTest, ::testing::ValuesIn(kPackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A packaged pack damaged in the install: the screen that needs it is missing, named in the log,
// and the rest of the app runs.
TEST_F(BadDataTest, ADamagedPackagedPackLeavesOnlyItsScreenOut) {
    TempDir install;
    // The damage is done to a copy, because the original data folder also serves the other tests.
    fs::copy(SUMLACE_DATA_DIR, install.path(), fs::copy_options::recursive);
    writeFile(install / "UI/statistics.ab", randomBytes(4000));
    // Set before launch(), which hands it on as the data path.
    packedData = install.path();
    plantProgress();
    launch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(_scene.statistics(), nullptr);
    EXPECT_TRUE(_log->contains("[App] the statistics tab is missing")) << _log->text();
    expectProgress();
    EXPECT_TRUE(offersNewGame());
}

// --- the executable ---

// The binary on a data folder with a garbage settings override and a garbage store: it starts,
// draws its frames, names both files and exits cleanly.
TEST(BadDataBinary, StartsOnGarbageSettingsFiles) {
    TempDir data;
    writeFile(data / "settings.json", "{\"googleplayUrl\": ");
    writeFile(data / "settings.db", randomBytes(5000));
    // The dummy drivers do without a display and sound, timeout turns a hang into a non-zero
    // status after 120 seconds, and 2>&1 puts the error stream into the text searched below.
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 '" SUMLACE_BINARY_DIR
                            "/sumlace' --headless --frames 30 --skip-tutorial --data-dir '" +
                            data.path().string() + "' --screenshot '" + (data / "shot.png").string() + "' 2>&1";
    const CommandRun run = runCommand(cmd);
    const std::string& out = run.out;
    EXPECT_EQ(run.status, 0) << out;
    EXPECT_NE(out.find("settings.json is not a JSON object; ignored"), std::string::npos) << out;
    EXPECT_NE(out.find("settings.db is not a readable settings database; moved it to"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(data / "shot.png"));
    EXPECT_EQ(readFile(data / "settings.json"), "{\"googleplayUrl\": ") << "the override is left for the player to fix";
    EXPECT_EQ(filesStartingWith(data.path(), "settings.db.corrupt-").size(), 1u);
}

// The binary on a settings override nested 30,000 deep, and then on one of 100 MB: each is named
// and ignored, and the progress in the store is kept.
TEST(BadDataBinary, StartsOnADeepOrHugeSettingsFile) {
    for (const bool deep : {true, false}) {
        TempDir data;
        // Each file tests one limit. The deep text takes six bytes a level and one for the value,
        // 180001 in all, which is under the size limit of 262144, so its depth must be the reason;
        // the other is refused by size alone.
        if (deep) writeFile(data / "settings.json", nestedObject(30000));
        else sparseFile(data / "settings.json", 100u << 20);
        {
            // Closed before the binary starts, since that is another process opening the same
            // file.
            SettingsStore s;
            ASSERT_TRUE(s.openFile(data / "settings.db"));
            s.setInt("level", 4);
            s.setInt("guide_GuideStart", 1);
        }
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 '" SUMLACE_BINARY_DIR
                                "/sumlace' --headless --frames 10 --skip-tutorial --data-dir '" +
                                data.path().string() + "' 2>&1";
        const CommandRun run = runCommand(cmd);
        const std::string& out = run.out;
        EXPECT_EQ(run.status, 0) << out;
        // The reason in brackets differs with the case, so a refusal on the wrong ground fails the
        // test.
        EXPECT_NE(out.find(deep ? "settings.json is not a JSON object; ignored (nests deeper than the 64 levels"
                                : "settings.json is not a JSON object; ignored (" + (data / "settings.json").string() +
                                      " is 104857600 bytes or more, over the limit of 262144"),
                  std::string::npos)
            << out;
        // Opened anew once the process has ended, so the level comes from what is stored on disk.
        SettingsStore s;
        ASSERT_TRUE(s.openFile(data / "settings.db"));
        EXPECT_EQ(s.getInt("level", 0), 4);
    }
}

} // namespace
} // namespace sl::test
