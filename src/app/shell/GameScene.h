#pragma once
// The game's main scene as the app runs it: the scene layout with the home page and the board
// under its scene layer, the statistics tab in its host, the main screen bound to the board and
// the app's pause and resume going to the main screen. Also what must be set up before it: the
// component registrations and the services that keep their files in the data folder.
//
// Lifetime: one per run (tests build and destroy it several times over one data folder). The
// scene's nodes belong to the current Scene; this object only refers to them.
#include <filesystem>
#include <string>

#include "platform/layout/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace sl {
class GameController;
class MathController;
class StatisticsController;
} // namespace sl

namespace sl::app {

// Every library's layout components, in the order their libraries stand on each other.
void registerAllComponents(ComponentRegistry& registry);

// The settings store (settings.db), the reminder list and the SDK stand-ins, all kept in `data`.
// False when the settings store cannot be opened; the game then runs on an in-memory store.
bool useDataFolder(const std::filesystem::path& data);

class GameScene {
public:
    // Builds the scene in the current Scene for a screen of that many pixels. The main
    // screen's scene-load steps run here; its first-frame steps run in the next engine frame.
    // False, with the reason in *error, when a layout is missing or broken.
    bool build(int screenWidth, int screenHeight, std::string* error);
    // Settles a win whose result step is still pending, lands the moves still in the air and
    // writes the board's save if a change asked for one; the app calls it before it closes.
    void flushSave();
    // flushSave, then removes the scene's nodes.
    void destroy();

    Node* root() const { return _root.get(); }
    GameController* game() const;
    MathController* board() const;
    // The statistics tab is built the first time the player opens it (or it is asked for here):
    // it is off screen until then. Null when its layout cannot be built.
    StatisticsController* statistics() const;

private:
    Ref<Node> _root;
    Ref<Node> _home, _board;
    int _pauseListener = -1;
};

// A start state for pictures and quick looks, applied after the first frame: "home",
// "statistics", "daily" (the daily tab), "trophies" (the trophy popup), "chooser" (the difficulty
// chooser), "settings" (the settings popup), "continue", "endless" (a new endless run, or the
// question to continue a saved one), "classic:D" (a new classic game of difficulty 1 to 4),
// "postcard" (the open post-card activity's screen) or "won" (an easy game whose first
// placement, a free hint two seconds in, wins it: the result screen and its fireworks). False
// for anything else, while the first-run tutorial runs, and for "postcard" with no open
// activity (`why` says so).
bool isStartAction(const std::string& what);
bool applyStartAction(GameScene& scene, const std::string& what, std::string* why = nullptr);

} // namespace sl::app
