/*
 * Makes a copy of an object's Image or RawImage on a child canvas in the tutorial highlight layer
 * and switches it on and off. The copy is built on the first ShowHighlight and then reused until
 * DestroyHighlight drops it.
 */
#include "game/gameboard_core/tutorial/CanvasImageHighlight.h"

#include "base/logging/Log.h"
#include "board/visuals/goals/GoalFlights.h"
#include "game/gameboard_core/tutorial/LogCategory.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/RenderLayers.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"

#include <string>

namespace BrisevaleGameboardGameCore {

void CanvasImageHighlight::ShowHighlight(bool show) {
    // Does nothing when the copy exists. The first call builds it even for show = false, which
    // then hides it.
    CreateHighlight();
    if (auto* highlight = highlightObject_.get()) highlight->SetActive(show);
}

void CanvasImageHighlight::CreateHighlight() {
    // The copy is a snapshot: a sprite or texture changed on the source later does not reach it
    // until it is destroyed and built again.
    if (highlightObject_) return;
    const auto* image = GetComponent<Engine::UI::Image>();
    // An Image takes precedence; the RawImage is looked up only without one.
    const auto* raw = image == nullptr ? GetComponent<Engine::UI::RawImage>() : nullptr;
    if (image == nullptr && raw == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Warning(TutorialLogging::LogCategory::Instance(), [] {
            return std::string("CanvasImageHighlight: No Image or RawImage component found.");
        });
        // Nothing is stored here, so the next ShowHighlight looks again and warns again if there
        // is still no image.
        return;
    }
    const auto* ownRect = GetComponent<Engine::UI::RectTransform>();
    Engine::GameObject* highlight = Engine::GameObject::Create("Highlight");
    highlight->AddComponent<Engine::UI::Canvas>();
    // Parented before its rectangle is set, because the anchors are relative to the parent.
    highlight->transform()->SetParent(transform(), false);
    if (ownRect != nullptr) CloneRectTransform(*ownRect, *Engine::UI::RectTransform::Of(highlight));
    const Engine::GameObject* source = image != nullptr ? image->gameObject() : raw->gameObject();
    highlight->SetName("Highlight-" + source->name());

    Engine::GameObject* clone = Engine::GameObject::Create(image != nullptr ? "ImageClone" : "RawImageClone");
    if (image != nullptr) {
        auto* copy = clone->AddComponent<Engine::UI::Image>();
        copy->SetSprite(image->sprite());
        copy->SetType(image->type());
        copy->SetPreserveAspect(image->preserveAspect());
        copy->SetFillAmount(image->fillAmount());
        copy->SetFillMethod(image->fillMethod());
        copy->SetFillClockwise(image->fillClockwise());
        copy->SetFillOrigin(image->fillOrigin());
        copy->SetFillCenter(image->fillCenter());
        copy->SetPixelsPerUnitMultiplier(image->pixelsPerUnitMultiplier());
        // The copy takes no raycasts, so it does not catch taps meant for the object it covers.
        copy->SetRaycastTarget(false);
    } else {
        auto* copy = clone->AddComponent<Engine::UI::RawImage>();
        copy->SetTexture(raw->texture());
        copy->SetMaterial(raw->material());
        copy->SetUvRect(raw->uvRect());
        copy->SetRaycastTarget(false);
    }
    clone->transform()->SetParent(highlight->transform(), false);
    if (ownRect != nullptr) CloneRectTransform(*ownRect, *Engine::UI::RectTransform::Of(clone));
    // Runs once the clone is attached, so the canvas object and the image below it both get the
    // layer.
    BoardEngine::TempHelper::SetLayerRecursively(*highlight, Engine::RenderLayers::TutorialHighlights);
    highlightObject_ = highlight;
}

void CanvasImageHighlight::DestroyHighlight() {
    if (auto* highlight = highlightObject_.get()) Engine::Object::Destroy(highlight);
    // Cleared at once, so the next ShowHighlight builds a fresh copy.
    highlightObject_ = nullptr;
}

void CanvasImageHighlight::CloneRectTransform(const Engine::UI::RectTransform& source,
                                              Engine::UI::RectTransform& dest) {
    const Engine::Rect rect = source.rect();
    dest.SetAnchoredPosition({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
    dest.SetAnchorMin({0, 0});
    // Anchors from (0, 0) to (1, 1) with zero offsets stretch dest over its whole parent. The
    // highlight thus fills the source object and the clone fills the highlight: a 200 by 100
    // source gives a 200 by 100 copy.
    dest.SetAnchorMax({1, 1});
    dest.SetSizeDelta({0, 0});
    dest.SetOffsetMin({0, 0});
    dest.SetOffsetMax({0, 0});
    dest.SetPivot({0.5f, 0.5f});
}

} // namespace BrisevaleGameboardGameCore
