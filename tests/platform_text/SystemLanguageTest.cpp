/*
 * Checks how locale names become SystemLanguage values and which environment variable supplies the
 * name. The first test is a plain table; the second edits the process environment step by step, so
 * each expectation depends on the settings before it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/text/SystemLanguage.h"

namespace sl::text {
namespace {

TEST(SystemLanguage, LocaleNamesMapToPlatformNumbers) {
    struct Case {
        const char* locale;
        SystemLanguage want;
    };
    // The rows vary separator, letter case, encoding and @modifier, none of which may change the
    // language. For Chinese, TW, HK or Hant selects Traditional, while a bare zh gives Simplified.
    const Case cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese},       {"ar_EG.utf8", SystemLanguage::Arabic},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional}, {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::ChineseSimplified},   {"id_ID", SystemLanguage::Indonesian},
        {"ja_JP", SystemLanguage::Japanese},         {"ko_KR", SystemLanguage::Korean},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},   {"nb_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian}, {"EN_us", SystemLanguage::English},
        {"C", SystemLanguage::Unknown},              {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},               {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(systemLanguageFromLocale(c.locale), c.want) << c.locale;
}

TEST(SystemLanguage, DeviceLanguagePrecedence) {
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    // The empty LC_ALL counts as unset, so LC_MESSAGES decides ahead of LANG.
    EXPECT_EQ(deviceSystemLanguage(), SystemLanguage::German);
    ::setenv("LC_ALL", "th_TH", 1);
    EXPECT_EQ(deviceSystemLanguage(), SystemLanguage::Thai);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(deviceSystemLanguage(), SystemLanguage::French);
    ::unsetenv("LANG");
    // With all three variables removed, no default language is assumed.
    EXPECT_EQ(deviceSystemLanguage(), SystemLanguage::Unknown);
}

} // namespace
} // namespace sl::text
