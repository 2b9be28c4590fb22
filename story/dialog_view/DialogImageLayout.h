/*
 * Lays out a dialog picture banner, clips it to two slanted edges, and zooms it in and out within
 * a scrolling column. A DialogImageRects value is copied into each helper that lays out or
 * animates, so they work on the same rectangles, while the spacer, refresher and centerer are
 * shared through plain pointers. DialogImageWidget owns those helpers and must keep them alive as
 * long as the animator uses them. It builds them first, then makes the spacer, applies the initial
 * layout and captures the state, and only after that can a tap start the zoom.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "story/dialog_view/DialogImageGeometry.h"

#include <array>
#include <memory>
#include <string>

namespace Engine {
class Material;
class Shader;
class Texture2D;
} // namespace Engine

namespace Client::StoryDialogView {

// The rectangles a picture banner is made of; the top mask is optional everywhere.
class DialogImageRects {
public:
    // A default-built set holds null pointers throughout, so HasExpansionTargets is false until
    // real parts are assigned.
    DialogImageRects() = default;
    DialogImageRects(Engine::UI::RectTransform* root, Engine::UI::RectTransform* image,
                     Engine::UI::RectTransform* maskTop, Engine::UI::RectTransform* maskBottom,
                     Engine::UI::RectTransform* borderTop, Engine::UI::RectTransform* borderBottom)
        : root_(root), image_(image), maskTop_(maskTop), maskBottom_(maskBottom), borderTop_(borderTop),
          borderBottom_(borderBottom) {}
    Engine::UI::RectTransform* Root() const { return root_; }
    Engine::UI::RectTransform* Image() const { return image_; }
    Engine::UI::RectTransform* MaskTop() const { return maskTop_; }
    Engine::UI::RectTransform* MaskBottom() const { return maskBottom_; }
    Engine::UI::RectTransform* BorderTop() const { return borderTop_; }
    Engine::UI::RectTransform* BorderBottom() const { return borderBottom_; }
    // Tests neither the root nor the top mask. A true result therefore says nothing about those
    // two, and code that uses them has to check them itself.
    bool HasExpansionTargets() const { return image_ && maskBottom_ && borderTop_ && borderBottom_; }
    float RootScaleY() const;
    void AlignImageBetweenBorders() const;
    static void ShiftVertically(Engine::UI::RectTransform* rect, float deltaY);

private:
    // Plain pointers that own nothing. Copies of the set refer to the same rectangles, and none of
    // them notices when a rectangle is destroyed.
    Engine::UI::RectTransform* root_ = nullptr;
    Engine::UI::RectTransform* image_ = nullptr;
    Engine::UI::RectTransform* maskTop_ = nullptr;
    Engine::UI::RectTransform* maskBottom_ = nullptr;
    Engine::UI::RectTransform* borderTop_ = nullptr;
    Engine::UI::RectTransform* borderBottom_ = nullptr;
};

// A soft-edged stroke across its rectangle: solid `thickness`, fading out over `antialiasWidth`.
class DialogMediaEdgeGraphic final : public Engine::UI::Graphic {
public:
    DialogMediaEdgeGraphic() = default;
    // Written out by hand, so a field added to this class must also be added here, or a copied
    // edge silently falls back to the field's default.
    DialogMediaEdgeGraphic(const DialogMediaEdgeGraphic& other)
        : Engine::UI::Graphic(other), thickness(other.thickness), antialiasWidth(other.antialiasWidth) {}
    float thickness = 30;
    float antialiasWidth = 2;

    void Configure(float newThickness, float newAntialiasWidth);
    bool HasCustomMesh() const override { return true; }
    bool DrawsTurned() const override { return true; }
    // Reports no hit for any point, so an edge line cannot take a tap meant for what lies behind
    // it.
    bool Raycast(Engine::Vector3) const override { return false; }

protected:
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;
};

// Lays the two slanted edge lines and the masks beyond them out from the picture's corners.
class DialogImageEdgeLayout final {
public:
    static constexpr const char* GeneratedEdgeName = "GeneratedEdge";
    // Both arguments are kept as copies: a later change to the widget's zoom settings does not
    // reach a layout that is already built.
    DialogImageEdgeLayout(DialogImageRects rects, DialogImageZoomSettings settings)
        : rects_(rects), settings_(settings) {}
    void ConfigureFromMediaCorners();

private:
    void ConfigureBorder(Engine::UI::RectTransform* border, const DialogImageEdgeLine& line) const;
    void ConfigureMask(Engine::UI::RectTransform* mask, const DialogImageEdgeLine& line,
                       bool coverAboveEdge) const;

    DialogImageRects rects_;
    DialogImageZoomSettings settings_;
};

// Feeds the two masks to the picture's clipping material every frame, so the cut follows the
// edges while the zoom moves them.
class DialogMediaClipController final : public Engine::ScriptBehaviour {
public:
    static constexpr const char* ShaderName = "UI/StoryDialog/Media Clip";
    static constexpr const char* MaterialName = "DialogMediaClipMaterial";

    DialogMediaClipController() = default;
    // Takes over only the shader reference. The target image, the masks and the runtime material
    // start empty in the copy, so a copied controller needs a Setup call of its own and does not
    // share a material with its source.
    DialogMediaClipController(const DialogMediaClipController& other)
        : Engine::ScriptBehaviour(other), mediaClipShaderReference(other.mediaClipShaderReference) {}
    std::shared_ptr<Engine::Shader> mediaClipShaderReference;

    // The two graphics may be null, since the widget passes whatever GetComponent finds on the
    // mask objects.
    void Setup(Engine::UI::RawImage* image, Engine::UI::RectTransform* topMaskRect,
               Engine::UI::RectTransform* bottomMaskRect, Engine::UI::Image* topMaskGraphic,
               Engine::UI::Image* bottomMaskGraphic);
    // Hands out a reference to the member itself; copy the pointer to keep the material beyond the
    // controller's life.
    const std::shared_ptr<Engine::Material>& RuntimeMaterial() const { return runtimeMaterial_; }
    // Forgets the shader found once per process (tests).
    static void ResetSharedShader();

protected:
    void OnEnable() override;
    // The zoom runs on a fiber in the Update bucket, so pushing in LateUpdate picks up the mask
    // positions after they have moved for the frame.
    void LateUpdate() override { PushMaskData(); }
    void OnDestroy() override;

private:
    void EnsureMaterial();
    void PushMaskData();
    void PushMask(bool top, Engine::UI::RectTransform* rect, Engine::UI::Image* graphic);

    Engine::Ref<Engine::UI::RawImage> targetImage_;
    Engine::Ref<Engine::UI::RectTransform> topMaskRectTransform_;
    Engine::Ref<Engine::UI::RectTransform> bottomMaskRectTransform_;
    Engine::Ref<Engine::UI::Image> topMaskImage_;
    Engine::Ref<Engine::UI::Image> bottomMaskImage_;
    std::shared_ptr<Engine::Material> runtimeMaterial_;
};

// The room the column makes below a zoomed picture: an empty sibling right after it.
class DialogImageExpansionSpacer final {
public:
    static constexpr const char* SpacerName = "DialogImageExpandSpacer";
    // Stores the rectangle and makes nothing in the scene yet; the sibling comes with Ensure,
    // which the widget calls before the first layout.
    explicit DialogImageExpansionSpacer(Engine::UI::RectTransform* widgetRect) : widgetRect_(widgetRect) {}
    void Ensure();
    void SetHeight(float height);
    void Destroy();
    bool Exists() const { return spacerRect_.get() != nullptr; }
    float Height() const;
    Engine::UI::RectTransform* Rect() const { return spacerRect_.get(); }

private:
    // Borrowed from the widget that owns this spacer.
    Engine::UI::RectTransform* widgetRect_;
    Engine::Ref<Engine::UI::RectTransform> spacerRect_;
};

// Re-lays the column out and pushes the widgets above the picture up by the zoom's growth.
class DialogSiblingLayoutRefresher final {
public:
    static constexpr float MinimumOffset = 0.001f;
    explicit DialogSiblingLayoutRefresher(Engine::UI::RectTransform* widgetRect) : widgetRect_(widgetRect) {}
    void Refresh(float topSiblingOffset) const;

private:
    Engine::UI::RectTransform* widgetRect_;
};

// One complete layout state of the banner. The same struct describes the zoomed and the collapsed
// state, so the animator can build either one through BuildTargets and both go through
// ApplyExpansionTargets.
struct DialogImageExpansionTargets {
    Engine::Vector2 borderTopPosition;
    Engine::Vector2 maskTopPosition;
    Engine::Vector2 maskBottomPosition;
    Engine::Vector2 borderBottomPosition;
    Engine::Vector2 imageSize;
    float spacerHeight = 0;
    float topSiblingOffset = 0;
};

// Finds where the column's content must go for the zoomed picture to sit in the viewport's
// middle, by laying the zoomed state out, measuring and putting everything back.
class DialogImageScrollCenterer final {
public:
    // The pointers are borrowed. The scroll rect can be null: the widget passes null when no
    // ancestor of the banner has one, and the picture must still work then.
    DialogImageScrollCenterer(DialogImageRects rects, DialogImageExpansionSpacer* spacer,
                              const DialogSiblingLayoutRefresher* layoutRefresher,
                              Engine::UI::ScrollRect* scrollRect)
        : rects_(rects), spacer_(spacer), layoutRefresher_(layoutRefresher), scrollRect_(scrollRect) {}
    bool TryGetScrollRefs(Engine::UI::RectTransform*& content, Engine::UI::RectTransform*& viewport) const;
    Engine::Vector2 CalculateCenteredContentPosition(const DialogImageExpansionTargets& targets,
                                                     Engine::UI::RectTransform* content,
                                                     Engine::UI::RectTransform* viewport,
                                                     Engine::Vector2 startContentPosition,
                                                     float topSiblingOffset) const;

private:
    DialogImageRects rects_;
    DialogImageExpansionSpacer* spacer_;
    const DialogSiblingLayoutRefresher* layoutRefresher_;
    Engine::UI::ScrollRect* scrollRect_;
};

// Sets a layout state on the banner's parts and the spacer (shared by the zoom and the centring).
void ApplyExpansionTargets(const DialogImageRects& rects, DialogImageExpansionSpacer* spacer,
                           const DialogImageExpansionTargets& targets);

// The zoom's state machine: collapsed, expanding, expanded, collapsing, in real time.
class DialogImageExpansionAnimator final {
public:
    // Keeps the three helper pointers without owning them, so the spacer, centerer and refresher
    // have to be built earlier and must not be replaced while this animator lives.
    DialogImageExpansionAnimator(DialogImageRects rects, DialogImageZoomSettings settings,
                                 DialogImageExpansionSpacer* spacer,
                                 const DialogImageScrollCenterer* centerer,
                                 const DialogSiblingLayoutRefresher* layoutRefresher)
        : rects_(rects), settings_(settings), spacer_(spacer), scrollCenterer_(centerer),
          layoutRefresher_(layoutRefresher) {}
    // The widget calls this right after the initial layout has been applied, so what is captured
    // is the fitted, collapsed banner. Captured earlier, the state would hold the template's
    // sizes.
    void CaptureState();
    void Toggle();
    void Collapse();
    // Stops the fiber and sets no flag itself. The widget calls it on destruction, before it
    // removes the spacer that a running zoom would still resize.
    void Terminate() { fiber_->Terminate(); }
    bool IsExpanded() const { return isExpanded_; }
    bool IsTransitioning() const { return isTransitioning_; }
    float AppliedTopSiblingOffset() const { return appliedTopSiblingOffset_; }
    // Returned by reference so that a listener subscribes to the animator's own signal; the widget
    // passes it on through a signal of its own.
    Engine::Signal<>& Collapsed() { return collapsed_; }
    DialogImageExpansionTargets BuildTargets(bool expand);

private:
    void CaptureLayout();
    void StartAnimation(bool expand);
    Fibers::Routine Animate(bool expand);

    DialogImageRects rects_;
    DialogImageZoomSettings settings_;
    DialogImageExpansionSpacer* spacer_;
    const DialogImageScrollCenterer* scrollCenterer_;
    const DialogSiblingLayoutRefresher* layoutRefresher_;
    // Made together with the object, so Terminate can use it without a null check even when no
    // zoom has ever run.
    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
    Engine::Vector2 originalMaskTopPosition_;
    Engine::Vector2 originalMaskBottomPosition_;
    Engine::Vector2 originalBorderTopPosition_;
    Engine::Vector2 originalBorderBottomPosition_;
    bool hasExpandedLayoutState_ = false;
    Engine::Vector2 collapsedImageSize_;
    bool hasCollapsedImageSize_ = false;
    bool isExpanded_ = false;
    bool isTransitioning_ = false;
    float appliedTopSiblingOffset_ = 0;
    Engine::Signal<> collapsed_;
};

// The banner's first layout: fit the picture to the viewport's width, then the widget's height.
class DialogImageInitialLayout final {
public:
    // The widget uses this as a temporary: it builds one, calls Apply and drops it, so nothing may
    // depend on the object afterwards. The viewport can be null when the banner is not inside a
    // scroll rect.
    DialogImageInitialLayout(DialogImageRects rects, DialogImageZoomSettings settings,
                             DialogImageEdgeLayout* edgeLayout, Engine::UI::RectTransform* viewport)
        : rects_(rects), settings_(settings), edgeLayout_(edgeLayout), viewport_(viewport) {}
    void Apply(const std::shared_ptr<Engine::Texture2D>& texture);

private:
    void ResizeToViewportWidth(const std::shared_ptr<Engine::Texture2D>& texture);
    void FitHeight();

    DialogImageRects rects_;
    DialogImageZoomSettings settings_;
    DialogImageEdgeLayout* edgeLayout_;
    Engine::UI::RectTransform* viewport_;
};

} // namespace Client::StoryDialogView
