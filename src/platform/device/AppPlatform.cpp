/*
 * Wraps SDL's start, stop, data path and message box, so callers need no SDL types.
 */
#include "platform/device/AppPlatform.h"

#include <SDL.h>

#include <cstdio>

namespace sl {

bool AppPlatform::start(bool video, std::string* error) {
    if (SDL_Init(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS) == 0) return true;
    // Read at once, as a later SDL call may replace the error text.
    if (error) *error = SDL_GetError();
    return false;
}

void AppPlatform::stop() { SDL_Quit(); }

std::filesystem::path AppPlatform::userDataFolder(const std::string& app) {
    std::filesystem::path p;
    if (char* pref = SDL_GetPrefPath("", app.c_str())) {
        p = pref;
        // SDL allocates the path, so it is copied first and then released with SDL's own free.
        SDL_free(pref);
    }
    return p;
}

void AppPlatform::showMessage(const std::string& title, const std::string& text, bool window) {
    std::fprintf(stderr, "sumlace: %s\n", text.c_str());
    if (window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

} // namespace sl
