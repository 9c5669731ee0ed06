#pragma once
// One day cell of the daily calendar: its number, selection ring, finished mark and progress
// fill, painted for its theme; a day after today shows only its number, in the future colour,
// and ignores taps.
#include <string>

#include "foundation/look/ThemeManager.h"
#include "platform/core/Clock.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl {

class ComponentRegistry;
class DailyChallengeController;

class DailyChallengeItemController : public ComponentOf<DailyChallengeItemController> {
public:
    Ref<Text> dateLabel;
    Ref<Node> content;
    Ref<Node> selectImage, passedDayImage, progressNode;
    Ref<Image> progressImage;

    std::string typeName() const override { return "DailyChallengeItemController"; }

    static Color normalColor(Theme theme);
    static Color futureColor(Theme theme);

    void setup(int index, DailyChallengeController* controller, Theme theme);
    void init(int index, DailyChallengeController* controller);
    void refreshUI(const CivilTime& monthFirst, int firstDayOfWeek, int totalDays, const CivilTime& recommendDate);
    void setToday(bool selected);
    void onThemeChange(Theme theme);
    void onClick();

    std::string getDateFormat() const;
    const CivilTime& getDate() const { return _dateTime; }
    bool futureFlag() const { return _futureFlag; }
    bool selected() const { return _selectDay; }
    bool shown() const { return content && content->activeSelf(); }
    int index() const { return _index; }

private:
    void paintLabel(const Color& c);

    Ref<DailyChallengeController> _controller;
    int _index = 0;
    CivilTime _dateTime;
    bool _futureFlag = false;
    Theme _theme = Theme::LightMode;
    bool _selectDay = false;
};

void registerDailyChallengeItem(ComponentRegistry& registry);

} // namespace sl
