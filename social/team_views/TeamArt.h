#pragma once

// The teams screens' built-in art: one palette and the few parts their templates all build with.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <functional>

namespace KorvaneModules::Teams::TeamArt {

inline const Engine::Color Ink(0.15f, 0.12f, 0.22f);
inline const Engine::Color Paper(0.97f, 0.95f, 0.9f);
inline const Engine::Color Faint(0.4f, 0.38f, 0.45f);
inline const Engine::Color Go(0.3f, 0.62f, 0.4f);
inline const Engine::Color Stop(0.75f, 0.3f, 0.3f);
inline const Engine::Color Grey(0.62f, 0.62f, 0.62f);
inline const Engine::Color Heart(0.86f, 0.27f, 0.36f);
// A row of the chat or of the inbox.
inline constexpr float EntryHeight = 190;

// The action runs on each click for as long as the button lives.
void OnClick(Engine::UI::Button* button, std::function<void()> action);
Engine::UI::Text* Left(Engine::UI::Text* text);
// The object takes clicks: through its own graphic, or an invisible image where it has none.
Engine::UI::Button* Clickable(Engine::GameObject& object, std::function<void()> onClick);
// A full-screen view: a canvas that reports the view's parts, a backdrop and a paper card.
Engine::GameObject* Card(Engine::GameObject& root, Engine::Color backdrop, Engine::Vector2 min,
                         Engine::Vector2 max);

} // namespace KorvaneModules::Teams::TeamArt
