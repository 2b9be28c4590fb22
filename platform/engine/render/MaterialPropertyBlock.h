#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector4.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {

class Texture2D;

// Named floats, colours, vectors and textures. A material keeps one; a renderer may carry a
// block that overrides its material's values for that renderer only.
class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    void SetInt(const std::string& name, int value) { floats_[name] = static_cast<float>(value); }
    void SetColor(const std::string& name, Color value) { colors_[name] = value; }
    void SetVector(const std::string& name, Vector4 value) { vectors_[name] = value; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> value) {
        textures_[name] = std::move(value);
    }
    // Absent names read as 0, clear, zero and null.
    float GetFloat(const std::string& name) const;
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    Color GetColor(const std::string& name) const;
    Vector4 GetVector(const std::string& name) const;
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return floats_.contains(name); }
    bool HasColor(const std::string& name) const { return colors_.contains(name); }
    bool HasVector(const std::string& name) const { return vectors_.contains(name); }
    bool HasTexture(const std::string& name) const { return textures_.contains(name); }
    bool isEmpty() const {
        return floats_.empty() && colors_.empty() && vectors_.empty() && textures_.empty();
    }
    void Clear();

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

} // namespace Engine
