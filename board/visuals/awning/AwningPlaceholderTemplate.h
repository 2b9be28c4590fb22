#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}

// The awning and metal tube looks of a retractable chain.
namespace BoardEngine::ViewTemplatesAwning {

namespace AwningAnimations {
constexpr const char* Fold = "Fold";
constexpr const char* Break = "Break";
constexpr float FoldLength = 0.4f;
constexpr float BreakLength = 0.5f;
} // namespace AwningAnimations

// The element views of this file by catalogue id ("Awning", "MetalTube"); none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types. Safe to call again.
void Register();

} // namespace BoardEngine::ViewTemplatesAwning
