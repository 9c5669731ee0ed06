#pragma once
// IBoardScreen: the screen a board comes from and goes back to (the main screen; the daily
// calendar and the post-card screen too). It stays alive, hidden, while its board plays; the
// board tells it as it comes in and as it goes back. Declared here, implemented above.
//
// Lifetime: the board and the result screens hold a screen through BoardScreenRef, which
// tests false once the screen's object is destroyed.
#include <cstddef>
#include <type_traits>

#include "board/IModeSource.h"
#include "platform/scene/Ref.h"

namespace sl {

class IBoardScreen {
public:
    virtual ~IBoardScreen() = default;

    // The modes this screen's boards start in.
    virtual IModeSource& modes() = 0;
    // The board comes in: the screen fades out over `seconds`.
    virtual void fadeOut(float seconds) = 0;
    // The board goes back by its back button: the screen fades in over `seconds`.
    virtual void fadeIn(float seconds) = 0;
    // The board's game has ended or been left from a screen over it: the board is hidden and
    // this screen shown as it was.
    virtual void onHome() = 0;
    // A result screen plays its way out over this screen: the board is hidden and the screen
    // shown under it (onHome follows once the result has gone).
    virtual void hideMergeMain() = 0;
    // The daily result screen has opened over a day's board: the screen shows its days.
    virtual void onClickDailyChallenge() {}
};

// A checked handle on a board's screen, made from the screen's own object.
class BoardScreenRef {
public:
    BoardScreenRef() = default;
    BoardScreenRef(std::nullptr_t) {}
    template <class T, std::enable_if_t<std::is_base_of_v<IBoardScreen, T> && std::is_base_of_v<Object, T>, int> = 0>
    BoardScreenRef(T* screen) : _object(screen), _screen(screen) {}

    IBoardScreen* get() const { return _object ? _screen : nullptr; }
    IBoardScreen* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Ref<Object> _object;
    IBoardScreen* _screen = nullptr;
};

} // namespace sl
