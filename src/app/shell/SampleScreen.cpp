/*
 * Builds a fixed demonstration screen in code, without a layout file, and gives its check button a
 * handler that switches between an open and a solved board. Small helpers create a node, place it
 * and attach a visual component; buildSampleScreen uses them from the top bar down and collects
 * the blanks, cells and tray tiles on the way. The handler keeps references to those, and one
 * shared flag says which of the two looks is showing.
 */
#include "app/shell/SampleScreen.h"

#include <string>

#include "foundation/text/LocaleText.h"
#include "platform/render/Particles.h"
#include "platform/scene/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl::app {

namespace {

// The click handler uses these colours again to restore the open board. The particle text below
// repeats the accent and finished colours as strings, which do not follow a change here.
constexpr Color kBackground = Color::hex(0xF3F5FA);
constexpr Color kNumber = Color::hex(0x26304A);
constexpr Color kOperator = Color::hex(0x7A849C);
constexpr Color kAccent = Color::hex(0x3B7BF6);
constexpr Color kFinished = Color::hex(0x4CBF7A);
constexpr const char* kAtlas = "common_atlas";

Node* place(Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node* n = Node::create(name, parent);
    n->setAnchoredPosition(pos);
    n->setSizeDelta(size);
    return n;
}

Image* image(Node* parent, const std::string& name, Vec2 pos, Vec2 size, const char* sprite, Color c,
             Image::Type type = Image::Type::Sliced) {
    auto* img = place(parent, name, pos, size)->addComponent<Image>();
    img->setSprite(kAtlas, sprite);
    img->setType(type);
    img->setColor(c);
    return img;
}

Text* label(Node* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text, int fontSize, Color c) {
    auto* t = place(parent, name, pos, size)->addComponent<Text>();
    t->setFont("CustomFont");
    t->setText(text);
    t->setFontSize(fontSize);
    t->setColor(c);
    return t;
}

// A label whose text comes from the interface table; it shrinks to fit its box in any language.
// `english` shows should the table not load.
Text* localeLabel(Node* parent, const std::string& name, Vec2 pos, Vec2 size, const char* key, const char* english,
                  int fontSize, int minSize, Color c) {
    Text* t = label(parent, name, pos, size, english, fontSize, c);
    t->setBestFit(true);
    // The upper limit is the designed size, so a short translation does not grow and a long one
    // shrinks no further than minSize.
    t->setBestFitRange(minSize, fontSize);
    t->node()->addComponent<LocaleText>()->key = key;
    return t;
}

// The shadow is the first child, so the icon stays above it; being 4 units larger and 4 lower, it
// reaches 6 units below the button's edge. No click handler is attached: a press only plays the
// scale transition.
Image* roundButton(Node* parent, const std::string& name, Vec2 pos, const char* icon) {
    Image* bg = image(parent, name, pos, {96, 96}, "btn_round", Color::white(), Image::Type::Simple);
    image(bg->node(), "Shadow", {0, -4}, {100, 100}, "circle", Color(0.1f, 0.14f, 0.25f, 0.06f), Image::Type::Simple)
        ->node()->setAsFirstSibling();
    image(bg->node(), "Icon", {0, 0}, {44, 44}, icon, kNumber, Image::Type::Simple);
    bg->node()->addComponent<Button>()->setTransition(Button::Transition::Scale);
    return bg;
}

// One burst of 60 particles, well within the limit of 200, that fade to zero alpha.
// destroyWhenStopped matters because each solve adds a new emitter node.
const char* kCelebration = R"({"duration": 0.2, "bursts": [{"time": 0, "count": 60}], "lifetime": [0.7, 1.2],
    "speed": [250, 650], "angle": [20, 160], "gravity": [0, -900], "spin": [-180, 180],
    "colorOverLife": [[0, "#3B7BF6FF"], [0.5, "#4CBF7AFF"], [1, "#FFD54F00"]], "sizeOverLife": [[0, 22], [1, 8]],
    "sprite": "circle", "atlas": "common_atlas", "maxParticles": 200, "destroyWhenStopped": true})";

} // namespace

Node* buildSampleScreen(Scene& scene, int w, int h) {
    Node* canvas = scene.createRoot("Canvas");
    canvas->addComponent<Canvas>()->fitScreen(w, h);
    // Half the canvas height in canvas units, with y counted up from the centre. The top bar hangs
    // from this edge and moves with the screen's shape, while the board, tray and lower buttons
    // keep fixed distances from the centre.
    const float top = Canvas::sizeForScreen(w, h).y / 2;

    Node* bg = place(canvas, "Background", {0, 0}, {0, 0});
    // Anchors at opposite corners with a zero size delta stretch the background over the whole
    // canvas.
    bg->setAnchors({0, 0}, {1, 1});
    bg->addComponent<Image>()->setColor(kBackground);

    // Top bar: back, title, settings.
    roundButton(canvas, "BackButton", {-400, top - 110}, "icon_back");
    roundButton(canvas, "SettingsButton", {400, top - 110}, "icon_settings");
    localeLabel(canvas, "Title", {0, top - 110}, {560, 80}, "howtoplay_title", "How to Play", 52, 30, kNumber);
    label(canvas, "Time", {0, top - 175}, {500, 50}, "00:42", 32, kOperator);

    // The board: 5 x 5, equations along rows 0, 2, 4 and columns 0, 4.
    Node* board = place(canvas, "Board", {0, 170}, {760, 760});
    image(board, "Panel", {0, 0}, {800, 800}, "panel", Color::white());
    // An empty string leaves a gap and "?" makes a blank. In reading order the blanks are 3 (2 + 3
    // = 5) and 4 (6 - 4 = 2), and the handler's answers must keep that order. The columns hold
    // too: 3 × 2 = 6 and 7 - 5 = 2.
    const char* cells[5][5] = {{"3", "+", "4", "=", "7"},
                               {"×", "", "", "", "-"},
                               {"2", "+", "?", "=", "5"},
                               {"=", "", "", "", "="},
                               {"6", "-", "?", "=", "2"}};
    const float step = 140;
    std::vector<Image*> blanks;
    std::vector<Image*> all;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const std::string v = cells[r][c];
            if (v.empty()) continue;
            // Row 2, column 2 is the centre and row 0 the highest: cell 0_4 lands at (280, 280).
            // Cells of 124 units at a step of 140 leave gaps of 16.
            const Vec2 p{(c - 2) * step, (2 - r) * step};
            const std::string id = std::to_string(r) + "_" + std::to_string(c);
            // Made before its cell so that the cell covers it and mainly the lower edge shows.
            image(board, "Shadow" + id, p + Vec2{0, -5}, {128, 128}, "cell_shadow", Color::white());
            const bool blank = v == "?";
            Image* cell = image(board, "Cell" + id, p, {124, 124}, blank ? "cell_blank" : "cell", Color::white());
            all.push_back(cell);
            if (blank) {
                blanks.push_back(cell);
                continue;
            }
            // The first byte is enough: the numbers here are single digits, and "×" starts with a
            // UTF-8 byte outside '0' to '9', so it counts as an operator.
            const bool op = !(v[0] >= '0' && v[0] <= '9');
            label(cell->node(), "Value", {0, 2}, {124, 124}, v, op ? 60 : 64, op ? kOperator : kNumber);
        }

    // The tray with the numbers that belong in the blanks.
    Node* tray = place(canvas, "Tray", {0, -360}, {700, 150});
    // The first two tiles are the answers and the 8 is a spare. The handler hides tiles 0 and 1 by
    // index, so a new order here needs a change there.
    const char* trayNumbers[3] = {"4", "3", "8"};
    std::vector<Node*> tiles;
    for (int i = 0; i < 3; ++i) {
        Image* tile = image(tray, std::string("Tile") + trayNumbers[i], {(i - 1) * 150.f, 0}, {124, 134}, "tray_tile",
                            Color::white());
        label(tile->node(), "Value", {0, 4}, {124, 124}, trayNumbers[i], 64, kNumber);
        tiles.push_back(tile->node());
    }

    // The rule in the interface language, and one word in each script of the font chain.
    Text* rule = localeLabel(canvas, "Rule", {0, -490}, {900, 96}, "howtoplay_desc1",
                             "Fill every blank with a number from the tray.", 38, 22, kNumber);
    rule->setLineSpacing(0.95f);
    label(canvas, "Greeting", {0, -572}, {920, 44}, "Hello · Ωμέγα · Привет · ﺎﺒﺣﺮﻣ · สวัสดี · 你好 · こんにちは · 안녕", 30,
          kOperator);

    roundButton(canvas, "HintButton", {-300, -680}, "icon_hint");
    roundButton(canvas, "UndoButton", {300, -680}, "icon_undo");
    Image* check = image(canvas, "CheckButton", {0, -680}, {360, 110}, "btn_pill", kAccent);
    Text* checkLabel = localeLabel(check->node(), "Label", {0, 2}, {310, 84}, "common_ok", "OK", 46, 24, Color::white());
    auto* button = check->node()->addComponent<Button>();
    button->setTransition(Button::Transition::Scale);

    Ref<Node> canvasRef(canvas);
    std::vector<Ref<Image>> blankRefs(blanks.begin(), blanks.end()), cellRefs(all.begin(), all.end());
    std::vector<Ref<Node>> tileRefs(tiles.begin(), tiles.end());
    Ref<Text> labelRef(checkLabel);
    Ref<Image> checkRef(check);
    // The lambda copies what it captures and may not change its copies, so the state sits behind a
    // shared pointer and copies of the handler see the same flag.
    auto solved = std::make_shared<bool>(false);
    button->onClick().add([=] {
        *solved = !*solved;
        const char* answers[2] = {"3", "4"};
        for (size_t i = 0; i < blankRefs.size(); ++i) {
            Image* b = blankRefs[i].get();
            if (!b) continue;
            b->setSprite(kAtlas, *solved ? "cell" : "cell_blank");
            // The old number goes first, so a blank does not collect labels; when the board is
            // opened again, this removal is what empties it.
            if (Node* old = b->node()->find("Value")) old->destroy();
            if (*solved) label(b->node(), "Value", {0, 2}, {124, 124}, answers[i], 64, Color::white());
        }
        // Runs after the blanks are filled, so their new labels are found as children too. Going
        // back, a text's colour is chosen from its first character, by the same digit test as
        // during building.
        for (const auto& c : cellRefs)
            if (Image* img = c.get()) {
                img->setColor(*solved ? kFinished : Color::white());
                for (Text* t : img->node()->getComponentsInChildren<Text>())
                    t->setColor(*solved ? Color::white() : (t->text()[0] >= '0' && t->text()[0] <= '9' ? kNumber : kOperator));
            }
        tileRefs[0]->setActive(!*solved);
        tileRefs[1]->setActive(!*solved);
        if (Text* t = labelRef.get())
            if (auto* lt = t->node()->getComponent<LocaleText>()) {
                // The key is changed, not the text, so the caption stays a translated one;
                // refresh() applies the new key.
                lt->key = *solved ? "common_new_game" : "common_ok";
                lt->refresh();
            }
        if (*solved && canvasRef) {
            Node* fx = place(canvasRef.get(), "Celebration", {0, 170}, {0, 0});
            if (auto def = ParticleDef::fromJson(Json::parse(kCelebration))) fx->addComponent<ParticleEmitter>(*def, 42);
        }
    });
    return canvas;
}

} // namespace sl::app
