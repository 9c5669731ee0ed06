#pragma once
// Which layer node a screen class hangs under, chosen by its base class (first match wins, in
// the order below), and the mask level of popups.
#include <type_traits>

#include "foundation/ui/UIBase.h"
#include "foundation/ui/UIPopupBase.h"
#include "foundation/ui/UITipsBase.h"

namespace sl {

enum class UILayer { Own, Scene, Panel, Popup, HighestPopup, NetHighestPopup, Tips, Mask, Guide };

template <class T> constexpr UILayer uiLayerOf() {
    if constexpr (std::is_base_of_v<UIPanelBase, T>) return UILayer::Panel;
    else if constexpr (std::is_base_of_v<UIHighestPopupBase, T>) return UILayer::HighestPopup;
    else if constexpr (std::is_base_of_v<NetHighestPopupBase, T>) return UILayer::NetHighestPopup;
    else if constexpr (std::is_base_of_v<UIPopupBase, T>) return UILayer::Popup;
    else if constexpr (std::is_base_of_v<UITipsBase, T>) return UILayer::Tips;
    else if constexpr (std::is_base_of_v<UIMaskBase, T>) return UILayer::Mask;
    else if constexpr (std::is_base_of_v<UIGuideBase, T>) return UILayer::Guide;
    else if constexpr (std::is_base_of_v<UISceneBase, T>) return UILayer::Scene;
    else return UILayer::Own;
}

// 1 highest popup, 2 net-highest popup, 0 any other popup.
template <class T> constexpr int uiMaskLevelOf() {
    if constexpr (std::is_base_of_v<UIHighestPopupBase, T>) return 1;
    else if constexpr (std::is_base_of_v<NetHighestPopupBase, T>) return 2;
    else return 0;
}

} // namespace sl
