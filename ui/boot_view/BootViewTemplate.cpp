/*
 * Builds the placeholder splash in code and registers the builder under BootViewTemplatePath. The
 * builder puts a canvas and the view on the root, then hangs a background, a title and a bar frame
 * with its fill beneath it. The view's references are filled in last, once the objects they name
 * exist.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/boot_view/BootView.h"
#include "ui/progress_bars/ProgressBar.h"

namespace BootFlow {

namespace {

using Engine::Vector2;

// With the default size and position the rectangle covers exactly the area between its anchors; a
// non-zero sizeDelta is added to that area's size.
Engine::UI::RectTransform* Place(Engine::GameObject& object, Vector2 anchorMin, Vector2 anchorMax,
                                 Vector2 sizeDelta = {0, 0}, Vector2 anchoredPosition = {0, 0}) {
    auto* rect = Engine::UI::RectTransform::Of(&object);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
}

Engine::UI::Image* Panel(Engine::GameObject& object, Engine::Color color) {
    auto* image = object.AddComponent<Engine::UI::Image>();
    image->SetColor(color);
    // The panels are decoration, so they are kept from catching pointer input.
    image->SetRaycastTarget(false);
    return image;
}

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildBootView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<BootView>();

    Engine::GameObject* background = Engine::GameObject::Create("Background", root.transform());
    Place(*background, {0, 0}, {1, 1});
    Panel(*background, Engine::Color(0.16f, 0.38f, 0.55f));

    Engine::GameObject* title = Engine::GameObject::Create("Title", root.transform());
    // The title fills the band from 55% to 75% of the height, about 556 of 2778 units.
    Place(*title, {0, 0.55f}, {1, 0.75f});
    auto* text = title->AddComponent<Engine::UI::Text>();
    text->SetText("Brisevale");
    text->SetFontSize(180);
    text->SetFontStyle(Engine::UI::FontStyle::Bold);
    text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    text->SetColor(Engine::Color(1.0f, 0.93f, 0.62f));
    text->SetRaycastTarget(false);

    Engine::GameObject* pivot = Engine::GameObject::Create("LoadingPivot", root.transform());
    // Both anchors are the same point, so the area between them is empty and 900 by 80 is the full
    // size of the frame.
    Place(*pivot, {0.5f, 0.2f}, {0.5f, 0.2f}, {900, 80});
    Panel(*pivot, Engine::Color(0.07f, 0.16f, 0.25f));
    Engine::GameObject* fill = Engine::GameObject::Create("Fill", pivot->transform());
    // The fill stretches with its frame less 16 units on each axis: 884 by 64, which leaves an
    // 8-unit border.
    Place(*fill, {0, 0}, {1, 1}, {-16, -16});
    auto* fillImage = Panel(*fill, Engine::Color(0.98f, 0.75f, 0.2f));
    // The fill amount has an effect only on an image of the Filled type; starting from 0 shows an
    // empty bar.
    fillImage->SetType(Engine::UI::Image::Type::Filled);
    fillImage->SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    fillImage->SetFillAmount(0.0f);
    auto* bar = pivot->AddComponent<KorvaneModules::KorvaneUI::FilledProgressBar>();
    bar->filledImage = fillImage;
    bar->smoothingEnabled = true;
    bar->smoothSpeedPerSecond = 4.0f;
    pivot->SetActive(false);

    view->loadingProgressBar = bar;
    view->loadingPivot = pivot;
}

} // namespace

void RegisterBootViewTemplate() {
    // A template registered earlier under this path wins, and a second call changes nothing.
    if (!Engine::ObjectTemplates::Contains(BootViewTemplatePath))
        Engine::ObjectTemplates::Register(BootViewTemplatePath, &BuildBootView);
}

} // namespace BootFlow
