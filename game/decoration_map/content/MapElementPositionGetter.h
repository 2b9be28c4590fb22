/*
 * Keeps a lookup from element name to position, filled through Set and read through TryGet.
 */
#pragma once

#include "platform/engine/math/Vector2.h"

#include <map>
#include <string>

namespace KorvaneModules::Map {

// Baked positions of named map elements, in the content's local space.
class MapElementPositionGetter {
public:
    // Setting a name again replaces its earlier position, so Count grows only with new names.
    void Set(const std::string& element, Engine::Vector2 position) { positions_[element] = position; }
    // On a miss the caller's position is left untouched, so test the return value before using it.
    bool TryGet(const std::string& element, Engine::Vector2& position) const {
        auto found = positions_.find(element);
        if (found == positions_.end()) return false;
        position = found->second;
        return true;
    }
    std::size_t Count() const { return positions_.size(); }

private:
    std::map<std::string, Engine::Vector2> positions_;
};

} // namespace KorvaneModules::Map
