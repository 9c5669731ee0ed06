#pragma once
// The fit check: every text label of the game's layouts, given each language's text for its key,
// laid out and rasterised by the game's text engine at a screen size, must fit its box after
// best fit (and, when it wraps, be no taller than its box). The tests run it over the shipped
// layouts and tables so that an overflow cannot come back.
//
// A label's key is the "key" of its LocaleText; labels that code fills are listed as CodeLabels.
// Layouts are built detached (no controller wakes) inside a canvas fitted to the screen, the
// layout pass places grouped children, and a tablet screen scales PadAdapter nodes as the game
// does when they start.
#include <filesystem>
#include <string>
#include <vector>

namespace sl {

class ComponentRegistry;
class TextEngine;

struct FitScreen {
    int width = 1080, height = 1920;
};

// A label whose text code sets from a key. `format` takes the key's text as {0} and `args` as
// {1}, {2}, ...; an empty format makes the key's text the pattern and `args` its {0}, {1}, ...
// An argument that is a key of the table stands for that key's text.
struct CodeLabel {
    std::string layout; // relative to the layouts folder, "/" separated
    std::string path;   // node path below the layout's root, as layout bindings name it
    std::vector<std::string> keys;
    std::string format = "{0}";
    std::vector<std::string> args;
};

struct LabelFitInput {
    const ComponentRegistry* registry = nullptr; // every component type the layouts name
    TextEngine* text = nullptr;                  // over the game's font chains
    std::filesystem::path layoutFolder;          // searched recursively for *.json layouts
    std::filesystem::path textFolder;            // the <table>_<code>.json tables
    std::vector<std::string> tables = {"locale"}; // their keys are merged, as code reads names from several
    std::vector<std::string> languages;          // codes to check
    std::vector<CodeLabel> codeLabels;
};

struct LabelFitProblem {
    std::string layout, label, key, language;
    FitScreen screen;
    float needed = 0, available = 0; // widths, or heights when `tooTall`
    int fontSize = 0;                // the size drawn at, after best fit
    bool tooTall = false;
    std::string describe() const;
};

struct LabelFitResult {
    std::vector<LabelFitProblem> overflows;
    std::vector<std::string> errors; // layouts or tables that did not load, labels not found
    int measured = 0;                // label and language pairs measured
};

// Installs the engine's measure hook for best fit and leaves none installed when it returns.
LabelFitResult checkLabelFit(const LabelFitInput& in, FitScreen screen);

} // namespace sl
