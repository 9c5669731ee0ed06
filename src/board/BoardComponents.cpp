/*
 * Describes the board's two components, GridItem and MathController, to the layout registry by
 * pairing text names with member pointers. Through these pairs a layout can refer to a component's
 * fields and click handlers by name. registerAllComponents calls this together with the other
 * libraries' registrations, and that has to happen before GameScene::build creates nodes from a
 * layout.
 */
#include "board/BoardComponents.h"

#include "board/GridItem.h"
#include "board/MathController.h"

namespace sl {

void registerBoardComponents(ComponentRegistry& reg) {
    // The calls chain on what add returns, so the entries up to the semicolon belong to GridItem.
    // The compiler checks the member pointer but not the string beside it: a mistyped name still
    // compiles. Odd spellings such as gridUnknow are therefore part of the name a layout has to
    // use, and renaming the C++ member does not call for a new string.
    reg.add<GridItem>()
        .field("gridWhite", &GridItem::gridWhite)
        .field("gridFinish", &GridItem::gridFinish, true)
        .field("gridKnow", &GridItem::gridKnow, true)
        .field("gridUnknow", &GridItem::gridUnknow, true)
        .field("gridError", &GridItem::gridError, true)
        .field("selectNode", &GridItem::selectNode)
        .field("shadow", &GridItem::shadow)
        .field("numberLabel", &GridItem::numberLabel, true)
        .field("button", &GridItem::button, true)
        .field("rootNode", &GridItem::rootNode, true)
        .field("contentNode", &GridItem::contentNode, true)
        .method("onClick", &GridItem::onClick);

    // GameScene::build looks for this component on the node made from the MathView layout and
    // gives up when it is not there, so the game scene depends on this registration. Fields and
    // methods may be mixed in the chain, as they are here. onClickHint is more than a layout
    // handler: the "won" start state also calls it directly from a timer, so a change to it
    // affects both.
    reg.add<MathController>()
        .field("gameView", &MathController::gameView)
        .field("mathView", &MathController::mathView)
        .field("optionsView", &MathController::optionsView)
        .field("topImage", &MathController::topImage)
        .field("mathContent", &MathController::mathContent, true)
        .field("optionsContent", &MathController::optionsContent, true)
        .field("gameLayout", &MathController::gameLayout)
        .field("selectImage", &MathController::selectImage)
        .field("buttonList", &MathController::buttonList)
        .field("pauseIcon", &MathController::pauseIcon)
        .field("pauseButton", &MathController::pauseButton)
        .field("resumeButton", &MathController::resumeButton)
        .field("timeLabel", &MathController::timeLabel)
        .field("timeView", &MathController::timeView)
        .field("difficultLabel", &MathController::difficultLabel)
        .field("mistakeLabel", &MathController::mistakeLabel)
        .field("hintLabel", &MathController::hintLabel)
        .field("endlessNode", &MathController::endlessNode)
        .field("endlessTitleNode", &MathController::endlessTitleNode)
        .field("endlessSubmitBtn", &MathController::endlessSubmitBtn)
        .field("lifeList", &MathController::lifeList)
        .field("endlessStageLabel", &MathController::endlessStageLabel)
        .field("endlessScoreLabel", &MathController::endlessScoreLabel)
        .method("onClickEndlessSubmit", &MathController::onClickEndlessSubmit)
        .field("bottomBar", &MathController::bottomBar)
        .method("onClickSort", &MathController::onClickSort)
        .method("onClickPause", &MathController::onClickPause)
        .method("onClickResume", &MathController::onClickResume)
        .method("onClickRetry", &MathController::onClickRetry)
        .field("hintButton", &MathController::hintButton)
        .field("hintNode", &MathController::hintNode)
        .field("adNode", &MathController::adNode)
        .field("guideView", &MathController::guideView)
        .field("guideLabel", &MathController::guideLabel)
        .field("mathTop", &MathController::mathTop)
        .field("optionTop", &MathController::optionTop)
        .method("onClickHint", &MathController::onClickHint)
        .method("onClickSkip", &MathController::onClickSkip)
        .method("onClickBack", &MathController::onClickBack)
        .method("onClickSetting", &MathController::onClickSetting)
        .field("themeNode", &MathController::themeNode)
        .method("onClickTheme", &MathController::onClickTheme);
}

} // namespace sl
