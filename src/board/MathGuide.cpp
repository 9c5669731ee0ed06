// The first-run tutorial: a fixed 7 x 7 board on which three guide steps teach a tap on a
// blank, a tap on a tray number and a drag; solving it or skipping ends it with the
// how-to-play popup over the first classic game, paused until the popup is gone.
//
// Every delayed step checks that the tutorial it belongs to is still on (a skip may have
// ended it meanwhile), and the end runs once however solving and skipping interleave. What the
// tutorial records and what follows it (the popup, the first classic game) is its mode's.
#include "board/MathController.h"
#include "rules/BoardPuzzle.h"
#include "rules/CellCode.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/guide/GuideUtil.h"
#include "foundation/ui/guide/UIGuider.h"
#include "platform/anim/Timers.h"

#include <algorithm>
#include <vector>

namespace sl {

namespace {

constexpr int kSide = 7;
// 0 no cell; above 100 a blank whose answer is the value minus 100; else a cell value code. The
// tray holds the blanks' answers in reading order: 3, then 10.
constexpr int kBoard[kSide][kSide] = {
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 2, 0, 0, 0},
    {0, 0, 0, cellcode::Plus, 0, 0, 0},
    {0, 7, cellcode::Plus, 103, cellcode::Equal, 110, 0},
    {0, 0, 0, cellcode::Equal, 0, 0, 0},
    {0, 0, 0, 5, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
};
constexpr float kMaskInset = 150.f;

LevelBoard tutorialPuzzle() {
    std::vector<std::vector<LevelBoard::Cell>> cells(kSide, std::vector<LevelBoard::Cell>(kSide));
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            if (const int v = kBoard[r][c]; v > 100) cells[r][c] = {v - 100, true};
            else cells[r][c] = {v, false};
    return levelboard::fromCells(std::move(cells));
}

// The guide's text box sits on the board's frame, the skip bar above it; the box is the
// label's frame.
Node* guideBox(const Ref<Text>& label) { return label ? label->node()->parent() : nullptr; }

// The rectangle mask's image, which the tutorial draws inset from the screen's edges.
Node* rectMaskImage() {
    if (!UIManager::InstanceExists()) return nullptr;
    GuideMaskController* mask = UIGuider::Instance().GetOrCreateMaskGuide();
    if (!mask || !mask->rectMask || !mask->rectMask->maskImage) return nullptr;
    return mask->rectMask->maskImage->node();
}

void insetRectMask(float inset) {
    if (Node* n = rectMaskImage()) {
        n->setOffsetMax({-inset, -inset});
        n->setOffsetMin({inset, inset});
    }
}

} // namespace

void MathController::setGuideParts(bool guide) {
    if (guide && guideView) {
        // The board's layout carries no text keys: the guide bar's words follow the language here.
        if (Node* n = guideView->find("TopCover/Title"))
            if (auto* t = n->getComponent<Text>()) t->setText(LocaleManager::L(EnumTextKey::common_howtoplay));
        if (Node* n = guideView->find("TopCover/SkipButton/Label"))
            if (auto* t = n->getComponent<Text>()) t->setText(LocaleManager::L(EnumTextKey::guide_button_skip));
    }
    if (mathTop) mathTop->setActive(!guide);
    if (optionTop) optionTop->setActive(!guide);
    if (guideView) guideView->setActive(guide);
    if (Node* box = guideBox(guideLabel)) box->setActive(guide);
}

// On a tablet the cells are large for the board's panel and the top of the column can reach
// under the guide's text box; the tutorial's cells then move down into the room below them.
void MathController::keepGuideTextClear() {
    Node* box = guideBox(guideLabel);
    Node* content = mathContent.get();
    if (!box || !content) return;
    constexpr float kMargin = 12.f;
    auto localY = [content](Vec3 world) { return content->inverseTransformPoint(world).y; };
    float top = -1e9f, bottom = 1e9f;
    std::vector<Node*> cells;
    for (int r = 0; r < _matrixLength; ++r)
        for (int c = 0; c < _matrixLength; ++c)
            if (GridItem* item = cellAt(r, c)) {
                Node* n = item->rootNode ? item->rootNode.get() : item->node();
                const auto corners = n->worldCorners();
                top = std::max(top, localY(corners[1]));
                bottom = std::min(bottom, localY(corners[0]));
                cells.push_back(item->node());
            }
    if (cells.empty()) return;
    const float need = top + kMargin - localY(box->worldCorners()[0]);
    const float room = bottom - localY(content->worldCorners()[0]) - kMargin;
    const float shift = std::min(need, std::max(room, 0.f));
    if (shift <= 0) return;
    for (Node* n : cells) n->setAnchoredPosition(n->anchoredPosition() - Vec2{0, shift});
}

void MathController::showGuideText(const std::string& text) {
    if (guideView) guideView->setActive(true);
    if (Node* box = guideBox(guideLabel)) box->setActive(true);
    if (guideLabel) guideLabel->setText(text);
}

void MathController::showGuideBoard() {
    node()->setActive(true);
    if (screenImage) screenImage->node()->setActive(false);
    _matrixLength = kSide;
    _difficult = 0;
    init();
    _gameKey.clear();
    ++_guideRun;
    setGuideParts(true);

    _flipRowCol = false;
    buildViews(board::newBoardState(tutorialPuzzle()));
    _tray = board::TrayLayout{};
    _tray.padding = 20;
    _tray.side = 120;
    _tray.rows = 1;
    _tray.cols = 2;
    for (size_t i = 0; i < _optionList.size(); ++i)
        if (GridItem* t = _optionList[i].get()) {
            _state.setSlot(static_cast<int>(i), static_cast<int>(i));
            t->setOptionInfo(static_cast<int>(i), _tray.padding, _tray.side, _tray.rows, _tray.cols, false);
        }
    _mathInfo = MathInfo();
    _hasMathInfo = false;
    keepGuideTextClear();

    guideStep1();
}

void MathController::guideStep1() {
    _guideStep = 1;
    showGuideText(LocaleManager::L(EnumTextKey::guide_desc1));
    const int run = _guideRun;
    Ref<MathController> self(this);
    Timers::after(this, 0.1f, [self, run] {
        if (!self || !self->guideStillOn(run) || self->_guideStep != 1 || !UIManager::InstanceExists()) return;
        GridItem* blank = self->cellAt(3, 3);
        if (!blank) return;
        Ref<GridItem> blankRef(blank);
        UIGuider::Instance().GuideRect(
            blank->rootNode ? blank->rootNode.get() : blank->node(),
            [self, run, blankRef] {
                if (!self || !self->guideStillOn(run) || !blankRef) return;
                // A tap on the blank before the mask came may have chosen it already.
                if (self->getSelectGrid() != blankRef.get()) blankRef->onClick();
                else self->playSound("number_click");
                self->guideStep2();
            },
            true, false, {0, 0}, true, true);
        insetRectMask(kMaskInset);
    });
}

void MathController::guideStep2() {
    _guideStep = 2;
    showGuideText(LocaleManager::L(EnumTextKey::guide_desc2));
    GridItem* tile = _optionList.empty() ? nullptr : _optionList[0].get();
    if (!tile || !UIManager::InstanceExists()) return;
    const int run = _guideRun;
    Ref<MathController> self(this);
    Ref<GridItem> tileRef(tile);
    UIGuider::Instance().GuideRect(
        tile->rootNode ? tile->rootNode.get() : tile->node(),
        [self, run, tileRef] {
            if (!self || !self->guideStillOn(run) || !tileRef) return;
            if (!self->getSelectGrid()) self->_state.setSelected(3, 3);
            self->flyGo = tileRef;
            self->flyToSelectGrid(false);
            self->guideStep3();
        },
        true, false, {0, 0}, true, true);
    insetRectMask(kMaskInset);
}

void MathController::guideStep3() {
    _guideStep = 3;
    showGuideText(LocaleManager::L(EnumTextKey::guide_desc3));
    const int run = _guideRun;
    Ref<MathController> self(this);
    Timers::after(this, 0.5f, [self, run] {
        if (!self || !self->guideStillOn(run) || self->_guideStep != 3 || !UIManager::InstanceExists()) return;
        GridItem* tile = self->_optionList.size() > 1 ? self->_optionList[1].get() : nullptr;
        GridItem* blank = self->cellAt(3, 5);
        if (!tile || !blank) return;
        if (GuideArrowController* arrow = UIGuider::Instance().GetOrCreateArrowGuide())
            arrow->ShowDrag(tile->node(), blank->node(), 1.f, false);
    });
}

void MathController::guideSolved() {
    const int run = _guideRun;
    Ref<MathController> self(this);
    Timers::after(this, 0.2f, [self, run] {
        if (self && self->guideStillOn(run)) self->showHowToPlay();
    });
}

void MathController::onClickSkip() {
    if (isGuide()) showHowToPlay();
}

void MathController::endGuide() {
    _guideStep = 0;
    setGuideParts(false);
    _matrixLength = 11;
}

void MathController::showHowToPlay() {
    // Solving and skipping may both get here; the tutorial ends once.
    if (!isGuide()) return;
    UIGuider::Instance().Hide();
    if (Node* n = rectMaskImage()) {
        n->setOffsetMax({0, 0});
        n->setOffsetMin({0, 0});
    }
    GuideUtil::SetGuideFinished(GuideStep::GuideStart);
    std::shared_ptr<GameMode> tutorial = _mode;
    tutorial->finishTutorial(*this);
}

} // namespace sl
