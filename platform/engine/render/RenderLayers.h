#pragma once

#include <string>

namespace Engine {

// The engine's named object layers (what cameras and render passes cull by).
namespace RenderLayers {

inline constexpr int Default = 0;
inline constexpr int UI = 5;
// What tutorial views put on screen to stand out; only the highlights pass draws it.
inline constexpr int TutorialHighlights = 29;

// -1 for a name that is not a layer.
int NameToLayer(const std::string& name);
// Empty for a layer without a name.
std::string LayerToName(int layer);

} // namespace RenderLayers
} // namespace Engine
