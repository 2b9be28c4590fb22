#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Image.h"
#include "ui/canvas_materials/ComponentMaterial.h"

#include <memory>

namespace Engine {
class Sprite;
class Texture2D;
} // namespace Engine

namespace KorvaneModules::KorvaneUI {

// A canvas sprite image drawn with the sprite's distance field ("_SDFTex"), so that its shader
// adds an outline, an outer glow and a drop shadow of any size. The mesh grows by the room the
// enabled effects need and carries what the shader needs inside an atlas and under 9-slicing:
// uv1 the sprite's outer UV rectangle, uv2.x local units per texel, uv2.zw the shadow's UV.
class SdfImage : public Engine::UI::Image {
public:
    // The canvas channels the vertex layout needs (uv1 and uv2).
    static constexpr int RequiredCanvasChannels = 3;

    SdfImage() = default;
    SdfImage(const SdfImage& other);

    bool StrokeEnabled() const { return strokeEnabled_; }
    void SetStrokeEnabled(bool v) { Set(strokeEnabled_, v); }
    Engine::Color StrokeColor() const { return strokeColor_; }
    void SetStrokeColor(Engine::Color v) { Set(strokeColor_, v); }
    float StrokeWidth() const { return strokeWidth_; }
    void SetStrokeWidth(float v) { Set(strokeWidth_, v < 0.0f ? 0.0f : v); }
    float StrokeSoftness() const { return strokeSoftness_; }
    void SetStrokeSoftness(float v) { Set(strokeSoftness_, v < 0.0f ? 0.0f : v); }
    bool GlowEnabled() const { return glowEnabled_; }
    void SetGlowEnabled(bool v) { Set(glowEnabled_, v); }
    Engine::Color GlowColor() const { return glowColor_; }
    void SetGlowColor(Engine::Color v) { Set(glowColor_, v); }
    float GlowRadius() const { return glowRadius_; }
    void SetGlowRadius(float v) { Set(glowRadius_, v < 0.0f ? 0.0f : v); }
    float GlowPower() const { return glowPower_; }
    void SetGlowPower(float v) { Set(glowPower_, v < 0.01f ? 0.01f : v); }
    bool ShadowEnabled() const { return shadowEnabled_; }
    void SetShadowEnabled(bool v) { Set(shadowEnabled_, v); }
    Engine::Color ShadowColor() const { return shadowColor_; }
    void SetShadowColor(Engine::Color v) { Set(shadowColor_, v); }
    Engine::Vector2 ShadowOffset() const { return shadowOffset_; }
    void SetShadowOffset(Engine::Vector2 v) { Set(shadowOffset_, v); }
    float ShadowSoftness() const { return shadowSoftness_; }
    void SetShadowSoftness(float v) { Set(shadowSoftness_, v < 0.0f ? 0.0f : v); }
    float ShadowDilate() const { return shadowDilate_; }
    void SetShadowDilate(float v) { Set(shadowDilate_, v); }

    const std::shared_ptr<Engine::Material>& LiveDefaultMaterial() const {
        return ownMaterial_.defaultMaterial();
    }
    const std::shared_ptr<Engine::Material>& LiveMaterialInstance() const { return ownMaterial_.instance(); }
    void ApplyEffectPropertiesToExistingMaterials();

    static bool SpriteHasSdfTexture(const Engine::Sprite* sprite);
    // The room, in local units, the enabled effects need around the sprite (0, or 2 more than
    // the largest effect reach).
    float ComputePaddingLocalUnits() const;
    // Piecewise-linear map over six knots, extended past the ends by the end segments' slopes.
    static float MapAxis(float position, const float (&positions)[6], const float (&uvs)[6]);

    std::shared_ptr<Engine::Material>
    GetModifiedMaterial(const std::shared_ptr<Engine::Material>& baseMaterial) override;

protected:
    virtual void ApplyEffectProperties(Engine::Material& material);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;

    void SetEffectsDirty() { SetAllDirty(); }

private:
    template <typename T> void Set(T& field, T value) {
        field = value;
        SetEffectsDirty();
    }
    const std::shared_ptr<Engine::Texture2D>& ResolveSdfTexture();
    void EnsureCanvasChannels();
    void BuildSimpleQuad(Engine::UI::VertexHelper& vh, const Engine::Sprite& sprite, float padding) const;
    void BuildSlicedMesh(Engine::UI::VertexHelper& vh, const Engine::Sprite& sprite, float padding) const;

    bool strokeEnabled_ = false;
    Engine::Color strokeColor_{1, 1, 1, 1};
    float strokeWidth_ = 4.0f;
    float strokeSoftness_ = 1.0f;
    bool glowEnabled_ = false;
    Engine::Color glowColor_{1, 0.85f, 0.3f, 1};
    float glowRadius_ = 16.0f;
    float glowPower_ = 2.0f;
    bool shadowEnabled_ = false;
    Engine::Color shadowColor_{0, 0, 0, 0.5f};
    Engine::Vector2 shadowOffset_{4, -6};
    float shadowSoftness_ = 12.0f;
    float shadowDilate_ = 0.0f;

    ComponentMaterial ownMaterial_{"UI/SdfImage", "SdfImage Material"};
    std::shared_ptr<Engine::Sprite> sdfSourceSprite_;
    std::shared_ptr<Engine::Texture2D> sdfSourceTexture_;
    std::shared_ptr<Engine::Texture2D> sdfTexture_;
};

} // namespace KorvaneModules::KorvaneUI
