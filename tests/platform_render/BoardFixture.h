/*
 * Builds one complete scene tree in the BoardScene constructor through addNode, addImage and
 * addText, which parent a new node, place it and then set up its component. The atlas is
 * registered first, so that the sprite names have something to resolve in. Siblings are made in
 * stacking order, from the background through the board and button to the dimming mask. Pointers
 * to the parts that callers may want to change are kept beside the scene that holds them.
 */
#pragma once
// A small board-like scene built in code: background, a 3 x 3 grid of cells (numbers,
// operators, a blank), a text line in several scripts, a pill button and a guide hole.
// Shared by the screenshot tests and the render benchmark.
#include <memory>
#include <string>

#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sl::test {

struct Look {
    static constexpr Color background() { return Color::hex(0xF3F5FA); }
    static constexpr Color number() { return Color::hex(0x26304A); }
    static constexpr Color op() { return Color::hex(0x7A849C); }
    static constexpr Color accent() { return Color::hex(0x3B7BF6); }
    static constexpr Color finished() { return Color::hex(0x4CBF7A); }
    static constexpr Color wrong() { return Color::hex(0xEF6B6B); }
};

// Loads the folders only while common_atlas is missing from the registry, so building several
// scenes in one process does not load them again.
inline void registerCommonAtlas() {
    if (!AtlasRegistry::get("common_atlas"))
        AtlasRegistry::loadFolders(std::string(SUMLACE_SOURCE_DIR) + "/assets/atlas");
}

inline Node* addNode(Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node* n = Node::create(name, parent);
    n->setAnchoredPosition(pos);
    n->setSizeDelta(size);
    return n;
}

inline Image* addImage(Node* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& sprite,
                       Color color = Color::white(), Image::Type type = Image::Type::Sliced) {
    Node* n = addNode(parent, name, pos, size);
    auto* img = n->addComponent<Image>();
    if (!sprite.empty()) img->setSprite("common_atlas", sprite);
    img->setType(type);
    img->setColor(color);
    return img;
}

inline Text* addText(Node* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text,
                     int fontSize, Color color) {
    Node* n = addNode(parent, name, pos, size);
    auto* t = n->addComponent<Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    t->setColor(color);
    t->setFont("CustomFont");
    return t;
}

// The raw pointers refer into the tree of scene, so they are good only while this object lives and
// their nodes stay in the tree. hole stays null when withHole is false.
struct BoardScene {
    Scene scene;
    Node* canvas = nullptr;
    Node* board = nullptr;
    Image* blank = nullptr;
    Text* scripts = nullptr;
    Image* button = nullptr;
    Image* hole = nullptr;

    // The cell at row r, column c of the grid, in canvas units.
    static Vec2 cellPos(int r, int c) { return {(c - 1) * 140.f, 300 - r * 140.f}; }

    BoardScene(int width, int height, bool withHole = true) {
        registerCommonAtlas();
        scene.setScreenSize(width, height);
        canvas = scene.createRoot("Canvas");
        canvas->addComponent<Canvas>()->fitScreen(width, height);
        Node* bg = addNode(canvas, "Background", {0, 0}, {0, 0});
        // With the anchors on opposite corners, the zero size given above means no margin: the
        // fill covers the canvas whatever its size.
        bg->setAnchors({0, 0}, {1, 1});
        bg->addComponent<Image>()->setColor(Look::background());
        board = addNode(canvas, "Board", {0, 0}, {480, 480});
        const char* labels[9] = {"7", "+", "5", "×", "", "÷", "3", "=", "4"};
        for (int i = 0; i < 9; ++i) {
            // Cells are numbered along the rows: i = 5 is row 1, column 2, which cellPos puts at
            // (140, 160).
            const Vec2 p = cellPos(i / 3, i % 3);
            // Made before its cell so that the cell lies over it. Its lower edge is 70 units below
            // the cell's centre against the cell's 62, which leaves an 8-unit rim showing.
            addImage(board, "Shadow" + std::to_string(i), p + Vec2{0, -6}, {128, 128}, "cell_shadow");
            const bool isBlank = i == 4;
            Image* cell = addImage(board, "Cell" + std::to_string(i), p, {124, 124}, isBlank ? "cell_blank" : "cell");
            if (isBlank) blank = cell;
            if (*labels[i]) {
                // Operators sit on the odd indices 1, 3, 5 and 7, digits on even ones.
                const bool isOp = i % 2 == 1;
                addText(cell->node(), "Label", {0, 0}, {124, 124}, labels[i], 64, isOp ? Look::op() : Look::number());
            }
        }
        scripts = addText(canvas, "Scripts", {0, -260}, {900, 90}, "Hello Ωμέγα Привет ﺎﺒﺣﺮﻣ สวัสดี 你好 こんにちは", 44,
                          Look::number());
        button = addImage(canvas, "Button", {0, -420}, {420, 110}, "btn_pill", Look::accent());
        addText(button->node(), "Label", {0, 0}, {420, 110}, "New game", 48, Color::white());
        if (withHole) {
            Node* mask = addNode(canvas, "GuideMask", {0, 0}, {0, 0});
            mask->setAnchors({0, 0}, {1, 1});
            hole = mask->addComponent<Image>();
            hole->setColor(Color(0, 0, 0, 145 / 255.f));
            auto& mat = hole->ownMaterial("Guide/Hole");
            mat.setFloat("_Slider", 0);
            // The board is centred on the canvas, so a cell position also serves as a canvas
            // position: here (0, 160), the blank cell.
            mat.setVector("_Center", {cellPos(1, 1).x, cellPos(1, 1).y, 0, 0});
        }
    }

    // Needs a scene built with withHole true, since hole is null otherwise. Until this is called
    // the slider is 0 and the mask has no opening.
    void openHole(float radius) { hole->ownMaterial().setFloat("_Slider", radius); }
};

} // namespace sl::test
