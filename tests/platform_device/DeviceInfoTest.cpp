/*
 * Checks what DeviceInfo reports about language, territory, region, screen and machine on a Linux
 * desktop. The tests feed it from the process environment, AppSettings and explicit overrides,
 * then read the result back to pin which source wins. The fixture clears the locale variables
 * around each test and holds an AppContext scope for its length, so no case inherits a locale from
 * the shell or from the case before.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/AppContext.h"
#include "platform/core/AppSettings.h"
#include "platform/device/DeviceInfo.h"

namespace sl {
namespace {

class DeviceFacts : public ::testing::Test {
protected:
    void SetUp() override { unsetLocale(); }
    void TearDown() override { unsetLocale(); }
    static void unsetLocale() {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) ::unsetenv(v);
    }
    AppContext::Scope context;
};

TEST_F(DeviceFacts, DeviceLanguageFromLocaleVariables) {
    struct Case {
        const char* locale;
        int want;
    };
    // In this table the territory matters only for Chinese: zh_TW and zh_HK give 41, zh_CN gives
    // 40. Charset and modifier suffixes are ignored, "in" is the old code for Indonesian, and the
    // unknown xx gives 42 just as the C locale does.
    const Case cases[] = {
        {"fr_FR.UTF-8", 14}, {"zh_TW", 41},  {"zh_CN", 40},       {"zh_HK.UTF-8", 41}, {"pt_BR", 28},
        {"de_DE@euro", 15},  {"ar_EG", 1},   {"in_ID", 20},       {"ja_JP.eucJP", 22}, {"en_GB", 10},
        {"ru_RU", 30},       {"C", 42},      {"POSIX", 42},       {"C.UTF-8", 42},     {"xx_YY", 42},
    };
    for (const auto& c : cases) {
        ::setenv("LANG", c.locale, 1);
        EXPECT_EQ(DeviceInfo::systemLanguage(), c.want) << c.locale;
    }
    ::unsetenv("LANG");
    EXPECT_EQ(DeviceInfo::systemLanguage(), 42) << "no locale at all";
}

TEST_F(DeviceFacts, LcAllWinsOverLcMessagesOverLang) {
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::systemLanguage(), 15);
    ::setenv("LC_ALL", "th_TH", 1);
    EXPECT_EQ(DeviceInfo::systemLanguage(), 36);
    ::setenv("LC_ALL", "", 1); // set but empty counts as unset
    EXPECT_EQ(DeviceInfo::systemLanguage(), 15);
}

TEST_F(DeviceFacts, LanguageOverrideBeatsTheLocale) {
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    DeviceInfo::overrideSystemLanguage(30);
    EXPECT_EQ(DeviceInfo::systemLanguage(), 30);
    // Clearing the override lets the environment decide again, so fr gives 14.
    DeviceInfo::overrideSystemLanguage(std::nullopt);
    EXPECT_EQ(DeviceInfo::systemLanguage(), 14);
}

TEST_F(DeviceFacts, TerritoryOfLocaleNames) {
    struct Case {
        const char* locale;
        const char* want;
    };
    // Underscore and hyphen both separate, and zh-Hant-TW skips the script to reach TW. The result
    // is in upper case.
    const Case cases[] = {
        {"fr_FR.UTF-8", "FR"}, {"pt_br", "BR"}, {"zh-Hant-TW", "TW"}, {"sr_RS@latin", "RS"},
        {"es_419", "419"},     {"de", ""},      {"C", ""},            {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DeviceInfo::territoryOfLocale(c.locale), c.want) << c.locale;
}

TEST_F(DeviceFacts, RegionFromSettingThenLocaleThenNone) {
    EXPECT_FALSE(DeviceInfo::region().has_value());
    ::setenv("LANG", "pt_BR.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::region().value_or(""), "BR");
    // The setting is trimmed but keeps its case, unlike a territory taken from a locale name.
    AppSettings::mergeJson(Json{{"region", " us "}});
    EXPECT_EQ(DeviceInfo::region().value_or(""), "us") << "the setting wins; upper-casing is the caller's";
    // The override hides both the setting and LANG, which are still in place here.
    DeviceInfo::overrideRegion("");
    EXPECT_FALSE(DeviceInfo::region().has_value()) << "an empty override stands for a failed query";
}

TEST_F(DeviceFacts, ScreenOverrideThenSetSizeThenDefault) {
    ScreenInfo s = DeviceInfo::screen();
    EXPECT_EQ(s.width, 540);
    EXPECT_EQ(s.height, 960);
    DeviceInfo::setScreenSize(720, 1280);
    s = DeviceInfo::screen();
    EXPECT_EQ(s.width, 720);
    EXPECT_EQ(s.safeArea, Rect(0, 0, 720, 1280));
    ScreenInfo notch;
    notch.width = 1080;
    notch.height = 2340;
    notch.safeArea = Rect(0, 0, 1080, 2250);
    DeviceInfo::overrideScreen(notch);
    EXPECT_EQ(DeviceInfo::screen().safeArea, Rect(0, 0, 1080, 2250));
    DeviceInfo::clearScreenOverride();
    // The size set before the override survives it, so the height is 1280 and not the default 960.
    EXPECT_EQ(DeviceInfo::screen().height, 1280);
}

TEST_F(DeviceFacts, MachineFactsOfTheDesktop) {
    EXPECT_EQ(DeviceInfo::platformKind(), PlatformKind::LinuxDesktop);
    EXPECT_EQ(DeviceInfo::androidId(), "");
    EXPECT_FALSE(DeviceInfo::isPackageInstalled("com.facebook.katana"));
    EXPECT_EQ(DeviceInfo::deviceModel().rfind("Linux", 0), 0u) << DeviceInfo::deviceModel();
}

} // namespace
} // namespace sl
