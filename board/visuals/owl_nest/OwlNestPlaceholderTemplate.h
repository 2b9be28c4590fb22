#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BoardEngine::OwlNestPlaceholderTemplate {

// The most hit points a nest view draws a stage for (the piece definitions stay at or below it).
constexpr std::int32_t OwlNestMaxHitPoints = 5;
constexpr const char* OwlFlightPath = "BoardEffects/OwlNestOwl";

// The owl nest: a hit and an idle per count, a full-health flourish, owls flown to its targets.
void BuildOwlNest(Engine::GameObject& root);
// The owl piece: a first pose, idles and a landing, and its collection sound.
void BuildOwl(Engine::GameObject& root);
// The owl in flight from its nest.
void BuildOwlFlight(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types and the owl's flight above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::OwlNestPlaceholderTemplate
