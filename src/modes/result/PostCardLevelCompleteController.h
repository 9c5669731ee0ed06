#pragma once
// The post-card level result screen: as the classic one, on the activity's own background in
// the light theme, with one way on: back to the post-card page, which animates the level.
#include <string>

#include "foundation/look/SpriteRef.h"
#include "modes/result/LevelResultBase.h"

namespace sl {

class PostCardLevelCompleteController : public LevelResultBase {
public:
    // background: the activity's sprite "background", or an empty one.
    static PostCardLevelCompleteController* createAndPopup(BoardScreenRef gameController,
                                                           MathController* mergeController,
                                                           const ResultItemMap& itemMap, int difficult, int time,
                                                           const SpriteRef& background);

    void Open(const UIArgs& args) override;
    void onClickBack();

    std::string typeName() const override { return "PostCardLevelCompleteController"; }
};

} // namespace sl
