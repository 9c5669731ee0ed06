/*
 * Lays pages side by side in the scroll content and brings the content to rest on one of them. A
 * drag release picks a target page and goes through scrollToPage, which starts a slide that step
 * advances; jumpToPage skips the slide. Both routes announce the coming page first and end in
 * finishAt, where _current changes and the listeners hear of it. A page's index is its slot in
 * _pages, and a slot whose node is gone still takes up its width.
 */
#include "platform/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace sl {

PageView::PageView() {
    horizontal = true;
    vertical = false;
    inertia = false;
    movementType = Movement::Unrestricted;
}

float PageView::pageWidth() const {
    Node* v = viewport();
    return v ? v->size().x : 0.f;
}

int PageView::pageCount() const {
    int n = 0;
    for (auto& p : _pages)
        if (p) ++n;
    return n;
}

Node* PageView::page(int index) const {
    if (index < 0 || index >= static_cast<int>(_pages.size())) return nullptr;
    return _pages[static_cast<size_t>(index)].get();
}

PageViewPage* PageView::pageComponent(int index) const {
    Node* p = page(index);
    return p ? p->getComponent<PageViewPage>() : nullptr;
}

int PageView::addPage(Node* p) {
    if (!p || !content()) return -1;
    if (p->parent() != content()) p->setParent(content(), false);
    auto* pc = p->getComponent<PageViewPage>();
    if (!pc) pc = p->addComponent<PageViewPage>();
    // Taken before the node is appended, so the old size is the new page's index.
    pc->_index = static_cast<int>(_pages.size());
    _pages.emplace_back(p);
    relayoutPages();
    if (_pages.size() == 1) {
        // The first page counts as shown at once, without a _shownChanged call.
        pc->_shown = true;
    }
    return pc->_index;
}

void PageView::relayoutPages() {
    Node* c = content();
    if (!c) return;
    const float w = pageWidth();
    const Vec2 vs = viewport() ? viewport()->size() : Vec2{};
    // Content: pages side by side from its left edge.
    c->setAnchors({0, 0.5f}, {0, 0.5f});
    c->setPivot({0, 0.5f});
    c->setSizeDelta({w * static_cast<float>(_pages.size()), vs.y});
    for (size_t i = 0; i < _pages.size(); ++i) {
        Node* p = _pages[i].get();
        if (!p) continue;
        p->setAnchors({0, 0.5f}, {0, 0.5f});
        p->setPivot({0.5f, 0.5f});
        p->setSizeDelta({w, vs.y});
        // The pivot is the page's centre, hence the half: at width 400, page 1 sits at x = 600.
        p->setAnchoredPosition({w * (static_cast<float>(i) + 0.5f), 0});
    }
    // During a slide step owns the content's x; setting it here would make the content jump.
    if (!_snapping) c->setAnchoredPosition({positionFor(_current), c->anchoredPosition().y});
}

// The content's x that shows page `index`. The content is anchored at the viewport's own left
// edge, so the viewport's pivot does not enter into it.
float PageView::positionFor(int index) const {
    return -pageWidth() * static_cast<float>(index);
}

void PageView::start() { relayoutPages(); }

void PageView::beginMoveTo(int index) {
    if (PageViewPage* pc = pageComponent(index)) {
        // Keeps the component alive should a listener destroy its node.
        auto keep = pc->shared_from_this();
        pc->_aboutToShow.invoke();
    }
}

void PageView::finishAt(int index) {
    // State and position are settled before any listener runs, so listeners see the new page as
    // current.
    _snapping = false;
    if (Node* c = content()) c->setAnchoredPosition({positionFor(index), c->anchoredPosition().y});
    const int old = _current;
    _current = index;
    auto keep = shared_from_this();
    if (old != index) {
        if (PageViewPage* o = pageComponent(old); o && o->_shown) {
            o->_shown = false;
            o->_shownChanged.invoke(false);
        }
    }
    if (PageViewPage* n = pageComponent(index); n && !n->_shown) {
        n->_shown = true;
        n->_shownChanged.invoke(true);
    }
    if (old != index) _pageChanged.invoke(index);
}

void PageView::scrollToPage(int index) {
    const int n = static_cast<int>(_pages.size());
    if (n == 0 || !content()) return;
    index = std::clamp(index, 0, n - 1);
    _target = index;
    _snapFrom = content()->anchoredPosition().x;
    _snapTime = 0;
    _snapping = true;
    beginMoveTo(index);
    if (snapDuration <= 0) finishAt(index);
}

void PageView::jumpToPage(int index) {
    const int n = static_cast<int>(_pages.size());
    if (n == 0 || !content()) return;
    index = std::clamp(index, 0, n - 1);
    _target = index;
    beginMoveTo(index);
    finishAt(index);
}

void PageView::onBeginDrag(PointerEventData& e) {
    // Stops step from pulling against the finger. _current is still the last page landed on, so
    // the release is measured from there.
    _snapping = false;
    ScrollView::onBeginDrag(e);
}

void PageView::onEndDrag(PointerEventData& e) {
    // Read before the base handler runs and the velocity is cleared below.
    const float releaseVelocity = _velocity.x;
    ScrollView::onEndDrag(e);
    _velocity = {};
    const float w = pageWidth();
    if (w <= 0 || !content()) return;
    const float moved = positionFor(_current) - content()->anchoredPosition().x; // > 0: towards later pages
    int target = _current;
    if (std::fabs(moved) > w / 2) {
        // At width 400 on page 1, content released at x = -1100 gives moved = 700, and 1.75 rounds
        // to 2 pages, so page 3; scrollToPage clamps the result.
        target = _current + static_cast<int>(std::lround(moved / w));
    } else if (std::fabs(releaseVelocity) > flickVelocity && std::fabs(moved) > 1) {
        // A quick flick turns one page even when dragged less than half.
        target = _current + (moved > 0 ? 1 : -1);
    }
    scrollToPage(target);
}

void PageView::step(float dt) {
    if (!_snapping || !content()) return;
    _snapTime += dt;
    const float t = std::min(1.f, _snapTime / std::max(snapDuration, 1e-4f));
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t); // ease out: quick start, soft landing
    // Worked out on every step, so a width change during the slide still ends on the page.
    const float to = positionFor(_target);
    content()->setAnchoredPosition({_snapFrom + (to - _snapFrom) * eased, content()->anchoredPosition().y});
    if (t >= 1) finishAt(_target);
}

} // namespace sl
