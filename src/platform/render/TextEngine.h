#pragma once
// Text layout and line rasterising over a FontRegistry. Layout works in canvas units (a font
// size of 32 is 32 units); lines are rasterised at the pixel size they are drawn at, in white,
// and tinted when drawn, so a colour tween does not rasterise again. Rendered lines are cached
// by content, font, pixel size, weight and outline.
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/FontChain.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

namespace sl {

class TextStore;

struct TextLine {
    std::string text;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float width = 0, height = 0;
};

// One piece of a line drawn with one face of the chain.
struct TextRun {
    std::string text;
    int face = 0;
};

class TextEngine {
public:
    explicit TextEngine(FontRegistry& fonts) : _fonts(fonts) {}

    FontRegistry& fonts() { return _fonts; }
    // A face of the font's chain has the character.
    bool provides(const std::string& font, char32_t cp);
    // Splits a line into runs: each character goes to the first face that has it; characters
    // that the current face has (spaces, digits) stay in the current run.
    std::vector<TextRun> runs(FontChain& chain, std::string_view line, int pixelSize);
    // Width of one line in pixels at pixelSize.
    float lineWidth(std::string_view line, const TextStyle& style, int pixelSize);
    // Lines of the text at the style's size; maxWidth <= 0 does not wrap (only '\n' breaks).
    // Widths are those of the lines rasterised at pixelsPerUnit pixels per unit (hinting and a
    // synthetic bold's whole-pixel stroke do not scale), given in units.
    TextLayout layout(const std::string& text, const TextStyle& style, float maxWidth, float pixelsPerUnit = 1);
    Vec2 measure(const std::string& text, const TextStyle& style, float maxWidth, float pixelsPerUnit = 1) {
        const TextLayout l = layout(text, style, maxWidth, pixelsPerUnit);
        return {l.width, l.height};
    }
    // Makes Text's preferred sizes real. The engine must outlive the hook (uninstall to drop it).
    void installMeasureHook();
    static void uninstallMeasureHook();

    // A white RGBA surface of one line (null for an empty line or no font). Caller frees it.
    SDL_Surface* renderLine(std::string_view line, const std::string& font, int pixelSize, int outline, bool bold);
    // The cached texture of a line for `renderer`, with kLinePad transparent pixels on every side:
    // a filtering renderer that samples a glyph at the texture's very edge loses its last column.
    static constexpr int kLinePad = 1;
    TexturePtr lineTexture(Renderer& renderer, const std::string& line, const std::string& font, int pixelSize,
                           int outline, bool bold);
    size_t cachedLines() const { return _lines.size(); }
    void clearCache();
    // Counts a drawn frame; line textures not asked for in the last `keepFrames` frames go
    // (the texts of screens that closed or stay hidden).
    void endFrame(uint64_t keepFrames);
    // Layouts and line rasters read from and kept in `store` across runs (null: none).
    void useDiskCache(std::shared_ptr<TextStore> store);
    void flushDiskCache();

private:
    // Everything besides `parts` that changes a layout or a raster: the chain's faces and the
    // versions of the libraries that shape and draw them. "" when the chain cannot say.
    std::string diskKey(FontChain* chain, std::string_view kind, std::string_view parts) const;
    TextLayout layoutUncached(const std::string& text, const TextStyle& style, float maxWidth, float pixelsPerUnit);
    struct CachedLine {
        TexturePtr texture;
        Renderer* renderer;
        std::list<std::string>::iterator lru;
        uint64_t lastFrame = 0;
    };
    FontRegistry& _fonts;
    // Layouts of the texts drawn lately: a static label is laid out once, not every frame.
    std::unordered_map<std::string, TextLayout> _layouts;
    uint64_t _layoutGeneration = 0;
    std::string _layoutKey;
    std::unordered_map<std::string, CachedLine> _lines;
    std::list<std::string> _lru;
    size_t _capacity = 1024;
    uint64_t _frame = 0;
    std::shared_ptr<TextStore> _store;
};

} // namespace sl
