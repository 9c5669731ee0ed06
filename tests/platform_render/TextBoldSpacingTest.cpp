// Synthetic bold thickens the letters and must widen each advance by the stroke: the letters
// of a bold word stay apart as they do in the regular cut, and the layout width is the drawn one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "testkit/RenderTestEnv.h"

using namespace sl;
using namespace sl::test;

namespace {

// Runs of columns holding ink (alpha above half): letters that touch make one run.
int inkRuns(SDL_Surface* s) {
    int runs = 0;
    bool inRun = false;
    SDL_LockSurface(s);
    for (int x = 0; x < s->w; ++x) {
        bool ink = false;
        for (int y = 0; y < s->h && !ink; ++y) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b, &a);
            ink = a > 128;
        }
        if (ink && !inRun) ++runs;
        inRun = ink;
    }
    SDL_UnlockSurface(s);
    return runs;
}

} // namespace

TEST(TextBold, LettersKeepTheirGapsAndTheLineWidens) {
    TextEngine& text = sharedText();
    struct Case {
        const char* word;
        int px;
    };
    const Case cases[] = {{"OK", 48}, {"Cancel", 48}, {"lll", 40}, {"OK", 24}, {"Hello", 64}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.word << " at " << k.px);
        SDL_Surface* regular = text.renderLine(k.word, "CustomFont", k.px, 0, false);
        SDL_Surface* bold = text.renderLine(k.word, "CustomFont", k.px, 0, true);
        ASSERT_TRUE(regular && bold);
        EXPECT_EQ(inkRuns(bold), inkRuns(regular));
        const int letters = static_cast<int>(std::string(k.word).size());
        // At least a pixel more per letter: the stroke is a tenth of the size or so.
        EXPECT_GE(bold->w - regular->w, letters);
        TextStyle style;
        style.font = "CustomFont";
        style.fontSize = k.px;
        style.bold = true;
        EXPECT_EQ(text.lineWidth(k.word, style, k.px), static_cast<float>(bold->w));
        SDL_FreeSurface(regular);
        SDL_FreeSurface(bold);
    }
}
