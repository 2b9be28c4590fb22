#include "story/game_tutorials/TutorialStepComponents.h"

#include "foundation/view_framework/IView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderLayers.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/InputModule.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Client::GameTutorials {

using Engine::Vector2;
using Engine::Vector3;
using KorvaneModules::ViewTutorials::ViewTutorialElementPathResolver;

// --- Children follower ---

void TutorialElementChildrenFollower::SetupElement(IView* stepView) {
    // Kept so that Follow can look for the container again when it is not there yet or has been
    // destroyed.
    storedView_ = stepView;
    container_ = ViewTutorialElementPathResolver::Resolve(stepView, containerElementPath.elementPath);
    Follow();
}

void TutorialElementChildrenFollower::Follow() {
    if (container_.get() == nullptr)
        container_ = ViewTutorialElementPathResolver::Resolve(storedView_, containerElementPath.elementPath);
    auto* container = container_.get();
    if (container == nullptr) return;
    // Shared by all followers, so each takes the next usable child. With children A (inactive), B
    // and C, the first two followers go to B and C and a third is hidden.
    int next = 0;
    for (const auto& slot : childFollowers) {
        auto* follower = slot.get();
        // An empty slot uses up no child; the next follower gets it.
        if (follower == nullptr) continue;
        Engine::UI::RectTransform* child = nullptr;
        while (next < container->childCount() && child == nullptr) {
            Engine::Transform* candidate = container->GetChild(next++);
            // An active child without a RectTransform leaves this null, and the search moves on to
            // the next one.
            if (candidate->gameObject()->activeSelf())
                child = candidate->gameObject()->GetComponent<Engine::UI::RectTransform>();
        }
        follower->gameObject()->SetActive(child != nullptr);
        if (child == nullptr) continue;
        const Vector3 at = child->transform()->position();
        const Vector3 scale = child->transform()->lossyScale();
        Engine::Transform* own = follower->transform();
        // The offset is in the child's own units: an offset of 10 at scale 0.5 moves the follower
        // by 5. Its depth is left as it was.
        own->SetPosition({at.x + offset.x * scale.x, at.y + offset.y * scale.y, own->position().z});
    }
}

// --- Missed tap nudge ---

void TutorialMissedTapNudge::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    eventData.Use();
    // Rewinding the clock is all it takes to start the nudge, and a second tap in mid-swell starts
    // it over.
    elapsed_ = 0;
}

void TutorialMissedTapNudge::Update() {
    // A clock at its end means no nudge is playing.
    if (elapsed_ >= Duration) return;
    Engine::Transform* bubble = transform()->Find(BubbleName);
    if (bubble == nullptr) return;
    // Unscaled time lets the nudge play while game time is paused. The cap makes the last step
    // land exactly on Duration, where the sine is back at zero, so the bubble ends at its normal
    // size however long the frame was.
    elapsed_ = std::min(Duration, elapsed_ + Engine::Time::unscaledDeltaTime());
    // Half a sine wave: scale 1 at the start, 1 + Growth at half of Duration, and 1 again at the
    // end.
    const float grown = 1 + Growth * std::sin(std::numbers::pi_v<float> * elapsed_ / Duration);
    bubble->SetLocalScale({grown, grown, 1});
}

// --- Button disabler ---

void TutorialElementDisableButtons::SetupElement(IView* stepView) {
    buttonsToKeepDisabled_.clear();
    auto* found =
        ViewTutorialElementPathResolver::Resolve(stepView, disableButtonsViewElementPath.elementPath);
    if (found == nullptr) return;
    for (auto* button : found->gameObject()->GetComponentsInChildren<Engine::UI::Button>(true)) {
        // Buttons that are already disabled are noted as well, so that they cannot come on during
        // the step either.
        buttonsToKeepDisabled_.emplace_back(button);
        if (button->enabled()) button->SetEnabled(false);
    }
}

// Other code may enable a button again while the step is up, so the state is enforced every frame.
// Buttons destroyed meanwhile read as null and are skipped.
void TutorialElementDisableButtons::Update() {
    for (const auto& ref : buttonsToKeepDisabled_) {
        if (auto* button = ref.get(); button != nullptr && button->enabled()) button->SetEnabled(false);
    }
}

// --- Rounded rectangle highlight ---

void TutorialElementRectHighlight::SetupElement(IView* stepView) {
    foundElements_.clear();
    for (const auto& path : elementPathsToCover) {
        auto* found = ViewTutorialElementPathResolver::Resolve(stepView, path.elementPath);
        if (found == nullptr) continue;
        if (auto* rect = found->gameObject()->GetComponent<Engine::UI::RectTransform>())
            foundElements_.emplace_back(rect);
    }
    // Leaving here or at the camera check creates no highlight object, and Update then does
    // nothing.
    if (foundElements_.empty() || stepView == nullptr || stepView->ViewGameObject() == nullptr) return;
    const int layer = stepView->ViewGameObject()->layer();
    Engine::Camera* camera = nullptr;
    // The first camera that draws the view's layer is used to turn the elements' corners into
    // screen points and back.
    for (auto* candidate : Engine::Camera::allCameras()) {
        if (candidate->DrawsLayer(layer)) {
            camera = candidate;
            break;
        }
    }
    if (camera == nullptr) return;
    uiCamera_ = camera;
    auto* first = foundElements_.front().get();
    if (auto* canvas = first->gameObject()->GetComponentInParent<Engine::UI::Canvas>()) {
        rootCanvas_ = canvas->rootCanvas();
        // A canvas never drawn yet has no size: lay it out before reading its rectangles.
        canvas->rootCanvas()->UpdateRoot();
    }
    // One unit beyond the near plane, so the quad is not clipped away.
    quadDepth_ = camera->nearClipPlane() + 1;
    // The mask pass sees the layer only through a camera that draws it.
    const int highlightLayer = Engine::RenderLayers::NameToLayer(HighlightLayerName);
    // Remembered so that OnDisable clears the layer bit only if it was set here; a camera that
    // already drew the layer keeps it.
    addedHighlightLayer_ = !camera->DrawsLayer(highlightLayer);
    if (addedHighlightLayer_) camera->SetCullingMask(camera->cullingMask() | (1 << highlightLayer));

    auto* object = Engine::GameObject::Create("RectHighlight");
    object->SetLayer(highlightLayer);
    highlightMaterial_ = std::make_shared<Engine::Material>(Engine::Shader::Find(HighlightShaderName));
    highlightMaterial_->SetColor(Engine::Color(1, 1, 1, 1));
    highlightMesh_ = std::make_shared<Engine::Mesh>();
    highlightMesh_->MarkDynamic();
    object->AddComponent<Engine::MeshFilter>()->SetMesh(highlightMesh_);
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetMaterial(highlightMaterial_);
    highlightRenderer_ = renderer;
    highlightObject_ = object;
    // Builds the shape at once, so the renderer does not wait for the first Update to get a mesh.
    RebuildMesh();
}

void TutorialElementRectHighlight::Update() {
    if (highlightObject_.get() != nullptr && uiCamera_.get() != nullptr) RebuildMesh();
}

bool TutorialElementRectHighlight::RendererEnabled() const {
    auto* renderer = highlightRenderer_.get();
    return renderer != nullptr && renderer->enabled();
}

void TutorialElementRectHighlight::RebuildMesh() {
    auto* camera = uiCamera_.get();
    auto* renderer = highlightRenderer_.get();
    if (camera == nullptr || renderer == nullptr || !highlightMesh_) return;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const auto& ref : foundElements_) {
        auto* rect = ref.get();
        // Elements that are hidden or destroyed drop out of the box, and return to it if they are
        // shown again.
        if (rect == nullptr || !rect->gameObject()->activeInHierarchy()) continue;
        for (const auto& corner : rect->GetWorldCorners()) {
            const Vector3 s = camera->WorldToScreenPoint(corner);
            // The first corner seeds the box; starting from the zeros above would stretch it to
            // the screen's origin.
            if (!any) {
                minX = maxX = s.x;
                minY = maxY = s.y;
                any = true;
            }
            minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
            minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
        }
    }
    // With nothing visible the renderer goes off and the mesh is left alone, until a later frame
    // finds an element again.
    renderer->SetEnabled(any);
    if (!any) return;
    const auto* root = rootCanvas_.get();
    // Padding and corner radius are in canvas units while the box is in pixels, so both are
    // scaled. Without a root canvas they count as pixels.
    const float s = root != nullptr ? root->scaleFactor() : 1.0f;
    minX -= padding.x * s, maxX += padding.x * s;
    minY -= padding.y * s, maxY += padding.y * s;
    // The radius may not exceed half of either side: a 100 by 40 box with a wanted radius of 30
    // gets 20. The floor of zero covers a box that negative padding has turned inside out.
    const float r = std::max(0.0f, std::min({cornerRadius * s, (maxX - minX) / 2, (maxY - minY) / 2}));
    const Vector2 centres[] = {
        {minX + r, minY + r}, {minX + r, maxY - r}, {maxX - r, maxY - r}, {maxX - r, minY + r}};
    // Each arc sweeps 90 degrees downwards from its start, in the order of the centres: bottom
    // left from 270 to 180, top left from 180 to 90, and so on. The outline therefore runs
    // clockwise, and the end of one arc joins the next by a straight edge.
    const float starts[] = {270, 180, 90, 0};
    auto toWorld = [&](float x, float y) { return camera->ScreenToWorldPoint({x, y, quadDepth_}); };
    const float step = 90.0f / CornerSegments;
    int at = 0;
    for (int arc = 0; arc < 4; ++arc) {
        // Both ends of the arc are included, which gives CornerSegments + 1 points per corner.
        // OutlinePointCount has to be four times that, as the centre vertex is stored right after
        // the last of them.
        for (int k = 0; k <= CornerSegments; ++k) {
            const float radians =
                (starts[arc] - step * static_cast<float>(k)) * std::numbers::pi_v<float> / 180.0f;
            vertexBuffer_[static_cast<std::size_t>(at++)] =
                toWorld(centres[arc].x + r * std::cos(radians), centres[arc].y + r * std::sin(radians));
        }
    }
    vertexBuffer_[OutlinePointCount] = toWorld((minX + maxX) / 2, (minY + maxY) / 2);
    // Has to be read before the vertices are set. The triangles refer to vertices by index and the
    // indices never change, so they are built only once, on the first rebuild that gets this far.
    const bool first = highlightMesh_->vertices().empty();
    highlightMesh_->SetVertices(std::vector<Vector3>(vertexBuffer_.begin(), vertexBuffer_.end()));
    if (first) {
        std::vector<int> fan;
        fan.reserve(OutlinePointCount * 3);
        for (int i = 0; i < OutlinePointCount; ++i) {
            fan.push_back(OutlinePointCount);
            fan.push_back(i);
            // The remainder joins the last outline point to point 0 and closes the fan.
            fan.push_back((i + 1) % OutlinePointCount);
        }
        highlightMesh_->SetTriangles(fan);
    }
    // The vertices may have moved, and bounds from an earlier frame could get the mesh culled
    // while it is in view.
    highlightMesh_->RecalculateBounds();
}

void TutorialElementRectHighlight::OnDisable() {
    if (auto* camera = uiCamera_.get(); camera != nullptr && addedHighlightLayer_) {
        const int highlightLayer = Engine::RenderLayers::NameToLayer(HighlightLayerName);
        camera->SetCullingMask(camera->cullingMask() & ~(1 << highlightLayer));
    }
    // Cleared so that a second disable cannot take away a layer bit that someone else has set
    // since.
    addedHighlightLayer_ = false;
    if (auto* object = highlightObject_.get()) Engine::Object::Destroy(object);
    highlightObject_ = nullptr;
    highlightRenderer_ = nullptr;
    highlightMaterial_.reset();
    highlightMesh_.reset();
}

// --- Sorting changer ---

void TutorialElementSortingChanger::SetupElement(IView* stepView) {
    for (const auto& path : elementPathsToBringToFront) {
        auto* found = ViewTutorialElementPathResolver::Resolve(stepView, path.elementPath);
        if (found == nullptr) continue;
        Engine::GameObject* object = found->gameObject();
        SortedElement record;
        auto* canvas = object->GetComponent<Engine::UI::Canvas>();
        if (canvas == nullptr) {
            // A canvas of its own is what lets the element sort apart from its parents. The flag
            // tells OnDisable to remove it rather than restore settings.
            canvas = object->AddComponent<Engine::UI::Canvas>();
            record.hasAddedCanvas = true;
        } else {
            record.previousOverrideSorting = canvas->overrideSorting();
            record.previousSortingOrder = canvas->sortingOrder();
        }
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(SortingOrderAboveOverlay);
        record.canvas = canvas;
        // Graphics under a nested canvas are not hit through the parent's raycaster, so the lifted
        // element needs its own to take taps.
        if (object->GetComponent<Engine::UI::GraphicRaycaster>() == nullptr)
            record.addedRaycaster = object->AddComponent<Engine::UI::GraphicRaycaster>();
        sortedElements_.push_back(std::move(record));
    }
}

void TutorialElementSortingChanger::OnDisable() {
    // Last change first: an element reached by two paths was noted the second time with our own
    // lifted order, so undoing in order would leave it lifted.
    for (auto it = sortedElements_.rbegin(); it != sortedElements_.rend(); ++it) {
        auto& record = *it;
        auto* canvas = record.canvas.get();
        if (canvas == nullptr) continue;
        // The raycaster depends on the canvas and so goes first. Both are removed at once, so a
        // step set up right afterwards does not find a canvas about to disappear.
        if (auto* raycaster = record.addedRaycaster.get()) Engine::Object::DestroyImmediate(raycaster);
        if (record.hasAddedCanvas) {
            Engine::Object::DestroyImmediate(canvas);
        } else {
            canvas->SetOverrideSorting(record.previousOverrideSorting);
            canvas->SetSortingOrder(record.previousSortingOrder);
        }
    }
    sortedElements_.clear();
}

// --- Text dialog fitter ---

void TutorialTextDialogScreenFitter::Awake() {
    if (auto* rect = gameObject()->GetComponent<Engine::UI::RectTransform>()) {
        rectTransform_ = rect;
        // The fitter always measures from this position, so it has to be read before the first
        // LateUpdate moves the dialog.
        authoredAnchoredPosition_ = rect->anchoredPosition();
    }
}

void TutorialTextDialogScreenFitter::LateUpdate() {
    auto* rect = rectTransform_.get();
    if (rect == nullptr) return;
    if (canvasRectTransform_.get() == nullptr) {
        auto* canvas = gameObject()->GetComponentInParent<Engine::UI::Canvas>();
        if (canvas == nullptr) return;
        canvasRectTransform_ = canvas->rootCanvas()->gameObject()->GetComponent<Engine::UI::RectTransform>();
    }
    auto* canvasRect = canvasRectTransform_.get();
    if (canvasRect == nullptr) return;
    // Back to the authored place before measuring: otherwise the shifts of earlier frames would
    // add up, and the dialog would never return once there is room again.
    rect->SetAnchoredPosition(authoredAnchoredPosition_);
    float minX = 0, maxX = 0;
    bool first = true;
    for (const auto& corner : rect->GetWorldCorners()) {
        // Measured in the root canvas's own space, the same space as its rectangle, so the
        // canvas's scale and rotation do not matter here.
        const float x = canvasRect->transform()->InverseTransformPoint(corner).x;
        minX = first ? x : std::min(minX, x);
        maxX = first ? x : std::max(maxX, x);
        first = false;
    }
    const Engine::Rect bounds = canvasRect->rect();
    // With canvas edges at -540 and 540 and a padding of 20, a left side at -560 gives a shift of
    // 40, which puts it at -520. A dialog too wide for both sides is fitted to the left one.
    float shift = 0;
    if (minX < bounds.xMin() + screenEdgePadding)
        shift = bounds.xMin() + screenEdgePadding - minX;
    else if (maxX > bounds.xMax() - screenEdgePadding)
        shift = bounds.xMax() - screenEdgePadding - maxX;
    if (shift == 0) return;
    // Along the canvas's x axis, in world units.
    Engine::Transform* canvasTransform = canvasRect->transform();
    // Subtracting the transformed origin cancels the canvas's position and leaves only the shift,
    // with its rotation and scale applied.
    const Vector3 origin = canvasTransform->TransformPoint({0, 0, 0});
    const Vector3 along = canvasTransform->TransformPoint({shift, 0, 0}) - origin;
    rect->transform()->SetPosition(rect->transform()->position() + along);
}

} // namespace Client::GameTutorials
