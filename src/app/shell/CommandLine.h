#pragma once
// The sumlace command line.
#include <optional>
#include <string>
#include <vector>

namespace sl::app {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string dataDir;     // empty: the platform's per-user folder
    int width = 540, height = 960;
    std::string screenshot;  // write this PNG after the frames and exit
    int frames = -1;         // -1: run until closed (windowed) or 1 frame (headless)
    std::string layout;      // a layout file to show instead of the game
    bool sample = false;     // the sample screen instead of the game
    std::string language;    // a text-table code for this run; empty: the stored or device language
    bool skipTutorial = false; // mark the first-run tutorial done before the game starts
    bool exitAtBoard = false;  // stop after the first frame that shows the board (start-up timing)
    std::string start;       // a start state after the first frame (see isStartAction); empty: home
    std::string contentOrigin; // the content server for this run; empty: the setting "contentHost"
    bool verbose = false;    // keep the whole log after start-up (the game keeps errors only)
};

// nullopt with *error set on a bad command line.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string* error);
std::string usage();
// Why a --screenshot name cannot be used (not *.png, or no such folder); nullopt when it can.
std::optional<std::string> screenshotProblem(const std::string& file);

} // namespace sl::app
