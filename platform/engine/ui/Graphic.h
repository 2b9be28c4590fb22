#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

#include <memory>
#include <string>

namespace Engine {
class Material;
class Texture2D;
} // namespace Engine

namespace Engine::UI {

class Canvas;
class RectTransform;
class VertexHelper;

// A component that changes the material a graphic on its object draws with; every one on the
// object runs in component order, each on the result of the one before.
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) = 0;
};

// A component that changes the mesh a graphic on its object fills, after the graphic filled it.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// A component on a raycast target or above it that lets a pointer pass through at some points:
// where any of them answers false, the graphic is not hit.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Vector3 canvasWorldPoint) const = 0;
};

// Something a canvas draws in its rectangle, and a pointer target while `raycastTarget`. A
// graphic fills its own mesh (OnPopulateMesh, in the rectangle's local units, then the mesh
// modifiers on its object) and draws with `materialForRendering()`: its material (or the
// canvas default) through every material modifier on its object. The graphic itself is the
// first of those: when maskable under stencil masks it draws through a copy carrying the
// stencil state.
class Graphic : public ScriptBehaviour, public IMaterialModifier {
public:
    // The stencil properties masks write and graphics copy.
    static constexpr const char* kStencil = "_Stencil";
    static constexpr const char* kStencilComp = "_StencilComp";
    static constexpr const char* kStencilOp = "_StencilOp";
    static constexpr const char* kStencilWriteMask = "_StencilWriteMask";
    static constexpr const char* kStencilReadMask = "_StencilReadMask";
    static constexpr const char* kColorMask = "_ColorMask";
    // The canvas shader's alpha-clip keyword (set under rectangular clipping).
    static constexpr const char* kAlphaClipKeyword = "UI_ALPHACLIP";

    Color color() const { return color_; }
    void SetColor(Color c) {
        if (color_ == c) return;
        color_ = c;
        SetVerticesDirty();
    }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    // Motion that plays on its own while the screen waits, as a renderer's ambient motion: a change
    // to it alone does not wake a resting window.
    bool ambientMotion() const { return ambientMotion_; }
    void SetAmbientMotion(bool ambient) { ambientMotion_ = ambient; }
    // A cover over everything drawn before it (a dialog's dimmer): ambient motion under it waits
    // while it stands, so that alone does not redraw the window.
    bool coversBelow() const { return coversBelow_; }
    void SetCoversBelow(bool covers) { coversBelow_ = covers; }
    // The assigned material (null: the canvas default).
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        SetMaterialDirty();
    }
    bool maskable() const { return maskable_; }
    void SetMaskable(bool v) { maskable_ = v; }

    // The material canvas graphics draw with when none is assigned ("UI/Default").
    static const std::shared_ptr<Material>& defaultGraphicMaterial();
    // The material the graphic is drawn with this frame.
    std::shared_ptr<Material> materialForRendering();
    // Stencil masking: the copy of `baseMaterial` with the stencil state of the masks above.
    std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) override;
    // Enabled stencil masks (Mask) above this graphic.
    int StencilDepth() const;

    // The mesh as drawn: OnPopulateMesh, then every mesh modifier on the object.
    void FillMesh(VertexHelper& vh);
    // The texture the mesh's first UVs read (none: plain colour).
    virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }
    // Whether the drawing side takes this graphic's mesh from FillMesh rather than its own
    // fast paths (graphics with their own mesh or with mesh modifiers).
    virtual bool HasCustomMesh() const;
    // Whether its own mesh is drawn through its rectangle's rotation (else in the upright box
    // around the rectangle on screen, as every graphic was before).
    virtual bool DrawsTurned() const { return false; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;
    // Whether a point in the canvas's world space hits this graphic (inside its rectangle and
    // every mask above it).
    virtual bool Raycast(Vector3 canvasWorldPoint) const;
    virtual void SetNativeSize() {}
    void SetAllDirty() {
        SetVerticesDirty();
        SetMaterialDirty();
    }
    void SetVerticesDirty() { ++verticesDirtyCount_; }
    void SetMaterialDirty() { ++materialDirtyCount_; }
    // How often the mesh and the material were marked for rebuild (drawing rebuilds every frame).
    int verticesDirtyCount() const { return verticesDirtyCount_; }
    int materialDirtyCount() const { return materialDirtyCount_; }

    // Colour with the canvas groups' alpha applied.
    Color DrawnColor() const;

protected:
    // The size it asks of a layout changed (its text, its sprite): its canvas lays out again.
    void NoteMeasureChange();
    Graphic() = default;
    Graphic(const Graphic& other)
        : ScriptBehaviour(other), IMaterialModifier(other), color_(other.color_),
          raycastTarget_(other.raycastTarget_), maskable_(other.maskable_),
          ambientMotion_(other.ambientMotion_), coversBelow_(other.coversBelow_), material_(other.material_) {
    }

    // A quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    Color color_ = Color::white;
    bool raycastTarget_ = true;
    bool maskable_ = true;
    bool ambientMotion_ = false;
    bool coversBelow_ = false;
    std::shared_ptr<Material> material_;
    // The stencil copy and the material and depth it was made for.
    std::shared_ptr<Material> maskMaterial_;
    std::shared_ptr<Material> maskSource_;
    int maskDepth_ = 0;
    int verticesDirtyCount_ = 0;
    int materialDirtyCount_ = 0;
};

// Clips its children (drawing and pointer hits) to its rectangle. Its own graphic shows only
// when showMaskGraphic.
class Mask final : public Behaviour {
public:
    Mask() = default;
    Mask(const Mask&) = default;
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }
    RectTransform* rectTransform() const;

private:
    bool showMaskGraphic_ = true;
};

// A mask by rectangle only (no graphic needed).
class RectMask2D final : public Behaviour {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;

    // Insets of the clip from the rectangle's edges, in its own units: left, bottom, right, top.
    Vector4 padding() const { return padding_; }
    void SetPadding(Vector4 value) { padding_ = value; }

private:
    Vector4 padding_;
};

} // namespace Engine::UI
