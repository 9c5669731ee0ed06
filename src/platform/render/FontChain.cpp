/*
 * Opens fonts from bytes in memory and finds which face of a chain can draw a character.
 * FontRegistry builds named chains and hands them out; a FontChain reads its faces, either up
 * front or on first use, and keeps opened fonts in _open and the answers of faceFor in _coverage.
 * Faces are known by their index, which preferences use too, so the order of a face list and the
 * preferences made for it must agree.
 */
#include "platform/render/FontChain.h"

#include <filesystem>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/RasterCache.h"

namespace sl {

FontChain::FontChain(std::string name, std::vector<std::vector<uint8_t>> faces, std::vector<Preference> preferences)
    : _name(std::move(name)) {
    // Maps each given index to its place among the faces kept, or -1. For a good, an empty and a
    // good face it holds 0, -1, 1: a preference for face 2 then points to 1, and one for face 1 is
    // dropped.
    std::vector<int> kept(faces.size(), -1);
    for (size_t i = 0; i < faces.size(); ++i) {
        auto& f = faces[i];
        if (f.empty()) continue;
        auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(f));
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        // Opened once only to learn whether the face is readable. The argument 1 makes SDL_ttf
        // close rw, also when opening fails.
        TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
        if (!probe) {
            Log::error("[Font] " + _name + ": face " + std::to_string(_faces.size()) + " unreadable: " + TTF_GetError());
            continue;
        }
        TTF_CloseFont(probe);
        kept[i] = static_cast<int>(_faces.size());
        // Named by the index it was given, not by its new place.
        _faces.push_back(Face{std::to_string(i), nullptr, std::move(bytes), false, {}});
    }
    for (Preference p : preferences) {
        if (p.face < 0 || p.face >= static_cast<int>(kept.size()) || kept[p.face] < 0) continue;
        p.face = kept[p.face];
        _preferences.push_back(p);
    }
}

// Keeps every face unread, so the indices stay as given and preferences need only a range check.
// An unreadable face shows up later, in bytesOf.
FontChain::FontChain(std::string name, std::vector<LazyFace> faces, std::vector<Preference> preferences)
    : _name(std::move(name)) {
    for (auto& f : faces) _faces.push_back(Face{std::move(f.name), std::move(f.load), nullptr, false, std::move(f.stamp)});
    for (const Preference& p : preferences)
        if (p.face >= 0 && p.face < faceCount()) _preferences.push_back(p);
}

bool FontChain::isLoaded(int index) const {
    // A failed face counts as loaded: asking for it again reads nothing.
    return index >= 0 && index < faceCount() && (_faces[index].bytes || _faces[index].failed);
}

// Reads a face the first time it is needed. The loader runs at most once, and a failure is
// remembered in failed, so it is logged once and later calls return null at once. The index must
// be in range, which face checks.
const std::vector<uint8_t>* FontChain::bytesOf(int index) {
    Face& f = _faces[index];
    if (f.failed) return nullptr;
    if (!f.bytes) {
        f.bytes = f.load ? f.load() : nullptr;
        f.load = nullptr; // what it held (a pack) is not needed once read
        SDL_RWops* rw = f.bytes && !f.bytes->empty()
                            ? SDL_RWFromConstMem(f.bytes->data(), static_cast<int>(f.bytes->size()))
                            : nullptr;
        TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
        if (!probe) {
            Log::error("[Font] " + _name + ": face " + f.name + " unreadable" +
                       (f.bytes && !f.bytes->empty() ? std::string(": ") + TTF_GetError() : std::string()));
            f.bytes.reset();
            f.failed = true;
            return nullptr;
        }
        TTF_CloseFont(probe);
    }
    return f.bytes.get();
}

// Describes the chain by its name, faces and preferences. It is settled on the first call and
// reads no face: if one has no stamp and its loader has not run, the signature is left unbuilt,
// and loading that face later does not change this.
const std::string& FontChain::signature() {
    if (_signed) return _signature;
    _signed = true;
    std::string s = _name;
    for (const Face& f : _faces) {
        s += '\x1f';
        s += f.name;
        s += '=';
        if (!f.stamp.empty()) {
            s += f.stamp;
        } else if (f.bytes && !f.load) {
            // Bytes given whole: their size and a hash of them.
            s += std::to_string(f.bytes->size()) + ":" + RasterCache::keyOf(*f.bytes, 0, 0);
        } else if (!f.load) {
            s += "missing";
        } else {
            return _signature; // a face known only by reading it
        }
    }
    for (const Preference& p : _preferences)
        s += "\x1f" + std::to_string(p.face) + ":" + std::to_string(p.first) + "-" + std::to_string(p.last);
    _signature = std::move(s);
    return _signature;
}

bool FontChain::hasPreference(char32_t cp) const {
    for (const Preference& p : _preferences)
        if (cp >= p.first && cp <= p.last) return true;
    return false;
}

FontChain::~FontChain() {
    if (!TTF_WasInit()) return; // fonts died with TTF_Quit
    for (auto& [k, f] : _open) TTF_CloseFont(f);
}

TTF_Font* FontChain::face(int index, int pixelSize, int outline, bool bold) {
    if (index < 0 || index >= faceCount()) return nullptr;
    // Sizes below 1 share the entry for size 1.
    pixelSize = std::max(1, pixelSize);
    const auto key = std::make_tuple(index, pixelSize, outline, bold);
    if (auto it = _open.find(key); it != _open.end()) return it->second;
    const std::vector<uint8_t>* bytes = bytesOf(index);
    if (!bytes) return nullptr;
    // SDL reads straight from these bytes without copying them, and an open font goes on doing so.
    // The Face must therefore hold them for as long as the font is open.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    // Outline and style are settings of the TTF_Font itself, which is why each combination in the
    // key has a font of its own.
    if (f && outline > 0) TTF_SetFontOutline(f, outline);
    if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so it is not tried again.
    _open[key] = f;
    return f;
}

// Returns the index of the face that has the character, or -1. Preferences are asked first, then
// the faces in order, and lazy faces are loaded only as far as the search gets. The -1 is
// remembered as well, so a character no face has is searched for once.
int FontChain::faceFor(char32_t cp, int pixelSize) {
    // Coverage does not depend on the size; one probe size keeps the map small.
    (void)pixelSize;
    const auto key = std::make_pair(cp, 0);
    if (auto it = _coverage.find(key); it != _coverage.end()) return it->second;
    int found = -1;
    for (const Preference& p : _preferences) {
        if (cp < p.first || cp > p.last) continue;
        TTF_Font* f = face(p.face, 16);
        if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) {
            found = p.face;
            break;
        }
    }
    // Reached with found still -1 also when a preferred face turned out to lack the glyph.
    for (int i = 0; found < 0 && i < faceCount(); ++i) {
        TTF_Font* f = face(i, 16);
        if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) {
            found = i;
            break;
        }
    }
    _coverage[key] = found;
    return found;
}

FontRegistry::FontRegistry() {
    // TTF_Init is skipped when SDL_ttf is already running. A failure is only logged; faces then
    // fail to open one by one.
    if (!TTF_WasInit() && TTF_Init() != 0) Log::error(std::string("[Font] TTF_Init failed: ") + TTF_GetError());
}

FontRegistry::~FontRegistry() { _chains.clear(); }

std::vector<std::string> FontRegistry::defaultFaceFiles() {
    // The order is the order of fallback, and preferencesFor takes its face indices from it.
    return {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
            "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
            "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
            "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
            // The fallback face has only a handful of Hangul syllables; this one draws Korean.
            "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
            "/usr/share/fonts/truetype/noto/NotoSansMath-Regular.ttf"};
}

std::vector<FontChain::Preference> FontRegistry::defaultPreferences() { return preferencesFor(defaultFaceFiles()); }

// Faces are recognised by file name alone, whatever their directory. In the default list
// NanumGothic is at 4 and the math face at 5, and these become the face numbers. A list without
// either file gives no preferences.
std::vector<FontChain::Preference> FontRegistry::preferencesFor(const std::vector<std::string>& faceFiles) {
    std::vector<FontChain::Preference> out;
    for (size_t i = 0; i < faceFiles.size(); ++i) {
        // The text faces have no minus sign (U+2212); the math face's is asked for directly,
        // without loading every face before it.
        if (std::filesystem::path(faceFiles[i]).filename() == "NotoSansMath-Regular.ttf")
            out.push_back({static_cast<int>(i), 0x2212, 0x2212});
        if (std::filesystem::path(faceFiles[i]).filename() != "NanumGothic.ttf") continue;
        // Jamo, compatibility jamo, extended jamo and syllables.
        const int hangul = static_cast<int>(i);
        out.insert(out.end(), {{hangul, 0x1100, 0x11FF}, {hangul, 0x3130, 0x318F}, {hangul, 0xA960, 0xA97F},
                               {hangul, 0xAC00, 0xD7AF}, {hangul, 0xD7B0, 0xD7FF}});
    }
    return out;
}

// Fails only when not one file could be read; a single face is enough to install both chains.
bool FontRegistry::installDefaults() {
    std::vector<std::vector<uint8_t>> faces;
    int found = 0;
    for (const auto& file : defaultFaceFiles()) {
        auto bytes = files::readBytes(file);
        if (bytes) ++found;
        else Log::warning("[Font] missing installed font " + file);
        // A missing face keeps its place (empty bytes are skipped) so that preferences still
        // name the right one.
        faces.push_back(bytes ? std::move(*bytes) : std::vector<uint8_t>{});
    }
    if (found == 0) return false;
    // The first call copies the faces and the second moves them, so the moving call has to stay
    // last.
    setChain(kThinFont, faces, defaultPreferences());
    setChain(kMainFont, std::move(faces), defaultPreferences());
    return true;
}

void FontRegistry::setChain(const std::string& name, std::vector<std::vector<uint8_t>> faces,
                            std::vector<FontChain::Preference> preferences) {
    ++_generation;
    // Replacing a chain destroys the old one and closes its fonts, so FontChain and TTF_Font
    // pointers taken from it are no longer valid. _generation rises with each call.
    _chains[name] = std::make_unique<FontChain>(name, std::move(faces), std::move(preferences));
}

void FontRegistry::setChain(const std::string& name, std::vector<FontChain::LazyFace> faces,
                            std::vector<FontChain::Preference> preferences) {
    ++_generation;
    _chains[name] = std::make_unique<FontChain>(name, std::move(faces), std::move(preferences));
}

// An unknown name, or a chain left without faces, falls back to kMainFont. The result is null when
// that has no faces either.
FontChain* FontRegistry::chain(std::string_view name) {
    if (auto it = _chains.find(name); it != _chains.end() && it->second->faceCount() > 0) return it->second.get();
    if (auto it = _chains.find(std::string_view(kMainFont)); it != _chains.end() && it->second->faceCount() > 0)
        return it->second.get();
    return nullptr;
}

} // namespace sl
