/*
 * Builds the pieces that the teams templates share, from click handling and text alignment up to
 * the full-screen canvas with its card.
 */
#include "social/team_views/TeamArt.h"

#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KorvaneModules::Teams::TeamArt {

using Engine::Color;

void OnClick(Engine::UI::Button* button, std::function<void()> action) {
    // Detaching gives up the returned handle, so the listener stays on when this call ends and the
    // caller has nothing to keep.
    button->onClick().AddListener(std::move(action)).Detach();
}

Engine::UI::Text* Left(Engine::UI::Text* text) {
    text->SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    return text;
}

Engine::UI::Button* Clickable(Engine::GameObject& object, std::function<void()> onClick) {
    // A click needs a graphic that takes raycasts. An existing one may have that turned off, so it
    // is turned on; otherwise an image with alpha 0 catches the clicks unseen.
    if (auto* graphic = object.GetComponent<Engine::UI::Graphic>())
        graphic->SetRaycastTarget(true);
    else
        object.AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0));
    auto* button = object.AddComponent<Engine::UI::Button>();
    button->onClick().AddListener(std::move(onClick)).Detach();
    return button;
}

Engine::GameObject* Card(Engine::GameObject& root, Color backdrop, Engine::Vector2 min, Engine::Vector2 max) {
    using namespace Client::ViewTemplates;
    root.AddComponent<Engine::UI::Canvas>();
    // Reports the view's parts, so the team banners reach the view when it wakes.
    root.AddComponent<ComponentLifecycle::LifecycleBroadcaster>();
    Place(root, {0, 0}, {1, 1});
    Backdrop(root, backdrop);
    // Content belongs under the returned card, not the root, so that it sits on the paper panel
    // within min and max.
    Engine::GameObject* card = Child(root, "Card", min, max);
    Panel(*card, Paper);
    return card;
}

} // namespace KorvaneModules::Teams::TeamArt
