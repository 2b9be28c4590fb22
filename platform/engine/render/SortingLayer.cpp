/*
 * Holds the process-wide list of sorting layers and answers lookups by id or name with linear
 * scans. Define should run before names are resolved, since a name not yet listed resolves to
 * Default.
 */
#include "platform/engine/render/SortingLayer.h"

#include "platform/engine/core/Debug.h"

#include <set>

namespace Engine {
namespace {

std::vector<SortingLayer>& Layers() {
    static std::vector<SortingLayer> layers{SortingLayer{0, "Default", 0}};
    return layers;
}

// The pointer refers into the shared list, so it must not be kept across a call to Define.
const SortingLayer* ById(int id) {
    for (const auto& layer : Layers()) {
        if (layer.id == id) return &layer;
    }
    return nullptr;
}

} // namespace

void SortingLayer::Define(const std::vector<std::string>& names) {
    auto& layers = Layers();
    // Keeps only the first entry, Default, so its id 0 survives a redefinition.
    layers.resize(1);
    for (const auto& name : names) {
        if (name == "Default") continue;
        // Ids follow the list's size, so a skipped Default leaves no gap: Back, Default, Front
        // gives Back 1 and Front 2.
        const int next = static_cast<int>(layers.size());
        layers.push_back(SortingLayer{next, name, next});
    }
}

const std::vector<SortingLayer>& SortingLayer::layers() {
    return Layers();
}

int SortingLayer::NameToID(const std::string& name) {
    for (const auto& layer : Layers()) {
        if (layer.name == name) return layer.id;
    }
    static std::set<std::string> warned;
    if (warned.insert(name).second)
        Debug::LogWarning("Unknown sorting layer \"" + name + "\": using Default");
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    const SortingLayer* layer = ById(id);
    return layer ? layer->name : std::string();
}

int SortingLayer::GetLayerValueFromID(int id) {
    const SortingLayer* layer = ById(id);
    return layer ? layer->value : 0;
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    return GetLayerValueFromID(NameToID(name));
}

} // namespace Engine
