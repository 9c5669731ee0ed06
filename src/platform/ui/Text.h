#pragma once
// Text: a label's content and look. Its preferred size comes from a text-measure hook that the
// render back end installs (fonts live there); until then a crude estimate is used so layout
// still works headless.
#include <functional>
#include <string>

#include "platform/ui/Graphic.h"

namespace sl {

struct TextStyle {
    std::string font;
    int fontSize = 32;
    float lineSpacing = 1;
    bool bold = false;
};

class Text : public ComponentOf<Text, Graphic> {
public:
    enum class Align {
        UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight
    };
    enum class Overflow { Wrap, Overflow };

    // Measures text in canvas units: the width and height of `text` drawn in `style`, wrapped
    // at maxWidth when maxWidth > 0, its lines as wide as they come out rasterised at
    // pixelsPerUnit screen pixels per unit.
    using MeasureFn =
        std::function<Vec2(const std::string& text, const TextStyle& style, float maxWidth, float pixelsPerUnit)>;
    static void setMeasure(MeasureFn fn);
    static Vec2 measure(const std::string& text, const TextStyle& style, float maxWidth = 0, float pixelsPerUnit = 1);
    // The fallback: 0.55 em per code point, lines of fontSize * lineSpacing * 1.15.
    static Vec2 crudeMeasure(const std::string& text, const TextStyle& style, float maxWidth);

    const std::string& text() const { return _text; }
    void setText(std::string t) { if (t != _text) { _text = std::move(t); setDirty(); } }
    const std::string& font() const { return _style.font; }
    void setFont(std::string f) { _style.font = std::move(f); setDirty(); }
    int fontSize() const { return _style.fontSize; }
    void setFontSize(int s) { _style.fontSize = s; setDirty(); }
    bool bold() const { return _style.bold; }
    void setBold(bool on) { _style.bold = on; setDirty(); }
    float lineSpacing() const { return _style.lineSpacing; }
    void setLineSpacing(float s) { _style.lineSpacing = s; setDirty(); }
    const TextStyle& style() const { return _style; }

    Align alignment() const { return _align; }
    void setAlignment(Align a) { _align = a; setDirty(); }
    Overflow horizontalOverflow() const { return _hOverflow; }
    void setHorizontalOverflow(Overflow o) { _hOverflow = o; setDirty(); }
    bool wrapping() const { return _hOverflow == Overflow::Wrap; }
    void setWrapping(bool on) { setHorizontalOverflow(on ? Overflow::Wrap : Overflow::Overflow); }

    // Math text: a hyphen standing as a minus (no letter on either side, "3 - 1", "+ and -") is
    // drawn as the minus sign U+2212 where the font has one; text() keeps the hyphen.
    bool minusSigns() const { return _minusSigns; }
    void setMinusSigns(bool on) { if (on != _minusSigns) { _minusSigns = on; setDirty(); } }
    // The text with those hyphens made minus signs.
    static std::string withMinusSigns(std::string_view text);
    bool bestFit() const { return _bestFit; }
    void setBestFit(bool on) { _bestFit = on; setDirty(); }
    int bestFitMin() const { return _bestFitMin; }
    int bestFitMax() const { return _bestFitMax; }
    void setBestFitRange(int minSize, int maxSize) { _bestFitMin = minSize; _bestFitMax = maxSize; setDirty(); }
    // The size the text is drawn at: fontSize, or with best fit the largest size in
    // [min, max] at which it fits the rect (min when none does) when drawn at pixelsPerUnit.
    int resolvedFontSize(float pixelsPerUnit = 1) const;

    // Outline and shadow effects (a label may have either or both).
    bool hasOutline() const { return _hasOutline; }
    Color outlineColor() const { return _outlineColor; }
    Vec2 outlineDistance() const { return _outlineDistance; }
    void setOutline(bool on, Color c = Color::black(), Vec2 distance = {1, -1}) {
        _hasOutline = on; _outlineColor = c; _outlineDistance = distance; setDirty();
    }
    void setOutlineColor(Color c) { _outlineColor = c; setDirty(); }
    bool hasShadow() const { return _hasShadow; }
    Color shadowColor() const { return _shadowColor; }
    Vec2 shadowDistance() const { return _shadowDistance; }
    void setShadow(bool on, Color c = Color(0, 0, 0, 0.5f), Vec2 distance = {1, -1}) {
        _hasShadow = on; _shadowColor = c; _shadowDistance = distance; setDirty();
    }
    void setShadowColor(Color c) { _shadowColor = c; setDirty(); }

    // Unwrapped width of the content, and height when wrapped at the rect's width.
    float preferredWidth() const;
    float preferredHeight() const;

private:
    std::string _text;
    TextStyle _style;
    Align _align = Align::MiddleCenter;
    Overflow _hOverflow = Overflow::Wrap;
    bool _bestFit = false;
    bool _minusSigns = false;
    int _bestFitMin = 10;
    int _bestFitMax = 40;
    bool _hasOutline = false;
    Color _outlineColor = Color::black();
    Vec2 _outlineDistance{1, -1};
    bool _hasShadow = false;
    Color _shadowColor{0, 0, 0, 0.5f};
    Vec2 _shadowDistance{1, -1};
};

} // namespace sl
