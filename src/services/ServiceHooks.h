#pragma once
// Connects the layers below to the services above them: the profile's analytics events go to
// LogManager, and the easy level table follows the A/B group. Called once at start, before the
// managers start.
namespace sl {

void installServiceHooks();

} // namespace sl
