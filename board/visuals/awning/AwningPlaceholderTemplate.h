#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <functional>
#include <string>

// The awning look of a retractable chain.
namespace BoardEngine::AwningPlaceholderTemplate {

namespace AwningAnimations {
constexpr const char* Fold = "Fold";
constexpr const char* Break = "Break";
constexpr float FoldLength = 0.4f;
constexpr float BreakLength = 0.5f;
} // namespace AwningAnimations

// The awning's view by its catalogue id ("Awning"); none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::AwningPlaceholderTemplate
