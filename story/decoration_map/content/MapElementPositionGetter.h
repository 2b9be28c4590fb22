#pragma once

#include "platform/engine/math/Vector2.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Map {

struct MapElementPosition {
    std::string id;
    Engine::Vector2 position;
};

struct MapElementPositionDatabase {
    std::vector<MapElementPosition> positions;
};

// Baked positions of named map elements, in the content's local space. The database is read
// once, at the first look-up; a later entry with the same id wins.
class MapElementPositionGetter {
public:
    using DatabaseGetter = std::function<std::shared_ptr<const MapElementPositionDatabase>()>;

    explicit MapElementPositionGetter(DatabaseGetter databaseGetter = {})
        : databaseGetter_(std::move(databaseGetter)) {}

    bool TryGet(const std::string& element, Engine::Vector2& position) const {
        Build();
        auto found = positionsById_.find(element);
        if (found == positionsById_.end()) return false;
        position = found->second;
        return true;
    }
    bool IsBuilt() const { return isBuilt_; }

private:
    void Build() const {
        if (isBuilt_) return;
        isBuilt_ = true;
        const auto database = databaseGetter_ ? databaseGetter_() : nullptr;
        if (!database) return;
        for (const auto& entry : database->positions)
            positionsById_[entry.id] = entry.position;
    }

    DatabaseGetter databaseGetter_;
    mutable std::map<std::string, Engine::Vector2> positionsById_;
    mutable bool isBuilt_ = false;
};

} // namespace KorvaneModules::Map
