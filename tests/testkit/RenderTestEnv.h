#pragma once
// One font registry and text engine for the whole test binary: opening the installed fonts
// takes a moment, and the measure hook is process-wide anyway.
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/render/FontChain.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/TextEngine.h"
#include "platform/scene/Scene.h"

namespace sl::test {

inline FontRegistry& sharedFonts() {
    static FontRegistry fonts;
    static bool installed = fonts.installDefaults();
    (void)installed;
    return fonts;
}

inline TextEngine& sharedText() {
    static TextEngine engine(sharedFonts());
    return engine;
}

// Colours equal within `tol` in each channel: soft edges and blending differ by a few steps.
inline bool colorNear(Color a, Color b, float tol = 10 / 255.f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

// A screen test's picture size and theme.
struct ThemedShot {
    int w, h;
    bool dark;
};
inline void PrintTo(const ThemedShot& s, std::ostream* os) { *os << s.w << "x" << s.h << (s.dark ? " dark" : " light"); }

inline std::string outputDir() { return std::string(SUMLACE_BINARY_DIR) + "/screenshots"; }

// The scene drawn headless at width x height, kept as outputDir()/file for people to look at;
// its pixels. `measureText`: lay text out with the shared engine's measures.
inline PixelBuffer shootScene(Scene& scene, int width, int height, const std::string& file, bool measureText = true) {
    HeadlessRenderer renderer(width, height);
    SceneDrawer drawer(renderer, sharedText());
    if (measureText) sharedText().installMeasureHook();
    drawer.draw(scene, Color::black());
    std::filesystem::create_directories(outputDir());
    renderer.savePng(outputDir() + "/" + file);
    return renderer.readPixels();
}

} // namespace sl::test
