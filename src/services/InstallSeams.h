#pragma once
// Connects the layers below to the services above them, once at start, before the main scene
// loads: installs the seams (ads, analytics, consent, social, rating prompts, purchases, the
// store's reward popup), the desktop purchase sheet and the easy level table's A/B group. Safe
// to repeat.
namespace sl {

void installSeams();

} // namespace sl
