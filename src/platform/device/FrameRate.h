#pragma once

namespace sl {

// The frame rate the loop aims at (the game sets 30 during start-up, then 60).
class FrameRate {
public:
    static int target();
    static void setTarget(int framesPerSecond);
    // Waits out the rest of this frame's time; returns the seconds since the previous call.
    static float pace();
    static void reset();
};

} // namespace sl
