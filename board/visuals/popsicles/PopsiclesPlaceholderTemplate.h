#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BoardEngine::PopsiclesPlaceholderTemplate {

// The popsicles of the shipped piece definition.
constexpr std::int32_t PopsiclesMaxHitPoints = 3;

// The popsicles: a landing per count and stage, a hit per count, the mist.
void BuildPopsicles(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::PopsiclesPlaceholderTemplate
