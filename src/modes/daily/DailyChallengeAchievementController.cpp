/*
 * Fills a popup with two lists, the daily trophies and the finished activity cards, both by year,
 * and slides between them by tab. Open sizes the lists, builds both and places the first tab
 * without animation; after that the tab buttons only change _tabIndex and call refreshTab. Rows
 * and titles are copied from prefabs while the content heights are added up from fixed sizes, so a
 * change to a prefab's height must be matched in the sums. Sprites given to setTexture are kept by
 * path and also registered as atlases, and both are dropped together.
 */
#include "modes/daily/DailyChallengeAchievementController.h"

#include <cmath>

#include "foundation/core/DeviceHelper.h"
#include "foundation/core/TimeUtil.h"
#include "foundation/ui/UIManager.h"
#include "modes/daily/TrophyItems.h"
#include "modes/daily/TrophyRecords.h"
#include "platform/anim/Tweens.h"
#include "platform/layout/ComponentRegistry.h"
#include "platform/ui/WidgetTweens.h"

namespace sl {

namespace {

constexpr float kListWidth = 960.f;
constexpr float kPadScale = 0.77f;
constexpr float kTabSeconds = 0.3f;
const Color kTabChosen(1, 1, 1, 1);
const Color kTabOther(172 / 255.f, 172 / 255.f, 172 / 255.f, 1);

// The `index`-th child of a row's "content" that carries T.
template <class T> T* slot(Node* row, int index) {
    Node* content = row ? row->find("content") : nullptr;
    // A missing row, a missing "content" or too few children give null, and the builders skip such
    // a cell.
    if (!content || index >= static_cast<int>(content->children().size())) return nullptr;
    return content->children()[static_cast<size_t>(index)]->getComponent<T>();
}

Node* copyOf(const Ref<Node>& prefab, Node* parent) {
    if (!prefab || !parent) return nullptr;
    Node* n = Node::instantiate(*prefab, parent);
    // The template may be inactive in the layout, so the copy is switched on.
    n->setActive(true);
    return n;
}

void setYearText(Node* title, const std::string& text) {
    // Accepts null, so the result of copyOf can be passed straight in. A label on the title itself
    // is preferred to one among its children.
    if (!title) return;
    if (Text* t = title->getComponent<Text>()) t->setText(text);
    else if (auto labels = title->getComponentsInChildren<Text>(false); !labels.empty()) labels.front()->setText(text);
}

} // namespace

DailyChallengeAchievementController* DailyChallengeAchievementController::createAndPopup() {
    return UIManager::Instance()->OpenPopup<DailyChallengeAchievementController>();
}

void DailyChallengeAchievementController::Open(const UIArgs& args) {
    moveAnimFlag = true;
    backAlpha = 0;
    UIPopupBase::Open(args);
    // A popup opened again drops the sprites of its last showing.
    clearTextures();
    auto* device = DeviceHelper::Instance();
    const float h = device->getUIScreenSize().y;
    float vh = device->getSafeAreaOffset(1).y + h - topViewHeight - bottomHeight;
    if (device->IsPad()) {
        // The page is drawn at 0.77, so it needs h / 0.77 of its own units to fill the screen,
        // which is h * 0.23 / 0.77 more than h: with h = 1540 that is 460 more, 2000 in all.
        vh += h * 0.23f / 0.77f;
        // Drawn at 0.77 over a page as much larger, as the lists' heights and places assume.
        node()->setLocalScale({kPadScale, kPadScale, 1});
        node()->setSizeDelta(device->getUIScreenSize() * (1.f / kPadScale - 1.f));
    }
    for (ScrollView* list : {scrollView.get(), scrollView2.get()})
        if (list) list->node()->setSizeDelta({kListWidth, vh});
    // Set before the builders run, as both use it as the least height of their content.
    _viewHeight = static_cast<int>(vh);
    buildDaily();
    buildActivity();
    _tabIndex = 0;
    refreshTab(false);
}

void DailyChallengeAchievementController::start() {
    if (!bgNode) return;
    auto* device = DeviceHelper::Instance();
    const Vec2 size = device->getUIScreenSize();
    // Makes up for the scale Open puts on the popup on a pad.
    const float k = device->IsPad() ? 1.f / kPadScale : 1.f;
    bgNode->setSizeDelta({size.x * k, (size.y + 2.f * device->getStatusBarHeight()) * k});
}

void DailyChallengeAchievementController::buildDaily() {
    Node* content = scrollView ? scrollView->content() : nullptr;
    if (!content) return;
    float total = 0;
    for (const auto& block : trophies::dailyYearBlocks(TimeUtil::getToday()))
        total += createYearView(block.start, block.end);
    // Never shorter than the view: rows adding up to 500 in a view of 1200 give a content of 1200.
    const float height = std::max(total, static_cast<float>(_viewHeight));
    content->setSizeDelta({kListWidth, height});
    content->setAnchoredPosition({0.f, 0.f});
}

// Relies on buildDaily having checked scrollView and its content. Returns the height the block
// takes up, which the caller adds to its total.
float DailyChallengeAchievementController::createYearView(const CivilTime& startDate, const CivilTime& endDate) {
    Node* content = scrollView->content();
    setYearText(copyOf(yearPrefab, content), std::to_string(startDate.year));
    const trophies::YearBlock block{startDate, endDate};
    const auto rows = trophies::blockRows(block);
    for (const auto& row : rows) {
        Node* rowNode = copyOf(achievementRowPrefab, content);
        for (int k = 0; k < rowItem && k < static_cast<int>(row.size()); ++k) {
            auto* item = slot<DailyChallengeAchievementItem>(rowNode, k);
            if (!item) continue;
            // An entry without a value hides its cell, and the later ones still match their cells
            // by index.
            item->node()->setActive(row[static_cast<size_t>(k)].has_value());
            if (row[static_cast<size_t>(k)]) item->init(*row[static_cast<size_t>(k)]);
        }
    }
    // The 95 is counted once per block, for what is not a row: if itemsHeight + spacing were 300,
    // four rows would give 1295.
    return (itemsHeight + spacing) * static_cast<float>(rows.size()) + 95.f;
}

void DailyChallengeAchievementController::buildActivity() {
    Node* content = scrollView2 ? scrollView2->content() : nullptr;
    if (!content) return;
    const auto years = trophies::groupByYear(trophies::readFinishedCards());
    float total = 0;
    // Walked from the back, so the last year in the map's order heads the list.
    for (auto y = years.rbegin(); y != years.rend(); ++y) {
        Node* title = copyOf(yearPrefab, content);
        if (title) title->setSizeDelta({900.f, 80.f});
        setYearText(title, y->first);
        total += 105.f;
        const auto& entries = y->second;
        const int a = static_cast<int>(entries.size());
        // Rounds up, so a part-filled last row still gets its copy: 7 cards at 3 to a row make 3
        // rows.
        const int rows = (a + rowItem - 1) / rowItem;
        for (int i = 0; i < rows; ++i) {
            Node* rowNode = copyOf(activityRowPrefab, content);
            total += activityRowHeight + 5.f;
            for (int k = 0; k < rowItem; ++k) {
                auto* item = slot<ActivityAchievementItem>(rowNode, k);
                if (!item) continue;
                // Counts down from the last entry, so the cards appear in reverse order. With 7
                // cards at 3 to a row, the first row shows 6, 5, 4 and the third shows 0, then -1
                // and -2, whose cells are hidden.
                const int n = a - rowItem * i - k - 1;
                item->node()->setActive(n >= 0);
                if (n >= 0) item->init(this, entries[static_cast<size_t>(n)].key, entries[static_cast<size_t>(n)].time);
            }
        }
    }
    // With no finished card the content keeps the size and place the layout gave it.
    if (years.empty()) return;
    content->setSizeDelta({kListWidth, std::max(total + 30.f, static_cast<float>(_viewHeight))});
    content->setAnchoredPosition({0.f, 0.f});
}

void DailyChallengeAchievementController::refreshTab(bool anim) {
    const bool daily = _tabIndex == 0;
    const float scale = DeviceHelper::Instance()->IsPad() ? 1.f / kPadScale : 1.f;
    auto place = [anim](Node* n, float x) {
        if (!n) return;
        // A quick second tap would otherwise leave the earlier slide pulling the same node to the
        // other side.
        Tweens::kill(n);
        if (anim) Tweens::moveLocalX(n, x, kTabSeconds);
        else {
            Vec3 p = n->localPosition();
            n->setLocalPosition({x, p.y, p.z});
        }
    };
    place(cursorNode.get(), daily ? -220.f : 220.f);
    // The lists stay 960 apart, one list's width, so both slide the same way and the unchosen one
    // rests beside the view. On a pad the distance is divided by 0.77, about 1247, to cover the
    // same width on screen.
    place(scrollView ? scrollView->node() : nullptr, (daily ? 0.f : -960.f) * scale);
    place(scrollView2 ? scrollView2->node() : nullptr, (daily ? 960.f : 0.f) * scale);
    auto paint = [anim](Text* t, const Color& c) {
        if (!t) return;
        if (anim) WidgetTweens::color(t, c, kTabSeconds);
        else t->setColor(c);
    };
    paint(dailyLabel.get(), daily ? kTabChosen : kTabOther);
    paint(activityLabel.get(), daily ? kTabOther : kTabChosen);
}

void DailyChallengeAchievementController::onClickDaily() {
    // The chosen tab tapped again must not restart the slide.
    if (_tabIndex == 0) return;
    _tabIndex = 0;
    refreshTab(true);
}

void DailyChallengeAchievementController::onClickActivity() {
    if (_tabIndex == 1) return;
    _tabIndex = 1;
    refreshTab(true);
}

Sprite DailyChallengeAchievementController::getTexture(const std::string& path) const {
    auto it = textureDic.find(path);
    // An unknown path gives an empty sprite, which a caller can test as setTexture does.
    return it == textureDic.end() ? Sprite() : it->second;
}

void DailyChallengeAchievementController::setTexture(const std::string& path, const Sprite& sprite) {
    // An empty sprite is not stored, so it can neither replace a good one nor reach the atlas
    // access below.
    if (!sprite) return;
    textureDic[path] = sprite;
    // The cast shares the sprite's own atlas and copies nothing.
    AtlasRegistry::add(bannerAtlasName(path), std::const_pointer_cast<SpriteAtlas>(sprite.atlas));
}

void DailyChallengeAchievementController::clearTextures() {
    // Runs before the map is emptied, because its paths are the only record here of which names
    // were registered.
    for (const auto& [path, sprite] : textureDic) AtlasRegistry::remove(bannerAtlasName(path));
    textureDic.clear();
}

void DailyChallengeAchievementController::onDestroy() {
    // The registry is not owned by the popup, so the names would stay in it after the popup is
    // gone.
    clearTextures();
}

void registerDailyChallengeAchievement(ComponentRegistry& reg) {
    using C = DailyChallengeAchievementController;
    // Layouts refer to these names, so a renamed member keeps its string unless the layouts change
    // too.
    reg.add<C>("UIPopupBase")
        .field("scrollView", &C::scrollView, true)
        .field("scrollView2", &C::scrollView2, true)
        .field("achievementRowPrefab", &C::achievementRowPrefab, true)
        .field("yearPrefab", &C::yearPrefab, true)
        .field("activityRowPrefab", &C::activityRowPrefab, true)
        .field("dailyLabel", &C::dailyLabel, true)
        .field("activityLabel", &C::activityLabel, true)
        .field("cursorNode", &C::cursorNode, true)
        .field("bgNode", &C::bgNode)
        .method("onClickDaily", &C::onClickDaily)
        .method("onClickActivity", &C::onClickActivity)
        .method("onClose", &C::onClose);
}

} // namespace sl
