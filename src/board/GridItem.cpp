/*
 * Draws one number cell in one of three roles: a cell in play (init), a cell of a shown result
 * (initResult) or a tray tile (initOption). Changes of state go through show(), which records a
 * face and a tone; applyLook() then works out the images and colours from those, the values and
 * the current palette. _value is the cell's own number or sign code, while _fillValue is the
 * placed number or the Fixed mark. A tile's slot and use are asked of the MathController, not kept
 * here. Font, sign and theme changes arrive as events once listen() has run.
 */
#include "board/GridItem.h"

#include <cmath>
#include <cstdlib>

#include "board/BoardPalette.h"
#include "board/MathController.h"
#include "rules/CellCode.h"
#include "foundation/content/ResManager.h"
#include "foundation/look/ThemeManager.h"
#include "foundation/ui/UILayoutBridge.h"
#include "platform/anim/Timers.h"
#include "platform/anim/Tweens.h"
#include "platform/core/AppContext.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/layout/LayoutAsset.h"

namespace sl {

namespace {
// The cell layout is bound to the context's component registry, so it lives beside it.
struct CellTemplate {
    std::shared_ptr<const LayoutAsset> layout;
};
// Returned by reference, so setTemplate() and getTemplate() work on the same slot of the current
// context.
std::shared_ptr<const LayoutAsset>& templateSlot() { return AppContext::current().get<CellTemplate>().layout; }
bool slashSign() { return ThemeManager::Instance().getDivisionType() == DivisionType::Slash; }
bool largeFont() { return ThemeManager::Instance().getFontSize() == FontSize::Large; }
void setShown(const Ref<Image>& img, bool on) {
    // Switches the whole node, children included, and accepts a layout that lacks this image.
    if (img) img->node()->setActive(on);
}
} // namespace

// These three read the current palette at each call, so a colour kept by the caller goes stale
// when the theme changes.
Color GridItem::finishColor() { return BoardPalette::current().finishText; }
Color GridItem::normalColor() { return BoardPalette::current().number; }
Color GridItem::errorColor() { return BoardPalette::current().errorText; }

void GridItem::setTemplate(std::shared_ptr<const LayoutAsset> layout) { templateSlot() = std::move(layout); }
std::shared_ptr<const LayoutAsset> GridItem::getTemplate() { return templateSlot(); }

// A layout set through setTemplate() wins over the ResManager's prefab. The result is null when
// there is no layout, it cannot be built or it holds no GridItem, so callers must check it.
GridItem* GridItem::createGridItem(Node* parent) {
    Node* n = nullptr;
    if (auto t = templateSlot()) {
        n = t->instantiate(parent);
    } else if (auto asset = ResManager::Instance().GridItemPrefab()) {
        std::string error;
        n = instantiateLayout(*asset, parent, &error);
        if (!n) Log::error("[GridItem] cannot build the cell: " + error);
    } else {
        Log::error("[GridItem] no cell layout");
    }
    if (!n) return nullptr;
    GridItem* item = n->getComponent<GridItem>();
    if (!item) {
        Log::error("[GridItem] the cell layout has no GridItem");
        // The node is already under the parent, so it has to be removed before null is returned.
        n->destroy();
    }
    return item;
}

// Expects the touched node exactly two levels below the cell's own node, so moving the button to
// another depth in the layout breaks this lookup. Fewer than two ancestors give null.
GridItem* GridItem::fromTouched(Node* touched) {
    if (!touched || !touched->parent() || !touched->parent()->parent()) return nullptr;
    return touched->parent()->parent()->getComponent<GridItem>();
}

void GridItem::start() { listen(); }

void GridItem::listen() {
    // The flag lets listen() be called before start() does so without registering the handlers
    // twice.
    if (_listening) return;
    _listening = true;
    auto& bus = EventManager::Instance();
    bus.AddListener(EventManager::Keys::FontSizeChange, this, &GridItem::onFontSizeChange);
    bus.AddListener(EventManager::Keys::SignChange, this, &GridItem::onSignChange);
    bus.AddListener(EventManager::Keys::ThemeChange, this, &GridItem::onThemeChange);
}

void GridItem::onDestroy() {
    // The bus may already be gone at shutdown, and a cell that never listened has nothing to
    // remove. The pairs removed below must match those added in listen().
    if (!_listening || !EventManager::InstanceExists()) return;
    auto& bus = EventManager::Instance();
    bus.RemoveListener(EventManager::Keys::FontSizeChange, this, &GridItem::onFontSizeChange);
    bus.RemoveListener(EventManager::Keys::SignChange, this, &GridItem::onSignChange);
    bus.RemoveListener(EventManager::Keys::ThemeChange, this, &GridItem::onThemeChange);
    _listening = false;
}

// --- placing ---

void GridItem::placeOnBoard(int L, int side, bool flip) {
    _sideLength = side;
    if (rootNode) rootNode->setSizeDelta({static_cast<float>(side), static_cast<float>(side)});
    node()->setSizeDelta({static_cast<float>(side), static_cast<float>(side)});
    const int half = L / 2;
    int r = _row, c = _col;
    // Mirrors the board across its diagonal for the position only; _row and _col keep the logical
    // place.
    if (flip) std::swap(r, c);
    const int x = (c - half) * (side - borderWidth);
    const int y = (L - 1 - r - half) * (side - borderWidth);
    node()->setLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    // Three-digit values get the smaller factor so that they fit, and small cells stop at 12: a
    // side of 20 would give 10 and gets 12.
    if (numberLabel) numberLabel->setFontSize(std::max(12, static_cast<int>(side * (std::abs(_value) >= 100 ? 0.42f : 0.5f))));
}

void GridItem::init(MathController* controller, int row, int col, int value, int fillValue, int matrixLength,
                    int sideLength, bool flipRowCol) {
    _row = row;
    _col = col;
    _value = value;
    _fillValue = fillValue;
    _controller = Ref<MathController>(controller);
    _isOption = false;
    node()->setName(format("Grid_{0}_{1}", row, col));
    placeOnBoard(matrixLength, sideLength, flipRowCol);
    // The value fields and _isOption are set by now, as show() reads them through applyLook() to
    // choose the colours.
    std::string text = cellcode::valueText(value, slashSign());
    const bool blank = fillValue != cellcode::Fixed;
    if (blank) {
        // Blanks move to the head of the sibling order, so a child's index says nothing about its
        // row and column.
        node()->setAsFirstSibling();
        // The answer stays in _value; only its text is withheld.
        text.clear();
    }
    if (button) {
        // A blank alone has a live button, and its tag marks it as a cell that can be filled.
        button->node()->setTag(blank ? fillAbleTag : "Untagged");
        button->setEnabled(blank);
        button->setInteractable(blank);
        button->node()->setActive(blank);
    }
    setShown(selectNode, false);
    // A blank starts out empty whatever number fillValue carries; setFillValue() is what displays
    // one.
    show(blank ? Face::Unknow : Face::Know, Tone::Normal);
    setLabel(text);
    refreshFontSize();
}

void GridItem::initResult(int row, int col, int value, int fillValue, int matrixLength, int sideLength,
                          bool flipRowCol, bool hideResult) {
    _row = row;
    _col = col;
    _value = value;
    _fillValue = fillValue;
    placeOnBoard(matrixLength, sideLength, flipRowCol);
    std::string text = cellcode::valueText(value, slashSign());
    const bool blank = fillValue != cellcode::Fixed;
    if (button) {
        button->setInteractable(false);
        button->setEnabled(false);
    }
    // The player's cells can be left empty in the result: a blank with the value 12 shows 12 in
    // the finish colour, or nothing when hideResult is set. Fixed cells keep their text either
    // way.
    if (blank && hideResult) text.clear();
    setShown(selectNode, false);
    show(Face::White, blank ? Tone::Finish : Tone::Normal);
    setLabel(text);
    refreshFontSize();
}

void GridItem::initOption(MathController* controller, int value, const std::string& tag) {
    _value = value;
    _controller = Ref<MathController>(controller);
    _isOption = true;
    // A tile takes the Fixed mark too, so code that tests for fixed board cells must also look at
    // _isOption.
    _fillValue = cellcode::Fixed;
    if (button) {
        // Disabled so that presses reach the board's handlers; the object stays for hit tests.
        button->setInteractable(false);
        button->setEnabled(false);
        button->node()->setTag(tag);
        button->node()->setActive(true);
    }
    setShown(selectNode, false);
    show(Face::Finish, Tone::Finish);
    setLabel(std::to_string(value));
    refreshFontSize();
}

// Slots fill row by row from the top left, with the content's centre as the origin. With 5
// columns, padding 10 and side 90 the step is 100; index 7 is row 1, column 2, so x = (2 - 2.5 +
// 0.5) * 100 = 0 and y is 150 below the top edge. Zero columns put everything in row 0 instead of
// dividing by zero.
Vec3 GridItem::getOptionPos(int index, int padding, int side, int /*totalRow*/, int totalCol) const {
    const float c = static_cast<float>(padding + side);
    const int r = totalCol > 0 ? index / totalCol : 0;
    const int k = index - r * totalCol;
    const float H = _controller ? _controller->_optionsContentHeight : 0.f;
    const float x = (static_cast<float>(k) - static_cast<float>(totalCol) / 2.f + 0.5f) * c;
    const float y = H / 2.f - (static_cast<float>(r) + 0.5f) * c;
    return {x, y, 0};
}

void GridItem::setOptionInfo(int index, int padding, int side, int totalRow, int totalCol, bool anim) {
    node()->setName(format("Option_{0}", index));
    _sideLength = side;
    if (rootNode) rootNode->setSizeDelta({static_cast<float>(side), static_cast<float>(side)});
    node()->setSizeDelta({static_cast<float>(side), static_cast<float>(side)});
    if (numberLabel) numberLabel->setFontSize(std::max(12, static_cast<int>(side * 0.5f)));
    const Vec3 p = getOptionPos(index, padding, side, totalRow, totalCol);
    if (anim) Tweens::moveLocal(node(), p, MathController::kTrayMoveTime);
    else node()->setLocalPosition(p);
}

void GridItem::scalleIn(int row, float waitTime) {
    if (!contentNode) return;
    // Hidden at once, so the cell does not flash at full size during its wait. Row 2 with a wait
    // of 0.1 starts growing after 0.4 s.
    contentNode->setLocalScale({0, 0, 1});
    auto seq = Tweens::sequence(Owner(contentNode.get()));
    seq.appendInterval(waitTime + static_cast<float>(row) * 0.15f);
    seq.append(Tweens::scale(contentNode.get(), Vec3{1, 1, 1}, 0.3f).setEase(Ease::OutBack));
}

void GridItem::flyToOptionView(int padding, int side, int totalRow, int totalCol) {
    node()->setActive(true);
    // Last among its siblings, the tile is drawn over the others while it flies.
    node()->setAsLastSibling();
    // A move still under way would pull the tile towards its old target.
    Tweens::kill(node());
    Tweens::moveLocal(node(), getOptionPos(getOptionIndex(), padding, side, totalRow, totalCol), MathController::kFlyTime)
        .setEase(Ease::Linear);
    if (_controller) _controller->showSubmitBtn(false, true);
}

// Gives the slot the tile occupies in the tray, which can differ from its index in the tray list.
// Without a controller, or for a tile the controller does not know, it is -1.
int GridItem::getOptionIndex() const {
    const int i = _controller ? _controller->tileIndex(this) : -1;
    return i >= 0 && i < static_cast<int>(_controller->state().tray().size())
               ? _controller->state().tray()[static_cast<size_t>(i)].slot
               : -1;
}

// A tile without a controller counts as used.
bool GridItem::getOptionUse() const { return !_controller || _controller->tileUsed(this); }

// --- value ---

void GridItem::setFillValue(int value, bool wrong) {
    _fillValue = value;
    if (value <= 0) {
        show(Face::Unknow, Tone::Normal);
        setLabel("");
        return;
    }
    show(wrong ? Face::Error : Face::Finish, wrong ? Tone::Error : Tone::Finish);
    setLabel(std::to_string(value));
}

void GridItem::setFixed() {
    // Must come before setNormal(), which chooses the fixed face by this mark. The label is not
    // touched, so the number on show stays.
    _fillValue = cellcode::Fixed;
    if (button) {
        button->setInteractable(false);
        button->setEnabled(false);
        button->node()->setActive(false);
    }
    setNormal();
}

// --- looks ---

void GridItem::setUnknow() {
    // Empties the look alone; _fillValue and the tone are kept.
    show(Face::Unknow, _tone);
    setLabel("");
}

void GridItem::setNormal() {
    // The Fixed mark is compared first, so a fixed cell never falls through to the sign tests for
    // blanks and placed numbers.
    if (_fillValue == cellcode::Fixed) show(Face::Know, Tone::Normal);
    else if (_fillValue < 0) show(Face::Unknow, Tone::Normal);
    else show(Face::Finish, Tone::Finish);
}

// In a finished equation the fixed cells share the finish face but keep their normal text colour;
// only placed numbers take the finish tone.
void GridItem::setFinish() { show(Face::Finish, _fillValue > 0 ? Tone::Finish : Tone::Normal); }

void GridItem::setError() {
    // Fixed numbers never turn red: only a placed number shows a mistake.
    if (_fillValue > 0) show(Face::Error, Tone::Error);
    else show(Face::Know, _tone);
}

void GridItem::show(Face face, Tone tone) {
    _face = face;
    _tone = tone;
    applyLook();
}

// Rebuilds the whole look from stored state and can be repeated at will, which is why a theme
// change needs nothing more than this call.
void GridItem::applyLook() {
    const BoardPalette& p = BoardPalette::current();
    setShown(gridWhite, _face == Face::White);
    setShown(gridKnow, _face == Face::Know);
    setShown(gridUnknow, _face == Face::Unknow);
    setShown(gridFinish, _face == Face::Finish);
    setShown(gridError, _face == Face::Error);
    if (gridWhite) gridWhite->setColor(p.cell);
    if (gridKnow) gridKnow->setColor(p.cell);
    if (gridUnknow) gridUnknow->setColor(p.blank);
    if (gridError) gridError->setColor(p.errorFace);
    if (gridFinish) {
        // The finish face doubles as a tray tile's face, which stays a plain raised tile.
        if (_isOption) gridFinish->setSprite("common_atlas", "tray_tile");
        else gridFinish->setSprite("common_atlas", "cell");
        gridFinish->setColor(_isOption ? p.cell : p.finishFace);
    }
    if (shadow) {
        shadow->setColor(BoardPalette::isDark() ? Color(0, 0, 0, 0.6f) : Color::white());
        // Blanks and tray tiles go without the shadow.
        shadow->node()->setActive(!_isOption && _face != Face::Unknow);
    }
    if (selectNode) selectNode->setColor(p.accent);
    // Outlines of the blank, finished and wrong faces.
    auto edge = [&](const Ref<Image>& face, Color c) {
        if (!face) return;
        // The outline is found by its name, so renaming that child in the layout leaves it
        // uncoloured without an error.
        if (Node* o = face->node()->find("Outline"))
            if (auto* img = o->getComponent<Image>()) {
                img->setColor(c);
                o->setActive(!_isOption);
            }
    };
    edge(gridUnknow, p.accent);
    edge(gridFinish, p.finishEdge);
    edge(gridError, p.errorText);
    if (numberLabel) {
        // The tone decides first. Among normal cells, a fixed one with a negative value is an
        // operator and gets the sign colour.
        Color c = p.number;
        if (_tone == Tone::Finish) c = p.finishText;
        else if (_tone == Tone::Error) c = p.errorText;
        else if (_value < 0 && _fillValue == cellcode::Fixed) c = p.sign;
        numberLabel->setColor(c);
    }
}

void GridItem::refreshTheme() { applyLook(); }

void GridItem::setLabel(const std::string& text) {
    _showText = text;
    if (numberLabel) numberLabel->setText(text);
}

// Hides the label's node and leaves its text in place for when it is shown again.
void GridItem::showNumber(bool on) {
    if (numberLabel) numberLabel->node()->setActive(on);
}

// Moves and scales contentNode only, so the tile's own node keeps its slot position. `lift` counts
// only together with `anim`.
void GridItem::setOptionSelect(bool anim, bool lift) {
    if (!contentNode) return;
    if (selectNode) selectNode->node()->setActive(true);
    Tweens::kill(contentNode.get());
    // A lift cut short by the kill leaves the content part of the way up, so it starts again from
    // rest.
    contentNode->setLocalPosition({0, 0, 0});
    if (anim) {
        if (lift) Tweens::moveLocal(contentNode.get(), {0, 200, 0}, 0.15f);
        Tweens::scale(contentNode.get(), 1.2f, 0.15f);
    } else {
        contentNode->setLocalScale({1.2f, 1.2f, 1});
    }
}

void GridItem::cancelOptionSelect(bool anim) {
    if (!contentNode) return;
    Tweens::kill(contentNode.get());
    if (anim) {
        auto seq = Tweens::sequence(Owner(contentNode.get()));
        seq.append(Tweens::moveLocal(contentNode.get(), {0, 0, 0}, 0.15f));
        // Joined, so the shrink runs beside the move and both end after 0.15 s; the frame goes
        // only then.
        seq.join(Tweens::scale(contentNode.get(), 1.f, 0.15f));
        // The callback holds its own Ref to the image instead of `this`, and tests it in case the
        // image has gone.
        Ref<Image> sel = selectNode;
        seq.appendCallback([sel] {
            if (sel) sel->node()->setActive(false);
        });
    } else {
        contentNode->setLocalScale({1, 1, 1});
        contentNode->setLocalPosition({0, 0, 0});
        if (selectNode) selectNode->node()->setActive(false);
    }
}

void GridItem::refreshFontSize() {
    if (!numberLabel) return;
    float s = 1;
    // This scale comes on top of the font size set when the cell was placed. With the large font
    // 42 grows by 1.1 and 100 by 1.08; abs() handles the negative sign codes like short numbers.
    if (largeFont()) s = std::abs(_value) < 100 ? 1.1f : 1.08f;
    numberLabel->node()->setLocalScale({s, s, 1});
}

void GridItem::refreshSign() {
    // Only a fixed division sign on the board is rewritten; a blank must not reveal its sign here.
    if (_value != cellcode::Divide || _fillValue != cellcode::Fixed || _isOption) return;
    setLabel(cellcode::signText(_value, slashSign()));
}

void GridItem::onClick() {
    // A paused or finished board takes no choice of blank.
    if (_controller && _controller->isRunning()) {
        _controller->setSelectSelectGrid(this);
        _controller->playSound("number_click");
    }
}

} // namespace sl
