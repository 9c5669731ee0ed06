/*
 * Follows a config table from its stored text to parsed JSON, first through the cipher helper
 * alone and then through res(). The helper hands its input back unchanged when it cannot do its
 * work, so a plain level table loads just as an enciphered one does. The loading tests write a
 * pack under data() and downloaded copies under persist(), then ask for a table by name. A
 * readable download comes before the packed table, and a failed load shows as an empty result.
 */
#include "ContentFixture.h"

#include "foundation/content/EncryptUtil.h"
#include "platform/core/Utf.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace sl::test {
namespace {

using Config = ContentTest;

// Compared with a fixed cipher text, because a round trip alone would miss a mistake made the same
// way in both directions. The two characters are 4 bytes in UTF-16, padded to one block of 8,
// which Base64 writes as 12 characters.
TEST(EncryptUtil, MatchesIndependentVector) { EXPECT_EQ(EncryptUtil::Encrypt("{}", "abcd"), "3gcNszMA/lg="); }

TEST(EncryptUtil, KeyComesFromTheSetting) {
    AppContext::Scope scope;
    // The forms without a key argument read it from this setting, so it has to be merged before
    // either call.
    AppSettings::mergeJson({{"configCipherKey", "abcd"}});
    EXPECT_EQ(EncryptUtil::Encrypt("{}"), "3gcNszMA/lg=");
    EXPECT_EQ(EncryptUtil::Decrypt("3gcNszMA/lg="), "{}");
}

TEST(EncryptUtil, RoundTripsNonAsciiText) {
    const std::string text = R"({"1":[{"1":"+"}],"t":"Français · 日本語 · عربي · 🎲"})";
    const std::string cipher = EncryptUtil::Encrypt(text, "smlc");
    // On failure Encrypt returns its input, and Decrypt would then return it again, so the round
    // trip would pass with nothing enciphered. This line rules that out.
    EXPECT_NE(cipher, text);
    EXPECT_EQ(EncryptUtil::Decrypt(cipher, "smlc"), text);
}

// No error is reported to the caller: unchanged text is the only sign of failure. The cut case
// keeps 8 Base64 characters, which are 6 bytes and so less than one cipher block.
TEST(EncryptUtil, FailuresReturnTheInputUnchanged) {
    const std::string cipher = EncryptUtil::Encrypt("{\"a\":1}", "smlc");
    struct Case {
        std::string input;
        std::string key;
    };
    const Case cases[] = {
        {"{\"a\":1}", "smlc"},    // plain JSON is not Base64
        {"not base64!", "smlc"},  // bad alphabet
        {cipher, "abcd"},         // wrong key: bad padding
        {cipher.substr(0, 8), "smlc"}, // cut cipher text
        {cipher, ""},             // no key
        {cipher, "toolong"},      // not a 4-character key
    };
    for (const auto& c : cases) EXPECT_EQ(EncryptUtil::Decrypt(c.input, c.key), c.input) << c.input << " / " << c.key;
    EXPECT_EQ(EncryptUtil::Encrypt("x", "abc"), "x");
}

TEST(EncryptUtil, TextWhosePaddingBytesDisagreeIsRefused) {
    // "{}" in UTF-16 and a last block ending 0x01 0x03: the last byte asks for three bytes of
    // padding, and the two before it say otherwise. Beside it the same text padded soundly.
    const auto key = utf::toUtf16LE("smlc");
    // Four characters of UTF-16 fill the 8 bytes of a DES block, and the same block serves as both
    // key and starting vector.
    crypto::DesBlock k{};
    std::copy(key.begin(), key.end(), k.begin());
    struct Case {
        std::vector<uint8_t> tail;
        const char* plain; // null: refused
    };
    // The two braces take 4 bytes and each tail 4 more, so the text is exactly one block and the
    // tail decides how its padding reads. Only the last one is consistent: two bytes, both 2,
    // leaving the letter a.
    const Case cases[] = {{{'a', 0, 1, 3}, nullptr}, {{'a', 0, 0, 3}, nullptr}, {{'a', 0, 2, 2}, "{}a"}};
    for (const auto& c : cases) {
        auto plain = utf::toUtf16LE("{}");
        plain.insert(plain.end(), c.tail.begin(), c.tail.end());
        auto cipher = crypto::desCbcEncrypt(k, k, plain);
        cipher.resize(plain.size()); // drop the padding block encryption added: CBC leaves the rest intact
        const std::string text = crypto::base64Encode(cipher);
        // A refused text comes back as the Base64 that went in, in line with the other failures.
        EXPECT_EQ(EncryptUtil::Decrypt(text, "smlc"), c.plain ? std::string(c.plain) : text) << int(c.tail[2]);
    }
}

TEST_F(Config, LevelTablesAreDecipheredOthersParsedAsStored) {
    const std::string level = R"({"1":[{"1":-3,"2":"+","3":4,"4":"=","5":7}]})";
    writePack(data("Config/configs.ab"), "configs",
              {{"easy", {"config", EncryptUtil::Encrypt(level, "smlc")}},
               {"medium", {"config", level}}, // a plain level table still loads
               {"store", {"config", R"({"dollarProducts":[],"adProducts":[]})"}},
               {"broken", {"config", "{ nope"}}});
    auto easy = res().LoadJsonConfig("easy");
    ASSERT_TRUE(easy);
    EXPECT_EQ((*easy)["1"][0]["3"], 4);
    auto medium = res().LoadJsonConfig("medium");
    ASSERT_TRUE(medium);
    // The enciphered and the plain table hold the same JSON, so they must load as equal documents.
    EXPECT_EQ(*medium, *easy);
    auto store = res().LoadJsonConfig("store");
    ASSERT_TRUE(store && store->contains("dollarProducts"));

    LogCapture log;
    // A table that is in the pack but cannot be parsed gives an empty result and a log line, not
    // an exception.
    EXPECT_FALSE(res().LoadJsonConfig("broken"));
    EXPECT_TRUE(log.contains("is not valid JSON"));
    EXPECT_FALSE(res().LoadJsonConfig("hard"));
    EXPECT_TRUE(log.contains(
        "[ResManager] LoadJsonConfig(): load json ab from streaming path, ab=Config/configs.ab, configName=hard"));
    // Every table load takes one more reference on the config pack.
    EXPECT_EQ(res().referenceCount("Config/configs.ab"), 5);
}

TEST_F(Config, NoConfigPackGivesNothing) {
    LogCapture log;
    EXPECT_FALSE(res().LoadJsonConfig("store"));
    EXPECT_TRUE(log.contains("[ResManager]Failed to load AssetBundle:"));
}

TEST_F(Config, DownloadedTableWinsAndIsNeverDeciphered) {
    writePack(data("Config/configs.ab"), "configs", {{"activity_en", {"text", R"([{"id":1,"key":"a","value":"packed"}])"}}});
    LogCapture log;
    // No download exists yet, so the packed table is the one returned.
    auto packed = res().LoadJsonFromDownload("activity_en");
    ASSERT_TRUE(packed);
    EXPECT_EQ((*packed)[0]["value"], "packed");

    files::writeAtomic(persist("Config/activity_en.json"), R"([{"id":1,"key":"a","value":"downloaded"}])");
    auto downloaded = res().LoadJsonFromDownload("activity_en");
    ASSERT_TRUE(downloaded);
    EXPECT_EQ((*downloaded)[0]["value"], "downloaded");
    EXPECT_TRUE(log.contains("[ResManager] LoadJsonConfig(): load json from persistent path: Config/activity_en.json"));

    // A damaged download falls back to the packaged table.
    files::writeAtomic(persist("Config/activity_en.json"), "[{\"id\":1,");
    // The damaged copy is still in place, so its presence alone must not decide; it has to parse
    // before it wins.
    auto fallback = res().LoadJsonFromDownload("activity_en");
    ASSERT_TRUE(fallback);
    EXPECT_EQ((*fallback)[0]["value"], "packed");

    // A name that climbs out of the folder gives nothing, although a table with that last part
    // exists in the pack.
    EXPECT_FALSE(res().LoadJsonFromDownload("../activity_en"));
}

TEST_F(Config, SaveJsonConfigWritesTheDownloadCopy) {
    // A null document is ignored and does not leave an empty file behind.
    res().SaveJsonConfig("activity_fr", nullptr);
    EXPECT_FALSE(files::exists(persist("Config/activity_fr.json")));
    Json doc = Json::array({{{"id", 1}, {"key", "k"}, {"value", "v"}}});
    LogCapture log;
    res().SaveJsonConfig("activity_fr", &doc);
    EXPECT_TRUE(log.contains("[ResManager] SaveJsonConfig(): configName=activity_fr, txt="));
    // The file is parsed again before comparing, so the check is on content and not on how the
    // text is laid out.
    EXPECT_EQ(*json::parse(*files::readText(persist("Config/activity_fr.json"))), doc);
    // The whole download folder goes, not just the tables in it, so later loads have only the pack
    // to read.
    res().DeleteAllConfigs();
    EXPECT_FALSE(files::exists(persist("Config")));
}

} // namespace
} // namespace sl::test
