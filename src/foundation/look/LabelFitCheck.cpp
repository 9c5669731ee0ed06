/*
 * Measures each label of each layout in each language and collects the texts that outgrow their
 * boxes. checkLabelFit() first merges the text tables per language, then builds one layout at a
 * time under a canvas, gathers its labels as Targets, and sets and measures every text in turn.
 * Sizes are compared in the label's local units, while widths are rasterised in screen pixels, so
 * the pixels-per-local factor links the two. A table, layout or label that fails is noted in
 * errors and the run goes on.
 */
#include "foundation/look/LabelFitCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "foundation/core/DeviceHelper.h"
#include "foundation/look/ScreenFit.h"
#include "foundation/text/LocaleText.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/layout/LayoutAsset.h"
#include "platform/render/TextEngine.h"
#include "platform/scene/Canvas.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace sl {

namespace {

// Rounding of the rasterised widths; below this nobody sees a glyph leave its box.
constexpr float kSlack = 0.5f;

using Table = std::map<std::string, std::string>;

std::string screenName(FitScreen s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// Adds the file's rows to out, which may already hold rows of other tables. On false, out is
// unchanged and why, which must not be null, holds the reason.
bool readTable(const std::filesystem::path& file, const std::string& code, Table& out, std::string* why) {
    auto text = files::readText(file);
    std::string err;
    auto doc = text ? json::parse(*text, &err) : std::nullopt;
    if (!doc || !doc->is_array()) {
        *why = file.filename().string() + ": " + (text ? "not a JSON array " + err : "cannot be read");
        return false;
    }
    for (const Json& row : *doc) {
        std::string value = json::getString(row, "value");
        // What LocaleManager hands an Arabic label: shaped, in visual order.
        if (code == "ar") value = text::arabicShape(value, {});
        // Assignment rather than insertion: for a repeated key the last row wins, and across
        // tables the one named later in the input.
        out[json::getString(row, "key")] = std::move(value);
    }
    return true;
}

// An error while walking ends the search and keeps the paths found so far; a folder that cannot be
// opened gives an empty list. Sorting makes the order of the reports independent of the file
// system.
std::vector<std::filesystem::path> layoutFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto& p = it->path();
        // An activity's folder holds its atlases beside its layouts.
        if (it->is_regular_file() && p.extension() == ".json" && p.filename() != "_pack.json" && p.filename() != "atlas.json")
            out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Screen pixels per local unit of the label: the canvas's pixels per unit times the scales of
// the nodes between the canvas and the label.
float pixelsPerLocal(const Node& label, const Node& canvas, float canvasPixelsPerUnit) {
    float scale = 1;
    // The canvas's own scale is left out, and only y is read, so x scales do not count. A label at
    // 0.5 under a parent at 2, with 1.5 pixels per unit, gives 1.5.
    for (const Node* n = &label; n && n != &canvas; n = n->parent()) scale *= n->localScale().y;
    return scale * canvasPixelsPerUnit;
}

struct Measured {
    float width = 0, height = 0;
    int fontSize = 0;
};

// The label as SceneDrawer draws it: best fit picks the size, the engine lays the lines out in
// local units, each line is rasterised at the pixel size it is drawn at.
Measured measure(TextEngine& engine, Text& t, float pxPerLocal) {
    TextStyle style = t.style();
    style.fontSize = t.resolvedFontSize(pxPerLocal);
    const Vec2 box = t.node()->size();
    const TextLayout layout = engine.layout(t.text(), style, t.wrapping() ? box.x : 0.f, pxPerLocal);
    // Font size 40 at 1.5 pixels per local unit is rasterised at 60; the floor of 1 keeps tiny
    // scales from asking for size 0.
    const int px = std::max(1, static_cast<int>(std::lround(style.fontSize * pxPerLocal)));
    Measured m{0, layout.height, style.fontSize};
    // The engine's width is in pixels, so it is divided back: 450 pixels at 1.5 are 300 local
    // units, comparable with the box. The widest line counts.
    for (const TextLine& line : layout.lines)
        m.width = std::max(m.width, engine.lineWidth(line.text, style, px) / pxPerLocal);
    return m;
}

// The text pointer refers into the node tree of the layout being checked, so a Target must not
// outlive that pass of the loop.
struct Target {
    Text* text;
    std::string path;
    std::vector<std::string> keys;
    std::string format;
    std::vector<std::string> args;
};

// The result includes the root's own name, as in "Root/Panel/Title", unlike a CodeLabel path,
// which starts below the root.
std::string pathOf(const Node& n, const Node& root) {
    std::string out;
    for (const Node* p = &n; p; p = p->parent()) {
        out = p->name() + (out.empty() ? "" : "/" + out);
        if (p == &root) break;
    }
    return out;
}

} // namespace

std::string LabelFitProblem::describe() const {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(1);
    s << layout << " " << label << " [" << key << "] " << language << " at " << screenName(screen) << ": " << needed
      << (tooTall ? " tall in a box " : " wide in a box ") << available << (tooTall ? " tall" : " wide")
      << " (font size " << fontSize << ")";
    return s.str();
}

LabelFitResult checkLabelFit(const LabelFitInput& in, FitScreen screen) {
    LabelFitResult result;
    if (!in.registry || !in.text) {
        result.errors.push_back("the fit check needs a component registry and a text engine");
        return result;
    }
    std::map<std::string, Table> tables;
    for (const auto& code : in.languages) {
        for (const auto& table : in.tables) {
            std::string why;
            // tables[code] creates the language's entry even when the read fails, so that language
            // is still checked and its absent keys are reported label by label.
            if (!readTable(in.textFolder / (table + "_" + code + ".json"), code, tables[code], &why))
                result.errors.push_back(why);
        }
    }
    // The ratio is height over width, so squarer screens score lower: 1080x1920 gives about 1.78,
    // 1536x2048 about 1.33. The width test comes first to avoid dividing by zero.
    const bool pad = screen.width > 0 &&
                     static_cast<float>(screen.height) / static_cast<float>(screen.width) <=
                         DeviceHelper::STANDARD_PAD_WIDTH_HEIGHT_RATIO;

    // Best fit asks the measure hook; it must be this engine's, as in the game.
    in.text->installMeasureHook();
    for (const auto& file : layoutFiles(in.layoutFolder)) {
        const std::string name = std::filesystem::relative(file, in.layoutFolder).generic_string();
        std::string err;
        auto asset = LayoutAsset::load(file, *in.registry, &err);
        auto root = asset ? asset->instantiateDetached(&err) : nullptr;
        if (!root) {
            result.errors.push_back(name + ": " + err);
            continue;
        }
        auto canvasNode = Node::create("Canvas");
        auto* canvas = canvasNode->addComponent<Canvas>();
        canvas->fitScreen(screen.width, screen.height);
        Node* layoutRoot = canvasNode->addChild(root);
        if (pad)
            for (PadAdapter* a : layoutRoot->getComponentsInChildren<PadAdapter>(true))
                a->node()->setLocalScale(Vec3(a->PadScale, a->PadScale, 1));
        // Runs after the canvas is fitted and the pad scales are set, and before any box is read,
        // so the sizes compared below are the ones the layout pass leaves.
        LayoutSystem::runOn(*canvasNode);

        std::vector<Target> targets;
        for (LocaleText* lt : layoutRoot->getComponentsInChildren<LocaleText>(true)) {
            Text* t = lt->node()->getComponent<Text>();
            if (t && !lt->key.empty()) targets.push_back({t, pathOf(*t->node(), *layoutRoot), {lt->key}, "{0}", {}});
        }
        for (const CodeLabel& c : in.codeLabels) {
            if (c.layout != name) continue;
            Node* n = c.path.empty() ? layoutRoot : layoutRoot->find(c.path);
            Text* t = n ? n->getComponent<Text>() : nullptr;
            if (!t) {
                result.errors.push_back(name + ": no label at " + c.path);
                continue;
            }
            targets.push_back({t, pathOf(*n, *layoutRoot), c.keys, c.format, c.args});
        }

        for (const Target& target : targets) {
            const float pxPerLocal = pixelsPerLocal(*target.text->node(), *canvasNode, canvas->pixelsPerUnit());
            const Vec2 box = target.text->node()->size();
            // A label scaled to zero is not drawn, and measure() would divide by this factor.
            if (pxPerLocal <= 0) continue;
            for (const auto& [code, table] : tables) {
                for (const auto& key : target.keys) {
                    auto it = table.find(key);
                    if (it == table.end()) {
                        result.errors.push_back(name + " " + target.path + ": locale_" + code + " has no key " + key);
                        continue;
                    }
                    std::vector<FormatArg> args;
                    // With format "{0} x{1}", text "Coins" and args {"5"}, the label reads "Coins
                    // x5". With an empty format, text "Level {0}" and args {"12"}, it reads "Level
                    // 12", because the text is then not an argument itself.
                    if (!target.format.empty()) args.emplace_back(it->second);
                    for (const auto& a : target.args) {
                        auto named = table.find(a);
                        args.emplace_back(named != table.end() ? named->second : a);
                    }
                    // measure() reads the text from the label, so it must be set first; each round
                    // overwrites the last one's text.
                    target.text->setText(formatArgs(target.format.empty() ? it->second : target.format, args));
                    const Measured m = measure(*in.text, *target.text, pxPerLocal);
                    ++result.measured;
                    LabelFitProblem p{name, target.path, key, code, screen, m.width, box.x, m.fontSize, false};
                    // Width is tested first, so a text that is both too wide and too tall is
                    // reported once, as too wide. In a box 300 wide, 300.4 passes and 300.6 is
                    // reported.
                    if (m.width > box.x + kSlack) {
                        result.overflows.push_back(p);
                    } else if (target.text->wrapping() && m.height > box.y + kSlack) {
                        // p was filled in as a width problem, so its measures are swapped for
                        // heights before it is stored.
                        p.needed = m.height;
                        p.available = box.y;
                        p.tooTall = true;
                        result.overflows.push_back(p);
                    }
                }
            }
        }
    }
    TextEngine::uninstallMeasureHook();
    return result;
}

} // namespace sl
