#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/render/Bounds.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/SpriteMaskInteraction.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Material;

// What draws in world space: its place in the draw order (sorting layer, then order in layer)
// and its materials. `material` gives this renderer its own copy of a shared material, the
// first time it is asked.
class Renderer : public Behaviour {
public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(const std::string& name);
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Whether the camera's masks (MeshMask) cut what this renderer draws.
    SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { maskInteraction_ = interaction; }

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
    const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }
    bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }

    // Enabled with its object active in the hierarchy.
    bool isVisible() const { return isActiveAndEnabled(); }
    // Lighting settings, kept for the scene's authors (drawing here is unlit).
    enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    bool useLightProbes = true;
    bool useReflectionProbes = true;
    // The drawn area in world space.
    virtual Bounds bounds() const;
    // Motion that plays on its own while the screen waits for the player (petals drifting, fog
    // turning): a window that rests shows it at its resting rate instead of waking to full rate.
    bool ambientMotion() const { return ambientMotion_; }
    void SetAmbientMotion(bool ambient) { ambientMotion_ = ambient; }

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

private:
    std::string sortingLayerName_ = "Default";
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsMaterial_ = false;
    bool ambientMotion_ = false;
    MaterialPropertyBlock propertyBlock_;
};

} // namespace Engine
