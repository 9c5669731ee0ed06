#pragma once
// Frame time. The frame driver calls beginFrame once at the start of every frame; everything
// timed in the game reads it from here, so a test drives time by calling beginFrame itself.
#include <cstdint>

namespace sl {

class Time {
public:
    // A frame longer than this is treated as this long, so a hitch does not jump animations.
    static constexpr float kMaxDeltaTime = 0.1f;

    // Starts a frame that took `realDeltaSeconds` of wall time (negative counts as 0).
    static void beginFrame(float realDeltaSeconds);

    // The real delta capped at kMaxDeltaTime, times timeScale.
    static float deltaTime();
    // The real delta capped at kMaxDeltaTime, ignoring timeScale.
    static float unscaledDeltaTime();
    static float timeScale();
    // Negative values count as 0 (game time stands still).
    static void setTimeScale(float scale);
    // Frames begun since start (or since reset).
    static int64_t frameCount();
    // Sums of deltaTime and unscaledDeltaTime since start; routines wait on these.
    static double time();
    static double unscaledTime();
    // Uncapped wall time summed over the frames.
    static double realtimeSinceStartup();

    // Back to the state at start: no frame, scale 1, all sums 0. For tests.
    static void reset();
};

} // namespace sl
