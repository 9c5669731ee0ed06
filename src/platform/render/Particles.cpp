/*
 * Turns a JSON description into a checked ParticleDef and runs it as a particle simulation. A
 * ParticleSystem owns its definition, its random source and the living particles. Each step cuts
 * the frame time into slices; a slice moves and ages what lives, drops the dead, then adds the
 * bursts and the steady rate that have come due. The cycle clock, the burst index and the
 * fractional rate debt carry over from slice to slice. ParticleEmitter feeds in the frame time and
 * destroys its node once the system has stopped, if the definition asks for that.
 */
#include "platform/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Time.h"

namespace sl {

namespace {

// A single number sets both ends, a pair is put in order ([5, 2] becomes 2 to 5), and other shapes
// leave the caller's defaults in lo and hi. The result is false only when an end is not finite.
bool readRange(const Json& doc, const char* key, float& lo, float& hi) {
    const Json& v = json::member(doc, key);
    if (v.is_number()) {
        lo = hi = json::asFloat(v);
    } else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        lo = json::asFloat(v[0]);
        hi = json::asFloat(v[1]);
        if (hi < lo) std::swap(lo, hi);
    }
    return std::isfinite(lo) && std::isfinite(hi);
}

// Keys must be sorted by t. Outside their span the first or last value holds; between two keys
// lerp gets the fraction of the way: sizes 16 at 0 and 8 at 0.5 give u = 0.5, so 12, at t = 0.25.
template <class T, class F> T sampleKeys(const std::vector<ParticleDef::Key<T>>& keys, float t, F lerp, T def) {
    if (keys.empty()) return def;
    if (t <= keys.front().t) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            const float span = keys[i].t - keys[i - 1].t;
            return lerp(keys[i - 1].value, keys[i].value, span > 0 ? (t - keys[i - 1].t) / span : 1.f);
        }
    return keys.back().value;
}

} // namespace

std::optional<ParticleDef> ParticleDef::fromJson(const Json& doc, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<ParticleDef> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!doc.is_object()) return fail("particle definition is not an object");
    ParticleDef d;
    d.duration = json::asFloat(json::member(doc, "duration"), d.duration);
    d.loop = json::asBool(json::member(doc, "loop"), d.loop);
    d.rate = json::asFloat(json::member(doc, "rate"), d.rate);
    d.maxParticles = json::asInt(json::member(doc, "maxParticles"), d.maxParticles);
    d.destroyWhenStopped = json::asBool(json::member(doc, "destroyWhenStopped"), d.destroyWhenStopped);
    d.atlas = json::asString(json::member(doc, "atlas"));
    d.sprite = json::asString(json::member(doc, "sprite"));
    if (!readRange(doc, "lifetime", d.lifeMin, d.lifeMax) || !readRange(doc, "speed", d.speedMin, d.speedMax) ||
        !readRange(doc, "angle", d.angleMin, d.angleMax) || !readRange(doc, "spin", d.spinMin, d.spinMax))
        return fail("bad range");
    const Json& g = json::member(doc, "gravity");
    if (g.is_array() && g.size() == 2) d.gravity = {json::asFloat(g[0]), json::asFloat(g[1])};
    for (const Json& b : json::member(doc, "bursts"))
        d.bursts.push_back({json::asFloat(json::member(b, "time")), json::asInt(json::member(b, "count"))});
    // stepOnce walks the bursts with one index and stops at the first that is not due, so they
    // must be in time order.
    std::sort(d.bursts.begin(), d.bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    // [[t, "#RRGGBBAA"], ...] and [[t, size], ...]
    const Json& col = json::member(doc, "colorOverLife");
    // Entries that are not pairs are skipped; if none is left the list stays empty and colorAt
    // falls back to white.
    if (col.is_array() && !col.empty()) {
        d.colorOverLife.clear();
        for (const Json& k : col)
            if (k.is_array() && k.size() == 2)
                d.colorOverLife.push_back({json::asFloat(k[0]), Color::parse(json::asString(k[1]))});
    }
    const Json& size = json::member(doc, "sizeOverLife");
    if (size.is_array() && !size.empty()) {
        d.sizeOverLife.clear();
        for (const Json& k : size)
            if (k.is_array() && k.size() == 2) d.sizeOverLife.push_back({json::asFloat(k[0]), json::asFloat(k[1])});
    }
    auto byT = [](const auto& a, const auto& b) { return a.t < b.t; };
    std::sort(d.colorOverLife.begin(), d.colorOverLife.end(), byT);
    std::sort(d.sizeOverLife.begin(), d.sizeOverLife.end(), byT);
    // The emission count is a float turned into an int each frame: a rate past any screenful
    // (or infinite) is no effect anyone made.
    constexpr float kMaxRate = 100000.f;
    // The negated comparisons also refuse NaN, which a plain duration <= 0 would let through.
    if (!(d.duration > 0) || !(d.rate >= 0 && d.rate <= kMaxRate) || d.lifeMin <= 0 || d.maxParticles < 0 || d.maxParticles > 100000)
        return fail("duration, rate, lifetime or maxParticles out of range");
    for (const Burst& b : d.bursts)
        if (b.count < 0 || b.time < 0) return fail("bad burst");
    return d;
}

Color ParticleDef::colorAt(float t) const {
    return sampleKeys(colorOverLife, t, [](Color a, Color b, float u) { return Color::lerp(a, b, u); }, Color::white());
}

float ParticleDef::sizeAt(float t) const {
    return sampleKeys(sizeOverLife, t, [](float a, float b, float u) { return a + (b - a) * u; }, 16.f);
}

ParticleSystem::ParticleSystem(ParticleDef def, uint64_t seed) : _def(std::move(def)), _random(seed) {
    // Reads _def because def has been moved from. The cap keeps a large maxParticles from claiming
    // its memory up front; the vector still grows past 4096.
    _particles.reserve(static_cast<size_t>(std::min(_def.maxParticles, 4096)));
}

// The random source is not reseeded, so a second run draws different values.
void ParticleSystem::restart() {
    _particles.clear();
    _time = 0;
    _rateDebt = 0;
    _nextBurst = 0;
    _emitting = true;
}

void ParticleSystem::step(float dt) {
    if (!(dt > 0)) return;
    while (dt > 0) {
        const float s = std::min(dt, 1.f / 30.f);
        stepOnce(s);
        dt -= s;
    }
}

void ParticleSystem::emit(int count) {
    auto between = [&](float lo, float hi) { return lo + (hi - lo) * _random.value(); };
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _def.maxParticles; ++i) {
        Particle p;
        // The order of these draws decides what a given seed produces.
        const float a = between(_def.angleMin, _def.angleMax) * 3.14159265f / 180.f;
        const float v = between(_def.speedMin, _def.speedMax);
        p.vel = {std::cos(a) * v, std::sin(a) * v};
        p.life = between(_def.lifeMin, _def.lifeMax);
        p.spin = between(_def.spinMin, _def.spinMax);
        _particles.push_back(p);
    }
}

void ParticleSystem::stepOnce(float dt) {
    // The living move and die before anything is emitted, so the dead free room under maxParticles
    // and new particles start the next slice at age 0.
    for (Particle& p : _particles) {
        p.age += dt;
        p.vel += _def.gravity * dt;
        p.pos += p.vel * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });
    if (!_emitting) return;
    const float end = _time + dt;
    // The small slack lets a burst set exactly at the end of the cycle fire; one set later than
    // the duration never does.
    while (_nextBurst < _def.bursts.size() && _def.bursts[_nextBurst].time < std::min(end, _def.duration) + 1e-6f) {
        emit(_def.bursts[_nextBurst].count);
        ++_nextBurst;
    }
    // Only the part of the slice inside the cycle earns particles: at rate 100 and duration 1, a
    // slice from 0.98 to 1.01 adds 2.
    _rateDebt += _def.rate * (std::min(end, _def.duration) - std::min(_time, _def.duration));
    const int n = static_cast<int>(_rateDebt + 1e-4f); // 20 /s for 0.25 s is 5, not 4.9999
    if (n > 0) {
        emit(n);
        // The fraction stays for later slices. All of n is paid off even if emit hit maxParticles,
        // so no backlog bursts out when room appears.
        _rateDebt -= static_cast<float>(n);
    }
    _time = end;
    if (_time >= _def.duration) {
        if (_def.loop) {
            _time -= _def.duration;
            _nextBurst = 0;
        } else {
            _emitting = false;
        }
    }
}

void ParticleEmitter::update() { advance(Time::deltaTime()); }

void ParticleEmitter::advance(float dt) {
    _system.step(dt);
    if (_system.isStopped() && _system.def().destroyWhenStopped && node()) node()->destroy();
}

} // namespace sl
