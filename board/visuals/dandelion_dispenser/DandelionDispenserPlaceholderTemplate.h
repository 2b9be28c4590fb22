#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::DandelionDispenserPlaceholderTemplate {

constexpr const char* DandelionSeedPath = "BoardEffects/DandelionSeed";

// The dandelion dispenser (both launchers): seeds flown to its targets, idles, hits, and a second
// set of animations once its collection is off; the seed in flight.
void BuildDandelionDispenser(Engine::GameObject& root, const char* id);
void BuildDandelionSeed(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types and the seed above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::DandelionDispenserPlaceholderTemplate
