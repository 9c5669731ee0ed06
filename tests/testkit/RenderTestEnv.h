#pragma once
// One font registry and text engine for the whole test binary: opening the installed fonts
// takes a moment, and the measure hook is process-wide anyway.
#include "platform/render/FontChain.h"
#include "platform/render/TextEngine.h"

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

inline std::string outputDir() { return std::string(SUMLACE_BINARY_DIR) + "/screenshots"; }

} // namespace sl::test
