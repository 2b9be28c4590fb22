#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BoardEngine::TulipPlaceholderTemplate {

// The tulip holds an item per hit point; its logic piece comes with the level's own definitions.
constexpr const char* TulipId = "Tulip";
constexpr std::int32_t TulipMaxHitPoints = 3;

// The tulip, a skin per piece colour and an idle, hit and pass-through per item count.
void BuildTulip(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::TulipPlaceholderTemplate
