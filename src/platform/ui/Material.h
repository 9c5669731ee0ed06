#pragma once
// A material as the widgets see it: a shader name plus named float and vector parameters.
// The render back end decides what a shader draws (the hole material reads "_Slider",
// "_SliderX", "_SliderY" and "_Center"). Shared by pointer, so two images may use one.
#include <array>
#include <map>
#include <memory>
#include <string>

namespace sl {

class Material {
public:
    using Vec4 = std::array<float, 4>;
    explicit Material(std::string shader = "") : _shader(std::move(shader)) {}

    const std::string& shader() const { return _shader; }
    void setFloat(const std::string& name, float v) { _floats[name] = v; ++_version; }
    float getFloat(const std::string& name, float def = 0.f) const {
        auto it = _floats.find(name);
        return it == _floats.end() ? def : it->second;
    }
    bool hasFloat(const std::string& name) const { return _floats.count(name) != 0; }
    void setVector(const std::string& name, Vec4 v) { _vectors[name] = v; ++_version; }
    Vec4 getVector(const std::string& name) const {
        auto it = _vectors.find(name);
        return it == _vectors.end() ? Vec4{0, 0, 0, 0} : it->second;
    }
    bool hasVector(const std::string& name) const { return _vectors.count(name) != 0; }
    const std::map<std::string, float>& floats() const { return _floats; }
    const std::map<std::string, Vec4>& vectors() const { return _vectors; }
    uint64_t version() const { return _version; }

private:
    std::string _shader;
    std::map<std::string, float> _floats;
    std::map<std::string, Vec4> _vectors;
    uint64_t _version = 0;
};

} // namespace sl
