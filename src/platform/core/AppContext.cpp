#include "platform/core/AppContext.h"

#include <atomic>
#include <string>

#include "platform/core/Log.h"

namespace sl {

AppContext::AppContext() = default;

AppContext::~AppContext() {
    // A destructor may reach a slot already gone and make it again; that one goes in turn.
    while (!_made.empty()) {
        const std::size_t id = _made.back();
        _made.pop_back();
        Slot& s = _slots[id];
        void* object = s.object;
        const Destroy destroy = s.destroy;
        s.object = nullptr;
        if (object) destroy(object);
    }
    if (s_current == this) s_current = nullptr;
}

std::size_t AppContext::nextSlotId() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

namespace {
bool g_rootGone = false;
} // namespace

AppContext& AppContext::root() {
    if (g_rootGone) {
        // Something torn down at exit after the root still asks: it gets an empty context
        // that is never destroyed.
        static AppContext* late = new AppContext();
        s_current = late;
        return *late;
    }
    // Slots may log while the root goes at exit, so the log's own state is made first and
    // therefore outlives it.
    Log::setSink(Log::setSink({}));
    struct Root {
        AppContext context;
        ~Root() { g_rootGone = true; } // runs before the context's own destructor
    };
    static Root r;
    s_current = &r.context;
    return r.context;
}

void* AppContext::make(std::size_t id, Construct construct, Destroy destroy) {
    if (id >= _slots.size()) _slots.resize(id + 1);
    if (_slots[id].making) throw std::logic_error("AppContext: a slot needs itself while it is being made");
    _slots[id].making = true;
    void* object = nullptr;
    try {
        object = construct(); // may make other slots and grow _slots
    } catch (...) {
        _slots[id].making = false;
        throw;
    }
    Slot& s = _slots[id];
    s.making = false;
    s.object = object;
    s.destroy = destroy;
    _made.push_back(id);
    return object;
}

void AppContext::dropSlot(std::size_t id) {
    if (id >= _slots.size() || !_slots[id].object) return;
    void* object = _slots[id].object;
    const Destroy destroy = _slots[id].destroy;
    _slots[id].object = nullptr;
    std::erase(_made, id);
    destroy(object);
}

AppContext::Scope::Scope() : _context(std::make_unique<AppContext>()) {
    s_scoped.push_back(_context.get());
    s_current = _context.get();
}

AppContext::Scope::~Scope() {
    std::erase(s_scoped, _context.get());
    s_current = _context.get();
    _context.reset();
    s_current = s_scoped.empty() ? nullptr : s_scoped.back();
}

} // namespace sl
