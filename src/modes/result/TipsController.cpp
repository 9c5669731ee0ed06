/*
 * Shows a short text that grows from nothing, rises, fades and then closes itself. The text and
 * position travel through the UI manager as positional arguments, so Open must read them in the
 * order createAndPopup lists them.
 */
#include "modes/result/TipsController.h"

#include "foundation/core/NetworkUtil.h"
#include "foundation/text/LocaleManager.h"
#include "foundation/ui/UIManager.h"
#include "platform/anim/Tweens.h"
#include "platform/scene/Node.h"
#include "platform/ui/WidgetTweens.h"

namespace sl {

TipsController* TipsController::createAndPopup(const std::string& content, Vec3 pos) {
    return UIManager::Instance()->OpenTips<TipsController>({content, pos});
}

TipsController* TipsController::showBlackTips(const std::string& content, Vec3 pos) {
    UIManager* ui = UIManager::Instance();
    // The flag cleared by Close also keeps the old tip's pending sequence callback from closing it
    // a second time.
    if (TipsController* open = ui->FindUI<TipsController>()) open->Close();
    const std::string text =
        NetworkUtil::isNetworkConnected() ? content : LocaleManager::L(EnumTextKey::common_no_internet);
    return createAndPopup(text, pos);
}

void TipsController::Open(const UIArgs& args) {
    UITipsBase::Open(args);
    _isOpen = true;
    _content = textArgAt(args, 0);
    _pos = argAt<Vec3>(args, 1);
    if (contentLabel) contentLabel->setText(_content);
    Node* n = node();
    n->setPosition({0, _pos.y + 1.f, 0});
    n->setLocalScale({0, 0, 0});
    // Read after setPosition, so the rise starts from the new place. Only pos.y counts: with y = 2
    // the tip starts at height 3, centred, and climbs 244 local units.
    const float riseTo = n->localPosition().y + 244.f;
    Ref<TipsController> self(this);
    Sequence seq = Tweens::sequence(Owner(this));
    seq.append(Tweens::scale(n, 1.f, 0.13f)).append(Tweens::moveLocalY(n, riseTo, 0.9f)).appendInterval(0.5f);
    if (Text* label = contentLabel.get()) seq.append(WidgetTweens::fade(label, 0.f, 0.3f));
    seq.appendCallback([self] {
        if (self && self->_isOpen) self->Close();
    });
}

void TipsController::Close() {
    _isOpen = false;
    UITipsBase::Close();
}

} // namespace sl
