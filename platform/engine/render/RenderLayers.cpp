/*
 * Translates between layer numbers and names by scanning one shared table, so both directions
 * agree.
 */
#include "platform/engine/render/RenderLayers.h"

#include <array>
#include <utility>

namespace Engine::RenderLayers {

namespace {

// A new layer constant needs an entry here, and the array size raised, before either lookup can
// find it.
constexpr std::array<std::pair<int, const char*>, 3> Named{
    {{Default, "Default"}, {UI, "UI"}, {TutorialHighlights, "TutorialHighlights"}}};

} // namespace

int NameToLayer(const std::string& name) {
    for (const auto& [layer, layerName] : Named)
        if (name == layerName) return layer;
    return -1;
}

std::string LayerToName(int layer) {
    for (const auto& [named, layerName] : Named)
        if (named == layer) return layerName;
    return {};
}

} // namespace Engine::RenderLayers
