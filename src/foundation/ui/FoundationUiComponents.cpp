/*
 * Describes the screen framework's components to two tables: the component registry, which layouts
 * use, and AnimationEvents, which clip events use. Each chain of calls pairs text names with
 * pointers to C++ members. The helpers go from general to specific: screen bases, the manager with
 * its masks and spinner, dialogs, then the guide kit. A class named as a base has been registered
 * earlier, and an entry lists just what its class adds, leaving shared members to the base's
 * entry.
 */
#include "foundation/ui/FoundationUiComponents.h"

#include "foundation/ui/InteractMaskController.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/UIPopupMaskController.h"
#include "foundation/ui/dialogs/ConfirmController.h"
#include "foundation/ui/dialogs/FlyEffectControllers.h"
#include "foundation/ui/dialogs/GDPRPopController.h"
#include "foundation/ui/dialogs/LoadingController.h"
#include "foundation/ui/dialogs/MessageBars.h"
#include "foundation/ui/dialogs/NoNetWorkController.h"
#include "foundation/ui/dialogs/NoticeController.h"
#include "foundation/ui/dialogs/TipController.h"
#include "foundation/ui/guide/GuideArrowController.h"
#include "foundation/ui/guide/GuideDialogController.h"
#include "foundation/ui/guide/GuideMaskController.h"
#include "platform/anim/AnimationEvents.h"

namespace sl {

namespace {

// The compiler checks the member pointers but not the strings beside them. A renamed C++ member
// forces an edit here, while its string can stay, which keeps layouts and clips that use the old
// name working.
void registerBases(ComponentRegistry& reg) {
    reg.add<UIBase>("UIBase", "").property("IsPermanent", &UIBase::IsPermanent);
    // ShowOver, HideOver and FakeHideOver are registered twice under the same names, here and with
    // AnimationEvents below, so a changed name has to be changed in both places. Close is
    // registered here only.
    reg.add<UIPopupBase>("UIPopupBase", "UIBase")
        .property("popupAnimFlag", &UIPopupBase::popupAnimFlag)
        .property("backAlpha", &UIPopupBase::backAlpha)
        .property("logicCanCloseFlag", &UIPopupBase::logicCanCloseFlag)
        .property("destroyImmediately", &UIPopupBase::destroyImmediately)
        .property("moveAnimFlag", &UIPopupBase::moveAnimFlag)
        .method("Close", &UIPopupBase::Close)
        .method("ShowOver", &UIPopupBase::ShowOver)
        .method("HideOver", &UIPopupBase::HideOver)
        .method("FakeHideOver", &UIPopupBase::FakeHideOver);
    reg.add<UIHighestPopupBase>("UIHighestPopupBase", "UIPopupBase");
    reg.add<NetHighestPopupBase>("NetHighestPopupBase", "UIPopupBase");
    // Tips hang from UIBase and not from UIPopupBase, so they list their own ShowOver and HideOver
    // and have separate AnimationEvents lines below.
    reg.add<UITipsBase>("UITipsBase", "UIBase")
        .property("tapToClose", &UITipsBase::tapToClose)
        .property("canCloseTime", &UITipsBase::canCloseTime)
        .property("tapAnyWhereToClose", &UITipsBase::tapAnyWhereToClose)
        .method("onClickClose", &UITipsBase::onClickClose)
        .method("ShowOver", &UITipsBase::ShowOver)
        .method("HideOver", &UITipsBase::HideOver);
    // The four marker classes from here on inherit typeName() from UIBase, which returns "UIBase",
    // so the strings are what register each under its own name.
    reg.add<UIGuideBase>("UIGuideBase", "UIBase");
    reg.add<UIPanelBase>("UIPanelBase", "UIBase");
    reg.add<UISceneBase>("UISceneBase", "UIBase");
    reg.add<UIMaskBase>("UIMaskBase", "UIBase");

    // The clips of popups and tips end by calling these.
    AnimationEvents::registerMethod<UIPopupBase>("ShowOver", &UIPopupBase::ShowOver);
    AnimationEvents::registerMethod<UIPopupBase>("HideOver", &UIPopupBase::HideOver);
    AnimationEvents::registerMethod<UIPopupBase>("FakeHideOver", &UIPopupBase::FakeHideOver);
    AnimationEvents::registerMethod<UITipsBase>("ShowOver", &UITipsBase::ShowOver);
    AnimationEvents::registerMethod<UITipsBase>("HideOver", &UITipsBase::HideOver);
}

void registerManager(ComponentRegistry& reg) {
    // canvas and canvasScaler are registered without the third argument that the other fields of
    // this entry pass as true; keep that difference when adding or copying lines.
    reg.add<UIManager>()
        .field("netWaitController", &UIManager::netWaitController, true)
        .field("interactMask", &UIManager::interactMask, true)
        .field("canvasScaler", &UIManager::canvasScaler)
        .field("canvas", &UIManager::canvas)
        .field("_sceneNode", &UIManager::_sceneNode, true)
        .field("_panelNode", &UIManager::_panelNode, true)
        .field("_popupNode", &UIManager::_popupNode, true)
        .field("_highestPopupNode", &UIManager::_highestPopupNode, true)
        .field("_netHighestPopupNode", &UIManager::_netHighestPopupNode, true)
        .field("_tipsNode", &UIManager::_tipsNode, true)
        .field("_maskNode", &UIManager::_maskNode, true)
        .field("_guideNode", &UIManager::_guideNode, true)
        .field("_debugNode", &UIManager::_debugNode, true)
        .method("showDebug", &UIManager::showDebug)
        .method("hideDebug", &UIManager::hideDebug)
        .method("ShowDebugPanel", &UIManager::ShowDebugPanel);
    // Nothing to register beyond the type: its one data member is the private hold count, which
    // starts at 0 and changes at run time.
    reg.add<InteractMaskController>();
    reg.add<NetWaitingController>()
        .field("circle", &NetWaitingController::circle, true)
        .property("anglePerSec", &NetWaitingController::anglePerSec);
    reg.add<UIPopupMaskController>().field("background", &UIPopupMaskController::background, true);
}

void registerDialogs(ComponentRegistry& reg) {
    // The single string is the base, not the component's own name. Through it ConfirmController
    // leads to UIHighestPopupBase, then UIPopupBase, then UIBase, where the shared members are
    // listed. A misspelt base still compiles.
    reg.add<ConfirmController>("UIHighestPopupBase")
        .field("contentLabel", &ConfirmController::contentLabel, true)
        .field("yesLabel", &ConfirmController::yesLabel, true)
        .field("noLabel", &ConfirmController::noLabel, true)
        .method("onClickYes", &ConfirmController::onClickYes)
        .method("onClickNo", &ConfirmController::onClickNo);
    reg.add<NoticeController>("UIHighestPopupBase")
        .field("content", &NoticeController::content, true)
        .field("btnYes", &NoticeController::btnYes, true)
        .field("btnNo", &NoticeController::btnNo, true)
        .field("labelYes", &NoticeController::labelYes)
        .field("labelNo", &NoticeController::labelNo)
        .field("rootNode", &NoticeController::rootNode, true)
        .method("onClickYes", &NoticeController::onClickYes)
        .method("onClickNo", &NoticeController::onClickNo);
    // Adds no members, so what is registered for it comes from UIPopupBase and UIBase, Close among
    // them.
    reg.add<NoNetWorkController>("UIPopupBase");
    reg.add<GDPRPopController>("NetHighestPopupBase")
        .method("onClickYes", &GDPRPopController::onClickYes)
        .method("onClickTerm", &GDPRPopController::onClickTerm)
        .method("onClickPrivacy", &GDPRPopController::onClickPrivacy);
    reg.add<LoadingController>("UIHighestPopupBase")
        .field("loadingNode", &LoadingController::loadingNode, true)
        .field("textNode", &LoadingController::textNode, true);
    // The tip and the two fly effects name UITipsBase, whose entry holds the tap settings and the
    // ShowOver and HideOver callbacks.
    reg.add<TipController>("UITipsBase").field("contentLabel", &TipController::contentLabel, true);
    reg.add<CoinFlyEffectController>("UITipsBase").field("coins", &CoinFlyEffectController::coins, true);
    reg.add<UINotifyMessageBar>();
    reg.add<MessageNotifer>()
        .field("messagePopup", &MessageNotifer::messagePopup, true)
        .field("messageBarPrefab", &MessageNotifer::messageBarPrefab, true)
        .field("messageNode", &MessageNotifer::messageNode, true)
        .property("maxShowCount", &MessageNotifer::maxShowCount);
    reg.add<ItemFlyEffectController>("UITipsBase").field("itemImage", &ItemFlyEffectController::itemImage, true);
}

void registerGuide(ComponentRegistry& reg) {
    reg.add<GuideMaskBase>("GuideMaskBase", "").field("maskImage", &GuideMaskBase::maskImage);
    reg.add<CircleGuideMask>("GuideMaskBase");
    reg.add<RectGuideMask>("GuideMaskBase");
    // The chain has three levels: RectGuideDragMask, RectGuideMask, GuideMaskBase. maskImage is
    // listed once, at its end, and RectGuideMask has to stay above this line to keep bases first.
    reg.add<RectGuideDragMask>("RectGuideMask");
    reg.add<GuideMaskController>("UIGuideBase")
        .field("circleMask", &GuideMaskController::circleMask, true)
        .field("rectMask", &GuideMaskController::rectMask, true)
        .field("rectDragMask", &GuideMaskController::rectDragMask, true);
    reg.add<GuideMaskWithTipController>("GuideMaskController")
        .field("tipNode", &GuideMaskWithTipController::tipNode, true)
        .field("contentLabel", &GuideMaskWithTipController::contentLabel, true);
    reg.add<GuideArrowController>("UIGuideBase")
        .field("handImage", &GuideArrowController::handImage, true)
        .field("arrow", &GuideArrowController::arrow, true)
        .field("handNode", &GuideArrowController::handNode, true);
    // This and the next class are registered without a base, so despite their names the entries
    // are not linked to GuideMaskBase.
    reg.add<GuideArrowMask>();
    reg.add<CustomGuideMaskController>().method("OnSpin", &CustomGuideMaskController::OnSpin);
    // Lists the fields of both guide dialogs in one place; the two controllers below add none.
    reg.add<GuideDialogBase>("GuideDialogBase", "UIGuideBase")
        .field("mask", &GuideDialogBase::mask)
        .field("contentLabel", &GuideDialogBase::contentLabel, true)
        .field("contentNode", &GuideDialogBase::contentNode, true)
        .field("elementImage", &GuideDialogBase::elementImage)
        .field("button", &GuideDialogBase::button)
        .field("guideTarget", &GuideDialogBase::guideTarget)
        .field("guideTargetLabel", &GuideDialogBase::guideTargetLabel)
        .field("guideTargetTitle", &GuideDialogBase::guideTargetTitle)
        .field("guideTarget2", &GuideDialogBase::guideTarget2)
        .field("guideTargetLabel2", &GuideDialogBase::guideTargetLabel2)
        .field("arrow", &GuideDialogBase::arrow)
        .method("OnOK", &GuideDialogBase::OnOK);
    reg.add<GuideDialogController>("GuideDialogBase");
    reg.add<GuideDialog2Controller>("GuideDialogBase");
}

} // namespace

// registerBases runs first because the later helpers name its classes as bases. It also writes to
// AnimationEvents, which is not part of the registry argument, so a call with a second registry
// would register the clip events again.
void registerFoundationUiComponents(ComponentRegistry& registry) {
    registerBases(registry);
    registerManager(registry);
    registerDialogs(registry);
    registerGuide(registry);
}

} // namespace sl
