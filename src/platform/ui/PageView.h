#pragma once
// PageView: a horizontal scroll view of equal pages that snaps to one page. Pages are added as
// children of the content, each as wide as the viewport. scrollToPage animates the snap;
// jumpToPage moves at once; both send the same notifications: the target page's
// onAboutToShow when the move begins, and onShownChanged(false) / (true) on the old and new
// current page plus the view's onPageChanged when it ends.
#include <vector>

#include "platform/ui/ScrollView.h"

namespace sl {

class PageViewPage : public ComponentOf<PageViewPage> {
public:
    int index() const { return _index; }
    bool isShown() const { return _shown; }
    Signal<>& onAboutToShow() { return _aboutToShow; }
    Signal<bool>& onShownChanged() { return _shownChanged; }

private:
    friend class PageView;
    int _index = 0;
    bool _shown = false;
    Signal<> _aboutToShow;
    Signal<bool> _shownChanged;
};

class PageView : public ComponentOf<PageView, ScrollView> {
public:
    PageView();
    float snapDuration = 0.3f;
    // A release faster than this (units per second) turns the page even when dragged less than half.
    float flickVelocity = 600.f;

    // Makes `page` a page (re-parented under the content); returns its index.
    int addPage(Node* page);
    int pageCount() const;
    Node* page(int index) const;
    PageViewPage* pageComponent(int index) const;
    int currentPage() const { return _current; }
    bool isSnapping() const { return _snapping; }
    // Page width in content units: the viewport's width.
    float pageWidth() const;

    void scrollToPage(int index);
    void jumpToPage(int index);
    Signal<int>& onPageChanged() { return _pageChanged; }

    void onBeginDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void step(float dt) override;
    void start() override;
    void remapRefs(const CloneMap& map) override {
        ScrollView::remapRefs(map);
        for (auto& p : _pages) map.remap(p);
    }

private:
    void relayoutPages();
    float positionFor(int index) const;
    void beginMoveTo(int index);
    void finishAt(int index);
    std::vector<Ref<Node>> _pages;
    int _current = 0;
    int _target = 0;
    bool _snapping = false;
    float _snapFrom = 0;
    float _snapTime = 0;
    Signal<int> _pageChanged;
};

} // namespace sl
