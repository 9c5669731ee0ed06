#pragma once
// Reads animator controllers from JSON. Clip files may come from downloaded packs, so every
// field is checked: a bad file is refused whole with one clear log line, never half loaded.
//
// {
//   "default": "idle",                                  optional, a clip name
//   "triggers": { "open": "open" },                     trigger -> clip
//   "clips": [ { "name": "open", "length": 0.3, "loop": false,
//                "tracks": [ { "path": "", "kind": "scale",
//                              "keys": [ { "t": 0, "v": 0.7, "ease": "OutQuad" }, { "t": 0.3, "v": 1 } ] } ],
//                "events": [ { "t": 0.3, "name": "ShowOver" } ] } ]
// }
// Values: position [x, y]; scale a number s (meaning s, s, 1) or [x, y] or [x, y, z];
// rotation and alpha a number; color "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in
// 0..1; active true or false. "length" defaults to the last key or event time.
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimClip.h"

namespace sl {

class AnimClipLoader {
public:
    // null (and a log line naming `source`) when the text is not a valid controller.
    static std::shared_ptr<const AnimatorController> parse(std::string_view text, std::string_view source,
                                                           std::string* error = nullptr);
    static std::shared_ptr<const AnimatorController> loadFile(const std::string& path, std::string* error = nullptr);
};

} // namespace sl
