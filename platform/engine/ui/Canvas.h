#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Camera;
}

namespace Engine::UI {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The vertex channels beyond position, colour and first UVs a canvas passes to shaders (flags).
struct AdditionalCanvasShaderChannels {
    static constexpr int None = 0;
    static constexpr int TexCoord1 = 1;
    static constexpr int TexCoord2 = 2;
    static constexpr int TexCoord3 = 4;
    static constexpr int Normal = 8;
    static constexpr int Tangent = 16;
};

// The root of a UI tree. A root canvas in an overlay fills the screen in pixels (over every
// camera); in camera mode it fills `worldCamera`'s view. A nested canvas draws with its parent
// unless it overrides the sorting, and then sorts as its own layer.
class Canvas final : public Behaviour {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(const std::string& name);
    int sortingLayerID() const { return sortingLayerID_; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);
    int additionalShaderChannels() const { return shaderChannels_; }
    void SetAdditionalShaderChannels(int channels) { shaderChannels_ = channels; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose sorting this one draws with: itself when root or overriding.
    const Canvas* sortingCanvas() const;
    // Sorting order and layer value of the canvas this one draws with.
    int EffectiveSortingOrder() const { return sortingCanvas()->sortingOrder_; }
    int EffectiveSortingLayerValue() const;

    // Fits a root canvas to the screen (or its camera's view) and lays its tree out when anything
    // the layout reads changed since its last layout; drawing and the event system call this
    // before using positions.
    void UpdateRoot();
    // A screen point in this canvas's world space (screen pixels for an overlay).
    Vector3 ScreenToCanvasWorld(Vector2 screen) const;
    Vector2 CanvasWorldToScreen(Vector3 world) const;

    // Enabled canvases that are roots, in scene order.
    static std::vector<Canvas*> RootCanvases();
    // The same into `out`, whose room serves again.
    static void RootCanvases(std::vector<Canvas*>& out);
    static void ForceUpdateCanvases();

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
    int sortingLayerID_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    int shaderChannels_ = 0;
    // The layout inputs' generation this tree was last laid out at; a copy has never been.
    struct LaidOut {
        LaidOut() = default;
        LaidOut(const LaidOut&) {}
        LaidOut& operator=(const LaidOut&) { return *this; }
        bool settled = false;
        std::uint64_t generation = 0;
    } laidOut_;
};

// Sets its canvas's scale factor from the screen size. ScaleWithScreenSize blends the width and
// height ratios to `referenceResolution` logarithmically by `matchWidthOrHeight`
// (0 = width, 1 = height).
class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r) { reference_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }
    float scaleFactor() const { return constantScale_; }
    void SetScaleFactor(float f) { constantScale_ = f; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    Vector2 reference_{800.0f, 600.0f};
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

// Fades and switches off interaction for a whole subtree. Alphas multiply down the tree, and
// interactable / blocksRaycasts are and-ed, until a group that ignores its parents.
class CanvasGroup final : public Behaviour {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the groups on `gameObject` and above do to it.
    static Effect EffectOn(const GameObject* gameObject);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace Engine::UI
