/*
 * Turns the argument list into an Options in one pass from left to right, starting from the
 * defaults in the struct. Values are checked as they are read, with help from isStartAction,
 * languageCodeOf and HttpClient::isAllowedUrl, and the first bad one ends the parse with its
 * reason in *error. An option given twice keeps its last value. The list must not contain the
 * program's own name, since that would be refused as an unknown option.
 */
#include "app/shell/CommandLine.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "app/shell/AppLanguage.h"
#include "app/shell/GameScene.h"
#include "platform/net/HttpClient.h"

namespace sl::app {

namespace fs = std::filesystem;

namespace {
// Splits at the first x or X, so "1080x1920" gives w 1080 and h 1920, while "1080x1920x2" fails
// because "1920x2" is not a whole number. The width may already be written when the height fails,
// so the outputs count only when the result is true.
bool parseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto num = [](std::string_view t, int& out) {
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        // The end pointer must reach the end of the text, which refuses "540px"; an empty side, as
        // in "540x", fails in from_chars itself. The range check also drops negative numbers,
        // which from_chars accepts for an int.
        return ec == std::errc() && p == t.data() + t.size() && out >= 16 && out <= 8192;
    };
    return num(std::string_view(s).substr(0, x), w) && num(std::string_view(s).substr(x + 1), h);
}
} // namespace

// The picture is a PNG written into a folder that is there: a typo in either is said, not
// turned into a new folder or a PNG under another name.
std::optional<std::string> screenshotProblem(const std::string& file) {
    const fs::path p(file);
    // The comparison ignores case, so "shot.PNG" passes. A file named just ".png" has no extension
    // for std::filesystem and is refused.
    std::string ext = p.extension().string();
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext != ".png") return "the picture is written as PNG; name it *.png";
    std::error_code ec;
    // A bare name such as "shot.png" has an empty parent path; the current folder is checked in
    // its place.
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    // With the error code overload a path that cannot be examined counts as no folder instead of
    // throwing.
    if (!fs::is_directory(folder, ec)) return "there is no folder " + folder.string();
    return std::nullopt;
}

// The language codes and start states are written out by hand here, while the parser asks
// languageCodeOf and isStartAction. A new one has to be added to this text as well.
std::string usage() {
    return "usage: sumlace [options]\n"
           "  --headless            draw off-screen, no window\n"
           "  --window WxH          window size in pixels (default 540x960; phone 1080x1920,\n"
           "                        long phone 1080x2340, tablet 1536x2048)\n"
           "  --data-dir DIR        the per-user data folder\n"
           "  --screenshot FILE.png after the frames, write the picture as PNG (into a folder\n"
           "                        that exists) and exit\n"
           "  --frames N            run N frames, then exit\n"
           "  --layout FILE         show this layout instead of the game\n"
           "  --sample              show the engine's sample screen instead of the game\n"
           "  --start WHAT          after the first frame: home, statistics, daily (the daily\n"
           "                        tab), trophies (the trophy popup), chooser (the\n"
           "                        difficulty chooser), settings, continue, endless (a new\n"
           "                        run, or the question to continue a saved one),\n"
           "                        classic:1 to classic:4, postcard (the open post-card\n"
           "                        activity's screen), or won (an easy game won at once: its\n"
           "                        result screen and fireworks)\n"
           "  --skip-tutorial       mark the first-run tutorial as done (stored)\n"
           "  --exit-at-board       exit after the first frame that shows the board, printing\n"
           "                        the wall-clock time of that frame (for start-up timing)\n"
           "  --language CODE       interface language for this run, not stored (default: the\n"
           "                        stored choice, else the device language, else English)\n"
           "                        (en, de, fr, pt, es, in_ID, zh, zht, pl, it, jp, kr, th, ar;\n"
           "                        any case)\n"
           "  --content-origin URL  the content server for this run, e.g. the URL that\n"
           "                        tools/content/serve.py prints (https, or http on 127.0.0.1)\n"
           "  --verbose             show the whole log on the terminal too (it always goes to\n"
           "                        sumlace.log in the data folder) and keep it after start-up\n"
           "  --version             print the version\n"
           "  --help                print this text\n";
}

std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string* error) {
    Options o;
    // Lets a failed check leave the parser in one return statement; callers that do not want the
    // reason may pass a null error.
    auto fail = [&](const std::string& why) -> std::optional<Options> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own step then passes over it. The next argument is
        // taken as it stands: in "--layout --sample" the layout file is "--sample". False means
        // that the option was the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--data-dir") {
            // An empty folder name is refused because an empty dataDir already stands for the
            // default folder.
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--window") {
            if (!value(v) || !parseSize(v, o.width, o.height)) return fail("--window needs WxH, e.g. 1080x1920");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
            // Checked while parsing, so a wrong name is reported before any frame is run.
            if (auto why = screenshotProblem(o.screenshot)) return fail("--screenshot " + o.screenshot + ": " + *why);
        } else if (a == "--frames") {
            if (!value(v)) return fail("--frames needs a number");
            // Parsed straight into o.frames, whose default -1 means no limit was given; the range
            // check keeps that value from being typed. Text such as "10x" fails on the end
            // pointer, and a number too large for an int fails on ec.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.frames);
            if (ec != std::errc() || p != v.data() + v.size() || o.frames < 1 || o.frames > 1000000)
                return fail("--frames needs a number from 1");
        } else if (a == "--layout") {
            if (!value(o.layout) || o.layout.empty()) return fail("--layout needs a file");
        } else if (a == "--sample") {
            o.sample = true;
        } else if (a == "--skip-tutorial") {
            o.skipTutorial = true;
        } else if (a == "--exit-at-board") {
            o.exitAtBoard = true;
        } else if (a == "--start") {
            // The message repeats the states that isStartAction accepts and must be kept in step
            // with it.
            if (!value(o.start) || !isStartAction(o.start))
                return fail("--start needs home, statistics, daily, trophies, chooser, settings, continue, endless, classic:1 to classic:4, postcard or won");
        } else if (a == "--language") {
            // Keeps the spelling LocaleManager uses, not the typed one, because useLanguage later
            // compares exactly. A missing value and an unknown code give the same message.
            const auto code = value(v) ? languageCodeOf(v) : std::nullopt;
            if (!code) return fail("--language needs one of the codes " + languageCodes());
            o.language = *code;
        } else if (a == "--content-origin") {
            if (!value(o.contentOrigin) || !net::HttpClient::isAllowedUrl(o.contentOrigin))
                return fail("--content-origin needs an https URL, or http on a loopback host");
        } else if (a == "--verbose") {
            o.verbose = true;
        } else {
            // A stray word without an option in front of it also ends here.
            return fail("unknown option " + a);
        }
    }
    return o;
}

} // namespace sl::app
