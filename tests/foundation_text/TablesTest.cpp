/*
 * Checks the number and product tables from single JSON values up to the packs made by the build.
 * Level cells are read into boards, boards are picked by level number, and the table itself by
 * difficulty and test group; store products are parsed into items and found by a short key. Tests
 * on the fixture go through TableManager, which reads from the config pack, so they write that
 * pack before the first lookup. The difficulty group is set through a static call on TableLevel
 * and is put back with nullptr once a test has finished with it.
 */
#include "TextFixture.h"

#include "foundation/text/Item.h"
#include "rules/LevelTableCheck.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/res/Pack.h"

namespace sl::test {
namespace {

using Tables = TextTest;

TEST(LevelCells, ValuesReadAsCellCodes) {
    struct Case {
        Json value;
        int code;
        bool blank;
    };
    // A negative number is a blank to be filled, with its absolute value as the answer: -5 gives
    // value 5 with blank set. Operators use the codes -1 to -5, so a blank is told apart by its
    // flag and never by the sign of value. Everything else, including digits in a string and
    // fractions, reads as 0. The last number shows why the range is checked before narrowing:
    // -4294967301 cut to 32 bits would be -5, a valid blank.
    const Case cases[] = {
        {"+", -1, false}, {"-", -2, false}, {"*", -3, false}, {"/", -4, false}, {"=", -5, false},
        {5, 5, false},    {-5, 5, true},    {"5", 0, false},  {0, 0, false},   {"x", 0, false},
        {"÷", 0, false},  {5.5, 0, false},  {nullptr, 0, false}, {true, 0, false},
        {5.0, 5, false},  {-3.0, 3, true},  {Json(UINT64_MAX), 0, false}, {Json(-2147483648LL), 0, false},
        // Past int: no cell, whatever their low 32 bits say.
        {int64_t{-4294967296}, 0, false}, {int64_t{4294967296}, 0, false}, {int64_t{-4294967301}, 0, false},
    };
    for (const auto& c : cases) {
        auto cell = TableLevel::readCell(c.value);
        EXPECT_EQ(cell.value, c.code) << c.value.dump();
        EXPECT_EQ(cell.blank, c.blank) << c.value.dump();
    }
}

TEST(LevelCells, SideComesFromTheFirstRowAndExtraRowsAreIgnored) {
    // First row has 7 keys; the array holds 9 rows, one missing its keys and one null.
    Json rows = Json::array();
    // The number of keys in this row sets the side, even where the value is 0: seven keys make a 7
    // by 7 board.
    rows.push_back({{"1", 3}, {"2", "+"}, {"3", -4}, {"4", "="}, {"5", 7}, {"6", 0}, {"7", 0}});
    rows.push_back(Json::object());
    rows.push_back(nullptr);
    // Adds rows 3 to 8, which makes nine in all. The board keeps the first seven, so two of these
    // six are dropped.
    for (int r = 3; r < 9; ++r) rows.push_back({{"1", 9}, {"2", 0}, {"3", 0}, {"4", 0}, {"5", 0}, {"6", 0}, {"7", -9}});
    const LevelBoard b = TableLevel::readBoard(rows);
    EXPECT_EQ(b.side, 7);
    ASSERT_EQ(b.cells.size(), 7u);
    EXPECT_EQ(b.at(0, 0).value, 3);
    // Row and column count from 0 while the keys count from 1, so column 2 is key "3", whose -4
    // became the blank 4.
    EXPECT_EQ(b.at(0, 2).value, 4);
    EXPECT_TRUE(b.at(0, 2).blank);
    // A row without keys and a null row both give cells of value 0, so the board stays square.
    EXPECT_EQ(b.at(1, 0).value, 0);
    EXPECT_EQ(b.at(2, 0).value, 0);
    EXPECT_EQ(b.at(6, 6).value, 9);
    // Tray in reading order: row 0's blank, then the last column of rows 3..6 (7 and 8 are cut).
    EXPECT_EQ(b.tray, (std::vector<int>{4, 9, 9, 9, 9}));
    // The only "=" among the rows is the one in row 0.
    EXPECT_EQ(b.equations, 1);
}

TEST(LevelCells, TableLevelsByNumber) {
    Json table = Json::object();
    // Levels are keyed by their number as text. Each is a board of one cell that holds its own
    // number, so a wrong pick shows in the value.
    for (int i = 1; i <= 5; ++i) table[std::to_string(i)] = Json::array({{{"1", i}}});
    EXPECT_EQ(TableLevel::levelCount(&table), 5);
    EXPECT_EQ(TableLevel::levelCount(nullptr), 0);
    ASSERT_TRUE(TableLevel::readLevel(table, 5));
    EXPECT_EQ(TableLevel::readLevel(table, 5)->at(0, 0).value, 5);
    EXPECT_FALSE(TableLevel::readLevel(table, 6)) << "the sixth game of the difficulty is generated";
}

TEST(LevelCells, TableChosenByDifficultyAndGroup) {
    AppContext::Scope scope;
    TableLevel t;
    // The nodes are filled by hand, which keeps the choice of table apart from loading it out of a
    // pack.
    t.easyNode = Json{{"t", "easy"}};
    t.easyNode2 = Json{{"t", "easy_b"}};
    t.easyNode3 = Json{{"t", "easy_c"}};
    t.mediumNode = Json{{"t", "medium"}};
    t.hardNode = Json{{"t", "hard"}};
    // expert absent
    struct Case {
        std::string group;
        int difficulty;
        const char* want; // nullptr: no table
    };
    // The group matters only for difficulty 1, where "b" and "c" have tables of their own and
    // other names use the plain easy one. Difficulty 4 is null because its node was left empty,
    // and 0 and 5 because they lie outside 1 to 4.
    const Case cases[] = {
        {"a", 1, "easy"}, {"b", 1, "easy_b"}, {"c", 1, "easy_c"}, {"d", 1, "easy"}, {"", 1, "easy"},
        {"c", 2, "medium"}, {"b", 3, "hard"}, {"a", 4, nullptr}, {"a", 0, nullptr}, {"a", 5, nullptr},
    };
    for (const auto& c : cases) {
        TableLevel::setDifficultGroup(std::make_shared<FixedGroup>(c.group));
        const Json* got = t.getConfigByDifficult(c.difficulty);
        if (!c.want) {
            EXPECT_EQ(got, nullptr) << c.group << c.difficulty;
        } else {
            ASSERT_NE(got, nullptr) << c.group << c.difficulty;
            EXPECT_EQ((*got)["t"], c.want) << c.group << c.difficulty;
        }
    }
    // Taking the provider away brings back the default group "a".
    TableLevel::setDifficultGroup(nullptr);
    EXPECT_EQ(TableLevel::difficultGroup(), "a");
    EXPECT_EQ((*t.getConfigByDifficult(1))["t"], "easy");
}

TEST_F(Tables, LevelTablesLoadDecipheredAndMissingOnesAreNull) {
    const std::string easy = R"({"1":[{"1":1,"2":"+","3":-2,"4":"=","5":3}]})";
    // The easy table is enciphered with the key that the fixture merges as configCipherKey, and
    // easy_c is written as plain text. Medium is not in the pack at all.
    writeConfigPack({{"easy", EncryptUtil::Encrypt(easy, "smlc")}, {"easy_c", easy}});
    // The capture has to start before the first lookup, since the log lines are what shows which
    // tables were read.
    LogCapture log;
    const TableLevel& t = TableManager::getLevelTable();
    const Json* easyTable = t.getConfigByDifficult(1);
    ASSERT_TRUE(easyTable);
    EXPECT_EQ((*easyTable)["1"][0]["3"], -2);
    // Only the table asked for is read: the others wait for their difficulty.
    EXPECT_TRUE(log.contains("configName=easy"));
    EXPECT_FALSE(log.contains("configName=medium"));
    EXPECT_FALSE(log.contains("configName=easy_c"));
    TableLevel::setDifficultGroup(std::make_shared<FixedGroup>("c"));
    EXPECT_TRUE(t.getConfigByDifficult(1)) << "a plain table still loads";
    TableLevel::setDifficultGroup(nullptr);
    // A table missing from the pack gives null, but the log check after it shows that a read was
    // tried.
    EXPECT_EQ(t.getConfigByDifficult(2), nullptr);
    EXPECT_TRUE(log.contains("configName=medium"));
    EXPECT_EQ(&TableManager::getLevelTable(), &t) << "loaded once";
    // The same address after switching to group "c" and back means the easy node was kept and not
    // parsed again, so pointers handed out earlier remain usable.
    EXPECT_EQ(t.getConfigByDifficult(1), easyTable) << "read once";
}

TEST(Items, ParseAndJson) {
    EXPECT_EQ(Item::Parse(Json{{"itemType", 1}, {"itemCount", 2}}), Item(ItemType::Hint, 2));
    // A missing type is no item type, not the number 0.
    EXPECT_EQ(Item::Parse(Json{{"itemCount", 3}})->itemType, ItemType::None);
    // A missing count reads as 0, and the item is still made.
    EXPECT_EQ(Item::Parse(Json{{"itemType", 200}})->itemCount, 0);
    // A value that is no object gives no item at all, which differs from an item of type None.
    EXPECT_FALSE(Item::Parse(Json(nullptr)));
    const Item i(ItemType::Ad, 1);
    EXPECT_EQ(i.ToJson(), (Json{{"itemType", 100}, {"itemCount", 1}}));
    EXPECT_EQ(Item::Parse(i.ToJson()), i);
}

TEST(Store, ProductsAndLookups) {
    const Json doc = Json::parse(R"({
      "dollarProducts": [
        {"id": "sumlace.app.noads", "name": "No ads", "description": "d", "discountLabel": "-50%", "label": 2,
         "price": 299, "item1": {"itemType": 100, "itemCount": 1}},
        {"id": "hint1", "price": 99, "item1": {"itemType": 1, "itemCount": 2}, "item2": 5,
         "item3": {"itemType": 1, "itemCount": 3}},
        {"id": "x.twice", "price": 1},
        {"id": "y.twice", "price": 2},
        "not a product"
      ],
      "adProducts": [
        {"id": "a.free", "price": 500, "item1": {"itemType": 1, "itemCount": 1}},
        {"id": "b.noads", "price": 7}
      ]
    })");
    // The document mixes in faulty entries on purpose: a product that is a string, an item2 that
    // is a number, and two ids ending in the same key.
    const TableStore store = TableStore::FromJson(&doc);
    auto noads = store.getTableStoreItem("noads");
    ASSERT_TRUE(noads);
    EXPECT_EQ(noads->id, "sumlace.app.noads") << "dollar products come first";
    // The product's type comes from the group it is listed in. Its item1 has type 100, which is
    // Ad, yet the product is Dollar.
    EXPECT_EQ(noads->itemType, ItemType::Dollar);
    EXPECT_EQ(noads->price, 299);
    EXPECT_EQ(noads->discountLabel, "-50%");
    EXPECT_EQ(noads->label, 2);

    auto hint = store.getTableStoreItem("hint1");
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->key, "hint1");
    // The number in item2 is skipped without ending the list, so item1 and item3 follow each other
    // in order.
    EXPECT_EQ(hint->items, (std::vector<Item>{{ItemType::Hint, 2}, {ItemType::Hint, 3}}));

    EXPECT_EQ(store.getTableStoreItem("twice")->price, 2) << "a later product with the same key replaces";
    auto free = store.getTableStoreItem("free");
    ASSERT_TRUE(free);
    EXPECT_EQ(free->itemType, ItemType::Ad);
    // The document gives this product a price of 500, which is dropped because it is in the ad
    // group.
    EXPECT_EQ(free->price, 0) << "ad products have no price";
    EXPECT_FALSE(store.coinProducts);
    EXPECT_FALSE(store.getTableStoreItem("gems"));

    // The key is the part after the last dot, or the whole id when it has no dot.
    EXPECT_EQ(TableStoreItem::keyOf("com.example.app.noads"), "noads");
    EXPECT_EQ(TableStoreItem::keyOf("noads"), "noads");
}

TEST(Store, MissingTableOrGroupsGiveEmptyLookups) {
    EXPECT_FALSE(TableStore::FromJson(nullptr).getTableStoreItem("noads"));
    const Json onlyAds = Json::parse(R"({"adProducts": [{"id": "a.free"}]})");
    auto store = TableStore::FromJson(&onlyAds);
    // A missing dollar group is an empty list, so a lookup passes over it and still finds the ad
    // product.
    EXPECT_TRUE(store.dollarProducts.empty());
    EXPECT_TRUE(store.getTableStoreItem("free"));
}

TEST_F(Tables, ShippedStoreTableHasTheProductsTheGameAsksFor) {
    auto text = files::readText(std::string(SUMLACE_SOURCE_DIR) + "/assets/config/store.json");
    ASSERT_TRUE(text);
    // The store table from the source tree is packed into the temp folder, so this test does not
    // depend on the packs being built.
    writeConfigPack({{"store", *text}});
    auto noads = TableManager::getStoreItemById("sumlace.app.noads");
    ASSERT_TRUE(noads);
    EXPECT_EQ(noads->key, "noads");
    // One lookup takes the full id and the other the short key; both must reach the same product.
    EXPECT_EQ(TableManager::getStoreItem("noads"), noads);
    auto hint = TableManager::getStoreItemById("sumlace.app.hint1");
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->itemType, ItemType::Dollar);
    ASSERT_FALSE(hint->items.empty());
    EXPECT_EQ(hint->items[0].itemType, ItemType::Hint);
    EXPECT_FALSE(TableManager::getStoreItemById("sumlace.app.gems"));
}

TEST_F(Tables, NoStoreTableGivesNullLookups) { EXPECT_FALSE(TableManager::getStoreItem("noads")); }

} // namespace
} // namespace sl::test

namespace sl::test {
namespace {

// The config pack the build made: its level tables decipher with the shipped key, keep the
// board's rules, and every language's text table loads.
TEST_F(Tables, BuiltConfigPackServesEveryTable) {
    const std::string data = SUMLACE_DATA_DIR;
    if (!files::exists(data + "/Config/configs.ab")) GTEST_SKIP() << "packs not built";
    // Replaces the fixture's temp folder with the build's output, and must come before the first
    // table lookup.
    ResUtil::setDataPath(data);
    // The fixture merged a test key. The settings file is merged over it so that the level tables
    // decipher with the key they were packed with.
    ASSERT_TRUE(AppSettings::merge(std::string(SUMLACE_SOURCE_DIR) + "/assets/config/settings.json"));
    const TableLevel& levels = TableManager::getLevelTable();
    // Level tables are read only when asked for, so every group and difficulty is requested once
    // to fill the nodes that the next loop inspects.
    for (const char* group : {"a", "b", "c"}) {
        TableLevel::setDifficultGroup(std::make_shared<FixedGroup>(group));
        for (int difficulty = 1; difficulty <= 4; ++difficulty) EXPECT_TRUE(levels.getConfigByDifficult(difficulty));
    }
    TableLevel::setDifficultGroup(nullptr);
    for (const auto* node : {&levels.easyNode, &levels.mediumNode, &levels.hardNode, &levels.expertNode,
                             &levels.easyNode2, &levels.easyNode3}) {
        // Each node may be empty, so this must stop the test before **node reaches the table
        // inside.
        ASSERT_TRUE(*node);
        EXPECT_EQ(TableLevel::levelCount(&**node), 100);
        // The checks return a list of complaints, so an empty result means the table keeps the
        // rules.
        EXPECT_TRUE(checkLevelTable("table", **node).empty());
        EXPECT_TRUE(checkLevelRamp("table", **node).empty()) << "fewest blanks first";
    }
    // The A/B variants are tables of their own, not copies of easy.
    EXPECT_NE(*levels.easyNode, *levels.easyNode2);
    EXPECT_NE(*levels.easyNode, *levels.easyNode3);
    EXPECT_NE(*levels.easyNode2, *levels.easyNode3);

    // The level tables are stored enciphered; the other tables as written.
    auto pack = Pack::open(data + "/Config/configs.ab");
    ASSERT_TRUE(pack);
    for (const auto& name : ResManagerCore::encryptConfigList()) {
        auto stored = pack->readAsset(name);
        ASSERT_TRUE(stored) << name;
        // The raw bytes must not parse as JSON, while the deciphered ones must. Together the two
        // checks catch both a table packed without its cipher and one packed with another key.
        EXPECT_FALSE(json::parse(*stored)) << name << " is stored in the clear";
        EXPECT_TRUE(json::parse(EncryptUtil::Decrypt(*stored))) << name;
    }
    auto store = pack->readAsset("store");
    ASSERT_TRUE(store);
    EXPECT_TRUE(json::parse(*store));
    TableLevel::setDifficultGroup(std::make_shared<FixedGroup>("c"));
    // Comparing addresses shows that group "c" is served by the node itself and not by a copy.
    EXPECT_EQ(levels.getConfigByDifficult(1), &*levels.easyNode3);
    auto first = TableLevel::readLevel(*levels.getConfigByDifficult(4), 1);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->tray.empty());

    EXPECT_TRUE(TableManager::getStoreItem("noads"));
    // 40 is left out because it shares the code "zh" with 6.
    for (int language : {1, 6, 10, 14, 15, 20, 21, 22, 23, 27, 28, 34, 36, 41}) {
        auto& lm = LocaleManager::Instance();
        lm.currentLanguage = language;
        TableManager::resetLocaleList();
        lm.ResetTexts();
        // A language table needs exactly one row for each of the 264 text keys, so adding a key
        // means adding a row in every language.
        EXPECT_EQ(lm._localeList.size(), static_cast<size_t>(EnumTextKeyCount)) << language;
        EXPECT_NE(LocaleManager::L(EnumTextKey::common_play), "common_play is not found") << language;
    }
}

} // namespace
} // namespace sl::test
