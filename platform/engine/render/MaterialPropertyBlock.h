#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector4.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Texture2D;

// Named floats, colours, vectors and textures. A material keeps one; a renderer may carry a
// block that overrides its material's values for that renderer only. Names are looked up as they
// come (the graphics set and read them every drawn frame): only a name new to the block is copied.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { Slot(floats_, name) = value; }
    void SetInt(std::string_view name, int value) { Slot(floats_, name) = static_cast<float>(value); }
    void SetColor(std::string_view name, Color value) { Slot(colors_, name) = value; }
    void SetVector(std::string_view name, Vector4 value) { Slot(vectors_, name) = value; }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> value) {
        Slot(textures_, name) = std::move(value);
    }
    // Absent names read as 0, clear, zero and null.
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return floats_.contains(name); }
    bool HasColor(std::string_view name) const { return colors_.contains(name); }
    bool HasVector(std::string_view name) const { return vectors_.contains(name); }
    bool HasTexture(std::string_view name) const { return textures_.contains(name); }
    bool isEmpty() const {
        return floats_.empty() && colors_.empty() && vectors_.empty() && textures_.empty();
    }
    void Clear();

private:
    template <class Map> static typename Map::mapped_type& Slot(Map& map, std::string_view name) {
        auto it = map.find(name);
        if (it == map.end()) it = map.emplace(std::string(name), typename Map::mapped_type{}).first;
        return it->second;
    }

    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
};

} // namespace Engine
