#pragma once
// Particles: an emitter described in JSON (rate, bursts, lifetime, speed, direction, gravity,
// colour and size over life, sprite) and a small simulation of it. ParticleEmitter is the
// component that steps it each frame; the scene drawer draws its particles in the node's space.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"

namespace sl {

struct ParticleDef {
    struct Burst {
        float time = 0;
        int count = 0;
    };
    template <class T> struct Key {
        float t; // 0 birth, 1 death
        T value;
    };
    float duration = 1;  // emission time of one cycle
    bool loop = false;
    float rate = 0;      // particles a second
    std::vector<Burst> bursts;
    float lifeMin = 1, lifeMax = 1;
    float speedMin = 100, speedMax = 100; // canvas units a second
    float angleMin = 0, angleMax = 360;   // degrees, 0 = right, counter-clockwise
    Vec2 gravity;                         // canvas units a second squared
    float spinMin = 0, spinMax = 0;       // degrees a second
    std::vector<Key<Color>> colorOverLife{{0, Color::white()}};
    std::vector<Key<float>> sizeOverLife{{0, 16}};
    std::string atlas, sprite;            // empty sprite: a plain square
    int maxParticles = 1000;
    bool destroyWhenStopped = true;

    // Missing fields keep their defaults; nullopt with an error text when the document is not
    // an object or a number is out of range.
    static std::optional<ParticleDef> fromJson(const Json& doc, std::string* error = nullptr);
    Color colorAt(float t) const;
    float sizeAt(float t) const;
};

struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1, rotation = 0, spin = 0;
};

class ParticleSystem {
public:
    explicit ParticleSystem(ParticleDef def, uint64_t seed = 1);
    // Advances by dt seconds (split into steps of at most 1/30 s so a long frame stays stable).
    void step(float dt);
    void stop() { _emitting = false; }
    void restart();
    // Not emitting any more and every particle has died.
    bool isStopped() const { return !_emitting && _particles.empty(); }
    bool isEmitting() const { return _emitting; }
    const std::vector<Particle>& particles() const { return _particles; }
    const ParticleDef& def() const { return _def; }

private:
    void stepOnce(float dt);
    void emit(int count);
    ParticleDef _def;
    SeededRandom _random;
    std::vector<Particle> _particles;
    float _time = 0, _rateDebt = 0;
    size_t _nextBurst = 0;
    bool _emitting = true;
};

class ParticleEmitter : public ComponentOf<ParticleEmitter> {
public:
    ParticleEmitter() : _system(ParticleDef{}) {}
    explicit ParticleEmitter(ParticleDef def, uint64_t seed = 1) : _system(std::move(def), seed) {}
    ParticleEmitter(const ParticleEmitter& o) : ComponentOf<ParticleEmitter>(o), _system(o._system.def()) {}

    void update() override;
    // Replaces the definition and starts over (the layout loader's "definition" property).
    void setDefinition(ParticleDef def, uint64_t seed = 1) { _system = ParticleSystem(std::move(def), seed); }
    ParticleSystem& system() { return _system; }
    const ParticleSystem& system() const { return _system; }
    // Steps by dt; destroys the node when the system stopped and the definition asks for it.
    void advance(float dt);

private:
    ParticleSystem _system;
};

} // namespace sl
