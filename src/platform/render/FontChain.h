#pragma once
// Font chains: a font name stands for a list of faces; each character is drawn with the first
// face that has a glyph for it, so one label can mix Latin, Arabic, Thai and CJK text.
// Faces come as TTF bytes (the font pack) or, by default, from the installed system fonts.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace sl {

class FontChain {
public:
    // A range of characters that face `face` (an index into the constructor's list) draws
    // whenever it has them, ahead of the faces before it: a script should not mix the cuts of
    // two faces because an earlier one has a few of its characters.
    struct Preference {
        int face;
        char32_t first, last;
    };
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
    // A face read only when a glyph first needs it: unpacking every face of a pack (the CJK
    // fallback is many megabytes) would cost start-up for text that never shows.
    struct LazyFace {
        std::string name;
        std::function<Bytes()> load; // null or empty bytes: the face is missing
        std::string stamp;           // what changes with its bytes (size, CRC); "" when unknown
    };
    // Empty byte buffers are skipped; a buffer SDL_ttf cannot open is logged and skipped.
    FontChain(std::string name, std::vector<std::vector<uint8_t>> faces, std::vector<Preference> preferences = {});
    // Faces keep their places; one that proves unreadable on first use is logged and draws nothing.
    FontChain(std::string name, std::vector<LazyFace> faces, std::vector<Preference> preferences = {});
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    const std::string& name() const { return _name; }
    int faceCount() const { return static_cast<int>(_faces.size()); }
    // The face of `pixelSize` (and outline width); null when the chain has no faces.
    TTF_Font* face(int index, int pixelSize, int outline = 0, bool bold = false);
    // The first face that provides the character; -1 when none does.
    int faceFor(char32_t cp, int pixelSize);
    bool provides(char32_t cp, int pixelSize) { return faceFor(cp, pixelSize) >= 0; }
    // True when a preference covers the character (so the face drawing it is not simply the
    // one drawing its neighbours).
    bool hasPreference(char32_t cp) const;
    // True once the face's bytes were read (whether or not they proved usable).
    bool isLoaded(int index) const;
    // What changes whenever a face, its order or a preference does, so text drawn with the
    // chain can be kept across runs; "" when a face cannot be told apart without reading it.
    const std::string& signature();

private:
    struct Face {
        std::string name;
        std::function<Bytes()> load;
        Bytes bytes;
        bool failed = false;
        std::string stamp;
    };
    // The face's bytes, read on first call; null when it is missing or unreadable.
    const std::vector<uint8_t>* bytesOf(int index);

    std::string _name;
    std::vector<Face> _faces;
    std::map<std::tuple<int, int, int, bool>, TTF_Font*> _open;
    std::map<std::pair<char32_t, int>, int> _coverage;
    std::vector<Preference> _preferences; // face indices among the faces kept
    std::string _signature;
    bool _signed = false;
};

class FontRegistry {
public:
    FontRegistry();
    ~FontRegistry();

    // The installed faces of the default chain, in fallback order.
    static std::vector<std::string> defaultFaceFiles();
    static std::vector<FontChain::Preference> defaultPreferences();
    // The preferences for a chain of these face files (paths or names), by file name: the
    // Hangul face draws all of Hangul wherever it stands in the chain.
    static std::vector<FontChain::Preference> preferencesFor(const std::vector<std::string>& faceFiles);
    // "CustomFont" and "CustomFont_Thin" from the installed files (both the same faces: the
    // system has no thin cut). False when no face could be read.
    bool installDefaults();
    void setChain(const std::string& name, std::vector<std::vector<uint8_t>> faces,
                  std::vector<FontChain::Preference> preferences = {});
    void setChain(const std::string& name, std::vector<FontChain::LazyFace> faces,
                  std::vector<FontChain::Preference> preferences = {});
    // The chain of that name, else the main chain, else null.
    FontChain* chain(std::string_view name);
    bool has(std::string_view name) const { return _chains.count(std::string(name)) > 0; }

    // Counts the changes of the chains: what was measured with an older one is stale.
    uint64_t generation() const { return _generation; }

    static constexpr const char* kMainFont = "CustomFont";
    static constexpr const char* kThinFont = "CustomFont_Thin";

private:
    std::map<std::string, std::unique_ptr<FontChain>, std::less<>> _chains;
    uint64_t _generation = 0;
};

} // namespace sl
