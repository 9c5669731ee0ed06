/*
 * Checks how the game picks, stores and switches its language, and how text lookups follow that
 * choice. A test sets or derives LocaleManager's currentLanguage, rebuilds the texts with
 * ResetTexts or ChangeLanguage, then reads them through the static L and LFormat calls, while
 * activity names come from TableManager. The managers live in the app context that the fixture
 * makes afresh for each test, so pack, storage and language have to be set up before the first
 * lookup. The last test needs no fixture, as it covers the numbering and naming of EnumTextKey.
 */
#include "TextFixture.h"

#include "foundation/core/EventManager.h"
#include "platform/core/Files.h"
#include "platform/core/Utf.h"

namespace sl::test {
namespace {

using Locale = TextTest;

TEST_F(Locale, LanguageIsChosenFromStoredDeviceAndDefault) {
    struct Case {
        int stored; // -1: nothing stored
        int device;
        int want;
    };
    const Case cases[] = {
        {16, 14, 14}, // stored Greek is unsupported: the French device wins
        {-1, 30, 10}, // Russian device: English
        {41, 14, 41}, // a supported stored choice wins over the device
        {-1, 40, 40}, // simplified Chinese device
        {-1, 42, 10}, // unknown device language
        {1, 10, 1},
    };
    for (const auto& c : cases) {
        // Without a fresh context the 16 stored by the first case would still be there for the
        // second, which expects nothing stored.
        reset();
        // For -1 no key is written, so the final GetInt with its default of -1 reads back the same
        // number as c.stored.
        if (c.stored >= 0) LocalStorage::SetInt(LocaleManager::STORAGE_KEY, c.stored);
        // The provider has to be in place before Init, which consults it when no supported choice
        // is stored. It captures c by reference and is replaced on each round.
        LocaleManager::setSystemLanguageProvider([&] { return c.device; });
        LocaleManager::Instance().Init();
        EXPECT_EQ(LocaleManager::Instance().currentLanguage, c.want) << c.stored << "/" << c.device;
        // Choosing is not storing.
        EXPECT_EQ(LocalStorage::GetInt(LocaleManager::STORAGE_KEY, -1), c.stored);
    }
}

TEST_F(Locale, DefaultDeviceLanguageComesFromTheLocale) {
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    // No provider is set here, so Init falls back to the process locale: fr_FR becomes 14. The
    // variable is shared by the whole process and is therefore unset at the end.
    LocaleManager::Instance().Init();
    EXPECT_EQ(LocaleManager::Instance().currentLanguage, 14);
    ::unsetenv("LC_ALL");
}

TEST_F(Locale, SetLanguageStoresOnlyAChange) {
    auto& lm = LocaleManager::Instance();
    // Writing the field directly stores nothing, so a key found below can only come from
    // SetLanguage.
    lm.currentLanguage = 14;
    lm.SetLanguage(14);
    EXPECT_FALSE(LocalStorage::HasKey(LocaleManager::STORAGE_KEY));
    // Unsupported 16 is turned into 10 first. As 10 differs from the current 14 it counts as a
    // change, and the stored number is the 10, not the 16 asked for.
    lm.SetLanguage(16);
    EXPECT_EQ(lm.currentLanguage, 10);
    EXPECT_EQ(LocalStorage::GetInt(LocaleManager::STORAGE_KEY, -1), 10);
    lm.SetLanguage(41);
    EXPECT_EQ(LocalStorage::GetInt(LocaleManager::STORAGE_KEY, -1), 41);
}

// Simplified Chinese has two numbers; choosing one while the other is current is no change.
TEST_F(Locale, SetLanguageTakesBothChineseNumbersAsTheCurrentOne) {
    struct Case {
        int current, chosen;
    } cases[] = {{6, 40}, {40, 6}, {6, 6}};
    auto& lm = LocaleManager::Instance();
    for (const Case& c : cases) {
        // A key left by one round would make the HasKey check of the next one fail for the wrong
        // reason.
        LocalStorage::DeleteKey(LocaleManager::STORAGE_KEY);
        lm.currentLanguage = c.current;
        lm.SetLanguage(c.chosen);
        // The current number is kept as it was: with 6 current, choosing 40 leaves 6 and does not
        // swap it for its twin.
        EXPECT_EQ(lm.currentLanguage, c.current) << c.current << "->" << c.chosen;
        EXPECT_FALSE(LocalStorage::HasKey(LocaleManager::STORAGE_KEY)) << c.current << "->" << c.chosen;
    }
    lm.currentLanguage = 6;
    lm.SetLanguage(41); // traditional Chinese is another language
    EXPECT_EQ(LocalStorage::GetInt(LocaleManager::STORAGE_KEY, -1), 41);
}

TEST_F(Locale, CodesAndDisplayNames) {
    struct Case {
        int language;
        const char* code;
        const char* name;
    };
    // The last two rows are numbers outside the supported list: the code falls back to "en", but
    // the display name is empty and not "English".
    const Case cases[] = {
        {6, "zh", "简体中文"},  {40, "zh", "简体中文"}, {41, "zht", "繁體中文"}, {10, "en", "English"},
        {20, "in_ID", "Indonesia"}, {22, "jp", "日本語"}, {23, "kr", "한국어"}, {27, "pl", "Polskie"},
        {16, "en", ""}, {99, "en", ""},
    };
    auto& lm = LocaleManager::Instance();
    for (const auto& c : cases) {
        // CurrentLanguageName reads this field, whereas GetLanguageText takes the number as an
        // argument.
        lm.currentLanguage = c.language;
        EXPECT_EQ(lm.CurrentLanguageName(), c.code) << c.language;
        EXPECT_EQ(lm.GetLanguageText(c.language), c.name) << c.language;
    }
    // Arabic's own name is shaped for display.
    EXPECT_EQ(utf::toUtf32(lm.GetLanguageText(1)), (std::u32string{0xFEF2, 0xFE91, 0xFEAE, 0xFECB}));
    EXPECT_EQ(LocaleManager::languageList.size(), 14u);

    lm.currentLanguage = 40;
    // The two simplified Chinese numbers match each other here too, so a language menu that lists
    // 6 still shows it as selected when 40 is current.
    EXPECT_TRUE(lm.IsSelecting(6));
    EXPECT_FALSE(lm.IsSelecting(41));
    lm.currentLanguage = 16;
    // Validate replaces an unsupported current number with English in the field itself.
    lm.Validate();
    EXPECT_EQ(lm.currentLanguage, 10);
}

TEST_F(Locale, MissingKeysFallBack) {
    writeConfigPack({{"locale_en", rows({{"common_play", "Play"}, {"level_number", "Level {0} of {1}"}})}});
    auto& lm = LocaleManager::Instance();
    lm.ResetTexts();
    EXPECT_EQ(LocaleManager::L("common_play"), "Play");
    // The key has a row, so the fallback "x" is ignored.
    EXPECT_EQ(LocaleManager::L(EnumTextKey::common_play, "x"), "Play");
    EXPECT_EQ(LocaleManager::L("nope"), "nope is not found");
    // An empty fallback is still a fallback and is returned as given. Only a call with no fallback
    // yields the "is not found" text.
    EXPECT_EQ(LocaleManager::L("nope", ""), "");
    EXPECT_EQ(LocaleManager::L("", "dflt"), "dflt");
    EXPECT_EQ(LocaleManager::L(EnumTextKey::common_stage), "common_stage is not found");
    // The not-found text holds no placeholder, so the argument leaves no trace in the result.
    EXPECT_EQ(LocaleManager::LFormat(EnumTextKey::common_stage, "7"), "common_stage is not found");
    EXPECT_EQ(LocaleManager::LFormat(EnumTextKey::level_number, "3", "9"), "Level 3 of 9");
    // A placeholder without an argument stays in the text: 4 fills {0}, and {1} remains visible.
    EXPECT_EQ(LocaleManager::LFormat(EnumTextKey::level_number, 4), "Level 4 of {1}");
    // The index counts rows from 0, although the row ids written by rows() start at 1. The table
    // has two rows, so 5 is out of range and gives an empty string.
    EXPECT_EQ(lm.GetFinialString(0), "Play");
    EXPECT_EQ(lm.GetFinialString(5), "");
}

TEST_F(Locale, ArabicResultsAreShapedAndOthersNot) {
    // Both tables hold the same Arabic word, so the difference between the two halves of the test
    // comes from the current language and not from the text.
    writeConfigPack({{"locale_ar", rows({{"common_play", "لعب"}})}, {"locale_fr", rows({{"common_play", "لعب"}})}});
    const std::u32string shapedPlay{0xFE90, 0xFECC, 0xFEDF}; // lam initial, ain medial, beh final; reversed
    auto& lm = LocaleManager::Instance();
    lm.currentLanguage = 1;
    lm.ResetTexts();
    EXPECT_EQ(utf::toUtf32(LocaleManager::L("common_play")), shapedPlay);
    // Fallback texts pass through the same shaping as table rows.
    EXPECT_EQ(utf::toUtf32(LocaleManager::L("missing", "لعب")), shapedPlay);
    EXPECT_EQ(utf::toUtf32(LocaleManager::arabicFix("لعب")), shapedPlay);
    // Texts keep Western digits in reading order and lose their vowel marks.
    const std::u32string level = utf::toUtf32(LocaleManager::L("missing", "لَعب 12"));
    // The letters are reversed for display but the digits are not: a plain reversal would have
    // turned 12 into 21.
    EXPECT_NE(level.find(U"12"), std::u32string::npos);
    EXPECT_EQ(level.find(U'\u064E'), std::u32string::npos) << "tashkeel is off";
    EXPECT_NE(level.find(shapedPlay), std::u32string::npos);

    lm.currentLanguage = 14;
    // The language was set by hand and not through ChangeLanguage, so the table list and the texts
    // have to be reset here explicitly.
    TableManager::resetLocaleList();
    lm.ResetTexts();
    EXPECT_EQ(LocaleManager::L("common_play"), "لعب");
    EXPECT_EQ(LocaleManager::arabicFix("لعب"), "لعب");
}

TEST_F(Locale, ChangingLanguageReloadsTextsAndTellsListeners) {
    writeConfigPack({{"locale_en", rows({{"common_play", "Play"}})},
                     {"locale_fr", rows({{"common_play", "Jouer"}})},
                     {"activity_en", rows({{"Summer", "Summer Trip"}})},
                     {"activity_fr", rows({{"Summer", "Voyage d'été"}})}});
    auto& lm = LocaleManager::Instance();
    lm.Init();
    lm.ResetTexts();
    EXPECT_EQ(LocaleManager::L("common_play"), "Play");
    EXPECT_EQ(TableManager::getActivityNameByKey("Summer"), "Summer Trip");

    int heard = 0;
    int token = 0;
    // The address of token and the name "t" identify the listener, which is why RemoveListener
    // below can pass an empty callback. The callback refers to local variables, so it must be
    // removed before the test returns.
    EventManager::Instance().AddListener(EventManager::Keys::LanguageChanged,
                                         EventListener::named(&token, "t", [&](IEventParam*) {
                                             ++heard;
                                             // Checked inside the callback because listeners
                                             // refresh their labels from here: the new texts must
                                             // be loaded before the event goes out.
                                             EXPECT_EQ(LocaleManager::L("common_play"), "Jouer");
                                         }));
    lm.ChangeLanguage(14);
    EventManager::Instance().RemoveListener(EventManager::Keys::LanguageChanged, EventListener::named(&token, "t", {}));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(LocalStorage::GetInt(LocaleManager::STORAGE_KEY, -1), 14);
    // Activity names follow the language as well, with no call to reloadActivityLocale.
    EXPECT_EQ(TableManager::getActivityNameByKey("Summer"), "Voyage d'été");
}

TEST_F(Locale, MissingTableKeepsTheRowsLoadedLast) {
    writeConfigPack({{"locale_en", rows({{"common_play", "Play"}})}});
    auto& lm = LocaleManager::Instance();
    lm.ResetTexts();
    // The language number changes even though no table could be loaded. Only the rows stay behind,
    // so the player sees English and not a screen of not-found texts.
    lm.ChangeLanguage(15); // no German table
    EXPECT_EQ(lm.currentLanguage, 15);
    EXPECT_EQ(LocaleManager::L("common_play"), "Play");
}

TEST_F(Locale, NoTableAtAllLeavesEveryTextToItsFallback) {
    LocaleManager::Instance().ResetTexts();
    EXPECT_EQ(LocaleManager::L(EnumTextKey::common_ok), "common_ok is not found");
}

TEST_F(Locale, ActivityTextsPreferTheDownloadAndFollowANewFile) {
    writeConfigPack({{"activity_en", rows({{"Summer", "packed"}})}});
    EXPECT_EQ(TableManager::getActivityNameByKey("Summer"), "packed");
    // An unchanged state is not read again: each load would take a reference on the config pack.
    const int references = ResManager::Instance().referenceCount("Config/configs.ab");
    EXPECT_EQ(TableManager::getActivityNameByKey("Summer"), "packed");
    // An equal count shows that the second lookup was answered from the rows already held.
    EXPECT_EQ(ResManager::Instance().referenceCount("Config/configs.ab"), references);

    const std::string file = ResUtil::PersistDataPath() + "Config/activity_en.json";
    // The downloader moves the file in without telling anyone.
    files::writeAtomic(file, rows({{"Summer", "downloaded"}}));
    EXPECT_EQ(TableManager::getActivityNameByKey("Summer"), "downloaded");
    // The new file replaces the earlier rows as a whole, and the next lookup notices it without a
    // reload call.
    files::writeAtomic(file, rows({{"Summer", "downloaded again"}, {"Winter", "Winter Fair"}}));
    EXPECT_EQ(TableManager::getActivityNameByKey("Winter"), "Winter Fair");
    EXPECT_EQ(TableManager::getActivityNameByKey("Summer"), "downloaded again");
    EXPECT_EQ(TableManager::getActivityNameByKey("Autumn"), "");

    // A removed download falls back to the packaged table; an explicit reload works too.
    std::filesystem::remove(file);
    EXPECT_EQ(TableManager::getActivityNameByKey("Summer"), "packed");
    files::writeAtomic(file, rows({{"Summer", "told"}}));
    TableManager::reloadActivityLocale();
    EXPECT_EQ(TableManager::getActivityNameByKey("Summer"), "told");
}

// Unlike LocaleManager::L, an activity lookup without a table gives an empty string and no
// not-found text.
TEST_F(Locale, NoActivityTableGivesEmptyNames) { EXPECT_EQ(TableManager::getActivityNameByKey("Summer"), ""); }

TEST(EnumTextKeyTest, MembersAreNumberedFromOneInOrderWithTheirNames) {
    struct Case {
        EnumTextKey key;
        int number;
        const char* name;
    };
    // Sampled along the whole enum, so a member added or removed in the middle shifts a later
    // number and shows up. The months are one run: 127 for the first and 127 + 11 = 138 for the
    // twelfth.
    const Case cases[] = {
        {EnumTextKey::common_play, 1, "common_play"},
        {EnumTextKey::common_stage, 2, "common_stage"},
        {EnumTextKey::settings_title, 13, "settings_title"},
        {EnumTextKey::language_ar, 34, "language_ar"},
        {EnumTextKey::dc_month_1, 127, "dc_month_1"},
        {EnumTextKey::dc_month_12, 138, "dc_month_12"},
        {EnumTextKey::profile_chage_name_desc, 168, "profile_chage_name_desc"},
        {EnumTextKey::stat_reset_btn, 244, "stat_reset_btn"},
        {EnumTextKey::privacy_popup_policy_options, 264, "privacy_popup_policy_options"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.key), c.number) << c.name;
        EXPECT_EQ(textKeyName(c.key), c.name);
        EXPECT_EQ(textKeyFromName(c.name), c.key);
    }
    EXPECT_EQ(EnumTextKeyCount, 264);
    for (auto k : allTextKeys()) EXPECT_EQ(textKeyFromName(textKeyName(k)), k);
    // 0 and 265 lie just outside the valid range 1 to 264 and have no name.
    EXPECT_EQ(textKeyName(static_cast<EnumTextKey>(0)), "");
    EXPECT_EQ(textKeyName(static_cast<EnumTextKey>(265)), "");
    // Name lookup is case-sensitive, and an unknown name gives an empty result instead of a key.
    EXPECT_FALSE(textKeyFromName("Common_play"));
}

} // namespace
} // namespace sl::test
