#pragma once
// Connects the layers below to the services above them: the profile's analytics events, the
// main screen's and the board's hooks (start-up managers, profile, statistics, ads, analytics,
// the daily store, the statistics tab, settings and endless popups) and the easy level table's
// A/B group. Called once at start, before the main scene loads; safe to repeat. The result
// screens and the game-over popup keep their own wiring.
namespace sl {

void installServiceHooks();

} // namespace sl
