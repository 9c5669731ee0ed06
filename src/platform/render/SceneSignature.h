#pragma once
// What a drawn node shows depends on, folded into one number: its transform and children list,
// its components and their versions. Caches of drawn pictures compare these numbers to know
// whether a picture still shows what the tree would draw.
#include <cstdint>
#include <optional>

namespace sl {

class Node;
class Scene;

constexpr uint64_t kSignatureSeed = 0xcbf29ce484222325ull;

void mixSignature(uint64_t& h, uint64_t v);
void mixSignature(uint64_t& h, float f);

// What a node itself shows depends on (its subtree aside): false when it changes without
// saying (a texture drawn into behind its back, particles on the move).
bool signOwn(const Node& node, uint64_t& h);
// The same for a node and its subtree.
bool signOf(const Node& node, uint64_t& h);
// Every root of the scene; nullopt when something in it changes without saying.
std::optional<uint64_t> signScene(const Scene& scene);

} // namespace sl
