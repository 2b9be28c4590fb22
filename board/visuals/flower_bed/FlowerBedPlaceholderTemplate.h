#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BoardEngine::FlowerBedPlaceholderTemplate {

// The flower bed of the shipped piece definition: the hits it needs to spawn.
constexpr std::int32_t FlowerBedMaxHits = 3;
constexpr const char* FlowerBedFlowerPath = "BoardEffects/FlowerBedFlower";

// The flower bed, and the flower it sends to each target.
void BuildFlowerBed(Engine::GameObject& root);
void BuildFlowerBedFlower(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types and the flower's template. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::FlowerBedPlaceholderTemplate
