#pragma once
// The owner of what would otherwise be process-wide state: the settings store, sound, the
// component registry, the managers, the running scene's timers, tweens and routines. Each kind
// of state is a typed slot, made with its default constructor at first use and destroyed with
// the context, in reverse order of making (a slot made while another is being constructed is
// made first, so it outlives the one that needed it).
//
// AppContext::current() is the context in force: the process's root context, made at first use,
// unless a Scope has made a fresh one current. Tests open a Scope to start from nothing and
// drop everything at its end.
//
// Main thread only: worker threads reach the game through MainThread::post, never a slot.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace sl {

class AppContext {
public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    static AppContext& current() {
        if (AppContext* c = s_current) return *c;
        return root();
    }

    // The slot of T, made now if absent.
    template <class T> T& get() {
        const std::size_t id = slotId<T>();
        if (id < _slots.size()) {
            if (void* p = _slots[id].object) return *static_cast<T*>(p);
        }
        return *static_cast<T*>(make(id, &construct<T>, &destroy<T>));
    }
    // The slot of T, or null when it has not been made.
    template <class T> T* find() const {
        const std::size_t id = slotId<T>();
        return id < _slots.size() ? static_cast<T*>(_slots[id].object) : nullptr;
    }
    template <class T> bool has() const { return find<T>() != nullptr; }
    // Destroys the slot of T now; the next get() makes a fresh one.
    template <class T> void drop() { dropSlot(slotId<T>()); }

    // Makes a fresh context current for its lifetime; at its end the context is destroyed while
    // current (so destructors that reach a slot reach their own), and the newest scope still
    // open, else the root, is current again. Scopes may end in any order (a harness replaced by
    // the next one ends after that one began).
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        AppContext& context() { return *_context; }

    private:
        std::unique_ptr<AppContext> _context;
    };

private:
    using Construct = void* (*)();
    using Destroy = void (*)(void*);
    struct Slot {
        void* object = nullptr;
        Destroy destroy = nullptr;
        bool making = false;
    };

    template <class T> static std::size_t slotId() {
        static const std::size_t id = nextSlotId();
        return id;
    }
    template <class T> static void* construct() { return new T(); }
    template <class T> static void destroy(void* p) { delete static_cast<T*>(p); }

    static std::size_t nextSlotId();
    static AppContext& root();
    void* make(std::size_t id, Construct construct, Destroy destroy);
    void dropSlot(std::size_t id);

    static inline AppContext* s_current = nullptr;
    static inline std::vector<AppContext*> s_scoped; // contexts of the open scopes, oldest first
    std::vector<Slot> _slots;       // by slot id
    std::vector<std::size_t> _made; // ids in order of making
};

} // namespace sl
