#pragma once
// The desktop window: portrait by default, resizable, high-DPI aware, drawn through a
// WindowRenderer. Its events become engine input: the mouse is the pointer (screen pixels,
// origin bottom-left), Escape and the Android back key are the back key, minimising or losing
// focus pauses and restoring resumes.
#include <memory>
#include <string>
#include <utility>


#include "platform/render/Renderer.h"

union SDL_Event;

namespace sl {

class AppWindow {
public:
    // Needs SDL's video subsystem. Throws std::runtime_error when the window cannot be made.
    AppWindow(const std::string& title, int width, int height);
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    WindowRenderer& renderer() { return *_renderer; }
    // Drawable size in pixels (larger than the window size on high-DPI screens).
    int pixelWidth() const;
    int pixelHeight() const;
    // Handles pending events; false once the user closed the window.
    bool pumpEvents();
    // The same, first waiting up to `seconds` for an event when none is pending; the wait
    // sleeps (no polling) and ends early on any event.
    bool waitEvents(double seconds);
    // True once after the window was exposed, resized or shown again: its picture must be
    // drawn again, whatever the scene did.
    bool takeExposed() { return std::exchange(_exposed, false); }
    // One event; exposed so that tests can feed synthetic ones. False on quit.
    bool handle(const SDL_Event& e);
    bool paused() const { return _paused; }
    // For the device facts (screen size, safe area).
    struct SDL_Window* sdlWindow() const { return _window; }

    // After SDL's video start: false when SDL fell back to a driver that shows nothing (no X or
    // Wayland display), unless that driver was asked for by name in SDL_VIDEODRIVER.
    static bool showsOnScreen();

private:
    Vec2 toScreen(int windowX, int windowY) const;
    void setPaused(bool paused);

    struct SDL_Window* _window = nullptr;
    std::unique_ptr<WindowRenderer> _renderer;
    bool _paused = false;
    bool _exposed = true;
};

} // namespace sl
