/*
 * Fills and animates a reward popup, then hands control back through a callback. createAndPopup
 * packs its arguments into a positional list that Open unpacks by index, so the two must keep the
 * same order. Open collapses the widgets to their hidden starting state, ShowOver animates them
 * out of it, and DestroySelf runs the callback. _clickFlag is false from Open until the last step
 * of that sequence, and onClose does nothing while it is false.
 */
#include "modes/postcard/PostCardUnlockController.h"

#include <utility>

#include "foundation/ui/UIManager.h"
#include "foundation/ui/UIPathHelper.h"
#include "modes/postcard/PostCardMainController.h"
#include "platform/anim/Sequence.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Format.h"
#include "platform/ui/WidgetTweens.h"
#include "progress/activities/ActivityBase.h"

namespace sl {

namespace {

void hideForEntry(Image* image) {
    if (!image) return;
    image->node()->setLocalScale(Vec3{0, 0, 0});
    image->node()->setLocalPosition(Vec3{});
    image->setColor(image->color().withAlpha(0.f));
}

} // namespace

// With no activity nothing opens and the callback is dropped without being run. The prefab path
// comes from the activity, so it is set before OpenPopup needs it.
PostCardUnlockController* PostCardUnlockController::createAndPopup(PostCardMainController* controller,
                                                                   ActivityBase* activity, int page,
                                                                   std::function<void()> callback) {
    if (!activity) return nullptr;
    activity->bindAtlas();
    UIPathHelper::setUIPath("PostCardUnlockController", activity->getUnlockPrefabPath());
    return UIManager::Instance()->OpenPopup<PostCardUnlockController>(
        {Ref<PostCardMainController>(controller), activity, page, std::move(callback)});
}

void PostCardUnlockController::Open(const UIArgs& args) {
    UIPopupBase::Open(args);
    _controller = argAt<Ref<PostCardMainController>>(args, 0);
    _activity = argAt<ActivityBase*>(args, 1);
    const int page = argAt<int>(args, 2);
    _callback = argAt<std::function<void()>>(args, 3);
    if (!_activity) return;
    const SpriteRef picture = _activity->getSpriteByName(format("activity_card_unlock_{0}", page));
    if (postCardImage && !picture.empty()) postCardImage->setSprite(picture.atlas, picture.sprite);
    if (countLabel) countLabel->setText(format("+{0}", _activity->getUnlockItemCount(page)));
    _clickFlag = false;
    hideForEntry(postCardImage.get());
    hideForEntry(tipImage.get());
    if (countNode) countNode->setLocalScale(Vec3{0, 0, 0});
}

// With all widgets bound the close button starts working 1.45 s in: 0.6 s of flight to scale 1.1,
// 0.15 s settling to 1, a 0.3 s pause and 0.4 s for the count.
void PostCardUnlockController::ShowOver() {
    UIPopupBase::ShowOver();
    Ref<PostCardUnlockController> self(this);
    Sequence seq = Tweens::sequence(this);
    // Each group's first step is appended, the others start with it.
    bool lead = true;
    auto put = [&seq, &lead](const TweenHandle& t) {
        if (lead) seq.append(t);
        else seq.join(t);
        lead = false;
    };
    const std::pair<Image*, float> images[] = {{postCardImage.get(), -140.f}, {tipImage.get(), 140.f}};
    for (const auto& [image, x] : images) {
        if (!image) continue;
        put(Tweens::moveLocal(image->node(), Vec3{x, 300, 0}, 0.6f));
        put(Tweens::scale(image->node(), 1.1f, 0.6f));
        put(WidgetTweens::fade(image, 1.f, 0.6f));
    }
    // Without this reset the settling tweens would join the flight and compete with its scaling to
    // 1.1.
    lead = true;
    for (const auto& [image, x] : images)
        if (image) put(Tweens::scale(image->node(), 1.f, 0.15f));
    seq.appendInterval(0.3f);
    if (countNode) seq.append(Tweens::scale(countNode.get(), 1.f, 0.4f));
    seq.appendCallback([self] {
        if (self) self->_clickFlag = true;
    });
}

void PostCardUnlockController::onClose() {
    if (_clickFlag) Close();
}

void PostCardUnlockController::DestroySelf() {
    // A second call must not repeat the teardown.
    if (isDestroyedScreen()) return;
    // Held in a local so that it can run after the base teardown without reading this object
    // again.
    auto callback = std::move(_callback);
    _callback = nullptr;
    UIPopupBase::DestroySelf();
    if (callback) callback();
}

} // namespace sl
