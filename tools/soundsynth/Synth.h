#pragma once
// Renders a sound recipe (JSON) into samples in [-1, 1]. A recipe is a list of layers: a wave
// (sine, triangle, square, saw, noise) with an optional glide, vibrato and partials, shaped by
// attack / exponential decay / release, filtered by one-pole low- and high-pass filters, and
// optionally scattered as many short copies ("repeat", for crackles). The mix is scaled to stay
// under the peak limit and gets short fades at both ends so it never clicks.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sl::synth {

constexpr int kSampleRate = 44100;
constexpr float kPeakLimit = 0.85f;

struct RenderResult {
    std::vector<float> samples;
    std::string error; // empty when the recipe was good
};

RenderResult render(const nlohmann::json& recipe);

} // namespace sl::synth
