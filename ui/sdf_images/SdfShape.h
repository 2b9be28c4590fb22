/*
 * Holds the shape's settings behind setters that dirty as much as each one affects: values that
 * change the quad's padding rebuild everything, the others only the material. The paints are
 * handed out by reference, so editing them marks nothing by itself. Runtime state, namely the own
 * material, the atlas and the glint's progress and clock, is kept apart from the settings and
 * belongs to one instance.
 */
#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Graphic.h"
#include "ui/canvas_materials/ComponentMaterial.h"

#include <memory>
#include <optional>

namespace Engine {
class Texture2D;
}

namespace KorvaneModules::KorvaneUI {

// A sprite-less canvas graphic: a rounded, bevelled, skewed and bulged rectangle drawn by its
// shader from a distance description, with a fill and a stroke coloured by gradient ramps (baked
// into a small atlas, one row per active ramp), a fill texture, a specular band along the
// outline, a glint and a drop shadow. One quad covers the rectangle plus the room skew and
// shadow need; uv0 is the position from the centre and uv1 the half size.
class SdfShape : public Engine::UI::Graphic {
public:
    // The numbers of the fill, stroke and glint modes are sent to the shader as floats, so they
    // can't be reordered on the C++ side alone.
    enum class FillMode { Solid = 0, Linear = 1, Dome = 2, Radial = 3 };
    enum class StrokeMode { Solid = 0, Linear = 1, Across = 2, Angular = 3, Bevel = 4 };
    enum class GlintMode { Off = 0, Loop = 1, OneShot = 2 };
    // Used only on the CPU: SpecAnchorPosition turns it into a distance, which is what the shader
    // gets. The order follows the outline counter-clockwise.
    enum class SpecAnchorPos {
        RightEdge = 0,
        TopRight = 1,
        TopEdge = 2,
        TopLeft = 3,
        LeftEdge = 4,
        BottomLeft = 5,
        BottomEdge = 6,
        BottomRight = 7
    };
    // Flags.
    enum Corner : int { None = 0, TopLeft = 1, TopRight = 2, BottomRight = 4, BottomLeft = 8 };

    // While on, the paint takes an atlas row even in Solid mode.
    struct Fill {
        bool on = true;
        FillMode mode = FillMode::Solid;
        float angle = 0.0f;
        // Without a value the bake uses the neutral ramp, so nullopt means white and not an absent
        // fill.
        std::optional<Engine::Gradient> ramp = NeutralRamp();
    };
    // Off by default. Its atlas row depends on whether the fill is on.
    struct Stroke {
        bool on = false;
        float width = 3.0f;
        StrokeMode mode = StrokeMode::Solid;
        float angle = 0.0f;
        float elevation = 0.0f;
        std::optional<Engine::Gradient> ramp = NeutralRamp();
    };

    static constexpr const char* ShaderName = "UI/SdfShape";
    static constexpr float BulgeScale = 0.1f;
    // Bit mask for the canvas. OnPopulateMesh puts the half size in uv1, which the canvas has to
    // pass on to the shader.
    static constexpr int RequiredCanvasChannels = 1; // uv1

    SdfShape() = default;
    SdfShape(const SdfShape& other);

    // White to white, opaque.
    static Engine::Gradient NeutralRamp();

// The setters don't compare with the current value, so setting the same value again still dirties
// the graphic. Avoid calling them each frame without a change.
#define SDF_SHAPE_PROPERTY(Type, Name, field, Dirty)                                                         \
    Type Name() const { return field; }                                                                      \
    void Set##Name(Type value) {                                                                             \
        field = value;                                                                                       \
        Dirty();                                                                                             \
    }
    // Skew, the shadow switch, its size and its offset use SetGeometryDirty because OnPopulateMesh
    // reads them for the padding. A new setting that feeds the mesh needs the same.
    SDF_SHAPE_PROPERTY(float, Skew, skew_, SetGeometryDirty)
    SDF_SHAPE_PROPERTY(float, Bulge, bulge_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(int, Bevel, bevel_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(float, CornerRadius, cornerRadius_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(bool, RadiusPercent, radiusPercent_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(float, SpecStrength, specStrength_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(Engine::Color, SpecColor, specColor_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(SpecAnchorPos, SpecAnchor, specAnchor_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(float, SpecAlong, specAlong_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(float, SpecOffset, specOffset_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(float, SpecLength, specLength_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(float, SpecWidth, specWidth_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(GlintMode, Glint, glintMode_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(Engine::Color, GlintColor, glintColor_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(float, GlintAngle, glintAngle_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(float, GlintWidth, glintWidth_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(float, GlintHardness, glintHardness_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(float, GlintSpeed, glintSpeed_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(float, GlintPause, glintPause_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(std::shared_ptr<Engine::Texture2D>, FillTexture, fillTexture_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(float, FillTexTile, fillTexTile_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(Engine::Vector2, FillTexOffset, fillTexOffset_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(Engine::Color, FillTexTint, fillTexTint_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(bool, HasShadow, hasShadow_, SetGeometryDirty)
    SDF_SHAPE_PROPERTY(float, ShadowSize, shadowSize_, SetGeometryDirty)
    SDF_SHAPE_PROPERTY(float, ShadowStrength, shadowStrength_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(Engine::Color, ShadowColor, shadowColor_, SetMaterialDirty)
    SDF_SHAPE_PROPERTY(Engine::Vector2, ShadowOffset, shadowOffset_, SetGeometryDirty)
    SDF_SHAPE_PROPERTY(float, GlintProgress, glintProgress_, SetMaterialDirty)
#undef SDF_SHAPE_PROPERTY

    // The live paints: after changing them call SetRampsDirty (or Rebuild) for the atlas.
    Fill& FillPaint() { return fill_; }
    // Switching a paint on or off also changes the atlas layout, so it needs the same call as a
    // new ramp.
    Stroke& StrokePaint() { return stroke_; }

    void PlayGlint();
    void Rebuild();
    void SetRampsDirty();

    // Null before the first bake and after OnDestroy. A bake that changes the row count destroys
    // the old texture, so fetch it again instead of keeping it.
    const std::shared_ptr<Engine::Texture2D>& atlas() const { return atlas_; }
    const std::shared_ptr<Engine::Material>& LiveDefaultMaterial() const {
        return ownMaterial_.defaultMaterial();
    }
    bool HasCustomMesh() const override { return true; }
    std::shared_ptr<Engine::Texture2D> mainTexture() const override { return atlas_; }

    float ResolveRadius(const Engine::Rect& rect) const;
    float SkewTangent() const;
    // Distance along the inset outline, counter-clockwise from the middle of the right edge.
    float SpecAnchorPosition(const Engine::Rect& rect, float radius) const;

    std::shared_ptr<Engine::Material>
    GetModifiedMaterial(const std::shared_ptr<Engine::Material>& baseMaterial) override;

protected:
    // Runs for each material update. An override that leaves out this version loses the atlas bake
    // as well as the properties.
    virtual void ApplyShapeProperties(Engine::Material& material);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;

private:
    // Dirties the material too, since skew and shadow values go into both the mesh and the shader
    // properties.
    void SetGeometryDirty() { SetAllDirty(); }
    void BakeAtlasIfDirty();
    void EnsureCanvasChannels();

    float skew_ = 0.0f;
    // Multiplied by BulgeScale on its way to the shader, so 5 arrives as 0.5.
    float bulge_ = 0.0f;
    // A combination of Corner flags; TopLeft | BottomRight is 5 and bevels those two corners.
    int bevel_ = None;
    // Canvas units, or a percentage of the shorter side when radiusPercent_ is set. Switching the
    // flag doesn't convert the number: 24 units becomes 24 percent.
    float cornerRadius_ = 24.0f;
    bool radiusPercent_ = false;
    Fill fill_;
    Stroke stroke_;
    float specStrength_ = 0.0f;
    Engine::Color specColor_{1, 1, 1, 1};
    SpecAnchorPos specAnchor_ = SpecAnchorPos::TopLeft;
    // Added to the anchor's distance along the outline, so positive values move the band
    // counter-clockwise.
    float specAlong_ = 0.0f;
    // Inset of the band's path from the rectangle's edges; it shortens the outline on which the
    // anchors are measured.
    float specOffset_ = 6.0f;
    float specLength_ = 24.0f;
    float specWidth_ = 8.0f;
    GlintMode glintMode_ = GlintMode::Off;
    Engine::Color glintColor_{1, 1, 1, 1};
    float glintAngle_ = 135.0f;
    float glintWidth_ = 1.0f;
    float glintHardness_ = 0.5f;
    // Progress per second for a one-shot run; values below 0.0001 are raised to that.
    float glintSpeed_ = 2.0f;
    float glintPause_ = 3.0f;
    std::shared_ptr<Engine::Texture2D> fillTexture_;
    float fillTexTile_ = 32.0f;
    Engine::Vector2 fillTexOffset_;
    Engine::Color fillTexTint_{1, 1, 1, 1};
    bool hasShadow_ = false;
    float shadowSize_ = 16.0f;
    float shadowStrength_ = 0.5f;
    Engine::Color shadowColor_{0, 0, 0, 1};
    Engine::Vector2 shadowOffset_{0, -8};

    ComponentMaterial ownMaterial_{ShaderName, "SdfShape Material"};
    // Owned by this shape, which destroys it when the row count changes and in OnDestroy.
    std::shared_ptr<Engine::Texture2D> atlas_;
    bool atlasDirty_ = true;
    // -1 when idle and 0 to 1 during a one-shot run. Setting it to 0 or more in OneShot mode makes
    // Update carry on from there.
    float glintProgress_ = -1.0f;
    // A double, because a float holding seconds since startup would lose the small differences
    // between frames in a long session.
    double glintLastT_ = 0.0;
};

} // namespace KorvaneModules::KorvaneUI
