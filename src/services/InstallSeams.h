#pragma once
// Connects the layers below to the services above them, once at start, before the main scene
// loads: installs the seams (ads, analytics, consent, social, store) and the easy level table's
// A/B group, and points the main screen's remaining hooks at the screens and managers they
// stand for. Safe to repeat.
namespace sl {

void installSeams();

} // namespace sl
