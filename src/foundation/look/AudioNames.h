/*
 * Gathers the sound pack's clip names as compile-time string constants, usable one at a time or as
 * a whole through an array.
 */
#pragma once
// The interface sounds, by the clip names of the sound pack.
namespace sl {

struct AudioNames {
    static constexpr const char* Button = "button";
    static constexpr const char* LevelWin = "level_win";
    static constexpr const char* Fireworks = "fireworks";
    static constexpr const char* LevelComplete = "level_finish";
    static constexpr const char* LevelFail = "level_fail";
    static constexpr const char* NumberFly = "number_fly";
    static constexpr const char* NumberClick = "number_click";
    static constexpr const char* Trophy = "trophy";
    static constexpr const char* PostCardComplete = "postcard_complete";
    static constexpr const char* EndlessError = "endless_error";

    // The list is written by hand, so a name added above has to be added here too, or code that
    // walks the array will not see it.
    static constexpr const char* all[] = {Button,    LevelWin,    Fireworks, LevelComplete,    LevelFail,
                                          NumberFly, NumberClick, Trophy,    PostCardComplete, EndlessError};
};

} // namespace sl
