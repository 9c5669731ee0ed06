// The fit check on a small layout: a long text in a fixed box is named with its layout, label,
// key, language and widths; best fit, wrapping heights, code-set labels and broken input.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/look/LabelFitCheck.h"
#include "foundation/look/LookComponents.h"
#include "foundation/text/LocaleText.h"
#include "platform/layout/ComponentRegistry.h"
#include "platform/layout/EngineComponents.h"
#include "testkit/RenderTestEnv.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

// Creates the folders on the way and replaces a file that is already there. The stream is a
// temporary, so the text is flushed and closed before the function returns.
void write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// One label of 200 x 60 units showing `key`, with the Text properties given.
std::string layoutWith(const std::string& textProps, const std::string& key, const std::string& extra = "") {
    // The extra components land on the root and not on the label, so a PadAdapter passed here
    // scales the label through its parent.
    return R"({"name": "Pop", "components": [)" + extra + R"(], "children": [
      {"name": "Label", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 60]},
       "components": [{"type": "Text", "font": "CustomFont", "fontSize": 40, )" + textProps + R"(},
                      {"type": "LocaleText", "key": ")" + key + R"("}]}]})";
}

class LabelFitCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Text, LocaleText and PadAdapter must be known to the registry before a layout that uses
        // them can load.
        registerEngineComponents(registry);
        registerFoundationTextComponents(registry);
        registerLookComponents(registry);
        // The same keys get short texts in en and long ones in xx, so a box can fit one language
        // and fail in the other.
        write(dir / "text/locale_en.json", R"([{"id": 1, "key": "title", "value": "Hi"},
                                               {"id": 2, "key": "count", "value": "Lives"}])");
        write(dir / "text/locale_xx.json",
              R"([{"id": 1, "key": "title", "value": "A very long translated title indeed"},
                  {"id": 2, "key": "count", "value": "Lebenspunkte insgesamt"}])");
        in.registry = &registry;
        in.text = &test::sharedText();
        // The layouts folder does not exist yet; a test creates it with its first write.
        in.layoutFolder = dir / "layouts";
        in.textFolder = dir / "text";
        in.languages = {"en", "xx"};
    }
    // The check reads the files on each run, so a test may rewrite a layout or change the input
    // and run again.
    LabelFitResult run(FitScreen s = {}) { return checkLabelFit(in, s); }

    test::TempDir dir;
    ComponentRegistry registry;
    // Holds a pointer to the registry above, which is declared earlier and therefore outlives it.
    LabelFitInput in;
};

TEST_F(LabelFitCheckTest, ALongTextIsNamedWithItsLayoutLabelLanguageAndWidths) {
    write(dir / "layouts/ui/Pop.json", layoutWith(R"("wrap": false)", "title"));
    const LabelFitResult r = run();
    EXPECT_TRUE(r.errors.empty());
    // One label in two languages makes two measurements, and just the xx one overflows.
    EXPECT_EQ(r.measured, 2);
    ASSERT_EQ(r.overflows.size(), 1u);
    const LabelFitProblem& p = r.overflows[0];
    EXPECT_EQ(p.layout, "ui/Pop.json");
    EXPECT_EQ(p.label, "Pop/Label");
    EXPECT_EQ(p.key, "title");
    EXPECT_EQ(p.language, "xx");
    EXPECT_FLOAT_EQ(p.available, 200);
    EXPECT_GT(p.needed, 400);
    // Without best fit the size stays as the layout gives it.
    EXPECT_EQ(p.fontSize, 40);
    const std::string line = p.describe();
    for (const char* part : {"ui/Pop.json", "Pop/Label", "[title]", "xx", "1080x1920", "wide in a box 200.0 wide"})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
}

TEST_F(LabelFitCheckTest, BestFitShrinksToFitOrReportsItsMinimum) {
    write(dir / "layouts/Fits.json", layoutWith(R"("wrap": false, "bestFit": [8, 40])", "title"));
    EXPECT_TRUE(run().overflows.empty()) << "shrinks until it fits";
    // The text needs more than 400 units at size 40, so at size 30 it still needs about three
    // quarters of that, more than 300 in a box of 200.
    write(dir / "layouts/Fits.json", layoutWith(R"("wrap": false, "bestFit": [30, 40])", "title"));
    const LabelFitResult r = run();
    ASSERT_EQ(r.overflows.size(), 1u);
    EXPECT_EQ(r.overflows[0].fontSize, 30) << "drawn at the minimum when nothing fits";
}

// With wrapping on, the width can no longer overflow, so the problem is counted in height: the
// available 60 is the box's height and no longer its 200 of width.
TEST_F(LabelFitCheckTest, AWrappingLabelMayNotGrowTallerThanItsBox) {
    write(dir / "layouts/Wrap.json", layoutWith(R"("wrap": true)", "title"));
    const LabelFitResult r = run();
    ASSERT_EQ(r.overflows.size(), 1u);
    EXPECT_TRUE(r.overflows[0].tooTall);
    EXPECT_FLOAT_EQ(r.overflows[0].available, 60);
    EXPECT_GT(r.overflows[0].needed, 60);
}

TEST_F(LabelFitCheckTest, TabletScreensScaleTheLabelWithItsPadAdapter) {
    write(dir / "layouts/Pad.json",
          layoutWith(R"("wrap": false)", "title", R"({"type": "PadAdapter", "PadScale": 0.5})"));
    // The ratio is 1.78 for the first screen and 1.33 for the second, so the pad scale of 0.5
    // applies to the second alone. Measured in screen terms its box would shrink to 100; the
    // report says 200 for both.
    for (FitScreen s : {FitScreen{1080, 1920}, FitScreen{1536, 2048}}) {
        const LabelFitResult r = run(s);
        ASSERT_EQ(r.overflows.size(), 1u) << s.width;
        // The box and the text scale together; the widths stay in the label's own units.
        EXPECT_FLOAT_EQ(r.overflows[0].available, 200);
        EXPECT_EQ(r.overflows[0].screen.width, s.width);
    }
}

TEST_F(LabelFitCheckTest, CodeLabelsTakeTheirFormatAndArguments) {
    write(dir / "layouts/Code.json", R"({"name": "Pop", "children": [
      {"name": "Count", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [240, 60]},
       "components": [{"type": "Text", "font": "CustomFont", "fontSize": 40, "wrap": false}]}]})");
    in.languages = {"en"};
    // The label is found by its path below the root, without the root's own name, though a problem
    // reports it as Pop/Count. The keys fill the first places of the format and the arguments the
    // rest, so {0} is the text of count and {1} and {2} are the two 3s.
    in.codeLabels = {{"Code.json", "Count", {"count"}, "{0}:{1}/{2}", {"3", "3"}}};
    EXPECT_TRUE(run().overflows.empty()) << "Lives:3/3";
    // Here the arguments are keys themselves, so the en text becomes Lives Lives Lives, too wide
    // for the box of 240.
    in.codeLabels = {{"Code.json", "Count", {"count"}, "{0} {1} {2}", {"count", "count"}}};
    const LabelFitResult r = run();
    ASSERT_EQ(r.overflows.size(), 1u) << "an argument that is a key gives that key's text";
    EXPECT_EQ(r.overflows[0].label, "Pop/Count");
}

// Names that code reads from another table (an event's name) are measured in each language too.
TEST_F(LabelFitCheckTest, KeysOfAnotherTableAreMeasuredWhenItIsNamed) {
    write(dir / "layouts/Name.json", layoutWith(R"("wrap": false)", "trip"));
    write(dir / "text/event_en.json", R"([{"id": 1, "key": "trip", "value": "Trip"}])");
    write(dir / "text/event_xx.json", R"([{"id": 1, "key": "trip", "value": "A much longer name for the trip"}])");
    // Both event files are in the folder already, but a table is read only when the input names
    // it. A table's file is its name, an underscore and the language.
    EXPECT_FALSE(run().errors.empty()) << "the key is in no table read";
    in.tables = {"locale", "event"};
    const LabelFitResult r = run();
    EXPECT_TRUE(r.errors.empty());
    ASSERT_EQ(r.overflows.size(), 1u);
    EXPECT_EQ(r.overflows[0].key, "trip");
    EXPECT_EQ(r.overflows[0].language, "xx");
    in.tables = {"locale", "missing"};
    EXPECT_FALSE(run().errors.empty()) << "a named table that is not there";
}

TEST_F(LabelFitCheckTest, BrokenLayoutsMissingLabelsAndMissingKeysAreErrors) {
    // All these problems sit in one folder and one run, so a layout that fails to load must not
    // end the check for the others.
    write(dir / "layouts/Broken.json", R"({"name": "Pop", "components": [{"type": "NoSuchThing"}]})");
    write(dir / "layouts/Keys.json", layoutWith(R"("wrap": false)", "absent"));
    write(dir / "layouts/_pack.json", R"({"pack": "ui/x.ab"})");
    // The key exists and the layout loads, so the path to the label is the one thing wrong in this
    // entry.
    in.codeLabels = {{"Keys.json", "Nowhere", {"title"}, "{0}", {}}};
    const LabelFitResult r = run();
    // Looks for a part of a message and not the whole, so the wording around it may change.
    auto mentions = [&](const std::string& s) {
        for (const auto& e : r.errors)
            if (e.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("Broken.json")) << "a layout that does not load";
    EXPECT_TRUE(mentions("no label at Nowhere"));
    EXPECT_TRUE(mentions("locale_xx has no key absent"));
    EXPECT_FALSE(mentions("_pack.json")) << "pack markers are not layouts";
    in.languages = {"zz"};
    EXPECT_FALSE(run().errors.empty()) << "a language without a table";
}

} // namespace
} // namespace sl
