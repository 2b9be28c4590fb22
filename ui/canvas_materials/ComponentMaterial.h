#pragma once

#include <memory>
#include <string>

namespace Engine {
class Material;
class Shader;
} // namespace Engine

namespace KorvaneModules::KorvaneUI {

// The own material of a canvas graphic that needs its own shader: a default material made from
// that shader while nothing (or the canvas default) is assigned, else a private copy of the
// assigned material, so that per-graphic properties never leak into a shared material.
class ComponentMaterial {
public:
    ComponentMaterial(std::string shaderName, std::string defaultMaterialName)
        : shaderName_(std::move(shaderName)), defaultMaterialName_(std::move(defaultMaterialName)) {}

    // Applies the rule for the graphic's assigned material (null: none).
    void Ensure(const std::shared_ptr<Engine::Material>& assigned);
    // The material in use: the default one when owned, else the copy (either may be null).
    const std::shared_ptr<Engine::Material>& Target() const { return ownsDefault_ ? default_ : instance_; }
    const std::shared_ptr<Engine::Material>& defaultMaterial() const { return default_; }
    const std::shared_ptr<Engine::Material>& instance() const { return instance_; }
    bool ownsDefaultMaterial() const { return ownsDefault_; }
    // Drops the copy and the default material.
    void Release();

    // Both existing materials, the default first.
    template <typename F> void ForEachExisting(F&& f) const {
        if (default_) f(*default_);
        if (instance_) f(*instance_);
    }

    // Copies the six stencil ints and the alpha-clip keyword the masking produced.
    static void CopyMaskState(const Engine::Material& from, Engine::Material& to);
    // The modifier hook shared by these graphics: ensure, apply, copy the mask state.
    template <typename Apply>
    std::shared_ptr<Engine::Material> Modify(const std::shared_ptr<Engine::Material>& masked,
                                             const std::shared_ptr<Engine::Material>& assigned,
                                             Apply&& apply) {
        Ensure(assigned);
        const auto& target = Target();
        if (!target) return masked;
        apply(*target);
        if (masked) CopyMaskState(*masked, *target);
        return target;
    }

private:
    void ReleaseInstance();

    std::string shaderName_;
    std::string defaultMaterialName_;
    std::shared_ptr<Engine::Shader> shader_;
    std::shared_ptr<Engine::Material> default_;
    std::shared_ptr<Engine::Material> instance_;
    std::shared_ptr<Engine::Material> source_;
    bool ownsDefault_ = false;
};

} // namespace KorvaneModules::KorvaneUI
