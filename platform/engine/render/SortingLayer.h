#pragma once

#include <string>
#include <vector>

namespace Engine {

// The sorting layers, back to front. "Default" (id 0) always exists; the game defines the rest
// once at start-up. An unknown name reads as Default, with a warning the first time.
class SortingLayer {
public:
    int id = 0;
    std::string name;
    int value = 0;

    // Replaces the layers after Default with `names`, in that order (ids 1, 2, ...).
    static void Define(const std::vector<std::string>& names);
    static const std::vector<SortingLayer>& layers();
    static int NameToID(const std::string& name);
    static std::string IDToName(int id);
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(const std::string& name);
};

} // namespace Engine
