/*
 * Declares two independent items that the popup fills through init after copying their rows. The
 * month item is finished when init returns. The card item may still be waiting for its banner
 * then, so it keeps a routine, a flag and a link to its popup, and uses update to animate the
 * wait.
 */
#pragma once
// The trophy popup's items: one month's trophy with its progress, and one completed post card
// with its name, date and banner (from the popup's cache, the download root or the server).
#include <string>

#include "platform/anim/Routine.h"
#include "platform/core/Clock.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl {

class ComponentRegistry;
class DailyChallengeAchievementController;

class DailyChallengeAchievementItem : public ComponentOf<DailyChallengeAchievementItem> {
public:
    Ref<Text> monthLabel, progressLabel;
    Ref<Image> trophyIcon;
    Ref<Node> progressNode, finishNode;
    Ref<Image> progressImage;

    std::string typeName() const override { return "DailyChallengeAchievementItem"; }
    void remapRefs(const CloneMap& map) override;
    void init(const CivilTime& date);
};

class ActivityAchievementItem : public ComponentOf<ActivityAchievementItem> {
public:
    static constexpr int DOWNLOAD_RETRY_LIMIT = 2;

    Ref<Text> getLabel, activityNameLabel;
    Ref<Image> activityBanner;
    Ref<Node> loadingNode;
    // Degrees per second; the layout can replace this default, which makes one full turn in two
    // seconds.
    float anglePerSec = 180.f;

    std::string typeName() const override { return "ActivityAchievementItem"; }
    void remapRefs(const CloneMap& map) override;
    void update() override;

    void init(DailyChallengeAchievementController* controller, const std::string& key, const std::string& time);
    int downloadTries() const { return _tryDownloadCnt; }
    // True from the start of the spinner until RefreshIcon has a banner to show.
    bool downloading() const { return _downloading; }

private:
    void RefreshIcon(const std::string& path, const Sprite& sprite);
    void DownloadTexture(const std::string& path);
    void startSpinner();

    int _tryDownloadCnt = 0;
    bool _downloading = false;
    // The running banner download, kept so that init can stop it before the item takes another
    // card.
    RoutineHandle _routine;
    Ref<DailyChallengeAchievementController> _controller;
};

void registerTrophyItems(ComponentRegistry& registry);

} // namespace sl
