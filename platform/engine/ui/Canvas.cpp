/*
 * Places and lays out canvases and works out how group settings add up along the hierarchy.
 * ForceUpdateCanvases collects the topmost enabled canvases of the active scene objects and runs
 * UpdateRoot on each, which settles the scale factor, then size and position, then the layout.
 * Nested canvases defer to their root for placement and for converting between screen and world
 * points. Sorting has its own lookup, since a nested canvas may override it. Disabled canvases and
 * groups are passed over in these searches.
 */
#include "platform/engine/ui/Canvas.h"

#include "platform/engine/core/ComponentCasts.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/LayoutInputs.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SortingLayer.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

Camera* Canvas::worldCamera() const {
    return worldCamera_.get();
}
void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
}

void Canvas::SetSortingLayerName(const std::string& name) {
    // The name is read back from the ID rather than stored as given, so the stored pair stays in
    // agreement.
    sortingLayerID_ = SortingLayer::NameToID(name);
    sortingLayerName_ = SortingLayer::IDToName(sortingLayerID_);
}

void Canvas::SetScaleFactor(float f) {
    // Written as `!(f > 0)` so that NaN is rejected too. UpdateRoot divides by this factor, and a
    // refused value leaves the old one in place. An enabled CanvasScaler on a root canvas replaces
    // whatever is set here at the next update.
    if (!(f > 0.0f) || !std::isfinite(f)) {
        Debug::LogError("Canvas scale factor must be positive");
        return;
    }
    scaleFactor_ = f;
}

// Looks at ancestors only, so a canvas counts as a root even when it is itself disabled.
bool Canvas::isRootCanvas() const {
    const Transform* t = transform();
    for (Transform* p = t ? t->parent() : nullptr; p != nullptr; p = p->parent()) {
        for (const auto& component : p->gameObject()->components()) {
            if (auto* c = ComponentCasts::As<Canvas>(component.get()); c != nullptr && c->enabled())
                return false;
        }
    }
    return true;
}

// Does not stop at the first hit: each enabled canvas further up replaces the last, so the topmost
// wins. With none above, the canvas is its own root.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    const Transform* t = transform();
    for (Transform* p = t ? t->parent() : nullptr; p != nullptr; p = p->parent()) {
        if (auto* c = p->GetComponent<Canvas>(); c != nullptr && c->enabled()) root = c;
    }
    return const_cast<Canvas*>(root);
}

// Gives the canvas whose sorting settings apply: this one if it overrides, else the nearest
// enabled ancestor that overrides or is a root. With root A, overriding B below it and plain C
// below B, C sorts with B; without the override on B it sorts with A.
const Canvas* Canvas::sortingCanvas() const {
    const Transform* t = transform();
    if (overrideSorting_ || t == nullptr) return this;
    for (Transform* p = t->parent(); p != nullptr; p = p->parent()) {
        if (auto* c = p->GetComponent<Canvas>(); c != nullptr && c->enabled()) {
            if (c->overrideSorting_ || c->isRootCanvas()) return c;
        }
    }
    return this;
}

int Canvas::EffectiveSortingLayerValue() const {
    return SortingLayer::GetLayerValueFromID(sortingCanvas()->sortingLayerID_);
}

void Canvas::UpdateRoot() {
    if (!isRootCanvas()) {
        rootCanvas()->UpdateRoot();
        return;
    }
    auto* rect = RectTransform::Of(gameObject());
    if (rect == nullptr) return;
    // Has to run before the sizing below, which divides by the scale factor.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled()) {
        scaleFactor_ = scaler->ComputeScaleFactor(Screen::width(), Screen::height());
    }
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    Transform* t = transform();
    if (renderMode_ != RenderMode::WorldSpace) {
        rect->SetAnchorMin(Vector2::zero);
        rect->SetAnchorMax(Vector2::zero);
        rect->SetPivot({0.5f, 0.5f});
        // The size is in canvas units, and the scale set below brings it back to pixels: a 1920 x
        // 1080 screen at factor 2 gives 960 x 540 units at scale 2.
        rect->SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
        const Camera* camera = worldCamera();
        if (renderMode_ == RenderMode::ScreenSpaceCamera && camera != nullptr) {
            const Rect view = camera->WorldRect();
            // Makes the canvas exactly fill the camera's view in height. With a view 10 units
            // high, a 1080-pixel screen and factor 2, the canvas is 540 units high and the scale
            // is 10 / 1080 * 2, so it covers 10 world units.
            const float scale = view.height / h * scaleFactor_;
            const Vector3 at = camera->transform()->position();
            t->SetPosition({at.x, at.y, at.z + planeDistance_});
            t->SetLocalScale({scale, scale, scale});
        } else {
            // Also used for ScreenSpaceCamera without a camera. One world unit is then one pixel,
            // which the two conversion methods rely on when they pass coordinates straight
            // through.
            t->SetPosition({w / 2, h / 2, 0.0f});
            t->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
        }
        t->SetRotation(Quaternion());
    }
    // As the engine lays out dirty canvases before it draws: a group or fitter is never left
    // unapplied because nobody asked for a rebuild after its children or its size changed.
    GameObject* go = gameObject();
    const std::uint64_t generation = LayoutInputs::Generation();
    // The layout is skipped only if the last rebuild reported itself settled, no layout input has
    // changed since and the object is not marked dirty. An unsettled rebuild is therefore repeated
    // at the next update, even if nothing else changes.
    if (laidOut_.settled && laidOut_.generation == generation && !go->layoutDirty()) return;
    // Taken before: what the scroll views' handlers change after the layout is seen next time.
    laidOut_.generation = generation;
    // Cleared before the rebuild, so a mark set while it runs survives and causes another pass
    // next time.
    go->ClearLayoutDirty();
    laidOut_.settled = LayoutRebuilder::RebuildCanvasLayout(*rect);
}

// Uses the root's mode and camera, because a nested canvas is placed along with its root. The
// screen point is projected at the root's plane distance, the same offset UpdateRoot uses in
// camera mode.
Vector3 Canvas::ScreenToCanvasWorld(Vector2 screen) const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ != RenderMode::ScreenSpaceOverlay && root->worldCamera() != nullptr) {
        return root->worldCamera()->ScreenToWorldPoint({screen.x, screen.y, root->planeDistance_});
    }
    return {screen.x, screen.y, 0.0f};
}

Vector2 Canvas::CanvasWorldToScreen(Vector3 world) const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ != RenderMode::ScreenSpaceOverlay && root->worldCamera() != nullptr) {
        const Vector3 s = root->worldCamera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}

namespace {

// `underActive`: the parent is active in the hierarchy, so the object is when it is itself.
void CollectRoots(GameObject& go, std::vector<Canvas*>& out, bool underActive = false) {
    // A top-level call asks for the full hierarchy state; for children the parent is already known
    // to be active, so their own flag is enough and the ancestors need not be consulted again.
    if (underActive ? !(go.IsAlive() && go.activeSelf()) : !go.activeInHierarchy()) return;
    if (auto* c = go.GetComponent<Canvas>(); c != nullptr && c->enabled()) {
        out.push_back(c);
        // Stops at the first enabled canvas, so those nested in it are not listed. A disabled
        // canvas does not stop the descent, and an enabled one below it becomes a root.
        return;
    }
    for (const auto& child : go.children())
        CollectRoots(*child, out, true);
}

} // namespace

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    RootCanvases(out);
    return out;
}

// Empties `out` first, so a caller can keep one vector and reuse its storage. The pointers are
// borrowed from the scene's objects.
void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (const auto& root : Scene::RootObjects())
        CollectRoots(*root, out);
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvases())
        c->UpdateRoot();
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    switch (mode_) {
    case ScaleMode::ConstantPixelSize:
        return constantScale_ > 0.0f ? constantScale_ : 1.0f;
    case ScaleMode::ConstantPhysicalSize:
        return Screen::dpi() / 96.0f;
    case ScaleMode::ScaleWithScreenSize: {
        // Zero, negative or NaN reference sizes would make the divisions or logarithms below
        // meaningless, so they give a neutral factor of 1.
        if (!(reference_.x > 0.0f) || !(reference_.y > 0.0f)) return 1.0f;
        const float logW = std::log2(static_cast<float>(screenWidth) / reference_.x);
        const float logH = std::log2(static_cast<float>(screenHeight) / reference_.y);
        // Blending the logarithms treats doubling and halving as equal and opposite. For a 1000 x
        // 1000 reference on a 2000 x 500 screen, the logs are 1 and -1; a match of 0.5 gives 0 and
        // so factor 1, where averaging the plain ratios 2 and 0.5 would give 1.25. Match 0 follows
        // the width alone, 1 the height alone.
        return std::exp2(Mathf::Lerp(logW, logH, match_));
    }
    }
    return 1.0f;
}

void CanvasGroup::SetAlpha(float a) {
    alpha_ = Mathf::Clamp01(a);
}

// Combines the groups on the object itself and on its ancestors: alphas multiply, so 0.5 inside
// 0.5 gives 0.25, and a single false flag switches interaction or raycast blocking off for
// everything beneath. A null object gives the default effect.
CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* gameObject) {
    Effect effect;
    for (const GameObject* go = gameObject; go != nullptr;) {
        bool stop = false;
        for (const auto& component : go->components()) {
            const auto* group = ComponentCasts::As<CanvasGroup>(component.get());
            if (group == nullptr || !group->enabled()) continue;
            effect.alpha *= group->alpha_;
            effect.interactable = effect.interactable && group->interactable_;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts_;
            // Only noted here and acted on after the loop, so the other groups on the same object
            // still count whatever their order; just the ancestors are left out.
            stop = stop || group->ignoreParentGroups_;
        }
        if (stop) break;
        Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return effect;
}

} // namespace Engine::UI
