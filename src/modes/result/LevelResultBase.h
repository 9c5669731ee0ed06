#pragma once
// What the three level result screens share: the fields their layouts bind, the opening
// (sound, layout adaptation, fade-in, fireworks, the turning light, time and difficulty, the
// small copy of the solved board), the button gate and the see-through background whose hole
// opens when the player leaves.
//
// Lifetime: a screen lives from its opening to the end of its leaving sequence; its timers and
// tweens are owned by it or by its nodes and die with it.
#include <string>

#include "board/IBoardScreen.h"
#include "foundation/ui/UIPopupBase.h"
#include "modes/result/ResultItemMap.h"
#include "platform/anim/Sequence.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl {

class MathController;

class LevelResultBase : public UIPopupBase {
public:
    static constexpr const char* Placement = "complete_click_main";
    static constexpr float FadeInTime = 0.2f;
    static constexpr float InterstitialDelay = 1.f;
    static constexpr float HoleRadius = 1500.f;

    Ref<CanvasGroup> canvasGroup, rootCanvasGroup;
    Ref<Image> lightImage, backgroundImage;
    Ref<Text> timeLabel, difficultLabel;
    Ref<Node> contentNode, contentRoot, topNode, bottomNode, rootNode;

    // A button press is taken: none while an animation runs or once the screen is leaving.
    bool acceptPress();
    bool animFlag() const { return _animFlag; }
    bool leaving() const { return onceFlag; }
    float slider() const;
    Vec2 holeCenter() const;

    std::string typeName() const override { return "LevelResultBase"; }

    // The layout adaptation of a screen: contentRoot's bottom and top offsets (NaN keeps one)
    // and the shifts of topNode and bottomNode, per screen shape.
    struct Adaptation {
        float bottom, top, topShift, bottomShift;
    };
    struct AdaptationTable {
        Adaptation longScreen, pad, other;
    };

protected:
    bool onceFlag = false;
    bool _animFlag = false;
    BoardScreenRef _gameController; // the screen the board came from
    Ref<MathController> _mathController;

    // Dimming 0 and the back key refused, then the base opening.
    void openScreen(const UIArgs& args);
    void adaptLayout(const AdaptationTable& table);
    // _animFlag for FadeInTime while the screen fades from 0.4 to 1; at its end the flag
    // falls back to what keepBlocked() says.
    void fadeIn();
    virtual bool keepBlocked() const { return false; }
    void celebrate();
    void showTimeAndDifficulty(int seconds, int difficult);
    void buildResultBoard(const ResultItemMap& itemMap, bool flip);
    // The opening shared by the screens that show the won board: arguments (main screen, board,
    // board copy, difficulty, seconds), the finish sound, layout, fade, fireworks, figures, board.
    void openWithBoard(const UIArgs& args, const AdaptationTable& table, bool flip);
    void requestInterstitialLater();
    void setSlider(float radius);
    void setHoleCenter(Vec2 canvasPoint);
    // The hole opening linearly to its full radius in 0.5 s.
    TweenHandle openHole();
    // rootCanvasGroup to 0 in 0.5 s, then a pause of 0.3 s.
    Sequence fadeOutContent();
    IBoardScreen* gameController() const { return _gameController.get(); }
};

} // namespace sl
