#pragma once
// The daily-challenge result screen: fireworks, the day's completion text, the play time and
// difficulty, and one way on: home to the daily tab, where the hole opens round the coin and
// the coin flies onto the day's cell before the calendar redraws.
#include <array>
#include <string>

#include "modes/result/LevelResultBase.h"

namespace sl {

class DailyChallengeCompleteController : public LevelResultBase {
public:
    Ref<Text> tipLabel;
    Ref<Node> coinAnimNode;

    // dateTime: the challenge's day as a timestamp (milliseconds since 1970, UTC).
    static DailyChallengeCompleteController* createAndPopup(BoardScreenRef gameController,
                                                            MathController* mathController, int64_t dateTime,
                                                            int difficult, int time);

    void Open(const UIArgs& args) override;
    void onClickMain();

    Vec2 targetCenter() const { return _targetCenter; }
    std::string typeName() const override { return "DailyChallengeCompleteController"; }

    // "{month name} {day}" for the completion text.
    static std::string dayText(int64_t dateTime);

private:
    void findHoleCenter();

    int64_t _dateTime = 0;
    std::array<Vec3, 4> corners{};
    Vec2 _targetCenter;
};

} // namespace sl
