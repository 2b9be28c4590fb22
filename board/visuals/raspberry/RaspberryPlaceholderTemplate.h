#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BoardEngine::RaspberryPlaceholderTemplate {

constexpr const char* RaspberryFlightPath = "BoardEffects/RaspberryFlight";
// The raspberry of the shipped piece definition.
constexpr std::int32_t RaspberryMaxHitPoints = 3;

// The raspberry: a shake per count and a spawn on the last hit; its mud ball's flight.
void BuildRaspberry(Engine::GameObject& root);
void BuildRaspberryFlight(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types and the templates above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::RaspberryPlaceholderTemplate
