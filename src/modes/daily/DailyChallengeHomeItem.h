#pragma once
// The home page's card of today's challenge: the date, and either the finished label and icon
// or the play button with today's progress. Its button starts today's board from the main
// screen, with no interstitial.
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl {

class ComponentRegistry;
class GameController;

class DailyChallengeHomeItem : public ComponentOf<DailyChallengeHomeItem> {
public:
    Ref<Text> dateLabel;
    Ref<Node> playButton;
    Ref<Text> btnLabel;
    Ref<Node> finishLabel;
    Ref<Node> progressNode;
    Ref<Image> progressImage;
    Ref<Node> finishIcon;

    std::string typeName() const override { return "DailyChallengeHomeItem"; }

    void init(GameController* gameController);
    void onClick();

    // The fill for a stored progress: none (or below 0) is an empty fill.
    static float fillFor(int progress);

private:
    Ref<GameController> _gameController;
};

void registerDailyChallengeHomeItem(ComponentRegistry& registry);

} // namespace sl
