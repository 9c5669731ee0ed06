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
    std::string layout;      // a layout file to show instead of the sample
    std::string language;    // a text-table code for this run; empty: English
};

// nullopt with *error set on a bad command line.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string* error);
std::string usage();

} // namespace sl::app
