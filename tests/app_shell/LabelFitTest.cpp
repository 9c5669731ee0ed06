// Every label of the shipped layouts, in every language, fits its box at phone and tablet size
// when drawn with the font pack's chains: one test per language and screen, so they run apart.
#include <gtest/gtest.h>

#include "app/shell/GameScene.h"
#include "foundation/content/ResUtil.h"
#include "foundation/look/LabelFitCheck.h"
#include "foundation/look/PackedContent.h"
#include "foundation/text/TextTableCheck.h"
#include "platform/layout/ComponentRegistry.h"
#include "services/ads/AdPlaceholderController.h"
#include "services/store/PurchaseSheetController.h"
#include "platform/render/FontChain.h"
#include "platform/render/TextEngine.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"

#include <filesystem>
#include <functional>

using namespace sl;

namespace {

// The entries below write the wording as {0} and the arguments from {1} on, as in "{0}:{1}/{2}"
// with "3" and "3". Entries with no key number their arguments from {0}, as in "{0}/{1}".
CodeLabel label(std::string layout, std::string path, std::vector<std::string> keys, std::string format = "{0}",
                std::vector<std::string> args = {}) {
    // The values are matched to CodeLabel's fields by position, so this order must follow the
    // order in which the struct declares them.
    return {std::move(layout), std::move(path), std::move(keys), std::move(format), std::move(args)};
}

// Labels whose text code sets from a key, with the longest arguments it passes.
std::vector<CodeLabel> codeLabels() {
    // The board's header and the three result screens at the end draw on this one list, so a
    // difficulty added here is measured in all four places.
    const std::vector<std::string> difficulties = {"difficulty_easy", "difficulty_medium", "difficulty_hard",
                                                   "difficulty_expert"};
    std::vector<CodeLabel> out = {
        label("board/MathView.json", "GameView/MathView/Header/MistakeLabel", {"common_mistake"}, "{0}:{1}/{2}", {"3", "3"}),
        label("board/MathView.json", "TopImage/DifficultLabel", difficulties),
        label("board/MathView.json", "GuideView/TopCover/Title", {"common_howtoplay"}),
        label("board/MathView.json", "GuideView/TopCover/SkipButton/Label", {"guide_button_skip"}),
        label("board/MathView.json", "GameView/MathView/GuideBox/Label", {"guide_desc1", "guide_desc2", "guide_desc3"}),
        label("ui/game/FailedPop.json", "PanelHolder/Panel/Content", {"game_over_desc", "game_over_desc_1"}),
        label("ui/game/FailedPop.json", "PanelHolder/Panel/BtnGiveUp/Label", {"endless_restart", "endless_giveup"}),
        label("ui/game/Tips.json", "Pill/Text", {"common_no_internet"}),
        label("ui/game/ConfirmPop.json", "Panel/Content", {"endless_confirm"}),
        label("ui/game/ConfirmPop.json", "Panel/Content", {"stat_reset_desc"}, "", {"stat_classic"}),
        label("ui/game/ConfirmPop.json", "Panel/Content", {"stat_reset_desc"}, "", {"stat_endless"}),
        label("ui/game/ConfirmPop.json", "Panel/Buttons/BtnYes/Label", {"common_yes", "stat_reset_btn"}),
        label("ui/game/ConfirmPop.json", "Panel/Buttons/BtnNo/Label", {"common_no", "common_cancel"}),
    };
    std::vector<std::string> months;
    // The numbers carry no leading zero: the keys run from dc_month_1 to dc_month_12.
    for (int m = 1; m <= 12; ++m) months.push_back("dc_month_" + std::to_string(m));
    // The prefix ends in a slash because the entries append the rest directly, giving
    // ".../DailyCard/Date" and ".../DailyCard/BtnPlay/Label".
    const std::string card = "mainNode/Views/HomeView/centerRoot/otherRoot/DailyCard/";
    for (const CodeLabel& l : {
             label("ui/dailychallenge/DailyChallengeTab.json", "MonthLabel", months, "{0} {1}", {"2027"}),
             label("ui/dailychallenge/DailyChallengeTab.json", "BtnStart/Label", {"common_play", "common_completed"}),
             label("ui/home/HomePage.json", card + "Date", months, "{0} {1}", {"30"}),
             label("ui/home/HomePage.json", card + "BtnPlay/Label", {"common_play", "common_continue"}),
             label("ui/dailychallenge/DailyChallengeAchievement.json", "Prefabs/TrophyRow/content/Item0/Month", months),
             label("ui/dailychallenge/DailyChallengeAchievement.json", "Prefabs/CardRow/content/Item0/Name",
                   {"christmas", "summer_beach", "oktoberfest"}),
         })
        out.push_back(l);
    // The endless run's figures, at their longest: a stage and a score far into a run.
    const std::string stage = "{1}", score = "{1}";
    // Here the wording stands before the figure, so both share the box. The entries that use
    // `stage` or `score` leave {0} out, and there the figure alone is drawn.
    out.push_back(label("ui/game/EndlessContinuePopup.json", "Panel/Stage", {"main_stage"}, "{0} {1}", {"9999"}));
    out.push_back(label("board/MathView.json", "GameView/MathView/Header/EndlessTitleNode/Value", {"main_stage"}, stage, {"9999"}));
    out.push_back(label("board/MathView.json", "GameView/MathView/Header/EndlessNode/Score/Value", {"endless_score"}, score, {"999990"}));
    for (const char* popup : {"ui/game/EndlessStageCompletePop.json", "ui/game/EndlessFailedPop.json"}) {
        out.push_back(label(popup, "Panel/Stage/Value", {"main_stage"}, stage, {"9999"}));
        out.push_back(label(popup, "Panel/Score/Value", {"endless_score"}, score, {"999990"}));
    }
    // Gives four labels: a stage and a score under Panel/This, and the same pair under Panel/Best.
    // The std::string is needed because two character pointers cannot be joined with +.
    for (const char* part : {"This", "Best"}) {
        out.push_back(label("ui/game/EndlessCompletePop.json", std::string("Panel/") + part + "/Stage/Value", {"main_stage"}, stage, {"9999"}));
        out.push_back(label("ui/game/EndlessCompletePop.json", std::string("Panel/") + part + "/Score/Value", {"endless_score"}, score, {"999990"}));
    }
    for (const char* screen : {"ui/game/LevelComplete.json", "ui/activity/PostCardLevelComplete.json",
                               "ui/dailychallenge/DailyChallengeComplete.json"})
        out.push_back(label(screen, "Screen/Content/Root/ContentRoot/TopNode/DifficultyCard/Value", difficulties));
    return out;
}

// The parameter of one test. PrintTo words it for failure messages and caseName turns it into the
// test's name.
struct FitCase {
    std::string language;
    FitScreen screen;
};

// GoogleTest finds this function through the namespace of FitCase, so the two must stay in the
// same one. Otherwise a failing case is printed as raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.language << " at " << c.screen.width << "x" << c.screen.height;
}

// GoogleTest accepts letters, digits and underscores in such a name and wants no two alike, hence
// "_" and "x" as joints, as in "_1080x1920". A language code with a hyphen would be refused.
std::string caseName(const ::testing::TestParamInfo<FitCase>& info) {
    return info.param.language + "_" + std::to_string(info.param.screen.width) + "x" +
           std::to_string(info.param.screen.height);
}

// Pairs each language code with both screens. GoogleTest calls this while it registers the tests,
// before a test body has run, so the list cannot rely on the data path that the test sets.
std::vector<FitCase> allCases() {
    std::vector<FitCase> out;
    for (FitScreen s : {FitScreen{1080, 1920}, FitScreen{1536, 2048}})
        for (const auto& code : textTableLanguageCodes()) out.push_back({code, s});
    return out;
}

class LabelFit : public ::testing::TestWithParam<FitCase> {};

} // namespace

// Checks one language at one screen in two passes, first over the game's layouts and then over the
// activity's, with the same fonts, components and input object.
TEST_P(LabelFit, EveryLayoutLabelFitsItsBox) {
    ResUtil::setDataPath(SUMLACE_DATA_DIR);
    FontRegistry fonts;
    // Without both chains the widths measured below would mean nothing, so the test stops here
    // instead of reporting false overflows.
    ASSERT_EQ(PackedContent::registerFonts(fonts), 2) << "the font pack gives both chains";
    TextEngine engine(fonts);
    PackedContent::registerClipSets();
    ComponentRegistry registry;
    app::registerAllComponents(registry);
    registerAdComponents(registry);
    registerPurchaseSheetComponents(registry);

    // The input holds plain pointers to the registry and the engine. Both are declared before it
    // and so outlive it.
    LabelFitInput in;
    in.registry = &registry;
    in.text = &engine;
    in.layoutFolder = std::string(SUMLACE_SOURCE_DIR) + "/assets/layouts";
    in.textFolder = std::string(SUMLACE_SOURCE_DIR) + "/assets/text";
    in.languages = {GetParam().language};
    in.tables = {"locale", "activity"}; // the event names come from their own table
    in.codeLabels = codeLabels();
    const LabelFitResult r = checkLabelFit(in, GetParam().screen);
    // Errors and overflows are added as failures that do not stop the test, so one run lists all
    // that the check reports.
    for (const auto& e : r.errors) ADD_FAILURE() << e;
    for (const auto& p : r.overflows) ADD_FAILURE() << p.describe();
    // A pass that finds no layouts also finds no overflow. This floor makes such a pass fail: at
    // least 101 labels must have been measured.
    EXPECT_GT(r.measured, 100);

    // The sample activity's layouts, and the labels its screens set from code.
    in.layoutFolder = std::string(SUMLACE_SOURCE_DIR) + "/assets/content/activity";
    // Replaces the game's list, whose paths belong to the folder used before. The registry,
    // engine, text folder, language and tables carry over from the first pass.
    in.codeLabels = {
        label("Christmas/PostCardMain.json", "Root/PlayButton/Label", {"postcard_active", "common_play", "postcard_next"}),
        label("Christmas/PostCardMain.json", "Root/Badge/Value", {}, "{0}/{1}", {"144", "144"}),
        label("Christmas/PostCardUnlock.json", "Panel/Count/Value", {}, "+{0}", {"100"}),
        label("Christmas/PostCardMain.json", "Root/Top/Title", {"christmas"}),
        label("Christmas/PostCardStart.json", "Panel/Banner/Name", {"christmas"}),
        label("Christmas/ActivityHomeItem.json", "Info/Name", {"christmas"}),
    };

    const LabelFitResult a = checkLabelFit(in, GetParam().screen);
    for (const auto& e : a.errors) ADD_FAILURE() << e;
    for (const auto& p : a.overflows) ADD_FAILURE() << p.describe();
    // The activity has far fewer labels, so the floor against an empty pass is lower here.
    EXPECT_GT(a.measured, 10);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LabelFit, ::testing::ValuesIn(allCases()), caseName);

// Best fit may shrink a label for a long wording, but never below three quarters of its size:
// a wording that needs more is made shorter instead.
TEST(LabelFitRange, BestFitKeepsEveryLabelAtThreeQuartersOfItsSizeOrMore) {
    // Counts the labels that have a best-fit range, so that the test cannot pass by finding none.
    int ranged = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(SUMLACE_SOURCE_DIR) + "/assets/layouts")) {
        if (entry.path().extension() != ".json") continue;
        const auto text = files::readText(entry.path());
        ASSERT_TRUE(text) << entry.path();
        // With exceptions off, a text that does not parse gives a value that is no object, and
        // walk returns from it at once.
        const Json doc = Json::parse(*text, nullptr, false);
        // A std::function, since the lambda has to call itself by name. The path it builds appears
        // in failure messages, with "?" for a node without a name.
        std::function<void(const Json&, const std::string&)> walk = [&](const Json& n, const std::string& path) {
            if (!n.is_object()) return;
            const std::string here = path + "/" + n.value("name", std::string("?"));
            if (n.contains("components") && n["components"].is_array())
                for (const Json& c : n["components"])
                    if (c.is_object() && c.value("type", "") == "Text" && c.contains("bestFit") && c["bestFit"].is_array()) {
                        ++ranged;
                        // A label that gives no font size of its own is measured against the
                        // second number of its range.
                        const int size = c.value("fontSize", c["bestFit"][1].get<int>());
                        // Multiplying both sides keeps the comparison in whole numbers. For size
                        // 40 the lower bound must be 30: 30 * 4 = 120 meets 40 * 3 = 120, while 29
                        // * 4 = 116 fails.
                        EXPECT_GE(c["bestFit"][0].get<int>() * 4, size * 3) << entry.path().filename() << " " << here;
                    }
            if (n.contains("children") && n["children"].is_array())
                for (const Json& ch : n["children"]) walk(ch, here);
        };
        // A layout may wrap its tree in "root" or be the tree itself; both forms are walked.
        walk(doc.contains("root") ? doc["root"] : doc, "");
    }
    EXPECT_GT(ranged, 10);
}
