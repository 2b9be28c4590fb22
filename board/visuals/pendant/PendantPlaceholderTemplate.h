#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

namespace BoardEngine::PendantPlaceholderTemplate {

// The part that flies out of a pendant and back home.
constexpr const char* FlyingPartPath = "BoardEffects/PendantFlyingPart";

namespace PendantAnimations {
constexpr const char* Reset = "Reset";
constexpr const char* Hit = "Hit";
constexpr const char* Collected = "Collected";
} // namespace PendantAnimations

// The pendant and its gem by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// The pendant-part collection on the visual board.
void AddBoardSystems(Engine::GameObject& visualBoardRoot);
// Registers the component types and the flying part. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header; its parts on the
// board itself come right after the drop collectors'.
inline constexpr ElementViewEntry View{&Register, &BuilderFor, &AddBoardSystems, "drop_collector"};

} // namespace BoardEngine::PendantPlaceholderTemplate
