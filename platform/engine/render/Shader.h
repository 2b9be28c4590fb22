#pragma once

#include "platform/engine/math/Vector4.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Texture2D;

// A shader by name. Drawing knows a few kinds by name; any other name still gives a shader (so
// materials keep their properties) that draws like the default sprite shader.
class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // The same object for the same name; an empty name is refused with a logged error (null).
    static std::shared_ptr<Shader> Find(const std::string& name);
    static int PropertyToID(const std::string& name);
    // Values every material sees; an unset one reads (0, 0, 0, 0).
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static Vector4 GetGlobalVector(std::string_view name);
    // A texture every material can sample; none until set.
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    static std::shared_ptr<Texture2D> GetGlobalTexture(std::string_view name);

private:
    std::string name_;
};

} // namespace Engine
