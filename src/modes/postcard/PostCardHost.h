#pragma once
// PostCardHost: what the post-card screens need of the main screen they sit on: the board
// their levels play on, and whether its home page shows with nothing over it. The main screen
// implements it; the screens hold it through PostCardHostRef, which tests false once the main
// screen's object is destroyed.
#include <type_traits>

#include "platform/scene/Ref.h"

namespace sl {

class MathController;

class PostCardHost {
public:
    virtual ~PostCardHost() = default;
    virtual MathController* postCardBoard() = 0;
    virtual bool onMainPage() const = 0;
    // A home card was hidden: the home page closes up the room it took.
    virtual void homeCardHidden() {}
};

class PostCardHostRef {
public:
    PostCardHostRef() = default;
    template <class T, std::enable_if_t<std::is_base_of_v<PostCardHost, T> && std::is_base_of_v<Object, T>, int> = 0>
    PostCardHostRef(T* host) : _object(host), _host(host) {}

    PostCardHost* get() const { return _object ? _host : nullptr; }
    PostCardHost* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Ref<Object> _object;
    PostCardHost* _host = nullptr;
};

} // namespace sl
