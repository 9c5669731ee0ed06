// A fade over a still page: the picture under the veil is copied rather than drawn again, with
// the same pixels as drawing it all, and drawn again as soon as anything under it changes, the
// veil moves on or goes.
#include <gtest/gtest.h>

#include <string>

#include "SideBySide.h"
#include "testkit/RenderTestEnv.h"
#include "platform/render/SceneDrawer.h"

using namespace sl;
using namespace sl::test;

namespace {

struct Fade : SideBySide {
    Image* button = nullptr;
    Text* label = nullptr;
    Image* veil = nullptr;
    Image* badge = nullptr; // over the veil

    Fade() {
        button = addImage(page, "Button", {0, -300}, {420, 110}, "btn_pill", Look::accent());
        label = addText(page, "Title", {0, 200}, {600, 120}, "Sumlace 42", 72, Look::number());
        Node* top = addNode(canvas, "Mask", {0, 0}, {0, 0});
        top->setAnchors({0, 0}, {1, 1});
        veil = top->addComponent<Image>();
        veil->setColor(Look::background().withAlpha(0.1f));
        badge = addImage(top, "Badge", {200, 400}, {124, 124}, "cell", Look::wrong());
    }

    // One step of the fade, then the frame.
    PixelBuffer step() {
        veil->setColor(veil->color().withAlpha(std::min(0.95f, veil->color().a + 0.1f)));
        return frame();
    }
    int copied() const { return drawer.stats().veilsCopied; }
};

} // namespace

TEST(Veil, AStillPageUnderAFadeIsCopiedWithTheSamePixels) {
    Fade f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(samePixels(f.step(), f.reference)) << "frame " << i;
        EXPECT_EQ(f.copied(), 0) << "frame " << i; // seen, then seen the same, then taken
    }
    for (int i = 3; i < 7; ++i) {
        EXPECT_TRUE(samePixels(f.step(), f.reference)) << "frame " << i;
        EXPECT_EQ(f.copied(), 1) << "frame " << i;
    }
}

TEST(Veil, IsDrawnAgainWhenWhatLiesUnderItChanges) {
    Fade f;
    for (int i = 0; i < 4; ++i) f.step();
    ASSERT_EQ(f.copied(), 1);
    const auto redrawn = [&](const char* what) {
        EXPECT_TRUE(samePixels(f.step(), f.reference)) << what;
        EXPECT_EQ(f.copied(), 0) << what;
        f.step();
        EXPECT_TRUE(samePixels(f.step(), f.reference)) << what; // and taken again once still
        EXPECT_EQ(f.copied(), 1) << what;
    };
    f.button->setColor(Look::finished());
    redrawn("colour");
    f.label->setText("Sumlace 7");
    redrawn("text");
    f.button->node()->setAnchoredPosition({20, -280});
    redrawn("position");
    f.button->node()->setActive(false);
    redrawn("active");
}

TEST(Veil, WhatIsOverItStillChangesAndAGoneVeilTakesItsPictureAlong) {
    Fade f;
    for (int i = 0; i < 4; ++i) f.step();
    ASSERT_EQ(f.copied(), 1);
    f.badge->setColor(Look::accent());
    EXPECT_TRUE(samePixels(f.step(), f.reference));
    EXPECT_EQ(f.copied(), 1); // over the veil: the picture under it holds
    f.veil->node()->setActive(false);
    EXPECT_TRUE(samePixels(f.frame(), f.reference));
    EXPECT_EQ(f.copied(), 0);
    f.veil->node()->setActive(true);
    f.veil->setColor(Look::background()); // opaque: not a veil
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(samePixels(f.frame(), f.reference));
        EXPECT_EQ(f.copied(), 0);
    }
}
