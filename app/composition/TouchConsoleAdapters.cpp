/*
 * Keeps one full-screen overlay whose darkness and tap blocking are switched separately. Both
 * setters store their flag and call Apply, which makes the overlay if needed and brings it in line
 * with the two flags.
 */
#include "app/composition/TouchConsoleAdapters.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"

#include <vector>

namespace Code::BootStrapping {

namespace UI = Engine::UI;

namespace {

// Local to this file; the header holds it as shared_ptr<void>, which still destroys it as a
// CoverView.
struct CoverView {
    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<UI::RawImage> image;
};

CoverView MakeCover() {
    Engine::GameObject* object = Engine::GameObject::Create(TouchConsoleScreenCover::ObjectName);
    Engine::Object::DontDestroyOnLoad(object);
    auto* canvas = object->AddComponent<UI::Canvas>();
    canvas->SetRenderMode(UI::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(TouchConsoleScreenCover::SortingOrder);
    Engine::GameObject* child = Engine::GameObject::Create("Dim", object->transform());
    // Anchors from 0 to 1 with zero offsets stretch the layer over its whole parent at any
    // resolution.
    auto* rect = UI::RectTransform::Of(child);
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    auto* image = child->AddComponent<UI::RawImage>();
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    // Four white pixels fill the 2 by 2 texture, so the image's colour alone decides the tint.
    texture->SetPixels(std::vector<Engine::Color>(4, Engine::Color::white));
    texture->Apply();
    image->SetTexture(texture);
    return {object, image};
}

} // namespace

Engine::GameObject* TouchConsoleScreenCover::Object() const {
    return view_ ? static_cast<CoverView*>(view_.get())->object.get() : nullptr;
}

void TouchConsoleScreenCover::SetDimmed(bool dimmed) {
    dimmed_ = dimmed;
    Apply();
}

void TouchConsoleScreenCover::SetBlocking(bool blocking) {
    blocking_ = blocking;
    Apply();
}

void TouchConsoleScreenCover::Apply() {
    if (!dimmed_ && !blocking_ && !view_) return;
    // Made again if a scene change took it after all.
    if (!view_ || Object() == nullptr) view_ = std::make_shared<CoverView>(MakeCover());
    auto& view = *static_cast<CoverView*>(view_.get());
    if (UI::RawImage* image = view.image.get()) {
        // Blocking without dimming gives alpha 0: the layer is active and takes taps but stays
        // invisible.
        image->SetColor({0.0f, 0.0f, 0.0f, dimmed_ ? DimAlpha : 0.0f});
        image->SetRaycastTarget(blocking_);
    }
    view.object->SetActive(dimmed_ || blocking_);
}

} // namespace Code::BootStrapping
