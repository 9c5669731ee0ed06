/*
 * Wraps and measures text, and turns single lines into white textures. layout() answers from
 * memory, then from the disk store, and only then wraps the text in layoutUncached(), measuring at
 * the pixel size it is drawn at. lineTexture() takes the same route for pictures, ending in
 * renderLine(), which sets runs of one font face on a common baseline. Measuring and drawing share
 * runs() and boldPieces(), so that a line comes out as wide as it was measured. _lines and _lru
 * hold the same keys and must change together; endFrame() relies on _lru being in order of last
 * use.
 */
#include "platform/render/TextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Utf.h"
#include "platform/render/TextStore.h"

namespace sl {

namespace {

// Scripts written without spaces: a line may break before or after any of their characters.
bool breaksAnywhere(char32_t c) {
    // From the CJK radicals to the ideographs (kana lie in between), then Hangul syllables,
    // compatibility ideographs and fullwidth forms.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// The no-break space U+00A0 is not listed, so it stays inside its word and offers no break.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Closing punctuation, the long-vowel mark and small kana of Chinese and Japanese: they stay on
// the line of the character before them.
bool mayNotStartLine(char32_t c) {
    // For example U+3002, the ideographic full stop, moves to the next line together with its
    // character when the two do not fit.
    switch (c) {
    case 0x3001: case 0x3002: case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011: case 0x3015:
    case 0x30FB: case 0x30FC: case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B:
    case 0xFF1F: case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083:
    case 0x3085: case 0x3087: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7: case 0x30A9: case 0x30C3:
    case 0x30E3: case 0x30E5: case 0x30E7: return true;
    default: return false;
    }
}

// Marks that sit on the character before them; a line must not start with one.
bool attachesToPrevious(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x0E31 ||
           (c >= 0x0E33 && c <= 0x0E3A) || (c >= 0x0E45 && c <= 0x0E4E);
}

// Inside a word broken between characters: not before a mark, nor after a Thai vowel that is
// written before its consonant.
bool breakableBefore(const std::u32string& cps, size_t i) {
    // Both ends of the text count as breakable, which also keeps cps[i] and cps[i - 1] below
    // within bounds.
    if (i == 0 || i >= cps.size()) return true;
    return !attachesToPrevious(cps[i]) && !mayNotStartLine(cps[i]) && !(cps[i - 1] >= 0x0E40 && cps[i - 1] <= 0x0E44);
}

// Segments carry their trailing spaces so that they can be joined again; at the end of a line
// those must not add to its width.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

bool isRightToLeft(char32_t c) {
    // Arabic digits run left to right even inside right-to-left text, so they tell nothing about
    // direction; the Arabic comma U+060C is treated the same way.
    const bool digit = (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9) || c == 0x060C;
    return !digit && ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF));
}

bool isLeftToRight(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    // From U+00C0 up a character counts as a left-to-right letter unless a range here excludes it.
    // The block 0x0590 to 0x08FF is excluded a second time because isRightToLeft() says no to
    // Arabic digits, which would otherwise pass as left-to-right.
    return c >= 0xC0 && !isRightToLeft(c) && !(c >= 0x0590 && c <= 0x08FF) && !(c >= 0x2000 && c <= 0x2BFF) &&
           !(c >= 0x3000 && c <= 0x303F) && !(c >= 0xFF00 && c <= 0xFF20);
}

// A line shaped into visual order reads from its right end when its letters there are
// right-to-left ones; where both ends disagree, the letters of the larger count decide.
bool readsRightToLeft(const std::u32string& visual) {
    int rtl = 0, ltr = 0;
    int first = 0, last = 0; // -1 right-to-left, 1 left-to-right
    for (char32_t c : visual) {
        const int d = isRightToLeft(c) ? -1 : isLeftToRight(c) ? 1 : 0;
        // Spaces, digits and most punctuation are neutral: they add to neither count and do not
        // mark an end.
        if (!d) continue;
        (d < 0 ? rtl : ltr) += 1;
        if (!first) first = d;
        last = d;
    }
    // A left-to-right letter at the right end, or no letters at all, settles it as left-to-right.
    if (last != -1) return false;
    // Here the last letter is right-to-left. If the first is not, 5 Hebrew letters against 3 Latin
    // ones give true, and a tie gives false.
    return first == -1 || rtl > ltr;
}

int pixelSizeOf(const TextStyle& style) { return std::max(1, style.fontSize); }

// Letters that join their neighbours: a bold run keeps them together so no gap opens.
bool joinsNeighbours(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

// Gives 0 for a missing face or an empty text, so that callers can add the result up without
// checking.
int textWidth(TTF_Font* f, const std::string& text) {
    int w = 0, h = 0;
    if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w;
}

// Synthetic bold thickens each glyph by a stroke, but SDL_ttf lays the line out with the
// regular advances, so the thickened letters run into each other. A bold run is drawn piece by
// piece instead (a letter with its marks), each pen position moved on by the stroke.
struct BoldPiece {
    std::string text;
    int x = 0;
};

// Cuts a run into pieces and gives each its pen position from the run's left edge. `width`
// receives the width of the whole run in the `bold` face; callers that draw with another face
// measure the last piece again.
std::vector<BoldPiece> boldPieces(TTF_Font* regular, TTF_Font* bold, const std::string& run, int& width) {
    std::vector<BoldPiece> out;
    const std::u32string cps = utf::toUtf32(run);
    for (size_t i = 0; i < cps.size(); ++i) {
        // A mark stays with its letter, and two neighbouring letters of a joining script share a
        // piece, so a whole Arabic word is usually drawn in one go.
        const bool attach = i > 0 && (attachesToPrevious(cps[i]) || (joinsNeighbours(cps[i]) && joinsNeighbours(cps[i - 1])));
        if (out.empty() || !attach) out.push_back({"", 0});
        out.back().text += utf::fromCodepoint(cps[i]);
    }
    int stroke = 0;
    if (!cps.empty()) {
        int minx, maxx, miny, maxy, regularAdvance = 0, boldAdvance = 0;
        TTF_GlyphMetrics32(regular, static_cast<Uint32>(cps[0]), &minx, &maxx, &miny, &maxy, &regularAdvance);
        TTF_GlyphMetrics32(bold, static_cast<Uint32>(cps[0]), &minx, &maxx, &miny, &maxy, &boldAdvance);
        // The stroke is how much wider the bold advance of the first character is, and it serves
        // for the whole run. It is held at 0 when the bold face is no wider, so pieces do not move
        // together.
        stroke = std::max(0, boldAdvance - regularAdvance);
    }
    // Pen positions from the regular layout of the prefix keep its kerning.
    std::string prefix;
    for (size_t i = 0; i < out.size(); ++i) {
        // With regular widths 10 and 8 and a stroke of 1, three pieces start at 0, 11 and 20: the
        // regular prefix (0, 10, 18) plus one stroke for each piece before.
        out[i].x = textWidth(regular, prefix) + static_cast<int>(i) * stroke;
        prefix += out[i].text;
    }
    width = out.empty() ? 0 : out.back().x + textWidth(bold, out.back().text);
    return out;
}

// The width of one run as drawn.
int runWidth(FontChain& chain, const TextRun& r, int px, int outline, bool bold) {
    TTF_Font* f = chain.face(r.face, px, outline, bold);
    if (!f) return 0;
    if (!bold) return textWidth(f, r.text);
    int w = 0;
    // Positions come from the faces without an outline, here and in renderRun(), so an outlined
    // bold line has the same pen positions as the plain one it lies behind.
    const auto pieces = boldPieces(chain.face(r.face, px), chain.face(r.face, px, 0, true), r.text, w);
    // Only the last piece is measured in the face really drawn, since the outline may make it
    // wider than `w` says.
    return pieces.empty() ? 0 : pieces.back().x + textWidth(f, pieces.back().text);
}

// One run rendered in white; a bold run piece by piece (see boldPieces).
SDL_Surface* renderRun(FontChain& chain, const TextRun& r, int px, int outline, bool bold) {
    TTF_Font* f = chain.face(r.face, px, outline, bold);
    if (!f) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    if (!bold) return TTF_RenderUTF8_Blended(f, r.text.c_str(), white);
    int w = 0;
    const auto pieces = boldPieces(chain.face(r.face, px), chain.face(r.face, px, 0, true), r.text, w);
    if (pieces.empty()) return nullptr;
    w = pieces.back().x + textWidth(f, pieces.back().text);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), TTF_FontHeight(f), 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    // Transparent white, not transparent black: blending a soft glyph edge over black would darken
    // its colour, and the tint applied later needs pure white.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (const BoldPiece& p : pieces) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.text.c_str(), white);
        // A piece that cannot be rendered leaves its place empty and the others keep their
        // positions.
        if (!s) continue;
        // Blended: a thick letter's edge may reach over its neighbour's.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{p.x, 0, s->w, s->h};
        SDL_BlitSurface(s, nullptr, out, &dst);
        SDL_FreeSurface(s);
    }
    return out;
}

} // namespace

bool TextEngine::provides(const std::string& font, char32_t cp) {
    FontChain* chain = _fonts.chain(font);
    return chain && chain->provides(cp, 32);
}

std::vector<TextRun> TextEngine::runs(FontChain& chain, std::string_view line, int pixelSize) {
    std::vector<TextRun> out;
    const std::u32string cps = utf::toUtf32(line);
    int current = -1;
    for (char32_t cp : cps) {
        int f = current;
        // The first test must come first: `current` is -1 until a face is chosen and is no valid
        // index for face(). A character for which the chain has a preference goes back to
        // faceFor() even if the current face could draw it.
        if (current < 0 || chain.hasPreference(cp) ||
            !TTF_GlyphIsProvided32(chain.face(current, pixelSize), static_cast<Uint32>(cp))) {
            f = chain.faceFor(cp, pixelSize);
            if (f < 0) f = current >= 0 ? current : 0; // nobody has it: the current face draws its box
        }
        // Compares with the face of the character before, so `current` may only be updated after
        // this.
        if (out.empty() || f != current) out.push_back({"", f});
        current = f;
        out.back().text += utf::fromCodepoint(cp);
    }
    return out;
}

float TextEngine::lineWidth(std::string_view line, const TextStyle& style, int pixelSize) {
    FontChain* chain = _fonts.chain(style.font);
    if (!chain || line.empty()) return 0;
    float w = 0;
    // Measured without an outline, so outlining a text does not change how it wraps. Each run is
    // measured by itself, which leaves no kerning between two faces.
    for (const TextRun& r : runs(*chain, line, pixelSize)) w += static_cast<float>(runWidth(*chain, r, pixelSize, 0, style.bold));
    return w;
}

TextLayout TextEngine::layout(const std::string& text, const TextStyle& style, float maxWidth, float pixelsPerUnit) {
    // A new font generation makes every stored layout stale. Past 4096 entries the whole map is
    // emptied too, as it keeps no order of use to evict by.
    if (_layoutGeneration != _fonts.generation() || _layouts.size() > 4096) {
        _layouts.clear();
        _layoutGeneration = _fonts.generation();
    }
    // The key is built in a member so that its memory is reused from call to call. It is still
    // needed after layoutUncached() returns, so nothing called from there may enter layout()
    // again.
    _layoutKey.assign(text);
    _layoutKey.push_back('\0');
    _layoutKey.append(style.font);
    const float numbers[4] = {static_cast<float>(style.fontSize), style.lineSpacing, maxWidth, pixelsPerUnit};
    // The raw bytes of the floats: sizes that differ in the last bit are separate entries, with no
    // rounding that could mix them up.
    _layoutKey.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    _layoutKey.push_back(style.bold ? 'b' : 'r');
    if (auto it = _layouts.find(_layoutKey); it != _layouts.end()) return it->second;
    // An empty key means there is no store, or the chain has no signature to tell its fonts apart;
    // the layout then stays in memory only.
    std::string stored = _store ? diskKey(_fonts.chain(style.font), "layout", _layoutKey) : std::string();
    if (!stored.empty()) stored = TextStore::keyOf(stored);
    if (!stored.empty()) {
        if (auto kept = _store->findLayout(stored)) {
            _layouts.emplace(_layoutKey, *kept);
            return *kept;
        }
    }
    TextLayout out = layoutUncached(text, style, maxWidth, pixelsPerUnit);
    _layouts.emplace(_layoutKey, out);
    if (!stored.empty()) _store->keepLayout(stored, out);
    return out;
}

TextLayout TextEngine::layoutUncached(const std::string& text, const TextStyle& style, float maxWidth,
                                      float pixelsPerUnit) {
    TextLayout out;
    FontChain* chain = _fonts.chain(style.font);
    const int px = pixelSizeOf(style);
    const float scale = pixelsPerUnit > 0 ? pixelsPerUnit : 1.f;
    const int drawnPx = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    auto width = [&](std::string_view line) {
        return lineWidth(line, style, drawnPx) / scale;
    };
    // Taken at the unscaled size, so the line height does not shift with the drawing scale.
    // Without a face, 1.2 times the font size stands in.
    const float skip = chain && chain->face(0, px) ? static_cast<float>(TTF_FontLineSkip(chain->face(0, px)))
                                                   : style.fontSize * 1.2f;
    // lineSpacing is a factor; zero or less means 1.
    out.lineHeight = skip * (style.lineSpacing > 0 ? style.lineSpacing : 1.f);
    // Each finished line goes through here, so its text and its width are both without trailing
    // spaces and the layout's width is that of the widest line.
    auto push = [&](std::string s) {
        s = trimRight(std::move(s));
        const float w = width(s);
        out.width = std::max(out.width, w);
        out.lines.push_back({std::move(s), w});
    };
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0) {
            push(para);
        } else {
            // Segments: a word with its trailing spaces, or one character of a script without spaces.
            std::vector<std::string> segs;
            std::string cur;
            bool curHasSpace = false;
            for (char32_t cp : utf::toUtf32(para)) {
                const bool anywhere = breaksAnywhere(cp);
                // The segment before is already closed, so a mark that may not start a line is
                // added to it: U+6F22 U+3001 U+5B57 gives two segments, the comma staying with the
                // first character.
                if (cur.empty() && !segs.empty() && mayNotStartLine(cp)) {
                    segs.back() += utf::fromCodepoint(cp);
                    continue;
                }
                // A word ends at the first character after its spaces, so "ab cd" gives "ab " and
                // "cd". A character that breaks anywhere also ends the word before it, unless it
                // may not start a line.
                if (!cur.empty() && ((curHasSpace && !isSpace(cp)) || (anywhere && !mayNotStartLine(cp)))) {
                    segs.push_back(std::move(cur));
                    cur.clear();
                    curHasSpace = false;
                }
                cur += utf::fromCodepoint(cp);
                if (isSpace(cp)) curHasSpace = true;
                if (anywhere) {
                    segs.push_back(std::move(cur));
                    cur.clear();
                }
            }
            if (!cur.empty()) segs.push_back(std::move(cur));
            // A right-to-left paragraph arrives in visual order: its lines fill from its right end,
            // so the top line holds the words read first.
            const bool rightToLeft = readsRightToLeft(utf::toUtf32(para));
            // With visual segments A B C, C is read first. Reversing the order and putting each
            // new segment in front gives a top line "B C" and then "A".
            if (rightToLeft) std::reverse(segs.begin(), segs.end());
            std::string line;
            for (std::string& seg : segs) {
                const std::string candidate = rightToLeft ? seg + line : line + seg;
                // An empty line takes any segment, which avoids pushing a blank line before a word
                // that is too wide. The 0.01 absorbs rounding from the division by scale.
                if (line.empty() || width(trimRight(candidate)) <= maxWidth + 0.01f) {
                    line = candidate;
                } else {
                    push(line);
                    line = seg;
                }
                // A word wider than the line breaks between characters.
                while (width(trimRight(line)) > maxWidth + 0.01f && utf::length(trimRight(line)) > 1) {
                    const std::u32string cps = utf::toUtf32(line);
                    // At least one character is cut off on every pass, even if it is wider than
                    // the line; otherwise the loop would not end.
                    size_t fit = 1;
                    while (fit < cps.size() &&
                           width(utf::fromUtf32(cps.substr(0, fit + 1))) <= maxWidth + 0.01f)
                        ++fit;
                    // If 6 characters fit and the seventh is a combining mark, the cut moves back
                    // to 5, so the mark goes to the next line with its letter.
                    size_t at = fit;
                    while (at > 1 && !breakableBefore(cps, at)) --at;
                    if (at > 1) fit = at; // else one cluster wider than the line: keep the plain cut
                    push(utf::fromUtf32(cps.substr(0, fit)));
                    // The rest becomes the current line, so the following segments can still join
                    // it.
                    line = utf::fromUtf32(cps.substr(fit));
                }
            }
            // Runs for an empty paragraph too, which keeps the blank line in "a\n\nb".
            push(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    out.height = out.lineHeight * static_cast<float>(out.lines.size());
    // The loop has pushed one empty line by now; an empty text has no lines and no height, but
    // keeps its line height for the caller.
    if (text.empty()) out = {{}, out.lineHeight, 0, 0};
    return out;
}

void TextEngine::installMeasureHook() {
    Text::setMeasure([this](const std::string& text, const TextStyle& style, float maxWidth, float pixelsPerUnit) {
        return measure(text, style, maxWidth, pixelsPerUnit);
    });
}

// Text holds a single hook, so this drops it whichever engine installed it.
void TextEngine::uninstallMeasureHook() { Text::setMeasure(nullptr); }

SDL_Surface* TextEngine::renderLine(std::string_view line, const std::string& font, int px, int outline, bool bold) {
    FontChain* chain = _fonts.chain(font);
    if (!chain || line.empty()) return nullptr;
    struct Piece {
        SDL_Surface* s;
        int ascent;
    };
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, descent = 0;
    // First pass: render each run and collect the tallest part above and below the baseline. The
    // final surface can only be sized once all runs are known.
    for (const TextRun& r : runs(*chain, line, px)) {
        TTF_Font* f = chain->face(r.face, px, outline, bold);
        if (!f) continue;
        SDL_Surface* s = renderRun(*chain, r, px, outline, bold);
        if (!s) continue;
        const int a = TTF_FontAscent(f) + outline;
        pieces.push_back({s, a});
        width += s->w;
        ascent = std::max(ascent, a);
        descent = std::max(descent, s->h - a);
    }
    if (pieces.empty() || width <= 0) {
        for (auto& p : pieces) SDL_FreeSurface(p.s);
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    int x = 0;
    for (auto& p : pieces) {
        if (out) {
            SDL_SetSurfaceBlendMode(p.s, SDL_BLENDMODE_NONE);
            // Lines up the baselines: with ascents of 20 and 26, the first piece is placed 6 rows
            // down.
            SDL_Rect dst{x, ascent - p.ascent, p.s->w, p.s->h};
            SDL_BlitSurface(p.s, nullptr, out, &dst);
        }
        x += p.s->w;
        // Every piece is freed here even when `out` could not be made.
        SDL_FreeSurface(p.s);
    }
    return out;
}

TexturePtr TextEngine::lineTexture(Renderer& renderer, const std::string& line, const std::string& font, int px,
                                   int outline, bool bold) {
    std::string key = font;
    key += '\x1f';
    // The line comes last, after the separators, so its own content cannot be confused with the
    // font or the numbers.
    key += std::to_string(px) + "/" + std::to_string(outline) + (bold ? "b" : "") + '\x1f' + line;
    // A renderer made at the address of a dead one must not get the dead one's textures.
    if (auto it = _lines.find(key); it != _lines.end() && it->second.renderer == &renderer &&
                                    it->second.texture->valid()) {
        // splice() moves the node without invalidating iterators, so the one stored in the entry
        // stays good.
        _lru.splice(_lru.begin(), _lru, it->second.lru);
        it->second.lastFrame = _frame;
        return it->second.texture;
    } else if (it != _lines.end()) {
        // The entry belongs to another renderer or its texture is no longer valid. Its list node
        // goes first, while the entry still holds the iterator to it.
        _lru.erase(it->second.lru);
        _lines.erase(it);
    }
    std::string stored = _store ? diskKey(_fonts.chain(font), "line", key) : std::string();
    if (!stored.empty()) stored = TextStore::keyOf(stored);
    SDL_Surface* s = stored.empty() ? nullptr : _store->loadLine(stored);
    if (!s) {
        s = renderLine(line, font, px, outline, bold);
        if (!s) return nullptr;
        // Stored without the padding, which is added below to fresh and loaded rasters alike.
        if (!stored.empty()) _store->storeLine(stored, s);
    }
    SDL_Surface* padded =
        SDL_CreateRGBSurfaceWithFormat(0, s->w + 2 * kLinePad, s->h + 2 * kLinePad, 32, SDL_PIXELFORMAT_RGBA32);
    if (padded) {
        SDL_FillRect(padded, nullptr, SDL_MapRGBA(padded->format, 255, 255, 255, 0));
        // Copies the pixels with their alpha as they are instead of blending them.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect at{kLinePad, kLinePad, s->w, s->h};
        SDL_BlitSurface(s, nullptr, padded, &at);
    }
    TexturePtr tex = renderer.createTexture(padded ? padded : s);
    if (padded) SDL_FreeSurface(padded);
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    // The key must be at the front before the entry is made, since the entry keeps _lru.begin().
    _lru.push_front(key);
    _lines[key] = {tex, &renderer, _lru.begin(), _frame};
    while (_lines.size() > _capacity) {
        _lines.erase(_lru.back());
        _lru.pop_back();
    }
    return tex;
}

void TextEngine::endFrame(uint64_t keepFrames) {
    ++_frame;
    // The least recently used are at the back.
    while (!_lru.empty()) {
        auto it = _lines.find(_lru.back());
        // A texture last used in frame 5 with keepFrames 2 survives until frame 7 and goes in
        // frame 8. The first one recent enough ends the search, as all before it in the list were
        // used no earlier.
        if (it != _lines.end() && it->second.lastFrame + keepFrames >= _frame) break;
        if (it != _lines.end()) _lines.erase(it);
        _lru.pop_back();
    }
}

std::string TextEngine::diskKey(FontChain* chain, std::string_view kind, std::string_view parts) const {
    if (!chain || chain->signature().empty()) return {};
    // Bump when layout or drawing changes here.
    constexpr int kRendererVersion = 2;
    const SDL_version* linked = TTF_Linked_Version();
    int ftMajor = 0, ftMinor = 0, ftPatch = 0;
    TTF_GetFreeTypeVersion(&ftMajor, &ftMinor, &ftPatch);
    // The kind keeps a layout and a raster with otherwise equal parts from sharing a key.
    std::string k(kind);
    k += '\x1e' + std::to_string(kRendererVersion) + "/" + std::to_string(linked->major) + "." +
         std::to_string(linked->minor) + "." + std::to_string(linked->patch) + "/" + std::to_string(ftMajor) + "." +
         std::to_string(ftMinor) + "." + std::to_string(ftPatch);
    k += '\x1e';
    k += chain->signature();
    k += '\x1e';
    k += parts;
    return k;
}

// Layouts and lines already in memory are answered from there and do not reach a store set later.
void TextEngine::useDiskCache(std::shared_ptr<TextStore> store) { _store = std::move(store); }

void TextEngine::flushDiskCache() {
    if (_store) _store->flush();
}

// Empties memory only; what the disk store holds remains and can be loaded again.
void TextEngine::clearCache() {
    _layouts.clear();
    _lines.clear();
    _lru.clear();
}

} // namespace sl
