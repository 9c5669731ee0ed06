/*
 * Holds a loop to a target rate by making pace() wait until one frame's time has passed since the
 * previous call, as measured by SDL's performance counter. The target and the last time stamp are
 * plain globals without a lock, so the calls belong on one thread.
 */
#include "platform/device/FrameRate.h"

#include <SDL.h>

#include <algorithm>

namespace sl {

namespace {
int g_target = 30;
Uint64 g_last = 0;
} // namespace

int FrameRate::target() { return g_target; }
// The lower bound keeps 1 / g_target from dividing by zero.
void FrameRate::setTarget(int fps) { g_target = std::clamp(fps, 1, 1000); }
void FrameRate::reset() {
    g_target = 30;
    g_last = 0;
}

float FrameRate::pace() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 now = SDL_GetPerformanceCounter();
    // Zero marks the first call after start or reset(): there is nothing to measure from, so it
    // returns the nominal frame time at once.
    if (g_last == 0) {
        g_last = now;
        return 1.f / g_target;
    }
    const double frame = 1.0 / g_target;
    double elapsed = static_cast<double>(now - g_last) / freq;
    if (elapsed < frame) {
        const double wait = frame - elapsed;
        // SDL_Delay can oversleep, so it stops short and the loop below spins out the rest. At 60
        // fps with 10 ms used, 6.67 ms remain: it sleeps 5 ms and spins for the last part.
        if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000));
        while ((static_cast<double>(SDL_GetPerformanceCounter() - g_last) / freq) < frame) {
        }
        now = SDL_GetPerformanceCounter();
        elapsed = static_cast<double>(now - g_last) / freq;
    }
    g_last = now;
    return static_cast<float>(elapsed);
}

} // namespace sl
