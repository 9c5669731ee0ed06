#pragma once
// Named animator controllers shared by every layout that names them ("popup_standard" for the
// standard popup clips). Each is parsed once and shared. A name is looked up among the
// controllers added here, then as "<name>.json" in the clip folder (assets/anim at start).
// Names come from layouts, which may be downloaded: only safe names (letters, digits, '_')
// reach the file system, so a name cannot point outside the folder.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/anim/AnimClip.h"

namespace sl {

class AnimClipLibrary {
public:
    static void setFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& folder();
    // Registers (or replaces) a controller under a name; for packs and tests.
    static void add(const std::string& name, std::shared_ptr<const AnimatorController> controller);
    // Null for an unsafe, unknown or broken name: logged, or the reason put in *error for a
    // caller that logs it (a broken file is always logged by the loader).
    static std::shared_ptr<const AnimatorController> get(const std::string& name, std::string* error = nullptr);
};

} // namespace sl
