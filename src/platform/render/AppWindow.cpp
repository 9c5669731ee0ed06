/*
 * Owns an SDL window with its renderer and turns SDL events into Input calls. pumpEvents and
 * waitEvents take events from SDL's queue and pass them to handle, which converts pointer
 * positions with toScreen, sends pause changes through setPaused and marks the picture for
 * redrawing in _exposed. A quit travels back as false through the return values.
 */
#include "platform/render/AppWindow.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/input/Input.h"

namespace sl {

// The comparison ignores case: with SDL_VIDEODRIVER set to "Dummy" and the driver "dummy" the
// answer is true, and with the variable unset it is false. No driver at all means video has not
// started.
bool AppWindow::showsOnScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && SDL_strcasecmp(asked, driver) == 0;
}

AppWindow::AppWindow(const std::string& title, int width, int height) {
    // Touches are to arrive as mouse events but not the reverse, so handle needs only the mouse
    // cases and sees each press once.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) throw std::runtime_error(std::string("window: ") + SDL_GetError());
    try {
        _renderer = std::make_unique<WindowRenderer>(_window);
    } catch (...) {
        // A constructor that throws does not run its own destructor, so the window has to be
        // released here.
        SDL_DestroyWindow(_window);
        throw;
    }
}

AppWindow::~AppWindow() {
    // The renderer draws into the window and has to go before it.
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
}

int AppWindow::pixelWidth() const { return _renderer->width(); }
int AppWindow::pixelHeight() const { return _renderer->height(); }

Vec2 AppWindow::toScreen(int x, int y) const {
    // Window points to drawable pixels (high-DPI screens have more), then into the picture.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GetRendererOutputSize(_renderer->sdl(), &dw, &dh);
    const float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
    const PixelRect p = _renderer->picture();
    // Flips y, as SDL counts down from the top. With a scale of 2 and a picture at y 100 of height
    // 1400, window y 200 becomes 400, lies 300 below the picture's top and gives 1100. Points
    // outside the picture fall below 0 or past its size.
    return {x * sx - static_cast<float>(p.x), static_cast<float>(p.h) - (y * sy - static_cast<float>(p.y))};
}

void AppWindow::setPaused(bool paused) {
    // Minimising can also bring a loss of focus; only the first of the two is queued.
    if (paused == _paused) return;
    _paused = paused;
    Input::queuePause(paused);
}

bool AppWindow::pumpEvents() {
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e))
        if (!handle(e)) running = false;
    return running;
}

bool AppWindow::waitEvents(double seconds) {
    if (seconds > 0 && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        SDL_Event e;
        // The cap of an hour keeps the milliseconds within an int. Waits under 1 ms round down to
        // 0 and are skipped.
        const int ms = static_cast<int>(std::min(seconds, 3600.0) * 1000);
        if (ms > 0 && SDL_WaitEventTimeout(&e, ms) == 1 && !handle(e)) {
            // The quit was taken by the wait itself, so the result of this drain must not replace
            // it.
            pumpEvents();
            return false;
        }
    }
    return pumpEvents();
}

bool AppWindow::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as mouse events too (SDL_HINT_TOUCH_MOUSE_EVENTS), marked by their id.
        if (e.button.button == SDL_BUTTON_LEFT)
            Input::queuePointerDown(toScreen(e.button.x, e.button.y),
                                    e.button.which == SDL_TOUCH_MOUSEID ? PointerSource::Touch : PointerSource::Mouse);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) Input::queuePointerUp(toScreen(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION: Input::queuePointerMove(toScreen(e.motion.x, e.motion.y)); break;
    case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) Input::queueBackKey();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: setPaused(false); break;
        default: break;
        }
        // A second switch because a restore both resumes and needs a redraw.
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: _exposed = true; break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
    default: break;
    }
    return true;
}

} // namespace sl
