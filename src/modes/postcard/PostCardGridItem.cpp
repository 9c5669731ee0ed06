/*
 * Builds one level cell and switches its look between plain by difficulty, selected with a looping
 * scale pulse, and finished. Background sprites come through the owning card, so init has to run
 * before the look can change. A click goes back to that card, which decides which cell loses and
 * which gains the selection.
 */
#include "modes/postcard/PostCardGridItem.h"

#include "foundation/ui/UILayoutBridge.h"
#include "modes/postcard/PostCardItem.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Format.h"

namespace sl {

const std::array<Color, 5> PostCardGridItem::difficultColor{
    Color::hex(0xFFFFFF), Color::hex(0x09B148), Color::hex(0xFF8915), Color::hex(0x673AD8), Color::hex(0xE2534B)};

PostCardGridItem* PostCardGridItem::createGridItem(const ResAsset& layout, Node* parent, std::string* why) {
    Node* n = instantiateLayout(layout, parent, why);
    if (!n) return nullptr;
    auto* item = n->getComponent<PostCardGridItem>();
    if (!item) {
        if (why) *why = "the layout GridItem has no PostCardGridItem";
        n->destroy();
    }
    return item;
}

void PostCardGridItem::init(PostCardItem* controller, int difficult, float gridSize, int levelIndex) {
    _controller = Ref<PostCardItem>(controller);
    _difficult = difficult;
    _levelIndex = levelIndex;
    node()->setSizeDelta({gridSize, gridSize});
    setDifficult();
}

void PostCardGridItem::setBack(int index) {
    if (!_controller) return;
    const SpriteRef back = _controller->getSpriteByName(format("activity_difficult_back{0}", index));
    if (Image* img = gridBack.get(); img && !back.empty()) img->setSprite(back.atlas, back.sprite);
    if (Image* mark = lockImage.get()) mark->setColor(difficultColor[static_cast<size_t>(index)]);
}

// A difficulty outside 1 to 4 falls back to 1, so index 0 stays reserved for the selected cell: 4
// gives 4, while 0 and 7 both give 1.
void PostCardGridItem::setDifficult() { setBack(_difficult >= 1 && _difficult <= 4 ? _difficult : 1); }

void PostCardGridItem::setSelect(bool select) {
    // The pulse can be stopped at any size between 0.9 and 1.1, so the scale goes back to one
    // before either branch.
    Tweens::kill(node());
    breathSeq.kill();
    node()->setLocalScale(Vec3::one());
    if (!select) {
        setDifficult();
        return;
    }
    setBack(0);
    breathSeq = Tweens::sequence(this);
    auto linear = [](TweenHandle t) { return t.setEase(Ease::Linear); };
    breathSeq.append(linear(Tweens::scale(node(), 0.9f, 0.2f)))
        .appendInterval(0.3f)
        .append(linear(Tweens::scale(node(), 1.1f, 0.4f)))
        .appendInterval(0.3f)
        .append(linear(Tweens::scale(node(), 1.f, 0.2f)));
    // One round lasts 0.2 + 0.3 + 0.4 + 0.3 + 0.2 = 1.4 seconds and ends at scale 1, so the repeat
    // starts without a jump.
    breathSeq.setLoops(-1);
}

void PostCardGridItem::setFinish() {
    _finish = true;
    if (CanvasGroup* g = rootGroup.get()) g->setAlpha(0.f);
    if (Button* b = button.get()) b->setInteractable(false);
}

void PostCardGridItem::onClick() {
    if (_finish || !_controller) return;
    _controller->setSelectGrid(this);
}

void PostCardGridItem::onDestroy() { breathSeq.kill(); }

} // namespace sl
