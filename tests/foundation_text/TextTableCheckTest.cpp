/*
 * Tests the text table checker on single tables and on whole folders. The helpers build a complete
 * table from the enum keys; a test then spoils one thing and looks for a fragment of the reported
 * problem, so wording outside the fragment is free to change. The folder tests write such tables
 * into a temp directory and run the plain or the complete check over them. The last test runs the
 * complete check on the tables in the source tree.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/text/EnumTextKey.h"
#include "foundation/text/TextTableCheck.h"
#include "platform/core/Files.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

// Rows come in enum order with ids from 1. A value is its key plus the suffix, so it is not empty
// and differs between languages.
Json fullTable(const std::string& suffix) {
    Json a = Json::array();
    int id = 1;
    for (auto k : allTextKeys()) {
        std::string key(textKeyName(k));
        std::string value = key + suffix;
        // This row carries the placeholders. It ignores the suffix, so a full table in another
        // language agrees with the English one.
        if (key == "level_number") value = "Level {0} / {1}";
        a.push_back({{"id", id++}, {"key", key}, {"value", value}});
    }
    return a;
}

// The reference points into the table, so use it before rows are added or removed. An unknown key
// throws, which fails the test instead of leaving the table unspoiled.
Json& rowOf(Json& table, const std::string& key) {
    for (auto& r : table)
        if (r["key"] == key) return r;
    throw std::runtime_error("no row " + key);
}

std::vector<std::string> enumKeys() {
    std::vector<std::string> keys;
    for (auto k : allTextKeys()) keys.emplace_back(textKeyName(k));
    return keys;
}

// One matching problem is enough; further problems in the list do not make this false.
bool mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
}

TEST(TextTableCheck, CompleteTablesPass) {
    const Json en = fullTable(" en");
    EXPECT_TRUE(checkTextTable("locale_en.json", en, nullptr, enumKeys()).empty());
    EXPECT_TRUE(checkTextTable("locale_fr.json", fullTable(" fr"), &en, enumKeys()).empty());
}

TEST(TextTableCheck, EachFaultIsNamed) {
    const Json en = fullTable(" en");
    struct Case {
        const char* fault;
        // Changes the French table in place, while the English reference stays whole.
        std::function<void(Json&)> spoil;
        const char* expect;
    };
    // The first case depends on the enum order: the row at index 3 must be common_notice. Row
    // numbers in problems count from 1, so spoiling the row at index 0 is reported as row 1.
    const Case cases[] = {
        {"missing key", [](Json& t) { t.erase(t.begin() + 3); }, "missing key common_notice"},
        {"empty value", [](Json& t) { rowOf(t, "common_ok")["value"] = ""; }, "key common_ok has an empty value"},
        {"stray key", [](Json& t) { t.push_back({{"id", 999}, {"key", "common_typo"}, {"value", "x"}}); },
         "stray key common_typo"},
        {"repeated key", [](Json& t) { t.push_back({{"id", 998}, {"key", "common_ok"}, {"value", "x"}}); },
         "key common_ok appears twice"},
        {"lost placeholder", [](Json& t) { rowOf(t, "level_number")["value"] = "Niveau {0}"; },
         "key level_number has placeholders [{0}] but English has [{0},{1}]"},
        {"extra placeholder", [](Json& t) { rowOf(t, "common_ok")["value"] = "OK {0}"; },
         "key common_ok has placeholders [{0}]"},
        {"bad row", [](Json& t) { t[0]["id"] = "1"; }, "row 1 is not"},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so that faults do not add up from one case to the next.
        Json fr = fullTable(" fr");
        c.spoil(fr);
        auto problems = checkTextTable("locale_fr.json", fr, &en, enumKeys());
        EXPECT_TRUE(mentions(problems, c.expect)) << c.fault << ": " << (problems.empty() ? "no problem" : problems[0]);
    }
    // A table that is an object instead of an array of rows must be reported too.
    EXPECT_FALSE(checkTextTable("locale_fr.json", Json::object(), &en, enumKeys()).empty());
}

TEST(TextTableCheck, PlaceholderNumbers) {
    // The format after the colon is not part of the number, so {1:D2} counts as 1.
    EXPECT_EQ(textPlaceholders("{0} and {1:D2}"), (std::set<int>{0, 1}));
    // Doubled braces stand for literal braces, so nothing is found here.
    EXPECT_EQ(textPlaceholders("{{0}} literal"), (std::set<int>{}));
    // A name or an empty pair of braces is no placeholder, and several digits are read as one
    // number: 12, not 1 and 2.
    EXPECT_EQ(textPlaceholders("{x} {} {12}"), (std::set<int>{12}));
}

TEST(TextTableCheck, FolderCheckCoversLocaleAndActivityTables) {
    sl::test::TempDir dir;
    files::writeAtomic(dir / "locale_en.json", fullTable(" en").dump());
    Json de = fullTable(" de");
    // The first row is common_play, the key expected as missing below.
    de.erase(de.begin());
    files::writeAtomic(dir / "locale_de.json", de.dump());
    files::writeAtomic(dir / "activity_en.json", R"([{"id":1,"key":"Summer","value":"Summer"}])");
    // The English activity table sets the keys here, not the enum. Having Winter in place of
    // Summer therefore gives two problems, one stray key and one missing key.
    files::writeAtomic(dir / "activity_fr.json", R"([{"id":1,"key":"Winter","value":"Hiver"}])");
    files::writeAtomic(dir / "locale_xx.json", "[]");
    files::writeAtomic(dir / "notes.txt", "ignored");
    auto problems = checkTextFolder(dir.path());
    EXPECT_TRUE(mentions(problems, "locale_de.json: missing key common_play"));
    EXPECT_TRUE(mentions(problems, "activity_fr.json: stray key Winter"));
    EXPECT_TRUE(mentions(problems, "activity_fr.json: missing key Summer"));
    EXPECT_TRUE(mentions(problems, "locale_xx.json: xx is not the code of a game language"));

    sl::test::TempDir noEnglish;
    // One table without the English one is a problem, while the empty folder further down is none.
    files::writeAtomic(noEnglish / "locale_fr.json", fullTable(" fr").dump());
    EXPECT_TRUE(mentions(checkTextFolder(noEnglish.path()), "locale_en.json: missing"));
    sl::test::TempDir empty;
    EXPECT_TRUE(checkTextFolder(empty.path()).empty());
}

TEST(TextTableCheck, CompleteCheckWantsBothTablesOfEveryLanguage) {
    sl::test::TempDir dir;
    for (const auto& code : textTableLanguageCodes()) {
        files::writeAtomic(dir / ("locale_" + code + ".json"), fullTable(" " + code).dump());
        files::writeAtomic(dir / ("activity_" + code + ".json"), R"([{"id":1,"key":"Summer","value":"S"}])");
    }
    EXPECT_TRUE(checkTextFolderComplete(dir.path()).empty());
    // One file of each kind goes, for two different languages, so a check that looked at only one
    // kind would be caught.
    std::filesystem::remove(dir / "activity_th.json");
    std::filesystem::remove(dir / "locale_zht.json");
    const auto problems = checkTextFolderComplete(dir.path());
    EXPECT_TRUE(mentions(problems, "activity_th.json: missing"));
    EXPECT_TRUE(mentions(problems, "locale_zht.json: missing"));
    // One problem for each removed file: the keys of a missing table are not reported on top.
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_TRUE(checkTextFolder(dir.path()).empty()) << "the plain check takes what is there";
}

// The tables the game ships: all fourteen languages, each complete.
TEST(TextTableCheck, ShippedTablesPass) {
    const auto problems = checkTextFolderComplete(std::string(SUMLACE_SOURCE_DIR) + "/assets/text");
    std::string all;
    // Lists 20 problems at most to keep the failure text short; the full count is printed beside
    // them.
    for (size_t i = 0; i < problems.size() && i < 20; ++i) all += problems[i] + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first ones:\n" << all;
}

} // namespace
} // namespace sl
