#pragma once
// The home page's activity part as the post-card screens fill it: the due start and end
// popups, the activity's home card and the result screen's background. The main screen
// installs it for itself when it starts.
#include "modes/postcard/PostCardHost.h"
#include "progress/seams/IHomeParts.h"
#include "platform/scene/Ref.h"

namespace sl {


class PostCardPart : public IActivityPart {
public:
    explicit PostCardPart(PostCardHostRef controller) : _controller(controller) {}
    static void install(PostCardHostRef controller);

    bool checkActivityPopStart() override;
    void checkActivityPopEnd() override;
    Node* createActivityHomeItem(int activityId, Node* content) override;
    SpriteRef postCardBackground() override;

private:
    PostCardHostRef _controller;
};

} // namespace sl
