#pragma once
// The trophy popup: on its daily tab a trophy per month of the daily challenge from June 2023 to
// this month, in year blocks, newest first; on its activity tab every completed post card by
// year, newest first, with its banner. The banners it has shown stay in its cache until it goes.
//
// Lifetime: one per opening; its cached banners' atlases are dropped when it is destroyed.
#include <map>
#include <string>

#include "foundation/ui/UIPopupBase.h"
#include "platform/core/Clock.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace sl {

class ComponentRegistry;

class DailyChallengeAchievementController : public UIPopupBase {
public:
    Ref<ScrollView> scrollView, scrollView2;
    Ref<Node> achievementRowPrefab, yearPrefab, activityRowPrefab;
    Ref<Text> dailyLabel, activityLabel;
    Ref<Node> cursorNode, bgNode;
    float itemsHeight = 500.f, spacing = 0.f, bottomHeight = 0.f, topViewHeight = 220.f;
    int rowItem = 3;
    float activityRowHeight = 370.f;

    static DailyChallengeAchievementController* createAndPopup();

    void Open(const UIArgs& args) override;
    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "DailyChallengeAchievementController"; }

    void onClickDaily();
    void onClickActivity();
    void onClose() { Close(); }

    Sprite getTexture(const std::string& path) const;
    void setTexture(const std::string& path, const Sprite& sprite);
    // The atlas name a cached banner is drawn from.
    static std::string bannerAtlasName(const std::string& path) { return "banner:" + path; }

    int tabIndex() const { return _tabIndex; }
    int viewHeight() const { return _viewHeight; }
    size_t cachedTextures() const { return textureDic.size(); }

private:
    void buildDaily();
    float createYearView(const CivilTime& startDate, const CivilTime& endDate);
    void buildActivity();
    void refreshTab(bool anim);
    void clearTextures();

    int _tabIndex = 0;
    std::map<std::string, Sprite> textureDic;
    int _viewHeight = 0;
};

void registerDailyChallengeAchievement(ComponentRegistry& registry);

} // namespace sl
