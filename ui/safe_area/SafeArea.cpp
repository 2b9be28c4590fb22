/*
 * Fits panels to the screen's safe area by turning a pixel rectangle into anchors given as
 * fractions of the screen. SafeArea polls the screen every frame but writes anchors only after a
 * change; it reads the area through SafeAreaGetter, which prefers the run's snapshot to the live
 * value. The rest are layout helpers: a forced rebuild of a subtree and two components that copy a
 * size or a scale from a source.
 */
#include "ui/safe_area/SafeArea.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/RunState.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace KorvaneModules::KorvaneUI {

namespace {

// Taken once in a run, it stands until the run ends.
struct RunSnapshot {
    Engine::Rect rect;
};
Engine::Rect& Snapshot() {
    return Engine::RunState::Get<RunSnapshot>().rect;
}

// An all-zero rectangle means no snapshot, so one taken while the screen reports zeros leaves the
// live value in use.
bool IsZero(const Engine::Rect& r) {
    return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0;
}

bool operator!=(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height;
}

} // namespace

void SafeAreaGetter::CreateSnapshot() {
    Snapshot() = Engine::Screen::safeArea();
}

Engine::Rect SafeAreaGetter::GetSafeArea() {
    const Engine::Rect snapshot = Snapshot();
    return IsZero(snapshot) ? Engine::Screen::safeArea() : snapshot;
}

void SafeAreaGetter::ResetForTests() {
    Snapshot() = Engine::Rect{};
}

// Insets are scaled, not the rectangle. With topPercent 0.5 and bottomPercent 0.4, a safe area of
// y 100 and height 1700 on a 2000 pixel screen has a top inset of 200; the result is y 40 and
// height 2000 - 100 - 40 = 1860, which leaves 100 free at the top.
Engine::Rect SafeArea::AdjustedSafeArea(Engine::Rect safe, float screenHeight) const {
    const float topInset = screenHeight - safe.y - safe.height;
    return {safe.x, safe.y * bottomPercent, safe.width,
            screenHeight - topPercent * topInset - bottomPercent * safe.y};
}

// An axis that does not conform spans the whole screen. On 1000 by 2000 pixels, an area of x 0, y
// 40, width 1000 and height 1860 gives anchors from (0, 0.02) to (1, 0.95).
std::optional<SafeArea::Anchors> SafeArea::AnchorsFor(Engine::Rect area, int screenWidth,
                                                      int screenHeight) const {
    if (screenWidth < 1 || screenHeight < 1) return std::nullopt;
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    if (!conformX) {
        area.x = 0;
        area.width = w;
    }
    if (!conformY) {
        area.y = 0;
        area.height = h;
    }
    const Anchors anchors{{area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h}};
    if (anchors.min.x < 0 || anchors.min.y < 0 || anchors.max.x < 0 || anchors.max.y < 0) return std::nullopt;
    return anchors;
}

void SafeArea::Awake() {
    // The panel must be found before the first Refresh, which records the screen state even when
    // there is no panel to move.
    panel_ = Engine::UI::RectTransform::Of(gameObject());
    Refresh();
}

void SafeArea::Update() {
    Refresh();
}

void SafeArea::Refresh() {
    const int width = Engine::Screen::width();
    const int height = Engine::Screen::height();
    const Engine::ScreenOrientation orientation = Engine::Screen::orientation();
    const Engine::Rect area = AdjustedSafeArea(SafeAreaGetter::GetSafeArea(), static_cast<float>(height));
    if (area != lastSafeArea_ || width != lastScreenWidth_ || height != lastScreenHeight_ ||
        orientation != lastOrientation_) {
        // These are stored before ApplySafeArea runs, because it computes the anchors from the
        // stored width and height.
        lastScreenWidth_ = width;
        lastScreenHeight_ = height;
        lastOrientation_ = orientation;
        ApplySafeArea(area);
    }
}

void SafeArea::ApplySafeArea(Engine::Rect area) {
    // Stored ahead of the checks, so an area that yields no anchors is not tried again until
    // something changes.
    lastSafeArea_ = area;
    const std::optional<Anchors> anchors = AnchorsFor(area, lastScreenWidth_, lastScreenHeight_);
    Engine::UI::RectTransform* panel = panel_.get();
    if (!anchors || panel == nullptr) return;
    panel->SetAnchorMin(anchors->min);
    panel->SetAnchorMax(anchors->max);
    panel->SyncDown();
}

void LayoutUtility::ForceUpdateLayout(Engine::GameObject* sceneObject) {
    if (sceneObject == nullptr) return;
    std::vector<std::pair<int, Engine::UI::RectTransform*>> byDepth;
    std::vector<Engine::Transform*> open{sceneObject->transform()};
    while (!open.empty()) {
        Engine::Transform* at = open.back();
        open.pop_back();
        // Skipping an inactive object skips its whole subtree, as its children are never pushed.
        if (!at->gameObject()->activeInHierarchy()) continue;
        if (auto* rect = at->gameObject()->GetComponent<Engine::UI::RectTransform>())
            byDepth.emplace_back(GetTransformDepth(at), rect);
        for (int i = 0; i < at->childCount(); ++i)
            open.push_back(at->GetChild(i));
    }
    // Objects of equal depth come in no fixed order, since std::sort is not stable.
    std::sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, rect] : byDepth)
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Counts ancestors up to the scene's root: a root or null gives 0, a grandchild of a root gives 2.
int LayoutUtility::GetTransformDepth(const Engine::Transform* transform) {
    int depth = 0;
    for (const Engine::Transform* t = transform != nullptr ? transform->parent() : nullptr; t != nullptr;
         t = t->parent())
        ++depth;
    return depth;
}

void CopyRectSize::Awake() {
    rect_ = Engine::UI::RectTransform::Of(gameObject());
}

void CopyRectSize::LateUpdate() {
    Engine::UI::RectTransform* from = source.get();
    Engine::UI::RectTransform* own = rect_.get();
    if (from == nullptr || own == nullptr) return;
    // The margin is added once per axis, not per side: a source delta of (200, 80) with margin
    // (10, 10) gives (210, 90).
    own->SetSizeDelta(from->sizeDelta() + margin);
}

} // namespace KorvaneModules::KorvaneUI

namespace KorvaneModules::CanvasUtils {

void CopyScale::Update() {
    // While there is no source, the scale stays as it was last set.
    if (Engine::Transform* from = source.get()) transform()->SetLocalScale(from->localScale());
}

} // namespace KorvaneModules::CanvasUtils
