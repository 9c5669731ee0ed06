// The shell's command line: every option, and the mistakes that must stop it with a message.
#include <gtest/gtest.h>

#include "app/shell/CommandLine.h"

using namespace sl::app;

// The first call mixes options that take a value with bare flags such as --headless, so a flag
// that swallowed the next argument would break a later check. The assertion on the result must
// come before the arrow reads, since a refused command line leaves nothing to read from.
TEST(CommandLine, ReadsEveryOption) {
    std::string err;
    auto o = parseCommandLine({"--headless", "--window", "1080x2340", "--data-dir", "/tmp/d", "--screenshot", "a.png",
                               "--frames", "5", "--layout", "l.json", "--language", "zht", "--sample", "--start", "classic:3", "--skip-tutorial",
                               "--exit-at-board"},
                              &err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 2340);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->frames, 5);
    EXPECT_EQ(o->layout, "l.json");
    EXPECT_EQ(o->language, "zht");
    EXPECT_TRUE(o->sample);
    EXPECT_EQ(o->start, "classic:3");
    EXPECT_TRUE(o->skipTutorial);
    EXPECT_TRUE(o->exitAtBoard);
    // An empty argument list is valid and fixes the defaults: a 540 by 960 window, no language or
    // start board, and the flags checked below off.
    auto plain = parseCommandLine({}, &err);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width, 540);
    EXPECT_EQ(plain->height, 960);
    EXPECT_TRUE(plain->language.empty());
    EXPECT_FALSE(plain->sample);
    EXPECT_TRUE(plain->start.empty());
    EXPECT_FALSE(plain->skipTutorial);
    EXPECT_FALSE(plain->exitAtBoard);
}

// A row pairs arguments with a piece of the expected message. The code xx has two rows because its
// message must name the option and also list the accepted codes. A well-formed value can still be
// refused: 10x1920 has the right shape, but 10 is not accepted as a width.
TEST(CommandLine, RefusesBadValues) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--language"}, "--language"},
        {{"--language", "xx"}, "--language"},
        {{"--language", "xx"}, "in_ID, it, jp"},
        {{"--screenshot", "shot.jpg"}, "PNG"},
        {{"--screenshot", "shot"}, "PNG"},
        {{"--screenshot", "/no/such/folder/shot.png"}, "no folder /no/such/folder"},
        {{"--window", "1080"}, "--window"},
        {{"--window", "10x1920"}, "--window"},
        {{"--window", "1080x1920px"}, "--window"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "5s"}, "--frames"},
        {{"--screenshot"}, "--screenshot"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--start"}, "--start"},
        {{"--start", "classic:0"}, "--start"},
        {{"--start", "classic:5"}, "--start"},
        {{"--start", "classic:12"}, "--start"},
        {{"--start", "endles"}, "--start"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
    };
    // The error text is new for each row, so a message left by an earlier row cannot satisfy the
    // search. A row needs at least one argument, because a failure prints the first.
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(parseCommandLine(c.args, &err)) << c.args[0];
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// What is stored is the game's own spelling, not a lower-cased copy: in_id must come back as
// in_ID. These calls also pass a null error pointer, which the parser has to accept.
TEST(CommandLine, LanguageCodesAndPictureNamesAreReadInAnyCase) {
    struct Case {
        const char* typed;
        const char* code;
    } cases[] = {{"EN", "en"}, {"AR", "ar"}, {"in_id", "in_ID"}, {"ZHT", "zht"}, {"Jp", "jp"}};
    for (const Case& c : cases) {
        auto o = parseCommandLine({"--language", c.typed}, nullptr);
        ASSERT_TRUE(o) << c.typed;
        EXPECT_EQ(o->language, c.code);
    }
    EXPECT_TRUE(parseCommandLine({"--screenshot", "SHOT.PNG"}, nullptr));
}

// This list is kept by hand, so a language added to the parser is covered only once its code is
// added here.
TEST(CommandLine, EveryLanguageOfTheGameIsAccepted) {
    for (const char* code : {"en", "de", "fr", "pt", "es", "in_ID", "zh", "zht", "pl", "it", "jp", "kr", "th", "ar"})
        EXPECT_TRUE(parseCommandLine({"--language", code}, nullptr)) << code;
}
