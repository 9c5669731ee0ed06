#include "platform/anim/AnimClipLibrary.h"

#include <map>

#include "platform/anim/AnimClipLoader.h"
#include "platform/core/AppContext.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace sl {

namespace {
struct LibraryState {
    std::filesystem::path folder;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
};
LibraryState& state() { return AppContext::current().get<LibraryState>(); }
} // namespace

// Controllers already held stay as they are; the new folder serves only names not yet found.
void AnimClipLibrary::setFolder(const std::filesystem::path& folder) { state().folder = folder; }

const std::filesystem::path& AnimClipLibrary::folder() { return state().folder; }

// A null controller removes the name, so the next lookup goes to the folder again.
void AnimClipLibrary::add(const std::string& name, std::shared_ptr<const AnimatorController> controller) {
    if (controller) state().controllers[name] = std::move(controller);
    else state().controllers.erase(name);
}

std::shared_ptr<const AnimatorController> AnimClipLibrary::get(const std::string& name, std::string* error) {
    auto& s = state();
    // Comes before the name check, so a controller registered through add is found under any name.
    if (auto it = s.controllers.find(name); it != s.controllers.end()) return it->second;
    auto refuse = [&](const std::string& why) -> std::shared_ptr<const AnimatorController> {
        if (error) *error = why;
        else Log::error("[Animator] " + why);
        return nullptr;
    };
    if (!files::isSafeName(name)) return refuse("bad clip set name \"" + name + "\"");
    if (s.folder.empty()) return refuse("no clip folder for clip set \"" + name + "\"");
    const auto path = s.folder / (name + ".json");
    if (!files::exists(path)) return refuse("no clip set \"" + name + "\" in " + s.folder.string());
    // A broken file is not cached, so a mended one is read at the next lookup.
    std::string why;
    // The loader logs its own failures, so this branch only passes the reason on and does not use
    // refuse, which would log it twice.
    auto c = AnimClipLoader::loadFile(path.string(), &why);
    if (!c) {
        if (error) *error = "clip set \"" + name + "\": " + why;
        return nullptr;
    }
    s.controllers[name] = c;
    return c;
}

} // namespace sl
