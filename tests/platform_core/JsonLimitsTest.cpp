// Outside JSON within fixed limits: depth judged without recursion, sizes before reading, and
// numbers that do not fit an int read as the default.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/core/AppContext.h"
#include "platform/core/AppSettings.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "testkit/TempDir.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// Each level costs six characters, five to open and one to close, so a depth of 30000 gives 180001
// bytes with the inner 1.
std::string nestedObject(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":";
    s += "1";
    s += std::string(depth, '}');
    return s;
}

void writeFile(const fs::path& p, std::string_view bytes) {
    // Binary mode keeps the byte count exact, which the tests at the very edge of a limit rely on.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that reports `size` bytes without taking them on disk.
void sparseFile(const fs::path& p, uintmax_t size) {
    writeFile(p, "{\"a\": 1}");
    // Growing the file makes the added part read as zeros, and file systems with sparse files need
    // not store it.
    fs::resize_file(p, size);
}

TEST(JsonLimits, DepthIsCountedOverTheTextAndNotInsideStrings) {
    EXPECT_TRUE(json::parse(nested(64)));
    std::string error;
    EXPECT_FALSE(json::parse(nested(65), &error));
    EXPECT_NE(error.find("nests deeper than the 64 levels"), std::string::npos) << error;
    // Brackets inside strings, escaped quotes included, are text.
    const std::string inString = "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]";
    EXPECT_TRUE(json::parse(inString));
    EXPECT_FALSE(json::nestsDeeper(nested(10) + "]]]]" + nested(10), 10)) << "closing brackets never go below 0";
}

TEST(JsonLimits, ThirtyThousandDeepIsRefusedWithoutTouchingTheStack) {
    const std::string deep = nestedObject(30000); // 180 kB, under the settings file's size limit
    // This guards the test itself: were the text over the size limit, it would be refused for its
    // size and say nothing about depth.
    ASSERT_LT(deep.size(), json::limits::SettingsFile.maxBytes);
    std::string error;
    EXPECT_FALSE(json::parse(deep, json::limits::SettingsFile, &error));
    EXPECT_EQ(error, "nests deeper than the 64 levels allowed in a settings file");
    // The order-keeping parser has to apply the same depth limit as the plain one.
    EXPECT_FALSE(json::parseOrdered(deep, json::limits::SettingsFile));
}

TEST(JsonLimits, SizeIsJudgedPerKind) {
    // Spaces between brackets are valid JSON, so the text is wrong in size alone: the limit plus
    // two bytes for the brackets.
    const std::string big = "[" + std::string(json::limits::Consent.maxBytes, ' ') + "]";
    std::string error;
    EXPECT_FALSE(json::parse(big, json::limits::Consent, &error));
    EXPECT_NE(error.find("-byte limit of a consent record"), std::string::npos) << error;
    // The same text passes under the larger settings limit, which shows the content was not the
    // reason for the refusal.
    EXPECT_TRUE(json::parse(big, json::limits::SettingsFile));
}

TEST(JsonLimits, FilesAreSizedBeforeTheyAreRead) {
    TempDir dir;
    const fs::path huge = dir / "settings.json";
    sparseFile(huge, 100u << 20);
    std::string error;
    EXPECT_FALSE(json::readFile(huge, json::limits::SettingsFile, &error));
    EXPECT_NE(error.find("over the limit of 262144"), std::string::npos) << error;
    EXPECT_FALSE(files::readText(huge, 1024, &error));
    // A device or a pipe is no file to read: refused at once, never waited on.
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0644), 0);
    for (const fs::path& special : {fs::path("/dev/zero"), dir / "pipe.json", dir.path()}) {
        EXPECT_FALSE(files::readText(special, 1 << 20, &error));
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    }
    // A link is read through where it may be, refused where it may not.
    fs::create_symlink(dir / "four.json", dir / "link.json");
    // Exactly at the limit is fine; a missing file has no reason.
    writeFile(dir / "four.json", "[12]");
    EXPECT_EQ(files::readText(dir / "four.json", 4).value_or(""), "[12]");
    EXPECT_FALSE(files::readText(dir / "four.json", 3));
    EXPECT_EQ(files::readText(dir / "link.json", 4).value_or(""), "[12]");
    EXPECT_FALSE(files::readText(dir / "link.json", 4, &error, files::Links::Refuse));
    EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
    EXPECT_FALSE(json::readFile(dir / "none.json", json::limits::Consent, &error));
    EXPECT_EQ(error, "");
}

TEST(JsonLimits, SettingsMergeRefusesADeepOrHugeFileAndKeepsWhatItHad) {
    TempDir dir;
    AppContext::Scope scope;
    writeFile(dir / "base.json", R"({"googleplayUrl": "https://example.org/app"})");
    ASSERT_TRUE(AppSettings::merge(dir / "base.json"));
    writeFile(dir / "deep.json", nestedObject(30000));
    sparseFile(dir / "huge.json", 100u << 20);
    for (const char* name : {"deep.json", "huge.json"}) {
        LogCapture log;
        EXPECT_FALSE(AppSettings::merge(dir / name));
        EXPECT_EQ(log.count("is not a JSON object; ignored"), 1) << log.text();
        EXPECT_EQ(AppSettings::getString("googleplayUrl"), "https://example.org/app");
    }
}

TEST(JsonLimits, NumbersThatDoNotFitReadAsTheDefault) {
    struct Case {
        Json value;
        int64_t as64;
        int asInt;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {1e300, -1, -1},
        {-1e300, -1, -1},
        {nan, -1, -1},
        {inf, -1, -1},
        {9.3e18, -1, -1},                      // past int64
        {9223372036854775808.0, -1, -1},       // 2^63, the first double past int64
        {int64_t{-4294967296}, -4294967296, -1}, // -2^32: no int, though its low 32 bits are 0
        {-9223372036854775808.0, INT64_MIN, -1}, // exactly int64's lowest
        {3e9, 3000000000, -1},                 // an int64 but no int
        {2147483647.9, 2147483647, 2147483647},
        {-2147483648.5, -2147483648, -2147483648},
        {-3.7, -3, -3},
        {uint64_t{1} << 63, -1, -1},
        {int64_t{1} << 40, int64_t{1} << 40, -1},
        {"12", 12, 12},
        {"99999999999", 99999999999, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::asInt64(c.value, -1), c.as64) << c.value.dump();
        EXPECT_EQ(json::asInt(c.value, -1), c.asInt) << c.value.dump();
    }
    const Json doc = *json::parse(R"({"id": 1e300, "n": 7})");
    EXPECT_EQ(json::getInt(doc, "id", 5), 5);
    EXPECT_EQ(json::getInt(doc, "n", 5), 7);
}

} // namespace
} // namespace sl::test
