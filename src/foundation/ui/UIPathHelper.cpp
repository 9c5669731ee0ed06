/*
 * Maps a controller class name to the path of its layout. Most rows are generated from folder
 * groups by swapping the class name's ending for the group's suffix; the irregular ones are
 * written out by hand. The table is held by the current AppContext, so setUIPath and
 * resetToDefaults change it for that context.
 */
#include "foundation/ui/UIPathHelper.h"

#include <initializer_list>
#include <utility>

#include "platform/core/AppContext.h"

namespace sl {

namespace {

// Class name without "Controller", plus the suffix.
std::string layoutName(std::string_view className, std::string_view suffix) {
    // NoAdController with the suffix Pop becomes NoAdPop. A name without the ending is kept whole
    // and only gets the suffix.
    std::string name(className);
    constexpr std::string_view tail = "Controller";
    if (name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
        name.erase(name.size() - tail.size());
    name += suffix;
    return name;
}

// The three lists differ only in the suffix their layouts carry: none, Pop or Popup.
struct FolderRows {
    const char* folder;
    std::initializer_list<const char*> plain, pop, popup;
};

std::unordered_map<std::string, std::string> defaults() {
    // An initializer_list does not own its elements; their arrays live as long as this static
    // does.
    static const FolderRows rows[] = {
        {"Game",
         {"PausedController", "TipsController", "LevelCompleteController", "LevelVictoryController",
          "ReviveTipsController", "RemoveAdsController"},
         {"NoAdController", "NoticeController", "RetryConfirmController", "FailedController",
          "EndlessFailedController", "EndlessSubmitController", "EndlessStageCompleteController",
          "EndlessCompleteController", "ConfirmController"},
         {"StoreRewardController", "TutorialController", "GameSelectController", "EndlessContinueController",
          "EndlessDesController", "LikeusController", "LikeusRewardController"}},
        {"Guide",
         {"GuideDialogController", "GuideArrowController", "GuideMaskController", "GuideMaskWithTipController",
          "GuideDialog2Controller"},
         {},
         {}},
        {"DailyChallenge",
         {"DailyChallengeCompleteController", "DailyChallengeInfoController", "DailyChallengeAchievementController"},
         {},
         {}},
        {"Tips", {"CoinFlyEffectController", "ItemFlyEffectController"}, {}, {}},
        {"Setting", {"SettingController"}, {}, {}},
        {"Rateus", {"RateusController"}, {}, {}},
        {"Activity", {"PostCardLevelCompleteController"}, {}, {}},
        {"Share", {}, {"ShareController"}, {}},
        {"Loading", {}, {"LoadingController"}, {}},
    };
    std::unordered_map<std::string, std::string> t;
    for (const auto& r : rows) {
        const std::string prefix = std::string("UI/") + r.folder + "/";
        for (const char* c : r.plain) t[c] = prefix + layoutName(c, "");
        // NoticeController in the Game folder becomes UI/Game/NoticePop.
        for (const char* c : r.pop) t[c] = prefix + layoutName(c, "Pop");
        for (const char* c : r.popup) t[c] = prefix + layoutName(c, "Popup");
    }
    // Names the rule cannot produce: TipController in the Tips folder would give UI/Tips/Tip, but
    // its layout is UI/Tips/Tips.
    static const std::pair<const char*, const char*> others[] = {
        {"NoNetWorkController", "UI/Game/NoNetworkPop"},
        {"GDPRPopController", "UI/Game/GDPRPopup"},
        {"GuideStepPopController", "UI/Game/GuideStepPop"},
        {"HintPackController", "UI/Game/StoreHintPopup"},
        {"ChangeThemeTipController", "UI/Game/ThemePop"},
        {"LocalePopupController", "UI/Setting/LocalePopup"},
        {"TipController", "UI/Tips/Tips"},
        {"TextTipController", "UI/Tips/CommonTextTip"},
    };
    // Written last, so a row here wins over a generated one for the same class.
    for (const auto& [c, p] : others) t[c] = p;
    return t;
}

} // namespace

namespace {
struct PathTable {
    // A new context starts with the built-in rows, with no separate setup call.
    std::unordered_map<std::string, std::string> paths = defaults();
};
} // namespace

std::unordered_map<std::string, std::string>& UIPathHelper::table() { return AppContext::current().get<PathTable>().paths; }

std::optional<std::string> UIPathHelper::GetUIPath(std::string_view uiCtrlName) {
    auto& t = table();
    auto it = t.find(std::string(uiCtrlName));
    if (it == t.end()) return std::nullopt;
    // Returned as a copy, so a later setUIPath cannot change a path the caller already holds.
    return it->second;
}

void UIPathHelper::setUIPath(std::string_view uiCtrlName, std::string_view path) {
    // The path is read when a screen is opened, so a change affects later openings and not screens
    // already built.
    table()[std::string(uiCtrlName)] = std::string(path);
}

const std::unordered_map<std::string, std::string>& UIPathHelper::uiPathDict() { return table(); }

void UIPathHelper::resetToDefaults() { table() = defaults(); }

} // namespace sl
