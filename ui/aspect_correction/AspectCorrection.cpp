/*
 * Fits UI to the canvas or screen width in three independent ways: choosing which side a canvas
 * scaler matches, shrinking a bar, and laying out full-canvas pages. The scaler decides once per
 * enabling, while the bar checks the canvas width every LateUpdate and acts only on a change. The
 * page group takes its sizes from the nearest canvas above it each time it is asked.
 */
#include "ui/aspect_correction/AspectCorrection.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>

namespace Code::Modules::Client::AspectCorrection {

float KorvaneUICanvasScaler::MatchFor(float screenWidth, float screenHeight,
                                      Engine::Vector2 referenceResolution) {
    // A 2400x1080 screen against a 1920x1080 reference compares 2.22 with 1.78 and gives 1. Equal
    // ratios give 0.
    return screenWidth / screenHeight > referenceResolution.x / referenceResolution.y ? 1.0f : 0.0f;
}

void KorvaneUICanvasScaler::OnEnable() {
    if (!aspectScalerAdjustment) return;
    if (auto* scaler = GetComponent<Engine::UI::CanvasScaler>())
        scaler->SetMatchWidthOrHeight(MatchFor(static_cast<float>(Engine::Screen::width()),
                                               static_cast<float>(Engine::Screen::height()),
                                               scaler->referenceResolution()));
}

void TopBarWidthScaler::Awake() {
    rectTransform_ = Engine::UI::RectTransform::Of(gameObject());
    // Runs before any LateUpdate can change the scale. A positive template value wins over the
    // authored width.
    if (designWidth <= 0.0f && rectTransform_) designWidth = rectTransform_->sizeDelta().x;
}

void TopBarWidthScaler::OnEnable() {
    // Widths of zero or less are never applied, so -1 matches no real width and the next
    // LateUpdate sets the scale again.
    appliedForCanvasWidth_ = -1.0f;
}

void TopBarWidthScaler::LateUpdate() {
    if (designWidth <= 0.0f) return;
    if (!canvasRectTransform_) {
        auto* canvas = GetComponentInParent<Engine::UI::Canvas>();
        if (canvas == nullptr) return;
        // The root canvas is used, so a nested canvas around the bar does not narrow the
        // measurement. The result is kept for later frames.
        canvasRectTransform_ = Engine::UI::RectTransform::Of(canvas->rootCanvas()->gameObject());
        if (!canvasRectTransform_) return;
    }
    const float width = canvasRectTransform_->rect().width;
    if (width <= 0.0f || Engine::Mathf::Approximately(width, appliedForCanvasWidth_)) return;
    appliedForCanvasWidth_ = width;
    // A design width of 1000 on a 900 canvas gives 0.9; on a 1200 canvas the cap gives 1.
    const float scale = std::min(width / designWidth, 1.0f);
    transform()->SetLocalScale({scale, scale, 1.0f});
}

Engine::UI::RectTransform* ScreenWidthLayoutGroup::CanvasRect() const {
    // The search starts at the parent, so a Canvas on the group's own object is not its starting
    // point.
    const Engine::Transform* parent = transform()->parent();
    auto* canvas =
        parent != nullptr ? parent->gameObject()->GetComponentInParent<Engine::UI::Canvas>() : nullptr;
    return canvas != nullptr ? Engine::UI::RectTransform::Of(canvas->gameObject()) : nullptr;
}

float ScreenWidthLayoutGroup::ScreenWidth() const {
    const Engine::UI::RectTransform* canvas = CanvasRect();
    return canvas != nullptr ? canvas->rect().width : 0.0f;
}

float ScreenWidthLayoutGroup::PreferredSize(int axis) const {
    const Engine::UI::RectTransform* canvas = CanvasRect();
    if (canvas == nullptr) return 0.0f;
    const Engine::Rect r = canvas->rect();
    return axis == 0 ? r.width * static_cast<float>(Children().size()) : r.height;
}

void ScreenWidthLayoutGroup::SetLayout() {
    const Engine::UI::RectTransform* canvas = CanvasRect();
    Engine::UI::RectTransform* self = Self();
    if (canvas == nullptr || self == nullptr) return;
    const float w = canvas->rect().width;
    const float h = canvas->rect().height;
    const std::vector<Engine::UI::RectTransform*> children = Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Engine::UI::RectTransform& child = *children[i];
        // Both anchors share one point, which makes sizeDelta the child's real size. With the
        // pivot on the left edge, page i starts at i canvas widths.
        child.SetAnchorMin({0.0f, 0.5f});
        child.SetAnchorMax({0.0f, 0.5f});
        child.SetSizeDelta({w, h});
        child.SetPivot({0.0f, 0.5f});
        child.SetAnchoredPosition({w * static_cast<float>(i), child.transform()->localPosition().y});
    }
    // One page less than the child count: three pages on a 1080 canvas give 2160.
    self->SetSizeDelta({w * (static_cast<float>(children.size()) - 1.0f), h});
}

} // namespace Code::Modules::Client::AspectCorrection
