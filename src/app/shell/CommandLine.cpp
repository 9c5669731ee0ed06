#include "app/shell/CommandLine.h"

#include <charconv>

#include "app/shell/AppLanguage.h"
#include "app/shell/GameScene.h"
#include "platform/net/HttpClient.h"

namespace sl::app {

namespace {
bool parseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto num = [](std::string_view t, int& out) {
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
        return ec == std::errc() && p == t.data() + t.size() && out >= 16 && out <= 8192;
    };
    return num(std::string_view(s).substr(0, x), w) && num(std::string_view(s).substr(x + 1), h);
}
} // namespace

std::string usage() {
    return "usage: sumlace [options]\n"
           "  --headless            draw off-screen, no window\n"
           "  --window WxH          window size in pixels (default 540x960; phone 1080x1920,\n"
           "                        long phone 1080x2340, tablet 1536x2048)\n"
           "  --data-dir DIR        the per-user data folder\n"
           "  --screenshot FILE     after the frames, write the picture as PNG and exit\n"
           "  --frames N            run N frames, then exit\n"
           "  --layout FILE         show this layout instead of the game\n"
           "  --sample              show the engine's sample screen instead of the game\n"
           "  --start WHAT          after the first frame: home, statistics, daily (the daily\n"
           "                        tab), chooser (the difficulty chooser), continue, or\n"
           "                        classic:1 to classic:4\n"
           "  --skip-tutorial       mark the first-run tutorial as done (stored)\n"
           "  --exit-at-board       exit after the first frame that shows the board, printing\n"
           "                        the wall-clock time of that frame (for start-up timing)\n"
           "  --language CODE       interface language for this run, not stored (default: the\n"
           "                        stored choice, else the device language, else English)\n"
           "                        (en, de, fr, pt, es, in_ID, zh, zht, pl, it, jp, kr, th, ar)\n"
           "  --content-origin URL  the content server for this run, e.g. the URL that\n"
           "                        tools/content/serve.py prints (https, or http on 127.0.0.1)\n"
           "  --verbose             keep the whole log after start-up, not only errors\n"
           "  --version             print the version\n"
           "  --help                print this text\n";
}

std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto fail = [&](const std::string& why) -> std::optional<Options> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--window") {
            if (!value(v) || !parseSize(v, o.width, o.height)) return fail("--window needs WxH, e.g. 1080x1920");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
        } else if (a == "--frames") {
            if (!value(v)) return fail("--frames needs a number");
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
            if (!value(o.start) || !isStartAction(o.start))
                return fail("--start needs home, statistics, daily, chooser, continue or classic:1 to classic:4");
        } else if (a == "--language") {
            if (!value(o.language) || !languageOfCode(o.language)) return fail("--language needs a language code, e.g. en or ar");
        } else if (a == "--content-origin") {
            if (!value(o.contentOrigin) || !net::HttpClient::isAllowedUrl(o.contentOrigin))
                return fail("--content-origin needs an https URL, or http on a loopback host");
        } else if (a == "--verbose") {
            o.verbose = true;
        } else {
            return fail("unknown option " + a);
        }
    }
    return o;
}

} // namespace sl::app
