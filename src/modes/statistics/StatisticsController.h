#pragma once
// The statistics tab of the main page: three panes (classic, daily challenge, endless) behind a
// tab bar, a difficulty bar on the classic pane and reset buttons for the classic and endless
// numbers. Its references are wired in its layout; the tab and difficulty chosen last for the
// life of the component.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace sl {

class ComponentRegistry;

class StatisticsController : public ComponentOf<StatisticsController> {
public:
    std::vector<Ref<Node>> contentNodeList;
    std::vector<Ref<Text>> tabLabels;
    Ref<Node> cursorNode;
    std::vector<Ref<Text>> classicTabLabels;
    Ref<Node> classicCursorNode;
    Ref<Node> tabBack;

    Ref<Text> classicGameEnterLabel, classicGameWinLabel, classicGameRateLabel, classicFastTimeLabel,
        classicAverageTimeLabel;
    Ref<Text> trophyLabel, dailyGameEnterLabel, dailyGameWinLabel, dailyGameWinRateLabel, dailyGameWinNoErrorLabel,
        dailyFastTimeLabel, dailyAverageTimeLabel, dailyBestStreakLabel, dailyCurStreakLabel;
    Ref<Text> endlessGameEnterLabel, endlessMaxLevelLabel, endlessCurLevelLabel, endlessMaxScoreLabel,
        endlessCurScoreLabel;

    std::string typeName() const override { return "StatisticsController"; }
    void start() override;

    void refreshUI();

    void onClickTab1() { selectTab(0); }
    void onClickTab2() { selectTab(1); }
    void onClickTab3() { selectTab(2); }
    void onClickDifficult1() { selectDifficult(1); }
    void onClickDifficult2() { selectDifficult(2); }
    void onClickDifficult3() { selectDifficult(3); }
    void onClickDifficult4() { selectDifficult(4); }
    void onClickRestClassic();
    void onClickResetEndless();

    int tabIndex() const { return _tabIndex; }
    int classicDifficult() const { return _classicDifficult; }
    // The pane height for an interface height and the top (negative) and bottom safe-area offsets.
    static float paneHeight(float screenHeight, float topOffset, float bottomOffset, bool pad);

private:
    void selectTab(int index);
    void selectDifficult(int difficult);
    void placeTabs(bool anim);
    void placeClassicTab(bool anim);
    void adaptLayout();
    void refreshClassic();
    void refreshDaily();
    void refreshEndless();

    int _tabIndex = 0;
    int _classicDifficult = 1;
    bool _laidOut = false;
};

void registerStatisticsComponents(ComponentRegistry& registry);

} // namespace sl
