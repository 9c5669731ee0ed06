/*
 * Checks the lookup from a controller's class name to the path of its layout. The parameterised
 * suite runs once per listed row, while the plain tests look at the whole default table, at rows
 * set at run time and at names without a row. The table is static state shared by the whole
 * process, so tests that depend on the defaults call resetToDefaults first.
 */
#include <gtest/gtest.h>

#include "foundation/ui/UIPathHelper.h"

using namespace sl;

namespace {
// One expected pair. Both pointers refer to string literals, so copying a row is cheap and the
// text outlives the test.
struct PathRow {
    const char* cls;
    const char* path;
};
} // namespace

// Restores the defaults before each row, since any test in the same process may have replaced an
// entry through setUIPath.
class UIPathTable : public ::testing::TestWithParam<PathRow> {
protected:
    void SetUp() override { UIPathHelper::resetToDefaults(); }
};

TEST_P(UIPathTable, ClassFindsItsLayout) {
    const auto row = GetParam();
    auto path = UIPathHelper::GetUIPath(row.cls);
    // Ends the test for a class without a row, because the optional is dereferenced next.
    ASSERT_TRUE(path.has_value()) << row.cls;
    EXPECT_EQ(*path, row.path);
}

// The rule rows (class name without "Controller", plus "", "Pop" or "Popup") and every row
// that breaks the rule.
INSTANTIATE_TEST_SUITE_P(
    Rows, UIPathTable,
    ::testing::Values(PathRow{"NoticeController", "UI/Game/NoticePop"}, PathRow{"ConfirmController", "UI/Game/ConfirmPop"},
                      PathRow{"TutorialController", "UI/Game/TutorialPopup"},
                      PathRow{"LikeusRewardController", "UI/Game/LikeusRewardPopup"},
                      PathRow{"PausedController", "UI/Game/Paused"}, PathRow{"TipsController", "UI/Game/Tips"},
                      PathRow{"EndlessStageCompleteController", "UI/Game/EndlessStageCompletePop"},
                      PathRow{"SettingController", "UI/Setting/Setting"},
                      PathRow{"GuideMaskController", "UI/Guide/GuideMask"},
                      PathRow{"GuideMaskWithTipController", "UI/Guide/GuideMaskWithTip"},
                      PathRow{"GuideArrowController", "UI/Guide/GuideArrow"},
                      PathRow{"GuideDialogController", "UI/Guide/GuideDialog"},
                      PathRow{"GuideDialog2Controller", "UI/Guide/GuideDialog2"},
                      PathRow{"DailyChallengeAchievementController", "UI/DailyChallenge/DailyChallengeAchievement"},
                      PathRow{"CoinFlyEffectController", "UI/Tips/CoinFlyEffect"},
                      PathRow{"ItemFlyEffectController", "UI/Tips/ItemFlyEffect"},
                      PathRow{"RateusController", "UI/Rateus/Rateus"},
                      PathRow{"PostCardLevelCompleteController", "UI/Activity/PostCardLevelComplete"},
                      PathRow{"ShareController", "UI/Share/SharePop"}, PathRow{"LoadingController", "UI/Loading/LoadingPop"},
                      PathRow{"NoNetWorkController", "UI/Game/NoNetworkPop"}, PathRow{"GDPRPopController", "UI/Game/GDPRPopup"},
                      PathRow{"GuideStepPopController", "UI/Game/GuideStepPop"},
                      PathRow{"HintPackController", "UI/Game/StoreHintPopup"},
                      PathRow{"ChangeThemeTipController", "UI/Game/ThemePop"},
                      PathRow{"LocalePopupController", "UI/Setting/LocalePopup"}, PathRow{"TipController", "UI/Tips/Tips"},
                      PathRow{"TextTipController", "UI/Tips/CommonTextTip"}));

TEST(UIPathHelperTest, EveryTableRowIsAUILayoutPath) {
    UIPathHelper::resetToDefaults();
    // The exact size catches rows added or lost by accident; a deliberate change to the defaults
    // must change this number too.
    EXPECT_EQ(UIPathHelper::uiPathDict().size(), 45u);
    for (const auto& [cls, path] : UIPathHelper::uiPathDict()) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the path begins with "UI/".
        EXPECT_EQ(path.rfind("UI/", 0), 0u) << cls;
        // Layout names drop the class suffix, as in NoticeController and "UI/Game/NoticePop". A
        // path that still has it was probably filled with a class name.
        EXPECT_EQ(path.find("Controller"), std::string::npos) << cls << " -> " << path;
    }
}

// These six classes have no default path, so a lookup gives an empty optional until setUIPath adds
// a row. A second call for the same class replaces the first: Summer becomes Winter.
TEST(UIPathHelperTest, PostCardScreensHaveNoRowUntilSet) {
    UIPathHelper::resetToDefaults();
    for (const char* cls : {"PostCardMainController", "PostCardUnlockController", "PostCardCompleteController",
                            "PostCardDesController", "PostCardStartController", "PostCardEndController"})
        EXPECT_FALSE(UIPathHelper::GetUIPath(cls).has_value()) << cls;
    UIPathHelper::setUIPath("PostCardMainController", "Activity/Summer/PostCardMain");
    // The fallback to an empty text turns a missing row into a failed comparison, where
    // dereferencing an empty optional would be undefined.
    EXPECT_EQ(UIPathHelper::GetUIPath("PostCardMainController").value_or(""), "Activity/Summer/PostCardMain");
    UIPathHelper::setUIPath("PostCardMainController", "Activity/Winter/PostCardMain");
    EXPECT_EQ(UIPathHelper::GetUIPath("PostCardMainController").value_or(""), "Activity/Winter/PostCardMain");
    // Takes the added row out again, so that later tests find the default table.
    UIPathHelper::resetToDefaults();
}

// The key must match in full and in case: neither the stem "Notice" nor the lower-case spelling
// finds the row of NoticeController.
TEST(UIPathHelperTest, UnknownClassGivesNothing) {
    EXPECT_FALSE(UIPathHelper::GetUIPath("").has_value());
    EXPECT_FALSE(UIPathHelper::GetUIPath("Notice").has_value());
    EXPECT_FALSE(UIPathHelper::GetUIPath("noticecontroller").has_value());
}
